/*
 * Builds the cursors window and keeps three things in step: the two times in cursors_, the readout
 * made from them, and the lines painted over the graphs. Drags, keys and snaps go through
 * SetCursorTime or Snap; phase moves and overlay paints go through UpdateCursors, which first lets
 * snapped cursors follow their crossings. These paths share one order: copy the old pair, change
 * cursors_, refresh the readout, then have the overlay repaint the old and new places. The overlay
 * lives from Opening to Closing, so its users test the pointer first, while the times stay for the
 * next opening.
 */
#include "app/windows/CursorsForm.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <utility>

#include "analysis/PowerAnalysis.h"
#include "analysis/ValuesTable.h"
#include "app/windows/AccessibleNames.h"
#include "app/windows/CursorOverlay.h"
#include "lesson/Lesson.h"
#include "platform/CodePage.h"
#include "scope/GraphFrameUnit.h"
#include "signal/AnalogChannel.h"
#include "simulation/Simulation.h"

namespace {

constexpr int kClientWidth = 470;
// The sum of the two group boxes and their margins: the readout ends at 8 + 250 = 258, the
// controls run from 264 to 388, and 8 pixels remain below.
constexpr int kClientHeight = 396;
constexpr int kCaptionLeft = 10;
constexpr int kCaptionWidth = 150;
constexpr int kColumnLeft = 164;
constexpr int kColumnWidth = 94;
constexpr int kHeaderTop = 20;
constexpr int kRowTop = 40;
constexpr int kRowHeight = 19;
constexpr int kTextHeight = 16;

// In the order of TColumn, which indexes both this array and the descriptions below.
constexpr const char* kColumnCaptions[] = {"Cursor A", "Cursor B", "B \u2212 A"};
// What a screen reader adds to a number after its row's caption.
constexpr const char* kColumnDescriptions[] = {"cursor A", "cursor B", "between the cursors"};
constexpr const char* kTimeCaption = "Time t (s)";
constexpr const char* kDegreesCaption = "as \u00B0 of the voltage cycle";
constexpr const char* kNoPhase = "Snap A to v(t) and B to i(t) to read the phase";

// Where the cursors stand when the window first opens, as parts of the time axis: far
// enough apart to tell, near the middle where a cycle of each signal lies.
constexpr double kStartA = 0.35;
constexpr double kStartB = 0.45;

}  // namespace

TCursorsForm::TCursorsForm(TWindowSession& session)
    : TAdditionalWindow(session, "Cursors"), frame_(session.Frame) {
  SetFont(FormFont(12));
  SetClientSize(kClientWidth, kClientHeight);

  ReadoutGroupBox = new TGroupBox(this);
  ReadoutGroupBox->SetCaption("Readout");
  ReadoutGroupBox->SetBounds(8, 8, kClientWidth - 16, 250);
  for (int c = 0; c < coCount; ++c) {
    // The last column starts at 164 + 2 * 94 = 352 and is 90 wide, so it ends at 442, inside the
    // group box's 454.
    ColumnLabels[static_cast<size_t>(c)] = new TLabel(ReadoutGroupBox, kColumnCaptions[c]);
    ColumnLabels[static_cast<size_t>(c)]->SetBounds(kColumnLeft + c * kColumnWidth, kHeaderTop,
                                                    kColumnWidth - 4, kTextHeight);
  }
  for (int row = 0; row < kRowCount; ++row) {
    const int top = kRowTop + row * kRowHeight;
    auto* caption = new TLabel(ReadoutGroupBox, "");
    caption->SetAutoSize(false);
    caption->SetBounds(kCaptionLeft, top, kCaptionWidth, kTextHeight);
    // The caption starts empty, as does its entry in rowCaptions_, so ShowReadout leaves a channel
    // row alone until a channel first needs it.
    RowLabels[static_cast<size_t>(row)] = caption;
    for (int c = 0; c < coCount; ++c) {
      auto* value = new TLiveText(ReadoutGroupBox);
      value->SetBounds(kColumnLeft + c * kColumnWidth, top, kColumnWidth - 4, kTextHeight);
      Values[static_cast<size_t>(row)][static_cast<size_t>(c)] = value;
    }
  }
  // With nine rows this is 40 + 9 * 19 + 4 = 215; the line ends at 231, inside the box's height of
  // 250. Another row would need a taller box and window.
  const int phaseTop = kRowTop + kRowCount * kRowHeight + 4;
  PhaseText = new TLiveText(ReadoutGroupBox);
  PhaseText->SetBounds(kCaptionLeft, phaseTop, kClientWidth - 36, kTextHeight);
  PhaseText->SetAccessibleDescription("Between the cursors");
  // These two rows get their captions and descriptions once, here, because ShowReadout's caption
  // loop begins at kFirstChannelRow.
  RowLabels[kTimeRow]->SetCaption(kTimeCaption);
  RowLabels[kDegreesRow]->SetCaption(kDegreesCaption);
  rowCaptions_[kTimeRow] = kTimeCaption;
  rowCaptions_[kDegreesRow] = kDegreesCaption;
  for (const int row : {kTimeRow, kDegreesRow}) {
    for (int c = 0; c < coCount; ++c) {
      Values[static_cast<size_t>(row)][static_cast<size_t>(c)]->SetAccessibleDescription(
          rowCaptions_[static_cast<size_t>(row)] + ", " + kColumnDescriptions[c]);
    }
  }

  ControlsGroupBox = new TGroupBox(this);
  ControlsGroupBox->SetCaption("Cursors");
  ControlsGroupBox->SetBounds(8, 264, kClientWidth - 16, 124);
  // The items stand in the order of cuA and cuB, since Active and SetActive use the item index as
  // the cursor's id.
  ActiveRadioGroup =
      new TRadioGroup(ControlsGroupBox, "Keys move", {"Cursor A (key A)", "Cursor B (key B)"});
  ActiveRadioGroup->SetBounds(8, 18, 150, 68);
  ActiveRadioGroup->SetItemIndex(cuA);
  ActiveRadioGroup->SetAccessibleName("Keys move");
  SnapChannelLabel = new TLabel(ControlsGroupBox, "Snap &to");
  SnapChannelLabel->SetBounds(170, 22, 80, kTextHeight);
  SnapChannelComboBox = new TComboBox(ControlsGroupBox);
  SnapChannelComboBox->SetBounds(170, 40, 96, 24);
  SnapAButton = new TBitBtn(ControlsGroupBox, "Snap &A");
  SnapAButton->SetBounds(276, 38, 82, 27);
  SnapBButton = new TBitBtn(ControlsGroupBox, "Snap &B");
  SnapBButton->SetBounds(364, 38, 82, 27);
  KeysLabels[0] =
      new TLabel(ControlsGroupBox, "Arrows: one pixel column; Shift+arrows: one division.");
  KeysLabels[1] =
      new TLabel(ControlsGroupBox, "Or drag a cursor's line on a graph with the mouse.");
  KeysLabels[0]->SetBounds(8, 88, kClientWidth - 36, kTextHeight);
  KeysLabels[1]->SetBounds(8, 104, kClientWidth - 36, kTextHeight);

  SnapAButton->OnClick = [this](TObject* /*sender*/) { Snap(cuA); };
  SnapBButton->OnClick = [this](TObject* /*sender*/) { Snap(cuB); };

  // The keys belong to this window, wherever its focus stands: a combo box or a radio
  // button would otherwise take the arrows.
  const auto key = [this](const QKeySequence& keys, auto action) {
    // The window's widget is the shortcut's parent and deletes it along with itself.
    auto* shortcut = new QShortcut(keys, Widget());
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, Widget(),
                     [action] { Application().Dispatch(action); });
  };
  key(QKeySequence(Qt::Key_Left), [this] { MoveActive(-1, 0); });
  key(QKeySequence(Qt::Key_Right), [this] { MoveActive(1, 0); });
  key(QKeySequence(Qt::SHIFT | Qt::Key_Left), [this] { MoveActive(0, -1); });
  key(QKeySequence(Qt::SHIFT | Qt::Key_Right), [this] { MoveActive(0, 1); });
  key(QKeySequence(Qt::Key_A), [this] { SetActive(cuA); });
  key(QKeySequence(Qt::Key_B), [this] { SetActive(cuB); });

  NameControlsByTheirLabels(this);
}

TCursorsForm::~TCursorsForm() = default;

// A scene that leaves the value unset counts as closed.
bool TCursorsForm::OpenIn(const TScene& scene) {
  return scene.Cursors.value_or(false);
}

// Only the open state goes into the scene; the cursors' times and snaps do not.
void TCursorsForm::CaptureScene(TScene& scene) const {
  scene.Cursors = true;
}

// The flag is not needed, because ShowReadout asks the frame which traces are left out; the frame
// must therefore be up to date before this call. A closed window is skipped, as Opening refreshes
// the readout anyway.
void TCursorsForm::SetWithheld(bool /*withheld*/) {
  // The traces Predict leaves out are the frame's: their values go with them.
  if (IsOpen()) {
    UpdateCursors();
  }
}

void TCursorsForm::PhaseChanged() {
  UpdateCursors();
}

void TCursorsForm::LayOut(int /*scale*/) {
  // The readout keeps its size: the cursors' lines and numbers are read at the bench.
}

void TCursorsForm::Closing() {
  // The cursors leave the graphs with the window.
  Overlay.reset();
}

void TCursorsForm::Opening() {
  ShowChannelNames();
  // A negative index marks the first opening: ShowChannelNames fills the list but puts back the
  // index it found. Later openings keep the chosen channel and the cursors' places. With a time
  // axis of 0.04 s, A starts at 0.014 and B at 0.018.
  if (SnapChannelComboBox->ItemIndex() < 0) {
    SnapChannelComboBox->SetItemIndex(chVoltage);
    cursors_[cuA].Time = WindowTime() * kStartA;
    cursors_[cuB].Time = WindowTime() * kStartB;
  }
  // The overlay reads cursors_ through a reference, so it has no copy to keep in step, and a drag
  // comes back through SetCursorTime like a key press.
  Overlay = std::make_unique<TCursorOverlay>(
      frame_, [this]() -> const TCursorPair& { return cursors_; },
      [this](TCursorId id, double t) { SetCursorTime(id, t); }, [this] { UpdateCursors(); });
  UpdateCursors();
}

void TCursorsForm::Opened() {
  // The arrow and letter keys are window shortcuts, which work only while this window is the
  // active one.
  Widget()->activateWindow();
  ActiveRadioGroup->Widget()->setFocus();
}

double TCursorsForm::WindowTime() const {
  return frame_.WindowTime;
}

void TCursorsForm::UpdateCursors() {
  // Copied before anything moves, since the overlay needs the old places to clear the lines there.
  const TCursorPair before = cursors_;
  FollowCrossings(cursors_, frame_.Channels);
  // A shorter time per division leaves no cursor beyond the graphs' right edge.
  for (TCursor& cursor : cursors_) {
    // Runs after the crossings are followed, so the axis limits have the last word: a cursor at
    // 0.05 on an axis cut to 0.04 moves to 0.04. It does not touch Snapped, unlike SetCursorTime.
    // The inner max keeps the upper limit from falling below 0, for which std::clamp is undefined.
    cursor.Time = std::clamp(cursor.Time, 0.0, std::max(WindowTime(), 0.0));
  }
  ShowChannelNames();
  ShowReadout();
  if (Overlay) {
    Overlay->Repaint(before);
  }
}

void TCursorsForm::SetCursorTime(TCursorId id, double t) {
  const TCursorPair before = cursors_;
  TCursor& cursor = cursors_[static_cast<size_t>(id)];
  cursor.Time = std::clamp(t, 0.0, std::max(WindowTime(), 0.0));
  // Without this the next UpdateCursors would pull the cursor back to its crossing.
  cursor.Snapped = kNotSnapped;
  // A cursor dragged with the mouse becomes the one that the arrow keys move next.
  SetActive(id);
  ShowReadout();
  if (Overlay) {
    Overlay->Repaint(before);
  }
}

void TCursorsForm::MoveActive(int columns, int divisions) {
  // The width of a pixel column in time comes from the graphs' axis, so without an overlay column
  // steps move nothing, while division steps still work. At 0.005 s per division, Shift+Right
  // takes a cursor from 0.012 to 0.017.
  const double column = Overlay ? ColumnTime(Overlay->Axis()) : 0.0;
  const TCursorId id = Active();
  SetCursorTime(id, cursors_[static_cast<size_t>(id)].Time + columns * column +
                        divisions * frame_.TimePerDiv);
}

void TCursorsForm::Snap(TCursorId id) {
  const TCursorPair before = cursors_;
  // The item index serves as the channel index, which holds because ShowChannelNames lists the
  // channels in the frame's order.
  SnapCursor(cursors_[static_cast<size_t>(id)], frame_.Channels, SnapChannelComboBox->ItemIndex());
  SetActive(id);
  ShowReadout();
  if (Overlay) {
    Overlay->Repaint(before);
  }
}

TCursorId TCursorsForm::Active() const {
  // Anything but B, no selection included, counts as A, so the result can index cursors_ directly.
  return ActiveRadioGroup->ItemIndex() == cuB ? cuB : cuA;
}

void TCursorsForm::SetActive(TCursorId id) {
  ActiveRadioGroup->SetItemIndex(id);
}

void TCursorsForm::ShowChannelNames() {
  const int count = frame_.Channels.Count();
  // A changed count rebuilds the list and keeps the selection by position. Otherwise only renamed
  // items are set, as this runs on each UpdateCursors, overlay paints included.
  if (SnapChannelComboBox->ItemCount() != count) {
    const int index = SnapChannelComboBox->ItemIndex();
    SnapChannelComboBox->ClearItems();
    for (int i = 0; i < count; ++i) {
      SnapChannelComboBox->AddItem(AnsiToUtf8(frame_.Channel(i)->Name));
    }
    SnapChannelComboBox->SetItemIndex(index);
    return;
  }
  for (int i = 0; i < count; ++i) {
    const std::string name = AnsiToUtf8(frame_.Channel(i)->Name);
    // Both sides are UTF-8 here; comparing with the unconverted name could find a difference on
    // every call.
    if (SnapChannelComboBox->Item(i) != name) {
      SnapChannelComboBox->SetItem(i, name);
    }
  }
}

void TCursorsForm::ShowText(int row, int column, const std::string& text) {
  Values[static_cast<size_t>(row)][static_cast<size_t>(column)]->SetCaption(text);
}

void TCursorsForm::ShowReadout() {
  readout_ = ReadCursors(cursors_, frame_.Channels, Frequency);
  ShowText(kTimeRow, coA, PowerNumberText(readout_.Times[cuA]));
  ShowText(kTimeRow, coB, PowerNumberText(readout_.Times[cuB]));
  ShowText(kTimeRow, coDelta, PowerNumberText(readout_.Delta));
  // A difference in degrees belongs to the pair, so the A and B cells of this row stay empty.
  ShowText(kDegreesRow, coDelta, PhaseNumberText(readout_.DeltaDegrees));
  const std::string phase = CursorPhaseText(readout_.Phase);
  PhaseText->SetCaption(phase.empty() ? kNoPhase : phase);

  for (int row = kFirstChannelRow; row < kRowCount; ++row) {
    // Row 2 shows channel 0 and row 8 channel 6; a channel after the seventh gets no row.
    const auto index = static_cast<size_t>(row - kFirstChannelRow);
    const bool shown = index < readout_.Channels.size();
    auto& captionShown = rowCaptions_[static_cast<size_t>(row)];
    const std::string caption =
        shown ? CursorRowCaption(readout_.Channels[index].Name, readout_.Channels[index].SignalKind)
              : std::string();
    // A caption change also stands for a row appearing or vanishing, because an unused row's
    // caption is empty. Visibility is set only here, so a shown channel needs a caption that is
    // not empty.
    if (caption != captionShown) {
      captionShown = caption;
      RowLabels[static_cast<size_t>(row)]->SetCaption(caption);
      RowLabels[static_cast<size_t>(row)]->SetVisible(shown);
      for (int c = 0; c < coCount; ++c) {
        Values[static_cast<size_t>(row)][static_cast<size_t>(c)]->SetAccessibleDescription(
            caption + ", " + kColumnDescriptions[c]);
      }
      // Clears the numbers of the row's former channel, which matters most for a row being hidden,
      // since the code below writes only to shown rows.
      ShowText(row, coA, "");
      ShowText(row, coB, "");
      Values[static_cast<size_t>(row)][coA]->SetVisible(shown);
      Values[static_cast<size_t>(row)][coB]->SetVisible(shown);
    }
    if (shown) {
      // A trace that Predict leaves out of the graphs keeps its values to itself too.
      const TCursorValues& values = readout_.Channels[index];
      // Looked up by the channel the row carries, not by the row's number. Only the text is
      // replaced: readout_ still holds the values.
      const bool withheld =
          std::ranges::find(frame_.LeftOutTraces(), values.Channel) != frame_.LeftOutTraces().end();
      ShowText(row, coA,
               withheld ? std::string(kWithheldText) : CursorValueText(values.Values[cuA]));
      ShowText(row, coB,
               withheld ? std::string(kWithheldText) : CursorValueText(values.Values[cuB]));
    }
  }
}
