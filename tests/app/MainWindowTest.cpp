// The main window as the user meets it: shown once, with the phase track bar, the phase
// readout, the frame's first selections and the three graphs of the seven signals.

#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <QTimer>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/AboutForm.h"
#include "app/AppTestSupport.h"
#include "app/MainForm.h"
#include "app/ShownMainWindow.h"
#include "scope/GraphFrameUnit.h"
#include "signal/AnalogChannel.h"
#include "simulation/Simulation.h"

namespace {

using apptest::Grab;
using apptest::PixelAt;
using apptest::SignalsAt;
using apptest::TGraphGeometry;

const std::vector<std::string> kChannelNames = {"v(t)", "i(t)", "p(t)", "P", "P_t", "Q_t", "P_P_t"};

class MainWindowTest : public apptest::ShownMainWindowTest {
 protected:
  QWidget* TrackBar() const { return form_->PhaseTrackBar->Widget(); }
  std::string Readout() const { return form_->PhaseLabel->Caption(); }

  TGraphGeometry Geometry(int graph) const {
    const TMyGraph* g = Frame().Graph(graph);
    return {g->Image->Width(), g->Image->Height()};
  }

  // The trace colour that the user sees at sample k of a signal's value on a graph.
  // The row is the one the rules give for the graph's size, checked against the
  // channel's own mapping first.
  void ExpectTrace(const char* what, int graph, int channel, int k, double value, TColor expected) {
    SCOPED_TRACE(std::string(what) + " at sample " + std::to_string(k));
    const TGraphGeometry geometry = Geometry(graph);
    const TAnalogChannel* c = Frame().Channel(channel);
    const int x = geometry.Column(k);
    const int y = geometry.Row(value);
    ASSERT_EQ(c->ValueToY(static_cast<float>(value)), y);
    ASSERT_EQ(c->TimeToX(static_cast<float>(k * static_cast<double>(c->SamplePeriod))), x);
    const QImage image = Grab(*Frame().Graph(graph));
    const TColor seen = PixelAt(image, x, y);
    EXPECT_EQ(seen, expected) << std::hex << "pixel (" << std::dec << x << ", " << y << ")";
    if (seen != expected) apptest::SavePicture(image, std::string("trace-") + what);
  }

  void ExpectPixel(const char* what, int graph, int x, int y, TColor expected) {
    SCOPED_TRACE(what);
    const QImage image = Grab(*Frame().Graph(graph));
    const TColor seen = PixelAt(image, x, y);
    EXPECT_EQ(seen, expected) << std::hex << "pixel (" << std::dec << x << ", " << y << ")";
    if (seen != expected) apptest::SavePicture(image, std::string("pixel-") + what);
  }
};

TEST_F(MainWindowTest, CaptionAndApplicationTitle) {
  EXPECT_EQ(form_->Caption(), "Kelvane Simulator");
  EXPECT_EQ(form_->Widget()->windowTitle().toStdString(), "Kelvane Simulator");
  EXPECT_EQ(Application().Title(), "Kelvane Simulator");
  EXPECT_EQ(KelvaneForm, form_.get());
  EXPECT_EQ(about_->Caption(), "About");
  EXPECT_EQ(about_->Widget()->windowTitle().toStdString(), "About");
}

TEST_F(MainWindowTest, TitlePanelTexts) {
  EXPECT_EQ(form_->QuenbyLabel->Caption(), "Kelvane Simulator");
  EXPECT_EQ(form_->PhaseTrackBarLabel->Caption(), "Phase Difference");
  EXPECT_TRUE(form_->QuenbyLabel->Widget()->isVisible());
  EXPECT_TRUE(form_->PhaseLabel->Widget()->isVisible());
  EXPECT_TRUE(TrackBar()->isVisible());
}

// The labels show their whole text and keep clear of one another and of the track bar.
TEST_F(MainWindowTest, TitlePanelTextsShowWhole) {
  for (int phase : {0, 180}) {
    form_->PhaseTrackBar->SetPosition(phase);
    for (const TLabel* label : {form_->QuenbyLabel, form_->PhaseTrackBarLabel, form_->PhaseLabel}) {
      SCOPED_TRACE(label->Caption());
      EXPECT_GE(label->Width(), label->Widget()->sizeHint().width());
    }
  }
  const TRect name = form_->QuenbyLabel->BoundsRect();
  const TRect caption = form_->PhaseTrackBarLabel->BoundsRect();
  const TRect readout = form_->PhaseLabel->BoundsRect();
  const TRect bar = form_->PhaseTrackBar->BoundsRect();
  EXPECT_LT(name.Right, caption.Left);
  EXPECT_LT(name.Right, bar.Left);
  EXPECT_LE(caption.Bottom, bar.Top);
  EXPECT_LT(bar.Right, readout.Left);
  EXPECT_LE(readout.Right, form_->TimePanel->Left());
}

TEST_F(MainWindowTest, PhaseReadsZeroDegreesAtStart) {
  EXPECT_EQ(form_->PhaseTrackBar->Position(), 90);
  EXPECT_EQ(Readout(), "0\u00BA");
}

TEST_F(MainWindowTest, MenuOffersExitAndAbout) {
  // "&View" between the two leads to the power analysis (AnalysisWindowTest); "&Lesson"
  // before Help stays hidden until a lesson is open (LessonWindowTest).
  ASSERT_EQ(form_->MainMenu->Count(), 4);
  EXPECT_EQ(form_->MenuFile->Caption(), "&File");
  EXPECT_EQ(form_->FileExit->Caption(), "E&xit");
  EXPECT_EQ(form_->Help->Caption(), "&Help");
  EXPECT_EQ(form_->HelpAbout->Caption(), "&About...");
  // The items stand in the window's menu bar under their menus.
  EXPECT_EQ(apptest::MenuAction(*form_, "&File", "E&xit"), form_->FileExit->Action());
  EXPECT_EQ(apptest::MenuAction(*form_, "&Help", "&About..."), form_->HelpAbout->Action());
  EXPECT_NE(form_->FileExit->Action(), nullptr);
  EXPECT_NE(form_->HelpAbout->Action(), nullptr);
}

struct KeyCase {
  const char* name;
  std::vector<Qt::Key> keys;
  int position;
  const char* readout;
};

void PrintTo(const KeyCase& keyCase, std::ostream* os) {
  *os << keyCase.name;
}

class PhaseKeysTest : public MainWindowTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(PhaseKeysTest, ReadoutFollowsTheTrackBar) {
  for (Qt::Key key : GetParam().keys) QTest::keyClick(TrackBar(), key);
  EXPECT_EQ(form_->PhaseTrackBar->Position(), GetParam().position);
  EXPECT_EQ(Readout(), GetParam().readout);
}

// The track bar runs from 0 (-90 degrees) to 180 (+90 degrees); a page is 18 positions.
// Right, Up and Page Up move towards +90 degrees, as the toolkit's sliders do.
INSTANTIATE_TEST_SUITE_P(
    Keyboard, PhaseKeysTest,
    ::testing::Values(
        KeyCase{"HomeGivesMinus90", {Qt::Key_Home}, 0, "-90\u00BA"},
        KeyCase{"EndGives90", {Qt::Key_End}, 180, "90\u00BA"},
        KeyCase{"FourPagesFromHomeGiveMinus18",
                {Qt::Key_Home, Qt::Key_PageUp, Qt::Key_PageUp, Qt::Key_PageUp, Qt::Key_PageUp},
                72,
                "-18\u00BA"},
        KeyCase{"OnePageUpGives18", {Qt::Key_PageUp}, 108, "18\u00BA"},
        KeyCase{"OnePageDownGivesMinus18", {Qt::Key_PageDown}, 72, "-18\u00BA"},
        KeyCase{"RightArrowGives1", {Qt::Key_Right}, 91, "1\u00BA"},
        KeyCase{"LeftArrowGivesMinus1", {Qt::Key_Left}, 89, "-1\u00BA"},
        KeyCase{"PageUpStopsAtTheEnd", {Qt::Key_End, Qt::Key_PageUp}, 180, "90\u00BA"},
        KeyCase{"PageDownStopsAtTheStart", {Qt::Key_Home, Qt::Key_PageDown}, 0, "-90\u00BA"}),
    [](const ::testing::TestParamInfo<KeyCase>& keyCase) { return keyCase.param.name; });

TEST_F(MainWindowTest, ChannelComboBoxesListTheChannelsInTableOrder) {
  const std::vector<std::pair<const char*, TComboBox*>> boxes = {
      {"vertical", Frame().VerticalChannelComboBox},
      {"trigger", Frame().TriggerChannelComboBox},
      {"graph", Frame().GraphChannelComboBox},
  };
  for (const auto& [what, box] : boxes) {
    SCOPED_TRACE(what);
    ASSERT_EQ(box->ItemCount(), static_cast<int>(kChannelNames.size()));
    for (int i = 0; i < box->ItemCount(); ++i) EXPECT_EQ(box->Item(i), kChannelNames[i]);
  }
  ASSERT_EQ(Frame().Channels.Count(), static_cast<int>(kChannelNames.size()));
  for (int i = 0; i < Frame().Channels.Count(); ++i) {
    EXPECT_EQ(Frame().Channel(i)->Name, kChannelNames[i]);
    EXPECT_EQ(Frame().Channel(i)->Capacity, 513u);
  }
}

TEST_F(MainWindowTest, FirstSelectionsOfTheTabs) {
  TComboBox* timebase = Frame().TimebaseTimePerDivComboBox;
  ASSERT_EQ(timebase->ItemIndex(), 6);
  EXPECT_EQ(timebase->Item(timebase->ItemIndex()), "5 s");
  EXPECT_EQ(Frame().NbSamplesLabel->Caption(), "512");
  EXPECT_EQ(Frame().SampleRateLabel->Caption(), "10.24 Sa/s");
  EXPECT_EQ(Frame().SamplePeriodLabel->Caption(), "( 0.0976563 s/pt)");
  EXPECT_EQ(Frame().TotalTimeLabel->Caption(), "50 s");
  EXPECT_EQ(Frame().SamplePeriodEdit->Text(), "98");
  EXPECT_EQ(Frame().AutoRollLabel->Caption(), "AUTO-ROLL");

  TComboBox* trigger = Frame().TriggerChannelComboBox;
  ASSERT_EQ(trigger->ItemIndex(), 2);
  EXPECT_EQ(trigger->Item(trigger->ItemIndex()), "p(t)");
  EXPECT_EQ(Frame().TriggerChannel, Frame().Channel(chPower));
  EXPECT_EQ(Frame().TriggerModeRadioGroup->ItemIndex(), 1);

  EXPECT_EQ(Frame().VerticalChannelComboBox->ItemIndex(), 0);
  EXPECT_EQ(Frame().GraphChannelComboBox->ItemIndex(), 0);
  EXPECT_EQ(Frame().NbGraphsComboBox->ItemIndex(), 2);
  EXPECT_EQ(Frame().Graphs.Count(), 3);
  EXPECT_EQ(Frame().SampleIndex, 513u);
}

TEST_F(MainWindowTest, FrameFillsTheClientAreaBelowTheTitlePanel) {
  const TRect client = form_->ClientRect();
  const TRect frame = Frame().BoundsRect();
  EXPECT_EQ(frame.Left, 0);
  EXPECT_EQ(frame.Right, client.Right);
  EXPECT_EQ(frame.Top, 2 + 92);
  EXPECT_EQ(frame.Bottom, client.Bottom);
  EXPECT_EQ(client.Width(), 776);
  EXPECT_EQ(client.Height(), 674);
}

struct SizeCase {
  const char* name;
  int width, height;
  int expectedWidth, expectedHeight;
};

// The user can shrink the window to a 640 x 480 client area and no further; the frame
// follows, with three graphs that still show the traces.
TEST_F(MainWindowTest, ClientAreaShrinksTo640x480AndNoFurther) {
  const SizeCase sizes[] = {
      {"smallest", 640, 480, 640, 480},
      {"too small", 100, 100, 640, 480},
      {"larger", 1000, 700, 1000, 700},
  };
  for (const SizeCase& size : sizes) {
    SCOPED_TRACE(size.name);
    form_->SetClientSize(size.width, size.height);
    QCoreApplication::processEvents();
    const TRect client = form_->ClientRect();
    EXPECT_EQ(client.Width(), size.expectedWidth);
    EXPECT_EQ(client.Height(), size.expectedHeight);
    EXPECT_EQ(Frame().BoundsRect().Bottom, client.Bottom);
    EXPECT_EQ(Frame().BoundsRect().Right, client.Right);
    ASSERT_EQ(Frame().Graphs.Count(), 3);
    // The current on graph 0, the average power on graphs 1 and 2.
    const TColor traceColors[] = {clRed, clGreen, clGreen};
    for (int i = 0; i < 3; ++i) {
      EXPECT_GT(Geometry(i).Height, 50) << "graph " << i;
      EXPECT_TRUE(apptest::Contains(Grab(*Frame().Graph(i)), traceColors[i])) << "graph " << i;
    }
  }
}

// Three stacked graphs: the voltage and current, the instantaneous and the average
// power, and the two parts of the power with their average.
TEST_F(MainWindowTest, GraphsShowTheSignalsAtPhaseZero) {
  const apptest::TSignals at0 = SignalsAt(0, 0);
  ASSERT_EQ(at0.V, 1.0);

  // Graph 0: i(t) equals v(t) and is drawn over it, so the voltage's blue never shows.
  ExpectTrace("v and i at their peak", 0, 0, 256, SignalsAt(256, 0).V, clRed);
  ExpectTrace("v and i at their trough", 0, 0, 128, SignalsAt(128, 0).V, clRed);
  ExpectTrace("v and i falling through 0", 0, 1, 64, 0.0, clRed);
  const QImage graph0 = Grab(*Frame().Graph(0));
  EXPECT_FALSE(apptest::Contains(graph0, clBlue));

  // Graph 1: p(t) = 2 v i is 0 at sample 64, where the average P stands at 1.
  ExpectTrace("p(t) at its zero", 1, 2, 64, SignalsAt(64, 0).V * SignalsAt(64, 0).I * 2.0,
              clFuchsia);
  ExpectTrace("P", 1, 3, 64, SignalsAt(64, 0).P, clGreen);

  // Graph 2: P_t falls from 2 to 0 over the first 64 samples, Q_t is 0 throughout and
  // drawn over P_t, the average stands at 1 and is drawn last.
  ExpectTrace("P_t on its way down", 2, 4, 48, SignalsAt(48, 0).Pt, clRed);
  ExpectTrace("Q_t over P_t at zero", 2, 5, 64, SignalsAt(64, 0).Q, clBlue);
  ExpectTrace("P_P_t", 2, 6, 64, SignalsAt(64, 0).P, clGreen);
}

TEST_F(MainWindowTest, GraphsShowBackgroundAndGridWhereNoTraceRuns) {
  for (int graph = 0; graph < 3; ++graph) {
    SCOPED_TRACE("graph " + std::to_string(graph));
    const TGraphGeometry g = Geometry(graph);
    // No signal reaches below -1: the lower quarter holds only background and grid.
    const int low = g.Row(-1.5);
    ExpectPixel("background", graph, g.Column(64), low, clSilver);
    ExpectPixel("frame, bottom row", graph, g.Column(64), g.Height - 1, clGray);
    ExpectPixel("frame, left column", graph, 0, low, clGray);
    ExpectPixel("frame, right column", graph, g.Width - 1, low, clGray);
    ExpectPixel("vertical centre line", graph, g.Width / 2, low, clGray);
  }
  // Graph 0 at phase 0: where v(t) is at -1, the row of +1 is empty.
  const TGraphGeometry g = Geometry(0);
  ExpectPixel("background above the trough", 0, g.Column(128), g.Row(1.0), clSilver);
}

TEST_F(MainWindowTest, GraphsFollowThePhase) {
  QTest::keyClick(TrackBar(), Qt::Key_Home);
  ASSERT_EQ(Readout(), "-90\u00BA");
  // At -90 degrees the current leads by a quarter cycle: at sample 64 the voltage is 0
  // and the current 1.
  const apptest::TSignals s = SignalsAt(64, -90);
  ExpectTrace("v(t)", 0, 0, 64, s.V, clBlue);
  ExpectTrace("i(t)", 0, 1, 64, s.I, clRed);
  // Q_t = sin(w2) peaks at sample 32.
  ExpectTrace("Q_t", 2, 5, 32, SignalsAt(32, -90).Q, clBlue);
  const QImage graph0 = Grab(*Frame().Graph(0));
  EXPECT_TRUE(apptest::Contains(graph0, clBlue));
  EXPECT_TRUE(apptest::Contains(graph0, clRed));
}

TEST_F(MainWindowTest, AboutThenOkChangesNothing) {
  QTest::keyClick(TrackBar(), Qt::Key_PageUp);
  const int position = form_->PhaseTrackBar->Position();
  const std::string readout = Readout();
  std::vector<QImage> before;
  for (int i = 0; i < Frame().Graphs.Count(); ++i) before.push_back(Grab(*Frame().Graph(i)));

  QAction* about = apptest::MenuAction(*form_, "&Help", "&About...");
  ASSERT_NE(about, nullptr);
  bool shownModal = false;
  std::string aboutName;
  // Runs inside the dialog's own loop: waits for it, then presses OK as the user would.
  QTimer closer;
  closer.setInterval(10);
  QObject::connect(&closer, &QTimer::timeout, [&] {
    QWidget* dialog = AboutBox->Widget();
    if (!dialog->isVisible()) return;
    closer.stop();
    shownModal = dialog->isModal() || QApplication::activeModalWidget() == dialog;
    aboutName = AboutBox->AboutName1->Caption();
    QTest::mouseClick(AboutBox->OK->Widget(), Qt::LeftButton);
  });
  closer.start();
  about->trigger();

  EXPECT_TRUE(shownModal);
  EXPECT_EQ(aboutName, "Kelvane Simulator");
  EXPECT_FALSE(AboutBox->Widget()->isVisible());
  EXPECT_EQ(form_->PhaseTrackBar->Position(), position);
  EXPECT_EQ(Readout(), readout);
  ASSERT_EQ(Frame().Graphs.Count(), static_cast<int>(before.size()));
  for (int i = 0; i < Frame().Graphs.Count(); ++i)
    EXPECT_TRUE(Grab(*Frame().Graph(i)) == before[static_cast<size_t>(i)]) << "graph " << i;
}

TEST_F(MainWindowTest, FileExitClosesTheWindow) {
  QAction* exit = apptest::MenuAction(*form_, "&File", "E&xit");
  ASSERT_NE(exit, nullptr);
  exit->trigger();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !form_->Widget()->isVisible(); }));
}

}  // namespace
