// Construction and destruction of a graph, its channel list and its mapping loops.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "RenderTestSupport.h"
#include "render/MyGraph.h"
#include "signal/AnalogChannel.h"

namespace render_test {
namespace {

// The empty subclass gives these tests a suite name of their own; the host panel and the helpers
// come from the base fixture.
class GraphViewTest : public RenderTest {};

// The values in the setup differ from one another, so a field copied to the wrong place is
// noticed. The number of controls is compared with a count taken beforehand, which keeps the test
// independent of what the host already holds.
TEST_F(GraphViewTest, MakesItsOwnImageOnTheParent) {
  TGraphSetup setup = PlainSetup(&host_.Panel(), gsDotted, 1);
  setup.TimeLabelRect = {1, 2, 3, 4};
  setup.ValueLabelRects = {TRect{5, 6, 7, 8}, TRect{9, 10, 11, 12}};
  setup.Title = u"Gr\u00FC\u00DFe \u20AC";
  setup.BackColor = clBlue;
  setup.GridColor = clYellow;
  setup.HDivs = 7;
  setup.VDivs = 3;
  setup.SamplePeriod = 99.0;
  const int before = host_.Panel().ControlCount();
  auto graph = std::make_unique<TMyGraph>(setup);

  ASSERT_NE(graph->Image, nullptr);
  EXPECT_EQ(graph->Image->Parent(), &host_.Panel());
  EXPECT_EQ(host_.Panel().ControlCount(), before + 1);
  EXPECT_EQ(graph->Image->Bitmap().Width(), graph->Image->Width());
  EXPECT_EQ(graph->Image->Bitmap().Height(), graph->Image->Height());
  EXPECT_EQ(graph->PlotRect, (TRect{0, 0, graph->Image->Width(), graph->Image->Height()}));
  EXPECT_EQ(graph->TimeLabelRect, (TRect{1, 2, 3, 4}));
  EXPECT_EQ(graph->ValueLabelRects[0], (TRect{5, 6, 7, 8}));
  EXPECT_EQ(graph->ValueLabelRects[1], (TRect{9, 10, 11, 12}));
  // The title arrives as UTF-16 and is stored with one byte per character in Windows-1252, where
  // the euro sign is 0x80. The literal is split because "e" is a hexadecimal digit and would
  // otherwise be read as part of the escape before it.
  EXPECT_EQ(graph->Title,
            "Gr\xFC\xDF"
            "e \x80");
  EXPECT_EQ(graph->BackColor, clBlue);
  EXPECT_EQ(graph->GridColor, clYellow);
  EXPECT_EQ(graph->HDivs, 7);
  EXPECT_EQ(graph->VDivs, 3);
  EXPECT_EQ(graph->LabelMode, lmOneOfTwo);
  EXPECT_EQ(graph->GridStyle, gsDotted);
  EXPECT_EQ(graph->Channels.Count(), 0);
  EXPECT_EQ(graph->CurrentChannel, nullptr);

  graph.reset();
  EXPECT_EQ(host_.Panel().ControlCount(), before) << "the image left with the graph";
}

// The image starts out on another panel, and the graph has to move it to the parent named in the
// setup. Its size of 123 by 45 is kept and passed on to the bitmap and the plot rectangle. From
// then on the graph owns it, so the test must not delete it.
TEST_F(GraphViewTest, TakesASuppliedImageSizesItsBitmapAndDeletesIt) {
  TPanel other(nullptr);
  auto* image = new TImage(&other);
  image->SetBounds(0, 0, 123, 45);
  TGraphSetup setup = PlainSetup(&host_.Panel(), gsScope, 0);
  setup.Image = image;
  const int before = host_.Panel().ControlCount();
  auto graph = std::make_unique<TMyGraph>(setup);

  EXPECT_EQ(graph->Image, image);
  EXPECT_EQ(image->Parent(), &host_.Panel());
  EXPECT_EQ(other.ControlCount(), 0);
  EXPECT_EQ(host_.Panel().ControlCount(), before + 1);
  EXPECT_EQ(image->Bitmap().Width(), 123);
  EXPECT_EQ(image->Bitmap().Height(), 45);
  EXPECT_EQ(graph->PlotRect, (TRect{0, 0, 123, 45}));
  EXPECT_TRUE(graph->Title.empty());

  graph.reset();
  EXPECT_EQ(host_.Panel().ControlCount(), before);
}

TEST_F(GraphViewTest, WithoutAParentTheImageBelongsToTheGraphAlone) {
  auto graph = std::make_unique<TMyGraph>(PlainSetup(nullptr, gsScope, 0));
  ASSERT_NE(graph->Image, nullptr);
  EXPECT_EQ(graph->Image->Parent(), nullptr);
  Layout(*graph, 40, 30);
  graph->Redraw();
  // The corner pixel in the grid colour proves that Redraw really drew, even though the image has
  // no parent.
  EXPECT_EQ(graph->Image->Canvas().Pixel(0, 0), Grid);
  graph.reset();  // the sanitizer build checks that the image goes with it
}

TEST_F(GraphViewTest, LayoutLikeTheFrameGivesPlotRectAndBitmapTheImageSize) {
  TMyGraph& graph = host_.Make(PlainSetup(&host_.Panel(), gsScope, 2));
  Layout(graph, 516, 108);
  EXPECT_EQ(graph.PlotRect, (TRect{0, 0, 516, 108}));
  EXPECT_EQ(graph.Image->Bitmap().Width(), 516);
  EXPECT_EQ(graph.Image->Bitmap().Height(), 108);
}

// The graph only lists channels, and the pointers here own them. That is why a channel can be
// listed twice or move to another graph without being destroyed.
class ChannelListTest : public RenderTest {
 protected:
  // The order matters: the base fixture is set up first, then the graph is made, and the channels
  // come last because they take its plot rectangle. Each has 513 points, so ring positions run
  // from 0 to 512.
  void SetUp() override {
    RenderTest::SetUp();
    graph_ = &host_.Make(100, 50, gsScope, 0);
    for (auto& c : channels_) c = std::make_unique<TAnalogChannel>(513, 0.1, graph_->PlotRect);
  }
  std::vector<TAnalogChannel*> Listed() const {
    std::vector<TAnalogChannel*> listed;
    for (int i = 0; i < graph_->Channels.Count(); ++i) listed.push_back(graph_->Channel(i));
    return listed;
  }
  TAnalogChannel* A() { return channels_[0].get(); }
  TAnalogChannel* B() { return channels_[1].get(); }
  TAnalogChannel* C() { return channels_[2].get(); }

  TMyGraph* graph_ = nullptr;
  std::unique_ptr<TAnalogChannel> channels_[3];
};

TEST_F(ChannelListTest, AddAppendsEvenTwice) {
  graph_->AddChannel(A());
  graph_->AddChannel(B());
  graph_->AddChannel(A());
  EXPECT_EQ(Listed(), (std::vector<TAnalogChannel*>{A(), B(), A()}));
}

// From A, B, A, C the first removal takes only the leading A and leaves B, A, C; the second takes
// the A that is left.
TEST_F(ChannelListTest, RemoveTakesTheFirstEqualEntryAndMovesTheRestUp) {
  graph_->AddChannel(A());
  graph_->AddChannel(B());
  graph_->AddChannel(A());
  graph_->AddChannel(C());
  graph_->RemoveChannel(A());
  EXPECT_EQ(Listed(), (std::vector<TAnalogChannel*>{B(), A(), C()}));
  graph_->RemoveChannel(A());
  EXPECT_EQ(Listed(), (std::vector<TAnalogChannel*>{B(), C()}));
}

// Removing a channel that is not listed, a null pointer, or anything from an empty list is allowed
// and does nothing. The second removal of B covers the empty list.
TEST_F(ChannelListTest, RemoveOfAnUnlistedChannelChangesNothing) {
  graph_->AddChannel(A());
  graph_->AddChannel(B());
  graph_->RemoveChannel(C());
  graph_->RemoveChannel(nullptr);
  EXPECT_EQ(Listed(), (std::vector<TAnalogChannel*>{A(), B()}));
  graph_->RemoveChannel(A());
  graph_->RemoveChannel(B());
  graph_->RemoveChannel(B());
  EXPECT_TRUE(Listed().empty());
}

// A move is a removal followed by an addition. The new graph appends, so A lands at index 1 behind
// B.
TEST_F(ChannelListTest, MovedChannelGoesToTheEndOfItsNewGraph) {
  TMyGraph& other = host_.Make(100, 50, gsScope, 0);
  other.AddChannel(B());
  graph_->AddChannel(A());
  graph_->AddChannel(C());
  graph_->RemoveChannel(A());
  other.AddChannel(A());
  EXPECT_EQ(Listed(), (std::vector<TAnalogChannel*>{C()}));
  EXPECT_EQ(other.Channel(1), A());
}

// The loops hand their argument to every listed channel, hidden ones included; the
// ring start that each mapping leaves behind shows the argument each channel got.
TEST_F(ChannelListTest, MappingLoopsPassTheirArgumentToEveryChannel) {
  B()->Display = false;
  graph_->AddChannel(A());
  graph_->AddChannel(B());
  graph_->AddChannel(C());

  graph_->MapTriggered(100);
  // The ring start is one past the argument, wrapped at 513: 100 gives 101, and 512 below gives
  // 513 mod 513 = 0.
  for (auto* c : {A(), B(), C()}) EXPECT_EQ(c->RingStart, 101u);
  // The loop leaves CurrentChannel on the last channel it handled.
  EXPECT_EQ(graph_->CurrentChannel, C());

  graph_->MapTriggered(512);
  for (auto* c : {A(), B(), C()}) EXPECT_EQ(c->RingStart, 0u);

  // Rolling with nothing stored: (newest + 1 + Length) mod Length.
  graph_->MapRolling(7);
  // Here the sum is (7 + 1 + 513) mod 513 = 521 mod 513 = 8.
  for (auto* c : {A(), B(), C()}) EXPECT_EQ(c->RingStart, 8u);

  // MapSamples(n) writes points 0 .. n - 1 and leaves the rest.
  for (auto* c : {A(), B(), C()})
    for (int i = 0; i < 513; ++i) c->Points[static_cast<size_t>(i)] = {-1, -1};
  // The earlier loops left this on C, so it is cleared to show that MapSamples sets it too.
  graph_->CurrentChannel = nullptr;
  graph_->MapSamples(3);
  for (auto* c : {A(), B(), C()}) {
    for (int i = 0; i < 3; ++i) EXPECT_NE(c->Points[static_cast<size_t>(i)], (TPoint{-1, -1}));
    // Point 3 is the first one past the count of 3 and must still hold the marker (-1, -1) written
    // above.
    EXPECT_EQ(c->Points[3], (TPoint{-1, -1}));
  }
  EXPECT_EQ(graph_->CurrentChannel, C());
}

// With an empty list there is no last channel, so CurrentChannel has to stay null after all three
// loops.
TEST_F(ChannelListTest, MappingLoopsOverNoChannelsDoNothing) {
  graph_->MapSamples(513);
  graph_->MapTriggered(0);
  graph_->MapRolling(0);
  EXPECT_EQ(graph_->CurrentChannel, nullptr);
}

}  // namespace
}  // namespace render_test
