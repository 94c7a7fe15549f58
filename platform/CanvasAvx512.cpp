// The two-pixel pen with masked stores (AVX-512 F, BW and VL with BMI2). This file
// alone is compiled for those instruction sets, and only where ActiveSimd() is
// TSimd::smAvx512 is it called. It calls no inline function that other sources share (not
// even std::min), so that no copy of one built for AVX-512 can stand in for theirs.

#include "platform/CanvasTwoPixel.h"

#if defined(__x86_64__)

#include <immintrin.h>

#include <cstddef>
#include <cstdint>

namespace canvas_detail {

namespace {

int32_t Min(int32_t a, int32_t b) {
  return b < a ? b : a;
}
int32_t Max(int32_t a, int32_t b) {
  return a < b ? b : a;
}

// Writes `count` pixels of the colour from p on, exactly those: a masked store of up to
// 16 pixels, without a jump for the length.
void MaskedRun(uint32_t* p, int64_t count, __m512i colour) {
  while (count > 16) {
    _mm512_storeu_si512(p, colour);
    p += 16;
    count -= 16;
  }
  _mm512_mask_storeu_epi32(
      p, static_cast<__mmask16>(_bzhi_u32(0xFFFF, static_cast<uint32_t>(count))), colour);
}

// A chain of horizontal segments at row y between columns lo and hi: rows y - 1 and y,
// columns lo - 1 .. hi, column -1 left out.
void FlatRuns(const TSurface& s, int32_t y, int32_t lo, int32_t hi, __m512i colour) {
  const int32_t from = Max(lo - 1, 0);
  const int64_t length = int64_t{hi} - from + 1;
  uint32_t* const p = s.bits + int64_t{y} * s.stride + from;
  MaskedRun(p - s.stride, length, colour);
  MaskedRun(p, length, colour);
}

}  // namespace

// A path whose points all lie in columns 0 .. width - 1 and rows 1 .. height - 1, as
// every trace on its graph (which starts at column 0): a segment covers columns min - 1
// .. max and rows min - 1 .. max of its ends, so its pixels lie inside but for column
// -1. For processors with masked stores, which write each run at once for less
// than merging it with the runs before would cost; a pixel that two segments cover gets
// the same colour twice.
void TwoPixelInnerPath(const TSurface& s, const TPoint* points, int count, bool closed,
                       const TInk& ink, const TTwoPixelShapes::TTables& tables,
                       const int32_t* fastOffsets) {
  const __m512i colour = _mm512_set1_epi32(static_cast<int32_t>(ink.pixel));
  const __m256i narrow = _mm256_set1_epi32(static_cast<int32_t>(ink.pixel));
  uint32_t* const bits = s.bits;
  const int64_t stride = s.stride;
  const TTwoPixelShapes::TShape* const table = tables.shapes;
  const TTwoPixelShapes::TShape* const continuations = tables.continuations;
  const TTwoPixelShapes::TFastShape* const fastShapes = tables.fastShapes;
  constexpr int32_t kReach = TTwoPixelShapes::kReach;
  constexpr int32_t kSide = 2 * kReach + 1;
  // A chain of horizontal segments: rows flatY - 1 and flatY, columns flatLo - 1 ..
  // flatHi.
  bool flat = false;
  int32_t flatY = 0;
  int32_t flatLo = 0;
  int32_t flatHi = 0;
  // One segment; `continued` when the segment before covered the square around p.
  const auto segment = [&](const TPoint p, const TPoint q, const bool continued)
      __attribute__((always_inline)) {
    const int32_t dx = q.X - p.X;
    const int32_t dy = q.Y - p.Y;
    if (dy == 0) {
      if (flat) {
        flatLo = Min(flatLo, q.X);
        flatHi = Max(flatHi, q.X);
      } else {
        flat = true;
        flatY = p.Y;
        flatLo = Min(p.X, q.X);
        flatHi = Max(p.X, q.X);
      }
      return;
    }
    if (flat) {
      FlatRuns(s, flatY, flatLo, flatHi, colour);
      flat = false;
    }
    if (static_cast<uint32_t>(dx + kReach) >= kSide ||
        static_cast<uint32_t>(dy + kReach) >= kSide) {
      WideSegment(s, p.X, p.Y, q.X, q.Y, 2, ink);
      return;
    }
    // The square around the start is the end of the segment before, if there is one.
    const int32_t index = (dy + kReach) * kSide + dx + kReach;
    uint32_t* const start = bits + int64_t{p.Y} * stride + p.X;
    const int32_t fastIndex = continued ? index + TTwoPixelShapes::kShapes : index;
    const TTwoPixelShapes::TFastShape& fast = fastShapes[fastIndex];
    if (fast.fits && p.X >= 1 && q.X >= 1) {
      // Most segments: a fixed number of stores, those beyond the shape's runs empty.
      const int32_t* const offsets =
          fastOffsets + ptrdiff_t{fastIndex} * TTwoPixelShapes::kFastRuns;
      for (size_t j = 0; j < TTwoPixelShapes::kFastRuns; ++j) {
        _mm256_mask_storeu_epi32(start + offsets[j], fast.masks[j], narrow);
      }
      return;
    }
    const TTwoPixelShapes::TShape& shape = (continued ? continuations : table)[index];
    const TTwoPixelShapes::TRun* run = tables.runs + shape.first;
    const TTwoPixelShapes::TRun* const end = run + shape.count;
    if (p.X >= 1 && q.X >= 1) {
      // A sloped segment of at most 15 pixels across has runs of at most 17 pixels.
      for (; run != end; ++run) {
        uint32_t* const at = start + run->row * stride + run->from;
        if (run->length <= 8) {
          _mm256_mask_storeu_epi32(at, static_cast<__mmask8>(_bzhi_u32(0xFF, run->length)), narrow);
        } else {
          MaskedRun(at, run->length, colour);
        }
      }
      return;
    }
    for (; run != end; ++run) {
      const int32_t from = Max(p.X + run->from, 0);
      const int32_t to = p.X + run->to;
      if (from <= to) {
        MaskedRun(bits + int64_t{p.Y + run->row} * stride + from, int64_t{to} - from + 1, colour);
      }
    }
  };
  // The first segment of an open path has no segment before it; the others are
  // continuations, the closing one included.
  int i = 0;
  if (!closed) {
    if (count < 2) {
      return;
    }
    segment(points[0], points[1], false);
    i = 1;
  }
  for (; i + 1 < count; ++i) {
    segment(points[i], points[i + 1], true);
  }
  if (closed) {
    segment(points[count - 1], points[0], true);
  }
  if (flat) {
    FlatRuns(s, flatY, flatLo, flatHi, colour);
  }
}

// Whether every point lies in columns 0 .. width - 1 and rows 1 .. height - 1, the
// points taken as unsigned offsets from (0, 1), eight at a time.
bool InnerPoints(const TSurface& s, const TPoint* points, int count) {
  static_assert(sizeof(TPoint) == 8);
  if (s.height < 2) {
    return false;
  }
  const __m256i origin = _mm256_setr_epi32(0, 1, 0, 1, 0, 1, 0, 1);
  const auto limit =
      _mm256_setr_epi32(static_cast<int32_t>(s.width - 1), static_cast<int32_t>(s.height - 2),
                        static_cast<int32_t>(s.width - 1), static_cast<int32_t>(s.height - 2),
                        static_cast<int32_t>(s.width - 1), static_cast<int32_t>(s.height - 2),
                        static_cast<int32_t>(s.width - 1), static_cast<int32_t>(s.height - 2));
  __m256i largest = _mm256_setzero_si256();
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const __m256i xy = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(points + i));
    largest = _mm256_max_epu32(largest, _mm256_sub_epi32(xy, origin));
  }
  const __m256i within = _mm256_cmpeq_epi32(_mm256_max_epu32(largest, limit), limit);
  if (_mm256_movemask_epi8(within) != -1) {
    return false;
  }
  for (; i < count; ++i) {
    if (points[i].X < 0 || points[i].X >= s.width || points[i].Y < 1 || points[i].Y >= s.height) {
      return false;
    }
  }
  return true;
}

}  // namespace canvas_detail

#endif
