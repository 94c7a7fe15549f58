#include "app/windows/AccessibleNames.h"

#include <QLabel>
#include <QWidget>

#include <algorithm>
#include <string>

#include "platform/controls/Controls.h"

namespace {

// Pixels between a label's bottom and the top of the control it stands above, at most.
constexpr int kMaxLabelGap = 12;

bool NeedsName(const TControl* control) {
  if (dynamic_cast<const TEdit*>(control) != nullptr ||
      dynamic_cast<const TComboBox*>(control) != nullptr ||
      dynamic_cast<const TUpDown*>(control) != nullptr ||
      dynamic_cast<const TTrackBar*>(control) != nullptr) {
    return true;
  }
  return dynamic_cast<const TPanel*>(control) != nullptr &&
         control->Widget()->focusPolicy() != Qt::NoFocus;
}

// The label of a control, as the form pairs them; null for none.
const TLabel* LabelOf(const TWinControl& container, const TControl& control) {
  if (const auto* labeled = dynamic_cast<const TLabeledEdit*>(&control)) {
    return labeled->EditLabel();
  }
  const TLabel* above = nullptr;
  int aboveGap = kMaxLabelGap + 1;
  for (int i = 0; i < container.ControlCount(); ++i) {
    const auto* label = dynamic_cast<const TLabel*>(container.Controls(i));
    if (label == nullptr || label->Caption().empty()) {
      continue;
    }
    if (!control.Hint().empty() && label->Hint() == control.Hint()) {
      return label;
    }
    const TRect l = label->BoundsRect();
    const TRect c = control.BoundsRect();
    const int gap = c.Top - l.Bottom;
    if (gap >= -2 && gap < aboveGap && l.Left < c.Right && c.Left < l.Right) {
      above = label;
      aboveGap = gap;
    }
  }
  return above;
}

}  // namespace

void NameControlsByTheirLabels(TWinControl* container) {
  for (int i = 0; i < container->ControlCount(); ++i) {
    TControl* control = container->Controls(i);
    if (NeedsName(control) && control->AccessibleName().empty()) {
      const TLabel* label = LabelOf(*container, *control);
      control->SetAccessibleName(label != nullptr ? label->Caption() : control->Hint());
      // The relation "labelled by", which screen readers use where a control's own
      // name is its value (a combo box's current item).
      auto* text = label != nullptr ? qobject_cast<QLabel*>(label->Widget()) : nullptr;
      if (text != nullptr && text->buddy() == nullptr) {
        text->setBuddy(control->Widget());
      }
    }
    if (auto* inner = dynamic_cast<TWinControl*>(control)) {
      NameControlsByTheirLabels(inner);
    }
  }
}
