/*
 * Shows a line of often rewritten text and names it to screen readers. TLiveText is the control
 * that the program calls; it converts between UTF-8 and QString and leaves the text itself to the
 * TLiveTextWidget beneath. A new text is stored, painted later by paintEvent and, while an
 * assistive tool listens, announced. The question for the name comes in through
 * LiveTextAccessible, which wraps the widget in a TAccessibleLiveText that answers with
 * spokenText().
 */
#include "platform/controls/LiveText.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPaintEvent>
#include <QPainter>
#include <QString>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QWidget>

#include "platform/controls/QtSupport.h"

namespace {

// Paints its text as a plain-text label without frame, margin or indent does.
class TLiveTextWidget : public QWidget {
 public:
  const QString& text() const { return text_; }
  // The name screen readers read: the text within its spoken context.
  QString spokenText() const { return before_ + text_ + after_; }
  // Stores the two parts without a repaint or a NameChanged event; spokenText() joins them when
  // the name is next asked for.
  void setSpokenContext(const QString& before, const QString& after) {
    before_ = before;
    after_ = after;
  }

  void setText(const QString& text) {
    if (text == text_) {
      return;
    }
    text_ = text;
    // Only schedules a paint, so several texts set before the event loop runs again share one.
    update();
    if (QAccessible::isActive()) {
      QAccessibleEvent event(this, QAccessible::NameChanged);
      QAccessible::updateAccessibility(&event);
    }
  }

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    // In a right-to-left layout this turns left into right, and the flag below forces the text's
    // direction to match.
    const Qt::Alignment align =
        QStyle::visualAlignment(layoutDirection(), Qt::AlignLeft | Qt::AlignTop);
    const int direction =
        layoutDirection() == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft;
    style()->drawItemText(&painter, contentsRect(), static_cast<int>(align) | direction, palette(),
                          isEnabled(), text_, foregroundRole());
    if (hasFocus()) {
      QStyleOptionFocusRect option;
      option.initFrom(this);
      style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
  }

 private:
  QString text_;
  QString before_;
  QString after_;
};

// Static text named by what it shows, as a label is.
class TAccessibleLiveText : public QAccessibleWidget {
 public:
  explicit TAccessibleLiveText(TLiveTextWidget* widget)
      : QAccessibleWidget(widget, QAccessible::StaticText) {}

  QString text(QAccessible::Text t) const override {
    // A name set on the widget itself goes before the spoken text.
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
      return static_cast<const TLiveTextWidget*>(widget())->spokenText();
    }
    return QAccessibleWidget::text(t);
  }
};

// The widget class has no Q_OBJECT, so Qt's class name cannot tell it from a plain QWidget; the
// cast does. Null leaves the object to Qt's other factories.
QAccessibleInterface* LiveTextAccessible(const QString& /*className*/, QObject* object) {
  if (auto* widget = dynamic_cast<TLiveTextWidget*>(object)) {
    return new TAccessibleLiveText(widget);
  }
  return nullptr;
}

// Unchecked: valid because the constructor below creates this very widget type.
TLiveTextWidget* AsLiveText(QWidget* widget) {
  return static_cast<TLiveTextWidget*>(widget);
}

}  // namespace

TLiveText::TLiveText(TWinControl* parent)
    : TControl(parent, controls_qt::NewWidget<TLiveTextWidget>()) {
  // A function's static is initialized once, so later live texts do not install the factory again.
  static const bool accessibleInstalled = [] {
    QAccessible::installFactory(LiveTextAccessible);
    return true;
  }();
  (void)accessibleInstalled;
}

void TLiveText::SetCaption(const std::string& caption) {
  AsLiveText(Widget())->setText(controls_qt::ToQString(caption));
}

std::string TLiveText::Caption() const {
  return controls_qt::ToStdString(AsLiveText(Widget())->text());
}

std::optional<std::string> TLiveText::ShownText(const QWidget* widget) {
  if (const auto* live = dynamic_cast<const TLiveTextWidget*>(widget)) {
    return controls_qt::ToStdString(live->text());
  }
  return std::nullopt;
}

void TLiveText::SetSpokenContext(const std::string& before, const std::string& after) {
  AsLiveText(Widget())->setSpokenContext(controls_qt::ToQString(before),
                                         controls_qt::ToQString(after));
}

void TLiveText::SetTabStop(bool tabStop) {
  Widget()->setFocusPolicy(tabStop ? Qt::TabFocus : Qt::NoFocus);
}
