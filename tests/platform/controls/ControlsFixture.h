#pragma once
// A shown window to put controls on, with the application's exception display
// replaced by a list of messages.

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/controls/Controls.h"

namespace controls_test {

class ControlsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { Application().Initialize(); }

  void SetUp() override {
    Application().SetExceptionHook(
        [this](const std::string& message) { shownErrors.push_back(message); });
    form = std::make_unique<TForm>();
    form->SetClientSize(400, 300);
  }

  void TearDown() override {
    form.reset();
    Application().SetExceptionHook(
        [](const std::string& message) { ADD_FAILURE() << "exception shown: " << message; });
  }

  void ShowForm() {
    form->Show();
    form->Widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form->Widget()));
  }

  std::unique_ptr<TForm> form;
  std::vector<std::string> shownErrors;
};

// A control that notes its name in a log when it is enabled or disabled, and runs an
// extra action then.
template <typename Base>
class Noted : public Base {
 public:
  template <typename... Args>
  Noted(std::vector<std::string>* log, std::string name, Args&&... args)
      : Base(std::forward<Args>(args)...), log_(log), name_(std::move(name)) {}
  ~Noted() override { log_->push_back("~" + name_); }

  void SetEnabled(bool enabled) override {
    log_->push_back(name_);
    if (onSetEnabled) {
      onSetEnabled();
    }
    Base::SetEnabled(enabled);
  }

  std::function<void()> onSetEnabled;

 private:
  std::vector<std::string>* log_;
  std::string name_;
};

inline std::string RectText(const TRect& r) {
  return "(" + std::to_string(r.Left) + ", " + std::to_string(r.Top) + ", " +
         std::to_string(r.Right) + ", " + std::to_string(r.Bottom) + ")";
}

}  // namespace controls_test
