#pragma once
// The containers: panel, group box, page control with its tab sheets, radio group.

#include <string>
#include <vector>

#include "platform/Types.h"
#include "platform/controls/Control.h"

class QEvent;
class QObject;
class QWidget;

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
// the active one is visible. While the focus is inside it, Ctrl+Tab shows the next
// page and Ctrl+Shift+Tab the previous one, round the row, as a click on the tab does.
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
  bool WidgetEvent(QObject* watched, QEvent* event) override;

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
