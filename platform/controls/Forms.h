#pragma once
// Top-level windows and the application: menu items, forms, the colour dialog and
// TApplication with its event dispatch.

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Types.h"
#include "platform/controls/Control.h"

class QAction;
class QEvent;
class QEventLoop;
class QMenuBar;
class QObject;
class QScrollArea;
class QWidget;

class TMenuItem : public TObject {
 public:
  // Caption with '&' before the accelerator letter; "-" makes a separator.
  TMenuItem* Add(const std::string& caption, TNotifyEvent onClick = {});
  int Count() const { return static_cast<int>(items_.size()); }
  TMenuItem* Items(int index) const { return items_.at(static_cast<size_t>(index)).get(); }
  const std::string& Caption() const { return caption_; }
  // A key combination that chooses the item from anywhere in its window ("Ctrl+Q",
  // "F1"), shown beside the caption.
  void SetShortCut(const std::string& keys);
  const std::string& ShortCut() const { return shortCut_; }
  // A check mark beside the caption, for an item that turns something on or off: the
  // first call makes the item one that shows the mark (on or off), and the program sets
  // it after each click.
  void SetChecked(bool checked);
  bool Checked() const { return checked_; }
  // A disabled item shows grey and its key does nothing; a hidden one is not in the menu.
  void SetEnabled(bool enabled);
  bool Enabled() const { return enabled_; }
  void SetVisible(bool visible);
  bool Visible() const { return visible_; }
  // Runs the item's click as the user's choice does: OnClick, directly (exceptions
  // reach the caller). The menu on the window runs it through Application().Dispatch.
  void Click();
  // The item's entry in the window's menu, once AttachMenu has built it.
  QAction* Action() const { return action_; }

  TNotifyEvent OnClick;

 private:
  friend class TForm;
  // Gives the item's entry its keys and check mark, once AttachMenu has made it.
  void ApplyToAction();
  std::string caption_;
  std::string shortCut_;
  bool checkable_ = false;
  bool checked_ = false;
  bool enabled_ = true;
  bool visible_ = true;
  std::vector<std::unique_ptr<TMenuItem>> items_;
  QAction* action_ = nullptr;
};

// A top-level window. The menu bar lies above the client area, outside it.
class TForm : public TWinControl {
 public:
  // A top-level window; `dialog` gives a fixed dialog border.
  // A dialog closes with Escape as with its close box (a modal showing ends with
  // mrCancel); Enter clicks a form's default button (TBitBtn::Default).
  explicit TForm(bool dialog = false);
  ~TForm() override;

  // The window title, exactly as given.
  void SetCaption(const std::string& caption);
  std::string Caption() const;
  // The size of the area below the menu bar; the window grows by the menu bar.
  void SetClientSize(int width, int height);
  void SetColor(TColor color);
  // The top-level items of the window's menu bar.
  TMenuItem& Menu();
  // Builds the menu bar from Menu(); call once after adding the items (a later call
  // builds it again). The client size stays.
  void AttachMenu();
  // Centres the window on the primary screen's available area.
  void CenterOnScreen();
  // Shrinks the window to the primary screen's available area where it is wider or
  // taller, no smaller than its minimum size.
  void FitOnScreen();
  // Makes the window no larger than `width` x `height` (its size without the window
  // system's frame). A client area that no longer fits keeps its size and scrolls
  // inside the smaller window, from then on also after a later SetClientSize; a window
  // that fits is left as it is.
  void LimitSize(int width, int height);
  // Whether the client area scrolls inside the window (see LimitSize).
  bool Scrolls() const { return scroller_ != nullptr; }
  // Escape closes the window (as its close box does) wherever the focus stands in it,
  // as it does a dialog's; for a window that is not a dialog, off until turned on.
  void SetClosesOnEscape(bool closes);
  // Whether the window has been shown since it was made.
  bool ShownBefore() const { return shownBefore_; }

  // Raises OnShow (directly, before the window appears) each time the hidden window
  // is shown, then shows it.
  void Show();
  // Raises OnClose, hides the window and, for the application's main form, ends
  // Run(). A modal showing ends instead, with mrCancel unless a result is set. The
  // close box does the same through Application().Dispatch.
  void Close();
  // Shows the form modally and returns how it was closed; OnClose runs as it ends.
  TModalResult ShowModal();
  // A result other than mrNone ends a modal showing with it.
  void SetModalResult(TModalResult result);
  TModalResult ModalResult() const { return modalResult_; }

  QWidget* ClientWidget() const override;

  TNotifyEvent OnShow;
  TNotifyEvent OnClose;

 protected:
  void LayoutClientArea() override;
  bool WidgetEvent(QObject* watched, QEvent* event) override;

 private:
  int MenuHeight() const;

  TMenuItem menu_;
  QWidget* client_ = nullptr;
  QMenuBar* menuBar_ = nullptr;
  // Holds the client area once it scrolls; null before.
  QScrollArea* scroller_ = nullptr;
  QObject* escape_ = nullptr;
  QEventLoop* modalLoop_ = nullptr;
  bool dialog_ = false;
  bool shownBefore_ = false;
  TModalResult modalResult_ = TModalResult::mrNone;
};

// Opens on a colour and returns the chosen one or a cancel. Tests replace the
// dialog with SetExecuteHook.
class TColorDialog {
 public:
  TColor Color = clBlack;
  // True when the user chose a colour, which is then in Color.
  bool Execute();

  using ExecuteHook = std::function<std::optional<TColor>(TColor initial)>;
  // Returns the hook it replaces, so that a caller can put it back.
  static ExecuteHook SetExecuteHook(ExecuteHook hook);
};

class TApplication {
 public:
  // Creates the Qt application once; argc/argv may be left out (they must outlive
  // the application). Making the first control does it when nobody did.
  static TApplication& Instance();
  void Initialize(int argc = 0, char** argv = nullptr);

  void SetTitle(const std::string& title);
  const std::string& Title() const { return title_; }

  // Shows the exception's message in a message box titled Title() and returns; tests
  // replace the box with SetExceptionHook.
  void HandleException(const std::exception& e);
  using ExceptionHook = std::function<void(const std::string& message)>;
  void SetExceptionHook(ExceptionHook hook) { exceptionHook_ = std::move(hook); }

  // The window whose closing ends Run().
  void SetMainForm(TForm* form) { mainForm_ = form; }
  TForm* MainForm() const { return mainForm_; }
  // Shows the main form and runs the message loop until it is closed; returns 0.
  // Exceptions from the main form's OnShow reach the caller.
  int Run();
  // Ends Run() once control returns to its loop; nothing when Run() is not running.
  void Terminate();

  // Runs a user-originated event; an escaping exception goes to HandleException.
  template <typename F>
  void Dispatch(F&& handler) noexcept {
    try {
      handler();
    } catch (const std::exception& e) {
      HandleException(e);
    } catch (...) {
      HandleException(std::runtime_error("Unknown error"));
    }
  }

 private:
  std::string title_;
  ExceptionHook exceptionHook_;
  TForm* mainForm_ = nullptr;
  QEventLoop* runLoop_ = nullptr;
};

inline TApplication& Application() {
  return TApplication::Instance();
}
