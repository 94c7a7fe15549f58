// No text cut off: every caption, label, check box, radio item, group box title, tab
// title, combo box item and button text of each of the program's windows (one row of
// the table below a window, each tab of its page controls in front in turn) fits its
// control at the control's size, with the width the font's metrics give, and shows
// whole inside every container around it.

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTest>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/AboutForm.h"
#include "app/MainForm.h"
#include "app/PredictMenu.h"
#include "app/ShownMainWindow.h"
#include "app/windows/AnalysisForm.h"
#include "app/windows/CircuitForm.h"
#include "app/windows/CursorsForm.h"
#include "platform/controls/LiveText.h"
#include "scope/GraphFrameUnit.h"
#include "simulation/Simulation.h"

namespace {

// What the window shows of `rect` (in the widget's coordinates): the part that lies
// inside the widget and inside each container around it, in window coordinates.
QRect Shown(const QWidget* widget, const QRect& rect) {
  const QWidget* window = widget->window();
  QRect shown(widget->mapTo(window, rect.topLeft()), rect.size());
  for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
    shown &= QRect(w == window ? QPoint(0, 0) : w->mapTo(window, QPoint(0, 0)), w->size());
    if (w == window) {
      break;
    }
  }
  return shown;
}

// One text and the room it has: the width it needs and the rectangle (in the widget's
// coordinates) that must show whole.
struct TTextRoom {
  const QWidget* widget = nullptr;
  QString text;
  int need = 0;
  int have = 0;
  QRect area;
};

// A window of the program, opened from the shown main window, and texts that the walk
// must reach in it (those that were cut off once, and one of each kind of control).
struct WindowRow {
  const char* name;
  std::function<QWidget*(TKelvaneForm&, TAboutBox&)> open;
  std::vector<const char*> reached;
};

class TextFitTest : public apptest::ShownMainWindowTest,
                    public ::testing::WithParamInterface<WindowRow> {
 protected:
  // Every text of the visible widgets of `window`, with the room its control gives it.
  std::vector<TTextRoom> Texts(QWidget* window) {
    std::vector<TTextRoom> rooms;
    const auto visit = [&](QWidget* w) {
      if (!w->isVisibleTo(window) || w->width() == 0 || !seen_.insert(w).second) {
        return;
      }
      const QFontMetrics fm(w->font());
      if (auto* label = qobject_cast<QLabel*>(w); label != nullptr && !label->text().isEmpty()) {
        const int width = fm.horizontalAdvance(label->text());
        int left = 0;
        if ((label->alignment() & Qt::AlignRight) != 0) {
          left = label->width() - width;
        } else if ((label->alignment() & Qt::AlignHCenter) != 0) {
          left = (label->width() - width) / 2;
        }
        rooms.push_back({w, label->text(), width, label->width(),
                         QRect(left, 0, width, std::min(fm.ascent(), label->height()))});
      } else if (auto* check = qobject_cast<QAbstractButton*>(w);
                 check != nullptr &&
                 (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))) {
        const int need = check->sizeHint().width();
        rooms.push_back(
            {w, check->text(), need, check->width(), QRect(0, 0, need, check->height())});
        // Inside the frame of a group box it stands in.
        if (auto* box = qobject_cast<QGroupBox*>(check->parentWidget())) {
          const QRect inside = box->contentsRect();
          const QRect at = check->geometry();
          rooms.push_back({w, check->text() + " (inside its box's frame)", inside.height(),
                           inside.contains(at) ? inside.height() : 0, QRect()});
        }
      } else if (auto* button = qobject_cast<QPushButton*>(w)) {
        const int margin = w->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, w);
        const int frame = w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w);
        const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        const int need = fm.horizontalAdvance(button->text()) + icon + 2 * (margin + frame);
        rooms.push_back({w, button->text(), need, button->width(), button->rect()});
      } else if (auto* box = qobject_cast<QGroupBox*>(w);
                 box != nullptr && !box->title().isEmpty()) {
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        const QRect title = box->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                         QStyle::SC_GroupBoxLabel, box);
        rooms.push_back(
            {w, box->title(), fm.horizontalAdvance(box->title()), title.width(),
             QRect(title.left(), title.top(), fm.horizontalAdvance(box->title()), title.height())});
      } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = false;
        option.frame = true;
        const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                           QStyle::SC_ComboBoxEditField, combo);
        for (int i = 0; i < combo->count(); ++i) {
          const int width = fm.horizontalAdvance(combo->itemText(i));
          rooms.push_back({w, combo->itemText(i), width, field.width(),
                           QRect(field.left(), field.top(), width, field.height())});
        }
      } else if (const std::optional<std::string> live = TLiveText::ShownText(w);
                 live.has_value() && !live->empty()) {
        // A text drawn like a label without being one (a live reading), left-aligned.
        const QString text = QString::fromStdString(*live);
        const int width = fm.horizontalAdvance(text);
        rooms.push_back(
            {w, text, width, w->width(), QRect(0, 0, width, std::min(fm.ascent(), w->height()))});
      } else if (auto* bar = qobject_cast<QTabBar*>(w)) {
        // Each tab holds its title; a tab the bar shows at all shows whole, left of the
        // scroll buttons.
        int shownRight = bar->width();
        for (const QWidget* child : bar->findChildren<QWidget*>()) {
          if (child->isVisibleTo(bar) && child->x() > 0) {
            shownRight = std::min(shownRight, child->x());
          }
        }
        for (int i = 0; i < bar->count(); ++i) {
          const QRect tab = bar->tabRect(i);
          const int width = fm.horizontalAdvance(bar->tabText(i));
          rooms.push_back({w, bar->tabText(i), width + 4, tab.width(), QRect()});
          if (tab.right() >= 0 && tab.left() < shownRight) {
            const bool whole = tab.left() >= 0 && tab.right() < shownRight;
            rooms.push_back({w, bar->tabText(i) + " (shown whole in the tab strip)", 1,
                             whole ? 1 : 0, QRect()});
          }
        }
      }
    };
    visit(window);
    for (QWidget* w : window->findChildren<QWidget*>()) {
      visit(w);
    }
    return rooms;
  }

  void Check(QWidget* window, const std::string& view) {
    for (const TTextRoom& room : Texts(window)) {
      const std::string text = room.text.toStdString();
      checked_.insert(text);
      EXPECT_GE(room.have, room.need)
          << view << ": \"" << text << "\" needs " << room.need << " pixels and has " << room.have;
      if (!room.area.isEmpty()) {
        EXPECT_EQ(Shown(room.widget, room.area).size(), room.area.size())
            << view << ": \"" << text << "\" is cut off by a container around it";
      }
    }
  }

  std::set<QWidget*> seen_;
  std::set<std::string> checked_;
};

// Checks the window as it opens, then with each tab of each of its tab bars in front.
TEST_P(TextFitTest, EveryTextFitsItsControl) {
  const WindowRow& row = GetParam();
  QWidget* window = row.open(*form_, *about_);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  QApplication::processEvents();
  seen_.clear();
  Check(window, "shown");
  for (QTabBar* tabs : window->findChildren<QTabBar*>()) {
    const int first = tabs->currentIndex();
    for (int i = 0; i < tabs->count(); ++i) {
      tabs->setCurrentIndex(i);
      QApplication::processEvents();
      seen_.clear();
      Check(window, "tab " + tabs->tabText(i).toStdString());
    }
    tabs->setCurrentIndex(first);
  }
  for (const char* text : row.reached) {
    EXPECT_TRUE(checked_.count(text) == 1) << "not checked: " << text;
  }
}

const WindowRow kWindows[] = {
    {"MainWindow",
     [](TKelvaneForm& form, TAboutBox&) { return form.Widget(); },
     {"Channel", "Slope", "Level (V)", "Sample Period (ms)", "( 0.0976563 s/pt)", "Stop", "Values",
      "Graph", "Mode", "5 s", "Display", "Phase Difference", "Kelvane Simulator", "Positive"}},
    {"AboutBox",
     [](TKelvaneForm&, TAboutBox& about) {
       about.Show();
       return about.Widget();
     },
     {"Kelvane Simulator", "Version 1.0", "OK"}},
    // At -60 degrees, where the readings are longest ("0.500 lagging").
    {"PowerAnalysis",
     [](TKelvaneForm& form, TAboutBox&) -> QWidget* {
       form.SetPhase(-60);
       form.ViewItem<TAnalysisForm>()->Action()->trigger();
       return form.Window<TAnalysisForm>() != nullptr ? form.Window<TAnalysisForm>()->Widget()
                                                      : nullptr;
     },
     {"Values", "Exact", "Measured", "Active power P (pu)", "Power factor", "0.500 lagging",
      "-60.0", "Traces", "Graph 1", "v(t)", "Phasors", "Power triangle",
      "Current Irms (of the peak)", "P and P_t as means, Q as the peak of Q_t, rms of v(t), i(t).",
      "p(t) is drawn as 2\u00B7v\u00B7i: its mean is the power factor."}},
    // With the energy rows that Energy Shading shows, at -60 degrees.
    {"PowerAnalysisWithEnergy",
     [](TKelvaneForm& form, TAboutBox&) -> QWidget* {
       form.SetPhase(-60);
       form.ViewEnergyShading->Click();
       form.ViewItem<TAnalysisForm>()->Action()->trigger();
       return form.Window<TAnalysisForm>() != nullptr ? form.Window<TAnalysisForm>()->Widget()
                                                      : nullptr;
     },
     {"Energy per cycle", "Energy delivered per cycle (pu\u00B7T)",
      "Energy returned per cycle (pu\u00B7T)", "Net energy per cycle (pu\u00B7T)", "0.609", "0.109",
      "The areas of p(t) above and below zero over one cycle, per unit of "
      "Vrms\u00B7Irms\u00B7T."}},
    // Predicting, with the energy rows: every number a "?".
    {"PowerAnalysisPredicting",
     [](TKelvaneForm& form, TAboutBox&) -> QWidget* {
       form.SetPhase(-60);
       form.ViewEnergyShading->Click();
       form.Predict->SetOn(true);
       form.ViewItem<TAnalysisForm>()->Action()->trigger();
       return form.Window<TAnalysisForm>() != nullptr ? form.Window<TAnalysisForm>()->Widget()
                                                      : nullptr;
     },
     {"?", "Energy per cycle", "Active power P (pu)", "Power factor"}},
    // Predicting with a correction: every result a "?".
    {"CircuitPredicting",
     [](TKelvaneForm& form, TAboutBox&) -> QWidget* {
       form.Predict->SetOn(true);
       form.ViewItem<TCircuitForm>()->Click();
       if (form.Window<TCircuitForm>() == nullptr) return nullptr;
       form.Window<TCircuitForm>()->CorrectionComboBox->SetItemIndex(2);
       form.Window<TCircuitForm>()->UpdateCircuit();
       return form.Window<TCircuitForm>()->Widget();
     },
     {"?", "Set the phase from the circuit", "Cost at the price per kWh"}},
    // View, Presentation: the readout twice its size in the grown title panel.
    {"MainWindowPresentation",
     [](TKelvaneForm& form, TAboutBox&) {
       form.SetPhase(-60);
       form.ViewPresentation->Action()->trigger();
       return form.Widget();
     },
     {"-60\u00BA", "Phase Difference", "Kelvane Simulator"}},
    // The numbers and the legend twice their size, at -60 degrees, with the longest
    // channel name hidden.
    {"PowerAnalysisPresentation",
     [](TKelvaneForm& form, TAboutBox&) -> QWidget* {
       form.SetPhase(-60);
       TGraphsFrame& frame = *form.AnalogGraphsFrame;
       frame.VerticalChannelComboBox->SetItemIndex(chAverageLine);
       frame.VerticalChannelComboBoxChange(nullptr);
       frame.VerticalDisplayChannelCheckBox->SetChecked(false);
       form.ViewPresentation->Action()->trigger();
       form.ViewItem<TAnalysisForm>()->Action()->trigger();
       return form.Window<TAnalysisForm>() != nullptr ? form.Window<TAnalysisForm>()->Widget()
                                                      : nullptr;
     },
     {"Values", "Exact", "Measured", "Active power P (pu)", "0.500 lagging", "-60.0", "0.866",
      "Graph 1", "Graph 3", "v(t)", "P_P_t (hidden)"}},
    // In the circuit's units, with the energy rows, turned on after the window opened.
    {"PowerAnalysisPresentationOfACircuit",
     [](TKelvaneForm& form, TAboutBox&) -> QWidget* {
       form.ViewItem<TCircuitForm>()->Click();
       if (form.Window<TCircuitForm>() == nullptr) return nullptr;
       form.Window<TCircuitForm>()->SetLink(true);
       form.ViewEnergyShading->Click();
       form.ViewItem<TAnalysisForm>()->Action()->trigger();
       form.ViewPresentation->Action()->trigger();
       return form.Window<TAnalysisForm>() != nullptr ? form.Window<TAnalysisForm>()->Widget()
                                                      : nullptr;
     },
     {"Energy per cycle", "Net energy per cycle (J)", "Graph 2"}},
    // The results twice their size with every row shown, and the longest message.
    {"CircuitPresentation",
     [](TKelvaneForm& form, TAboutBox&) -> QWidget* {
       form.ViewPresentation->Action()->trigger();
       form.ViewItem<TCircuitForm>()->Click();
       if (form.Window<TCircuitForm>() == nullptr) return nullptr;
       form.Window<TCircuitForm>()->CorrectionComboBox->SetItemIndex(2);
       form.Window<TCircuitForm>()->UpdateCircuit();
       form.Window<TCircuitForm>()->CorrectionEdit->SetText("0.6");
       return form.Window<TCircuitForm>()->Widget();
     },
     {"230 V", "Set the phase from the circuit", "Cost at the price per kWh",
      "the target power factor 0.60 is below the load's own 0.800 lagging: a capacitor only "
      "raises it; the results are those of the last circuit."}},
    // With a correction, which shows every row of results.
    {"Circuit",
     [](TKelvaneForm& form, TAboutBox&) -> QWidget* {
       form.ViewItem<TCircuitForm>()->Click();
       if (form.Window<TCircuitForm>() == nullptr) return nullptr;
       form.Window<TCircuitForm>()->CorrectionComboBox->SetItemIndex(2);
       form.Window<TCircuitForm>()->UpdateCircuit();
       return form.Window<TCircuitForm>()->Widget();
     },
     {"Set the phase from the circuit", "Cost at the price per kWh"}},
    // Over-corrected by a given capacitor: the note, a sentence, on its line.
    {"CircuitOverCorrected",
     [](TKelvaneForm& form, TAboutBox&) -> QWidget* {
       form.ViewItem<TCircuitForm>()->Click();
       if (form.Window<TCircuitForm>() == nullptr) return nullptr;
       form.Window<TCircuitForm>()->CorrectionComboBox->SetItemIndex(1);
       form.Window<TCircuitForm>()->UpdateCircuit();
       form.Window<TCircuitForm>()->CorrectionEdit->SetText("100u");
       return form.Window<TCircuitForm>()->Widget();
     },
     {"Note", "over-corrected: the current leads"}},
    {"CircuitPresentationOverCorrected",
     [](TKelvaneForm& form, TAboutBox&) -> QWidget* {
       form.ViewPresentation->Action()->trigger();
       form.ViewItem<TCircuitForm>()->Click();
       if (form.Window<TCircuitForm>() == nullptr) return nullptr;
       form.Window<TCircuitForm>()->CorrectionComboBox->SetItemIndex(1);
       form.Window<TCircuitForm>()->UpdateCircuit();
       form.Window<TCircuitForm>()->CorrectionEdit->SetText("100u");
       return form.Window<TCircuitForm>()->Widget();
     },
     {"Note", "over-corrected: the current leads"}},
    // With the longest message of a bad input.
    {"CircuitWithAMessage",
     [](TKelvaneForm& form, TAboutBox&) -> QWidget* {
       form.ViewItem<TCircuitForm>()->Click();
       if (form.Window<TCircuitForm>() == nullptr) return nullptr;
       form.Window<TCircuitForm>()->CorrectionComboBox->SetItemIndex(2);
       form.Window<TCircuitForm>()->UpdateCircuit();
       form.Window<TCircuitForm>()->CorrectionEdit->SetText("0.6");
       return form.Window<TCircuitForm>()->Widget();
     },
     {"the target power factor 0.60 is below the load's own 0.800 lagging: a capacitor only "
      "raises it; the results are those of the last circuit."}},
    // As it opens, with the longest line under the numbers.
    {"Cursors",
     [](TKelvaneForm& form, TAboutBox&) -> QWidget* {
       form.ViewItem<TCursorsForm>()->Action()->trigger();
       return form.Window<TCursorsForm>() != nullptr ? form.Window<TCursorsForm>()->Widget()
                                                     : nullptr;
     },
     {"Readout", "Cursor A", "B \u2212 A", "Time t (s)", "as \u00B0 of the voltage cycle",
      "v(t) (of the peak)", "P_P_t (pu)", "Snap A to v(t) and B to i(t) to read the phase",
      "Keys move", "Cursor B (key B)", "Snap &to", "Snap &A", "Snap &B", "v(t)",
      "Or drag a cursor's line on a graph with the mouse."}},
    // Snapped at -60 degrees, where the values have a sign.
    {"CursorsSnapped",
     [](TKelvaneForm& form, TAboutBox&) -> QWidget* {
       form.SetPhase(-60);
       form.ViewItem<TCursorsForm>()->Action()->trigger();
       if (form.Window<TCursorsForm>() == nullptr) return nullptr;
       form.Window<TCursorsForm>()->SnapChannelComboBox->SetItemIndex(chVoltage);
       form.Window<TCursorsForm>()->Snap(cuA);
       form.Window<TCursorsForm>()->SnapChannelComboBox->SetItemIndex(chCurrent);
       form.Window<TCursorsForm>()->Snap(cuB);
       return form.Window<TCursorsForm>()->Widget();
     },
     {"current lags by 60.0\u00B0", "-0.866", "22.917"}},
};

INSTANTIATE_TEST_SUITE_P(Windows, TextFitTest, ::testing::ValuesIn(kWindows),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
