// What screen readers read of the program, through Qt's accessibility interface (which
// the AT-SPI bridge serves): the windows' roles, each control's name and role (one
// table for every window, the Power Analysis window's among them), the
// hints as descriptions, the track bar's value as the phase, the graphs' names as
// channels move, the circuit window's inputs and results, and the application's name.

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/AboutForm.h"
#include "app/MainForm.h"
#include "app/ShownMainWindow.h"
#include "app/windows/AnalysisForm.h"
#include "app/windows/CircuitForm.h"
#include "app/windows/CursorsForm.h"
#include "platform/controls/LiveText.h"
#include "render/MyGraph.h"
#include "scope/GraphFrameUnit.h"

namespace {

std::string Read(const TControl* control, QAccessible::Text text) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control->Widget());
  return face == nullptr ? "(none)" : face->text(text).toStdString();
}

// A control's name as a screen reader reads it. A combo box's own name is its
// current item on this platform; its label comes as the "labelled by" relation.
std::string NameOf(const TControl* control) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control->Widget());
  if (face == nullptr) {
    return "(none)";
  }
  if (face->role() == QAccessible::ComboBox) {
    for (const auto& [other, relation] : face->relations(QAccessible::Label)) {
      return other->text(QAccessible::Name).toStdString();
    }
    return "(no label)";
  }
  return face->text(QAccessible::Name).toStdString();
}

QAccessible::Role RoleOf(const TControl* control) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control->Widget());
  return face == nullptr ? QAccessible::NoRole : face->role();
}

using AccessibilityTest = apptest::ShownMainWindowTest;

TEST_F(AccessibilityTest, EveryControlHasANameAndARole) {
  const TGraphsFrame& f = Frame();
  // With Energy Shading on, so that the analysis window shows its energy rows.
  form_->ViewEnergyShading->Click();
  form_->ViewItem<TAnalysisForm>()->Action()->trigger();
  ASSERT_NE(form_->Window<TAnalysisForm>(), nullptr);
  const TAnalysisForm& a = *form_->Window<TAnalysisForm>();
  ASSERT_GE(a.LegendLines.size(), 2u);
  struct NameCase {
    const TControl* control;
    const char* name;
    QAccessible::Role role;
  };
  const NameCase cases[] = {
      {form_.get(), "Kelvane Simulator", QAccessible::Window},
      {about_.get(), "About", QAccessible::Dialog},
      {form_->PhaseTrackBar, "Phase Difference", QAccessible::Slider},
      {form_->PhaseLabel, "0 degrees", QAccessible::StaticText},
      {f.VerticalChannelComboBox, "Channel", QAccessible::ComboBox},
      {f.VerticalDisplayChannelCheckBox, "Display", QAccessible::CheckBox},
      {f.VerticalScaleComboBox, "Scale (/div)", QAccessible::ComboBox},
      {f.VerticalPositionEdit, "Position", QAccessible::EditableText},
      {f.VerticalPositionUpDown, "Position", QAccessible::SpinBox},
      {f.VerticalNameEdit, "Name", QAccessible::EditableText},
      {f.VerticalColorPanel, "Color", QAccessible::Button},
      {f.TimebaseTimePerDivComboBox, "Time (/div)", QAccessible::ComboBox},
      {f.SamplePeriodEdit, "Sample Period (ms)", QAccessible::EditableText},
      {f.TriggerModeRadioGroup, "Mode", QAccessible::Grouping},
      {f.TriggerChannelComboBox, "Channel", QAccessible::ComboBox},
      {f.TriggerSlopeComboBox, "Slope", QAccessible::ComboBox},
      {f.TriggerLevelEdit, "Level (V)", QAccessible::EditableText},
      {f.TriggerLevelUpDown, "Level (V)", QAccessible::SpinBox},
      {f.TriggerShowCheckBox, "Show", QAccessible::CheckBox},
      {f.NbGraphsComboBox, "# of Graphs", QAccessible::ComboBox},
      {f.GridStyleComboBox, "Grid Style", QAccessible::ComboBox},
      {f.GraphChannelComboBox, "Channel", QAccessible::ComboBox},
      {f.DstGraphComboBox, "Graph", QAccessible::ComboBox},
      {f.Graph(0)->Image, "Graph 1: v(t), i(t)", QAccessible::Graphic},
      {f.Graph(2)->Image, "Graph 3: P_t, Q_t, P_P_t", QAccessible::Graphic},
      {about_->OK, "OK", QAccessible::Button},
      {about_->AboutImage, "Voltage and current phasors and the power triangle",
       QAccessible::Graphic},
      // The Power Analysis window, at the start-up phase 0: each number reads with its
      // row, its column and its unit.
      {&a, "Power Analysis", QAccessible::Window},
      {a.ValuesGroupBox, "Values", QAccessible::Grouping},
      {a.RowLabels[vrActive], "Active power P (pu)", QAccessible::StaticText},
      {a.ExactLabels[vrActive], "Active power P, exact, 1.000 per unit", QAccessible::StaticText},
      {a.MeasuredLabels[vrPowerFactor], "Power factor, measured, 1.000 unity",
       QAccessible::StaticText},
      {a.LegendGroupBox, "Traces", QAccessible::Grouping},
      {a.LegendLines[0].Text, "Graph 1", QAccessible::StaticText},
      {a.LegendLines[1].Text, "v(t)", QAccessible::StaticText},
      {a.PhasorGroupBox, "Phasors", QAccessible::Grouping},
      {a.PhasorImage, "Phasor diagram", QAccessible::Graphic},
      {a.TriangleGroupBox, "Power triangle", QAccessible::Grouping},
      {a.TriangleImage, "Power triangle", QAccessible::Graphic},
      {a.CopyValuesButton, "Copy Values", QAccessible::Button},
      {a.EnergyGroupBox, "Energy per cycle", QAccessible::Grouping},
      {a.EnergyRowLabels[TAnalysisForm::erDelivered], "Energy delivered per cycle (pu\u00B7T)",
       QAccessible::StaticText},
      {a.EnergyExactLabels[TAnalysisForm::erDelivered],
       "Energy delivered per cycle, exact, 1.000 per unit times the period",
       QAccessible::StaticText},
      {a.EnergyMeasuredLabels[TAnalysisForm::erReturned],
       "Energy returned per cycle, measured, 0.000 per unit times the period",
       QAccessible::StaticText},
      {a.EnergyMeasuredLabels[TAnalysisForm::erNet],
       "Net energy per cycle, measured, 1.000 per unit times the period", QAccessible::StaticText},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NameOf(c.control), c.name);
    EXPECT_EQ(RoleOf(c.control), c.role);
  }
}

// The circuit window: every input by its label, every result a label of its own with
// its row's caption as the description, the pictures by their titles.
TEST_F(AccessibilityTest, CircuitWindowControlsHaveNamesAndRoles) {
  form_->ViewItem<TCircuitForm>()->Click();
  ASSERT_NE(form_->Window<TCircuitForm>(), nullptr);
  const TCircuitForm& w = *form_->Window<TCircuitForm>();
  struct NameCase {
    const TControl* control;
    const char* name;
    QAccessible::Role role;
  };
  const NameCase cases[] = {
      {&w, "Circuit", QAccessible::Window},
      {w.PresetComboBox, "Preset", QAccessible::ComboBox},
      {w.VoltageEdit, "Voltage (V rms)", QAccessible::EditableText},
      {w.FrequencyEdit, "Frequency (Hz)", QAccessible::EditableText},
      {w.ConnectionComboBox, "Connection", QAccessible::ComboBox},
      {w.ElementCheckBoxes[0], "R (\u03A9)", QAccessible::CheckBox},
      {w.ElementEdits[0], "R (\u03A9)", QAccessible::EditableText},
      {w.ElementEdits[1], "L (H)", QAccessible::EditableText},
      {w.ElementEdits[2], "C (F)", QAccessible::EditableText},
      {w.CorrectionComboBox, "Capacitor", QAccessible::ComboBox},
      {w.CorrectionEdit, "Value (F or PF)", QAccessible::EditableText},
      {w.DurationEdit, "Duration (h)", QAccessible::EditableText},
      {w.PriceEdit, "Price per kWh", QAccessible::EditableText},
      {w.LinkCheckBox, "Set the phase from the circuit", QAccessible::CheckBox},
      {w.ResultValues[0], "Supply voltage V (rms), result, 230 volts", QAccessible::StaticText},
      {w.ImpedanceImage, "Impedance triangle", QAccessible::Graphic},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NameOf(c.control), c.name);
    EXPECT_EQ(RoleOf(c.control), c.role);
  }
  EXPECT_EQ(Read(w.ResultValues[0], QAccessible::Description), "Supply voltage V (rms)");
  EXPECT_EQ(Read(w.ElementEdits[1], QAccessible::Description),
            "a value with an optional SI prefix, e.g. 95.5m or 106.1u");
}

// The Cursors window as it opens: its numbers read as the texts they show, with their
// row and column as the description.
TEST_F(AccessibilityTest, CursorsWindowControlsHaveNamesAndRoles) {
  form_->ViewItem<TCursorsForm>()->Action()->trigger();
  ASSERT_NE(form_->Window<TCursorsForm>(), nullptr);
  const TCursorsForm& w = *form_->Window<TCursorsForm>();
  using F = TCursorsForm;
  struct NameCase {
    const TControl* control;
    const char* name;
    QAccessible::Role role;
  };
  const NameCase cases[] = {
      {&w, "Cursors", QAccessible::Window},
      {w.ReadoutGroupBox, "Readout", QAccessible::Grouping},
      {w.ColumnLabels[F::coA], "Cursor A", QAccessible::StaticText},
      {w.ColumnLabels[F::coDelta], "B \u2212 A", QAccessible::StaticText},
      {w.RowLabels[F::kTimeRow], "Time t (s)", QAccessible::StaticText},
      {w.Values[F::kTimeRow][F::coA], "17.500", QAccessible::StaticText},
      {w.Values[F::kTimeRow][F::coDelta], "5.000", QAccessible::StaticText},
      {w.RowLabels[F::kFirstChannelRow], "v(t) (of the peak)", QAccessible::StaticText},
      {w.PhaseText, "Snap A to v(t) and B to i(t) to read the phase", QAccessible::StaticText},
      {w.ControlsGroupBox, "Cursors", QAccessible::Grouping},
      {w.ActiveRadioGroup, "Keys move", QAccessible::Grouping},
      {w.SnapChannelComboBox, "Snap to", QAccessible::ComboBox},
      {w.SnapAButton, "Snap A", QAccessible::Button},
      {w.SnapBButton, "Snap B", QAccessible::Button},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NameOf(c.control), c.name);
    EXPECT_EQ(RoleOf(c.control), c.role);
  }
  EXPECT_EQ(Read(w.Values[F::kTimeRow][F::coB], QAccessible::Description), "Time t (s), cursor B");
  EXPECT_EQ(Read(w.Values[F::kFirstChannelRow + 1][F::coA], QAccessible::Description),
            "i(t) (of the peak), cursor A");
  EXPECT_EQ(Read(w.Values[F::kDegreesRow][F::coDelta], QAccessible::Description),
            "as \u00B0 of the voltage cycle, between the cursors");
  EXPECT_EQ(Read(w.PhaseText, QAccessible::Description), "Between the cursors");
}

TEST_F(AccessibilityTest, HintsAreDescriptions) {
  EXPECT_EQ(Read(Frame().VerticalScaleComboBox, QAccessible::Description),
            "The vertical scale in V/div");
  EXPECT_EQ(Read(Frame().TriggerLevelUpDown, QAccessible::Description), "Choose the trigger level");
  // A number of the Power Analysis window says which row and column it stands in.
  form_->ViewItem<TAnalysisForm>()->Action()->trigger();
  ASSERT_NE(form_->Window<TAnalysisForm>(), nullptr);
  EXPECT_EQ(Read(form_->Window<TAnalysisForm>()->ExactLabels[vrActive], QAccessible::Description),
            "Active power P (pu), exact");
  EXPECT_EQ(
      Read(form_->Window<TAnalysisForm>()->MeasuredLabels[vrReactive], QAccessible::Description),
      "Reactive power Q (pu), measured");
  // Only the grid style shows its hint, as the form has it.
  EXPECT_TRUE(Frame().VerticalScaleComboBox->Widget()->toolTip().isEmpty());
  EXPECT_EQ(Frame().GridStyleComboBox->Widget()->toolTip().toStdString(), "Changes the grid style");
}

// The track bar's value is the phase itself, -90 to 90, and it and the readout read
// it in words ("\u221218 degrees"); the readout's visible text stays "-18\u00BA".
TEST_F(AccessibilityTest, TrackBarReadsThePhase) {
  struct PhaseCase {
    int position;
    const char* shown;
    const char* spoken;
  };
  for (const PhaseCase& c :
       {PhaseCase{90, "0\u00BA", "0 degrees"}, PhaseCase{72, "-18\u00BA", "\u221218 degrees"},
        PhaseCase{89, "-1\u00BA", "\u22121 degree"}, PhaseCase{180, "90\u00BA", "90 degrees"},
        PhaseCase{0, "-90\u00BA", "\u221290 degrees"}}) {
    SCOPED_TRACE(c.spoken);
    form_->PhaseTrackBar->SetPosition(c.position);
    EXPECT_EQ(Read(form_->PhaseTrackBar, QAccessible::Value), c.spoken);
    EXPECT_EQ(Read(form_->PhaseLabel, QAccessible::Name), c.spoken);
    EXPECT_EQ(RoleOf(form_->PhaseLabel), QAccessible::StaticText);
    EXPECT_EQ(form_->PhaseLabel->Caption(), c.shown);
  }
  QAccessibleValueInterface* value =
      QAccessible::queryAccessibleInterface(form_->PhaseTrackBar->Widget())->valueInterface();
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->currentValue().toInt(), -90);
  EXPECT_EQ(value->minimumValue().toInt(), -90);
  EXPECT_EQ(value->maximumValue().toInt(), 90);
  // A screen reader that sets the value sets the phase.
  value->setCurrentValue(-60);
  QApplication::processEvents();
  EXPECT_EQ(form_->Phase(), -60);
  EXPECT_EQ(form_->PhaseLabel->Caption(), "-60\u00BA");
}

// The Power Analysis window's numbers are stops of the Tab key, row by row, exact before
// measured, then the Copy Values button; each reads its row, column and unit.
TEST_F(AccessibilityTest, TabReadsThePowerAnalysisRowByRow) {
  form_->SetPhase(-60);
  form_->ViewItem<TAnalysisForm>()->Action()->trigger();
  ASSERT_NE(form_->Window<TAnalysisForm>(), nullptr);
  TAnalysisForm& a = *form_->Window<TAnalysisForm>();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(a.Widget()));
  a.Widget()->activateWindow();
  a.ExactLabels[0]->Widget()->setFocus(Qt::TabFocusReason);
  std::vector<const TControl*> expected;
  for (size_t row = 0; row < vrCount; ++row) {
    expected.push_back(a.ExactLabels[row]);
    expected.push_back(a.MeasuredLabels[row]);
  }
  expected.push_back(a.CopyValuesButton);
  for (size_t i = 1; i < expected.size(); ++i) {
    SCOPED_TRACE("stop " + std::to_string(i));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), expected[i]->Widget());
  }
  EXPECT_EQ(Read(a.ExactLabels[vrActive], QAccessible::Name),
            "Active power P, exact, 0.500 per unit");
  EXPECT_EQ(Read(a.MeasuredLabels[vrPhase], QAccessible::Name),
            "Phase \u03C6, measured, -60.0 degrees");
  EXPECT_EQ(Read(a.ExactLabels[vrPowerFactor], QAccessible::Name),
            "Power factor, exact, 0.500 lagging");
}

// The Circuit window's results are stops of the Tab key, line by line; each reads its
// row, the column and its value with the unit in words.
TEST_F(AccessibilityTest, TabReadsTheCircuitResultsLineByLine) {
  form_->ViewItem<TCircuitForm>()->Click();
  ASSERT_NE(form_->Window<TCircuitForm>(), nullptr);
  TCircuitForm& w = *form_->Window<TCircuitForm>();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w.Widget()));
  w.Widget()->activateWindow();
  std::vector<const TControl*> shown;
  for (const TLiveText* value : w.ResultValues) {
    if (value->Widget()->isVisibleTo(w.Widget())) {
      shown.push_back(value);
    }
  }
  ASSERT_GE(shown.size(), 2U);
  shown.front()->Widget()->setFocus(Qt::TabFocusReason);
  for (size_t i = 1; i < shown.size(); ++i) {
    SCOPED_TRACE("stop " + std::to_string(i));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), shown[i]->Widget());
  }
  struct SpokenCase {
    size_t line;
    const char* name;
  };
  for (const SpokenCase& c : {
           SpokenCase{2, "Frequency f, result, 50.0 hertz"},
           SpokenCase{3, "Reactance X_L, result, 30.0 ohms"},
           SpokenCase{5, "Angle of the impedance, result, 36.9 degrees"},
           SpokenCase{8, "Phase \u03C6, exact, result, -36.9 degrees"},
           SpokenCase{9, "Active power P, result, 846 watts"},
           SpokenCase{11, "Apparent power S, result, 1058 volt-amperes"},
           SpokenCase{12, "Power factor, result, 0.800 lagging"},
       }) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Read(w.ResultValues.at(c.line), QAccessible::Name), c.name);
  }
  // Another circuit reads anew: a capacitor's microfarads.
  w.CorrectionComboBox->SetItemIndex(1);
  w.CorrectionEdit->SetText("60u");
  w.UpdateCircuit();
  bool found = false;
  for (const TLiveText* value : w.ResultValues) {
    found = found ||
            Read(value, QAccessible::Name) == "Correction capacitor C, result, 60.0 microfarads";
  }
  EXPECT_TRUE(found);
}

// A channel moved to another graph, or renamed, shows in the graphs' names at once.
TEST_F(AccessibilityTest, GraphNamesFollowTheirChannels) {
  TGraphsFrame& f = Frame();
  f.GraphChannelComboBox->SetItemIndex(2);
  f.GraphChannelComboBoxChange(nullptr);
  f.DstGraphComboBox->SetItemIndex(0);
  f.DstGraphComboBoxChange(nullptr);
  EXPECT_EQ(Read(f.Graph(0)->Image, QAccessible::Name), "Graph 1: v(t), i(t), p(t)");
  EXPECT_EQ(Read(f.Graph(1)->Image, QAccessible::Name), "Graph 2: P");

  f.VerticalChannelComboBox->SetItemIndex(1);
  f.VerticalChannelComboBoxChange(nullptr);
  f.VerticalNameEdit->SetText("amps");
  f.VerticalDisplayChannelCheckBox->SetChecked(false);
  EXPECT_EQ(Read(f.Graph(0)->Image, QAccessible::Name), "Graph 1: v(t), p(t)");
  f.VerticalDisplayChannelCheckBox->SetChecked(true);
  EXPECT_EQ(Read(f.Graph(0)->Image, QAccessible::Name), "Graph 1: v(t), amps, p(t)");
}

// The application is named by the main window's caption, and Qt adds nothing to the
// windows' titles.
TEST_F(AccessibilityTest, ApplicationNameIsTheCaption) {
  EXPECT_EQ(QGuiApplication::applicationDisplayName().toStdString(), "Kelvane Simulator");
  EXPECT_EQ(QAccessible::queryAccessibleInterface(qApp)->text(QAccessible::Name).toStdString(),
            "Kelvane Simulator");
  EXPECT_EQ(about_->Widget()->windowTitle().toStdString(), "About");
  EXPECT_EQ(form_->Widget()->windowTitle().toStdString(), "Kelvane Simulator");
  EXPECT_EQ(QGuiApplication::desktopFileName().toStdString(), "kelvane-simulator");
  EXPECT_FALSE(QApplication::windowIcon().isNull());
}

}  // namespace

namespace {

// The View menu's items as a screen reader reads them: each name, whether it takes a
// check mark and whether it has it, and its shortcut key (its letter after Alt without
// one).
TEST_F(AccessibilityTest, ViewMenuItemsReadTheirNamesAndCheckMarks) {
  form_->ViewPresentation->Action()->trigger();
  auto* bar = form_->Widget()->findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  QMenu* view = nullptr;
  for (QAction* top : bar->actions()) {
    if (top->text() == "&View") view = top->menu();
  }
  ASSERT_NE(view, nullptr);
  QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(view);
  ASSERT_NE(menu, nullptr);
  struct ItemCase {
    const char* name;
    bool checkable;
    bool checked;
    const char* keys;
  };
  const ItemCase cases[] = {
      {"Power Analysis", true, false, "Ctrl+Shift+A"},
      {"Colour-blind-safe colours", true, false, "Alt+b"},
      {"Presentation", true, true, "Ctrl+Shift+P"},
      {"Arrange Windows", false, false, "Ctrl+Shift+W"},
  };
  for (const ItemCase& c : cases) {
    SCOPED_TRACE(c.name);
    QAccessibleInterface* item = nullptr;
    for (int i = 0; i < menu->childCount(); ++i) {
      QAccessibleInterface* child = menu->child(i);
      if (child != nullptr && child->text(QAccessible::Name) == c.name) item = child;
    }
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->role(), QAccessible::MenuItem);
    EXPECT_EQ(static_cast<bool>(item->state().checkable), c.checkable);
    EXPECT_EQ(static_cast<bool>(item->state().checked), c.checked);
    EXPECT_EQ(item->text(QAccessible::Accelerator).toStdString(), c.keys);
  }
}

}  // namespace
