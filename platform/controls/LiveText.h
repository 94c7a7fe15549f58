#pragma once
// A one-line text that the program rewrites often, such as a live reading: it looks
// like a label with the same text and reads as one to screen readers, but announces a
// new text only while an assistive tool listens. A label looks up its accessible object
// on every new text, listener or not, which would cost more than the reading itself.

#include <string>

#include "platform/controls/Controls.h"

class TLiveText : public TControl {
 public:
  explicit TLiveText(TWinControl* parent);
  // Repaints and tells screen readers only if the text differs.
  void SetCaption(const std::string& caption);
  std::string Caption() const;
};
