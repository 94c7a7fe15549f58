#pragma once
// Runs a function ahead of the paint of the widgets it watches, so that a picture is
// drawn into its bitmap only when it is shown: changes faster than the screen shows
// draw it once per picture shown. Installed after an image's own filter, it sees each
// paint event first.

#include <QEvent>
#include <QObject>

#include <functional>
#include <utility>

class TBeforePaint : public QObject {
 public:
  TBeforePaint(QObject* parent, std::function<void()> before)
      : QObject(parent), before_(std::move(before)) {}

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      before_();
    }
    return false;
  }

 private:
  std::function<void()> before_;
};
