// The base classes: ownership, geometry, alignment, fonts, hints and enabling.

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPalette>
#include <QStringList>
#include <QWidget>
#include <stdexcept>
#include <string>

#include "platform/Font.h"
#include "platform/List.h"
#include "platform/controls/Control.h"
#include "platform/controls/Forms.h"
#include "platform/controls/QtSupport.h"

using controls_qt::TEventRouter;
using controls_qt::TProgramGeometry;

namespace controls_qt {

// A negative Height is a character height and becomes the pixel size directly, so -13 gives 13
// pixels. A positive Height is a whole line's height, so the size that yields it must be measured.
// Zero sets no size and leaves QFont's default.
QFont ToQFont(const TFont& font) {
  // Far beyond any readable size; keeps the negation and the scaling below in range.
  constexpr int kMaxPixels = 4096;
  // The same families as the canvas's text, then the system's sans face.
  QStringList families;
  for (const std::string& family : FaceFamilies(font.Name)) {
    families.append(ToQString(family));
  }
  QFont result;
  result.setFamilies(families);
  result.setStyleHint(QFont::SansSerif);
  result.setBold((font.Style & fsBold) != 0);
  result.setItalic((font.Style & fsItalic) != 0);
  result.setUnderline((font.Style & fsUnderline) != 0);
  result.setStrikeOut((font.Style & fsStrikeOut) != 0);
  if (font.Height < 0) {
    result.setPixelSize(font.Height < -kMaxPixels ? kMaxPixels : -font.Height);
  } else if (font.Height > 0) {
    const int cell = std::min(font.Height, kMaxPixels);
    result.setPixelSize(cell);
    const int measured = QFontMetrics(result).height();
    if (measured > 0) {
      // Measuring at the size `cell` tells how much taller a line is than its pixel size, and the
      // size is scaled down by that ratio. With cell 20 and a measured line of 25, 20 * 20 / 25
      // gives 16 pixels. The lower bound of 1 is there because Qt refuses a pixel size of zero.
      result.setPixelSize(std::max(1, RoundToInt(static_cast<double>(cell) * cell / measured)));
    }
  }
  return result;
}

}  // namespace controls_qt

// ---------------------------------------------------------------------------------
// TControl

TControl::TControl(TWinControl* parent, QWidget* widget) : widget_(widget) {
  // The router is both event filter and connection context, and calls WidgetEvent virtually, so
  // overrides in derived classes receive the events once construction is complete.
  router_ = new TEventRouter(
      [this](QObject* watched, QEvent* event) { return WidgetEvent(watched, event); });
  widget_->installEventFilter(router_);
  if (parent != nullptr) {
    SetParent(parent);
  } else {
    // Without a parent there is no font to inherit, so the control's own default is applied;
    // otherwise SetParent passes on the parent's font, as parentFont_ starts true.
    AssignFont(font_);
  }
}

TControl::~TControl() {
  // First cut the control off from Qt: no event or signal may reach it from here on.
  delete router_;
  router_ = nullptr;
  if (parent_ != nullptr) {
    TWinControl* parent = parent_;
    // Leaving the list comes before the parent's Realign, which would otherwise lay out a
    // half-destroyed control. It is also what lets the loop in DestroyControls come to an end.
    std::erase(parent->controls_, this);
    parent_ = nullptr;
    if (align_ != TAlign::alNone && visible_ && !parent->destroying_) {
      // Closing the gap may run OnResize handlers; none of their exceptions may leave
      // a destructor.
      Application().Dispatch([parent] { parent->Realign(); });
    }
  }
  // The widget goes last. For a container, ~TWinControl has already destroyed the child controls,
  // so their widgets are gone before Qt would delete them along with this one.
  delete widget_;
}

bool TControl::WidgetEvent(QObject* watched, QEvent* event) {
  // Resizes made by the program are left out here because ApplyBounds calls GeometryChanged
  // itself, outside the event loop, so that exceptions reach its caller.
  if (watched == widget_ && event->type() == QEvent::Resize && !TProgramGeometry::Active()) {
    Application().Dispatch([this] { GeometryChanged(); });
  }
  // Ctrl+Tab and Ctrl+Shift+Tab belong to the page control around the control, from
  // every kind of control: a combo box would take them for its list. Ignored and
  // stopped here, the key goes on to the parents.
  if (watched == widget_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<const QKeyEvent*>(event);
    // Qt reports Shift+Tab as Key_Backtab, so both key codes are needed to catch the two
    // directions.
    if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
        key->modifiers().testFlag(Qt::ControlModifier)) {
      event->ignore();
      return true;
    }
  }
  return false;
}

void TControl::RouteEvents(QObject* object) {
  object->installEventFilter(router_);
}

// The walk up the new parent's ancestors rejects a cycle before anything is changed, so a throw
// leaves the control where it was. A null parent detaches the control and makes its widget a
// top-level one; the font it had stays.
void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) {
    return;
  }
  for (TWinControl* p = parent; p != nullptr; p = p->parent_) {
    if (p == this) {
      throw std::invalid_argument("A control cannot be its own parent");
    }
  }
  TWinControl* old = parent_;
  if (old != nullptr) {
    std::erase(old->controls_, this);
    parent_ = nullptr;
  }
  parent_ = parent;
  {
    TProgramGeometry guard;
    if (parent != nullptr) {
      parent->controls_.push_back(this);
      widget_->setParent(parent->ClientWidget());
      // QWidget::setParent hides the widget, so the control's own setting has to be applied again
      // afterwards.
      widget_->setVisible(visible_);
    } else {
      widget_->setParent(nullptr);
    }
  }
  if (parent != nullptr && parentFont_) {
    AssignFont(parent->font_);
  }
  if (align_ != TAlign::alNone) {
    // The old parent closes the gap before the new one makes room; one that is being destroyed is
    // left alone.
    if (old != nullptr && !old->destroying_) {
      old->Realign();
    }
    if (parent != nullptr) {
      parent->Realign();
    }
  }
}

void TControl::SetBounds(int left, int top, int width, int height) {
  ApplyBounds(left, top, width, height);
}

// Every size or position set by the program ends here, whether from SetBounds or from the parent's
// Realign. The guard covers only the Qt calls; GeometryChanged then runs directly. An aligned
// control has its parent lay out again, so a new height on an alTop control lasts, while its
// position and width come from the parent.
void TControl::ApplyBounds(int left, int top, int width, int height) {
  {
    TProgramGeometry guard;
    const QRect rect = controls_qt::ToQRect(left, top, width, height);
    // A window of fixed size (a dialog) takes its new size as the fixed one.
    if (widget_->isWindow() && widget_->minimumSize() == widget_->maximumSize()) {
      // setGeometry is limited by the minimum and maximum size, so without this a fixed window
      // would keep its old size.
      widget_->setFixedSize(rect.size());
    }
    widget_->setGeometry(rect);
  }
  GeometryChanged();
  if (parent_ != nullptr && align_ != TAlign::alNone && !parent_->aligning_) {
    parent_->Realign();
  }
}

int TControl::Left() const {
  return widget_->geometry().x();
}
int TControl::Top() const {
  return widget_->geometry().y();
}
int TControl::Width() const {
  return widget_->width();
}
int TControl::Height() const {
  return widget_->height();
}

void TControl::SetWidth(int width) {
  SetBounds(Left(), Top(), width, Height());
}
void TControl::SetHeight(int height) {
  SetBounds(Left(), Top(), Width(), height);
}

TRect TControl::BoundsRect() const {
  return {Left(), Top(), Left() + Width(), Top() + Height()};
}

TRect TControl::ClientRect() const {
  return {0, 0, Width(), Height()};
}

void TControl::SetAlign(TAlign align) {
  if (align == align_) {
    return;
  }
  // Changing to alNone leaves the control at its present bounds while its siblings fill the space.
  // Realign does not place alCustom controls either.
  align_ = align;
  if (parent_ != nullptr) {
    parent_->Realign();
  }
}

bool TControl::Enabled() const {
  // Asking only up to the parent leaves the parent's own state out of the answer.
  return widget_->isEnabledTo(widget_->parentWidget());
}

void TControl::SetEnabled(bool enabled) {
  widget_->setEnabled(enabled);
}

bool TControl::Visible() const {
  // Qt calls a child invisible while any ancestor is hidden, so for a child the stored setting is
  // returned instead.
  return widget_->isWindow() ? widget_->isVisible() : visible_;
}

void TControl::SetVisible(bool visible) {
  // A form's visibility is that of its window, so visible_ is neither read nor changed for it.
  if (auto* form = dynamic_cast<TForm*>(this)) {
    if (visible) {
      form->Show();
    } else {
      widget_->hide();
    }
    return;
  }
  if (visible == visible_) {
    return;
  }
  // Without a parent the setting is only remembered; SetParent applies it later.
  visible_ = visible;
  if (parent_ != nullptr) {
    {
      TProgramGeometry guard;
      widget_->setVisible(visible);
    }
    if (align_ != TAlign::alNone) {
      parent_->Realign();
    }
  }
}

void TControl::SetHint(const std::string& hint, bool showHint) {
  hint_ = hint;
  showHint_ = showHint;
  widget_->setToolTip(showHint ? controls_qt::ToQString(hint) : QString());
  // The description is set even when no tooltip is shown. SetAccessibleDescription writes the same
  // Qt property, so the later of the two calls wins.
  widget_->setAccessibleDescription(controls_qt::ToQString(hint));
}

void TControl::SetAccessibleName(const std::string& name) {
  widget_->setAccessibleName(controls_qt::ToQString(name));
}

void TControl::SetAccessibleDescription(const std::string& description) {
  widget_->setAccessibleDescription(controls_qt::ToQString(description));
}

std::string TControl::AccessibleName() const {
  if (accessible_ != nullptr && accessible_->name) {
    return accessible_->name();
  }
  return controls_qt::ToStdString(widget_->accessibleName());
}

// The first call creates the record and registers it for the widget; later calls change only the
// role, so name and value sources already set are kept.
void TControl::SetAccessibleRole(int role) {
  if (accessible_ == nullptr) {
    accessible_ = std::make_unique<controls_qt::TAccessibleInfo>();
    controls_qt::SetAccessibleInfo(widget_, accessible_.get());
  }
  accessible_->role = static_cast<QAccessible::Role>(role);
}

controls_qt::TAccessibleInfo& TControl::AccessibleInfo() {
  if (accessible_ == nullptr) {
    // Until the control tells a role of its own, the one Qt gives its widget: a label
    // stays static text.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(widget_);
    // SetAccessibleRole creates accessible_, which makes the dereference below valid. Client is
    // the fallback when Qt has no interface for the widget.
    SetAccessibleRole(made != nullptr ? made->role() : QAccessible::Client);
  }
  return *accessible_;
}

void TControl::SetAccessibleNameSource(std::function<std::string()> source) {
  AccessibleInfo().name = std::move(source);
}

void TControl::SetAccessibleValueSource(std::function<std::string()> source) {
  AccessibleInfo().value = std::move(source);
}

void TControl::SetFont(const TFont& font) {
  // From here on the control is passed over when its parent's font changes.
  parentFont_ = false;
  AssignFont(font);
}

// Applies the font here, then recursively to the children that still follow their parent. A child
// with a font of its own is skipped together with everything inside it.
void TControl::AssignFont(const TFont& font) {
  font_ = font;
  widget_->setFont(controls_qt::ToQFont(font));
  // The text colour; the disabled look stays the style's.
  QPalette palette = widget_->palette();
  const QColor color = controls_qt::ToQColor(font.Color);
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
      palette.setColor(group, role, color);
    }
  }
  widget_->setPalette(palette);
  FontChanged();
  if (auto* container = dynamic_cast<TWinControl*>(this)) {
    for (size_t i = 0; i < container->controls_.size(); ++i) {
      TControl* child = container->controls_[i];
      if (child->parentFont_) {
        child->AssignFont(font);
      }
    }
  }
}

// ---------------------------------------------------------------------------------
// TWinControl

TWinControl::TWinControl(TWinControl* parent, QWidget* widget) : TControl(parent, widget) {}

TWinControl::~TWinControl() {
  DestroyControls();
}

void TWinControl::DestroyControls() {
  // Set first, so that neither a dying child nor a size change starts a layout of this container.
  // A second call, from ~TWinControl after a derived destructor, finds the list empty and does
  // nothing.
  destroying_ = true;
  // Each child takes itself out of the list.
  while (!controls_.empty()) {
    delete controls_.back();
  }
}

TControl* TWinControl::Controls(int index) const {
  if (index < 0 || index >= ControlCount()) {
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  }
  return controls_[static_cast<size_t>(index)];
}

TRect TWinControl::ClientRect() const {
  const QWidget* client = ClientWidget();
  // A container may be measured before its client widget exists; it then counts as empty.
  if (client == nullptr) {
    return {};
  }
  return {0, 0, client->width(), client->height()};
}

void TWinControl::GeometryChanged() {
  // The client widget must get its new size first, since CheckClientSize compares that size with
  // the last one.
  LayoutClientArea();
  CheckClientSize();
}

void TWinControl::CheckClientSize() {
  const QWidget* client = ClientWidget();
  if (client == nullptr || destroying_) {
    return;
  }
  const int width = client->width();
  const int height = client->height();
  if (width == lastClientWidth_ && height == lastClientHeight_) {
    return;
  }
  // Stored before Realign and OnResize, so a nested call at the same size returns at once. The
  // initial -1 values make even a first size of 0 by 0 count as a change.
  lastClientWidth_ = width;
  lastClientHeight_ = height;
  Realign();
  if (OnResize) {
    OnResize(this);
  }
}

// In a 200 by 100 area, an alTop control of height 20 gets the full width, an alLeft one of width
// 50 then gets the 80 pixels of height below it, and an alClient one gets the remaining 150 by 80.
// Sides are handled in that fixed order, whatever the list order. A call made while a pass is
// running returns at once.
void TWinControl::Realign() {
  if (aligning_ || destroying_) {
    return;
  }
  aligning_ = true;
  struct TDone {
    bool& flag;
    // The destructor clears the flag even when a child's OnResize throws; otherwise this container
    // would never align again.
    ~TDone() { flag = false; }
  } done{aligning_};

  // Each side takes its controls in list order, the first one outermost; what is
  // left goes to the client-aligned ones. Handlers may change the list, so it is
  // indexed afresh each time.
  TRect r = AlignRect();
  for (TAlign side :
       {TAlign::alTop, TAlign::alBottom, TAlign::alLeft, TAlign::alRight, TAlign::alClient}) {
    for (size_t i = 0; i < controls_.size(); ++i) {
      TControl* c = controls_[i];
      // Hidden controls take no space, which is why SetVisible realigns the parent.
      if (c->align_ != side || !c->visible_) {
        continue;
      }
      const int w = c->Width();
      const int h = c->Height();
      switch (side) {
        case TAlign::alTop:
          c->ApplyBounds(r.Left, r.Top, r.Width(), h);
          r.Top += h;
          break;
        case TAlign::alBottom:
          c->ApplyBounds(r.Left, r.Bottom - h, r.Width(), h);
          r.Bottom -= h;
          break;
        case TAlign::alLeft:
          c->ApplyBounds(r.Left, r.Top, w, r.Height());
          r.Left += w;
          break;
        case TAlign::alRight:
          c->ApplyBounds(r.Right - w, r.Top, w, r.Height());
          r.Right -= w;
          break;
        default:
          // The remaining rectangle is not reduced here, so several client-aligned controls each
          // get all of it and overlap.
          c->ApplyBounds(r.Left, r.Top, r.Width(), r.Height());
          break;
      }
    }
  }
}

// ---------------------------------------------------------------------------------

TFrame::TFrame(TWinControl* parent) : TWinControl(parent, controls_qt::NewWidget<QWidget>()) {
  // This already records a client size, so an OnResize handler assigned later first runs when the
  // size differs from 320 by 240.
  SetBounds(0, 0, 320, 240);
}

void EnableControls(TControl* control, bool enabled) {
  if (auto* container = dynamic_cast<TWinControl*>(control)) {
    for (int i = 0; i < container->ControlCount(); ++i) {
      EnableControls(container->Controls(i), enabled);
    }
  }
  // SetEnabled is virtual, so a control with parts of its own can pass the state on to them. The
  // children's earlier settings are overwritten, not remembered: enabling a container also enables
  // a child that had been disabled separately.
  control->SetEnabled(enabled);
}
