/*
 * Compares the program's state with what its controls show and returns a sentence for each
 * mismatch. Both checking functions gather sentences through a local lambda that does not stop at
 * a failure, so one call can report several broken rules. BrokenRules first collects the addresses
 * of the existing channels and graphs, then tests the frame's and the trigger's pointers against
 * those sets before it goes on to the settings and the tabs. It returns early where the later
 * checks would have nothing to index. What cannot be read off the form, such as which handlers
 * ran, comes in through TRuleState and decides whether some range and list checks apply.
 */
#pragma once
// The rules that the program keeps whatever the user does: checked after every action
// of the monkey test and after every input of the number edits' fuzz target.

#include <QApplication>
#include <QChar>
#include <QLabel>
#include <QMenu>
#include <QSize>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/MainForm.h"
#include "app/PredictMenu.h"
#include "app/Presentation.h"
#include "app/windows/AnalysisForm.h"
#include "app/windows/CircuitForm.h"
#include "app/windows/CursorsForm.h"
#include "platform/CodePage.h"
#include "platform/NumText.h"
#include "platform/controls/LiveText.h"
#include "scope/GraphFrameUnit.h"
#include "signal/AnalogChannel.h"
#include "signal/Trigger.h"

namespace apptest {

constexpr int ChannelCount = 7;
// Serves twice: as the capacity demanded of each channel, and as the one SampleIndex besides 0
// that is accepted.
constexpr int ChannelCapacity = 513;

// Every digit of a double, for reports.
inline std::string Exact(double value) {
  // Seventeen significant digits tell any two doubles apart, so a level that misses its bound in
  // the last place is visible in the report; 0.1 prints as 0.10000000000000001.
  std::ostringstream text;
  text.precision(17);
  text << value;
  return text.str();
}

// On text that does not convert, *value keeps what it had, because the exception comes before the
// assignment. Exceptions of other types pass through to the caller.
inline bool ParsesAsNumber(const std::string& text, double* value) {
  try {
    *value = StrToFloat(text);
    return true;
  } catch (const EConvertError&) {
    return false;
  }
}

// What the rules need to know beyond the window: the messages that the application's
// error display showed, the handlers that the last action ran, and whether each
// graph's channel list still follows the channels' graph indices (see the monkey
// test's note on moves from the Graph tab).
struct TRuleState {
  // Each entry is reported as a broken rule, so the list must be empty for all rules to hold.
  std::vector<std::string> shownErrors;
  // The transparent comparator std::less<> lets Ran look up a string_view without building a
  // string.
  std::set<std::string, std::less<>> ran;
  // When false, the count of each channel's entries per graph is left out; the other checks on
  // channels and graphs still run.
  bool listsFollowGraphIndex = true;
  bool Ran(std::string_view handler) const { return ran.count(handler) != 0; }
};

// The rules that do not hold, each as a sentence; empty when all hold.
inline std::vector<std::string> BrokenRules(const TKelvaneForm& form, const TRuleState& state) {
  std::vector<std::string> broken;
  // Records and carries on, so a failed check does not protect the code after it: whatever is
  // indexed or dereferenced later needs its own guard. The sentence is built even when the rule
  // holds.
  const auto expect = [&broken](bool holds, const std::string& rule) {
    if (!holds) {
      broken.push_back(rule);
    }
  };
  const TGraphsFrame& f = *form.AnalogGraphsFrame;

  for (const std::string& message : state.shownErrors) {
    broken.push_back("an exception escaped a handler: " + message);
  }

  // Channels.
  expect(f.Channels.Count() == ChannelCount, "seven channels");
  // The loops below index channels 0 to 6, so with another count they could reach past the list or
  // miss channels.
  if (f.Channels.Count() != ChannelCount) {
    return broken;
  }
  std::set<const TAnalogChannel*> channels;
  for (int i = 0; i < ChannelCount; ++i) {
    const TAnalogChannel* c = f.Channel(i);
    channels.insert(c);
    const std::string which = "channel " + std::to_string(i) + ": ";
    expect(c->Capacity == ChannelCapacity, which + "Capacity 513");
    // The order matters: once 0 <= Stored <= Length holds, Length cannot be negative, and its cast
    // to unsigned cannot wrap to a huge value.
    expect(
        0 <= c->Stored && c->Stored <= c->Length && static_cast<uint32_t>(c->Length) <= c->Capacity,
        which + "0 <= Stored <= Length <= Capacity (Stored " + std::to_string(c->Stored) +
            ", Length " + std::to_string(c->Length) + ")");
    expect(c->Decimation >= 1, which + "Decimation >= 1");
    expect(c->Decimation == f.Decimation, which + "the frame's decimation");
    // The limit is the largest graph count, not the present one: an index may exceed the last
    // graph shown, and the list check below clamps it.
    expect(c->GraphIndex >= 0 && c->GraphIndex < 8, which + "GraphIndex in 0 .. 7");
    expect(c->ScaleIndex >= 0 && c->ScaleIndex < static_cast<int>(VoltsPerDivTable.size()),
           which + "ScaleIndex in the table");
    const std::string shown = AnsiToUtf8(c->Name);
    for (const TComboBox* box :
         {f.VerticalChannelComboBox, f.TriggerChannelComboBox, f.GraphChannelComboBox}) {
      // The item count is tested first, so that Item(i) is not asked for an entry that a short
      // list lacks.
      expect(box->ItemCount() == ChannelCount && box->Item(i) == shown,
             which + "its name in the three channel combo boxes");
    }
    expect(c->NameLabel != nullptr && c->NameLabel->Caption() == shown,
           which + "its name on the Values tab");
    expect(c->ValueLabel != nullptr && c->ValueLabel->Caption() == "0",
           which + "the value label shows 0");
    expect(c->ValueLabel != nullptr && c->ValueLabel->Font().Color == c->Color,
           which + "the value label in the channel's colour");
  }
  // Looks up the address without following it, so a pointer to a destroyed channel can be tested.
  // Null is not in the set and counts as not live.
  const auto live = [&channels](const TAnalogChannel* c) { return channels.count(c) != 0; };

  // Graphs.
  const int count = f.Graphs.Count();
  expect(count >= 1 && count <= 8, "1 to 8 graphs");
  expect(count == f.NbGraphsComboBox->ItemIndex() + 1,
         "graph count (" + std::to_string(count) + ") = selected item of NbGraphsComboBox + 1 (" +
             std::to_string(f.NbGraphsComboBox->ItemIndex() + 1) + ")");
  // Without a graph there is no Graph(0) to take the plot rectangle from. A count above 8 is
  // reported too, but the checks go on.
  if (count < 1) {
    return broken;
  }
  expect(f.FirstGraph == f.Graph(0), "FirstGraph is Graph(0)");
  expect(f.DstGraphComboBox->ItemCount() == count, "DstGraphComboBox offers every graph");
  std::set<const TMyGraph*> graphs;
  std::set<const TImage*> images;
  // The first graph's rectangle is the measure for the other graphs and, further down, for each
  // channel.
  const TRect plot = f.Graph(0)->PlotRect;
  for (int g = 0; g < count; ++g) {
    const TMyGraph* graph = f.Graph(g);
    graphs.insert(graph);
    images.insert(graph->Image);
    const std::string which = "graph " + std::to_string(g) + ": ";
    const TImage* image = graph->Image;
    // On a screen of more device pixels than image pixels, both are that much larger.
    const double ratio = image->PixelRatio();
    // Gives the size in device pixels: an image 300 wide at a ratio of 1.5 needs a bitmap 450
    // wide. At a ratio of exactly 1 the width is taken as it is.
    const int width = ratio == 1.0 ? image->Width() : RoundToInt(image->Width() * ratio);
    const int height = ratio == 1.0 ? image->Height() : RoundToInt(image->Height() * ratio);
    expect(graph->PixelRatio == ratio, which + "drawn for its screen's pixel ratio");
    expect(image->Bitmap().Width() == width && image->Bitmap().Height() == height,
           which + "the bitmap has the image's size (times the pixel ratio)");
    expect(graph->PlotRect == TRect{0, 0, width, height},
           which + "PlotRect is the image's client area (times the pixel ratio)");
    expect(graph->PlotRect == plot, which + "all graphs have one size");
    expect(graph->CurrentChannel == nullptr || live(graph->CurrentChannel),
           which + "its scratch channel is live");
    for (int k = 0; k < graph->Channels.Count(); ++k) {
      expect(live(graph->Channel(k)), which + "lists live channels only");
    }
  }
  const auto liveGraph = [&graphs](const TMyGraph* g) { return graphs.count(g) != 0; };
  for (int i = 0; i < ChannelCount; ++i) {
    const TAnalogChannel* c = f.Channel(i);
    expect(c->PlotRect == plot,
           "channel " + std::to_string(i) + " is fitted to the graphs' plot rectangle");
    if (!state.listsFollowGraphIndex) {
      continue;
    }
    // A channel whose GraphIndex lies beyond the last graph belongs on the last one: index 5 with
    // 3 graphs gives min(5, 2) = 2.
    const int home = std::min(c->GraphIndex, count - 1);
    for (int g = 0; g < count; ++g) {
      // Counting the entries, instead of searching for one, also finds a channel listed twice on
      // its home graph; on the other graphs the count must be 0.
      int entries = 0;
      for (int k = 0; k < f.Graph(g)->Channels.Count(); ++k) {
        entries += f.Graph(g)->Channel(k) == c ? 1 : 0;
      }
      expect(entries == (g == home ? 1 : 0), "channel " + std::to_string(i) +
                                                 " stands once on graph " + std::to_string(home) +
                                                 " only (" + std::to_string(entries) +
                                                 " entries on graph " + std::to_string(g) + ")");
    }
  }

  // Pointers that must not dangle.
  expect(f.CurrentGraph == nullptr || liveGraph(f.CurrentGraph), "CurrentGraph is live");
  expect(f.CurrentChannel == nullptr || live(f.CurrentChannel), "CurrentChannel is live");
  // Unlike CurrentGraph and CurrentChannel, this pointer and TriggerChannel may not be null.
  expect(live(f.GraphChannel), "GraphChannel is live");
  expect(live(f.TriggerChannel), "TriggerChannel is live");

  // Trigger.
  const TTrigger& t = *f.Trigger;
  expect(t.Source == nullptr || live(t.Source), "the trigger's source is live");
  // Together with the check that TriggerChannel is live, this also reports a null source, which
  // the line before lets pass.
  expect(t.Source == f.TriggerChannel, "the trigger's source is TriggerChannel");
  if (t.Source != nullptr) {
    expect(images.count(f.TriggerImage) != 0, "TriggerImage is the image of a live graph");
    expect(t.Min <= t.Max, "the trigger's Min <= Max");
    // With a Length of 0 no index is below it, so a source without samples breaks this rule.
    const auto n = static_cast<uint32_t>(t.Source->Length);
    expect(t.PrevIndex < n && t.StopIndex < n, "PrevIndex and StopIndex below Length");
  }
  // The conditions run left to right: the index must match the combo box and be at least 0 before
  // it is used to fetch the channel.
  expect(f.TriggerChannelIndex == f.TriggerChannelComboBox->ItemIndex() &&
             f.TriggerChannelIndex >= 0 && f.TriggerChannel == f.Channel(f.TriggerChannelIndex),
         "the trigger source is the channel selected in TriggerChannelComboBox");
  // An item index of -1 becomes 4294967295 in the cast, which no real slope equals, so a missing
  // selection is reported.
  expect(t.Slope == static_cast<uint32_t>(f.TriggerSlopeComboBox->ItemIndex()),
         "the slope is the selected one");
  const std::set<uint32_t> modes = {tmStop, tmAuto, tmNormal, tmSingle, tmRoll, tmAutoRoll};
  expect(modes.count(t.Mode) != 0, "Mode in {0, 1, 2, 3, 4, 6}, is " + std::to_string(t.Mode));
  expect(t.SavedMode <= tmNormal, "SavedMode in {0, 1, 2}");
  expect(t.Mode != tmAutoRoll || t.SavedMode == tmAuto || t.SavedMode == tmNormal,
         "SavedMode 1 or 2 in auto-roll");
  const int item = f.TriggerModeRadioGroup->ItemIndex();
  const bool roll = f.TimePerDiv >= AutoRollThreshold;
  // Maps the radio item to its mode; the sixth item gives Stop, as the first does. An index
  // outside 0 to 5 gives 99, which is none of the modes, so the comparison fails and is reported.
  const std::vector<uint32_t> chosen = {tmStop, tmAuto, tmNormal, tmSingle, tmRoll, tmStop};
  uint32_t expected = item >= 0 && item < 6 ? chosen[static_cast<size_t>(item)] : 99;
  // A slow timebase turns Auto and Normal alone into auto-roll: item 1 at or above the threshold
  // expects tmAutoRoll, while item 3 still expects tmSingle.
  if (roll && (expected == tmAuto || expected == tmNormal)) {
    expected = tmAutoRoll;
  }
  expect(t.Mode == expected, "Mode " + std::to_string(t.Mode) + " follows the radio item " +
                                 std::to_string(item) + " and the timebase");
  const bool usable = t.Mode == tmStop || t.Mode == tmNormal || t.Mode == tmSingle;
  expect(f.TriggerLevelPanel->Enabled() == usable && f.TriggerLevelEdit->Enabled() == usable &&
             f.TriggerLevelUpDown->Enabled() == usable,
         "the level panel is usable in Stop, Normal and Single only");
  expect(t.ShowMarker == (usable && f.TriggerShowCheckBox->Checked()),
         "the arrows show while the level panel is usable and \"Show\" is checked");
  expect(f.AutoRollLabel->Caption() == (t.Mode == tmAutoRoll ? "AUTO-ROLL" : ""),
         "AutoRollLabel tells auto-roll");

  // Timebase.
  const int timeItem = f.TimebaseTimePerDivComboBox->ItemIndex();
  // The range is tested before the table is indexed, so an empty selection is reported and not
  // read as an index.
  expect(timeItem >= 0 && timeItem < static_cast<int>(TimePerDivTable.size()) &&
             f.TimePerDiv == TimePerDivTable[static_cast<size_t>(timeItem)],
         "TimePerDiv is the selected item's");
  expect(f.SampleIndex == 0 || f.SampleIndex == ChannelCapacity,
         "SampleIndex is 0 or 513, is " + std::to_string(f.SampleIndex));

  // Vertical tab: the selected channel's settings.
  const int v = f.VerticalChannelComboBox->ItemIndex();
  expect(v >= 0 && v < ChannelCount, "a channel is selected on the Vertical tab");
  // Repeats the test above because expect does not leave the function, and v indexes the channels
  // here.
  if (v >= 0 && v < ChannelCount) {
    const TAnalogChannel* c = f.Channel(v);
    const auto scale = static_cast<size_t>(c->ScaleIndex);
    expect(f.VerticalScaleComboBox->ItemIndex() == c->ScaleIndex,
           "VerticalScaleComboBox shows the channel's scale");
    expect(f.VerticalVoltsPerDiv == VoltsPerDivTable[scale], "VerticalVoltsPerDiv");
    // The limit comes from the table entry of the channel's scale, and the range must be
    // symmetrical about 0.
    expect(f.VerticalPositionUpDown->Max() == static_cast<int>(PositionLimitTable[scale]) &&
               f.VerticalPositionUpDown->Min() == -f.VerticalPositionUpDown->Max(),
           "the position up-down's range is the scale's");
    expect(f.VerticalColorPanel->Color() == c->Color, "the colour panel shows the colour");
    expect(f.VerticalDisplayChannelCheckBox->Checked() == c->Display,
           "\"Display\" shows whether the channel is displayed");
    // Compared in the name's own encoding, so typed text is judged by what it converts to in the
    // code page.
    expect(Utf8ToAnsi(f.VerticalNameEdit->Text()) == c->Name,
           "the name edit holds the channel's name");
    double typed = 0.0;
    // The range is checked just after the edit's handler ran on a readable number; typed itself is
    // not used further. A position that another action left outside the range is not reported.
    if (state.Ran("VerticalPositionEditChange") &&
        ParsesAsNumber(f.VerticalPositionEdit->Text(), &typed)) {
      // One step of the up-down is a tenth of a division: at 2 volts per division and a Max of 50,
      // the step is 0.2 and the upper end 10.
      const double step = 0.1 * f.VerticalVoltsPerDiv;
      // The ends are narrowed to float before comparing, because rounding shifts them: 0.1 as a
      // float is slightly above 0.1 as a double, so a float position at the very end could seem to
      // be outside.
      const auto hi = static_cast<float>(f.VerticalPositionUpDown->Max() * step);
      const auto lo = static_cast<float>(f.VerticalPositionUpDown->Min() * step);
      expect(c->Position >= lo && c->Position <= hi, "the position " + FloatToStr(c->Position) +
                                                         " lies within " + FloatToStr(lo) + " .. " +
                                                         FloatToStr(hi));
    }
  }
  double level = 0.0;
  // Applies after typing or after a click on the up-down. A disabled edit or a text that is no
  // number is passed over, as there is then no typed level to compare.
  if ((state.Ran("TriggerLevelEditChange") || state.Ran("TriggerLevelUpDownClick")) &&
      f.TriggerLevelEdit->Enabled() && ParsesAsNumber(f.TriggerLevelEdit->Text(), &level)) {
    const double s = 0.1 * f.TriggerVoltsPerDiv;
    const double hi = f.TriggerLevelUpDown->Max() * s;
    const double lo = f.TriggerLevelUpDown->Min() * s;
    expect(f.TriggerLevel <= hi && f.TriggerLevel >= lo,
           "the level " + Exact(f.TriggerLevel) + " lies within " + Exact(lo) + " .. " + Exact(hi));
    // A click at the end of the range writes the end itself, which may differ in the
    // last digit from the text that the trigger got and that stays in the edit (also a
    // text written at the end of another source's range, which a new source keeps).
    const double digit = 1e-12 * std::max(1.0, std::abs(hi));
    // The tolerance grows with the upper end but is at least 1e-12: for an end of 50 it is 5e-11.
    // The frame's own level was held to the exact range just above.
    expect(t.Level <= hi + digit && t.Level >= lo - digit &&
               std::abs(t.Level - f.TriggerLevel) <= digit,
           "the level " + Exact(f.TriggerLevel) + " reached the trigger, which has " +
               Exact(t.Level) + " (range " + Exact(lo) + " .. " + Exact(hi) + ")");
  }

  // Main window.
  const int phase = form.Phase();
  // The sign is U+00BA, the ordinal indicator, not the degree sign U+00B0; they look alike but
  // compare unequal.
  expect(form.PhaseLabel->Caption() == std::to_string(phase) + "\u00BA",
         "the phase label shows the track bar's phase: \"" + form.PhaseLabel->Caption() +
             "\" for " + std::to_string(phase));
  return broken;
}

// The rules of the additional windows and the View menu's states, each as a sentence;
// empty when all hold.
inline std::vector<std::string> BrokenWindowRules(const TKelvaneForm& form) {
  std::vector<std::string> broken;
  const auto expect = [&broken](bool holds, const std::string& rule) {
    if (!holds) {
      broken.push_back(rule);
    }
  };
  // Every window of the program within its smallest and largest size, and every text it
  // shows readable: whole UTF-8, no control character, no character replaced.
  for (QWidget* window : QApplication::topLevelWidgets()) {
    // Hidden windows and popup menus are passed over.
    if (!window->isVisible() || qobject_cast<QMenu*>(window) != nullptr) {
      continue;
    }
    const std::string title = "\"" + window->windowTitle().toStdString() + "\": ";
    const QSize size = window->size();
    expect(size.width() >= window->minimumWidth() && size.height() >= window->minimumHeight() &&
               size.width() <= window->maximumWidth() && size.height() <= window->maximumHeight(),
           title + "within its smallest and largest size");
    // findChildren returns descendants at every depth but not the window itself, so the window is
    // put in first.
    std::vector<QWidget*> widgets = {window};
    for (QWidget* child : window->findChildren<QWidget*>()) {
      widgets.push_back(child);
    }
    for (const QWidget* widget : widgets) {
      // Asks whether the widget would show within this window, so the contents of hidden parents,
      // such as a tab page not selected, are skipped.
      if (!widget->isVisibleTo(window)) {
        continue;
      }
      QString text;
      if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        text = label->text();
      } else if (const std::optional<std::string> live = TLiveText::ShownText(widget)) {
        text = QString::fromStdString(*live);
        // The conversion to QString puts a replacement character in place of invalid bytes, so
        // text that was not UTF-8 comes back different.
        expect(text.toStdString() == *live, title + "a text that is not UTF-8");
      }
      // A widget with no text leaves the string empty and passes. Line feeds are allowed for texts
      // of several lines; a tab or carriage return is not.
      const bool readable = std::none_of(text.begin(), text.end(), [](QChar c) {
        return c == QChar::ReplacementCharacter ||
               (c.category() == QChar::Other_Control && c != u'\n');
      });
      expect(readable, title + "a text with a control or replaced character: \"" +
                           text.left(60).toStdString() + "\"");
    }
  }

  // The View menu's check marks follow the windows and the states.
  const bool presenting = !form.PresentationMemory->Empty();
  expect(form.ViewPresentation->Checked() == presenting,
         "Presentation's check mark says whether it is on");
  const bool predicting = form.Predict->On();
  expect(form.Predict->ViewPredict->Checked() == predicting,
         "Predict's check mark says whether it is on");
  // A window that has not been made is a null pointer and counts as not shown, so its menu item
  // must be unchecked.
  const auto shown = [](const auto& window) { return window && window->Widget()->isVisible(); };
  expect(form.ViewItem<TAnalysisForm>()->Checked() == shown(form.Window<TAnalysisForm>()),
         "Power Analysis's check mark says whether its window is open");
  expect(form.ViewItem<TCircuitForm>()->Checked() == shown(form.Window<TCircuitForm>()),
         "Circuit's check mark says whether its window is open");
  expect(form.ViewItem<TCursorsForm>()->Checked() == shown(form.Window<TCursorsForm>()),
         "Cursors's check mark says whether its window is open");
  // Depends on the window existing, not on its being visible: a hidden one must follow
  // Presentation and Predict as well.
  if (form.Window<TAnalysisForm>()) {
    expect(form.Window<TAnalysisForm>()->Presentation() == presenting,
           "the Power Analysis window presents while Presentation is on");
    expect(form.Window<TAnalysisForm>()->Withheld() == predicting,
           "the Power Analysis window withholds while predicting");
  }
  if (form.Window<TCircuitForm>()) {
    expect(form.Window<TCircuitForm>()->Presentation() == presenting,
           "the Circuit window presents while Presentation is on");
    expect(form.Window<TCircuitForm>()->Withheld() == predicting,
           "the Circuit window withholds while predicting");
    // The phases are compared while the Circuit window is visible; a hidden one is not held to the
    // link, even if it is on.
    if (shown(form.Window<TCircuitForm>()) && form.Window<TCircuitForm>()->LinkOn()) {
      const int32_t phase = SliderPhase(form.Window<TCircuitForm>()->Model().Results());
      expect(form.Phase() == phase, "with the link on, the phase " + std::to_string(form.Phase()) +
                                        " is the circuit's " + std::to_string(phase));
    }
  }
  return broken;
}

}  // namespace apptest
