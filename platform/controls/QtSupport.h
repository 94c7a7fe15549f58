#pragma once
// Qt glue shared by the sources of the controls; not part of their interface.

#include <QAccessible>
#include <QColor>
#include <QFont>
#include <QObject>
#include <QRect>
#include <QString>
#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "platform/Canvas.h"
#include "platform/Types.h"

namespace controls_qt {

// Creates the Qt application through TApplication when nobody has done it yet, so
// that a widget never comes before it.
void EnsureApplication();

template <typename Widget, typename... Args>
Widget* NewWidget(Args&&... args) {
  EnsureApplication();
  return new Widget(std::forward<Args>(args)...);
}

// Passes the Qt events of the objects it watches to a handler. A control owns one and
// deletes it before its widget, which removes the filter and every Qt connection that
// uses it as context, so no Qt signal or event reaches a control being destroyed.
class TEventRouter : public QObject {
 public:
  using Handler = std::function<bool(QObject* watched, QEvent* event)>;
  explicit TEventRouter(Handler handler) : handler_(std::move(handler)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    return handler_ && handler_(watched, event);
  }

 private:
  Handler handler_;
};

// Set while the program itself moves or resizes widgets: the resize events that Qt
// sends from inside those calls are then left to the program's own bookkeeping,
// which raises OnResize directly so that its exceptions reach the caller.
class TProgramGeometry {
 public:
  TProgramGeometry() { ++depth_; }
  ~TProgramGeometry() { --depth_; }
  TProgramGeometry(const TProgramGeometry&) = delete;
  TProgramGeometry& operator=(const TProgramGeometry&) = delete;
  static bool Active() { return depth_ > 0; }

 private:
  static inline int depth_ = 0;
};

inline QString ToQString(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string ToStdString(const QString& text) {
  return text.toUtf8().toStdString();
}

inline QColor ToQColor(TColor color) {
  return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

inline TColor FromQColor(const QColor& color) {
  return RGB(static_cast<uint8_t>(color.red()), static_cast<uint8_t>(color.green()),
             static_cast<uint8_t>(color.blue()));
}

// The Qt font for a font description: a negative height is the character height and
// becomes the pixel size; a positive one is the cell height (ascent plus descent),
// reached by scaling the pixel size once by the cell height Qt measures for it; 0
// keeps the application's size. The face is the canvas's (FaceFamilies); when none of
// its families is installed, fontconfig's sans face stands in.
QFont ToQFont(const TFont& font);

// What a control tells screen readers beyond its widget's own accessible interface:
// the role, and a name and a value text read from the program when asked for.
struct TAccessibleInfo {
  QAccessible::Role role = QAccessible::Client;
  std::function<std::string()> name;
  std::function<std::string()> value;
  // A slider's position that screen readers read as 0: they read position - origin.
  int valueOrigin = 0;
};

// Makes screen readers read the widget through `info`, which must outlive it; before
// the widget's accessible interface is first made.
void SetAccessibleInfo(QWidget* widget, const TAccessibleInfo* info);

inline QRect ToQRect(int left, int top, int width, int height) {
  return {left, top, std::max(0, width), std::max(0, height)};
}

}  // namespace controls_qt
