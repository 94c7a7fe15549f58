#pragma once
// Predict, then reveal: the View menu's "Predict" withholds the results a class is to
// predict before they show, and "Reveal" (F5) shows them again. While Predict is on,
// every number of the Power Analysis window shows "?" and its phasor diagram and power
// triangle a "?" drawing, the Circuit window withholds its results and pictures, and
// the traces chosen in "Predict Hides" are left out of their graphs (the graph, its
// grid, its labels and the other traces stay), of the mouse's readout and of the Cursors
// window's values. A phase move keeps all of it withheld.
// With Predict off nothing differs from a program without it.

#include <array>
#include <cstdint>
#include <vector>

#include "simulation/Simulation.h"

class TKelvaneForm;
class TMenuItem;

class TPredictMenu {
 public:
  explicit TPredictMenu(TKelvaneForm& form);
  // Adds "Pre&dict", "&Reveal" and the "Predict &Hides" submenu of the channels (by
  // their names in the channel table, none checked) to `view`.
  void AddItems(TMenuItem& view);
  // Once the menu is attached: Reveal's key, and Reveal enabled only while predicting.
  void MenuAttached();

  // Turns Predict on or off with its check mark, and withholds or shows.
  void SetOn(bool on);
  bool On() const { return on_; }
  // Predict off: everything shows as it would have without Predict.
  void Reveal() { SetOn(false); }
  // The channels (channel-table order) whose traces Predict leaves out, with the
  // submenu's check marks; applied at once while predicting.
  void SetHides(const std::array<bool, kChannelCount>& hides);
  const std::array<bool, kChannelCount>& Hides() const { return hides_; }
  // The channel-table indices of Hides(), ascending.
  std::vector<int32_t> HiddenChannels() const;

  TMenuItem* ViewPredict = nullptr;
  TMenuItem* ViewReveal = nullptr;
  TMenuItem* ViewPredictHides = nullptr;
  std::array<TMenuItem*, kChannelCount> HideItems{};

 private:
  // Gives the graphs and the open windows the present state.
  void Apply();

  TKelvaneForm& form_;
  bool on_ = false;
  std::array<bool, kChannelCount> hides_{};
};
