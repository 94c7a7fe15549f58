// Geometry: alignment, client rectangles, resize events, pages, label sizes, fonts,
// and the pixels that panels and images paint.

#include <QBackingStore>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTabBar>
#include <stdexcept>

#include "ControlsFixture.h"

namespace controls_test {
namespace {

// The outer bevel is switched off because a new panel starts with a raised one, and a bevel takes
// one pixel per side from the area that aligned children get. With it, the rectangles expected
// below would all be off by that pixel.
TPanel* PlainPanel(TWinControl* parent) {
  auto* panel = new TPanel(parent);
  panel->SetBevelOuter(TBevelCut::bvNone);
  return panel;
}

// The size is set before the alignment, since the alignment keeps one dimension and replaces the
// other. Docked(parent, alTop, 5, 20) in a parent 300 wide ends up 300 wide and 20 high, so the 5s
// passed by the tests are throwaway values.
TPanel* Docked(TWinControl* parent, TAlign align, int width, int height) {
  auto* panel = PlainPanel(parent);
  panel->SetBounds(0, 0, width, height);
  panel->SetAlign(align);
  return panel;
}

// --- Alignment --------------------------------------------------------------------

struct AlignedSet {
  // C++ initialises members in the order the fields are declared, not in the order of this list.
  // That order is also the order in which the panels are made, and so decides that top1 stacks
  // above top2; keep the two orders alike. The parent owns the panels, and the fields only point
  // to them.
  explicit AlignedSet(TWinControl* parent)
      : top1(Docked(parent, TAlign::alTop, 5, 20)),
        top2(Docked(parent, TAlign::alTop, 5, 10)),
        bottom(Docked(parent, TAlign::alBottom, 5, 15)),
        left(Docked(parent, TAlign::alLeft, 30, 5)),
        right(Docked(parent, TAlign::alRight, 40, 5)),
        client(Docked(parent, TAlign::alClient, 5, 5)) {}
  TPanel* top1;
  TPanel* top2;
  TPanel* bottom;
  TPanel* left;
  TPanel* right;
  TPanel* client;
};

TEST_F(ControlsTest, AlignedChildrenShareTheClientAreaInTheLibrarysOrder) {
  TPanel* parent = PlainPanel(form.get());
  parent->SetBounds(10, 10, 300, 200);
  AlignedSet set(parent);
  struct Expected {
    const char* name;
    TPanel* control;
    // Both rectangles hold edges, not sizes: {0, 20, 300, 30} is a strip 10 high that starts at y
    // 20.
    TRect at300x200;
    TRect at400x300;
  };
  // Tops stack down from the top edge in the order they were made, then the bottom
  // one, then left and right take the full remaining height, the client the rest.
  const Expected expected[] = {
      {"top1", set.top1, {0, 0, 300, 20}, {0, 0, 400, 20}},
      {"top2", set.top2, {0, 20, 300, 30}, {0, 20, 400, 30}},
      {"bottom", set.bottom, {0, 185, 300, 200}, {0, 285, 400, 300}},
      {"left", set.left, {0, 30, 30, 185}, {0, 30, 30, 285}},
      {"right", set.right, {260, 30, 300, 185}, {360, 30, 400, 285}},
      {"client", set.client, {30, 30, 260, 185}, {30, 30, 360, 285}},
  };
  // At 300 by 200 the tops use y 0 to 30 and the bottom 185 to 200, which leaves 155 rows for the
  // sides. Left takes x 0 to 30, right 260 to 300, and the client the 230 columns between them.
  for (const auto& e : expected) {
    EXPECT_EQ(RectText(e.control->BoundsRect()), RectText(e.at300x200)) << e.name;
  }
  // Only the parent is resized here, so its children must be realigned from the bounds the first
  // pass gave them. Each docked panel keeps its thickness: the right one is still 40 wide and
  // moves from x 260 to x 360.
  parent->SetBounds(10, 10, 400, 300);
  for (const auto& e : expected) {
    EXPECT_EQ(RectText(e.control->BoundsRect()), RectText(e.at400x300)) << e.name;
  }
}

// The client panel is read straight after each step, without running the event loop. Hiding,
// showing and deleting a sibling must therefore realign the rest before they return.
TEST_F(ControlsTest, HiddenOrRemovedAlignedChildLeavesNoGap) {
  TPanel* parent = PlainPanel(form.get());
  parent->SetBounds(0, 0, 100, 100);
  TPanel* top = Docked(parent, TAlign::alTop, 5, 20);
  TPanel* client = Docked(parent, TAlign::alClient, 5, 5);
  top->SetVisible(false);
  EXPECT_EQ(RectText(client->BoundsRect()), RectText({0, 0, 100, 100}));
  top->SetVisible(true);
  EXPECT_EQ(RectText(client->BoundsRect()), RectText({0, 20, 100, 100}));
  delete top;
  EXPECT_EQ(RectText(client->BoundsRect()), RectText({0, 0, 100, 100}));
}

TEST_F(ControlsTest, PanelBordersNarrowTheClientAreaAsTheLibraryDoes) {
  // A single border is a 2-pixel sunken edge outside the client area; bevels and the
  // border width lie inside it and only push aligned children in.
  TPanel* graphs = PlainPanel(form.get());
  graphs->SetBounds(0, 0, 518, 350);
  graphs->SetBorderSingle(true);
  graphs->SetBorderWidth(1);
  // The edge costs 2 pixels on each side: 518 - 4 = 514 and 350 - 4 = 346. The border width of 1
  // leaves this rectangle alone and shows up only in the bounds of the aligned child, 1 to 513 and
  // 1 to 345.
  EXPECT_EQ(RectText(graphs->ClientRect()), RectText({0, 0, 514, 346}));
  TPanel* fill = Docked(graphs, TAlign::alClient, 5, 5);
  EXPECT_EQ(RectText(fill->BoundsRect()), RectText({1, 1, 513, 345}));

  auto* tiled = new TPanel(form.get());
  tiled->SetBounds(0, 0, 213, 130);
  tiled->SetBevelOuter(TBevelCut::bvLowered);
  EXPECT_EQ(RectText(tiled->ClientRect()), RectText({0, 0, 213, 130}));
  // Inside the bevel there are 213 - 2 = 211 columns, one fewer than this panel's width. A
  // left-aligned child keeps its width all the same, so it runs from 1 to 213 and covers the
  // bevel's right column.
  TPanel* image = Docked(tiled, TAlign::alLeft, 212, 5);
  EXPECT_EQ(RectText(image->BoundsRect()), RectText({1, 1, 213, 129}));
  tiled->SetBevelInner(TBevelCut::bvRaised);
  tiled->SetBorderWidth(3);
  // The inset is now 1 for the outer bevel, 1 for the inner one and 3 for the border width, 5 in
  // all. The child still keeps its 212 columns and ends at 217, past the parent's edge at 213,
  // while its height shrinks to fit between 5 and 125.
  EXPECT_EQ(RectText(image->BoundsRect()), RectText({5, 5, 217, 125}));
}

TEST_F(ControlsTest, GroupBoxAlignsBelowItsCaption) {
  auto* box = new TGroupBox(form.get());
  box->SetCaption("Graphs");
  box->SetBounds(0, 0, 633, 370);
  TPanel* left = Docked(box, TAlign::alLeft, 110, 5);
  // The caption's height depends on the font in use, so it is measured rather than written as a
  // number. Aligned children start 2 pixels below it and stay 2 pixels off the left and bottom
  // edges (370 - 2 = 368), yet the client rectangle still spans the whole box, caption included.
  const int captionHeight = QFontMetrics(box->Widget()->font()).height();
  EXPECT_EQ(RectText(left->BoundsRect()), RectText({2, captionHeight + 2, 112, 368}));
  EXPECT_EQ(RectText(box->ClientRect()), RectText({0, 0, 633, 370}));
}

// --- OnResize ----------------------------------------------------------------------

TEST_F(ControlsTest, OnResizeRunsOncePerChangeOfSize) {
  TPanel* panel = PlainPanel(form.get());
  std::vector<std::string> sizes;
  // The handler records the client area as it finds it, so the list also proves that the new size
  // is already in force when the event runs.
  panel->OnResize = [&](TObject* sender) {
    EXPECT_EQ(sender, panel);
    sizes.push_back(RectText(panel->ClientRect()));
  };
  panel->SetBounds(0, 0, 120, 80);
  panel->SetBounds(5, 5, 120, 80);  // moved only
  panel->SetBorderSingle(true);
  panel->SetAlign(TAlign::alClient);
  // Four calls give three entries, because the pure move adds none. The border leaves the outer
  // bounds alone but cuts the client area to 116 by 76, which counts as a change of size. Filling
  // the form's 400 by 300 then gives 396 by 296 inside the border.
  EXPECT_EQ(sizes,
            (std::vector<std::string>{"(0, 0, 120, 80)", "(0, 0, 116, 76)", "(0, 0, 396, 296)"}));
}

// The throwing handler sits on the inner panel, while the call is made on the outer one. The
// exception has to travel from the nested realignment through SetBounds to the caller, and must
// not be shown to the user as well.
TEST_F(ControlsTest, ProgramResizePassesHandlerExceptionsToTheCaller) {
  TPanel* panel = PlainPanel(form.get());
  TPanel* inner = Docked(panel, TAlign::alClient, 5, 5);
  inner->OnResize = [](TObject*) { throw std::runtime_error("layout failed"); };
  EXPECT_THROW(panel->SetBounds(0, 0, 50, 60), std::runtime_error);
  EXPECT_TRUE(shownErrors.empty());
}

TEST_F(ControlsTest, WindowResizedByTheUserRealignsAndRaisesOnResize) {
  // Qt delivers a resize event at once only to a visible widget and holds it back for a hidden
  // one. Without showing the form first, the counts below would be read too early.
  ShowForm();
  TPanel* fill = Docked(form.get(), TAlign::alClient, 5, 5);
  int formResizes = 0;
  form->OnResize = [&](TObject*) { ++formResizes; };
  // As the window system does it: straight on the Qt window.
  form->Widget()->resize(500, 350);
  EXPECT_EQ(formResizes, 1);
  EXPECT_EQ(RectText(fill->BoundsRect()), RectText({0, 0, 500, 350}));

  // This resize arrives as a Qt event, so no program code up the call chain could catch the error
  // as in the test above. It has to end up among the shown errors, exactly once.
  fill->OnResize = [&](TObject*) { throw std::runtime_error("resize failed"); };
  form->Widget()->resize(450, 320);
  EXPECT_EQ(shownErrors, std::vector<std::string>{"resize failed"});
}

// --- Pages ---------------------------------------------------------------------------

TEST_F(ControlsTest, EveryPageHasThePageAreaAndOnlyTheActiveOneShows) {
  // Qt's isVisible is true only if every ancestor is shown too, so the page checks below need the
  // form on the screen.
  ShowForm();
  auto* pages = new TPageControl(form.get());
  pages->SetBounds(2, 15, 110, 353);
  auto* values = new TTabSheet(pages, "Values");
  auto* vertical = new TTabSheet(pages, "Vertical");
  auto* graph = new TTabSheet(pages, "Graph");
  EXPECT_EQ(pages->PageCount(), 3);
  EXPECT_EQ(pages->ControlCount(), 3);
  // The first sheet made becomes the active page without any call to SetActivePage.
  EXPECT_EQ(pages->ActivePage(), values);
  pages->SetActivePage(vertical);
  EXPECT_EQ(pages->ActivePage(), vertical);
  EXPECT_TRUE(vertical->Widget()->isVisible());
  EXPECT_FALSE(values->Widget()->isVisible());
  EXPECT_EQ(values->BoundsRect(), vertical->BoundsRect());
  // The graph page has never been active, yet it already has the full page area. Controls can thus
  // be laid out on a page before the user first opens it.
  EXPECT_EQ(graph->ClientRect(), vertical->ClientRect());
  // The tab row and the frame take an amount that depends on the style, so only lower limits are
  // checked against the 110 by 353 of the whole control.
  EXPECT_GT(values->ClientRect().Width(), 90);
  EXPECT_GT(values->ClientRect().Height(), 290);

  auto* bar = pages->Widget()->findChild<QTabBar*>();
  ASSERT_NE(bar, nullptr);
  // The click goes to Qt's own tab bar, which checks that a switch made by the user reaches
  // ActivePage just as one made by the program does.
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
  EXPECT_EQ(pages->ActivePage(), values);
  EXPECT_TRUE(values->Widget()->isVisible());

  // The deleted sheet is the active one. Its tab must go with it, which moves "Vertical" from
  // index 1 to 0, and another page must take over; the test leaves open which one.
  delete values;
  EXPECT_EQ(pages->PageCount(), 2);
  EXPECT_EQ(bar->count(), 2);
  EXPECT_EQ(bar->tabText(0), "Vertical");
  ASSERT_NE(pages->ActivePage(), nullptr);
  EXPECT_TRUE(pages->ActivePage()->Widget()->isVisible());
}

// --- Labels and fonts ------------------------------------------------------------------

TEST_F(ControlsTest, AutoSizedLabelFollowsItsText) {
  auto* label = new TLabel(form.get(), "Phase");
  label->SetBounds(484, 44, 90, 37);
  EXPECT_EQ(label->Width(), 90) << "bounds stand until the text or the font changes";
  // The text is the same as before, yet setting it must still fit the label to it. Skipping the
  // work for an equal caption would leave the width at 90.
  label->SetCaption("Phase");
  const int shortWidth = label->Width();
  EXPECT_LT(shortWidth, 90);
  EXPECT_LT(label->Height(), 37);
  label->SetCaption("Phase Difference");
  EXPECT_GT(label->Width(), shortWidth);
  EXPECT_EQ(label->Left(), 484);

  label->SetAlignment(TAlignment::taRightJustify);
  // The right edge is noted before the text changes: a shorter caption must now move Left, where a
  // left-justified label kept Left at 484 and moved its right edge.
  const int right = label->Left() + label->Width();
  label->SetCaption("-90");
  EXPECT_EQ(label->Left() + label->Width(), right) << "right-justified keeps its right edge";

  label->SetAutoSize(false);
  label->SetBounds(8, 88, 48, 13);
  label->SetCaption("a much longer text than fits");
  EXPECT_EQ(RectText(label->BoundsRect()), RectText({8, 88, 56, 101}));
}

// A caption that comes back takes the size of its text in the font of the moment, as a
// label that never showed it would; the readout cycles through its texts on every move.
TEST_F(ControlsTest, AutoSizedLabelSizesFollowTheFontForCaptionsThatComeBack) {
  auto* label = new TLabel(form.get(), "-90\u00BA");
  // The fresh label has shown no other caption, so its size is the reference. It needs the tested
  // label's font explicitly, because it starts with the form's and the two differ once SetFont is
  // called below.
  const auto expectSizeOfAFreshLabel = [&](const char* caption) {
    SCOPED_TRACE(caption);
    auto* fresh = new TLabel(form.get(), caption);
    fresh->SetFont(label->Font());
    label->SetCaption(caption);
    EXPECT_EQ(label->Width(), fresh->Width());
    EXPECT_EQ(label->Height(), fresh->Height());
    delete fresh;
  };
  // The first two captions come round again at the end, so a size remembered for a text is checked
  // as well as one measured for the first time.
  for (const char* caption : {"-90\u00BA", "0\u00BA", "5\u00BA", "-90\u00BA", "0\u00BA"}) {
    expectSizeOfAFreshLabel(caption);
  }
  const int smallWidth = label->Width();
  // The same captions follow in a larger font; a size kept from the smaller one would now be
  // wrong.
  label->SetFont({.Height = -32, .Name = "MS Sans Serif"});
  for (const char* caption : {"-90\u00BA", "0\u00BA", "5\u00BA", "0\u00BA"}) {
    expectSizeOfAFreshLabel(caption);
  }
  EXPECT_GT(label->Width(), smallWidth);
  // Many different texts, as the numbers of a live readout.
  for (int i = 0; i < 1500; ++i) {
    label->SetCaption(std::to_string(i * 7));
  }
  // The loop has just shown 1500 different texts, from 0 to 10493, and a caption from before them
  // must still get its right size.
  expectSizeOfAFreshLabel("-90\u00BA");
}

TEST_F(ControlsTest, FontsBecomeQtFonts) {
  auto* label = new TLabel(form.get(), "Kelvane Simulator");
  const int smallHeight = label->Height();
  // A negative height gives the character size in pixels, so -24 becomes a pixel size of 24. The
  // colour has no place in a QFont and goes to the widget's palette instead.
  label->SetFont({.Color = clRed, .Height = -24, .Name = "MS Sans Serif", .Style = fsBold});
  const QFont font = label->Widget()->font();
  EXPECT_EQ(font.pixelSize(), 24);
  EXPECT_TRUE(font.bold());
  EXPECT_FALSE(font.italic());
  EXPECT_EQ(label->Widget()->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  EXPECT_GT(label->Height(), smallHeight) << "the auto-size follows the font";

  // A positive height is the cell height: ascent plus descent.
  label->SetFont({.Height = 20, .Name = "Tahoma"});
  // Qt takes whole pixel sizes, and not every cell height can be met exactly with them, hence the
  // tolerance of 1.
  EXPECT_NEAR(QFontMetrics(label->Widget()->font()).height(), 20, 1);
}

TEST_F(ControlsTest, ChildrenFollowTheParentsFontUntilGivenTheirOwn) {
  auto* panel = new TPanel(form.get());
  auto* inherits = new TLabel(panel, "a");
  auto* own = new TLabel(panel, "b");
  own->SetFont({.Height = -11, .Name = "Tahoma"});
  // The change has to pass through the panel, which has no font of its own, to reach the first
  // label. The second label had its font set and keeps it.
  form->SetFont({.Height = -16, .Name = "MS Sans Serif", .Style = fsItalic});
  EXPECT_EQ(inherits->Font().Height, -16);
  EXPECT_EQ(inherits->Widget()->font().pixelSize(), 16);
  EXPECT_EQ(own->Font().Height, -11);
  EXPECT_EQ(own->Font().Name, "Tahoma");
  EXPECT_EQ(own->Widget()->font().pixelSize(), 11);
  // A label made after the change takes the inherited font from the start.
  auto* later = new TLabel(panel, "c");
  EXPECT_EQ(later->Font().Style, fsItalic);
}

// --- Pixels ---------------------------------------------------------------------------

TColor PixelAt(const QImage& image, int x, int y) {
  // The alpha value is dropped, so comparisons made through this helper see only red, green and
  // blue.
  const QColor c = image.pixelColor(x, y);
  return RGB(static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()),
             static_cast<uint8_t>(c.blue()));
}

TEST_F(ControlsTest, RaisedBevelIsLightOnTopLeftAndShadowOnBottomRight) {
  auto* panel = new TPanel(form.get());
  panel->SetBounds(0, 0, 20, 10);
  panel->SetColor(clSilver);
  const QImage image = panel->Widget()->grab().toImage();
  const TColor white = clWhite;
  const TColor shadow = RGB(160, 160, 160);
  struct Pixel {
    int x;
    int y;
    TColor color;
  };
  // One frame pixel wide: the top row but its right end and the left column but its
  // bottom end are light; the right column and the bottom row are shadow.
  const Pixel pixels[] = {{0, 0, white},  {18, 0, white},  {0, 8, white},    {19, 0, shadow},
                          {0, 9, shadow}, {19, 9, shadow}, {1, 1, clSilver}, {18, 8, clSilver}};
  // In a panel of 20 by 10 the last column is 19 and the last row 9. The two corners where light
  // and shadow meet, (19, 0) and (0, 9), both belong to the shadow, and (1, 1) and (18, 8) are
  // already the panel's face.
  for (const auto& p : pixels) {
    EXPECT_EQ(PixelAt(image, p.x, p.y), p.color) << p.x << ", " << p.y;
  }
}

TEST_F(ControlsTest, ImageShowsItsBitmapAtTheCornerOrCentred) {
  auto* image = new TImage(form.get());
  image->SetBounds(0, 0, 9, 8);
  TBitmap& bitmap = image->Bitmap();
  bitmap.SetSize(3, 2);
  const TColor colors[2][3] = {{clRed, clLime, clBlue}, {clYellow, clFuchsia, clAqua}};
  for (int y = 0; y < 2; ++y) {
    uint32_t* row = bitmap.ScanLine(y);
    for (int x = 0; x < 3; ++x) {
      // ScanLine gives the raw 32-bit pixels of a row, so a TColor has to be converted before it
      // is stored there.
      row[x] = BitmapPixel(colors[y][x]);
    }
  }
  for (bool center : {false, true}) {
    image->SetCenter(center);
    const QImage shown = image->Widget()->grab().toImage();
    // (9 - 3) / 2 and (8 - 2) / 2.
    const int dx = center ? 3 : 0;
    const int dy = center ? 3 : 0;
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(PixelAt(shown, dx + x, dy + y), colors[y][x]) << center << ": " << x << ", " << y;
      }
    }
    // This is the first column to the right of the bitmap. Red is the colour its top row starts
    // with, so an image that repeated its rows would fail here.
    EXPECT_NE(PixelAt(shown, dx + 3, dy), clRed) << "nothing beyond the bitmap";
  }
}

// On the screen the image writes its rows straight into the window's backing store:
// every pixel of the bitmap arrives there, nothing beside it, and a later paint
// brings a single changed pixel.
TEST_F(ControlsTest, ImagePaintsItsBitmapIntoTheWindowsBackingStore) {
  auto* image = new TImage(form.get());
  image->SetBounds(7, 5, 40, 20);
  TBitmap& bitmap = image->Bitmap();
  bitmap.SetSize(37, 20);
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) {
      // No two pixels share a colour, so a shifted or swapped one is noticed: red rises with x up
      // to 36 * 7 = 252 and green with y up to 19 * 13 = 247, both within a byte.
      bitmap.Canvas().SetPixel(x, y,
                               RGB(static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 13),
                                   static_cast<uint8_t>(x ^ y)));
    }
  }
  ShowForm();
  // The backing store covers the whole window, so the image's origin is needed in the form's
  // coordinates.
  const QPoint at = image->Widget()->mapTo(form->Widget(), QPoint(0, 0));
  // repaint() draws before it returns, where update() would only queue the work. The pixels are
  // copied because a later paint changes the store in place. If the store is not a QImage the cast
  // gives null, and the empty image returned then fails in expectShown.
  const auto backingStore = [&] {
    image->Widget()->repaint();
    auto* store = dynamic_cast<QImage*>(form->Widget()->backingStore()->paintDevice());
    EXPECT_NE(store, nullptr);
    return store == nullptr ? QImage() : store->copy();
  };
  // An ASSERT in this lambda leaves only the lambda, not the test. The expected colours are read
  // from the bitmap at each call, so the same check serves after the pixel has changed.
  const auto expectShown = [&](const QImage& shown) {
    ASSERT_FALSE(shown.isNull());
    for (int y = 0; y < bitmap.Height(); ++y) {
      for (int x = 0; x < bitmap.Width(); ++x) {
        ASSERT_EQ(PixelAt(shown, at.x() + x, at.y() + y), bitmap.Canvas().Pixel(x, y))
            << x << ", " << y;
      }
    }
    // The control is 3 pixels wider than its bitmap: the form's colour shows there.
    EXPECT_EQ(PixelAt(shown, at.x() + 37, at.y()), PixelAt(shown, at.x() - 1, at.y()));
  };
  expectShown(backingStore());
  bitmap.Canvas().SetPixel(20, 10, clFuchsia);
  image->Invalidate();
  const QImage changed = backingStore();
  expectShown(changed);
  // The comparison with the bitmap would also pass if SetPixel had done nothing; this one against
  // a fixed colour would not.
  EXPECT_EQ(PixelAt(changed, at.x() + 20, at.y() + 10), clFuchsia);
}

}  // namespace
}  // namespace controls_test
