// The Graph tab and the graphs panel: graph count, grid style, the graph of each
// channel, and the re-layout on a resize.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "platform/NumText.h"
#include "render/LabelLayout.h"
#include "render/Shading.h"
#include "scope/support/FrameFixture.h"
#include "scope/support/UserActions.h"
#include "signal/Trigger.h"

namespace {

using frame_test::FrameHost;
using frame_test::MakeStartedFrame;
using frame_test::PickNext;

// Channel indices in table order.

// The values of `count` entries, from index 0 on.
template <typename Value>
std::vector<Value> Collect(int count, const std::function<Value(int)>& value) {
  // Callers name Value explicitly, as in Collect<int>, because a lambda gives the compiler nothing
  // to deduce it from through std::function. A count of 0 yields an empty vector; a negative one
  // must not be passed, since the cast for reserve would turn it into a huge size.
  std::vector<Value> values;
  values.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    values.push_back(value(i));
  }
  return values;
}

// The channels listed on a graph, by their index in the frame's list, in drawing order.
std::vector<int> ChannelsOn(const TGraphsFrame& frame, int graph) {
  // The graph and the frame list the same channel objects, so looking each one up in the frame's
  // list turns pointers into table indices that can be compared with the ch constants.
  const TMyGraph* g = frame.Graph(graph);
  return Collect<int>(g->Channels.Count(),
                      [&](int i) { return frame.Channels.IndexOf(g->Channel(i)); });
}

// The outer index is the graph and the inner order is the drawing order, so one comparison catches
// a channel that is missing, listed twice, on the wrong graph or drawn in the wrong order.
std::vector<std::vector<int>> Arrangement(const TGraphsFrame& frame) {
  return Collect<std::vector<int>>(frame.Graphs.Count(),
                                   [&](int i) { return ChannelsOn(frame, i); });
}

std::vector<std::string> Items(const TComboBox* box) {
  return Collect<std::string>(box->ItemCount(), [&](int i) { return box->Item(i); });
}

// Reads the stored GraphIndex, which may lie beyond the last graph: with one graph a channel can
// still hold 2. Arrangement tells where the channels really stand, so tests check both.
std::vector<int> GraphIndices(const TGraphsFrame& frame) {
  return Collect<int>(frame.Channels.Count(), [&](int i) { return frame.Channel(i)->GraphIndex; });
}

std::vector<int> GridStyles(const TGraphsFrame& frame) {
  return Collect<int>(frame.Graphs.Count(), [&](int i) { return frame.Graph(i)->GridStyle; });
}

const std::vector<std::vector<int>> StartUpArrangement = {
    {chVoltage, chCurrent}, {chPower, chAverage}, {chActivePart, chReactivePart, chAverageLine}};
// Entry i belongs to channel i. Grouping the channels by these values in table order gives the
// three rows of StartUpArrangement, so the two constants must be changed together.
const std::vector<int> TableGraphIndices = {0, 0, 1, 1, 2, 2, 2};

// The recorder is cleared last, so that events from starting the frame and switching the page
// don't show up in the exact event lists the tests compare.
FrameHost GraphTabFrame() {
  FrameHost host = MakeStartedFrame();
  host->GraphPageControl->SetActivePage(host->GraphTabSheet);
  host.Recorder.Clear();
  return host;
}

// Every graph was made for this count: label mode, grid style, first graph, numbers.
void ExpectFreshGraphs(const TGraphsFrame& frame, int count, int labelMode) {
  // A failed ASSERT leaves only this helper, and the calling test runs on. It still keeps the loop
  // below from asking for graphs that don't exist.
  ASSERT_EQ(frame.Graphs.Count(), count);
  EXPECT_EQ(frame.FirstGraph, frame.Graph(0));
  std::vector<std::string> numbers;
  for (int i = 0; i < count; ++i) {
    EXPECT_EQ(frame.Graph(i)->LabelMode, labelMode) << "graph " << i;
    EXPECT_EQ(frame.Graph(i)->GridStyle, gsScope) << "graph " << i;
    numbers.push_back(std::to_string(i + 1));
  }
  // The box lists graphs from 1 while the code counts from 0: item 0 reads "1", and three graphs
  // give "1", "2", "3".
  EXPECT_EQ(Items(frame.DstGraphComboBox), numbers);
}

TEST(GraphTab, OneGraphShowsAllChannelsAndThreeBringStartUpBack) {
  FrameHost host = GraphTabFrame();
  TGraphsFrame& frame = *host;
  ASSERT_EQ(Arrangement(frame), StartUpArrangement);

  // The item index is the graph count less one, so 0 asks for one graph and the 2 further down for
  // three.
  PickNext(frame.NbGraphsComboBox, 0);
  ExpectFreshGraphs(frame, 1, 0);
  EXPECT_EQ(Arrangement(frame),
            (std::vector<std::vector<int>>{{chVoltage, chCurrent, chPower, chAverage, chActivePart,
                                            chReactivePart, chAverageLine}}));
  // All channels now stand on graph 0, yet their stored indices keep the table's values. That is
  // what lets the return to three graphs restore the start-up arrangement.
  EXPECT_EQ(GraphIndices(frame), TableGraphIndices);
  EXPECT_EQ(frame.DstGraphComboBox->ItemIndex(), 0);

  PickNext(frame.NbGraphsComboBox, 2);
  ExpectFreshGraphs(frame, 3, 2);
  EXPECT_EQ(Arrangement(frame), StartUpArrangement);
  EXPECT_EQ(GraphIndices(frame), TableGraphIndices);
  // The graphs were remade twice, so this holds only if the frame took over the image of the new
  // second graph.
  EXPECT_EQ(frame.TriggerImage, frame.Graph(1)->Image);
  EXPECT_TRUE(host.Exceptions.Messages().empty());
}

TEST(GraphTab, NewGraphsAreLaidOutAndTheChannelsFittedToThem) {
  FrameHost host = GraphTabFrame();
  TGraphsFrame& frame = *host;
  PickNext(frame.NbGraphsComboBox, 1);
  ASSERT_EQ(frame.Graphs.Count(), 2);
  const TRect client = frame.GraphsPanel->ClientRect();
  const int border = frame.GraphsPanel->BorderWidth();
  // Two images share the height left after a gap of 8 and a border at top and bottom. With a
  // client height of 408 and no border, each is 200 high and the second starts at 208. An odd
  // pixel is lost in the division.
  const int h = (client.Height() - 8 - 2 * border) / 2;
  for (int g = 0; g < 2; ++g) {
    SCOPED_TRACE("graph " + std::to_string(g));
    const TMyGraph* graph = frame.Graph(g);
    EXPECT_EQ(graph->Image->Top(), border + g * (h + 8));
    EXPECT_EQ(graph->Image->Height(), h);
    // The plot rectangle is in the image's own coordinates, so it starts at 0,0 for both graphs
    // although their tops differ.
    EXPECT_EQ(graph->PlotRect, (TRect{0, 0, client.Right - 2 * border, h}));
    EXPECT_EQ(graph->Image->Bitmap().Height(), h);
  }
  for (int i = 0; i < frame.Channels.Count(); ++i) {
    const TAnalogChannel* channel = frame.Channel(i);
    // A stored index past the last graph counts as the last one: 0 and 1 stay as they are, and 2
    // becomes 1.
    const int g = channel->GraphIndex < 1 ? channel->GraphIndex : 1;
    EXPECT_EQ(channel->PlotRect, frame.Graph(g)->PlotRect) << "channel " << i;
    EXPECT_EQ(channel->TimePerDiv, static_cast<float>(frame.TimePerDiv)) << "channel " << i;
  }
}

TEST(GraphTab, CountChangeUsesScopeGridWhateverTheBoxShows) {
  FrameHost host = GraphTabFrame();
  TGraphsFrame& frame = *host;
  // The style constant doubles as the item index, so the box's items must stay in the order of the
  // constants.
  PickNext(frame.GridStyleComboBox, gsDotted);
  EXPECT_EQ(GridStyles(frame), std::vector<int>(3, gsDotted));
  EXPECT_EQ(host.Recorder.Events(),
            (std::vector<std::string>{"GridStyleComboBoxChange", "RedrawGraphs"}));

  PickNext(frame.NbGraphsComboBox, 1);
  ExpectFreshGraphs(frame, 2, 1);
  // The count change leaves the box on dotted while the new graphs use the scope grid. Box and
  // graphs disagree until the next pick, which applies to the new graphs again.
  EXPECT_EQ(frame.GridStyleComboBox->ItemIndex(), gsDotted);
  EXPECT_EQ(GridStyles(frame), std::vector<int>(2, gsScope));
  EXPECT_EQ(frame.GraphSetup.GridStyle, gsScope);

  PickNext(frame.GridStyleComboBox, gsSolid);
  EXPECT_EQ(GridStyles(frame), std::vector<int>(2, gsSolid));
}

TEST(GraphTab, MovingAChannelTakesItFromTheGraphItStandsOn) {
  FrameHost host = GraphTabFrame();
  TGraphsFrame& frame = *host;
  PickNext(frame.NbGraphsComboBox, 1);
  PickNext(frame.GraphChannelComboBox, chActivePart);
  EXPECT_EQ(frame.GraphChannel, frame.Channel(chActivePart));
  EXPECT_EQ(frame.DstGraphComboBox->ItemIndex(), 1) << "GraphIndex 2 stands on the last graph";
  ASSERT_EQ(Arrangement(frame), (std::vector<std::vector<int>>{{chVoltage, chCurrent},
                                                               {chPower, chAverage, chActivePart,
                                                                chReactivePart, chAverageLine}}));

  host.Recorder.Clear();
  PickNext(frame.DstGraphComboBox, 0);
  // The stored index was 2, but with two graphs the channel was drawn on graph 1. The move has to
  // take it off that graph; going by the stored index would miss it and leave the channel listed
  // twice.
  EXPECT_EQ(frame.Channel(chActivePart)->GraphIndex, 0);
  EXPECT_EQ(Arrangement(frame),
            (std::vector<std::vector<int>>{{chVoltage, chCurrent, chActivePart},
                                           {chPower, chAverage, chReactivePart, chAverageLine}}));
  EXPECT_EQ(host.Recorder.Events(),
            (std::vector<std::string>{"DstGraphComboBoxChange", "RedrawGraphs"}));
}

TEST(GraphTab, ChoosingTheChannelsOwnGraphChangesNothing) {
  FrameHost host = GraphTabFrame();
  TGraphsFrame& frame = *host;
  PickNext(frame.GraphChannelComboBox, chPower);
  host.Recorder.Clear();
  PickNext(frame.DstGraphComboBox, 1);
  EXPECT_EQ(Arrangement(frame), StartUpArrangement);
  EXPECT_EQ(GraphIndices(frame), TableGraphIndices);
  // p(t) already stands on graph 1, so the handler runs but causes no redraw.
  EXPECT_EQ(host.Recorder.Events(), (std::vector<std::string>{"DstGraphComboBoxChange"}));
}

TEST(GraphTab, MovesSurviveACountChangeAsGraphIndicesNotAsDrawingOrder) {
  FrameHost host = GraphTabFrame();
  TGraphsFrame& frame = *host;
  // "v(t)" to graph 2: appended after "p(t)" and "P".
  PickNext(frame.GraphChannelComboBox, chVoltage);
  PickNext(frame.DstGraphComboBox, 1);
  ASSERT_EQ(Arrangement(frame),
            (std::vector<std::vector<int>>{{chCurrent},
                                           {chPower, chAverage, chVoltage},
                                           {chActivePart, chReactivePart, chAverageLine}}));

  // With one graph every channel stands on it; each keeps its own graph index.
  PickNext(frame.NbGraphsComboBox, 0);
  EXPECT_EQ(ChannelsOn(frame, 0), (std::vector<int>{chVoltage, chCurrent, chPower, chAverage,
                                                    chActivePart, chReactivePart, chAverageLine}));
  // Only the entry of v(t) differs from the table, 1 instead of 0. The move is remembered here
  // even while a single graph shows everything.
  EXPECT_EQ(GraphIndices(frame), (std::vector<int>{1, 0, 1, 1, 2, 2, 2}));
  EXPECT_EQ(frame.DstGraphComboBox->ItemIndex(), 0);

  // Back to three: the channels return to their graphs, listed in table order.
  PickNext(frame.NbGraphsComboBox, 2);
  // v(t) was drawn last on its graph after the move and now comes first. The order a move produces
  // lasts only until the graphs are made again.
  EXPECT_EQ(Arrangement(frame),
            (std::vector<std::vector<int>>{{chCurrent},
                                           {chVoltage, chPower, chAverage},
                                           {chActivePart, chReactivePart, chAverageLine}}));
  EXPECT_EQ(frame.DstGraphComboBox->ItemIndex(), 1) << "the Graph tab's channel, v(t)";
}

TEST(GraphTab, SetGraphCountIgnoresCountsAboveEight) {
  FrameHost host = GraphTabFrame();
  TGraphsFrame& frame = *host;
  // Kept to compare addresses: the same object afterwards shows that the refused call did not
  // remake the graphs.
  const TMyGraph* first = frame.Graph(0);
  // A count of 9 is dropped as a whole, not cut down to 8: graphs, box and recorder all stay as
  // they were.
  frame.SetGraphCount(9);
  EXPECT_EQ(frame.Graphs.Count(), 3);
  EXPECT_EQ(frame.Graph(0), first);
  EXPECT_EQ(frame.NbGraphsComboBox->ItemIndex(), 2);
  EXPECT_TRUE(host.Recorder.Events().empty());

  frame.SetGraphCount(8);
  // The label mode is 0 for one graph, 1 for two and 2 for three; eight graphs use 2 as well.
  ExpectFreshGraphs(frame, 8, 2);
  EXPECT_EQ(frame.NbGraphsComboBox->ItemIndex(), 7);
  EXPECT_EQ(Arrangement(frame),
            (std::vector<std::vector<int>>{{chVoltage, chCurrent},
                                           {chPower, chAverage},
                                           {chActivePart, chReactivePart, chAverageLine},
                                           {},
                                           {},
                                           {},
                                           {},
                                           {}}));
  // The call also moves the box, so these counts make sure that the box's handler and the call
  // don't each rebuild and redraw.
  EXPECT_EQ(host.Recorder.Count("NbGraphsComboBoxChange"), 1);
  EXPECT_EQ(host.Recorder.Redraws(), 1);

  frame.SetGraphCount(3);
  ExpectFreshGraphs(frame, 3, 2);
  EXPECT_EQ(Arrangement(frame), StartUpArrangement);
}

TEST(GraphTab, ResizeInStopRefitsTheChannelsButMapsNothing) {
  FrameHost host = GraphTabFrame();
  TGraphsFrame& frame = *host;
  frame.TriggerModeRadioGroup->SetItemIndex(tmStop);
  const int heightBefore = frame.Graph(0)->Image->Height();
  std::vector<std::vector<TPoint>> points;
  for (int i = 0; i < frame.Channels.Count(); ++i) {
    const TAnalogChannel* channel = frame.Channel(i);
    // Copies the whole buffer up to Capacity, not just the points in use, so a write anywhere in
    // it is noticed. A copy is needed because the buffer could be rewritten in place.
    points.emplace_back(channel->Points.get(), channel->Points.get() + channel->Capacity);
  }
  host.Recorder.Clear();

  host.Form->SetClientSize(frame_test::HostWidth - 40, frame_test::HostHeight - 90);
  // The resize may arrive only once the event loop runs, so the test waits for the handler instead
  // of checking at once.
  ASSERT_TRUE(QTest::qWaitFor([&] { return host.Recorder.Count("GraphsPanelResize") > 0; }));

  EXPECT_LT(frame.Graph(0)->Image->Height(), heightBefore);
  for (int i = 0; i < frame.Channels.Count(); ++i) {
    SCOPED_TRACE("channel " + std::to_string(i));
    const TAnalogChannel* channel = frame.Channel(i);
    // The index needs no limit here, because the three start-up graphs cover the stored values 0
    // to 2.
    EXPECT_EQ(channel->PlotRect, frame.Graph(channel->GraphIndex)->PlotRect);
    EXPECT_EQ(std::vector<TPoint>(channel->Points.get(), channel->Points.get() + channel->Capacity),
              points[static_cast<size_t>(i)]);
  }
  // One change of size may reach the panel as several resize events, so the redraws are compared
  // with their number and not with 1.
  EXPECT_EQ(host.Recorder.Redraws(), host.Recorder.Count("GraphsPanelResize"));
  EXPECT_TRUE(host.Exceptions.Messages().empty());
}

// Graph-count changes with the trigger in a given state: one redraw, and one more when
// the change completes a Single acquisition.
TEST(GraphTab, CountChangeRedrawsOnceOrTwiceWhenSingleCompletes) {
  struct Case {
    const char* Name;
    // A plain function pointer is enough because the lambdas capture nothing. An ASSERT that fails
    // inside one ends only the preparation, and the row is still run.
    void (*Prepare)(FrameHost&);
    std::vector<std::string> Events;
  };
  const std::vector<Case> cases = {
      {"Auto at 0.2 s",
       [](FrameHost& host) {
         TGraphsFrame& frame = *host;
         PickNext(frame.TimebaseTimePerDivComboBox, 2);
         SynthesizeSignals(0, frame.Channels, frame.SampleIndex, frame.CurrentChannel);
         frame.MapAllGraphs();
         // The frame starts in auto-roll, as the next row shows, so this confirms that the shorter
         // time base really switched the mode.
         ASSERT_EQ(frame.Trigger->Mode, tmAuto);
       },
       {"NbGraphsComboBoxChange", "GraphChannelComboBoxChange", "RedrawGraphs"}},
      {"auto-roll at 5 s",
       [](FrameHost& host) { ASSERT_EQ(host->Trigger->Mode, tmAutoRoll); },
       {"NbGraphsComboBoxChange", "GraphChannelComboBoxChange", "RedrawGraphs"}},
      {"Single completing at the newest sample",
       [](FrameHost& host) {
         TGraphsFrame& frame = *host;
         // Level between samples 51 and 52 of the source: the crossing at 52 stops the
         // acquisition at 512, the sample that the count change hands on.
         frame.TriggerModeRadioGroup->SetItemIndex(tmStop);
         const float before = frame.TriggerChannel->Samples[51];
         const float at = frame.TriggerChannel->Samples[52];
         // Equal samples would leave no level between them to cross, and the slope chosen below
         // would mean nothing.
         ASSERT_NE(before, at);
         frame.Trigger->Slope = at > before ? slPositive : slNegative;
         // The midpoint is crossed between the two samples in either direction: 1.0 and 2.0 give
         // 1.5. The sum is taken in double to avoid rounding the level onto one of them.
         frame.TriggerLevelEdit->SetText(FloatToStr((static_cast<double>(before) + at) / 2.0));
         frame.TriggerModeRadioGroup->SetItemIndex(tmSingle);
         frame.HandleSample(52, false);
         ASSERT_EQ(frame.Trigger->State, 1U);
         // The stop lies 460 samples after the crossing at 52, so the acquisition is still pending
         // here and is left for the count change to complete.
         ASSERT_EQ(frame.Trigger->StopIndex, 512U);
       },
       {"NbGraphsComboBoxChange", "GraphChannelComboBoxChange", "TriggerModeRadioGroupClick",
        "RedrawGraphs", "RedrawGraphs"}},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.Name);
    // Each row gets its own frame, so a mode or level set by one can't leak into the next.
    FrameHost host = GraphTabFrame();
    row.Prepare(host);
    host.Recorder.Clear();
    PickNext(host->NbGraphsComboBox, 1);
    EXPECT_EQ(host.Recorder.Events(), row.Events);
    EXPECT_EQ(host->Graphs.Count(), 2);
    EXPECT_TRUE(host.Exceptions.Messages().empty());
  }
}

// Energy shading and trace names: a change redraws once and a repeat nothing; the
// shaded channel is p(t) on every graph, and graphs made after a change of their count
// keep both.
TEST(GraphTab, ShadingAndTraceNamesRedrawOnceAndOutliveTheGraphCount) {
  FrameHost host = MakeStartedFrame();
  TGraphsFrame& frame = *host;
  frame.SetEnergyShading(true);
  frame.SetEnergyShading(true);
  frame.SetTraceNames(true);
  frame.SetTraceNames(true);
  // Nothing clears the recorder in this test, so the exact list also requires a started frame to
  // come with no events. The second call of each pair adds neither its name nor a redraw.
  EXPECT_EQ(host.Recorder.Events(), (std::vector<std::string>{"SetEnergyShading", "RedrawGraphs",
                                                              "SetTraceNames", "RedrawGraphs"}));
  EXPECT_TRUE(frame.EnergyShading());
  EXPECT_TRUE(frame.TraceNames());
  for (int i = 0; i < frame.Graphs.Count(); ++i) {
    EXPECT_EQ(frame.Graph(i)->ShadedChannel, frame.Channel(chPower)) << "graph " << i;
    EXPECT_TRUE(frame.Graph(i)->TraceNames) << "graph " << i;
  }

  PickNext(frame.NbGraphsComboBox, 4);
  ASSERT_EQ(frame.Graphs.Count(), 5);
  for (int i = 0; i < frame.Graphs.Count(); ++i) {
    EXPECT_EQ(frame.Graph(i)->ShadedChannel, frame.Channel(chPower)) << "graph " << i;
    EXPECT_TRUE(frame.Graph(i)->TraceNames) << "graph " << i;
  }

  host.Recorder.Clear();
  frame.SetEnergyShading(false);
  frame.SetTraceNames(false);
  EXPECT_EQ(host.Recorder.Redraws(), 2);
  EXPECT_FALSE(frame.EnergyShading());
  for (int i = 0; i < frame.Graphs.Count(); ++i) {
    EXPECT_EQ(frame.Graph(i)->ShadedChannel, nullptr) << "graph " << i;
    EXPECT_FALSE(frame.Graph(i)->TraceNames) << "graph " << i;
  }
}

// The shading follows the p(t) trace as each trigger mode maps it, the roll mode
// included, and a new position of the trace: every tinted pixel of its graph lies
// between the trace's row and its zero row in that column, and some are tinted.
TEST(GraphTab, ShadingFollowsTheTraceInEveryTriggerMode) {
  FrameHost host = MakeStartedFrame();
  TGraphsFrame& frame = *host;
  frame.SetEnergyShading(true);
  const TAnalogChannel& power = *frame.Channel(chPower);
  // Graph 1 carries p(t) at start-up. The reference stays good because this test doesn't change
  // the graph count, which would replace the graphs.
  const TMyGraph& graph = *frame.Graph(1);
  const TShadeColors colors = ShadeColorsOf(power.Color, graph.BackColor, graph.PixelRatio);
  const auto check = [&](const char* step) {
    const TBitmap& bitmap = graph.Image->Bitmap();
    // Taken anew in each check, because the last step moves the trace and its zero row.
    const int32_t zero = power.ValueToY(0.0f);
    int tinted = 0;
    for (int32_t x = 0; x < bitmap.Width(); ++x) {
      int32_t row = 0;
      const bool onTrace = PolylineRowAt(power.Points.get(), power.Stored, x, row);
      for (int32_t y = 0; y < bitmap.Height(); ++y) {
        const TColor c = bitmap.Canvas().Pixel(x, y);
        const bool above = c == colors.Above;
        const bool below = c == colors.Below || c == colors.BelowHatch;
        if (above || below) {
          ++tinted;
          // Rows grow downward. With zero at row 100, a trace at row 40 allows the upper tint on
          // rows 40 to 99, and a trace at 130 allows the lower tints on 101 to 130; the zero row
          // itself stays untinted. The ASSERT leaves the lambda at the first bad pixel, which
          // avoids a flood of messages, and the next step still runs.
          ASSERT_TRUE(onTrace && (above ? y >= row && y < zero : y > zero && y <= row))
              << step << ": pixel " << x << "," << y;
        }
      }
    }
    // Without a minimum, a graph with no shading at all would pass the pixel test above.
    EXPECT_GT(tinted, 1000) << step;
  };
  ShowPhase(frame, -60);
  check("auto");
  for (const TTriggerMode mode : {tmNormal, tmRoll, tmStop, tmAuto}) {
    frame.TriggerModeRadioGroup->SetItemIndex(static_cast<int>(mode));
    ShowPhase(frame, 60);
    // The mode's own mapping of the newest sample (rolling: newest at the right edge),
    // and a redraw, as the frame does on a change of its tabs.
    frame.HandleSample(frame.SampleIndex - 1U, true);
    check(("mode " + std::to_string(static_cast<int>(mode))).c_str());
  }
  // p(t) moved up a division: the zero row and the fill move with it.
  PickNext(frame.VerticalChannelComboBox, chPower);
  frame_test::TypeOver(frame.VerticalPositionEdit, "1");
  ShowPhase(frame, -30);
  check("position 1");
}

// Without the channel table's channels there is no p(t) to shade: it stays off.
TEST(GraphTab, ShadingNeedsTheChannels) {
  FrameHost host = frame_test::MakeBuiltFrame();
  host->SetEnergyShading(true);
  // The request is refused, not stored for later, so the getter still reports false and no redraw
  // follows.
  EXPECT_FALSE(host->EnergyShading());
  EXPECT_EQ(host.Recorder.Redraws(), 0);
}

}  // namespace
