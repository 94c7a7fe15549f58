// What the controls tell screen readers beyond Qt's own interfaces: a role that
// follows the class library's (a form is a frame or a dialog, an image a graphic),
// and names or value texts read from the program each time they are asked for.

#include <QAbstractSlider>
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>
#include <unordered_map>

#include "platform/controls/QtSupport.h"

namespace controls_qt {

namespace {

// The controls' accessible infos by widget, each while its widget lives.
std::unordered_map<const QObject*, const TAccessibleInfo*>& Infos() {
  static std::unordered_map<const QObject*, const TAccessibleInfo*> infos;
  return infos;
}

class TControlAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  TControlAccessible(QWidget* widget, const TAccessibleInfo& info)
      : QAccessibleWidget(widget, info.role), info_(info) {}

  QAccessible::Role role() const override { return info_.role; }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && info_.name) {
      return ToQString(info_.name());
    }
    if (t == QAccessible::Value && info_.value) {
      return ToQString(info_.value());
    }
    return QAccessibleWidget::text(t);
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface && Slider() != nullptr) {
      return static_cast<QAccessibleValueInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
  }

  // A track bar's position, as Qt's own slider interface gives it, counted from the
  // track bar's origin.
  QVariant currentValue() const override { return Slider()->value() - info_.valueOrigin; }
  void setCurrentValue(const QVariant& value) override {
    Slider()->setValue(value.toInt() + info_.valueOrigin);
  }
  QVariant maximumValue() const override { return Slider()->maximum() - info_.valueOrigin; }
  QVariant minimumValue() const override { return Slider()->minimum() - info_.valueOrigin; }
  QVariant minimumStepSize() const override { return Slider()->singleStep(); }

 private:
  QAbstractSlider* Slider() const { return qobject_cast<QAbstractSlider*>(widget()); }

  const TAccessibleInfo& info_;
};

QAccessibleInterface* Factory(const QString& /*key*/, QObject* object) {
  if (object == nullptr || !object->isWidgetType()) {
    return nullptr;
  }
  const auto found = Infos().find(object);
  if (found == Infos().end()) {
    return nullptr;
  }
  return new TControlAccessible(static_cast<QWidget*>(object), *found->second);
}

}  // namespace

void SetAccessibleInfo(QWidget* widget, const TAccessibleInfo* info) {
  static const bool installed = [] {
    QAccessible::installFactory(&Factory);
    return true;
  }();
  static_cast<void>(installed);
  if (Infos().insert_or_assign(widget, info).second) {
    QObject::connect(widget, &QObject::destroyed, [](QObject* gone) { Infos().erase(gone); });
  }
  // An interface Qt made before (a screen reader may ask as soon as the widget
  // exists) gives way to the control's.
  QAccessibleInterface* made = QAccessible::queryAccessibleInterface(widget);
  if (made != nullptr && dynamic_cast<TControlAccessible*>(made) == nullptr) {
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
  }
}

}  // namespace controls_qt
