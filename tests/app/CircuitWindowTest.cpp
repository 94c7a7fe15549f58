// The circuit window on the real main window, driven through its controls: the View
// menu that opens it, the link that sets the phase track bar from the circuit as a
// user's move does, the hand move that turns the link off, a bad input that changes
// nothing, and a main window that looks and behaves the same with the window open.

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/PowerAnalysis.h"
#include "app/MainForm.h"
#include "app/ShownMainWindow.h"
#include "app/windows/AnalysisForm.h"
#include "app/windows/CircuitForm.h"
#include "platform/controls/LiveText.h"
#include "scope/GraphFrameUnit.h"
#include "scope/support/UserActions.h"

namespace {

using frame_test::ClickWidget;
using frame_test::PickItem;
using frame_test::TypeOver;

constexpr int kZero = 90;  // the track bar's position for 0 degrees

class CircuitWindowTest : public apptest::ShownMainWindowTest {
 protected:
  QAction* Item() const { return form_->ViewItem<TCircuitForm>()->Action(); }
  TCircuitForm& Window() const { return *form_->Window<TCircuitForm>(); }
  int Phase() const { return form_->PhaseTrackBar->Position() - kZero; }

  // The shown value of the result line with this caption.
  std::string Result(const std::string& caption) const {
    for (size_t i = 0; i < Window().ResultCaptions.size(); ++i) {
      if (Window().ResultCaptions[i]->Visible() &&
          Window().ResultCaptions[i]->Caption() == caption) {
        return Window().ResultValues[i]->Caption();
      }
    }
    return "(no row " + caption + ")";
  }
};

TEST_F(CircuitWindowTest, ViewMenuOpensTheWindowBesideAUsableMainWindow) {
  ASSERT_GE(form_->View->Count(), 2);
  EXPECT_EQ(form_->View->Items(1), form_->ViewItem<TCircuitForm>());
  EXPECT_EQ(Item()->text().toStdString(), "&Circuit");
  EXPECT_EQ(Item()->shortcut(), QKeySequence("Ctrl+Shift+R"));
  // No other item of the window's menus has the same key.
  for (QAction* other : form_->Widget()->findChildren<QAction*>()) {
    if (other != Item()) {
      EXPECT_NE(other->shortcut(), Item()->shortcut()) << other->text().toStdString();
    }
  }

  // The key opens it, as the item does.
  form_->Widget()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form_->Widget()));
  QTest::keyClick(form_->Widget(), Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_NE(form_->Window<TCircuitForm>(), nullptr);
  QWidget* window = Window().Widget();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  EXPECT_FALSE(window->isModal());
  EXPECT_TRUE(Item()->isChecked());
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(window);
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), "Circuit");
  EXPECT_TRUE(accessible->role() == QAccessible::Window ||
              accessible->role() == QAccessible::Dialog);
  // The example, and its scale on the graphs; opening moved nothing.
  EXPECT_EQ(Result("Supply current I (rms)"), "4.60 A");
  EXPECT_EQ(Result("Supply current I (peak)"), "6.51 A");
  EXPECT_EQ(Result("Power factor"), "0.800 lagging");
  EXPECT_NE(Window().ScaleLabel->Caption().find("1 on the graphs = 325 V peak, 6.51 A peak"),
            std::string::npos);
  EXPECT_EQ(Phase(), 0);

  QTest::keyClick(window, Qt::Key_Escape);
  EXPECT_FALSE(window->isVisible());
  EXPECT_FALSE(Item()->isChecked());
}

// The link sets the track bar to the whole degree of the circuit's phase, and the main
// window and the Power Analysis window follow as after a user's move; a change of the
// circuit moves it again; a move by hand turns it off, and turning it on moves the
// track bar back.
TEST_F(CircuitWindowTest, TheLinkMovesTheTrackBarUntilAHandMove) {
  form_->ViewItem<TAnalysisForm>()->Action()->trigger();
  Item()->trigger();
  TCircuitForm& window = Window();
  ClickWidget(window.LinkCheckBox);
  ASSERT_TRUE(window.LinkOn());
  EXPECT_EQ(Phase(), -37);
  EXPECT_EQ(form_->PhaseLabel->Caption(), "-37\u00BA");
  // The Power Analysis window: the circuit's phi exact, and measured at the slider's.
  EXPECT_EQ(form_->Window<TAnalysisForm>()->ExactLabels[vrPhase]->Caption(), "-36.9");
  EXPECT_EQ(form_->Window<TAnalysisForm>()->MeasuredLabels[vrPhase]->Caption(), "-37.0");
  EXPECT_NE(window.LinkLabel->Caption().find("-37"), std::string::npos);

  // R = 20 ohm with X_L = 30 ohm: phi = -56.3 degrees.
  TypeOver(window.ElementEdits[0], "20");
  EXPECT_EQ(Phase(), -56);
  // Corrected to unity: 0.
  PickItem(window.CorrectionComboBox, 2);
  TypeOver(window.CorrectionEdit, "1");
  EXPECT_EQ(Result("Power factor"), "1.000 unity");
  EXPECT_EQ(Phase(), 0);

  // A key on the track bar is the user's move: the link lets go and says so.
  form_->PhaseTrackBar->Widget()->setFocus();
  QTest::keyClick(form_->PhaseTrackBar->Widget(), Qt::Key_Left);
  EXPECT_EQ(Phase(), -1);
  EXPECT_FALSE(window.LinkOn());
  EXPECT_NE(window.LinkLabel->Caption().find("moved by hand"), std::string::npos);
  TypeOver(window.CorrectionEdit, "0.95");
  EXPECT_EQ(Phase(), -1);
  ClickWidget(window.LinkCheckBox);
  EXPECT_EQ(Phase(), -18);  // 0.95 lagging
}

// While the link is on, the Power Analysis window gives the circuit's values in its
// units: Exact at phi exact, Measured from the graphs at the slider's whole degree
// scaled to the circuit's peaks, the two within the rounding of phi; with the link off
// it is per unit again, as without a circuit.
TEST_F(CircuitWindowTest, PowerAnalysisInTheCircuitsUnitsWhileLinked) {
  form_->ViewItem<TAnalysisForm>()->Action()->trigger();
  Item()->trigger();
  TAnalysisForm& analysis = *form_->Window<TAnalysisForm>();
  const auto exact = [&analysis](int row) { return analysis.ExactLabels[row]->Caption(); };
  const auto measured = [&analysis](int row) {
    return std::stod(analysis.MeasuredLabels[row]->Caption());
  };
  EXPECT_EQ(analysis.RowLabels[vrActive]->Caption(), "Active power P (pu)");
  Window().SetLink(true);
  EXPECT_EQ(analysis.RowLabels[vrActive]->Caption(), "Active power P (W)");
  EXPECT_EQ(analysis.RowLabels[vrVoltage]->Caption(), "Voltage Vrms (V)");
  EXPECT_EQ(exact(vrPhase), "-36.9");
  const TCircuitResults& circuit = Window().Model().Results();
  const double s = circuit.Supply.ApparentPower;
  EXPECT_EQ(exact(vrActive), PowerNumberText(circuit.Supply.ActivePower));
  EXPECT_EQ(exact(vrReactive), PowerNumberText(circuit.Supply.ReactivePower));
  EXPECT_EQ(exact(vrApparent), PowerNumberText(s));
  EXPECT_EQ(exact(vrVoltage), "230.000");
  EXPECT_EQ(exact(vrCurrent), "4.600");
  EXPECT_EQ(exact(vrPowerFactor), "0.800 lagging");
  EXPECT_NEAR(s, 1058.0, 0.5);
  // At -37 instead of -36.87 degrees: S cos(37), S sin(37); the rms values scale back
  // to the circuit's. The samples are floats: within 1e-6 of the peaks.
  const double rad = 37.0 * 3.141592653589793 / 180.0;
  EXPECT_NEAR(measured(vrPhase), -37.0, 1e-3);
  EXPECT_NEAR(measured(vrActive), s * std::cos(rad), 2e-3);
  EXPECT_NEAR(measured(vrReactive), s * std::sin(rad), 2e-3);
  EXPECT_NEAR(measured(vrApparent), s, 2e-3);
  EXPECT_NEAR(measured(vrVoltage), 230.0, 1e-3);
  EXPECT_NEAR(measured(vrCurrent), circuit.Supply.CurrentRms, 1e-3);
  // A change of the supply that leaves phi as it was still shows: twice the voltage,
  // twice the current, four times the power.
  frame_test::TypeOver(Window().VoltageEdit, "460");
  EXPECT_EQ(exact(vrVoltage), "460.000");
  EXPECT_EQ(exact(vrApparent), PowerNumberText(4.0 * s));
  EXPECT_EQ(Window().PresetComboBox->ItemIndex(), 2);  // "Custom"
  // The 120 V, 60 Hz preset sets both edits.
  PickItem(Window().PresetComboBox, 1);
  EXPECT_EQ(Window().VoltageEdit->Text(), "120");
  EXPECT_EQ(Window().FrequencyEdit->Text(), "60");
  EXPECT_EQ(exact(vrVoltage), "120.000");

  // By hand: per unit again.
  QTest::keyClick(form_->PhaseTrackBar->Widget(), Qt::Key_Right);
  EXPECT_FALSE(Window().LinkOn());
  EXPECT_EQ(analysis.RowLabels[vrActive]->Caption(), "Active power P (pu)");
  EXPECT_EQ(exact(vrApparent), "1.000");
  EXPECT_EQ(exact(vrPhase), "-41.0");  // one right of -42 (60 Hz)
}

// Tab reaches every input and the link, in the window's order.
TEST_F(CircuitWindowTest, TabReachesEveryInput) {
  Item()->trigger();
  TCircuitForm& w = Window();
  QWidget* window = w.Widget();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  std::vector<const TControl*> inputs = {
      w.PresetComboBox, w.VoltageEdit,  w.FrequencyEdit, w.ConnectionComboBox, w.CorrectionComboBox,
      w.CorrectionEdit, w.DurationEdit, w.PriceEdit,     w.LinkCheckBox};
  for (size_t i = 0; i < w.ElementEdits.size(); ++i) {
    inputs.push_back(w.ElementCheckBoxes[i]);
    inputs.push_back(w.ElementEdits[i]);
  }
  w.PresetComboBox->Widget()->setFocus();
  std::set<const QWidget*> reached;
  for (int i = 0; i < 40; ++i) {
    reached.insert(QApplication::focusWidget());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  for (const TControl* input : inputs) {
    const QWidget* widget = input->Widget();
    EXPECT_TRUE(std::any_of(reached.begin(), reached.end(), [widget](const QWidget* r) {
      return r == widget || (r != nullptr && widget->isAncestorOf(r));
    })) << input->Widget()->accessibleName().toStdString();
  }
}

// A bad input says what is wrong and changes nothing: not the results, not the track
// bar.
TEST_F(CircuitWindowTest, ABadInputChangesNothing) {
  Item()->trigger();
  TCircuitForm& window = Window();
  window.SetLink(true);
  ASSERT_EQ(Phase(), -37);
  const struct {
    TEdit* edit;
    const char* text;
    const char* message;
  } cases[] = {
      // Typed a key at a time: "-" and "-4" are bad on the way.
      {window.ElementEdits[0], "-40", "R must be a number above 0"},
      {window.ElementEdits[1], "ninety", "L: 'ninety' is not a number"},
      // Every text on the way is bad too: "0", "0." and "0.5" are below 1 V.
      {window.VoltageEdit, "0.5", "the supply voltage must be from 1 V to 100 kV rms"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string before = c.edit->Text();
    TypeOver(c.edit, c.text);
    EXPECT_NE(window.MessageLabel->Caption().find(c.message), std::string::npos)
        << window.MessageLabel->Caption();
    EXPECT_EQ(Result("Supply current I (rms)"), "4.60 A");
    EXPECT_EQ(Phase(), -37);
    TypeOver(c.edit, before);
    EXPECT_EQ(window.MessageLabel->Caption(), "");
  }
}

// With the window open and the link off, and after it has closed, the main window
// shows and does over a sweep exactly what it does without it; a move by the link is
// a user's move, event for event.
TEST_F(CircuitWindowTest, MainWindowIsTheSameWithTheWindowOpenAndClosed) {
  const apptest::Observed never = apptest::Sweep(*form_);
  Item()->trigger();
  const apptest::Observed open = apptest::Sweep(*form_);
  Item()->trigger();
  ASSERT_FALSE(Window().Visible());
  const apptest::Observed closed = apptest::Sweep(*form_);
  for (const apptest::Observed* seen : {&open, &closed}) {
    EXPECT_EQ(seen->Events, never.Events);
    EXPECT_EQ(seen->Readouts, never.Readouts);
    EXPECT_TRUE(seen->Bitmaps == never.Bitmaps);
  }
  EXPECT_GT(std::count(never.Events.begin(), never.Events.end(), "RedrawGraphs"), 20);

  // The same move, by the user and by the link.
  std::vector<std::string> byUser;
  std::vector<std::string> byLink;
  Frame().Recorder = [&byUser](std::string_view event) { byUser.emplace_back(event); };
  form_->PhaseTrackBar->SetPosition(kZero - 37);
  const std::string userReadout = form_->PhaseLabel->Caption();
  std::vector<uint32_t> userBitmap(
      Frame().Graph(0)->Image->Bitmap().Bits(),
      Frame().Graph(0)->Image->Bitmap().Bits() + Frame().Graph(0)->Image->Bitmap().PixelCount());
  Frame().Recorder = nullptr;
  form_->PhaseTrackBar->SetPosition(kZero);
  Frame().Recorder = [&byLink](std::string_view event) { byLink.emplace_back(event); };
  Item()->trigger();
  Window().SetLink(true);
  Frame().Recorder = nullptr;
  EXPECT_EQ(byLink, byUser);
  EXPECT_EQ(byLink.size(), 1u);
  EXPECT_EQ(form_->PhaseLabel->Caption(), userReadout);
  EXPECT_TRUE(
      std::equal(userBitmap.begin(), userBitmap.end(), Frame().Graph(0)->Image->Bitmap().Bits()));
}

}  // namespace
