// The first selections on the frame's tabs, made once the channels exist.

#include "scope/FrameStartup.h"
#include "scope/GraphFrameUnit.h"
#include "signal/AnalogChannel.h"

void TGraphsFrame::ResetControls(int index) {
  TriggerChannel = Channel(index);
  TriggerLevel = 0.0;
  TriggerChannelComboBox->SetItemIndex(index);
  SelectTriggerChannel();

  // The form already selects Auto, so this raises no click.
  TriggerModeRadioGroup->SetItemIndex(kFirstTriggerMode);
  EnableControls(TriggerLevelPanel, false);

  // Applies the timebase selected now and re-applies the trigger mode with it.
  TimebaseTimePerDivComboBoxChange(this);

  VerticalChannelComboBox->SetItemIndex(0);
  VerticalChannelComboBoxChange(this);

  GraphChannelComboBox->SetItemIndex(0);
  GraphChannelComboBoxChange(this);
}
