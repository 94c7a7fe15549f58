#pragma once
// A graphs frame on a window of the main window's frame area (776 x 582), populated
// the way the main window populates it when it is first shown.
//
//   MakePopulatedFrame(): the seven channels of the channel table are created, listed
//     in the three channel combo boxes, given their readout panels and attached to the
//     frame's one graph; no selection is made on the tabs.
//   MakeStartedFrame(): the whole start-up: the populated frame, then the first
//     selections, three graphs, the simulation's sample period, "5 s" per division, and
//     one synthesis pass at phase 0 mapped and drawn.
//
// The frame's Recorder is connected to the host's HandlerRecorder after the set-up, so
// the recorder holds only what the test itself causes.

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/controls/Controls.h"
#include "scope/FrameStartup.h"
#include "scope/GraphFrameUnit.h"
#include "signal/AnalogChannel.h"
#include "simulation/Simulation.h"

namespace frame_test {

// The client area of the main window below its title panel.
inline constexpr int HostWidth = 776;
inline constexpr int HostHeight = 582;

// The names of handlers as they start, and "RedrawGraphs" for every redraw.
// Copies share one event list, so a recorder can be handed around by value.
class HandlerRecorder {
 public:
  void Attach(TGraphsFrame& frame) {
    auto events = events_;
    frame.Recorder = [events](std::string_view event) { events->emplace_back(event); };
  }
  const std::vector<std::string>& Events() const { return *events_; }
  int Count(std::string_view event) const {
    return static_cast<int>(std::count(events_->begin(), events_->end(), event));
  }
  int Redraws() const { return Count("RedrawGraphs"); }
  void Clear() { events_->clear(); }

 private:
  std::shared_ptr<std::vector<std::string>> events_ = std::make_shared<std::vector<std::string>>();
};

// Messages that reached the application's exception display while the host lived.
class ExceptionLog {
 public:
  void Install() {
    auto messages = messages_;
    Application().SetExceptionHook(
        [messages](const std::string& message) { messages->push_back(message); });
  }
  const std::vector<std::string>& Messages() const { return *messages_; }

 private:
  std::shared_ptr<std::vector<std::string>> messages_ =
      std::make_shared<std::vector<std::string>>();
};

inline void EnsureApplication() {
  static const bool initialized = [] {
    Application().Initialize();
    return true;
  }();
  (void)initialized;
}

// The window with the frame on it. The window owns the frame, and the frame owns its
// channels, graphs and trigger.
struct FrameHost {
  std::unique_ptr<TForm> Form;
  TGraphsFrame* Frame = nullptr;
  HandlerRecorder Recorder;
  ExceptionLog Exceptions;

  TGraphsFrame& operator*() const { return *Frame; }
  TGraphsFrame* operator->() const { return Frame; }
};

// A frame right after construction on the shown window; aligned to the window's client
// area as the main window aligns it, or left at its place and size from the form.
inline FrameHost MakeBuiltFrame(bool alignToClient = true) {
  EnsureApplication();
  FrameHost host;
  host.Exceptions.Install();
  host.Form = std::make_unique<TForm>();
  host.Form->SetClientSize(HostWidth, HostHeight);
  host.Frame = new TGraphsFrame(host.Form.get());
  if (alignToClient) {
    host.Frame->SetFrameAlign(TAlign::alClient);
  }
  host.Form->Show();
  host.Recorder.Attach(*host.Frame);
  return host;
}

inline FrameHost MakePopulatedFrame() {
  FrameHost host = MakeBuiltFrame();
  host.Frame->Recorder = nullptr;
  AddTableChannels(*host.Frame);
  host.Recorder.Attach(*host.Frame);
  return host;
}

// Needs the handlers of the Timebase, Trigger and Graph tabs.
inline FrameHost MakeStartedFrame() {
  FrameHost host = MakeBuiltFrame();
  TGraphsFrame& frame = *host.Frame;
  frame.Recorder = nullptr;
  StartFrame(frame, nullptr);
  ShowPhase(frame, 0);
  host.Recorder.Attach(frame);
  return host;
}

}  // namespace frame_test
