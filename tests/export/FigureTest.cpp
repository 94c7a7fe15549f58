// The annotated figure without a window: its number and phase texts, the notes of a
// started frame, the layout's arithmetic, and the SVG drawing read back as XML.

#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "export/Figure.h"
#include "export/GraphsSvg.h"
#include "platform/CodePage.h"
#include "render/MyGraph.h"
#include "scope/GraphFrameUnit.h"
#include "scope/support/FrameFixture.h"
#include "signal/AnalogChannel.h"

namespace {

TEST(FigureTest, NumbersShowThreeSignificantFiguresWithAPoint) {
  const std::vector<std::pair<double, std::string>> cases = {
      {0.5, "0.500"},
      {5.0, "5.00"},
      {50.0, "50.0"},
      {500.0, "500"},
      {0.002, "0.00200"},
      {1500.0, "1500"},
      {0.05, "0.0500"},
      {9.996, "10.00"},
      {-0.25, "\u22120.250"},
      {-0.0001, "\u22120.000100"},
      {0.0, "0.00"},
      {1e300, "1.00e+300"},
      {-1e64, "\u22121.00e+64"},
  };
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(FigureNumberText(value), text) << value;
  }
}

// The sign alone picks the wording: negative lags, positive leads, and zero has a text of its own
// without a direction. The angle keeps its sign, written with U+2212.
TEST(FigureTest, PhaseSaysWhetherTheCurrentLagsOrLeads) {
  EXPECT_EQ(PhaseNote(-60), "\u03C6 = \u221260\u00B0, current lags");
  EXPECT_EQ(PhaseNote(-90), "\u03C6 = \u221290\u00B0, current lags");
  EXPECT_EQ(PhaseNote(30), "\u03C6 = 30\u00B0, current leads");
  EXPECT_EQ(PhaseNote(0), "\u03C6 = 0\u00B0, in phase");
}

// Each shown channel once, graph by graph, with its colour, name, scale and unit; a
// hidden one left out; the lines name the time per division, the phase and the units
// or the circuit.
TEST(FigureTest, NotesListTheShownChannelsAndTheSettings) {
  frame_test::FrameHost host = frame_test::MakeStartedFrame();
  TFigureNotes notes = FigureNotesOf(*host, -60, {});
  std::vector<std::string> expected;
  for (int g = 0; g < host->Graphs.Count(); ++g) {
    for (int c = 0; c < host->Graph(g)->Channels.Count(); ++c) {
      // Channel names are in the ANSI code page while the notes are UTF-8, so names are converted
      // before they are compared.
      expected.push_back(AnsiToUtf8(host->Graph(g)->Channel(c)->Name));
    }
  }
  ASSERT_EQ(notes.Channels.size(), 7u);
  // An ASSERT, since the loop below indexes notes.Channels by the positions of expected.
  ASSERT_EQ(notes.Channels.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    // rfind with position 0 can match only at the very start, so this tests a prefix: the name,
    // then the two spaces that divide it from the scale.
    EXPECT_EQ(notes.Channels[i].Text.rfind(expected[i] + "  ", 0), 0u) << notes.Channels[i].Text;
  }
  EXPECT_EQ(notes.Channels[0], (TFigureChannel{host->Channel(0)->Color, "v(t)  0.500 peak/div"}));
  EXPECT_EQ(notes.Channels[2].Text, "p(t)  0.500 pu/div");
  EXPECT_EQ(notes.Lines,
            (std::vector<std::string>{"Time: 5.00 s/div", "\u03C6 = \u221260\u00B0, current lags",
                                      "v(t) and i(t) as fractions of their peak, powers in pu of "
                                      "Vrms\u00B7Irms"}));

  // Both changes are made after the first notes were taken, so the notes have to be built anew to
  // show them. Hiding one of the seven channels leaves six.
  host->Channel(1)->Display = false;
  host->Channel(0)->VoltsPerDiv = 0.2F;
  notes = FigureNotesOf(*host, 45, {"Circuit: a", "1 on the graphs = b"});
  ASSERT_EQ(notes.Channels.size(), 6u);
  EXPECT_EQ(notes.Channels[0].Text, "v(t)  0.200 peak/div");
  for (const TFigureChannel& channel : notes.Channels) {
    EXPECT_EQ(channel.Text.find("i(t)"), std::string::npos);
  }
  // The circuit lines passed in take the place of the line about peaks and pu, which appeared
  // above when the list was empty.
  EXPECT_EQ(notes.Lines,
            (std::vector<std::string>{"Time: 5.00 s/div", "\u03C6 = 45\u00B0, current leads",
                                      "Circuit: a", "1 on the graphs = b"}));
}

bool Overlap(const TRect& a, const TRect& b) {
  // The comparisons are strict, so boxes that only touch are apart: one ending at Right 10 and one
  // starting at Left 10 give 10 < 10, which is false.
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// Ten pixels a byte: easy to follow by hand.
int32_t TenPerByte(std::string_view text) {
  return static_cast<int32_t>(text.size()) * 10;
}

TFigureNotes SampleNotes(size_t channels, std::vector<std::string> lines) {
  TFigureNotes notes;
  for (size_t i = 0; i < channels; ++i) {
    // The colour is the channel's index, so a swatch that lands out of order shows up as a wrong
    // colour. Names up to "channel 9" are nine bytes each, which keeps the cells equally wide.
    notes.Channels.push_back({static_cast<TColor>(i), "channel " + std::to_string(i)});
  }
  notes.Lines = std::move(lines);
  return notes;
}

// The graphs keep their size at the margin; the channels run in columns that fit the
// graphs' width, row by row; nothing overlaps, everything lies inside the figure; the
// figure widens for a line longer than the graphs.
TEST(FigureTest, LayoutPlacesTheLegendBelowTheGraphs) {
  struct TCase {
    int32_t GraphsWidth;
    size_t Channels;
    std::vector<std::string> Lines;
    int32_t Scale;
    // Channels expected in the top row; not checked when there are no channels. At scale 2 a
    // fourth column would need 4 * 178 - 48 = 664 pixels, more than 656. In a width of 100 even
    // one cell of 110 is too wide, yet one column remains.
    int32_t Columns;
  };
  // "channel 0" is 90 pixels: a cell of 14 + 6 + 90 = 110 and a column pitch of 134 at
  // scale 1, five columns in 656 (5 * 134 - 24 = 646); 28 + 12 + 90 = 130 and 178 at
  // scale 2, three.
  const std::vector<TCase> cases = {
      {656, 7, {"Time: 5.00 s/div", "phase"}, 1, 5},
      {656, 7, {"Time"}, 2, 3},
      {100, 3, {}, 1, 1},
      {656, 0, {"only a line"}, 1, 0},
      {100, 2, {std::string(30, 'x')}, 1, 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.Channels) + " channels on " + std::to_string(c.GraphsWidth) +
                 " at scale " + std::to_string(c.Scale));
    const int32_t lineHeight = 14 * c.Scale;
    const TFigureNotes notes = SampleNotes(c.Channels, c.Lines);
    const TFigureLayout layout =
        LayoutFigure(c.GraphsWidth, 300, notes, c.Scale, lineHeight, TenPerByte);
    const int32_t margin = 8 * c.Scale;
    // Only the margin grows with the scale; the graphs' size is taken as given. At scale 2 and
    // width 656 the rectangle is 16, 16, 672, 316.
    EXPECT_EQ(layout.Graphs, (TRect{margin, margin, margin + c.GraphsWidth, margin + 300}));
    ASSERT_EQ(layout.Swatches.size(), c.Channels);
    // Texts holds the channels' texts first and the lines after them, hence the index c.Channels +
    // i further down.
    ASSERT_EQ(layout.Texts.size(), c.Channels + c.Lines.size());
    std::vector<TRect> boxes{layout.Graphs};
    std::map<int32_t, int> perRow;
    for (size_t i = 0; i < c.Channels; ++i) {
      const TFigureSwatch& swatch = layout.Swatches[i];
      const TFigureText& text = layout.Texts[i];
      EXPECT_EQ(swatch.Color, static_cast<TColor>(i));
      EXPECT_EQ(swatch.Rect.Width(), lineHeight);
      EXPECT_EQ(swatch.Rect.Height(), lineHeight);
      EXPECT_EQ(text.Y, swatch.Rect.Top);
      EXPECT_EQ(text.Text, notes.Channels[i].Text);
      EXPECT_GE(swatch.Rect.Top, layout.Graphs.Bottom + margin);
      ++perRow[swatch.Rect.Top];
      boxes.push_back(swatch.Rect);
      boxes.push_back({text.X, text.Y, text.X + TenPerByte(text.Text), text.Y + lineHeight});
    }
    if (c.Channels > 0) {
      // The map is ordered by Top, so its first entry is the topmost row. Seven channels in five
      // columns make rows of 5 and 2, and only the first is sure to be full.
      EXPECT_EQ(perRow.begin()->second, c.Columns);
    }
    for (size_t i = 0; i < c.Lines.size(); ++i) {
      const TFigureText& text = layout.Texts[c.Channels + i];
      EXPECT_EQ(text.Text, c.Lines[i]);
      EXPECT_EQ(text.X, margin);
      boxes.push_back({text.X, text.Y, text.X + TenPerByte(text.Text), text.Y + lineHeight});
    }
    for (size_t i = 0; i < boxes.size(); ++i) {
      const TRect& box = boxes[i];
      // This also proves the widening: thirty x's are 300 pixels from a margin of 8, so the box
      // ends at 308 and the figure must be at least 316 wide, although the graphs take only 100.
      EXPECT_TRUE(box.Left >= margin && box.Top >= margin && box.Right <= layout.Width - margin &&
                  box.Bottom <= layout.Height - margin)
          << "box " << i;
      for (size_t j = 0; j < i; ++j) {
        EXPECT_FALSE(Overlap(box, boxes[j])) << "boxes " << j << " and " << i;
      }
    }
  }
}

// The SVG read back: an SVG 1.1 root with its size and viewBox; one polyline per shown
// channel through exactly the points the bitmap's trace is drawn through, named by the
// channel; the legend's texts; trace names only when asked for.
TEST(FigureTest, SvgHoldsTheMappedPointsAndTheLegend) {
  frame_test::FrameHost host = frame_test::MakeStartedFrame();
  // Hidden before the notes are taken, so the legend and the traces leave out the same channel.
  host->Channel(4)->Display = false;
  const TFigureNotes notes = FigureNotesOf(*host, -60, {});
  for (const bool traceNames : {false, true}) {
    SCOPED_TRACE(traceNames ? "with trace names" : "without trace names");
    const std::string svg = GraphsSvg(*host, notes, {.TraceNames = traceNames});
    QXmlStreamReader xml(QString::fromStdString(svg));
    std::map<std::string, QString> points;
    QStringList texts;
    QString currentPoints;
    bool inPolyline = false;
    ASSERT_TRUE(xml.readNextStartElement());
    EXPECT_EQ(xml.name(), QStringLiteral("svg"));
    EXPECT_EQ(xml.namespaceUri(), QStringLiteral("http://www.w3.org/2000/svg"));
    EXPECT_EQ(xml.attributes().value("version"), QStringLiteral("1.1"));
    const QString width = xml.attributes().value("width").toString();
    const QString height = xml.attributes().value("height").toString();
    EXPECT_EQ(xml.attributes().value("viewBox"), "0 0 " + width + " " + height);
    EXPECT_GT(width.toInt(), host->Graph(0)->Image->Width());
    while (!xml.atEnd()) {
      xml.readNext();
      if (xml.isStartElement() && xml.name() == QStringLiteral("polyline")) {
        inPolyline = true;
        // The name comes in a title element inside the polyline, after its attributes have been
        // passed, so the points are kept until that title is read. Titles elsewhere are ignored.
        currentPoints = xml.attributes().value("points").toString();
      } else if (xml.isEndElement() && xml.name() == QStringLiteral("polyline")) {
        inPolyline = false;
      } else if (xml.isStartElement() && xml.name() == QStringLiteral("title") && inPolyline) {
        points[xml.readElementText().toStdString()] = currentPoints;
      } else if (xml.isStartElement() && xml.name() == QStringLiteral("text")) {
        texts << xml.readElementText();
      }
    }
    // atEnd also turns true on a parse error, so the loop may have stopped early; what was
    // collected counts only once this holds.
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();

    // Points are keyed by title, so two traces with the same name would merge and make the count
    // fall short.
    EXPECT_EQ(points.size(), 6u);
    EXPECT_EQ(points.count(AnsiToUtf8(host->Channel(4)->Name)), 0u);
    for (const int index : {0, 6}) {
      const TAnalogChannel& channel = *host->Channel(index);
      const auto found = points.find(AnsiToUtf8(channel.Name));
      ASSERT_NE(found, points.end()) << channel.Name;
      const QStringList pairs = found->second.split(' ');
      ASSERT_EQ(pairs.size(), static_cast<qsizetype>(channel.MappedCount));
      // Guards against a nearly empty trace, which could match its mapping and prove little.
      ASSERT_GT(pairs.size(), 500);
      int wrong = 0;
      for (qsizetype i = 0; i < pairs.size(); ++i) {
        const QString expected = QString::number(channel.Points[static_cast<size_t>(i)].X) + "," +
                                 QString::number(channel.Points[static_cast<size_t>(i)].Y);
        // Mismatches are counted and reported once, rather than failing separately for hundreds of
        // points. The comparison is of text, so even "12.0" for 12 would be wrong.
        wrong += pairs[i] == expected ? 0 : 1;
      }
      EXPECT_EQ(wrong, 0) << channel.Name;
    }
    for (const TFigureChannel& channel : notes.Channels) {
      EXPECT_TRUE(texts.contains(QString::fromStdString(channel.Text))) << channel.Text;
    }
    for (const std::string& line : notes.Lines) {
      EXPECT_TRUE(texts.contains(QString::fromStdString(line))) << line;
    }
    // count matches whole strings, so the legend entry, which has the scale after the name, is not
    // included; only a label holding the bare name is.
    const qsizetype named = texts.count(QString::fromStdString(AnsiToUtf8(host->Channel(0)->Name)));
    EXPECT_EQ(named, traceNames ? 1 : 0);
  }
}

}  // namespace
