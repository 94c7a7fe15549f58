/*
 * Makes extra windows on first use and keeps them, shown or hidden, as long as the list lives.
 * Menu clicks go through Toggle to SetOpen, as does a recalled scene that changes a window's
 * state. SetOpen hands a new window the list's stored flags before opening it, and closing reports
 * back through OnClosed, which clears the menu's check mark. Updates loop over Made, so a window
 * not yet made is skipped and picks up the flags later.
 */
#include "app/windows/AdditionalWindow.h"

#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <utility>

#include "analysis/ValuesTable.h"
#include "lesson/Lesson.h"
#include "platform/controls/LiveText.h"

TAdditionalWindow::TAdditionalWindow(TWindowSession& session, const std::string& caption)
    : session_(session) {
  SetCaption(caption);
  SetAccessibleName(caption);
  SetClosesOnEscape(true);
  // The handler runs long after construction, so Closing reaches the derived class's override. It
  // runs before OnClosed, so the window has finished its own work when the owner hears of it.
  OnClose = [this](TObject* sender) {
    Closing();
    if (OnClosed) {
      OnClosed(sender);
    }
  };
}

TAdditionalWindow::~TAdditionalWindow() = default;

void TAdditionalWindow::Open() {
  // A window already on screen keeps the place the user gave it and skips Opening, but Opened runs
  // on every call.
  if (!Visible()) {
    MoveBeside(*this, session_.Main, session_.KeepFree);
    Opening();
  }
  Show();
  Opened();
}

void TAdditionalWindow::SetPresentation(bool on) {
  const int scale = on ? kPresentationScale : 1;
  // Without this return, a second switch-on would save the white palette as the window's own, and
  // switching off could not bring the colours back.
  if (scale == scale_) {
    return;
  }
  scale_ = scale;
  if (on) {
    ownPalette_ = std::make_unique<QPalette>(ClientWidget()->palette());
    SetColor(clWhite);
  } else if (ownPalette_) {
    ClientWidget()->setPalette(*ownPalette_);
    ownPalette_.reset();
  }
  LayOut(scale_);
}

void ShowWithheld(TLiveText& label, bool withheld, const std::string& spokenRow) {
  // A withheld number shows "?" and reads its row: an accessible name of its own, which
  // screen readers read in place of the shown number's spoken context.
  if (withheld) {
    label.SetCaption(std::string(kWithheldText));
    label.SetAccessibleName(spokenRow + ", " + std::string(kWithheldSpoken));
  } else {
    // Only the spoken name is reset here. The caption stays "?" until the caller writes the number
    // again.
    label.SetAccessibleName("");
  }
}

TWindowList::TWindowList(TWindowSession& session, TWindowKinds kinds) : session_(session) {
  entries_.reserve(kinds.size());
  for (TWindowKind& kind : kinds) {
    entries_.push_back({.Kind = std::move(kind), .Window = nullptr, .Item = nullptr});
  }
}

TWindowList::~TWindowList() = default;

void TWindowList::AddItems(TMenuItem& view) {
  for (size_t i = 0; i < entries_.size(); ++i) {
    TEntry& entry = entries_[i];
    // The index stays valid because entries_ gets all its elements in the constructor.
    entry.Item = view.Add(entry.Kind.Caption, [this, i](TObject* /*sender*/) { Toggle(i); });
    // Checked while the window is open.
    entry.Item->SetChecked(false);
    entry.Item->SetShortCut(entry.Kind.ShortCut);
  }
}

void TWindowList::Toggle(size_t index) {
  const TAdditionalWindow* window = entries_.at(index).Window.get();
  SetOpen(index, window == nullptr || !window->IsOpen());
}

void TWindowList::SetOpen(size_t index, bool open) {
  TEntry& entry = entries_.at(index);
  if (!open) {
    if (entry.Window && entry.Window->IsOpen()) {
      entry.Window->Close();
    }
    return;
  }
  if (!entry.Window) {
    entry.Window = entry.Kind.Make(session_);
    // The pointer is copied when the window is made, so AddItems must have run by then, or closing
    // would leave the check mark set.
    TMenuItem* item = entry.Item;
    entry.Window->OnClosed = [item](TObject* /*sender*/) {
      if (item != nullptr) {
        item->SetChecked(false);
      }
    };
    entry.Window->SetWithheld(withheld_);
  }
  // Comes before Open so that the window is laid out at its scale before it is placed and shown.
  entry.Window->SetPresentation(presentation_);
  entry.Window->Open();
  if (entry.Item != nullptr) {
    entry.Item->SetChecked(true);
  }
}

void TWindowList::SetWithheld(bool withheld) {
  withheld_ = withheld;
  for (TAdditionalWindow* window : Made()) {
    window->SetWithheld(withheld);
  }
}

void TWindowList::SetPresentation(bool on) {
  presentation_ = on;
  for (TAdditionalWindow* window : Made()) {
    window->SetPresentation(on);
  }
}

void TWindowList::PhaseChanged() {
  for (TAdditionalWindow* window : Made()) {
    // A closed window misses this call, so one that shows the phase must refresh in Opening or
    // Opened.
    if (window->IsOpen()) {
      window->PhaseChanged();
    }
  }
}

void TWindowList::PhaseMovedByHand() {
  for (TAdditionalWindow* window : Made()) {
    window->PhaseMovedByHand();
  }
}

void TWindowList::LinkedCircuitChanged() {
  for (TAdditionalWindow* window : Made()) {
    window->LinkedCircuitChanged();
  }
}

std::vector<TAdditionalWindow*> TWindowList::Made() const {
  std::vector<TAdditionalWindow*> made;
  for (const TEntry& entry : entries_) {
    if (entry.Window) {
      made.push_back(entry.Window.get());
    }
  }
  return made;
}

std::vector<TForm*> TWindowList::OpenWindows() const {
  std::vector<TForm*> open;
  for (TAdditionalWindow* window : Made()) {
    if (window->IsOpen()) {
      open.push_back(window);
    }
  }
  return open;
}

void TWindowList::CloseAll() {
  for (size_t i = 0; i < entries_.size(); ++i) {
    SetOpen(i, false);
  }
}

void TWindowList::CaptureScene(TScene& scene) const {
  for (const TAdditionalWindow* window : Made()) {
    if (window->IsOpen()) {
      window->CaptureScene(scene);
    }
  }
}

void TWindowList::RecallScene(const TScene& scene) {
  for (size_t i = 0; i < entries_.size(); ++i) {
    const bool open = entries_[i].Kind.OpenIn(scene);
    const TAdditionalWindow* window = entries_[i].Window.get();
    // SetOpen runs only on a difference, so a window that is already open is not raised again.
    if (open != (window != nullptr && window->IsOpen())) {
      SetOpen(i, open);
    }
    if (open) {
      entries_[i].Window->RecallScene(scene);
    }
  }
}

size_t TWindowList::IndexOf(std::type_index type) const {
  const auto found = std::ranges::find_if(
      entries_, [type](const TEntry& entry) { return entry.Kind.Type == type; });
  // An unknown type gives the entry count, for example 3 with three kinds, and the callers' at()
  // then throws.
  return static_cast<size_t>(found - entries_.begin());
}
