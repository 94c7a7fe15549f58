// The graphs frame's core: its form, construction, timebase figures, readout panels,
// and creating, numbering, laying out and attaching graphs.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGroupBox>
#include <QRadioButton>
#include <QTabBar>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "platform/NumText.h"
#include "scope/support/FrameFixture.h"
#include "scope/support/LayoutTable.h"
#include "scope/support/TimebaseTable.h"
#include "signal/Trigger.h"

using frame_test::FrameHost;
using frame_test::MakeBuiltFrame;
using frame_test::MakePopulatedFrame;
using frame_test::MakeStartedFrame;
using frame_test::TimebaseRow;
using frame_test::TimebaseRowNamed;

namespace {

// Names a table row in failure messages.
template <typename Row>
requires requires(const Row& row) {
  // Restricts the template to types with a member spelled Name, such as SamplePeriodCase. The
  // timebase and layout rows spell theirs in lower case and do not match.
  row.Name;
}
// GoogleTest finds this function through the namespace of the argument's type, so it has to stand
// in the same namespace as the row types.
void PrintTo(const Row& row, std::ostream* os) {
  *os << row.Name;
}

std::string Join(const std::vector<std::string>& parts) {
  std::string joined;
  for (const std::string& part : parts) {
    // The separator goes in front of a part once there is text before it, so "a" and "b" give
    // "a|b" and an empty list gives an empty string.
    joined += (joined.empty() ? "" : "|") + part;
  }
  return joined;
}

// Reads the items in index order, so a comparison with an expected list also checks which index
// each text has.
std::vector<std::string> Items(const TComboBox* box) {
  std::vector<std::string> items;
  items.reserve(box->ItemCount());
  for (int i = 0; i < box->ItemCount(); ++i) {
    items.push_back(box->Item(i));
  }
  return items;
}

// The text a control shows: a caption, an edit's text (after its label's caption), or
// the items of a list.
std::string ShownText(const TControl* control) {
  // The platform classes are tried first, and what none of them matches is judged further down by
  // its Qt widget.
  if (auto* label = dynamic_cast<const TLabel*>(control)) {
    return label->Caption();
  }
  // Comes before the plain edit so that the label's caption is part of the result, as in "Sample
  // Period (ms): 10000" for SamplePeriodEdit.
  if (auto* labeled = dynamic_cast<const TLabeledEdit*>(control)) {
    return labeled->EditLabel()->Caption() + ": " + labeled->Text();
  }
  if (auto* edit = dynamic_cast<const TEdit*>(control)) {
    return edit->Text();
  }
  if (auto* box = dynamic_cast<const TComboBox*>(control)) {
    return Join(Items(box));
  }
  // A sheet's caption is read from the tab bar of the page control around it. The sheet's index
  // among the pages picks the tab, so pages and tabs must run in the same order. The "?" results
  // match no text in the table, which makes the row fail instead of following a null pointer.
  if (auto* sheet = dynamic_cast<const TTabSheet*>(control)) {
    auto* pages = dynamic_cast<const TPageControl*>(sheet->Parent());
    auto* bar = pages ? pages->Widget()->findChild<QTabBar*>() : nullptr;
    if (bar == nullptr) {
      return "?";
    }
    for (int i = 0; i < pages->PageCount(); ++i) {
      if (pages->Pages(i) == sheet) {
        return bar->tabText(i).toStdString();
      }
    }
    return "?";
  }
  // Joins the title of the group and the captions of its buttons, which gives "Mode:
  // Stop|Auto|Normal|Single|Roll|Update" for the trigger modes. A widget that is not a group box
  // shows "?" in place of the title.
  if (auto* radio = dynamic_cast<const TRadioGroup*>(control)) {
    auto* group = qobject_cast<QGroupBox*>(radio->Widget());
    std::vector<std::string> items;
    for (QRadioButton* button : radio->Widget()->findChildren<QRadioButton*>()) {
      items.push_back(button->text().toStdString());
    }
    return (group ? group->title().toStdString() : "?") + ": " + Join(items);
  }
  // Covers the check boxes, since a Qt check box is an abstract button.
  if (auto* button = qobject_cast<QAbstractButton*>(control->Widget())) {
    return button->text().toStdString();
  }
  if (auto* group = qobject_cast<QGroupBox*>(control->Widget())) {
    return group->title().toStdString();
  }
  // Controls without a text of their own, such as the panels and up-down buttons, end here; their
  // table rows expect an empty text.
  return "";
}

using Getter = std::function<TControl*(const TGraphsFrame&)>;
// Expands to two initialisers separated by a comma: the member's name as text and a getter for it.
// One use thus fills both Name and Component of a ComponentRow, and the two cannot drift apart.
#define COMPONENT(name) #name, [](const TGraphsFrame& f) -> TControl* { return f.name; }
// The same getter without the name, for the Parent column.
#define PARENT(name) [](const TGraphsFrame& f) -> TControl* { return f.name; }
// Stands for the frame itself as a parent. The cast drops const only to fit the getter's return
// type; the result is compared as a pointer and not written through.
const Getter TheFrame = [](const TGraphsFrame& f) -> TControl* {
  return const_cast<TGraphsFrame*>(&f);
};

// Size not checked: labels size themselves to their text.
constexpr int Auto = -1;

// One control of the form with its expected parent, bounds, text and hint. The getters are
// resolved on the frame under test, so the table can be built before a frame exists.
struct ComponentRow {
  const char* Name;
  Getter Component;
  Getter Parent;
  // Auto in one of these skips that check alone. Most labels give a position but no size, whereas
  // TotalTimeLabel has a fixed 48 x 13.
  int Left, Top, Width, Height;
  // Compared with the result of ShownText, so lists are written with "|" between their items.
  const char* Text;
  const char* Hint;
  // Separate from Hint because a control can hold a hint text without showing it. In the table
  // only the grid style box expects it to be shown.
  bool ShowHint;
};

// Both lists are in the form Join produces. The order matters because selections are made by
// index: index 3 of the times is "0.5 s", which is the selection after construction.
const char* const ScaleItems = "2m|5m|10m|20m|50m|0.1|0.2|0.5|1|2|5|10|20|50|100|200|500";
const char* const TimeItems = "50 ms|0.1 s|0.2 s|0.5 s|1 s|2 s|5 s|10 s|20 s|50 s";

// The timebase that the frame's construction shows.
constexpr const TimebaseRow& kConstruction = TimebaseRowNamed("AtConstruction");

// The form as the frame defines it, before the main window aligns or fills anything.
const ComponentRow ComponentTable[] = {
    {COMPONENT(GraphsGroupBox), TheFrame, 0, 0, 633, 370, "Graphs", "", false},
    {COMPONENT(GraphsPanel), PARENT(GraphsGroupBox), 116, 16, 518, 350, "", "", false},
    {COMPONENT(ValuesTabSheet), PARENT(GraphPageControl), Auto, Auto, Auto, Auto, "Values", "",
     false},
    {COMPONENT(VerticalTabSheet), PARENT(GraphPageControl), Auto, Auto, Auto, Auto, "Vertical", "",
     false},
    {COMPONENT(TimebaseTabSheet), PARENT(GraphPageControl), Auto, Auto, Auto, Auto, "Timebase", "",
     false},
    {COMPONENT(TriggerTabSheet), PARENT(GraphPageControl), Auto, Auto, Auto, Auto, "Trigger", "",
     false},
    {COMPONENT(GraphTabSheet), PARENT(GraphPageControl), Auto, Auto, Auto, Auto, "Graph", "",
     false},
    // Vertical page
    {COMPONENT(VerticalChannelLabel), PARENT(VerticalTabSheet), 9, 17, Auto, Auto, "Channel",
     "Choose the channel to change", false},
    {COMPONENT(VerticalChannelComboBox), PARENT(VerticalTabSheet), 9, 33, 80, 21, "",
     "Choose the channel to change", false},
    {COMPONENT(VerticalPanel), PARENT(VerticalTabSheet), 5, 65, 88, 241, "", "", false},
    {COMPONENT(VerticalDisplayChannelCheckBox), PARENT(VerticalPanel), 8, 8, 64, 17, "Display",
     "Turn the display on (checked) or off (unchecked)", false},
    {COMPONENT(VerticalScaleLabel), PARENT(VerticalPanel), 8, 32, Auto, Auto, "Scale (/div)",
     "The vertical scale in V/div", false},
    {COMPONENT(VerticalScaleComboBox), PARENT(VerticalPanel), 8, 48, 64, 21, ScaleItems,
     "The vertical scale in V/div", false},
    {COMPONENT(VerticalPositionLabel), PARENT(VerticalPanel), 8, 80, Auto, Auto, "Position",
     "The position in V", false},
    {COMPONENT(VerticalPositionEdit), PARENT(VerticalPanel), 8, 96, 49, 21, "0",
     "The position in V", false},
    {COMPONENT(VerticalPositionUpDown), PARENT(VerticalPanel), 57, 96, 16, 21, "",
     "The position in V", false},
    {COMPONENT(VerticalNameLabel), PARENT(VerticalPanel), 8, 136, Auto, Auto, "Name",
     "Type a name for the channel", false},
    {COMPONENT(VerticalNameEdit), PARENT(VerticalPanel), 8, 152, 72, 21, "",
     "Type a name for the channel", false},
    {COMPONENT(VerticalColorLabel), PARENT(VerticalPanel), 8, 184, Auto, Auto, "Color",
     "Choose a color for the channel", false},
    {COMPONENT(VerticalColorPanel), PARENT(VerticalPanel), 24, 200, 32, 24, "",
     "Choose a color for the channel", false},
    // Timebase page
    {COMPONENT(TimebaseTimePerDivLabel), PARENT(TimebaseTabSheet), 3, 14, Auto, Auto, "Time (/div)",
     "", false},
    {COMPONENT(TimebaseTimePerDivComboBox), PARENT(TimebaseTabSheet), 3, 33, 81, 21, TimeItems,
     "The horizontal scale in s/div", false},
    {COMPONENT(SampleSettingsPanel), PARENT(TimebaseTabSheet), 4, 57, 96, 112, "", "", false},
    {COMPONENT(NbSamplesLabel), PARENT(SampleSettingsPanel), 8, 8, Auto, Auto,
     kConstruction.Intervals, "", false},
    {COMPONENT(SamplesAtLabel), PARENT(SampleSettingsPanel), 8, 24, Auto, Auto, "samples at", "",
     false},
    {COMPONENT(SampleRateLabel), PARENT(SampleSettingsPanel), 8, 40, Auto, Auto, kConstruction.Rate,
     "", false},
    {COMPONENT(SamplePeriodLabel), PARENT(SampleSettingsPanel), 8, 56, Auto, Auto,
     kConstruction.Period, "", false},
    {COMPONENT(TimebaseForLabel), PARENT(SampleSettingsPanel), 8, 72, Auto, Auto, "for", "", false},
    {COMPONENT(TotalTimeLabel), PARENT(SampleSettingsPanel), 8, 88, 48, 13, kConstruction.Window,
     "", false},
    {COMPONENT(AutoRollLabel), PARENT(TimebaseTabSheet), 13, 172, Auto, Auto, "AutoRollLabel", "",
     false},
    {COMPONENT(SamplePeriodEdit), PARENT(TimebaseTabSheet), 3, 216, 80, 21,
     "Sample Period (ms): 10000", "", false},
    // Trigger page
    {COMPONENT(TriggerModeRadioGroup), PARENT(TriggerTabSheet), 9, 17, 81, 129,
     "Mode: Stop|Auto|Normal|Single|Roll|Update", "Choose a trigger mode", false},
    {COMPONENT(TriggerChannelLabel), PARENT(TriggerTabSheet), 9, 153, Auto, Auto, "Channel",
     "Choose the trigger channel", false},
    {COMPONENT(TriggerChannelComboBox), PARENT(TriggerTabSheet), 9, 169, 80, 21, "",
     "Choose the trigger channel", false},
    {COMPONENT(TriggerSlopeLabel), PARENT(TriggerTabSheet), 9, 193, Auto, Auto, "Slope",
     "Choose the trigger slope", false},
    {COMPONENT(TriggerSlopeComboBox), PARENT(TriggerTabSheet), 9, 209, 80, 21, "Positive|Negative",
     "Choose the trigger slope", false},
    {COMPONENT(TriggerLevelPanel), PARENT(TriggerTabSheet), 5, 233, 88, 73, "", "", false},
    {COMPONENT(TriggerLevelLabel), PARENT(TriggerLevelPanel), 8, 4, Auto, Auto, "Level (V)",
     "Choose the trigger level", false},
    {COMPONENT(TriggerLevelEdit), PARENT(TriggerLevelPanel), 8, 20, 49, 21, "0",
     "Choose the trigger level", false},
    {COMPONENT(TriggerLevelUpDown), PARENT(TriggerLevelPanel), 57, 20, 16, 21, "",
     "Choose the trigger level", false},
    {COMPONENT(TriggerShowCheckBox), PARENT(TriggerLevelPanel), 8, 48, 65, 17, "Show",
     "Show the trigger level (checked) or not (unchecked)", false},
    // Graph page
    {COMPONENT(NbGraphsLabel), PARENT(GraphTabSheet), 9, 16, Auto, Auto, "# of Graphs", "", false},
    {COMPONENT(NbGraphsComboBox), PARENT(GraphTabSheet), 9, 35, 80, 21, "1|2|3|4|5|6|7|8", "",
     false},
    {COMPONENT(GridStyleLabel), PARENT(GraphTabSheet), 9, 62, Auto, Auto, "Grid Style", "", false},
    {COMPONENT(GridStyleComboBox), PARENT(GraphTabSheet), 9, 76, 65, 21, "Off|Dotted|Solid|Scope",
     "Changes the grid style", true},
    {COMPONENT(GraphChannelLabel), PARENT(GraphTabSheet), 10, 104, Auto, Auto, "Channel",
     "Choose the graph channel", false},
    {COMPONENT(GraphChannelComboBox), PARENT(GraphTabSheet), 10, 120, 80, 21, "",
     "Choose the graph channel", false},
    {COMPONENT(GraphTypeGroupBox), PARENT(GraphTabSheet), 10, 144, 81, 64, "Goes on", "", false},
    {COMPONENT(GoesOnGraphLabel), PARENT(GraphTypeGroupBox), 8, 16, Auto, Auto, "Graph", "", false},
    // FillGraphNumbers of the construction leaves the one graph's number.
    {COMPONENT(DstGraphComboBox), PARENT(GraphTypeGroupBox), 9, 32, 56, 21, "1", "", false},
};

#undef COMPONENT
#undef PARENT

TEST(FrameForm, ComponentsStandWhereTheFormPutsThem) {
  // Built without client alignment, so the frame keeps the 633 x 370 of its form and the table's
  // bounds hold.
  FrameHost host = MakeBuiltFrame(false);
  const TGraphsFrame& frame = *host;
  EXPECT_EQ(frame.Width(), 633);
  EXPECT_EQ(frame.Height(), 370);
  for (const ComponentRow& row : ComponentTable) {
    SCOPED_TRACE(row.Name);
    TControl* control = row.Component(frame);
    // Stops the test at a control that was not created, before the checks below use the pointer.
    ASSERT_NE(control, nullptr);
    // Compares the parent by identity, so a control on the wrong page fails even if its position
    // happens to be right.
    EXPECT_EQ(control->Parent(), row.Parent(frame));
    if (row.Left != Auto) {
      EXPECT_EQ(control->Left(), row.Left);
    }
    if (row.Top != Auto) {
      EXPECT_EQ(control->Top(), row.Top);
    }
    if (row.Width != Auto) {
      EXPECT_EQ(control->Width(), row.Width);
    }
    if (row.Height != Auto) {
      EXPECT_EQ(control->Height(), row.Height);
    }
    EXPECT_EQ(ShownText(control), row.Text);
    EXPECT_EQ(control->Hint(), row.Hint);
    EXPECT_EQ(control->ShowHint(), row.ShowHint);
  }
}

TEST(FrameForm, InitialStateOfTheControls) {
  FrameHost host = MakeBuiltFrame(false);
  const TGraphsFrame& frame = *host;

  EXPECT_EQ(frame.GraphPageControl->Parent(), frame.GraphsGroupBox);
  EXPECT_EQ(frame.GraphPageControl->Align(), TAlign::alLeft);
  EXPECT_EQ(frame.GraphPageControl->Width(), 110);
  ASSERT_EQ(frame.GraphPageControl->PageCount(), 5);
  EXPECT_EQ(frame.GraphPageControl->Pages(0), frame.ValuesTabSheet);
  EXPECT_EQ(frame.GraphPageControl->Pages(4), frame.GraphTabSheet);
  // The page shown first is the second one, not the page at index 0.
  EXPECT_EQ(frame.GraphPageControl->ActivePage(), frame.VerticalTabSheet);
  // The page stays empty until channels are added, because the readout panels on it are made one
  // per channel.
  EXPECT_EQ(frame.ValuesTabSheet->ControlCount(), 0);

  EXPECT_EQ(frame.GraphsPanel->BorderWidth(), 1);
  EXPECT_FALSE(frame.SamplePeriodEdit->Enabled());
  EXPECT_FALSE(frame.VerticalDisplayChannelCheckBox->Checked());
  EXPECT_TRUE(frame.TriggerShowCheckBox->Checked());
  // Index 1 is "Auto" in the list of modes and agrees with the tmAuto that the trigger has after
  // construction.
  EXPECT_EQ(frame.TriggerModeRadioGroup->ItemIndex(), 1);
  EXPECT_EQ(frame.TriggerSlopeComboBox->ItemIndex(), 0);
  // Index 3 is "Scope" and must agree with the gsScope of the default graph setup.
  EXPECT_EQ(frame.GridStyleComboBox->ItemIndex(), 3);
  EXPECT_EQ(frame.NbGraphsComboBox->ItemIndex(), 0);
  EXPECT_EQ(frame.TimebaseTimePerDivComboBox->ItemIndex(), 3);
  // There are no channels yet, so nothing can be selected.
  EXPECT_EQ(frame.VerticalChannelComboBox->ItemIndex(), -1);
  EXPECT_EQ(frame.VerticalPositionUpDown->Min(), -100);
  EXPECT_EQ(frame.VerticalPositionUpDown->Max(), 100);
  EXPECT_EQ(frame.TriggerLevelUpDown->Min(), -100);

  for (const TLabel* label : {frame.NbSamplesLabel, frame.SampleRateLabel, frame.TotalTimeLabel}) {
    EXPECT_EQ(label->Font().Name, "Tahoma");
    EXPECT_EQ(label->Font().Height, -11);
  }
}

TEST(FrameConstruction, OneGraphNoChannelsAndTheDefaultTimebase) {
  FrameHost host = MakeBuiltFrame(false);
  const TGraphsFrame& frame = *host;

  ASSERT_EQ(frame.Graphs.Count(), 1);
  EXPECT_EQ(frame.FirstGraph, frame.Graph(0));
  EXPECT_EQ(frame.Graph(0)->LabelMode, lmOnlyGraph);
  EXPECT_EQ(frame.Graph(0)->Image->Parent(), frame.GraphsPanel);
  EXPECT_EQ(frame.Channels.Count(), 0);
  ASSERT_NE(frame.Trigger, nullptr);
  EXPECT_EQ(frame.Trigger->Source, nullptr);
  EXPECT_EQ(frame.Trigger->Mode, tmAuto);
  EXPECT_EQ(frame.TriggerImage, nullptr);

  // The default acquisition period of 10 s, shown in milliseconds.
  EXPECT_EQ(frame.SamplePeriodEdit->Text(), "10000");
  // The construction row of the shared timebase table gives the expected figures, the same row
  // that the form table takes its captions from.
  frame_test::ExpectFrameShows(frame, kConstruction);
  EXPECT_EQ(frame.SampleIndex, 0u);
}

TEST(FrameConstruction, GraphSetupIsTheDefaultOnTheGraphsPanel) {
  FrameHost host = MakeBuiltFrame(false);
  // The defaults are checked first by value and then against the frame's copy, in which the parent
  // is filled in with the graphs panel.
  const TGraphSetup& defaults = DefaultGraphSetup();
  EXPECT_EQ(defaults.Image, nullptr);
  EXPECT_TRUE(defaults.TimeLabelRect.IsEmpty());
  EXPECT_EQ(defaults.ValueLabelRects[0], TRect{});
  EXPECT_EQ(defaults.ValueLabelRects[1], TRect{});
  EXPECT_TRUE(defaults.Title.empty());
  EXPECT_EQ(defaults.SamplePeriod, 10.0);
  EXPECT_EQ(defaults.BackColor, 0xC0C0C0u);
  EXPECT_EQ(defaults.GridColor, 0x808080u);
  EXPECT_EQ(defaults.HDivs, 10);
  EXPECT_EQ(defaults.VDivs, 8);
  EXPECT_EQ(defaults.GridStyle, gsScope);
  EXPECT_EQ(defaults.Parent, nullptr);

  const TGraphSetup& setup = host->GraphSetup;
  EXPECT_EQ(setup.Parent, host->GraphsPanel);
  EXPECT_EQ(setup.Image, nullptr);
  EXPECT_EQ(setup.HDivs, 10);
  EXPECT_EQ(setup.VDivs, 8);
  EXPECT_EQ(setup.GridStyle, gsScope);
  EXPECT_EQ(setup.BackColor, defaults.BackColor);
}

TEST(FrameAlign, ClientAlignmentFillsTheWindow) {
  // True asks for client alignment, so the frame takes the size of its host window instead of that
  // of the form.
  FrameHost host = MakeBuiltFrame(true);
  const TGraphsFrame& frame = *host;
  EXPECT_EQ(frame.Align(), TAlign::alClient);
  EXPECT_EQ(frame.GraphsGroupBox->Align(), TAlign::alClient);
  EXPECT_EQ(frame.GraphsPanel->Align(), TAlign::alClient);
  EXPECT_EQ(frame.Width(), frame_test::HostWidth);
  EXPECT_EQ(frame.Height(), frame_test::HostHeight);
  // The panel takes what the page control on its left leaves of the group box.
  EXPECT_GT(frame.GraphsPanel->Width(), 518);
  // 518 x 350 is the panel's size in the form, so a larger one shows that the alignment has
  // reached down to the panel.
  EXPECT_GT(frame.GraphsPanel->Height(), 350);
  // The panel must begin at or after the right edge of the page control, otherwise the graphs
  // would lie beneath the pages.
  EXPECT_GE(frame.GraphsPanel->Left(),
            frame.GraphPageControl->Left() + frame.GraphPageControl->Width());
}

// --- Timebase figures ---

// The figures and captions of each row of the timebase table, worked out again by the
// frame from its acquisition period and time per division.
class SetTimePerDivTest : public testing::TestWithParam<TimebaseRow> {};

TEST_P(SetTimePerDivTest, FiguresAndLabels) {
  const TimebaseRow& c = GetParam();
  FrameHost host = MakeBuiltFrame(false);
  TGraphsFrame& frame = *host;
  // Any value other than zero would do: it makes the reset by SetTimePerDiv visible in the last
  // check.
  frame.SampleIndex = 77;
  // The period has to be set first. SetSamplePeriod does not work out the figures again, so
  // SetTimePerDiv must find the new period in place.
  frame.SetSamplePeriod(c.AcquisitionPeriod);
  frame.SetTimePerDiv(c.TimePerDiv);

  frame_test::ExpectFrameShows(frame, c);
  EXPECT_EQ(frame.SampleIndex, 0u);
}

INSTANTIATE_TEST_SUITE_P(Frame, SetTimePerDivTest, testing::ValuesIn(frame_test::kTimebaseTable),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(SetTimePerDiv, ThousandPeriodsTakeTheWindowBranch) {
  // With one ulp less acquisition period the window holds just over 1000 periods; the
  // display period is then the window's thousandth, no longer the acquisition period.
  FrameHost host = MakeBuiltFrame(false);
  TGraphsFrame& frame = *host;
  // The largest double below 0.005. With 0.005 itself the 5 s window would be exactly 1000 periods
  // long.
  const double shorter = std::nextafter(0.005, 0.0);
  frame.SetSamplePeriod(shorter);
  frame.SetTimePerDiv(0.5);
  // Ten divisions of 0.5 s make the 5 s window. The expected value is written as a product so that
  // it can be compared exactly, without a tolerance.
  EXPECT_EQ(frame.DisplayPeriod, 5.0 * 0.001);
  // The two periods are so close that a comparison with a tolerance could not tell which branch
  // was taken.
  EXPECT_NE(frame.DisplayPeriod, shorter);
  EXPECT_EQ(frame.NbSamplesLabel->Caption(), "1000");
}

// A period in seconds and the text in whole milliseconds that the edit shows for it.
struct SamplePeriodCase {
  const char* Name;
  double Period;
  const char* Text;
};

// The text is the period times 1000, rounded to a whole number with halves going away from zero:
// 0.09765625 s is 97.65625 ms and shows 98, 2.5 ms shows 3, and 0.4 ms shows 0.
const SamplePeriodCase SamplePeriodCases[] = {
    {"TenSeconds", 10.0, "10000"},
    {"SimulationPeriodRoundsUp", 0.09765625, "98"},
    {"HalfMillisecondAwayFromZero", 0.0025, "3"},
    {"BelowHalfMillisecond", 0.0004, "0"},
};

class SetSamplePeriodTest : public testing::TestWithParam<SamplePeriodCase> {};

TEST_P(SetSamplePeriodTest, ShowsMillisecondsAndRecomputesNothing) {
  const SamplePeriodCase& c = GetParam();
  FrameHost host = MakeBuiltFrame(false);
  TGraphsFrame& frame = *host;
  frame.SetSamplePeriod(c.Period);
  EXPECT_EQ(frame.AcquisitionPeriod, c.Period);
  EXPECT_EQ(frame.SamplePeriodEdit->Text(), c.Text);
  // The figures still belong to the period of the construction; they change when SetTimePerDiv is
  // called.
  EXPECT_EQ(frame.DisplayPeriod, kConstruction.DisplayPeriod);
  EXPECT_EQ(frame.NbSamplesLabel->Caption(), kConstruction.Intervals);
}

INSTANTIATE_TEST_SUITE_P(Frame, SetSamplePeriodTest, testing::ValuesIn(SamplePeriodCases),
                         [](const auto& test) { return std::string(test.param.Name); });

// --- Graphs ---

TEST(CreateGraphs, LabelModeFollowsTheCount) {
  FrameHost host = MakeBuiltFrame(false);
  TGraphsFrame& frame = *host;
  // Indexed by the number of graphs, so entry 0 is a filler that the loop does not reach. One
  // graph gives mode 0, two give 1, and three to eight give 2.
  const int expectedMode[] = {0, 0, 1, 2, 2, 2, 2, 2, 2};
  for (uint32_t count = 1; count <= 8; ++count) {
    SCOPED_TRACE(count);
    // CreateGraphs adds to the graphs that exist, so without this the counts would pile up from
    // one pass to the next.
    frame.DestroyGraphs();
    frame.CreateGraphs(count);
    // The graph it pointed to was freed by DestroyGraphs, so it is set to the new first graph.
    frame.FirstGraph = frame.Graph(0);
    ASSERT_EQ(frame.Graphs.Count(), static_cast<int>(count));
    EXPECT_EQ(frame.GraphSetup.LabelMode, expectedMode[count]);
    for (int i = 0; i < frame.Graphs.Count(); ++i) {
      EXPECT_EQ(frame.Graph(i)->LabelMode, expectedMode[count]);
      EXPECT_EQ(frame.Graph(i)->Image->Parent(), frame.GraphsPanel);
    }
    // Creating graphs leaves the last one made as the current graph.
    EXPECT_EQ(frame.CurrentGraph, frame.Graph(frame.Graphs.Count() - 1));
  }
}

TEST(CreateGraphs, AppendsToTheGraphsThereAre) {
  FrameHost host = MakeBuiltFrame(false);
  TGraphsFrame& frame = *host;
  TMyGraph* first = frame.Graph(0);
  frame.CreateGraphs(2);
  ASSERT_EQ(frame.Graphs.Count(), 3);
  EXPECT_EQ(frame.Graph(0), first);
  // Adding graphs does not touch the label mode of those already there.
  EXPECT_EQ(first->LabelMode, lmOnlyGraph);
  // The mode follows from the two graphs asked for in this call, not from the three that now
  // exist.
  EXPECT_EQ(frame.Graph(1)->LabelMode, lmOneOfTwo);
}

TEST(DestroyGraphs, FreesEveryGraphAndItsImage) {
  FrameHost host = MakeBuiltFrame(false);
  TGraphsFrame& frame = *host;
  frame.CreateGraphs(3);
  const int before = frame.GraphsPanel->ControlCount();
  frame.DestroyGraphs();
  EXPECT_EQ(frame.Graphs.Count(), 0);
  // One graph from the construction and three added make four, and each had one image on the
  // panel.
  EXPECT_EQ(frame.GraphsPanel->ControlCount(), before - 4);
  // Gives the frame a graph and a valid FirstGraph again before the host takes it down.
  frame.CreateGraphs(1);
  frame.FirstGraph = frame.Graph(0);
}

TEST(FillGraphNumbers, OneItemPerGraphNumber) {
  FrameHost host = MakeBuiltFrame(false);
  TGraphsFrame& frame = *host;
  const struct {
    int Count;
    std::vector<std::string> Items;
  } cases[] = {
      {3, {"1", "2", "3"}}, {0, {}}, {-1, {}}, {8, {"1", "2", "3", "4", "5", "6", "7", "8"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Count);
    // Each call replaces the list of the one before: the 0 after the 3 must empty the box, and a
    // negative count gives no items either.
    frame.FillGraphNumbers(c.Count);
    EXPECT_EQ(Items(frame.DstGraphComboBox), c.Items);
  }
}

// Sizes the graphs panel so that its client area is width x height, and makes `count`
// fresh graphs on it.
void PrepareLayout(TGraphsFrame& frame, int width, int height, uint32_t count) {
  TPanel* panel = frame.GraphsPanel;
  // Alignment goes off first, since an aligned panel takes its size from its parent and not from
  // SetBounds.
  panel->SetAlign(TAlign::alNone);
  // What the panel's edges take away from its bounds. Adding it to the wanted size makes the
  // client area, not the outer bounds, come out as width x height.
  const int dx = panel->Width() - panel->ClientRect().Width();
  const int dy = panel->Height() - panel->ClientRect().Height();
  panel->SetBounds(panel->Left(), panel->Top(), width + dx, height + dy);
  frame.DestroyGraphs();
  frame.CreateGraphs(count);
  frame.FirstGraph = frame.Graph(0);
}

// The rows of the layout table that a frame can show: its graphs panel has a border of
// one pixel and at least one graph.
std::vector<frame_test::LayoutRow> FrameLayoutRows() {
  // Filtering the shared table means that a row added there with a border of one and a graph is
  // tested on the frame too.
  std::vector<frame_test::LayoutRow> rows;
  std::copy_if(std::begin(frame_test::kLayoutTable), std::end(frame_test::kLayoutTable),
               std::back_inserter(rows),
               [](const frame_test::LayoutRow& row) { return row.Border == 1 && row.Count > 0; });
  return rows;
}

class LayoutGraphsTest : public testing::TestWithParam<frame_test::LayoutRow> {};

// Each graph's image takes its row; its plot and bitmap fill the image, never with a
// negative size.
TEST_P(LayoutGraphsTest, ImagesTakeTheTablesRows) {
  const frame_test::LayoutRow& c = GetParam();
  FrameHost host = MakePopulatedFrame();
  TGraphsFrame& frame = *host;
  PrepareLayout(frame, c.Width, c.Height, static_cast<uint32_t>(c.Count));
  // Checks the preparation before the layout is judged, so a wrong client area is not mistaken for
  // a wrong row.
  ASSERT_EQ(frame.GraphsPanel->ClientRect(), (TRect{0, 0, c.Width, c.Height}));
  ASSERT_EQ(frame.GraphsPanel->BorderWidth(), c.Border);
  // The layout comes before attaching, because the channels take over the plot rectangle of the
  // graph they stand on.
  frame.LayoutGraphs();
  frame.AttachChannels(true);
  ASSERT_EQ(frame.Graphs.Count(), c.Count);
  for (int i = 0; i < frame.Graphs.Count(); ++i) {
    SCOPED_TRACE(i);
    const TMyGraph* graph = frame.Graph(i);
    const TRect& row = c.Rows[static_cast<size_t>(i)];
    EXPECT_EQ(graph->Image->BoundsRect(), row);
    // The row is in panel coordinates, while the plot rectangle is in those of the image and so
    // starts at 0, 0 with the same size.
    EXPECT_EQ(graph->PlotRect, (TRect{0, 0, row.Width(), row.Height()}));
    EXPECT_EQ(graph->Image->Bitmap().Width(), row.Width());
    EXPECT_EQ(graph->Image->Bitmap().Height(), row.Height());
  }
  // Mapping and drawing go through without harm, empty graphs too.
  SynthesizeSignals(30, frame.Channels, frame.SampleIndex, frame.CurrentChannel);
  // Drops the events of the set-up, so the count below covers this redraw alone.
  host.Recorder.Clear();
  frame.MapAllGraphs();
  frame.RedrawGraphs();
  // One redraw event stands for the whole frame, however many graphs the row has.
  EXPECT_EQ(host.Recorder.Redraws(), 1);
}

INSTANTIATE_TEST_SUITE_P(Frame, LayoutGraphsTest, testing::ValuesIn(FrameLayoutRows()),
                         [](const auto& test) { return std::string(test.param.name); });

// --- Channels on graphs ---

TEST(AttachChannels, ChannelsBeyondTheLastGraphStandOnIt) {
  FrameHost host = MakePopulatedFrame();
  TGraphsFrame& frame = *host;
  // The channels were added while the frame still had its single graph, so those meant for later
  // graphs had to go somewhere else.
  ASSERT_EQ(frame.Graphs.Count(), 1);
  const TMyGraph* only = frame.Graph(0);
  ASSERT_EQ(only->Channels.Count(), 7);
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(only->Channel(i), frame.Channel(i));
    // The channel keeps the index from the table although it stands on graph 0. That is what lets
    // it return to its own graph further down.
    EXPECT_EQ(frame.Channel(i)->GraphIndex, ChannelSettings[static_cast<size_t>(i)].GraphIndex);
    EXPECT_EQ(frame.Channel(i)->PlotRect, only->PlotRect);
  }

  // Back to three graphs: each channel returns to its own graph, in table order.
  frame.DestroyGraphs();
  // The new graphs start without channels, so the attaching below has to add them.
  frame.CreateGraphs(3);
  frame.FirstGraph = frame.Graph(0);
  frame.LayoutGraphs();
  frame.AttachChannels(true);
  // Channel indices per graph; the position within a list is also the expected order on that
  // graph.
  const std::vector<std::vector<int>> onGraph = {{0, 1}, {2, 3}, {4, 5, 6}};
  for (int g = 0; g < 3; ++g) {
    SCOPED_TRACE(g);
    const TMyGraph* graph = frame.Graph(g);
    ASSERT_EQ(graph->Channels.Count(), static_cast<int>(onGraph[static_cast<size_t>(g)].size()));
    for (int k = 0; k < graph->Channels.Count(); ++k) {
      TAnalogChannel* channel =
          frame.Channel(onGraph[static_cast<size_t>(g)][static_cast<size_t>(k)]);
      EXPECT_EQ(graph->Channel(k), channel);
      EXPECT_EQ(channel->PlotRect, graph->PlotRect);
    }
  }
}

TEST(AttachChannels, WithoutAddOnlyRefits) {
  FrameHost host = MakePopulatedFrame();
  TGraphsFrame& frame = *host;
  TPanel* panel = frame.GraphsPanel;
  panel->SetAlign(TAlign::alNone);
  // A new panel size makes the plot rectangles of the channels out of date, so the refit has
  // something to correct.
  panel->SetBounds(panel->Left(), panel->Top(), 400, 300);
  frame.LayoutGraphs();
  frame.AttachChannels(false);
  const TMyGraph* graph = frame.Graph(0);
  // Still seven, so no channel was attached a second time.
  EXPECT_EQ(graph->Channels.Count(), 7);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(frame.Channel(i)->PlotRect, graph->PlotRect);
  }
  // The single graph has the full height of the client area less the border of one pixel above and
  // one below.
  EXPECT_EQ(graph->PlotRect.Bottom, panel->ClientRect().Height() - 2);
}

// --- Readout panels ---

TEST(AddChannelPanel, OnePanelPerChannelDownTheValuesPage) {
  FrameHost host = MakePopulatedFrame();
  const TGraphsFrame& frame = *host;
  ASSERT_EQ(frame.ValuesTabSheet->ControlCount(), 7);
  for (int k = 0; k < 7; ++k) {
    SCOPED_TRACE(k);
    const TAnalogChannel* channel = frame.Channel(k);
    // Both labels are needed below, as the panel is reached through the name label's parent.
    ASSERT_NE(channel->NameLabel, nullptr);
    ASSERT_NE(channel->ValueLabel, nullptr);
    TWinControl* panel = channel->NameLabel->Parent();
    // The order of the panels on the page is the order of the channels.
    EXPECT_EQ(panel, frame.ValuesTabSheet->Controls(k));
    EXPECT_EQ(panel->Parent(), frame.ValuesTabSheet);
    EXPECT_EQ(channel->ValueLabel->Parent(), panel);
    // Panels are 48 rows high and follow each other without a gap: channel 2 spans rows 96 to 144,
    // across the full width of the page.
    EXPECT_EQ(panel->BoundsRect(), (TRect{0, 48 * k, frame.ValuesTabSheet->Width(), 48 * k + 48}));

    EXPECT_EQ(channel->NameLabel->Left(), 4);
    EXPECT_EQ(channel->NameLabel->Top(), 0);
    EXPECT_EQ(channel->NameLabel->Caption(), ChannelSettings[static_cast<size_t>(k)].Name);

    EXPECT_EQ(channel->ValueLabel->BoundsRect(), (TRect{16, 16, 96, 32}));
    EXPECT_EQ(channel->ValueLabel->Caption(), "0");
    const TFont font = channel->ValueLabel->Font();
    // The value is written in the colour of its trace, which ties the readout to the curve.
    EXPECT_EQ(font.Color, channel->Color);
    EXPECT_EQ(font.Name, "MS Sans Serif");
    EXPECT_EQ(font.Height, -16);
    EXPECT_TRUE(font.Style & fsBold);
  }
  // The seventh panel spans rows 288 to 336.
  const TRect seventh = frame.Channel(chAverageLine)->NameLabel->Parent()->BoundsRect();
  // Its channel has index 6, and 6 * 48 is 288.
  EXPECT_EQ(seventh.Top, 288);
  EXPECT_EQ(seventh.Bottom, 336);
}

TEST(AddChannelPanel, ValueLabelsStillShowZeroAfterStartUp) {
  FrameHost host = MakeStartedFrame();
  for (int k = 0; k < host->Channels.Count(); ++k) {
    // Start-up fills the channels with samples, as SampleIndex shows in the next test, but leaves
    // the readouts at their first text.
    EXPECT_EQ(host->Channel(k)->ValueLabel->Caption(), "0");
  }
}

// --- Start-up and redraw ---

TEST(FrameStartUp, ThreeGraphsSevenChannelsFiveSecondsPerDivision) {
  FrameHost host = MakeStartedFrame();
  const TGraphsFrame& frame = *host;
  EXPECT_EQ(frame.Graphs.Count(), 3);
  EXPECT_EQ(frame.Channels.Count(), 7);
  // The period of 0.09765625 s, rounded to whole milliseconds.
  EXPECT_EQ(frame.SamplePeriodEdit->Text(), "98");
  const TimebaseRow& fiveSeconds = TimebaseRowNamed("Item5s");
  // Looks the selected item up by its text, so the selection and the figures below must belong to
  // the same timebase row.
  EXPECT_EQ(frame.TimebaseTimePerDivComboBox->Item(frame.TimebaseTimePerDivComboBox->ItemIndex()),
            fiveSeconds.ItemText);
  EXPECT_EQ(frame.NbSamplesLabel->Caption(), fiveSeconds.Intervals);
  EXPECT_EQ(frame.TotalTimeLabel->Caption(), fiveSeconds.Window);
  // Ten divisions of 5 s hold 512 periods of 0.09765625 s, and the sample at the start makes 513.
  EXPECT_EQ(frame.SampleIndex, 513u);
  EXPECT_EQ(frame.TriggerChannel, frame.Channel(chPower));
  // Unlike after construction, the trigger now has an image, that of the second graph.
  ASSERT_NE(frame.TriggerImage, nullptr);
  EXPECT_EQ(frame.TriggerImage, frame.Graph(1)->Image);
  // An empty list shows that no exception was reported during start-up.
  EXPECT_TRUE(host.Exceptions.Messages().empty());
}

TEST(RedrawGraphs, RedrawsOnceAndMapsNothing) {
  FrameHost host = MakeStartedFrame();
  TGraphsFrame& frame = *host;
  // A copy, not a reference, so it keeps the old position when the point is mapped again.
  const TPoint before = frame.Channel(chVoltage)->Points[10];
  frame.Channel(chVoltage)->Position = 2.0f;
  frame.Channel(chVoltage)->SetVoltScale(0.5, 8);
  frame.RedrawGraphs();
  // Compares the whole list of events, so a second redraw or any other recorded event fails as
  // well.
  EXPECT_EQ(host.Recorder.Events(), (std::vector<std::string>{"RedrawGraphs"}));
  // The redraw draws from the points as they were last mapped, so the new position has no effect
  // on them yet.
  EXPECT_EQ(frame.Channel(chVoltage)->Points[10], before);
  // The next mapping moves the curve up by the new position: 2 V are four divisions of
  // an eighth of the plot height.
  frame.MapAllGraphs();
  const double pixelsPerDiv = frame.Graph(0)->PlotRect.Height() / 8.0;
  // Rows count downwards, so a curve that moves up has a smaller Y and the difference is positive.
  // Points lie on whole rows, hence the tolerance of one pixel.
  EXPECT_NEAR(before.Y - frame.Channel(chVoltage)->Points[10].Y, 4 * pixelsPerDiv, 1.0);
}

}  // namespace
