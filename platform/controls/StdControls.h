#pragma once
// The standard controls: label, bevel, edits, check box, combo box, up-down, track
// bar, image and bitmap button.

#include <functional>
#include <memory>
#include <string>

#include "platform/Canvas.h"
#include "platform/Types.h"
#include "platform/controls/Control.h"

class QEvent;
class QObject;
class QWidget;

class TLabel : public TControl {
 public:
  explicit TLabel(TWinControl* parent, const std::string& caption = {});
  ~TLabel() override;
  void SetCaption(const std::string& caption);
  std::string Caption() const;
  // With automatic sizing the label takes the size of its text (a right-justified
  // label keeps its right edge).
  void SetAutoSize(bool autoSize);
  void SetAlignment(TAlignment alignment);

 protected:
  void FontChanged() override;

 private:
  struct TTextSizes;

  void AdjustSize();

  bool autoSize_ = true;
  TAlignment alignment_ = TAlignment::taLeftJustify;
  std::unique_ptr<TTextSizes> textSizes_;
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
  // Chooses the item as a user does: a new index is selected, then OnChange runs
  // (directly, so that exceptions reach the caller); the same index raises nothing.
  void Choose(int index);
  void SetDropDownCount(int count);

  // Raised on a user selection only.
  TNotifyEvent OnChange;
};

enum class TUDBtnType { btNext, btPrev };
using TUDClickEvent = std::function<void(TObject* sender, TUDBtnType button)>;

// Two arrow buttons over an integer position, bound to no edit. It takes the focus in
// the tab order (not by a click, which goes to a button); then Up clicks btNext and
// Down btPrev, as the buttons do.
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
  bool WidgetEvent(QObject* watched, QEvent* event) override;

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
  // Raises OnChange when the position changes (not OnUserChange).
  void SetPosition(int position);
  void SetPageSize(int pageSize);
  void SetFrequency(int frequency);
  // Screen readers read the position minus `origin` as the value, its range likewise:
  // a track bar whose position 90 stands for 0 reads -90 to 90.
  void SetAccessibleOrigin(int origin);

  // Raised on every change of the position; OnUserChange after it, on the user's moves
  // alone.
  TNotifyEvent OnChange;
  TNotifyEvent OnUserChange;
};

// Shows a 32-bit bitmap: each paint copies the part it shows into the window's
// backing store, whose layout the bitmap has. The bitmap follows the control's size only through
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
  // Device pixels per pixel of the control on its screen (1 on a plain screen, 2 at a
  // screen scale of 2). A bitmap meant for such a screen holds the control's size times
  // this ratio, and is then shown one to one in device pixels.
  double PixelRatio() const;
  // Gives the bitmap the control's size times PixelRatio, rounded (exactly the
  // control's size at a ratio of 1); true when that changed the bitmap's size, which
  // then wants drawing afresh.
  bool SizeBitmapToScreen();

 protected:
  bool WidgetEvent(QObject* watched, QEvent* event) override;

 private:
  void Paint(const QEvent& event);

  std::unique_ptr<TBitmap> bitmap_;
  bool center_ = false;
};

class TBitBtn : public TControl {
 public:
  explicit TBitBtn(TWinControl* parent, const std::string& caption = {});
  // The OK kind closes its form with mrOk (before OnClick runs); it shows "OK" when it
  // has no caption. It is its form's default button: Enter clicks it wherever the
  // focus is, unless another button has the focus.
  void SetKindOk();
  bool Default() const { return kindOk_; }
  // Clicks the button as the user does, through Application().Dispatch.
  void ClickByUser();

  TNotifyEvent OnClick;

 private:
  bool kindOk_ = false;
};
