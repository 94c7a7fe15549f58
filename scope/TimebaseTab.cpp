// The Timebase tab: the time per division and what follows from it for the channels
// and the trigger.

#include <cstddef>
#include <cstdint>

#include "scope/GraphFrameUnit.h"
#include "signal/AnalogChannel.h"
#include "signal/Trigger.h"

void TGraphsFrame::TimebaseTimePerDivComboBoxChange(TObject* /*sender*/) {
  Record("TimebaseTimePerDivComboBoxChange");
  SetTimePerDiv(
      TimePerDivTable.at(static_cast<std::size_t>(TimebaseTimePerDivComboBox->ItemIndex())));

  // SetSampling clears the samples: the curves of the new timebase come with the next
  // synthesis pass. Nothing is mapped or redrawn here.
  for (int i = 0; i < Channels.Count(); ++i) {
    CurrentChannel = Channel(i);
    CurrentChannel->SetSampling(DisplayPeriod, Decimation);
    CurrentChannel->SetTimeScale(TimePerDiv, static_cast<uint32_t>(FirstGraph->HDivs));
  }

  // Auto and Normal turn into auto-roll on slow timebases and back on fast ones.
  ApplyTriggerMode(Trigger->Mode);
  if (OnSettingsChange) {
    OnSettingsChange(this);
  }
}
