#include "platform/CanvasTwoPixel.h"

namespace canvas_detail {

namespace {

// A short segment of the two-pixel pen from its table shape, the runs clipped to the
// surface unless `inside` says that they all lie inside.
template <bool inside>
void TwoPixelShape(const TSurface& s, const TTwoPixelShapes& shapes, int64_t ax, int64_t ay,
                   int64_t bx, int64_t by, TRowMerger& merger) {
  const TTwoPixelShapes::TShape& shape = shapes.Shape(bx - ax, by - ay);
  const TTwoPixelShapes::TRun* run = shapes.Runs(shape);
  const TTwoPixelShapes::TRun* const end = run + shape.count;
  for (; run != end; ++run) {
    const int64_t y = ay + run->row;
    int64_t from = ax + run->from;
    int64_t to = ax + run->to;
    if (!inside) {
      from = std::max<int64_t>(from, 0);
      to = std::min<int64_t>(to, s.width - 1);
      if (y < 0 || y >= s.height || from > to) {
        continue;
      }
    }
    merger.Add(y, from, to);
  }
}

}  // namespace

void TwoPixelPath(const TSurface& s, const TPoint* points, int count, bool closed, const TInk& ink,
                  int32_t* rows, const int32_t* fastOffsets) {
#if defined(__x86_64__)
  if (fastOffsets != nullptr && InnerPoints(s, points, count)) {
    TwoPixelInnerPath(s, points, count, closed, ink, TTwoPixelShapes::Instance().Tables(),
                      fastOffsets);
    return;
  }
#else
  static_cast<void>(fastOffsets);
#endif
  int32_t top = points[0].Y;
  int32_t bottom = points[0].Y;
  for (int i = 1; i < count; ++i) {
    top = std::min(top, points[i].Y);
    bottom = std::max(bottom, points[i].Y);
  }
  TRowMerger merger(s, ink, rows);
  const TTwoPixelShapes& shapes = TTwoPixelShapes::Instance();
  constexpr int64_t kReach = TTwoPixelShapes::kReach;
  // A segment covers columns min - 1 .. max and rows min - 1 .. max of its ends, so
  // between two points with x and y from 1 to the size - 1 it needs no clipping.
  const auto inner = [&s](const TPoint& p) {
    return p.X >= 1 && p.X < s.width && p.Y >= 1 && p.Y < s.height;
  };
  // A chain of horizontal segments between inner points: rows flatY - 1 and flatY,
  // columns flatLo - 1 .. flatHi.
  bool flat = false;
  int64_t flatY = 0;
  int64_t flatLo = 0;
  int64_t flatHi = 0;
  const auto flushFlat = [&] {
    if (flat) {
      merger.Add(flatY - 1, flatLo - 1, flatHi);
      merger.Add(flatY, flatLo - 1, flatHi);
      flat = false;
    }
  };
  bool fromInner = inner(points[0]);
  const int segments = closed ? count : count - 1;
  for (int i = 0; i < segments; ++i) {
    const TPoint& p = points[i];
    const TPoint& q = points[i + 1 < count ? i + 1 : 0];
    const bool toInner = inner(q);
    const bool bothInner = fromInner && toInner;
    fromInner = toInner;
    const int64_t dx = int64_t{q.X} - p.X;
    const int64_t dy = int64_t{q.Y} - p.Y;
    if (bothInner && dy == 0) {
      if (flat) {
        flatLo = std::min<int64_t>(flatLo, q.X);
        flatHi = std::max<int64_t>(flatHi, q.X);
      } else {
        flat = true;
        flatY = p.Y;
        flatLo = std::min(p.X, q.X);
        flatHi = std::max(p.X, q.X);
      }
      continue;
    }
    flushFlat();
    if (dx < -kReach || dx > kReach || dy < -kReach || dy > kReach) {
      WideSegment(s, p.X, p.Y, q.X, q.Y, 2, ink);
      continue;
    }
    if (bothInner) {
      TwoPixelShape<true>(s, shapes, p.X, p.Y, q.X, q.Y, merger);
    } else {
      TwoPixelShape<false>(s, shapes, p.X, p.Y, q.X, q.Y, merger);
    }
  }
  flushFlat();
  // What the merger holds lies on rows from one above the topmost point down to the
  // bottommost.
  merger.Finish(int64_t{top} - 1, bottom);
}

}  // namespace canvas_detail
