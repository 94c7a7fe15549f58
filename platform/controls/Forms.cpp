// Windows, menus, the colour dialog and the application object.

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>

#include "platform/controls/Forms.h"
#include "platform/controls/QtSupport.h"
#include "platform/controls/StdControls.h"

using controls_qt::NewWidget;
using controls_qt::ToQColor;
using controls_qt::ToQRect;
using controls_qt::ToQString;
using controls_qt::ToStdString;
using controls_qt::TProgramGeometry;

namespace controls_qt {

// Asks Qt itself whether an application exists, so one that was made without TApplication counts
// too.
void EnsureApplication() {
  if (QCoreApplication::instance() == nullptr) {
    Application().Initialize();
  }
}

}  // namespace controls_qt

// ---------------------------------------------------------------------------------
// TMenuItem

TMenuItem* TMenuItem::Add(const std::string& caption, TNotifyEvent onClick) {
  auto item = std::make_unique<TMenuItem>();
  item->caption_ = caption;
  item->OnClick = std::move(onClick);
  items_.push_back(std::move(item));
  // The list holds pointers, so the address returned stays good when later calls make the list
  // grow. The item reaches the window only when AttachMenu next runs.
  return items_.back().get();
}

void TMenuItem::Click() {
  if (OnClick) {
    OnClick(this);
  }
}

// ---------------------------------------------------------------------------------
// TForm

namespace {

Qt::WindowFlags FormFlags(bool dialog) {
  if (!dialog) {
    return Qt::Window;
  }
  return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
         Qt::MSWindowsFixedSizeDialogHint;
}

}  // namespace

TForm::TForm(bool dialog)
    : TWinControl(nullptr, NewWidget<QWidget>(nullptr, FormFlags(dialog))), dialog_(dialog) {
  // A form is a frame window to screen readers, one with a dialog border a dialog.
  SetAccessibleRole(dialog ? QAccessible::Dialog : QAccessible::Window);
  // LayoutClientArea does nothing until this is set, so the client area has to exist before the
  // first sizing below.
  client_ = new QWidget(Widget());
  client_->setAutoFillBackground(true);
  client_->show();
  SetColor(clBtnFace);
  if (dialog) {
    // Equal minimum and maximum sizes keep the user from dragging the border.
    Widget()->setFixedSize(Widget()->size());
  }
  SetClientSize(320, 240);
}

TForm::~TForm() {
  // Run() and Close() go by this pointer, so it must not outlive the form.
  if (Application().MainForm() == this) {
    Application().SetMainForm(nullptr);
  }
  if (modalLoop_ != nullptr) {
    modalLoop_->quit();
  }
  // The children go while the client area they stand on is still there.
  DestroyControls();
}

void TForm::SetCaption(const std::string& caption) {
  Widget()->setWindowTitle(ToQString(caption));
}

std::string TForm::Caption() const {
  return ToStdString(Widget()->windowTitle());
}

void TForm::SetClientSize(int width, int height) {
  if (scroller_ != nullptr) {
    // The client area takes the size and scrolls; the window grows no larger than
    // what it shows.
    {
      TProgramGeometry guard;
      client_->resize(width, height);
    }
    // The room that the scroll area's own frame and its scroll bars take from the viewport at this
    // moment.
    const QSize frame = scroller_->frameSize() - scroller_->viewport()->size();
    // With a window 800 wide and 15 taken by a scroll bar, a client width of 600 narrows the
    // window to 615, while one of 1000 leaves it at 800 and scrolls.
    ApplyBounds(Left(), Top(), std::min(Width(), width + frame.width()),
                std::min(Height(), height + MenuHeight() + frame.height()));
    CheckClientSize();
    return;
  }
  // The menu bar's height is added here and taken off again in LayoutClientArea: 320 x 240 under a
  // bar 22 high makes a window of 320 x 262.
  ApplyBounds(Left(), Top(), width, height + MenuHeight());
}

void TForm::LimitSize(int width, int height) {
  if (Width() <= width && Height() <= height) {
    return;
  }
  // The scroll area is made once and then stays, and a later call only shrinks the window around
  // it.
  if (scroller_ == nullptr) {
    TProgramGeometry guard;
    // Read before the client area moves into the scroll area, so that its size can be set again
    // afterwards.
    const QSize content = client_->size();
    scroller_ = new QScrollArea(Widget());
    scroller_->setFrameShape(QFrame::NoFrame);
    // A resizable widget would be stretched or squeezed to the viewport; the client area has to
    // keep its own size to scroll.
    scroller_->setWidgetResizable(false);
    scroller_->setBackgroundRole(QPalette::Window);
    // The viewport shows wherever the client area is smaller than it, so it takes the same colour.
    // SetColor keeps the two alike from then on.
    scroller_->viewport()->setPalette(client_->palette());
    scroller_->viewport()->setAutoFillBackground(true);
    // This makes the client area a child of the viewport, no longer of the window itself, and from
    // here LayoutClientArea places the scroll area instead.
    scroller_->setWidget(client_);
    client_->resize(content);
    scroller_->show();
  }
  ApplyBounds(Left(), Top(), std::min(Width(), width), std::min(Height(), height));
}

void TForm::SetClosesOnEscape(bool closes) {
  // The shortcut's existence is the setting itself, so asking for the present state changes
  // nothing and a second shortcut is never made.
  if (closes == (escape_ != nullptr)) {
    return;
  }
  if (!closes) {
    delete escape_;
    escape_ = nullptr;
    return;
  }
  // The controls give Escape to dialogs alone, so a window asks Qt for the key itself,
  // for wherever the focus stands in it.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), Widget());
  escape->setContext(Qt::WindowShortcut);
  QObject::connect(escape, &QShortcut::activated, Router(),
                   [this] { Application().Dispatch([this] { Close(); }); });
  escape_ = escape;
}

void TForm::SetColor(TColor color) {
  QPalette palette = client_->palette();
  palette.setColor(QPalette::Window, ToQColor(color));
  client_->setPalette(palette);
  if (scroller_ != nullptr) {
    scroller_->viewport()->setPalette(palette);
  }
}

void TMenuItem::SetShortCut(const std::string& keys) {
  shortCut_ = keys;
  ApplyToAction();
}

void TMenuItem::SetChecked(bool checked) {
  // Even a call with false makes the item checkable, and nothing here takes that back.
  checkable_ = true;
  checked_ = checked;
  ApplyToAction();
}

void TMenuItem::SetEnabled(bool enabled) {
  enabled_ = enabled;
  ApplyToAction();
}

void TMenuItem::SetVisible(bool visible) {
  visible_ = visible;
  ApplyToAction();
}

void TMenuItem::ApplyToAction() {
  // Before AttachMenu the setters only store their values, and connectItem applies them once the
  // entry exists.
  if (action_ == nullptr || action_->isSeparator()) {
    return;
  }
  // Read in Qt's portable form, so "Ctrl+Q" means the same in every user language.
  action_->setShortcut(QKeySequence::fromString(ToQString(shortCut_)));
  action_->setEnabled(enabled_);
  action_->setVisible(visible_);
  if (checkable_) {
    action_->setCheckable(true);
    // Qt flips a checkable entry by itself on a click, without touching checked_. In OnClick,
    // Checked() therefore still gives the state before the click, and SetChecked brings the two
    // together. Setting the mark does not trigger the entry again.
    action_->setChecked(checked_);
  }
}

TMenuItem& TForm::Menu() {
  return menu_;
}

void TForm::AttachMenu() {
  // Taken before the bar is made or refilled, because that can change MenuHeight(); the last line
  // sets the same client size again under the new bar.
  const int clientWidth = client_->width();
  const int clientHeight = client_->height();
  if (menuBar_ == nullptr) {
    menuBar_ = new QMenuBar(Widget());
    menuBar_->show();
  } else {
    menuBar_->clear();
  }
  const auto connectItem = [this](QAction* action, TMenuItem* item) {
    item->action_ = action;
    item->ApplyToAction();
    // The plain pointer holds because menu_ owns the items and Add only appends. Dispatch catches
    // what OnClick throws before it can pass into Qt.
    QObject::connect(action, &QAction::triggered, Router(),
                     [item] { Application().Dispatch([item] { item->Click(); }); });
  };
  // Items with items of their own open a menu; "-" separates.
  const std::function<void(QMenu*, TMenuItem&)> fill = [&](QMenu* menu, TMenuItem& parent) {
    for (auto& item : parent.items_) {
      if (item->caption_ == "-") {
        item->action_ = menu->addSeparator();
      } else if (item->Count() > 0) {
        QMenu* sub = menu->addMenu(ToQString(item->caption_));
        item->action_ = sub->menuAction();
        // The lambda calls itself through its std::function, so menus nest to any depth.
        fill(sub, *item);
      } else {
        connectItem(menu->addAction(ToQString(item->caption_)), item.get());
      }
    }
  };
  for (auto& item : menu_.items_) {
    if (item->caption_ == "-") {
      item->action_ = menuBar_->addSeparator();
    } else if (item->Count() > 0) {
      QMenu* menu = menuBar_->addMenu(ToQString(item->caption_));
      item->action_ = menu->menuAction();
      fill(menu, *item);
    } else {
      connectItem(menuBar_->addAction(ToQString(item->caption_)), item.get());
    }
  }
  SetClientSize(clientWidth, clientHeight);
}

int TForm::MenuHeight() const {
  // The wanted height, not the present one: LayoutClientArea sets the bar's height from this
  // value, so the present one may be out of date.
  return menuBar_ != nullptr ? menuBar_->sizeHint().height() : 0;
}

void TForm::LayoutClientArea() {
  if (client_ == nullptr) {
    return;
  }
  const int menuHeight = MenuHeight();
  if (menuBar_ != nullptr) {
    menuBar_->setGeometry(ToQRect(0, 0, Width(), menuHeight));
  }
  const QRect below = ToQRect(0, menuHeight, Width(), Height() - menuHeight);
  if (scroller_ != nullptr) {
    // The client area inside keeps its size; only the window on it changes.
    scroller_->setGeometry(below);
  } else {
    client_->setGeometry(below);
  }
}

QWidget* TForm::ClientWidget() const {
  return client_;
}

void TForm::FitOnScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) {
    return;
  }
  QWidget& widget = *Widget();
  QSize border = widget.frameGeometry().size() - widget.size();
  if (border.isNull()) {
    // Before the window is first shown the window system has not told its frame: a
    // title bar and a border as the style draws them stand in for it.
    const QStyle* style = widget.style();
    const int edge = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &widget);
    border =
        QSize(2 * edge, style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &widget) + edge);
  }
  // The minimum size is applied last and so wins over the screen. With 1366 x 728 available and a
  // border of 2 x 32, a window of 1500 x 600 becomes 1364 x 600.
  const QSize fits = (screen->availableGeometry().size() - border)
                         .boundedTo(widget.size())
                         .expandedTo(widget.minimumSize());
  if (fits != widget.size()) {
    ApplyBounds(Left(), Top(), fits.width(), fits.height());
  }
}

void TForm::CenterOnScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) {
    return;
  }
  const QRect area = screen->availableGeometry();
  const QSize size = Widget()->frameGeometry().size();
  // A window wider than the screen starts at its left edge instead of hanging over it: 1000 on 800
  // would give -100, and becomes 0. The same below keeps the title bar in reach.
  const int x = area.x() + std::max(0, (area.width() - size.width()) / 2);
  const int y = area.y() + std::max(0, (area.height() - size.height()) / 2);
  Widget()->move(x, y);
}

void TForm::Show() {
  // A window already on the screen only comes to the front, and OnShow is not raised again.
  if (Widget()->isVisible()) {
    Widget()->raise();
    Widget()->activateWindow();
    return;
  }
  if (OnShow) {
    // Runs before shownBefore_ is set, so the handler can tell the first showing by ShownBefore()
    // being false. If it throws, the window stays hidden and still counts as not shown.
    OnShow(this);
  }
  shownBefore_ = true;
  Widget()->show();
}

void TForm::Close() {
  if (modalLoop_ != nullptr) {
    // ShowModal raises OnClose as the showing ends.
    if (modalResult_ == TModalResult::mrNone) {
      modalResult_ = TModalResult::mrCancel;
    }
    modalLoop_->quit();
    return;
  }
  if (OnClose) {
    // Here the window is still visible, unlike at the end of ShowModal, and an exception from the
    // handler leaves it open.
    OnClose(this);
  }
  Widget()->hide();
  if (Application().MainForm() == this) {
    Application().Terminate();
  }
}

TModalResult TForm::ShowModal() {
  modalResult_ = TModalResult::mrNone;
  // Qt takes up a change of modality only while the window is hidden, so this comes before Show().
  Widget()->setWindowModality(Qt::ApplicationModal);
  // Puts the form back however the function ends, also when OnShow or OnClose throws. The loop is
  // held by reference so that modalLoop_ itself is cleared.
  struct TRestore {
    QWidget* widget;
    QEventLoop*& loop;
    ~TRestore() {
      loop = nullptr;
      widget->hide();
      widget->setWindowModality(Qt::NonModal);
    }
  } restore{Widget(), modalLoop_};
  Show();
  // OnShow may already have set a result. No loop was there to quit then, so entering one now
  // would wait for a second answer.
  if (modalResult_ == TModalResult::mrNone) {
    QEventLoop loop;
    modalLoop_ = &loop;
    loop.exec(QEventLoop::DialogExec);
  }
  // The loop is gone by now, so the pointer is cleared before OnClose runs; a SetModalResult in
  // the handler then only changes the value returned below.
  modalLoop_ = nullptr;
  Widget()->hide();
  if (OnClose) {
    OnClose(this);
  }
  return modalResult_;
}

void TForm::SetModalResult(TModalResult result) {
  modalResult_ = result;
  // Setting mrNone clears the result and lets the showing go on.
  if (result != TModalResult::mrNone && modalLoop_ != nullptr) {
    modalLoop_->quit();
  }
}

namespace {

// The form's default button, if it has one that can be clicked.
TBitBtn* DefaultButton(const TWinControl& container) {
  // Searches depth first in the order of Controls(), going into each container before its next
  // sibling. A disabled default button is passed over and the search continues.
  for (int i = 0; i < container.ControlCount(); ++i) {
    TControl* control = container.Controls(i);
    if (auto* button = dynamic_cast<TBitBtn*>(control);
        button != nullptr && button->Default() && button->Widget()->isEnabled()) {
      return button;
    }
    if (const auto* inner = dynamic_cast<const TWinControl*>(control)) {
      if (TBitBtn* button = DefaultButton(*inner)) {
        return button;
      }
    }
  }
  return nullptr;
}

}  // namespace

bool TForm::WidgetEvent(QObject* watched, QEvent* event) {
  if (watched == Widget() && event->type() == QEvent::Close) {
    // The close box: Close() decides, and hides the window itself.
    event->ignore();
    Application().Dispatch([this] { Close(); });
    return true;
  }
  // Keys that no control of the form took come up to the window.
  if (watched == Widget() && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<const QKeyEvent*>(event);
    // Enter on the number pad carries the keypad modifier, which would otherwise make it look like
    // a key combination.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::NoModifier && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
      // Without a default button the key goes on to the base class.
      if (TBitBtn* button = DefaultButton(*this)) {
        button->ClickByUser();
        return true;
      }
    } else if (mods == Qt::NoModifier && key->key() == Qt::Key_Escape && dialog_) {
      Application().Dispatch([this] { Close(); });
      return true;
    }
  }
  return TWinControl::WidgetEvent(watched, event);
}

// ---------------------------------------------------------------------------------
// TColorDialog

namespace {

TColorDialog::ExecuteHook& ColorDialogHook() {
  // Made on first use, so a hook can be set even during static initialisation.
  static TColorDialog::ExecuteHook hook;
  return hook;
}

}  // namespace

TColorDialog::ExecuteHook TColorDialog::SetExecuteHook(ExecuteHook hook) {
  // An empty hook brings Qt's own dialog back.
  return std::exchange(ColorDialogHook(), std::move(hook));
}

bool TColorDialog::Execute() {
  std::optional<TColor> chosen;
  if (const auto& hook = ColorDialogHook()) {
    chosen = hook(Color);
  } else {
    controls_qt::EnsureApplication();
    const QColor color = QColorDialog::getColor(ToQColor(Color), QApplication::activeWindow());
    // Qt returns an invalid colour on cancel; chosen then stays empty and Color keeps its value.
    if (color.isValid()) {
      chosen = controls_qt::FromQColor(color);
    }
  }
  if (!chosen) {
    return false;
  }
  Color = *chosen;
  return true;
}

// ---------------------------------------------------------------------------------
// TApplication

TApplication& TApplication::Instance() {
  static TApplication application;
  return application;
}

void TApplication::Initialize(int argc, char** argv) {
  // Only the first call counts; the arguments of a later one are ignored.
  if (QCoreApplication::instance() != nullptr) {
    return;
  }
  // Qt keeps references to both for the application's lifetime.
  static int storedArgc = 1;
  static char programName[] = "kelvane-simulator";
  static char* defaultArgv[] = {programName, nullptr};
  char** storedArgv = defaultArgv;
  // Both are needed; with either left out, the one-entry default list is used.
  if (argc > 0 && argv != nullptr) {
    storedArgc = argc;
    storedArgv = argv;
  }
  // Never deleted: widgets may be destroyed as late as static destruction, and the
  // application must outlast them. QCoreApplication::instance() keeps it reachable.
  new QApplication(storedArgc, storedArgv);
  // Run() ends with the main form, not with the last window.
  QApplication::setQuitOnLastWindowClosed(false);
}

void TApplication::SetTitle(const std::string& title) {
  title_ = title;
  // The name screen readers give the application. Not the display name, which Qt
  // would append to the captions of the windows.
  if (QCoreApplication::instance() != nullptr) {
    QCoreApplication::setApplicationName(ToQString(title));
  }
}

void TApplication::HandleException(const std::exception& e) {
  // The hook comes before any look at Qt, so it works without an application. Dispatch is
  // noexcept, so a hook that throws there ends the program.
  if (exceptionHook_) {
    exceptionHook_(e.what());
    return;
  }
  // A bare QCoreApplication cannot show widgets, so the test is for QApplication and not just for
  // null.
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
    std::fprintf(stderr, "%s\n", e.what());
    return;
  }
  QMessageBox::critical(QApplication::activeWindow(), ToQString(title_), ToQString(e.what()));
}

int TApplication::Run() {
  controls_qt::EnsureApplication();
  if (mainForm_ == nullptr) {
    return 0;
  }
  mainForm_->Show();
  // Without a visible main form no closing would come to end the loop, so it is not started.
  if (mainForm_ == nullptr || !mainForm_->Visible()) {
    return 0;
  }
  QEventLoop loop;
  // Terminate() reaches the loop through this pointer, which is set only while the local loop
  // runs.
  runLoop_ = &loop;
  loop.exec();
  runLoop_ = nullptr;
  return 0;
}

void TApplication::Terminate() {
  if (runLoop_ != nullptr) {
    // Quits this loop alone; a modal showing nested in it goes on until its own loop ends, and
    // only then does Run() return.
    runLoop_->quit();
  }
}
