#pragma once
// A one-line text that the program rewrites often, such as a live reading: it looks
// like a label with the same text and reads as one to screen readers, but announces a
// new text only while an assistive tool listens. A label looks up its accessible object
// on every new text, listener or not, which would cost more than the reading itself.

#include <optional>
#include <string>

#include "platform/controls/Controls.h"

class TLiveText : public TControl {
 public:
  explicit TLiveText(TWinControl* parent);
  // Repaints and tells screen readers only if the text differs.
  void SetCaption(const std::string& caption);
  std::string Caption() const;
  // Screen readers read `before`, the text and `after` as the name, so that a number
  // says what it is: "Active power P, exact, " and " per unit". Empty both: the text.
  void SetSpokenContext(const std::string& before, const std::string& after);
  // Makes the text a stop of the Tab key, with a focus frame while it has the focus, so
  // that a keyboard reaches it and a screen reader reads it on the way.
  void SetTabStop(bool tabStop);

  // The text that `widget` shows when it is a live text's widget, for checks of the
  // layout that walk Qt's widgets; nothing for any other widget.
  static std::optional<std::string> ShownText(const QWidget* widget);
};
