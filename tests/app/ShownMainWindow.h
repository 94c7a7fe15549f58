#pragma once
// The fixture of the tests that drive the program's windows: the main window made and
// shown as at start-up, with the About box beside it, both ended after each test; and
// the sweep that records what the main window shows and does, to compare it with
// another window open or not.

#include <QTest>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "app/AboutForm.h"
#include "app/MainForm.h"
#include "platform/controls/Controls.h"
#include "scope/GraphFrameUnit.h"
#include "scope/support/UserActions.h"

namespace apptest {

class ShownMainWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { Application().Initialize(); }

  void SetUp() override {
    Application().SetTitle("Quenby Interface V1.0");
    form_ = std::make_unique<TKelvaneForm>();
    about_ = std::make_unique<TAboutBox>();
    form_->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_->Widget()));
  }

  void TearDown() override {
    TColorDialog::SetExecuteHook(nullptr);
    about_.reset();
    form_.reset();
  }

  TGraphsFrame& Frame() const { return *form_->AnalogGraphsFrame; }

  std::unique_ptr<TKelvaneForm> form_;
  std::unique_ptr<TAboutBox> about_;
};

// What the main window shows and does over a sweep of the phase and a change of the
// graph count: every graph bitmap, the phase readout and the recorded handler events.
struct Observed {
  std::vector<std::vector<uint32_t>> Bitmaps;
  std::vector<std::string> Readouts;
  std::vector<std::string> Events;
};

inline Observed Sweep(TKelvaneForm& form) {
  TGraphsFrame& frame = *form.AnalogGraphsFrame;
  Observed seen;
  frame.Recorder = [&seen](std::string_view event) { seen.Events.emplace_back(event); };
  auto look = [&] {
    for (int g = 0; g < frame.Graphs.Count(); ++g) {
      const TBitmap& bitmap = frame.Graph(g)->Image->Bitmap();
      seen.Bitmaps.emplace_back(bitmap.Bits(), bitmap.Bits() + bitmap.PixelCount());
    }
    seen.Readouts.push_back(form.PhaseLabel->Caption());
  };
  for (int position = 0; position <= 180; position += 9) {
    form.PhaseTrackBar->SetPosition(position);
    look();
  }
  frame_test::PickItem(frame.NbGraphsComboBox, 3);
  look();
  form.PhaseTrackBar->SetPosition(40);
  look();
  frame_test::PickItem(frame.NbGraphsComboBox, 2);
  look();
  frame.Recorder = nullptr;
  form.PhaseTrackBar->SetPosition(90);
  return seen;
}

}  // namespace apptest
