#pragma once
// The protocol of the program's additional windows: the windows that open beside the
// main window from its View menu (Power Analysis, Circuit, Cursors) and follow the
// phase. Each says once, by overriding this base, how it withholds its values while the
// class predicts them, how it lays itself out at a scale (Presentation is the layout at
// kPresentationScale), and what its part of a lesson scene is. The base gives every
// window the rest: it opens beside the main window where the track bar and the graphs
// stay free, closes on Escape and keeps its View item's check mark.
//
// The main window keeps one TWindowList of them and loops over it for Predict,
// Presentation, Arrange Windows, lessons and the phase's moves; it names no window.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "app/windows/WindowPlacement.h"
#include "platform/controls/Controls.h"

class QPalette;
class TCircuitModel;
class TGraphsFrame;
class TLiveText;
struct TScene;

// How much larger the texts of a window in Presentation are, and the graphs' lines.
inline constexpr int kPresentationScale = 2;

// What the additional windows share with the main window: the graphs, the phase and the
// circuit behind it.
struct TWindowSession {
  TForm& Main;
  TGraphsFrame& Frame;
  TTrackBar& PhaseTrackBar;
  // The controls of the main window that an additional window leaves uncovered.
  TKeepFree KeepFree;
  // The phase of the synthesis in whole degrees, and a move of the track bar to a phase
  // as a user's move does.
  std::function<int32_t()> Phase;
  std::function<void(int32_t)> SetPhase;
  // The circuit behind the phase while a window gives one (the Circuit window, open
  // with its link on); null otherwise. The window that sets it calls
  // LinkedCircuitChanged, which tells every window made so far.
  const TCircuitModel* LinkedCircuit = nullptr;
  std::function<void()> LinkedCircuitChanged;
};

class TAdditionalWindow : public TForm {
 public:
  // A window captioned `caption`, which screen readers read as its name too.
  TAdditionalWindow(TWindowSession& session, const std::string& caption);
  ~TAdditionalWindow() override;

  // Shows the window beside the main window (app/windows/WindowPlacement.h), leaving the
  // session's KeepFree controls uncovered where the screen allows; a shown window only
  // comes to the front.
  void Open();
  bool IsOpen() const { return Visible(); }

  // Withholds every value the class is to predict (a "?", read with its row and column
  // and "hidden until revealed") while Predict is on; false shows them again as they
  // would have been.
  virtual void SetWithheld(bool withheld) = 0;

  // Presentation: the window laid out at kPresentationScale, black on white; off, at
  // scale 1 in the window's own colours.
  void SetPresentation(bool on);
  bool Presentation() const { return scale_ > 1; }
  int Scale() const { return scale_; }

  // The window's part of a lesson scene: written while it is open, and set from a scene
  // that has it open after it has been opened.
  virtual void CaptureScene(TScene& scene) const = 0;
  virtual void RecallScene(const TScene& /*scene*/) {}

  // The phase has moved (by the user or the program), and the graphs show it.
  virtual void PhaseChanged() {}
  // The user has moved the phase track bar.
  virtual void PhaseMovedByHand() {}
  // The session's LinkedCircuit has changed.
  virtual void LinkedCircuitChanged() {}

  // Runs when the window has closed.
  TNotifyEvent OnClosed;

 protected:
  // Lays the window out at `scale`: 1 as it opens, kPresentationScale in Presentation.
  // Runs on every change of the scale and whenever the window's contents change their
  // extent; it places every control the scale moves, so nothing needs putting back.
  virtual void LayOut(int scale) = 0;
  // Before the window shows (not when it only comes to the front), after it has shown,
  // and while it closes.
  virtual void Opening() {}
  virtual void Opened() {}
  virtual void Closing() {}

  TWindowSession& Session() const { return session_; }

 private:
  TWindowSession& session_;
  int scale_ = 1;
  // The client area's own colours, while Presentation shows it white.
  std::unique_ptr<QPalette> ownPalette_;
};

// What a withheld value shows.
void ShowWithheld(TLiveText& label, bool withheld, const std::string& spokenRow);

// One kind of additional window: its View item and how it is made.
struct TWindowKind {
  std::type_index Type;
  // The View item's caption (with its '&' letter) and key.
  std::string Caption;
  std::string ShortCut;
  std::function<std::unique_ptr<TAdditionalWindow>(TWindowSession&)> Make;
  // Whether a scene has the window open.
  std::function<bool(const TScene&)> OpenIn;
};

// The kind of window T: T(TWindowSession&) makes it, T::OpenIn(scene) reads a scene.
template <class T>
TWindowKind WindowKind(std::string caption, std::string shortCut) {
  return {typeid(T), std::move(caption), std::move(shortCut),
          [](TWindowSession& session) { return std::make_unique<T>(session); }, &T::OpenIn};
}

using TWindowKinds = std::vector<TWindowKind>;

// The additional windows of a main window, one per kind, each made when first opened,
// with their View items. Windows made later get the present Predict and Presentation.
class TWindowList {
 public:
  TWindowList(TWindowSession& session, TWindowKinds kinds);
  ~TWindowList();

  // Adds a checkable item per kind, in the kinds' order, that opens or closes its window.
  void AddItems(TMenuItem& view);

  // Opens the window of kind `index` (made if need be), or closes it when it is open.
  void Toggle(size_t index);
  // Opens or closes the window of kind `index`.
  void SetOpen(size_t index, bool open);

  void SetWithheld(bool withheld);
  void SetPresentation(bool on);
  void PhaseChanged();
  void PhaseMovedByHand();
  void LinkedCircuitChanged();
  // Every window made so far (open or closed), and those open, in the kinds' order.
  std::vector<TAdditionalWindow*> Made() const;
  std::vector<TForm*> OpenWindows() const;
  void CloseAll();

  // The windows' part of a scene: each open window writes its own.
  void CaptureScene(TScene& scene) const;
  // Opens the windows a scene has open and closes the others, each opened one then set
  // from the scene, in the kinds' order.
  void RecallScene(const TScene& scene);

  size_t Count() const { return entries_.size(); }
  TMenuItem* Item(size_t index) const { return entries_.at(index).Item; }
  TAdditionalWindow* Window(size_t index) const { return entries_.at(index).Window.get(); }
  // The window of type T, null before it is first opened; its View item. T must be
  // one of the kinds (std::out_of_range otherwise).
  template <class T>
  T* Find() const {
    return static_cast<T*>(entries_.at(IndexOf(typeid(T))).Window.get());
  }
  template <class T>
  TMenuItem* ItemOf() const {
    return entries_.at(IndexOf(typeid(T))).Item;
  }

 private:
  struct TEntry {
    TWindowKind Kind;
    std::unique_ptr<TAdditionalWindow> Window;
    TMenuItem* Item = nullptr;
  };
  size_t IndexOf(std::type_index type) const;

  TWindowSession& session_;
  std::vector<TEntry> entries_;
  bool withheld_ = false;
  bool presentation_ = false;
};
