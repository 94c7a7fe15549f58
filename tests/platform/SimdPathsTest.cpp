// The choice of the processor path, and the two-pixel trace's AVX-512 path against the
// portable one: the same pixels for paths that reach its vector stores (long flat chains,
// runs over 8 and over 16 pixels, column 0, odd widths and row lengths, closed paths), and
// for paths it hands back to the portable code.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "platform/CanvasSurface.h"
#include "platform/CanvasTwoPixel.h"
#include "platform/Simd.h"
#include "support/CaseName.h"

namespace {

using test_support::CaseName;
using test_support::operator<<;

// --- The setting ---

struct SettingCase {
  const char* name;
  const char* setting;
  // The best path the processor is taken to offer. It is the ceiling for the result whatever the
  // setting asks for.
  TSimd processor;
  TSimd expected;
  // The value the out-flag must hold afterwards. An unset or empty setting counts as known.
  bool known;
};

// A known name gives the lower of the name and the processor: "avx512" on an AVX2 processor yields
// smAvx2 and still counts as known. A name that does not match exactly, including one with other
// letter case or a leading space, yields smPlain with the flag false.
const SettingCase kSettingCases[] = {
    {"UnsetKeepsTheProcessors", nullptr, TSimd::smAvx512, TSimd::smAvx512, true},
    {"EmptyKeepsTheProcessors", "", TSimd::smAvx2, TSimd::smAvx2, true},
    {"PlainLowers", "plain", TSimd::smAvx512, TSimd::smPlain, true},
    {"Avx2Lowers", "avx2", TSimd::smAvx512, TSimd::smAvx2, true},
    {"Avx512Keeps", "avx512", TSimd::smAvx512, TSimd::smAvx512, true},
    {"Avx512NeverRaisesAvx2", "avx512", TSimd::smAvx2, TSimd::smAvx2, true},
    {"Avx2NeverRaisesPlain", "avx2", TSimd::smPlain, TSimd::smPlain, true},
    {"UnknownIsPlain", "sse4", TSimd::smAvx512, TSimd::smPlain, false},
    {"CaseMatters", "AVX2", TSimd::smAvx512, TSimd::smPlain, false},
    {"NoSpacesAround", " plain", TSimd::smAvx2, TSimd::smPlain, false},
};

class SimdSettingTest : public ::testing::TestWithParam<SettingCase> {};

TEST_P(SimdSettingTest, LowersNeverRaises) {
  const SettingCase& c = GetParam();
  // Starting from the opposite of the expected value makes the check fail if the call leaves the
  // flag unwritten.
  bool known = !c.known;
  EXPECT_EQ(SimdFromSetting(c.setting, c.processor, &known), c.expected);
  EXPECT_EQ(known, c.known);
}

INSTANTIATE_TEST_SUITE_P(Cases, SimdSettingTest, ::testing::ValuesIn(kSettingCases), CaseName());

TEST(SimdSetting, ActiveFollowsTheEnvironmentWithinTheProcessor) {
  const char* setting = std::getenv("KELVANE_SIMD");
  // The expectation is worked out from the same environment variable, so the test holds under
  // whatever setting the run is given. An unset variable arrives as null, as in the first row of
  // the table.
  EXPECT_EQ(ActiveSimd(), SimdFromSetting(setting, ProcessorSimd()));
  // This comparison, like the skip in the trace test, relies on the TSimd values rising from plain
  // to AVX-512.
  EXPECT_LE(ActiveSimd(), ProcessorSimd());
  EXPECT_STREQ(SimdName(TSimd::smPlain), "plain");
  EXPECT_STREQ(SimdName(TSimd::smAvx2), "avx2");
  EXPECT_STREQ(SimdName(TSimd::smAvx512), "avx512");
}

// --- The two-pixel trace ---

using canvas_detail::TInk;
using canvas_detail::TRowMerger;
using canvas_detail::TSurface;
using canvas_detail::TTwoPixelShapes;

// Paper and ink must differ, since the trace test counts ink pixels to prove that something was
// drawn.
constexpr TColor kPaper = RGB(0xC0, 0xC0, 0xC0);
constexpr TColor kInk = RGB(0x12, 0x80, 0xF3);

struct TraceCase {
  const char* name;
  int32_t width;
  int32_t height;
  bool closed;
  bool inner;  // whether every point lies where the AVX-512 path takes the whole path
  // Takes the random engine, the width and the height. It runs once for each seed, and both paths
  // then draw the same points.
  std::function<std::vector<TPoint>(std::mt19937&, int32_t, int32_t)> points;
};

// A trace as the graphs draw it: one point a column step from column `from`, rows a
// random walk of steps up to `step`, kept within rows 1 .. height - 1.
std::vector<TPoint> Walk(std::mt19937& random, int32_t width, int32_t height, int32_t from,
                         int32_t columnStep, int32_t step, double flatShare) {
  // The range includes 0, so neighbouring points can share a row even when flatShare is 0.
  std::uniform_int_distribution<int32_t> delta(-step, step);
  std::bernoulli_distribution flat(flatShare);
  std::vector<TPoint> points;
  int32_t y = height / 2;
  // Steps stop short of the width, so the last column is not always reached: width 257 with step
  // 13 ends at column 247.
  for (int32_t x = from; x < width; x += columnStep) {
    points.push_back({x, y});
    // Row 0 is kept out because a point there makes the path leave the fast code. The clamp needs
    // a height of at least 2, so the case that is one row high lists its own points.
    if (!flat(random)) y = std::clamp(y + delta(random), 1, height - 1);
  }
  return points;
}

const TraceCase kTraceCases[] = {
    {"GraphTrace", 656, 180, false, true,
     [](std::mt19937& r, int32_t w, int32_t h) { return Walk(r, w, h, 0, 1, 4, 0.3); }},
    {"SteepSegmentsBeyondTheTable", 301, 120, false, true,
     [](std::mt19937& r, int32_t w, int32_t h) { return Walk(r, w, h, 0, 2, 60, 0.0); }},
    {"SlopedRunsOverEightPixels", 257, 90, false, true,
     [](std::mt19937& r, int32_t w, int32_t h) { return Walk(r, w, h, 0, 13, 3, 0.0); }},
    {"LongFlatChains", 1999, 40, false, true,
     [](std::mt19937& r, int32_t w, int32_t h) { return Walk(r, w, h, 0, 9, 2, 0.9); }},
    {"OddWidthFromAnOddColumn", 61, 33, false, true,
     [](std::mt19937& r, int32_t w, int32_t h) { return Walk(r, w, h, 3, 1, 5, 0.2); }},
    {"BackAndForthThroughColumnZero", 97, 64, false, true,
     [](std::mt19937& r, int32_t, int32_t h) {
       std::vector<TPoint> points;
       std::uniform_int_distribution<int32_t> x(0, 20);
       std::uniform_int_distribution<int32_t> y(1, h - 1);
       // Points 0, 3, 6 and so on lie in column 0 and the others anywhere in columns 0 to 20, so
       // segments run both left and right. Braces evaluate x before y, which keeps the points
       // repeatable for a seed.
       for (int i = 0; i < 200; ++i) points.push_back({i % 3 == 0 ? 0 : x(r), y(r)});
       return points;
     }},
    {"ClosedAlongTheEdges", 130, 70, true, true,
     [](std::mt19937&, int32_t w, int32_t h) {
       // At 130 by 70 the corners are (0, 1), (129, 1), (129, 69) and (0, 69), which touches the
       // first and last columns and the last row. Closing joins (5, 30) back to the start.
       return std::vector<TPoint>{{0, 1}, {w - 1, 1}, {w - 1, h - 1}, {0, h - 1}, {5, 30}};
     }},
    {"RandomClosed", 200, 100, true, true,
     [](std::mt19937& r, int32_t w, int32_t h) {
       std::vector<TPoint> points;
       std::uniform_int_distribution<int32_t> x(0, w - 1);
       std::uniform_int_distribution<int32_t> y(1, h - 1);
       for (int i = 0; i < 40; ++i) points.push_back({x(r), y(r)});
       return points;
     }},
    {"TopRowLeavesTheFastPath", 120, 50, false, false,
     [](std::mt19937& r, int32_t w, int32_t h) {
       std::vector<TPoint> points = Walk(r, w, h, 0, 1, 3, 0.3);
       // A single point in row 0, here the 61st of 120, is enough to make InnerPoints false for
       // the whole path.
       points[points.size() / 2].Y = 0;
       return points;
     }},
    {"PartlyOutside", 150, 60, false, false,
     [](std::mt19937& r, int32_t w, int32_t h) { return Walk(r, w + 40, h, -30, 1, 20, 0.1); }},
    {"OneRowHigh", 90, 1, false, false,
     [](std::mt19937&, int32_t, int32_t) {
       // With a height of 1 the points can lie in row 0 alone, so none of them qualifies for the
       // fast path.
       return std::vector<TPoint>{{0, 0}, {30, 0}, {31, 0}, {89, 0}};
     }},
};

// The bitmap's pixels after the path, on the portable path or the AVX-512 one.
std::vector<uint32_t> DrawTrace(const TraceCase& c, const std::vector<TPoint>& points, bool fast) {
  TBitmap bitmap(c.width, c.height);
  bitmap.Canvas().Brush.SetColor(kPaper);
  bitmap.Canvas().FillRect(bitmap.Canvas().ClipRect());
  const TSurface s = canvas_detail::SurfaceOf(bitmap);
  std::vector<int32_t> rows(2 * static_cast<size_t>(c.height));
  // Each row owns two entries, its from at the even index and its to at the odd one, so row 3 uses
  // 6 and 7. The sentinels mark every row as having no run yet.
  for (size_t i = 0; i < rows.size(); i += 2) {
    rows[i] = TRowMerger::kNoFrom;
    rows[i + 1] = TRowMerger::kNoTo;
  }
  std::vector<int32_t> offsets;
  // The offsets depend on the surface's stride, so they are worked out for this bitmap. The
  // portable run leaves the vector empty and passes null below.
  if (fast) TTwoPixelShapes::Instance().FastOffsets(s.stride, offsets);
  canvas_detail::TwoPixelPath(s, points.data(), static_cast<int>(points.size()), c.closed,
                              TInk(kInk), rows.data(), fast ? offsets.data() : nullptr);
  // Copies the pixels out, because the bitmap ends with this function.
  return {bitmap.Bits(), bitmap.Bits() + bitmap.PixelCount()};
}

class TracePathsTest : public ::testing::TestWithParam<TraceCase> {};

TEST_P(TracePathsTest, FastPixelsEqualThePortableOnes) {
#if defined(__x86_64__)
  // The check comes before any drawing, since AVX-512 instructions would fault on a processor
  // without them.
  if (ProcessorSimd() < TSimd::smAvx512) {
    GTEST_SKIP() << "the processor lacks AVX-512 BW and VL, so the fast trace cannot run here";
  }
  const TraceCase& c = GetParam();
  // Fixed seeds with a new engine each time give the same points on every run, so a failure can be
  // repeated from the seed in its message.
  for (const unsigned seed : {1u, 2u, 3u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    const std::vector<TPoint> points = c.points(random, c.width, c.height);
    TBitmap probe(c.width, c.height);
    // Pins the case to the branch it was written for. Without this, a path handed back to the
    // portable code would compare equal and prove nothing about the vector code.
    ASSERT_EQ(canvas_detail::InnerPoints(canvas_detail::SurfaceOf(probe), points.data(),
                                         static_cast<int>(points.size())),
              c.inner);
    const std::vector<uint32_t> portable = DrawTrace(c, points, false);
    const std::vector<uint32_t> fast = DrawTrace(c, points, true);
    ASSERT_EQ(fast.size(), portable.size());
    size_t differing = 0;
    // Starts past the last index, so the first difference found replaces it.
    size_t first = fast.size();
    for (size_t i = 0; i < fast.size(); ++i) {
      if (fast[i] != portable[i]) {
        ++differing;
        first = std::min(first, i);
      }
    }
    // The index is split by the width: in a bitmap 656 wide, index 700 is row 1, column 44. One
    // check after the loop gives one message instead of one for each pixel.
    EXPECT_EQ(differing, 0u) << "first at row " << static_cast<int64_t>(first) / c.width
                             << ", column " << static_cast<int64_t>(first) % c.width;
    // The trace drew something, so the comparison says something.
    EXPECT_NE(std::count(portable.begin(), portable.end(), BitmapPixel(kInk)), 0);
  }
#else
  GTEST_SKIP() << "no fast trace path on this processor architecture";
#endif
}

INSTANTIATE_TEST_SUITE_P(Cases, TracePathsTest, ::testing::ValuesIn(kTraceCases), CaseName());

}  // namespace
