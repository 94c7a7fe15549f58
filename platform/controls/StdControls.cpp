// Leaf controls: label, bevel, edits, check box, combo box, up-down, track bar and bit
// button (the image control is in Image.cpp).

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSize>
#include <QSlider>
#include <QString>
#include <QStyle>
#include <QToolButton>
#include <QWidget>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/List.h"
#include "platform/controls/Forms.h"
#include "platform/controls/QtSupport.h"
#include "platform/controls/StdControls.h"

using controls_qt::NewWidget;
using controls_qt::ToQString;
using controls_qt::ToStdString;

namespace {

// This cast and the four after it are unchecked. Each is valid only on the Widget() of a control
// whose constructor created that very Qt type.
QLabel* AsLabel(QWidget* widget) {
  return static_cast<QLabel*>(widget);
}
QLineEdit* AsLineEdit(QWidget* widget) {
  return static_cast<QLineEdit*>(widget);
}
QCheckBox* AsCheckBox(QWidget* widget) {
  return static_cast<QCheckBox*>(widget);
}
QComboBox* AsComboBox(QWidget* widget) {
  return static_cast<QComboBox*>(widget);
}
QSlider* AsSlider(QWidget* widget) {
  return static_cast<QSlider*>(widget);
}

// A lowered line along the top edge: shadow on the first row, highlight on the second.
class TBevelLine : public QWidget {
 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    painter.fillRect(QRect(0, 0, width(), 1), QColor(160, 160, 160));
    painter.fillRect(QRect(0, 1, width(), 1), QColor(255, 255, 255));
  }
};

// Guards the calls that must name an existing item. On an empty box every index throws, 0
// included.
void CheckItemIndex(const QComboBox* box, int index) {
  if (index < 0 || index >= box->count()) {
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  }
}

}  // namespace

// ---------------------------------------------------------------------------------
// TLabel

// The sizes that QLabel gave for the captions shown so far, valid for the font, screen
// resolution and device pixel ratio they were measured at. A readout that cycles
// through a few texts, as the phase readout does on every move, lays each of them out
// once instead of on every change.
struct TLabel::TTextSizes {
  // A label whose texts never repeat starts afresh after this many.
  static constexpr qsizetype kMost = 512;

  QFont font;
  int dpiX = 0;
  int dpiY = 0;
  qreal ratio = 0;
  QHash<QString, QSize> sizes;

  QSize Of(const QLabel& label) {
    // The resolutions start at 0, so the first call comes through here and records the label's
    // real values. The count is tested before the lookup: with 512 sizes held, the next call
    // empties the table even if its text is among them.
    if (font != label.font() || dpiX != label.logicalDpiX() || dpiY != label.logicalDpiY() ||
        ratio != label.devicePixelRatioF() || sizes.size() >= kMost) {
      sizes.clear();
      font = label.font();
      dpiX = label.logicalDpiX();
      dpiY = label.logicalDpiY();
      ratio = label.devicePixelRatioF();
    }
    const auto known = sizes.constFind(label.text());
    if (known != sizes.constEnd()) {
      return *known;
    }
    // The costly step that the table saves. It measures the text the label holds now, which is
    // also the key, so a new caption must be in the QLabel before Of is called.
    const QSize size = label.sizeHint();
    sizes.insert(label.text(), size);
    return size;
  }
};

TLabel::TLabel(TWinControl* parent, const std::string& caption)
    : TControl(parent, NewWidget<QLabel>()), textSizes_(std::make_unique<TTextSizes>()) {
  QLabel* label = AsLabel(Widget());
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(false);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setText(ToQString(caption));
  // Lasts only until the next line, since autoSize_ starts as true and AdjustSize then takes the
  // caption's size.
  SetBounds(0, 0, 65, 13);
  AdjustSize();
}

// Defined here because unique_ptr needs the complete TTextSizes to delete it, and the header only
// declares that type.
TLabel::~TLabel() = default;

void TLabel::SetCaption(const std::string& caption) {
  AsLabel(Widget())->setText(ToQString(caption));
  AdjustSize();
}

std::string TLabel::Caption() const {
  return ToStdString(AsLabel(Widget())->text());
}

// Turning it off leaves the label at its present size; turning it on fits the label to its text at
// once.
void TLabel::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  AdjustSize();
}

// Moves the text within the label, not the label itself. The stored alignment matters again in
// AdjustSize, which chooses the edge to keep.
void TLabel::SetAlignment(TAlignment alignment) {
  alignment_ = alignment;
  Qt::Alignment horizontal = Qt::AlignLeft;
  if (alignment == TAlignment::taRightJustify) {
    horizontal = Qt::AlignRight;
  }
  if (alignment == TAlignment::taCenter) {
    horizontal = Qt::AlignHCenter;
  }
  AsLabel(Widget())->setAlignment(horizontal | Qt::AlignTop);
}

void TLabel::FontChanged() {
  AdjustSize();
}

// Fits the bounds to the text. For a right-justified label the old width is read before SetBounds
// replaces it: at left 100 and width 60, a text 40 wide moves left to 120, and the right edge
// stays at 160. Left-justified and centred labels both keep their left edge.
void TLabel::AdjustSize() {
  if (!autoSize_) {
    return;
  }
  const QSize size = textSizes_->Of(*AsLabel(Widget()));
  int left = Left();
  if (alignment_ == TAlignment::taRightJustify) {
    left += Width() - size.width();
  }
  SetBounds(left, Top(), size.width(), size.height());
}

// ---------------------------------------------------------------------------------
// TBevel

TBevel::TBevel(TWinControl* parent) : TControl(parent, NewWidget<TBevelLine>()) {
  // Two pixels high, just enough for the shadow row and the highlight row of TBevelLine.
  SetBounds(0, 0, 50, 2);
}

// ---------------------------------------------------------------------------------
// TEdit and TLabeledEdit

TEdit::TEdit(TWinControl* parent) : TControl(parent, NewWidget<QLineEdit>()) {
  // Qt emits textEdited for the user's edits and not for setText, so SetText has to raise OnChange
  // itself.
  QObject::connect(AsLineEdit(Widget()), &QLineEdit::textEdited, Router(),
                   [this] { ChangedByUser(); });
  SetBounds(0, 0, 121, 21);
}

std::string TEdit::Text() const {
  return ToStdString(AsLineEdit(Widget())->text());
}

void TEdit::SetText(const std::string& text) {
  QLineEdit* edit = AsLineEdit(Widget());
  const QString value = ToQString(text);
  if (value == edit->text()) {
    return;
  }
  {
    // The blocker's scope closes before OnChange runs, so the handler finds the edit's signals
    // working again and may call SetText in turn.
    const QSignalBlocker blocker(edit);
    edit->setText(value);
  }
  if (OnChange) {
    OnChange(this);
  }
}

void TEdit::SetReadOnly(bool readOnly) {
  AsLineEdit(Widget())->setReadOnly(readOnly);
}

// The user's path to OnChange, through Application().Dispatch; SetText calls the handler directly,
// so an exception from it reaches SetText's caller.
void TEdit::ChangedByUser() {
  Application().Dispatch([this] {
    if (OnChange) {
      OnChange(this);
    }
  });
}

namespace {
// Pixels between the caption label's bottom and the edit's top.
constexpr int kLabelSpacing = 3;
}  // namespace

// The label is created without a parent control, which keeps it out of the parent's Controls; only
// its Qt widget is then put into the parent's client widget. It takes the parent's font here
// explicitly.
TLabeledEdit::TLabeledEdit(TWinControl* parent) : TEdit(parent), label_(new TLabel(nullptr)) {
  if (parent != nullptr) {
    label_->SetFont(parent->Font());
    label_->Widget()->setParent(parent->ClientWidget());
    // Qt hides a widget when setParent moves it, so it has to be shown again.
    label_->Widget()->show();
  }
  PlaceLabel();
}

// With no parent control, the label is the edit's to delete. This runs before the TEdit part is
// destroyed.
TLabeledEdit::~TLabeledEdit() {
  delete label_;
}

void TLabeledEdit::SetLabelCaption(const std::string& caption) {
  label_->SetCaption(caption);
  // The new caption may have changed the label's height, on which its top depends.
  PlaceLabel();
}

void TLabeledEdit::SetEnabled(bool enabled) {
  TEdit::SetEnabled(enabled);
  label_->SetEnabled(enabled);
}

// Keeps the label with the edit whenever the edit moves or changes size.
void TLabeledEdit::GeometryChanged() {
  TEdit::GeometryChanged();
  PlaceLabel();
}

void TLabeledEdit::PlaceLabel() {
  // Runs from the edit's own construction too, before the label exists.
  if (label_ == nullptr) {
    return;
  }
  // With the edit's top at 40 and a label 13 high, the label's top is 40 - 13 - 3 = 24: it fills
  // rows 24 to 36, and rows 37 to 39 stay free.
  label_->SetBounds(Left(), Top() - label_->Height() - kLabelSpacing, label_->Width(),
                    label_->Height());
}

// ---------------------------------------------------------------------------------
// TCheckBox

TCheckBox::TCheckBox(TWinControl* parent, const std::string& caption)
    : TControl(parent, NewWidget<QCheckBox>(ToQString(caption))) {
  // Qt emits clicked when the user toggles the box but not for setChecked, so this connection and
  // SetChecked each raise OnClick for their own changes, without doubling.
  QObject::connect(AsCheckBox(Widget()), &QCheckBox::clicked, Router(), [this] {
    Application().Dispatch([this] {
      if (OnClick) {
        OnClick(this);
      }
    });
  });
  SetBounds(0, 0, 97, 17);
}

bool TCheckBox::Checked() const {
  return AsCheckBox(Widget())->isChecked();
}

void TCheckBox::SetChecked(bool checked) {
  QCheckBox* box = AsCheckBox(Widget());
  if (checked == box->isChecked()) {
    return;
  }
  {
    // Holds back Qt's own signals for the change; the blocker is gone again before OnClick runs.
    const QSignalBlocker blocker(box);
    box->setChecked(checked);
  }
  if (OnClick) {
    OnClick(this);
  }
}

// ---------------------------------------------------------------------------------
// TComboBox

TComboBox::TComboBox(TWinControl* parent) : TControl(parent, NewWidget<QComboBox>()) {
  QComboBox* box = AsComboBox(Widget());
  box->setEditable(false);
  box->setMaxVisibleItems(8);
  // Qt emits `activated` for every choice of the user (also of the item already
  // selected, and for the arrow keys and the wheel on the closed box) and never for
  // changes made by the program.
  QObject::connect(box, &QComboBox::activated, Router(), [this] {
    Application().Dispatch([this] {
      if (OnChange) {
        OnChange(this);
      }
    });
  });
  SetBounds(0, 0, 145, 21);
}

void TComboBox::AddItem(const std::string& item) {
  QComboBox* box = AsComboBox(Widget());
  const QSignalBlocker blocker(box);
  // Must be read before the item goes in: on an empty box it is -1, and restoring that undoes Qt's
  // own selection.
  const int selected = box->currentIndex();
  box->addItem(ToQString(item));
  // Qt selects the first item added to an empty box; the platform selects nothing.
  box->setCurrentIndex(selected);
}

// Leaves no selection, so ItemIndex() is -1 afterwards. OnChange is not raised.
void TComboBox::ClearItems() {
  QComboBox* box = AsComboBox(Widget());
  const QSignalBlocker blocker(box);
  box->clear();
}

int TComboBox::ItemCount() const {
  return AsComboBox(Widget())->count();
}

std::string TComboBox::Item(int index) const {
  const QComboBox* box = AsComboBox(Widget());
  CheckItemIndex(box, index);
  return ToStdString(box->itemText(index));
}

void TComboBox::SetItem(int index, const std::string& text) {
  QComboBox* box = AsComboBox(Widget());
  CheckItemIndex(box, index);
  const QSignalBlocker blocker(box);
  box->setItemText(index, ToQString(text));
}

int TComboBox::ItemIndex() const {
  return AsComboBox(Widget())->currentIndex();
}

void TComboBox::SetItemIndex(int index) {
  QComboBox* box = AsComboBox(Widget());
  // With three items, 0 to 2 are kept, while 3 or -5 becomes -1, Qt's index for no selection.
  // Unlike Item and SetItem, this does not throw.
  if (index < 0 || index >= box->count()) {
    index = -1;
  }
  const QSignalBlocker blocker(box);
  box->setCurrentIndex(index);
}

void TComboBox::Choose(int index) {
  if (ItemIndex() == index) {
    return;
  }
  // SetItemIndex raises nothing, so OnChange has to be called here, once the new selection is in
  // place for the handler to read.
  SetItemIndex(index);
  if (OnChange) {
    OnChange(this);
  }
}

void TComboBox::SetDropDownCount(int count) {
  // Zero and negative counts become 1, so the list has room for at least one item.
  AsComboBox(Widget())->setMaxVisibleItems(std::max(1, count));
}

// ---------------------------------------------------------------------------------
// TUpDown

TUpDown::TUpDown(TWinControl* parent) : TControl(parent, NewWidget<QWidget>()) {
  // Makes one arrow button as a Qt child of the control's widget, which therefore deletes it.
  // Auto-repeat makes a held button click again and again, each time through Click. Router() as
  // the connection's context ends the connection when the router is deleted, before `this` could
  // dangle.
  const auto makeButton = [this](Qt::ArrowType arrow, TUDBtnType kind) {
    auto* button = new QToolButton(Widget());
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->show();
    QObject::connect(button, &QToolButton::clicked, Router(),
                     [this, kind] { Application().Dispatch([this, kind] { Click(kind); }); });
    return button;
  };
  upButton_ = makeButton(Qt::UpArrow, TUDBtnType::btNext);
  downButton_ = makeButton(Qt::DownArrow, TUDBtnType::btPrev);
  Widget()->setFocusPolicy(Qt::TabFocus);
  SetAccessibleRole(QAccessible::SpinBox);
  SetBounds(0, 0, 16, 21);
}

// Gives the focused control the same steps from the keyboard as from its buttons. Both paths end
// in Click, so range and OnClick behave alike.
bool TUpDown::WidgetEvent(QObject* watched, QEvent* event) {
  if (watched == Widget() && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<const QKeyEvent*>(event);
    // Qt marks arrows from the number pad with KeypadModifier, so that bit is ignored. With Shift,
    // Ctrl or Alt held, the key goes on to TControl.
    if ((key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
        (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
      const TUDBtnType kind = key->key() == Qt::Key_Up ? TUDBtnType::btNext : TUDBtnType::btPrev;
      Application().Dispatch([this, kind] { Click(kind); });
      return true;
    }
  }
  return TControl::WidgetEvent(watched, event);
}

void TUpDown::GeometryChanged() {
  // Until the constructor has made both buttons there is nothing to lay out.
  if (upButton_ == nullptr || downButton_ == nullptr) {
    return;
  }
  const int half = Height() / 2;
  upButton_->setGeometry(0, 0, Width(), half);
  // Takes the odd row, so that no gap is left: a height of 21 gives 10 rows to the up button and
  // 11 to the down button.
  downButton_->setGeometry(0, half, Width(), Height() - half);
}

void TUpDown::SetMin(int min) {
  min_ = min;
  Clamp();
}

void TUpDown::SetMax(int max) {
  max_ = max;
  Clamp();
}

void TUpDown::SetPosition(int position) {
  position_ = position;
  Clamp();
}

// The ends are sorted first because std::clamp requires low <= high, and setting one end at a time
// can cross them. With max 100 and position 0, SetMin(150) gives the range 100 to 150 and position
// 100; SetMax(200) then gives 150 to 200 and position 150.
void TUpDown::Clamp() {
  position_ = std::clamp(position_, std::min(min_, max_), std::max(min_, max_));
}

void TUpDown::Click(TUDBtnType button) {
  // In 64 bits the step cannot overflow before it is clamped.
  const int64_t step = button == TUDBtnType::btNext ? increment_ : -int64_t{increment_};
  const int64_t low = std::min(min_, max_);
  const int64_t high = std::max(min_, max_);
  // At position 98 with increment 5 and an upper end of 100, 103 becomes 100. The result lies
  // between two ints, so the cast back loses nothing. OnClick runs after this and reads the new
  // position.
  position_ = static_cast<int>(std::clamp(position_ + step, low, high));
  if (OnClick) {
    OnClick(this, button);
  }
}

// ---------------------------------------------------------------------------------
// TTrackBar

TTrackBar::TTrackBar(TWinControl* parent) : TControl(parent, NewWidget<QSlider>(Qt::Horizontal)) {
  SetAccessibleRole(QAccessible::Slider);
  QSlider* slider = AsSlider(Widget());
  slider->setTickPosition(QSlider::TicksBelow);
  // The set-up comes before the connection below, so none of it can reach a handler.
  slider->setRange(0, 10);
  slider->setSingleStep(1);
  slider->setPageStep(2);
  slider->setTickInterval(1);
  // Changes by the program are made with the signals blocked, so every change that
  // arrives here comes from the user.
  QObject::connect(slider, &QSlider::valueChanged, Router(), [this] {
    Application().Dispatch([this] {
      if (OnChange) {
        OnChange(this);
      }
    });
    // A separate Dispatch, made after the one for OnChange, keeps the order in which the two
    // events are raised.
    Application().Dispatch([this] {
      if (OnUserChange) {
        OnUserChange(this);
      }
    });
  });
  SetBounds(0, 0, 150, 45);
}

void TTrackBar::SetRange(int min, int max) {
  QSlider* slider = AsSlider(Widget());
  // A narrower range can move the value, and Qt would report that through valueChanged, which this
  // class takes for a move by the user.
  const QSignalBlocker blocker(slider);
  slider->setRange(min, max);
}

int TTrackBar::Position() const {
  return AsSlider(Widget())->value();
}

void TTrackBar::SetPosition(int position) {
  QSlider* slider = AsSlider(Widget());
  const int before = slider->value();
  {
    const QSignalBlocker blocker(slider);
    slider->setValue(position);
  }
  // Compares what the slider holds, not what was asked for, since Qt keeps the value in range. In
  // the range 0 to 10 at 10, SetPosition(20) leaves 10 and raises nothing.
  if (slider->value() != before && OnChange) {
    OnChange(this);
  }
}

void TTrackBar::SetPageSize(int pageSize) {
  AsSlider(Widget())->setPageStep(pageSize);
}

void TTrackBar::SetFrequency(int frequency) {
  AsSlider(Widget())->setTickInterval(frequency);
}

// Changes only what is read aloud; Position() and the slider's range keep their own numbers.
void TTrackBar::SetAccessibleOrigin(int origin) {
  AccessibleInfo().valueOrigin = origin;
}

// ---------------------------------------------------------------------------------
// TBitBtn

TBitBtn::TBitBtn(TWinControl* parent, const std::string& caption)
    : TControl(parent, NewWidget<QPushButton>(ToQString(caption))) {
  auto* button = static_cast<QPushButton*>(Widget());
  // In a Qt dialog an auto-default button becomes the default one while it has the focus. Turning
  // that off leaves the choice to SetKindOk.
  button->setAutoDefault(false);
  QObject::connect(button, &QPushButton::clicked, Router(), [this] {
    Application().Dispatch([this] {
      // Tested at the time of the click, so SetKindOk works although it is called after this
      // connection is made.
      if (kindOk_) {
        // Climbs from the button through any containers between to the nearest TForm and stops
        // there. Without a form above it, the button only runs OnClick.
        for (TWinControl* p = Parent(); p != nullptr; p = p->Parent()) {
          if (auto* form = dynamic_cast<TForm*>(p)) {
            form->SetModalResult(TModalResult::mrOk);
            break;
          }
        }
      }
      if (OnClick) {
        OnClick(this);
      }
    });
  });
  SetBounds(0, 0, 75, 25);
}

void TBitBtn::SetKindOk() {
  kindOk_ = true;
  auto* button = static_cast<QPushButton*>(Widget());
  // A caption given to the constructor is kept.
  if (button->text().isEmpty()) {
    button->setText(QStringLiteral("OK"));
  }
  button->setIcon(button->style()->standardIcon(QStyle::SP_DialogOkButton));
  button->setDefault(true);
}

// Qt's click() emits the same clicked signal as the mouse, so the constructor's handler runs in
// full, modal result included. On a disabled button it does nothing.
void TBitBtn::ClickByUser() {
  static_cast<QPushButton*>(Widget())->click();
}
