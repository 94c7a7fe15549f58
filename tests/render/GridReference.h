/*
 * Builds the picture that a drawn grid is compared with, as an Expected returned by one function.
 * The frame goes in first, then the style picks how positions are computed and the label mode
 * picks which lines and marks follow. Styles 0 to 2 round multiples of a double step while style 3
 * divides integers, so the same division can land one pixel apart.
 */
#pragma once
// A plain reference of the grid: each style and label mode written out as the lines it
// draws, step by step, for a plot at (0, 0) with 10 x 8 divisions.

#include "RenderTestSupport.h"

namespace render_test {

// Adds a half and cuts the fraction, so halves go up: 51.5 becomes 52 and 13.375 becomes 13. This
// holds for values from zero on, which w and h of at least 1 guarantee.
inline int RoundUp(double v) {
  return static_cast<int>(v + 0.5);
}

inline Expected ExpectedGrid(int w, int h, int style, int mode) {
  constexpr int kH = 10;
  constexpr int kV = 8;
  Expected e(w, h);
  e.Frame(0, 0, w, h);
  const double dx = static_cast<double>(w - 1) / kH;
  const double dy = static_cast<double>(h - 1) / kV;
  const auto divX = [&](int i) { return RoundUp(i * dx); };
  const auto divY = [&](int i) { return RoundUp(i * dy); };
  // Five sub-divisions share one division: with w = 516, i = 3 gives 154.5 * 0.2 = 30.9 and so
  // column 31.
  const auto subX = [&](int i) { return RoundUp((i * dx) * 0.2); };
  const auto subY = [&](int i) { return RoundUp((i * dy) * 0.2); };

  if (style == 0) {
    if (mode == 0 || mode == 1) {
      // The end point is left out, so h - 5 to h covers five rows, 103 to 107 for h = 108.
      for (int i = 1; i < kH; ++i) e.Line(divX(i), h - 5, divX(i), h);
      for (int i = 1; i < kV; ++i) {
        e.Line(0, divY(i), 5, divY(i));
        if (mode == 0) e.Line(w - 5, divY(i), w, divY(i));
      }
    } else if (mode == 2) {
      // Runs upwards, again without its end: for h = 108 it covers rows 56 to 52, two on either
      // side of row 54.
      for (int i = 1; i < kH; ++i) e.Line(divX(i), h / 2 + 2, divX(i), h / 2 - 3);
      const int c = (w - 1) / 2;
      for (int i = 1; i < kV; ++i) e.Line(c - 2, divY(i), c + 3, divY(i));
    }
  } else if (style == 1 || style == 2) {
    const auto line = [&](int x1, int y1, int x2, int y2, bool gridPen) {
      if (gridPen && style == 1) {
        e.DottedLine(x1, y1, x2, y2);
      } else {
        e.Line(x1, y1, x2, y2);
      }
    };
    if (mode == 0) {
      for (int i = 1; i < kH; ++i) line(divX(i), 0, divX(i), h, true);
      for (int i = 1; i < kV; ++i) line(0, divY(i), w, divY(i), true);
      for (int i = 1; i < 5 * kH; ++i) line(subX(i), h - 5, subX(i), h, false);
      for (int i = 1; i < 5 * kV; ++i) {
        line(0, subY(i), 5, subY(i), false);
        line(w - 5, subY(i), w, subY(i), false);
      }
    } else if (mode == 1) {
      for (int i = 1; i < kH; ++i) line(divX(i), 0, divX(i), h, true);
      for (int i = 1; i < kV; ++i) line(0, divY(i), w, divY(i), true);
    } else if (mode == 2) {
      line(w / 2, 0, w / 2, h, true);
      line(0, h / 2, w, h / 2, true);
      for (int i = 1; i < kH; ++i) line(divX(i), h / 2 + 2, divX(i), h / 2 - 3, false);
      for (int i = 1; i < kV; ++i) line(w / 2 - 2, divY(i), w / 2 + 3, divY(i), false);
    }
  } else if (style == 3) {
    // Multiplying before dividing keeps the error below one pixel: 516 / 10 gives column 51, where
    // the double step gives 52.
    const auto colX = [&](int i) { return (i * w) / kH; };
    const auto rowY = [&](int i) { return (i * h) / kV; };
    const auto subColX = [&](int i) { return (i * w) / (5 * kH); };
    const auto subRowY = [&](int i) { return (i * h) / (5 * kV); };
    if (mode == 0) {
      for (int i = 1; i < kH; ++i) e.Line(colX(i), 0, colX(i), h);
      for (int i = 1; i < 5 * kH; ++i) e.Line(subColX(i), h / 2 + 2, subColX(i), h / 2 - 3);
      for (int i = 1; i < 5 * kH; ++i) {
        e.Line(subColX(i), 3 * h / 16, subColX(i), 3 * h / 16 + 1);
        e.Line(subColX(i), 13 * h / 16, subColX(i), 13 * h / 16 + 1);
      }
      for (int i = 1; i < kV; ++i) e.Line(0, rowY(i), w, rowY(i));
      for (int i = 1; i < 5 * kV; ++i) e.Line(w / 2 - 2, subRowY(i), w / 2 + 3, subRowY(i));
    } else if (mode == 1) {
      for (int i = 1; i < kH; ++i) e.Line(colX(i), 0, colX(i), h);
      for (int i = 1; i < kV; ++i) e.Line(0, rowY(i), w, rowY(i));
      e.Line(w / 2 + 1, 0, w / 2 + 1, h);
      e.Line(0, h / 2 + 1, w, h / 2 + 1);
    } else if (mode == 2) {
      e.Line(w / 2, 0, w / 2, h);
      for (int i = 1; i < kH; ++i) e.Line(colX(i), h / 2 + 2, colX(i), h / 2 - 3);
      e.Line(0, h / 2, w, h / 2);
      for (int i = 1; i < kV; ++i) e.Line(w / 2 - 2, rowY(i), w / 2 + 3, rowY(i));
    }
    // Stands outside the mode choice, so an unknown label mode gets this line too.
    e.Line(0, h / 2, w, h / 2);
  }
  return e;
}

}  // namespace render_test
