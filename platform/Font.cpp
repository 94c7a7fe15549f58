/*
 * Turns a font description and ANSI text into cell measurements or a one-byte-per-pixel mask, with
 * fontconfig choosing the installed face and FreeType rendering monochrome glyphs. MeasureText and
 * RenderTextMask both start at Find, which goes from name and style to a file, from the file to a
 * face, and from face and height to a sized font. They then ask Glyph for one byte at a time, and
 * it renders on first use. Results of these steps are cached in a single process-wide object,
 * failures included, so a name that found no face is not looked up again.
 */
#include "platform/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "platform/CodePage.h"

namespace {

// Stands in for a height of 0. Negative heights give the em size in pixels, positive ones the
// whole cell height.
constexpr int32_t kDefaultHeight = -11;
constexpr int32_t kMaxHeight = 1000;

// A glyph rendered one byte a pixel (0 or 1), its origin on the baseline at the pen.
struct TGlyph {
  // Set before rendering is tried, so a glyph that failed stays blank and is not tried again.
  bool loaded = false;
  int32_t advance = 0;
  int32_t left = 0;  // first column, from the pen position
  int32_t top = 0;   // rows above the baseline of the first row
  int32_t width = 0;
  int32_t rows = 0;
  std::vector<uint8_t> bits;
};

// A face at one height: its cell metrics and the glyphs of the 256 ANSI characters.
struct TSizedFont {
  FT_Face face = nullptr;
  // Belongs to the face and is freed with it; several sized fonts can share one face, each with
  // its own size.
  FT_Size size = nullptr;
  bool embolden = false;
  bool slant = false;
  int32_t ascent = 0;
  int32_t descent = 0;
  // The underline and strikeout rows count down from the top of the cell, not from the baseline.
  int32_t underlineTop = 0;
  int32_t underlineRows = 1;
  int32_t strikeTop = 0;
  int32_t strikeRows = 1;
  std::array<TGlyph, 256> glyphs;
};

// The installed face fontconfig finds for a name and style, and what must be made up.
struct TFaceChoice {
  bool found = false;
  std::string file;
  int index = 0;
  bool embolden = false;
  bool slant = false;
  // The face of `file`, once Find has opened it (null when it cannot be opened).
  bool opened = false;
  FT_Face face = nullptr;
};

int32_t RoundPixels(double v) {
  return RoundToInt(v);
}

class TFontLibrary {
 public:
  static TFontLibrary& Instance() {
    static TFontLibrary library;
    return library;
  }

  TFontLibrary(const TFontLibrary&) = delete;
  TFontLibrary& operator=(const TFontLibrary&) = delete;

  // The sized face for the font, or null when there is none.
  TSizedFont* Find(const TFont& font) {
    if (library_ == nullptr) {
      return nullptr;
    }
    const int32_t height =
        font.Height == 0 ? kDefaultHeight : std::clamp(font.Height, -kMaxHeight, kMaxHeight);
    const bool bold = (font.Style & fsBold) != 0;
    const bool italic = (font.Style & fsItalic) != 0;
    // A reference into the map, whose nodes never move, so the face stored below is remembered for
    // the next call with the same name and style.
    TFaceChoice& choice = Choose(font.Name, bold, italic);
    if (!choice.found) {
      return nullptr;
    }
    // The face is looked up by its file once per choice: the lookup's key copies the
    // file name, and text is measured and drawn many times a redraw.
    if (!choice.opened) {
      choice.face = Face(choice.file, choice.index);
      choice.opened = true;
    }
    FT_Face face = choice.face;
    if (face == nullptr) {
      return nullptr;
    }
    // The synthetic styles are part of the key because one file can serve both as it is and
    // emboldened or slanted, with different glyph bitmaps.
    const auto key = std::make_tuple(face, height, choice.embolden, choice.slant);
    auto it = sized_.find(key);
    if (it == sized_.end()) {
      it = sized_.emplace(key, MakeSized(face, height, choice.embolden, choice.slant)).first;
    }
    return it->second.get();
  }

  const TGlyph& Glyph(TSizedFont& sized, uint8_t byte) {
    TGlyph& glyph = sized.glyphs[byte];
    if (glyph.loaded) {
      return glyph;
    }
    glyph.loaded = true;
    FT_Face face = sized.face;
    // A face has one active size and one glyph slot for all its sized fonts, so this font's size
    // must be made current before loading.
    if (FT_Activate_Size(sized.size) != 0) {
      return glyph;
    }
    const FT_UInt index = FT_Get_Char_Index(face, Cp1252ToCodePoint(byte));
    // Embedded bitmaps are refused because the slant below works on outlines only. A character the
    // face lacks has index 0 and loads the face's missing-glyph shape.
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_MONO) != 0) {
      return glyph;
    }
    FT_GlyphSlot slot = face->glyph;
    if (sized.slant) {
      FT_GlyphSlot_Oblique(slot);
    }
    if (sized.embolden) {
      FT_GlyphSlot_Embolden(slot);
    }
    // Read after emboldening, which can widen the advance. It is in 26.6 fixed point and rounds to
    // the nearest pixel: 416 (6.5 pixels) gives 448 >> 6 = 7. If rendering fails below, the
    // advance is kept and the glyph takes up space without ink.
    glyph.advance = static_cast<int32_t>((slot->advance.x + 32) >> 6);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) {
      return glyph;
    }
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO) {
      return glyph;
    }
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = static_cast<int32_t>(bitmap.width);
    glyph.rows = static_cast<int32_t>(bitmap.rows);
    glyph.bits.assign(static_cast<size_t>(glyph.width) * static_cast<size_t>(glyph.rows), 0);
    const int pitch = bitmap.pitch;
    for (int32_t row = 0; row < glyph.rows; ++row) {
      // A negative pitch stores the rows bottom up.
      const unsigned char* line =
          bitmap.buffer + (pitch >= 0 ? static_cast<ptrdiff_t>(row) * pitch
                                      : static_cast<ptrdiff_t>(glyph.rows - 1 - row) * -pitch);
      for (int32_t col = 0; col < glyph.width; ++col) {
        // Monochrome rows pack eight pixels a byte, leftmost in the highest bit: column 10 is byte
        // 1, mask 0x80 >> 2 = 0x20.
        if ((line[col >> 3] & (0x80 >> (col & 7))) != 0) {
          glyph.bits[static_cast<size_t>(row) * static_cast<size_t>(glyph.width) +
                     static_cast<size_t>(col)] = 1;
        }
      }
    }
    return glyph;
  }

 private:
  TFontLibrary() {
    if (FT_Init_FreeType(&library_) != 0) {
      library_ = nullptr;
    }
  }

  ~TFontLibrary() {
    sized_.clear();
    // Frees every face with its sizes.
    if (library_ != nullptr) {
      FT_Done_FreeType(library_);
    }
  }

  // Asks fontconfig once per name, bold and italic; a failed match is stored too, with found left
  // false.
  TFaceChoice& Choose(const std::string& name, bool bold, bool italic) {
    const auto key = std::make_tuple(name, bold, italic);
    auto it = choices_.find(key);
    if (it != choices_.end()) {
      return it->second;
    }
    TFaceChoice choice;
    FcPattern* pattern = FcPatternCreate();
    if (pattern != nullptr) {
      // Families are added in order of preference, so the mapped names come before the sans
      // fallback.
      for (const std::string& family : FaceFamilies(AnsiToUtf8(name))) {
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
      }
      // A name that is not installed falls back to the sans face.
      FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
      FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
      FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
      FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
      // Both substitutions must run before the match: the first applies the user's configuration,
      // the second fills in the properties still unset.
      FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
      FcDefaultSubstitute(pattern);
      FcResult result = FcResultNoMatch;
      FcPattern* match = FcFontMatch(nullptr, pattern, &result);
      FcPatternDestroy(pattern);
      if (match != nullptr) {
        // The string belongs to the match, so it is copied into the choice before the match is
        // destroyed.
        FcChar8* file = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr) {
          choice.found = true;
          choice.file = reinterpret_cast<const char*>(file);
          int index = 0;
          if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) {
            choice.index = index;
          }
          int weight = FC_WEIGHT_REGULAR;
          FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
          int slant = FC_SLANT_ROMAN;
          FcPatternGetInteger(match, FC_SLANT, 0, &slant);
          // Styles are made up only where the matched face lacks them: bold asked and regular
          // found is emboldened, while a demibold face is taken as bold enough. A face that
          // reports no weight or slant counts as regular and upright.
          choice.embolden = bold && weight < FC_WEIGHT_DEMIBOLD;
          choice.slant = italic && slant == FC_SLANT_ROMAN;
        }
        FcPatternDestroy(match);
      }
    }
    return choices_.emplace(key, std::move(choice)).first->second;
  }

  FT_Face Face(const std::string& file, int index) {
    const auto key = std::make_pair(file, index);
    auto it = faces_.find(key);
    if (it != faces_.end()) {
      return it->second;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(library_, file.c_str(), index, &face) != 0) {
      // Only scalable faces are kept, since MakeSized divides by units_per_EM and sets arbitrary
      // sizes.
      face = nullptr;
    } else if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
      FT_Done_Face(face);
      face = nullptr;
    }
    faces_.emplace(key, face);
    return face;
  }

  static std::unique_ptr<TSizedFont> MakeSized(FT_Face face, int32_t height, bool embolden,
                                               bool slant) {
    auto sized = std::make_unique<TSizedFont>();
    sized->face = face;
    sized->embolden = embolden;
    sized->slant = slant;
    const double unitsPerEm = face->units_per_EM;
    double ascender = face->ascender;
    // FreeType gives the descender as negative below the baseline; it is flipped here so that
    // ascender + descender is the cell height in font units.
    double descender = -static_cast<double>(face->descender);
    if (ascender + descender <= 0) {
      ascender = static_cast<double>(face->bbox.yMax);
      descender = -static_cast<double>(face->bbox.yMin);
    }
    if (ascender + descender <= 0) {
      ascender = unitsPerEm * 0.8;
      descender = unitsPerEm * 0.2;
    }
    // The em size in pixels and the cell rows above and below the baseline.
    double em = 0;
    // With 2048 units per em, ascender 1854 and descender 434, height -11 gives an em of 11,
    // ascent 9.96 -> 10 and descent 2.33 -> 2, a cell of 12 rows.
    if (height < 0) {
      em = -height;
      sized->ascent = RoundPixels(ascender * em / unitsPerEm);
      sized->descent = RoundPixels(descender * em / unitsPerEm);
    } else {
      // With the same face, height 16 gives an em of 14.32 and ascent 12.97 -> 13. The descent
      // takes the remaining 3 rows instead of being rounded itself, so the cell is exactly the
      // height asked for.
      em = height * unitsPerEm / (ascender + descender);
      sized->ascent = RoundPixels(ascender * height / (ascender + descender));
      sized->descent = height - sized->ascent;
    }
    const double scale = em / unitsPerEm;
    sized->underlineRows = std::max(1, RoundPixels(face->underline_thickness * scale));
    // The underline position is the middle of the stroke, negative below the baseline, so it is
    // negated and half the thickness taken off to reach the first row.
    sized->underlineTop =
        sized->ascent + RoundPixels(-face->underline_position * scale) - sized->underlineRows / 2;
    // Version 0xFFFF is FreeType's mark for a face without this table; then the strikeout borrows
    // the underline's thickness and sits a third of the ascender above the baseline.
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 != nullptr && os2->version != 0xFFFF && os2->yStrikeoutSize > 0) {
      sized->strikeRows = std::max(1, RoundPixels(os2->yStrikeoutSize * scale));
      sized->strikeTop = sized->ascent - RoundPixels(os2->yStrikeoutPosition * scale);
    } else {
      sized->strikeRows = sized->underlineRows;
      sized->strikeTop = sized->ascent - RoundPixels(ascender * scale / 3);
    }
    // FT_Set_Char_Size changes the active size, so the new one is activated first. If it cannot be
    // created, size stays null, and the activation in Glyph fails and leaves blank glyphs of no
    // width.
    if (FT_New_Size(face, &sized->size) == 0 && FT_Activate_Size(sized->size) == 0) {
      // In 26.6 units, and at 72 dpi a point is a pixel: an em of 11 becomes 704.
      const auto em26 = static_cast<FT_F26Dot6>(std::max(1.0, std::round(em * 64)));
      FT_Set_Char_Size(face, 0, em26, 72, 72);
    }
    return sized;
  }

  FT_Library library_ = nullptr;
  std::map<std::tuple<std::string, bool, bool>, TFaceChoice> choices_;
  // Null where a file could not be opened, so that it is not tried again.
  std::map<std::pair<std::string, int>, FT_Face> faces_;
  std::map<std::tuple<FT_Face, int32_t, bool, bool>, std::unique_ptr<TSizedFont>> sized_;
};

int64_t TextWidth(TFontLibrary& library, TSizedFont& sized, std::string_view text) {
  int64_t width = 0;
  for (const char ch : text) {
    width += library.Glyph(sized, static_cast<uint8_t>(ch)).advance;
  }
  // Negative totals become 0 and large ones stop at the int32_t maximum, so MeasureText's cast
  // cannot overflow.
  return std::clamp<int64_t>(width, 0, std::numeric_limits<int32_t>::max());
}

}  // namespace

// Names compare without regard to case. An empty name gives no families, which leaves Choose with
// the sans fallback alone.
std::vector<std::string> FaceFamilies(std::string_view name) {
  const auto same = [name](std::string_view other) {
    return std::equal(name.begin(), name.end(), other.begin(), other.end(), [](char a, char b) {
      return std::tolower(static_cast<unsigned char>(a)) ==
             std::tolower(static_cast<unsigned char>(b));
    });
  };
  if (same("MS Sans Serif") || same("Tahoma")) {
    return {"Liberation Sans", "Arimo"};
  }
  if (name.empty()) {
    return {};
  }
  return {std::string(name)};
}

TSize MeasureText(const TFont& font, std::string_view ansiText) {
  TFontLibrary& library = TFontLibrary::Instance();
  TSizedFont* sized = library.Find(font);
  if (sized == nullptr) {
    return {};
  }
  return {static_cast<int32_t>(TextWidth(library, *sized, ansiText)),
          sized->ascent + sized->descent};
}

// The window is given relative to the cell's top left corner and may reach outside it. The mask
// holds the window row by row. Without a face the result is false and the mask is untouched; a
// window that misses the cell gives true and all zeros.
bool RenderTextMask(const TFont& font, std::string_view ansiText, const TRect& window,
                    std::vector<uint8_t>& mask) {
  TFontLibrary& library = TFontLibrary::Instance();
  TSizedFont* sized = library.Find(font);
  if (sized == nullptr) {
    return false;
  }
  const int64_t windowWidth = std::max(window.Width(), 0);
  const int64_t windowHeight = std::max(window.Height(), 0);
  mask.assign(static_cast<size_t>(windowWidth * windowHeight), 0);
  // Pixels are set inside both the window and the cell.
  const int64_t cellWidth = TextWidth(library, *sized, ansiText);
  const int64_t cellHeight = sized->ascent + sized->descent;
  const int64_t left = std::max<int64_t>(window.Left, 0);
  const int64_t right = std::min<int64_t>(window.Left + windowWidth, cellWidth);
  const int64_t top = std::max<int64_t>(window.Top, 0);
  const int64_t bottom = std::min<int64_t>(window.Top + windowHeight, cellHeight);
  if (left >= right || top >= bottom) {
    return true;
  }
  const auto set = [&](int64_t u, int64_t v) {
    // With a window at Left 5, Top 2 and 10 wide, cell pixel (7, 3) lands at 1 * 10 + 2 = 12.
    // Callers must stay within left..right and top..bottom, as there is no check here.
    mask[static_cast<size_t>((v - window.Top) * windowWidth + (u - window.Left))] = 1;
  };

  int64_t pen = 0;
  for (const char ch : ansiText) {
    const TGlyph& glyph = library.Glyph(*sized, static_cast<uint8_t>(ch));
    const int64_t u0 = pen + glyph.left;
    const int64_t v0 = int64_t{sized->ascent} - glyph.top;
    // Advanced before the skip below, so that glyphs left of the window still push the later ones
    // along.
    pen += glyph.advance;
    if (u0 + glyph.width <= left || u0 >= right || v0 + glyph.rows <= top || v0 >= bottom) {
      continue;
    }
    // Clipping the glyph's own rows and columns up front keeps each write inside both window and
    // cell; ink that overhangs the cell, such as a negative left at the first character, is cut
    // off.
    const int64_t colFrom = std::max<int64_t>(left - u0, 0);
    const int64_t colTo = std::min<int64_t>(right - u0, glyph.width);
    const int64_t rowFrom = std::max<int64_t>(top - v0, 0);
    const int64_t rowTo = std::min<int64_t>(bottom - v0, glyph.rows);
    for (int64_t row = rowFrom; row < rowTo; ++row) {
      for (int64_t col = colFrom; col < colTo; ++col) {
        if (glyph.bits[static_cast<size_t>(row * glyph.width + col)] != 0) {
          set(u0 + col, v0 + row);
        }
      }
    }
  }

  // Strokes run across the full clipped cell width, so spaces are underlined too.
  const auto stroke = [&](int64_t strokeTop, int64_t strokeRows) {
    for (int64_t v = std::max(strokeTop, top); v < std::min(strokeTop + strokeRows, bottom); ++v) {
      for (int64_t u = left; u < right; ++u) {
        set(u, v);
      }
    }
  };
  if ((font.Style & fsUnderline) != 0) {
    stroke(sized->underlineTop, sized->underlineRows);
  }
  if ((font.Style & fsStrikeOut) != 0) {
    stroke(sized->strikeTop, sized->strikeRows);
  }
  return true;
}
