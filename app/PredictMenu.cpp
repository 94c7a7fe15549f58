/*
 * Keeps the Predict state and the set of hidden channels, and passes both on to the graphs frame
 * and the additional windows. Menu clicks go through SetOn and SetHides, which update the check
 * marks and end in Apply. AddItems must run before the other calls that touch the menu items,
 * since those pointers are null until then.
 */
#include "app/PredictMenu.h"

#include <string>

#include "app/MainForm.h"
#include "scope/GraphFrameUnit.h"

TPredictMenu::TPredictMenu(TKelvaneForm& form) : form_(form) {}

void TPredictMenu::AddItems(TMenuItem& view) {
  ViewPredict = view.Add("Pre&dict", [this](TObject* /*sender*/) { SetOn(!on_); });
  ViewPredict->SetChecked(false);
  ViewReveal = view.Add("&Reveal", [this](TObject* /*sender*/) { Reveal(); });
  ViewPredictHides = view.Add("Predict &Hides");
  for (size_t i = 0; i < HideItems.size(); ++i) {
    HideItems[i] = ViewPredictHides->Add(std::string(ChannelSettings[i].Name), [this, i](TObject*) {
      std::array<bool, kChannelCount> hides = hides_;
      hides[i] = !hides[i];
      SetHides(hides);
    });
    HideItems[i]->SetChecked(false);
  }
}

void TPredictMenu::MenuAttached() {
  ViewReveal->SetShortCut("F5");
  ViewReveal->SetEnabled(on_);
}

void TPredictMenu::SetOn(bool on) {
  if (on == on_) {
    return;
  }
  on_ = on;
  ViewPredict->SetChecked(on);
  ViewReveal->SetEnabled(on);
  Apply();
}

void TPredictMenu::SetHides(const std::array<bool, kChannelCount>& hides) {
  // Stored even while Predict is off, so the choice takes effect at the next SetOn(true).
  hides_ = hides;
  for (size_t i = 0; i < HideItems.size(); ++i) {
    HideItems[i]->SetChecked(hides[i]);
  }
  if (on_) {
    Apply();
  }
}

std::vector<int32_t> TPredictMenu::HiddenChannels() const {
  std::vector<int32_t> channels;
  for (size_t i = 0; i < hides_.size(); ++i) {
    if (hides_[i]) {
      channels.push_back(static_cast<int32_t>(i));
    }
  }
  return channels;
}

void TPredictMenu::Apply() {
  TGraphsFrame& frame = *form_.AnalogGraphsFrame;
  std::vector<const TAnalogChannel*> leftOut;
  if (on_) {
    for (const int32_t index : HiddenChannels()) {
      // Channels the frame does not have yet are skipped. With Predict off the list stays empty,
      // which leaves out no trace.
      if (index < frame.Channels.Count()) {
        leftOut.push_back(frame.Channel(index));
      }
    }
  }
  frame.SetLeftOutTraces(leftOut);
  form_.Windows->SetWithheld(on_);
}
