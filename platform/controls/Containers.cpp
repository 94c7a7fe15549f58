// Containers: panel, group box, page control with its sheets, radio group.

#include <QButtonGroup>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabBar>
#include <QWidget>
#include <algorithm>

#include "platform/controls/Containers.h"
#include "platform/controls/Forms.h"
#include "platform/controls/QtSupport.h"

using controls_qt::NewWidget;
using controls_qt::ToQColor;
using controls_qt::ToQRect;
using controls_qt::ToQString;

namespace {

// The platform's 3-D colours: button highlight and shadow, and the dark and light
// lines of a sunken edge.
const QColor kHighlight(255, 255, 255);
const QColor kShadow(160, 160, 160);
const QColor kDarkShadow(105, 105, 105);
const QColor kLight(227, 227, 227);

// Width of the sunken edge of a panel with a single border, on each side.
constexpr int kSingleBorderEdge = 2;

// One pixel of frame: the top row (but its right end) and the left column (but its
// bottom end) in `top`, the right column and the bottom row in `bottom`. Returns the
// rectangle inside the frame.
QRect Frame3D(QPainter& painter, QRect r, const QColor& top, const QColor& bottom) {
  if (r.width() <= 0 || r.height() <= 0) {
    return r;
  }
  painter.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), top);
  painter.fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), top);
  painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottom);
  painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottom);
  return r.adjusted(1, 1, -1, -1);
}

QRect Bevel(QPainter& painter, QRect r, TBevelCut cut) {
  switch (cut) {
    case TBevelCut::bvRaised:
      return Frame3D(painter, r, kHighlight, kShadow);
    case TBevelCut::bvLowered:
      return Frame3D(painter, r, kShadow, kHighlight);
    default:
      return r;
  }
}

int BevelSize(TBevelCut cut) {
  return cut == TBevelCut::bvNone ? 0 : 1;
}

}  // namespace

// ---------------------------------------------------------------------------------
// TPanel

TPanel::TPanel(TWinControl* parent) : TWinControl(parent, NewWidget<QWidget>()) {
  Widget()->setAttribute(Qt::WA_OpaquePaintEvent);
  SetAccessibleRole(QAccessible::Client);
  // Holds the children inside the border; it paints nothing, so the panel shows
  // through it.
  client_ = new QWidget(Widget());
  client_->show();
  SetBounds(0, 0, 185, 41);
}

void TPanel::SetCaption(const std::string& caption) {
  caption_ = caption;
  Widget()->update();
}

void TPanel::SetBevelOuter(TBevelCut cut) {
  bevelOuter_ = cut;
  Realign();
  Widget()->update();
}

void TPanel::SetBevelInner(TBevelCut cut) {
  bevelInner_ = cut;
  Realign();
  Widget()->update();
}

void TPanel::SetBorderSingle(bool single) {
  borderSingle_ = single;
  LayoutClientArea();
  CheckClientSize();
  Widget()->update();
}

void TPanel::SetBorderWidth(int width) {
  borderWidth_ = std::max(0, width);
  Realign();
  Widget()->update();
}

void TPanel::SetColor(TColor color) {
  color_ = color;
  Widget()->update();
}

void TPanel::SetTabStop(bool tabStop) {
  tabStop_ = tabStop;
  Widget()->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::NoFocus);
  // Space and Enter click it: a button to screen readers.
  SetAccessibleRole(tabStop ? QAccessible::Button : QAccessible::Client);
}

TRect TPanel::ClientRect() const {
  return TWinControl::ClientRect();
}

TRect TPanel::AlignRect() const {
  const TRect r = ClientRect();
  const int inset = borderWidth_ + BevelSize(bevelOuter_) + BevelSize(bevelInner_);
  return {r.Left + inset, r.Top + inset, r.Right - inset, r.Bottom - inset};
}

void TPanel::LayoutClientArea() {
  if (client_ == nullptr) {
    return;
  }
  const int edge = borderSingle_ ? kSingleBorderEdge : 0;
  client_->setGeometry(
      ToQRect(edge, edge, Widget()->width() - 2 * edge, Widget()->height() - 2 * edge));
}

bool TPanel::WidgetEvent(QObject* watched, QEvent* event) {
  if (watched == Widget()) {
    switch (event->type()) {
      case QEvent::Paint:
        Paint();
        return true;
      case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
          pressed_ = true;
          return true;
        }
        break;
      case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && pressed_) {
          pressed_ = false;
          if (Widget()->rect().contains(mouse->position().toPoint())) {
            Application().Dispatch([this] { Click(); });
          }
          return true;
        }
        break;
      }
      case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (tabStop_ && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
          Application().Dispatch([this] { Click(); });
          return true;
        }
        break;
      }
      case QEvent::FocusIn:
      case QEvent::FocusOut:
        Widget()->update();
        break;
      default:
        break;
    }
  }
  return TWinControl::WidgetEvent(watched, event);
}

void TPanel::Click() {
  if (OnClick) {
    OnClick(this);
  }
}

void TPanel::Paint() {
  QPainter painter(Widget());
  QRect r = Widget()->rect();
  if (borderSingle_) {
    r = Frame3D(painter, r, kShadow, kHighlight);
    r = Frame3D(painter, r, kDarkShadow, kLight);
  }
  painter.fillRect(r, ToQColor(color_));
  const QRect client = r;
  r = Bevel(painter, r, bevelOuter_);
  r.adjust(borderWidth_, borderWidth_, -borderWidth_, -borderWidth_);
  r = Bevel(painter, r, bevelInner_);
  if (!caption_.empty()) {
    painter.setFont(Widget()->font());
    painter.setPen(Widget()->palette().color(QPalette::WindowText));
    painter.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, ToQString(caption_));
  }
  if (Widget()->hasFocus()) {
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(client.adjusted(2, 2, -3, -3));
  }
}

// ---------------------------------------------------------------------------------
// TGroupBox

TGroupBox::TGroupBox(TWinControl* parent) : TWinControl(parent, NewWidget<QGroupBox>()) {
  SetBounds(0, 0, 185, 105);
}

void TGroupBox::SetCaption(const std::string& caption) {
  static_cast<QGroupBox*>(Widget())->setTitle(ToQString(caption));
}

QWidget* TGroupBox::ClientWidget() const {
  return Widget();
}

TRect TGroupBox::AlignRect() const {
  // The frame line and a pixel of gap on every side, the caption's line on top.
  const int textHeight = QFontMetrics(Widget()->font()).height();
  const TRect r = ClientRect();
  return {r.Left + 2, r.Top + textHeight + 2, r.Right - 2, r.Bottom - 2};
}

// ---------------------------------------------------------------------------------
// TPageControl and TTabSheet

namespace {

// Gap between the page control's edges (or the tab row) and its pages.
constexpr int kPageMargin = 4;

QTabBar* TabBar(QWidget* widget) {
  return static_cast<QTabBar*>(widget);
}

// A row of tabs that shows each tab whole: when the titles do not all fit beside each
// other, every tab takes the whole room left of the scroll buttons, so that the bar,
// which scrolls to show the current tab, never shows a part of another.
class TPageTabBar : public QTabBar {
 public:
  using QTabBar::QTabBar;

 protected:
  QSize tabSizeHint(int index) const override {
    QSize size = QTabBar::tabSizeHint(index);
    int total = 0;
    for (int i = 0; i < count(); ++i) {
      total += QTabBar::tabSizeHint(i).width();
    }
    if (total > width()) {
      // The room reaches one column into the first button's edge, where the bar puts
      // the current tab's last column.
      const int buttons = style()->pixelMetric(QStyle::PM_TabBarScrollButtonWidth, nullptr, this);
      size.setWidth(std::max(size.width(), width() - 2 * buttons + 1));
    }
    return size;
  }
};

}  // namespace

TPageControl::TPageControl(TWinControl* parent) : TWinControl(parent, NewWidget<QWidget>()) {
  auto* pane = new QFrame(Widget());
  pane->setFrameStyle(QFrame::Panel | QFrame::Raised);
  pane->show();
  pane_ = pane;
  auto* bar = new TPageTabBar(Widget());
  bar->setDrawBase(false);
  bar->setExpanding(false);
  bar->setUsesScrollButtons(true);
  bar->setElideMode(Qt::ElideNone);
  bar->show();
  tabBar_ = bar;
  QObject::connect(bar, &QTabBar::currentChanged, Router(), [this](int index) {
    Application().Dispatch([this, index] { ShowPage(index); });
  });
  SetBounds(0, 0, 289, 193);
}

TPageControl::~TPageControl() {
  closing_ = true;
  DestroyControls();
}

TTabSheet* TPageControl::ActivePage() const {
  const int index = TabBar(tabBar_)->currentIndex();
  if (index < 0 || index >= PageCount()) {
    return nullptr;
  }
  return pages_[static_cast<size_t>(index)];
}

void TPageControl::SetActivePage(TTabSheet* page) {
  const auto found = std::find(pages_.begin(), pages_.end(), page);
  if (found == pages_.end()) {
    return;
  }
  const int index = static_cast<int>(found - pages_.begin());
  {
    const QSignalBlocker blocker(tabBar_);
    TabBar(tabBar_)->setCurrentIndex(index);
  }
  ShowPage(index);
}

void TPageControl::ShowPage(int index) {
  if (closing_) {
    return;
  }
  for (int i = 0; i < PageCount(); ++i) {
    pages_[static_cast<size_t>(i)]->SetVisible(i == index);
  }
}

int TPageControl::TabHeight() const {
  auto* bar = TabBar(tabBar_);
  if (bar->count() > 0) {
    return bar->sizeHint().height();
  }
  return QFontMetrics(bar->font()).height() + 8;
}

TRect TPageControl::PageRect() const {
  const int top = TabHeight();
  return {kPageMargin, top + kPageMargin, Width() - kPageMargin, Height() - kPageMargin};
}

void TPageControl::LayoutClientArea() {
  if (tabBar_ == nullptr) {
    return;
  }
  const int top = TabHeight();
  tabBar_->setGeometry(ToQRect(0, 0, Width(), top));
  pane_->setGeometry(ToQRect(0, top, Width(), Height() - top));
  const TRect page = PageRect();
  for (size_t i = 0; i < pages_.size(); ++i) {
    pages_[i]->SetBounds(page.Left, page.Top, page.Width(), page.Height());
  }
}

bool TPageControl::WidgetEvent(QObject* watched, QEvent* event) {
  if (watched == Widget() && event->type() == QEvent::KeyPress && PageCount() > 0) {
    const auto* key = static_cast<const QKeyEvent*>(event);
    const Qt::KeyboardModifiers mods = key->modifiers();
    const bool next = key->key() == Qt::Key_Tab && mods == Qt::ControlModifier;
    const bool previous = (key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Tab) &&
                          mods == (Qt::ControlModifier | Qt::ShiftModifier);
    if (next || previous) {
      auto* bar = TabBar(tabBar_);
      const int count = PageCount();
      const int index = (bar->currentIndex() + (next ? 1 : count - 1)) % count;
      // The focus goes to the tab row, as it leaves a page that is hidden.
      bar->setFocus(Qt::TabFocusReason);
      // The tab row's signal shows the page through Application().Dispatch.
      bar->setCurrentIndex(index);
      return true;
    }
  }
  return TWinControl::WidgetEvent(watched, event);
}

TTabSheet::TTabSheet(TPageControl* pageControl, const std::string& caption)
    : TWinControl(pageControl, NewWidget<QWidget>()), pageControl_(pageControl) {
  auto* bar = TabBar(pageControl->tabBar_);
  int index = 0;
  {
    const QSignalBlocker blocker(bar);
    index = bar->addTab(ToQString(caption));
  }
  pageControl->pages_.push_back(this);
  SetVisible(bar->currentIndex() == index);
  // The first tab can change the height of the tab row, and so every page.
  pageControl->LayoutClientArea();
}

TTabSheet::~TTabSheet() {
  auto& pages = pageControl_->pages_;
  const auto found = std::find(pages.begin(), pages.end(), this);
  if (found == pages.end()) {
    return;
  }
  const int index = static_cast<int>(found - pages.begin());
  pages.erase(found);
  auto* bar = TabBar(pageControl_->tabBar_);
  {
    const QSignalBlocker blocker(bar);
    bar->removeTab(index);
  }
  pageControl_->ShowPage(bar->currentIndex());
}

// ---------------------------------------------------------------------------------
// TRadioGroup

TRadioGroup::TRadioGroup(TWinControl* parent, const std::string& caption,
                         const std::vector<std::string>& items)
    : TWinControl(parent, NewWidget<QGroupBox>()) {
  auto* box = static_cast<QGroupBox*>(Widget());
  box->setTitle(ToQString(caption));
  auto* group = new QButtonGroup(box);
  group->setExclusive(true);
  for (size_t i = 0; i < items.size(); ++i) {
    auto* button = new QRadioButton(ToQString(items[i]), box);
    group->addButton(button, static_cast<int>(i));
    button->show();
    buttons_.push_back(button);
  }
  QObject::connect(group, &QButtonGroup::idClicked, Router(),
                   [this](int id) { ClickedByUser(id); });
  SetBounds(0, 0, 185, 105);
}

int TRadioGroup::ItemCount() const {
  return static_cast<int>(buttons_.size());
}

void TRadioGroup::SetItemIndex(int index) {
  index = std::clamp(index, -1, ItemCount() - 1);
  if (index == itemIndex_) {
    return;
  }
  itemIndex_ = index;
  if (!buttons_.empty()) {
    auto* group = static_cast<QRadioButton*>(buttons_.front())->group();
    const QSignalBlocker groupBlocker(group);
    // An exclusive group keeps one button checked; clearing needs it open.
    group->setExclusive(false);
    for (size_t i = 0; i < buttons_.size(); ++i) {
      auto* button = static_cast<QRadioButton*>(buttons_[i]);
      const QSignalBlocker blocker(button);
      button->setChecked(static_cast<int>(i) == index);
    }
    group->setExclusive(true);
  }
  if (OnClick) {
    OnClick(this);
  }
}

void TRadioGroup::ClickedByUser(int index) {
  if (index == itemIndex_) {
    return;
  }
  itemIndex_ = index;
  Application().Dispatch([this] {
    if (OnClick) {
      OnClick(this);
    }
  });
}

void TRadioGroup::SetEnabled(bool enabled) {
  TWinControl::SetEnabled(enabled);
  for (QWidget* button : buttons_) {
    button->setEnabled(enabled);
  }
}

void TRadioGroup::LayoutClientArea() {
  // One column of equal rows inside the frame, below the caption as the style draws
  // it (the box's contents rectangle), the rows' spare pixels split above and below.
  const int count = ItemCount();
  if (count == 0) {
    return;
  }
  auto* box = static_cast<QGroupBox*>(Widget());
  box->ensurePolished();
  const QRect inside = box->contentsRect();
  const int rowHeight = std::max(0, inside.height()) / count;
  const int top = inside.top() + (std::max(0, inside.height()) % count) / 2;
  const int left = std::max(8, inside.left());
  for (int i = 0; i < count; ++i) {
    buttons_[static_cast<size_t>(i)]->setGeometry(
        ToQRect(left, top + i * rowHeight, inside.right() + 1 - left, rowHeight));
  }
}

void TRadioGroup::FontChanged() {
  LayoutClientArea();
}
