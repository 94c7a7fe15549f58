#pragma once
// The fixture of the tests that drive the program's windows: the main window made and
// shown as at start-up, with the About box beside it, both ended after each test.

#include <QTest>

#include <memory>

#include <gtest/gtest.h>

#include "app/AboutForm.h"
#include "app/MainForm.h"
#include "platform/controls/Controls.h"
#include "scope/GraphFrameUnit.h"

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

}  // namespace apptest
