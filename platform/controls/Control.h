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
#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Types.h"

class QEvent;
class QObject;
class QWidget;
class TForm;
class TWinControl;
namespace controls_qt {
struct TAccessibleInfo;
}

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
enum class TModalResult { mrNone, mrOk, mrCancel };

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

  // The hint is the control's description for screen readers; with showHint it also
  // shows as a tooltip.
  void SetHint(const std::string& hint, bool showHint = false);
  const std::string& Hint() const { return hint_; }
  bool ShowHint() const { return showHint_; }

  // Font of the control's text: colour, height in pixels (negative: character height),
  // face name and style. Until it is set, a control uses its parent's font and follows
  // changes of it.
  void SetFont(const TFont& font);
  TFont Font() const { return font_; }

  // What screen readers call the control. A control with a caption of its own is
  // called by it; the others are given the caption of their label, or their hint.
  void SetAccessibleName(const std::string& name);
  std::string AccessibleName() const;
  // What screen readers say after the name, such as the row a number stands in.
  void SetAccessibleDescription(const std::string& description);
  // A name or a value text that follows the program's state, asked for each time a
  // screen reader reads it; for the controls that tell a role of their own (forms,
  // images, track bars, up-downs, panels), or set before the control is first read.
  void SetAccessibleNameSource(std::function<std::string()> source);
  void SetAccessibleValueSource(std::function<std::string()> source);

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
  // The role screen readers are told where the widget's own is not the control's
  // (a QAccessible::Role); set in the constructor, before the control is first read.
  void SetAccessibleRole(int role);
  // What the control tells screen readers, made with the role Qt gives the widget when
  // first asked for.
  controls_qt::TAccessibleInfo& AccessibleInfo();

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
  std::unique_ptr<controls_qt::TAccessibleInfo> accessible_;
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

// Sets every contained control's Enabled, depth first, then the control's own.
void EnableControls(TControl* control, bool enabled);
