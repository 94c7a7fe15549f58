#pragma once
// The two-pixel pen, which draws every trace (private to the canvas's sources).

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <limits>
#include <vector>

#include "platform/CanvasSurface.h"
#include "platform/CanvasWidePen.h"

namespace canvas_detail {

// The two-pixel pen draws every trace, mostly in segments a few pixels long. The
// covered pixels of a segment depend only on its delta, so the runs of each short
// delta are worked out once, by the same pixel test, and then copied.
class TTwoPixelShapes {
 public:
  static constexpr int kReach = 15;
  static constexpr size_t kShapes = size_t{2 * kReach + 1} * size_t{2 * kReach + 1};

  // A run of covered pixels: columns from .. to of row `row`, relative to the start.
  struct TRun {
    int8_t row;
    int8_t from;
    int8_t to;
    uint8_t length;  // to - from + 1
  };

  struct TShape {
    uint16_t first;  // index of its first run
    uint16_t count;
    // Bounds of all its runs, relative to the start.
    int8_t top;
    int8_t bottom;
    int8_t left;
    int8_t right;
  };

  // A shape of at most kFastRuns runs of at most kFastPixels pixels each, ready for
  // masked stores: run j covers the pixels of `masks[j]` from column `froms[j]` of row
  // `rows[j]` - kReach - 1 relative to the start. Runs beyond the shape's own have mask
  // 0 and store nothing. `fits` is false for shapes that do not fit.
  static constexpr int kFastRuns = 3;
  static constexpr int kFastPixels = 8;
  struct TFastShape {
    // Plain arrays: the AVX-512 path reads them without calling std::array's members.
    uint8_t masks[kFastRuns];
    int8_t froms[kFastRuns];
    uint8_t rows[kFastRuns];
    bool fits;
  };
  static const TTwoPixelShapes& Instance() {
    static const TTwoPixelShapes shapes;
    return shapes;
  }

  // The shape of the segment with delta (dx, dy), |dx|, |dy| <= kReach.
  const TShape& Shape(int64_t dx, int64_t dy) const {
    return shapes_[static_cast<size_t>((dy + kReach) * (2 * kReach + 1) + (dx + kReach))];
  }
  const TRun* Runs(const TShape& shape) const { return runs_.data() + shape.first; }
  const TShape* Shapes() const { return shapes_.data(); }
  // The same shapes without the 2 x 2 pixels around their start, columns and rows -1
  // and 0, which the segment before covers (the end of every segment is such a square):
  // for every segment of a path but the first.
  const TShape* Continuations() const { return continuations_.data(); }
  // The fast shapes of Shapes() and then those of Continuations(), in one array.
  const TFastShape* FastShapes() const { return fastShapes_.data(); }
  // The tables as plain pointers, for the AVX-512 path, which calls no inline function
  // that other sources share.
  struct TTables {
    const TShape* shapes;
    const TShape* continuations;
    const TFastShape* fastShapes;
    const TRun* runs;  // of a shape: runs + shape.first
  };
  TTables Tables() const {
    return {shapes_.data(), continuations_.data(), fastShapes_.data(), runs_.data()};
  }
  // Whether the pixel offsets of FastShapes() in a surface of this stride (in pixels)
  // fit in 32 bits: runs lie at most kReach + 1 rows and columns from the start.
  static bool FastOffsetsFit(int64_t stride) {
    constexpr int64_t kAcross = kReach + 1;
    return stride <= (int64_t{std::numeric_limits<int32_t>::max()} - kAcross) / (kReach + 1);
  }
  // Fills `offsets` with the pixel offset from the start of each run of FastShapes()
  // (kFastRuns per shape) in a surface of this stride, for which FastOffsetsFit holds.
  void FastOffsets(int64_t stride, std::vector<int32_t>& offsets) const {
    offsets.resize(fastShapes_.size() * kFastRuns);
    for (size_t i = 0; i < fastShapes_.size(); ++i) {
      for (size_t j = 0; j < kFastRuns; ++j) {
        const TFastShape& fast = fastShapes_[i];
        offsets[i * kFastRuns + j] =
            static_cast<int32_t>((int64_t{fast.rows[j]} - kReach - 1) * stride + fast.froms[j]);
      }
    }
  }

 private:
  TTwoPixelShapes() {
    constexpr int32_t kSide = 2 * kReach + 2;
    constexpr int64_t kOrigin = kReach + 1;
    std::vector<uint32_t> pixels(static_cast<size_t>(kSide * kSide));
    const TSurface scratch{pixels.data(), kSide, kSide, kSide};
    for (int64_t dy = -kReach; dy <= kReach; ++dy) {
      for (int64_t dx = -kReach; dx <= kReach; ++dx) {
        // Drawn with its start at (kOrigin, kOrigin) of a scratch square.
        std::fill(pixels.begin(), pixels.end(), 0);
        SmallCapsule(scratch, kOrigin, kOrigin, kOrigin + dx, kOrigin + dy, 2, TPixel{1});
        const size_t index = static_cast<size_t>((dy + kReach) * (2 * kReach + 1) + (dx + kReach));
        shapes_[index] = Collect(scratch, [](int64_t, int64_t) { return false; });
        continuations_[index] = Collect(scratch, [](int64_t x, int64_t y) {
          return (x == kOrigin - 1 || x == kOrigin) && (y == kOrigin - 1 || y == kOrigin);
        });
        fastShapes_[index] = Fast(shapes_[index]);
        fastShapes_[kShapes + index] = Fast(continuations_[index]);
      }
    }
  }

  // Appends the runs of the covered pixels of the scratch square that `leftOut` does
  // not name, row by row, and returns their shape.
  template <typename LeftOut>
  TShape Collect(const TSurface& scratch, LeftOut&& leftOut) {
    constexpr int64_t kOrigin = kReach + 1;
    TShape shape{static_cast<uint16_t>(runs_.size()), 0, INT8_MAX, INT8_MIN, INT8_MAX, INT8_MIN};
    for (int64_t y = 0; y < scratch.height; ++y) {
      for (int64_t x = 0; x < scratch.width;) {
        if (*scratch.At(x, y) == 0 || leftOut(x, y)) {
          ++x;
          continue;
        }
        const int64_t from = x;
        while (x < scratch.width && *scratch.At(x, y) != 0 && !leftOut(x, y)) {
          ++x;
        }
        const TRun run{static_cast<int8_t>(y - kOrigin), static_cast<int8_t>(from - kOrigin),
                       static_cast<int8_t>(x - 1 - kOrigin), static_cast<uint8_t>(x - from)};
        runs_.push_back(run);
        shape.top = std::min(shape.top, run.row);
        shape.bottom = std::max(shape.bottom, run.row);
        shape.left = std::min(shape.left, run.from);
        shape.right = std::max(shape.right, run.to);
      }
    }
    shape.count = static_cast<uint16_t>(runs_.size() - shape.first);
    return shape;
  }

  TFastShape Fast(const TShape& shape) const {
    TFastShape fast{{}, {}, {}, shape.count <= kFastRuns};
    std::fill(std::begin(fast.rows), std::end(fast.rows),
              kReach + 1);  // row 0: the start's own, inside whatever the segment
    for (size_t j = 0; j < shape.count && j < kFastRuns; ++j) {
      const TRun& run = runs_[shape.first + j];
      fast.fits = fast.fits && run.length <= kFastPixels;
      fast.masks[j] = static_cast<uint8_t>((1U << std::min<int>(run.length, kFastPixels)) - 1U);
      fast.froms[j] = run.from;
      fast.rows[j] = static_cast<uint8_t>(run.row + kReach + 1);
    }
    return fast;
  }

  std::vector<TRun> runs_;
  std::array<TFastShape, 2 * kShapes> fastShapes_{};
  std::array<TShape, kShapes> shapes_{};
  std::array<TShape, kShapes> continuations_{};
};

// Collects the runs of one trace row by row and writes each row's pixels once the
// trace has moved on. Consecutive segments of a trace overlap (each covers the 2 x 2
// pixels around both its ends), so most runs extend the one waiting on their row;
// one colour is written in copy mode, so only the union of the runs matters.
class TRowMerger {
 public:
  // Row y's waiting run is columns rows[2 y] .. rows[2 y + 1], none when the first is
  // greater; every row is empty before and after.
  static constexpr int32_t kNoFrom = std::numeric_limits<int32_t>::max();
  static constexpr int32_t kNoTo = std::numeric_limits<int32_t>::min();

  TRowMerger(const TSurface& s, const TInk& ink, int32_t* rows) : s_(s), ink_(ink), rows_(rows) {}
  TRowMerger(const TRowMerger&) = delete;
  TRowMerger& operator=(const TRowMerger&) = delete;

  // Columns from .. to of row y, all inside the surface.
  void Add(int64_t y, int64_t from, int64_t to) {
    int32_t* run = rows_ + 2 * y;
    const int32_t waitingFrom = run[0];
    const int32_t waitingTo = run[1];
    if (from <= int64_t{waitingTo} + 1 && to + 1 >= int64_t{waitingFrom}) {
      run[0] = static_cast<int32_t>(std::min<int64_t>(waitingFrom, from));
      run[1] = static_cast<int32_t>(std::max<int64_t>(waitingTo, to));
      return;
    }
    if (waitingFrom <= waitingTo) {
      Write(y, waitingFrom, waitingTo);
    }
    run[0] = static_cast<int32_t>(from);
    run[1] = static_cast<int32_t>(to);
  }

  // Writes what waits on rows top .. bottom (clipped to the surface), which must hold
  // every row that was added to, and leaves every row empty again.
  void Finish(int64_t top, int64_t bottom) {
    top = std::max<int64_t>(top, 0);
    bottom = std::min<int64_t>(bottom, s_.height - 1);
    for (int64_t y = top; y <= bottom; ++y) {
      int32_t* run = rows_ + 2 * y;
      if (run[0] <= run[1]) {
        Write(y, run[0], run[1]);
      }
      run[0] = kNoFrom;
      run[1] = kNoTo;
    }
  }

 private:
  void Write(int64_t y, int32_t from, int32_t to) const {
    ink_.Run(s_.At(from, y), int64_t{to} - from + 1);
  }

  const TSurface& s_;
  const TInk& ink_;
  int32_t* rows_;
};

// The path with the two-pixel pen, which draws every trace, mostly in segments of a
// pixel or two across. TwoPixelInnerPath takes the path when `fastOffsets` is given and
// every point lies inside; otherwise short segments take their runs from the table and
// go through the row merger, a chain of horizontal segments is one run on each of its
// two rows, and long segments are drawn at once, which the merger's union does not mind.
// `rows` holds two entries per row of the surface (see TRowMerger); `fastOffsets` the
// FastOffsets of the surface's stride where ActiveSimd() is TSimd::smAvx512, else null.
void TwoPixelPath(const TSurface& s, const TPoint* points, int count, bool closed, const TInk& ink,
                  int32_t* rows, const int32_t* fastOffsets);

#if defined(__x86_64__)
// Defined in CanvasAvx512.cpp, built for AVX-512: to be called only where ActiveSimd()
// is TSimd::smAvx512.
//
// A path whose points all lie in columns 0 .. width - 1 and rows 1 .. height - 1, as
// every trace on its graph (which starts at column 0): a segment covers columns min - 1
// .. max and rows min - 1 .. max of its ends, so its pixels lie inside but for column
// -1. For processors with masked stores, which write each run at once for less
// than merging it with the runs before would cost; a pixel that two segments cover gets
// the same colour twice.
void TwoPixelInnerPath(const TSurface& s, const TPoint* points, int count, bool closed,
                       const TInk& ink, const TTwoPixelShapes::TTables& tables,
                       const int32_t* fastOffsets);

// Whether every point lies in columns 0 .. width - 1 and rows 1 .. height - 1, the
// points taken as unsigned offsets from (0, 1), eight at a time.
bool InnerPoints(const TSurface& s, const TPoint* points, int count);
#endif

}  // namespace canvas_detail
