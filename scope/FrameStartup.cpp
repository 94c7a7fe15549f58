/*
 * Builds the channels from the settings table, hands them to the frame and makes the first
 * selections; each synthesis pass then fills, maps and redraws them.
 */
#include "scope/FrameStartup.h"

#include <memory>
#include <string>

#include "platform/CodePage.h"
#include "scope/GraphFrameUnit.h"
#include "signal/AnalogChannel.h"
#include "simulation/Simulation.h"

void AddTableChannels(TGraphsFrame& frame) {
  for (const TAnalogChannelSettings& settings : ChannelSettings) {
    // The panel's rectangle serves until AttachChannels fits the channel to its graph.
    auto channel = std::make_unique<TAnalogChannel>(kChannelCapacity, SimSamplePeriod,
                                                    frame.GraphsPanel->ClientRect());
    channel->ApplySettings(&settings);
    const std::string name = AnsiToUtf8(channel->Name);
    frame.VerticalChannelComboBox->AddItem(name);
    frame.TriggerChannelComboBox->AddItem(name);
    frame.GraphChannelComboBox->AddItem(name);
    frame.AddChannelPanel(channel.get());
    // Until release() gives up the pointer, an exception in the steps above still destroys the
    // channel.
    frame.Channels.Add(channel.release());
  }
  frame.AttachChannels(true);
}

void StartFrame(TGraphsFrame& frame, TObject* sender) {
  // The channels come first because the trigger source selected next is an item of a list filled
  // here.
  AddTableChannels(frame);
  frame.ResetControls(kFirstTriggerChannel);
  frame.SetGraphCount(kFirstGraphCount);
  frame.SetSamplePeriod(SimSamplePeriod);
  // Assigning the index raises no change event, so the handler is called here.
  frame.TimebaseTimePerDivComboBox->SetItemIndex(kFirstTimePerDivItem);
  frame.TimebaseTimePerDivComboBoxChange(sender);
}

void ShowPhase(TGraphsFrame& frame, int32_t phase) {
  SynthesizeSignals(phase, frame.Channels, frame.SampleIndex, frame.CurrentChannel);
  // Redrawing plots the points stored by the last mapping, so new samples must be mapped first.
  frame.MapAllGraphs();
  frame.RedrawGraphs();
}
