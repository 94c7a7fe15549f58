#pragma once
// Thin classes over Qt widgets that follow the class library's event rules:
//
//  - an edit raises OnChange on every change by the user and, when the program
//    assigns a text, only if the text differs;
//  - a check box raises OnClick on a user click and when the program changes its
//    state, not otherwise;
//  - a radio group raises OnClick when its index changes, by the user or the program;
//  - a combo box raises OnChange on a user selection only;
//  - an up-down moves one step within its range on a user click, then raises OnClick;
//  - assigning a combo box's index or an up-down's position raises nothing;
//  - an event raised by an assignment runs at once, nested inside the assignment.
//
// Events that come from the user arrive through Qt's event loop; an exception that
// escapes such a handler is caught there and shown by Application().HandleException,
// never crossing Qt. Events raised by program assignments run directly, so their
// exceptions reach the code that made the assignment.
//
// No Qt header is needed to use these classes; Widget() gives the Qt widget to the
// code that must reach it (the application shell and tests).
//
// Texts are UTF-8. Ownership follows the class library: a control made with a parent
// belongs to it and is destroyed with it; destroying a control removes it from its
// parent and destroys its own children first.
//
// Geometry is synchronous: SetBounds, SetAlign, SetVisible of an aligned control,
// SetClientSize and the border and bevel settings of a panel re-arrange the aligned
// children and raise OnResize of every container whose client size changed before
// they return (exceptions from OnResize reach the caller). A window resized by the
// user does the same from Qt's event loop, through Application().Dispatch.

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Types.h"

class QAction;
class QEvent;
class QEventLoop;
class QImage;
class QMenuBar;
class QObject;
class QWidget;
class TForm;
class TWinControl;

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* sender)>;

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
enum class TBevelCut { bvNone, bvLowered, bvRaised };
enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

class TControl : public TObject {
 public:
  ~TControl() override;

  TWinControl* Parent() const { return parent_; }
  // Moves the control to another parent, which then owns it.
  void SetParent(TWinControl* parent);

  void SetBounds(int left, int top, int width, int height);
  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  void SetWidth(int width);
  void SetHeight(int height);
  TRect BoundsRect() const;
  // (0, 0, client width, client height).
  virtual TRect ClientRect() const;

  TAlign Align() const { return align_; }
  // Docks the control to a side of its parent's client area or fills what is left;
  // the parent re-arranges its aligned children whenever it is resized.
  void SetAlign(TAlign align);

  // The control's own setting; a control inside a disabled container keeps it.
  bool Enabled() const;
  virtual void SetEnabled(bool enabled);
  // The control's own setting (for a form: whether its window is shown).
  bool Visible() const;
  void SetVisible(bool visible);

  void SetHint(const std::string& hint, bool showHint = false);
  const std::string& Hint() const { return hint_; }
  bool ShowHint() const { return showHint_; }

  // Font of the control's text: colour, height in pixels (negative: character height),
  // face name and style. Until it is set, a control uses its parent's font and follows
  // changes of it.
  void SetFont(const TFont& font);
  TFont Font() const { return font_; }

  QWidget* Widget() const { return widget_; }

 protected:
  // Takes ownership of `widget` (made without a Qt parent); places it in `parent`.
  TControl(TWinControl* parent, QWidget* widget);

  // Qt events of Widget() (and of any widget the control routes here with
  // RouteEvents); true stops the event. Qt-originated resizes of Widget() arrive here
  // and end in GeometryChanged.
  virtual bool WidgetEvent(QObject* watched, QEvent* event);
  void RouteEvents(QObject* object);
  // The context of the control's Qt connections and the filter of its widgets'
  // events; the control deletes it before anything else, so that no signal or event
  // reaches a control being destroyed.
  QObject* Router() const { return router_; }
  // Runs after the control's size or position changed.
  virtual void GeometryChanged() {}
  // Runs after the control's font changed.
  virtual void FontChanged() {}

 private:
  friend class TWinControl;
  friend class TForm;
  void AssignFont(const TFont& font);
  void ApplyBounds(int left, int top, int width, int height);

  TWinControl* parent_ = nullptr;
  QWidget* widget_ = nullptr;
  QObject* router_ = nullptr;
  TAlign align_ = TAlign::alNone;
  std::string hint_;
  bool showHint_ = false;
  bool visible_ = true;
  bool parentFont_ = true;
  TFont font_;
};

// A control that contains other controls.
class TWinControl : public TControl {
 public:
  ~TWinControl() override;

  // The contained controls, in the order they were made or moved here.
  int ControlCount() const { return static_cast<int>(controls_.size()); }
  TControl* Controls(int index) const;

  TRect ClientRect() const override;
  // The Qt widget that holds the children (a page's, group box's or form's inside).
  virtual QWidget* ClientWidget() const { return Widget(); }
  // Lays out the aligned children in the client area.
  void Realign();

  // Runs after every change of the client area's size, the first sizing included.
  TNotifyEvent OnResize;

 protected:
  TWinControl(TWinControl* parent, QWidget* widget);

  // The part of the client area that aligned children fill.
  virtual TRect AlignRect() const { return ClientRect(); }
  // Places the Qt parts inside Widget() (client widget, buttons, tabs) for its size.
  virtual void LayoutClientArea() {}
  void GeometryChanged() override;
  // Realigns and raises OnResize when the client size differs from the last one.
  void CheckClientSize();
  // Destroys the contained controls, last first; derived destructors call it while
  // the state the children use is still there.
  void DestroyControls();

 private:
  friend class TControl;
  std::vector<TControl*> controls_;
  int lastClientWidth_ = -1;
  int lastClientHeight_ = -1;
  bool aligning_ = false;
  bool destroying_ = false;
};

// A plain container (the class library's frame).
class TFrame : public TWinControl {
 public:
  explicit TFrame(TWinControl* parent);
};

class TPanel : public TWinControl {
 public:
  explicit TPanel(TWinControl* parent);

  void SetCaption(const std::string& caption);
  void SetBevelOuter(TBevelCut cut);
  void SetBevelInner(TBevelCut cut);
  // Single-line border around the panel.
  void SetBorderSingle(bool single);
  // Width of the gap inside the border, in pixels.
  void SetBorderWidth(int width);
  int BorderWidth() const { return borderWidth_; }
  // The panel's own colour (not the parent's background).
  void SetColor(TColor color);
  TColor Color() const { return color_; }
  // The panel takes the keyboard focus in the tab order; Space and Enter click it.
  void SetTabStop(bool tabStop);

  // Inside the single-line border (a 2-pixel sunken edge); bevels and BorderWidth lie
  // inside the client area and only narrow what aligned children fill.
  TRect ClientRect() const override;
  QWidget* ClientWidget() const override { return client_; }

  TNotifyEvent OnClick;

 protected:
  TRect AlignRect() const override;
  void LayoutClientArea() override;
  bool WidgetEvent(QObject* watched, QEvent* event) override;

 private:
  void Paint();
  void Click();

  QWidget* client_ = nullptr;
  std::string caption_;
  TBevelCut bevelOuter_ = TBevelCut::bvRaised;
  TBevelCut bevelInner_ = TBevelCut::bvNone;
  bool borderSingle_ = false;
  bool tabStop_ = false;
  bool pressed_ = false;
  int borderWidth_ = 0;
  TColor color_ = clBtnFace;
};

class TGroupBox : public TWinControl {
 public:
  explicit TGroupBox(TWinControl* parent);
  void SetCaption(const std::string& caption);
  // The box itself: children stand relative to its top left corner.
  QWidget* ClientWidget() const override;

 protected:
  // Inside the frame line and below the caption.
  TRect AlignRect() const override;
};

class TTabSheet;

// A row of tabs over a page area; every page has the page area's size at all times,
// the active one is visible.
class TPageControl : public TWinControl {
 public:
  explicit TPageControl(TWinControl* parent);
  ~TPageControl() override;
  int PageCount() const { return static_cast<int>(pages_.size()); }
  TTabSheet* Pages(int index) const { return pages_.at(static_cast<size_t>(index)); }
  TTabSheet* ActivePage() const;
  void SetActivePage(TTabSheet* page);

 protected:
  void LayoutClientArea() override;

 private:
  friend class TTabSheet;
  void ShowPage(int index);
  int TabHeight() const;
  TRect PageRect() const;

  std::vector<TTabSheet*> pages_;
  QWidget* tabBar_ = nullptr;
  QWidget* pane_ = nullptr;
  bool closing_ = false;
};

class TTabSheet : public TWinControl {
 public:
  TTabSheet(TPageControl* pageControl, const std::string& caption);
  ~TTabSheet() override;

 private:
  TPageControl* pageControl_;
};

class TLabel : public TControl {
 public:
  explicit TLabel(TWinControl* parent, const std::string& caption = {});
  void SetCaption(const std::string& caption);
  std::string Caption() const;
  // With automatic sizing the label takes the size of its text (a right-justified
  // label keeps its right edge).
  void SetAutoSize(bool autoSize);
  void SetAlignment(TAlignment alignment);

 protected:
  void FontChanged() override;

 private:
  void AdjustSize();

  bool autoSize_ = true;
  TAlignment alignment_ = TAlignment::taLeftJustify;
};

class TBevel : public TControl {
 public:
  // A line along the top edge.
  explicit TBevel(TWinControl* parent);
};

class TEdit : public TControl {
 public:
  explicit TEdit(TWinControl* parent);
  std::string Text() const;
  // Raises OnChange, nested, only if the text differs.
  void SetText(const std::string& text);
  void SetReadOnly(bool readOnly);

  TNotifyEvent OnChange;

 private:
  void ChangedByUser();
};

// An edit with a caption label above it. The label belongs to the edit (it is not
// one of the parent's Controls), stands 3 pixels above it and shares its Enabled.
class TLabeledEdit : public TEdit {
 public:
  explicit TLabeledEdit(TWinControl* parent);
  ~TLabeledEdit() override;
  void SetLabelCaption(const std::string& caption);
  TLabel* EditLabel() const { return label_; }
  void SetEnabled(bool enabled) override;

 protected:
  void GeometryChanged() override;

 private:
  void PlaceLabel();

  TLabel* label_ = nullptr;
};

class TCheckBox : public TControl {
 public:
  explicit TCheckBox(TWinControl* parent, const std::string& caption = {});
  bool Checked() const;
  // Raises OnClick, nested, only if the state changes.
  void SetChecked(bool checked);

  TNotifyEvent OnClick;
};

class TRadioGroup : public TWinControl {
 public:
  TRadioGroup(TWinControl* parent, const std::string& caption,
              const std::vector<std::string>& items);
  int ItemIndex() const { return itemIndex_; }
  // Raises OnClick, nested, only if the index changes.
  void SetItemIndex(int index);
  int ItemCount() const;
  void SetEnabled(bool enabled) override;

  TNotifyEvent OnClick;

 protected:
  void LayoutClientArea() override;
  void FontChanged() override;

 private:
  void ClickedByUser(int index);

  std::vector<QWidget*> buttons_;
  int itemIndex_ = -1;
};

// A drop-down list: the user picks an item and cannot type.
class TComboBox : public TControl {
 public:
  explicit TComboBox(TWinControl* parent);
  // Appends an item; the selection stays as it was (none at first).
  void AddItem(const std::string& item);
  void ClearItems();
  int ItemCount() const;
  // Item and SetItem raise EListError for an index outside 0 .. ItemCount() - 1.
  std::string Item(int index) const;
  // Replaces an item's text; the selection stays as it was.
  void SetItem(int index, const std::string& text);
  int ItemIndex() const;
  // Raises nothing; an index outside the items selects none (-1).
  void SetItemIndex(int index);
  void SetDropDownCount(int count);

  // Raised on a user selection only.
  TNotifyEvent OnChange;
};

enum class TUDBtnType { btNext, btPrev };
using TUDClickEvent = std::function<void(TObject* sender, TUDBtnType button)>;

// Two arrow buttons over an integer position, bound to no edit.
class TUpDown : public TControl {
 public:
  explicit TUpDown(TWinControl* parent);
  int Min() const { return min_; }
  int Max() const { return max_; }
  int Position() const { return position_; }
  // A new end of the range pulls the position inside it. Raises nothing.
  void SetMin(int min);
  void SetMax(int max);
  // Kept within Min .. Max: a position beyond them ends at the nearer one. Raises nothing.
  void SetPosition(int position);
  void SetIncrement(int increment) { increment_ = increment; }

  // What a user's click does: one step within the range (btNext up, btPrev down; at
  // an end the position stays), then OnClick, also at an end. Called by code it runs
  // directly; the arrow buttons run it through Application().Dispatch.
  void Click(TUDBtnType button);

  TUDClickEvent OnClick;

 protected:
  void GeometryChanged() override;

 private:
  void Clamp();

  QWidget* upButton_ = nullptr;
  QWidget* downButton_ = nullptr;
  int min_ = 0;
  int max_ = 100;
  int position_ = 0;
  int increment_ = 1;
};

// A horizontal track bar with ticks below; the arrow keys move it by 1, the page keys
// by the page size.
class TTrackBar : public TControl {
 public:
  explicit TTrackBar(TWinControl* parent);
  // Raises nothing, also when the position is pulled into the new range.
  void SetRange(int min, int max);
  int Position() const;
  // Raises OnChange when the position changes.
  void SetPosition(int position);
  void SetPageSize(int pageSize);
  void SetFrequency(int frequency);

  TNotifyEvent OnChange;
};

// Shows a 24-bit bitmap: each paint converts the part it shows, in one pass, into the
// window's 32-bit backing store. The bitmap follows the control's size only through
// explicit SetSize calls, as the drawing code decides.
class TImage : public TControl {
 public:
  explicit TImage(TWinControl* parent);
  ~TImage() override;
  TBitmap& Bitmap() { return *bitmap_; }
  const TBitmap& Bitmap() const { return *bitmap_; }
  TCanvas& Canvas() { return bitmap_->Canvas(); }
  // Draws the bitmap centred in the control instead of at its top left.
  void SetCenter(bool center);
  // Asks for a repaint of the control from the bitmap.
  void Invalidate();

 protected:
  bool WidgetEvent(QObject* watched, QEvent* event) override;

 private:
  void Paint(const QEvent& event);

  std::unique_ptr<TBitmap> bitmap_;
  bool center_ = false;
  // The bitmap in the screen's 32-bit format, kept between paints so that a paint
  // allocates nothing while the bitmap keeps its size.
  std::unique_ptr<QImage> screen_;
};

enum class TModalResult { mrNone, mrOk, mrCancel };

class TBitBtn : public TControl {
 public:
  explicit TBitBtn(TWinControl* parent, const std::string& caption = {});
  // The OK kind closes its form with mrOk (before OnClick runs); it shows "OK" when it
  // has no caption.
  void SetKindOk();

  TNotifyEvent OnClick;

 private:
  bool kindOk_ = false;
};

class TMenuItem : public TObject {
 public:
  // Caption with '&' before the accelerator letter; "-" makes a separator.
  TMenuItem* Add(const std::string& caption, TNotifyEvent onClick = {});
  int Count() const { return static_cast<int>(items_.size()); }
  TMenuItem* Items(int index) const { return items_.at(static_cast<size_t>(index)).get(); }
  const std::string& Caption() const { return caption_; }
  // Runs the item's click as the user's choice does: OnClick, directly (exceptions
  // reach the caller). The menu on the window runs it through Application().Dispatch.
  void Click();
  // The item's entry in the window's menu, once AttachMenu has built it.
  QAction* Action() const { return action_; }

  TNotifyEvent OnClick;

 private:
  friend class TForm;
  std::string caption_;
  std::vector<std::unique_ptr<TMenuItem>> items_;
  QAction* action_ = nullptr;
};

// A top-level window. The menu bar lies above the client area, outside it.
class TForm : public TWinControl {
 public:
  // A top-level window; `dialog` gives a fixed dialog border.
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
  QEventLoop* modalLoop_ = nullptr;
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
  static void SetExecuteHook(ExecuteHook hook);
};

// Sets every contained control's Enabled, depth first, then the control's own.
void EnableControls(TControl* control, bool enabled);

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
