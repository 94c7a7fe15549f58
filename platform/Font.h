#pragma once
// Text for the canvas through FreeType. fontconfig picks the installed face nearest
// to a font's name and style, asked for the families of FaceFamilies ("MS Sans Serif"
// and "Tahoma" become Liberation Sans); a missing bold or italic face is made up from
// the regular one. Glyphs are
// rendered aliased, one bit a pixel, as the platform's bitmap fonts draw them.
// Faces, sizes and rendered glyphs are cached for the life of the process.
//
// Text cell of a font: ascent + descent rows with the baseline below the ascent,
// and for each character its advance in whole pixels, no kerning. A negative font
// height is the em size in pixels; a positive one is the cell height, the em size
// being scaled so that ascent + descent equals it; 0 is the default of -11. Heights
// beyond 1000 pixels are drawn at 1000.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Types.h"

// The families to ask for, best first, for a face name (UTF-8); the system's sans
// face comes after them. The class library's faces "MS Sans Serif" and "Tahoma" are
// not installed here: they stand for Liberation Sans, which has Arial's widths (at the
// forms' 11-pixel size within about 5 % of theirs, where the default sans face is
// 15 % wider), then for Arimo, which has the same widths. Any other name stands for
// itself. The canvas and the controls both ask for these, so that they draw in the
// same face.
std::vector<std::string> FaceFamilies(std::string_view name);

// Width (the sum of the advances) and height (ascent + descent) of the text in the
// font, unrotated; (0, 0) when no face can be found.
TSize MeasureText(const TFont& font, std::string_view ansiText);

// Renders the part `window` of the text's unrotated cell: mask becomes window's
// width x height bytes, row by row, 1 where a glyph (or an underline or strike-out
// stroke) covers the pixel and 0 elsewhere. Glyph pixels outside the cell are left
// out. Returns false, leaving mask alone, when no face can be found.
bool RenderTextMask(const TFont& font, std::string_view ansiText, const TRect& window,
                    std::vector<uint8_t>& mask);
