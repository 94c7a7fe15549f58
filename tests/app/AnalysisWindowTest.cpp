// The power analysis window on the real main window: the View menu that opens it, its
// numbers and legend as they follow the frame, and a main window that looks and behaves
// the same whether the window is open or not.

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeySequence>
#include <QTest>
#include <QToolTip>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/PowerAnalysis.h"
#include "app/AboutForm.h"
#include "app/AppTestSupport.h"
#include "app/MainForm.h"
#include "app/ShownMainWindow.h"
#include "app/windows/AnalysisForm.h"
#include "export/SamplesCsv.h"
#include "scope/GraphFrameUnit.h"
#include "scope/support/UserActions.h"
#include "signal/AnalogChannel.h"
#include "simulation/Simulation.h"

namespace {

using frame_test::ClickWidget;
using frame_test::PickItem;
using frame_test::TypeOver;

class AnalysisWindowTest : public apptest::ShownMainWindowTest {
 protected:
  QAction* Item() const { return form_->ViewItem<TAnalysisForm>()->Action(); }
  TAnalysisForm& Window() const { return *form_->Window<TAnalysisForm>(); }

  void SetPhase(int phase) { form_->SetPhase(phase); }

  // The texts of the legend's shown lines, a channel's with its swatch colour.
  std::vector<std::string> Legend() const {
    std::vector<std::string> lines;
    for (const TAnalysisForm::TLegendLine& line : Window().LegendLines) {
      if (!line.Text->Visible()) continue;
      std::string text = line.Text->Caption();
      if (line.Swatch->Visible()) text += " #" + std::to_string(line.Swatch->Color());
      lines.push_back(text);
    }
    return lines;
  }
};

// The table goes to the clipboard from the button and from Ctrl+C anywhere in the
// window, as the window shows it at that moment.
TEST_F(AnalysisWindowTest, CopyValuesPutsTheTableOnTheClipboard) {
  Item()->trigger();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window().Widget()));
  SetPhase(-60);
  QClipboard& clipboard = *QGuiApplication::clipboard();
  clipboard.clear();
  Window().CopyValuesButton->ClickByUser();
  QApplication::processEvents();
  const std::string copied = clipboard.text().toStdString();
  EXPECT_EQ(copied, Window().ValuesText());
  EXPECT_NE(copied.find("\nActive power P\tpu\t0.500\t0.500\n"), std::string::npos) << copied;

  SetPhase(30);
  clipboard.clear();
  QTest::keyClick(Window().Widget(), Qt::Key_C, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_NE(clipboard.text().toStdString().find("\nPower factor\t\t0.866 leading\t"),
            std::string::npos)
      << clipboard.text().toStdString();
}

TEST_F(AnalysisWindowTest, ViewMenuOpensAndEscapeClosesTheWindow) {
  // "&Lesson" before Help stays hidden until a lesson is open (LessonWindowTest).
  ASSERT_EQ(form_->MainMenu->Count(), 4);
  EXPECT_EQ(form_->MainMenu->Items(0), form_->MenuFile);
  EXPECT_EQ(form_->MainMenu->Items(1), form_->View);
  EXPECT_EQ(form_->MainMenu->Items(3), form_->Help);
  EXPECT_EQ(form_->View->Caption(), "&View");
  EXPECT_EQ(apptest::MenuAction(*form_, "&View", "&Power Analysis"), Item());
  EXPECT_TRUE(Item()->isCheckable());
  EXPECT_FALSE(Item()->isChecked());
  EXPECT_EQ(Item()->shortcut(), QKeySequence("Ctrl+Shift+A"));
  EXPECT_EQ(form_->Window<TAnalysisForm>(), nullptr);
  EXPECT_FALSE(Frame().OnGraphsChange);

  Item()->trigger();
  ASSERT_NE(form_->Window<TAnalysisForm>(), nullptr);
  QWidget* window = Window().Widget();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  EXPECT_TRUE(Item()->isChecked());
  EXPECT_EQ(window->windowTitle().toStdString(), "Power Analysis");
  EXPECT_TRUE(window->isWindow());
  EXPECT_FALSE(window->isModal());
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(window);
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), "Power Analysis");
  EXPECT_TRUE(accessible->role() == QAccessible::Window ||
              accessible->role() == QAccessible::Dialog)
      << static_cast<int>(accessible->role());
  EXPECT_TRUE(Frame().OnGraphsChange);
  // The main window stays usable: moving the phase updates the open window.
  SetPhase(-60);
  EXPECT_EQ(Window().ExactLabels[vrActive]->Caption(), "0.500");

  QTest::keyClick(window, Qt::Key_Escape);
  EXPECT_FALSE(window->isVisible());
  EXPECT_FALSE(Item()->isChecked());
  EXPECT_FALSE(Frame().OnGraphsChange);

  // The item toggles: open, then close by the item itself.
  Item()->trigger();
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(Item()->isChecked());
  Item()->trigger();
  EXPECT_FALSE(window->isVisible());
  EXPECT_FALSE(Item()->isChecked());
}

// The window opens beside the main window the first time; moved and resized by the
// user, it comes back there when opened again, for as long as the program runs.
TEST_F(AnalysisWindowTest, OpensAgainWhereTheUserLeftIt) {
  Item()->trigger();
  QWidget* window = Window().Widget();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  const QRect moved(window->pos() + QPoint(-37, 23), window->size() - QSize(40, 30));
  window->setGeometry(moved);
  QTest::keyClick(window, Qt::Key_Escape);
  ASSERT_FALSE(window->isVisible());
  form_->Widget()->move(form_->Widget()->pos() + QPoint(5, 5));

  Item()->trigger();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  EXPECT_EQ(window->geometry(), moved);
}

TEST_F(AnalysisWindowTest, NumbersFollowThePhase) {
  Item()->trigger();
  struct Case {
    int phase;
    const char* phi;
    const char* p;
    const char* q;
    const char* pf;
  };
  for (const Case& c : {Case{-60, "-60.0", "0.500", "0.866", "0.500 lagging"},
                        Case{0, "0.0", "1.000", "0.000", "1.000 unity"},
                        Case{60, "60.0", "0.500", "-0.866", "0.500 leading"},
                        Case{-90, "-90.0", "0.000", "1.000", "0.000 lagging"}}) {
    SCOPED_TRACE(c.phase);
    SetPhase(c.phase);
    for (const auto* labels : {&Window().ExactLabels, &Window().MeasuredLabels}) {
      EXPECT_EQ((*labels)[vrPhase]->Caption(), c.phi);
      EXPECT_EQ((*labels)[vrActive]->Caption(), c.p);
      EXPECT_EQ((*labels)[vrActivePt]->Caption(), c.p);
      EXPECT_EQ((*labels)[vrReactive]->Caption(), c.q);
      EXPECT_EQ((*labels)[vrApparent]->Caption(), "1.000");
      EXPECT_EQ((*labels)[vrPowerFactor]->Caption(), c.pf);
      EXPECT_EQ((*labels)[vrVoltage]->Caption(), "0.707");
      EXPECT_EQ((*labels)[vrCurrent]->Caption(), "0.707");
    }
  }
}

// The energy rows come with Energy Shading and go with it: the window grows by their
// group while they show and is its old size again without them; their numbers follow
// the phase in both columns.
TEST_F(AnalysisWindowTest, EnergyRowsShowWhileTheGraphsShadeTheEnergy) {
  Item()->trigger();
  const TRect before = Window().ClientRect();
  EXPECT_FALSE(Window().EnergyGroupBox->Visible());
  form_->ViewEnergyShading->Action()->trigger();
  ASSERT_TRUE(form_->ViewEnergyShading->Checked());
  EXPECT_TRUE(Window().EnergyGroupBox->Visible());
  EXPECT_EQ(Window().ClientRect().Width(), before.Width());
  EXPECT_GE(Window().ClientRect().Height(),
            Window().EnergyGroupBox->Top() + Window().EnergyGroupBox->Height());
  struct Case {
    int phase;
    const char* delivered;
    const char* returned;
    const char* net;
  };
  for (const Case& c : {Case{-60, "0.609", "0.109", "0.500"}, Case{0, "1.000", "0.000", "1.000"},
                        Case{90, "0.318", "0.318", "0.000"}}) {
    SCOPED_TRACE(c.phase);
    SetPhase(c.phase);
    for (const auto* labels : {&Window().EnergyExactLabels, &Window().EnergyMeasuredLabels}) {
      EXPECT_EQ((*labels)[TAnalysisForm::erDelivered]->Caption(), c.delivered);
      EXPECT_EQ((*labels)[TAnalysisForm::erReturned]->Caption(), c.returned);
      EXPECT_EQ((*labels)[TAnalysisForm::erNet]->Caption(), c.net);
    }
  }
  form_->ViewEnergyShading->Action()->trigger();
  EXPECT_FALSE(form_->ViewEnergyShading->Checked());
  EXPECT_FALSE(Window().EnergyGroupBox->Visible());
  EXPECT_EQ(Window().ClientRect(), before);
}

// A worksheet done as a student would do it: the exported samples read as a
// spreadsheet reads them, over the rows that the file's heading names as two whole
// cycles; Vrms and Irms as the rms of the v(t) and i(t) columns, P as the mean of v i,
// S = Vrms Irms, the power factor P / S, and the mean of the p(t) column. In the units
// the window states (powers per unit of Vrms Irms, rms values as fractions of the peak)
// they are the window's numbers, in both columns.
TEST_F(AnalysisWindowTest, AStudentGetsTheWindowsNumbersFromTheSamplesFile) {
  Item()->trigger();
  EXPECT_EQ(Window().RowLabels[vrActive]->Caption(), "Active power P (pu)");
  EXPECT_EQ(Window().RowLabels[vrApparent]->Caption(), "Apparent power S (pu)");
  EXPECT_EQ(Window().RowLabels[vrVoltage]->Caption(), "Voltage Vrms (of the peak)");
  for (const int phase : {-60, -37, 0, 25, 90}) {
    SCOPED_TRACE(phase);
    SetPhase(phase);
    const std::string csv = SamplesCsv(Frame(), phase, SimSamplePeriod);
    ASSERT_NE(csv.find("# the last row repeats the first"), std::string::npos);
    ASSERT_NE(csv.find("its mean is the power factor"), std::string::npos);
    std::istringstream file(csv);
    std::string line;
    std::vector<std::array<double, 3>> rows;  // v, i, p
    bool header = true;
    while (std::getline(file, line)) {
      if (line.empty() || line[0] == '#') continue;
      if (header) {
        ASSERT_EQ(line.rfind("t,v(t),i(t),p(t),", 0), 0u) << line;
        header = false;
        continue;
      }
      std::istringstream fields(line);
      std::string field;
      std::array<double, 4> values{};
      for (double& value : values) {
        std::getline(fields, field, ',');
        value = std::stod(field);
      }
      rows.push_back({values[1], values[2], values[3]});
    }
    rows.pop_back();  // the last row repeats the first
    ASSERT_EQ(rows.size(), 512u);
    double vv = 0, ii = 0, vi = 0, p = 0;
    for (const auto& [v, i, pt] : rows) {
      vv += v * v;
      ii += i * i;
      vi += v * i;
      p += pt;
    }
    const double n = static_cast<double>(rows.size());
    const double vrms = std::sqrt(vv / n);
    const double irms = std::sqrt(ii / n);
    const double s = vrms * irms;
    const double pf = (vi / n) / s;
    for (const auto* labels : {&Window().ExactLabels, &Window().MeasuredLabels}) {
      EXPECT_EQ((*labels)[vrVoltage]->Caption(), PowerNumberText(vrms));
      EXPECT_EQ((*labels)[vrCurrent]->Caption(), PowerNumberText(irms));
      EXPECT_EQ((*labels)[vrActive]->Caption(), PowerNumberText((vi / n) / s));
      EXPECT_EQ((*labels)[vrApparent]->Caption(), PowerNumberText(s / s));
      EXPECT_EQ((*labels)[vrReactive]->Caption().substr(phase > 0 ? 1 : 0),
                PowerNumberText(std::sqrt(std::max(0.0, 1.0 - pf * pf))));
      const std::string pfText = (*labels)[vrPowerFactor]->Caption();
      EXPECT_EQ(pfText.substr(0, 5), PowerNumberText(std::fabs(pf)));
      // The p(t) column is 2 v i: its mean is the power factor.
      EXPECT_EQ(pfText.substr(0, 5), PowerNumberText(std::fabs(p / n)));
    }
  }
}

// The legend's lines after each step, a user's change on the frame's tabs; the steps
// run in order on one window, each on what the last left.
struct LegendStep {
  const char* name;
  std::function<void(TGraphsFrame&)> act;
  std::vector<std::string> legend;
};

std::string Line(const std::string& text, TColor color) {
  return text + " #" + std::to_string(color);
}

TEST_F(AnalysisWindowTest, LegendFollowsEachChangeAtOnce) {
  Item()->trigger();
  const LegendStep steps[] = {
      {"AtStart",
       [](TGraphsFrame&) {},
       {"Graph 1", Line("v(t)", clBlue), Line("i(t)", clRed), "Graph 2", Line("p(t)", clFuchsia),
        Line("P", clGreen), "Graph 3", Line("P_t", clRed), Line("Q_t", clBlue),
        Line("P_P_t", clGreen)}},
      // i(t) to graph 3, where it is drawn last.
      {"MovedToGraph3",
       [](TGraphsFrame& f) {
         PickItem(f.GraphChannelComboBox, 1);
         PickItem(f.DstGraphComboBox, 2);
       },
       {"Graph 1", Line("v(t)", clBlue), "Graph 2", Line("p(t)", clFuchsia), Line("P", clGreen),
        "Graph 3", Line("P_t", clRed), Line("Q_t", clBlue), Line("P_P_t", clGreen),
        Line("i(t)", clRed)}},
      // The name edit redraws nothing, yet the legend follows.
      {"Renamed",
       [](TGraphsFrame& f) {
         PickItem(f.VerticalChannelComboBox, 0);
         TypeOver(f.VerticalNameEdit, "u(t)");
       },
       {"Graph 1", Line("u(t)", clBlue), "Graph 2", Line("p(t)", clFuchsia), Line("P", clGreen),
        "Graph 3", Line("P_t", clRed), Line("Q_t", clBlue), Line("P_P_t", clGreen),
        Line("i(t)", clRed)}},
      // A new colour alone, the channel still shown.
      {"ColourAlone",
       [](TGraphsFrame& f) {
         TColorDialog::SetExecuteHook([](TColor) -> std::optional<TColor> { return clLime; });
         ClickWidget(f.VerticalColorPanel);
       },
       {"Graph 1", Line("u(t)", clLime), "Graph 2", Line("p(t)", clFuchsia), Line("P", clGreen),
        "Graph 3", Line("P_t", clRed), Line("Q_t", clBlue), Line("P_P_t", clGreen),
        Line("i(t)", clRed)}},
      {"Hidden",
       [](TGraphsFrame& f) { ClickWidget(f.VerticalDisplayChannelCheckBox); },
       {"Graph 1", Line("u(t) (hidden)", clLime), "Graph 2", Line("p(t)", clFuchsia),
        Line("P", clGreen), "Graph 3", Line("P_t", clRed), Line("Q_t", clBlue),
        Line("P_P_t", clGreen), Line("i(t)", clRed)}},
      // Two graphs: graph 3's channels stand on the last graph.
      {"TwoGraphs",
       [](TGraphsFrame& f) { PickItem(f.NbGraphsComboBox, 1); },
       {"Graph 1", Line("u(t) (hidden)", clLime), "Graph 2", Line("i(t)", clRed),
        Line("p(t)", clFuchsia), Line("P", clGreen), Line("P_t", clRed), Line("Q_t", clBlue),
        Line("P_P_t", clGreen)}},
  };
  for (const LegendStep& step : steps) {
    SCOPED_TRACE(step.name);
    step.act(Frame());
    EXPECT_EQ(Legend(), step.legend);
  }

  // The phasor diagram takes the voltage's new colour when it is painted next.
  Window().PhasorImage->Widget()->repaint();
  const TBitmap& phasors = Window().PhasorImage->Bitmap();
  const TPictureGeometry g = PhasorGeometry(phasors.Width(), phasors.Height());
  EXPECT_EQ(phasors.Canvas().Pixel(g.Origin.X + g.Unit / 2, g.Origin.Y), clLime);
}

// Resting the mouse on a graph: the toolkit asks the image for a tooltip, and the
// readout answers with the time and values at that column; the bitmap stays as it was.
TEST_F(AnalysisWindowTest, GraphReadoutShowsTheColumnUnderTheMouse) {
  SetPhase(-60);
  const TMyGraph& graph = *Frame().Graph(0);
  QWidget* image = graph.Image->Widget();
  const TBitmap& bitmap = graph.Image->Bitmap();
  const std::vector<uint32_t> before(bitmap.Bits(), bitmap.Bits() + bitmap.PixelCount());
  const QPoint at(graph.Channel(0)->Points[128].X, image->height() / 2);
  QHelpEvent help(QEvent::ToolTip, at, image->mapToGlobal(at));
  QApplication::sendEvent(image, &help);
  EXPECT_EQ(QToolTip::text().toStdString(),
            "t = 12.500 s\nv(t) = -1.000 of the peak\ni(t) = -0.500 of the peak");
  EXPECT_TRUE(std::equal(before.begin(), before.end(), bitmap.Bits()));
  QToolTip::hideText();
}

TEST_F(AnalysisWindowTest, MainWindowIsTheSameWithTheWindowOpen) {
  const apptest::Observed closed = apptest::Sweep(*form_);
  Item()->trigger();
  ASSERT_TRUE(Window().Visible());
  const apptest::Observed open = apptest::Sweep(*form_);
  EXPECT_EQ(open.Events, closed.Events);
  EXPECT_EQ(open.Readouts, closed.Readouts);
  ASSERT_EQ(open.Bitmaps.size(), closed.Bitmaps.size());
  for (size_t i = 0; i < open.Bitmaps.size(); ++i) {
    EXPECT_TRUE(open.Bitmaps[i] == closed.Bitmaps[i]) << "bitmap " << i;
  }
  EXPECT_GT(std::count(open.Events.begin(), open.Events.end(), "RedrawGraphs"), 20);
}

}  // namespace
