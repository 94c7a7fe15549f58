#pragma once
// What a user does to the frame's controls, sent as Qt input events so that the
// controls raise their events the way they do for a real user.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <QTest>
#include <QWidget>

#include <string>

#include "platform/controls/Controls.h"

namespace frame_test {

// The Qt widget of a control that takes a role: the control's own widget or the first
// child of that kind.
template <typename W>
W* WidgetOf(const TControl* control) {
  QWidget* widget = control->Widget();
  if (auto* own = qobject_cast<W*>(widget)) {
    return own;
  }
  return widget->findChild<W*>();
}

// Types each character of `utf8` at the cursor, one key press each.
inline void TypeKeys(TEdit* edit, const std::string& utf8) {
  QLineEdit* line = WidgetOf<QLineEdit>(edit);
  for (const QChar c : QString::fromStdString(utf8)) {
    QTest::sendKeyEvent(QTest::Click, line, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

inline void PressKey(TControl* control, Qt::Key key,
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* widget = control->Widget();
  if (auto* line = WidgetOf<QLineEdit>(control)) {
    widget = line;
  }
  QTest::keyClick(widget, key, modifiers);
}

// Selects the whole text and types over it; an empty text deletes the selection.
inline void TypeOver(TEdit* edit, const std::string& utf8) {
  PressKey(edit, Qt::Key_A, Qt::ControlModifier);
  if (utf8.empty()) {
    PressKey(edit, Qt::Key_Backspace);
  } else {
    TypeKeys(edit, utf8);
  }
}

// Opens the list, moves to the item and confirms it with Return: one choice by the
// user, whatever item was selected before.
inline void PickItem(TComboBox* box, int index) {
  QComboBox* combo = WidgetOf<QComboBox>(box);
  combo->showPopup();
  QAbstractItemView* view = combo->view();
  view->setCurrentIndex(combo->model()->index(index, 0));
  QTest::keyClick(view, Qt::Key_Return);
  QApplication::processEvents();
}

// A user's choice in a drop-down list: from the neighbouring item, one arrow key, so
// that the list raises exactly one change.
inline void PickNext(TComboBox* box, int index) {
  auto* widget = qobject_cast<QComboBox*>(box->Widget());
  ASSERT_NE(widget, nullptr);
  ASSERT_GT(box->ItemCount(), 1);
  const bool down = index > 0;
  box->SetItemIndex(down ? index - 1 : index + 1);
  QTest::keyClick(widget, down ? Qt::Key_Down : Qt::Key_Up);
  ASSERT_EQ(box->ItemIndex(), index);
}

inline void ClickWidget(TControl* control) {
  QTest::mouseClick(control->Widget(), Qt::LeftButton);
}

}  // namespace frame_test
