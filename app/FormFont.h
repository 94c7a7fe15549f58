#pragma once
// The face of the program's forms at a height in pixels.

#include "platform/Canvas.h"

inline TFont FormFont(int height, TFontStyles style = 0) {
  TFont font;
  font.Name = "MS Sans Serif";
  font.Height = -height;
  font.Style = style;
  return font;
}
