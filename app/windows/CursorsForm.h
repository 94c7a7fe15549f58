#pragma once
// The Cursors window: two time cursors A and B across every graph, their readout (the
// time at each, the shown channels' values there, the time between them and, when they
// stand on rising crossings of v(t) and i(t), whether the current lags or leads and by
// how much), a choice of the channel to snap to, and the keys that move them. The
// cursors show while the window is open; the window keeps the keyboard, so the arrows
// move a cursor and not the phase track bar.
//
// A snapped cursor stays on its channel's rising zero crossing: each update moves it to
// the crossing nearest to where it stands, so the reading follows the phase. A cursor
// moved by hand (mouse or keys) is free until it is snapped again.

#include <array>
#include <memory>
#include <string>

#include "analysis/Cursors.h"
#include "app/windows/AdditionalWindow.h"
#include "platform/controls/Controls.h"
#include "platform/controls/LiveText.h"

class TCursorOverlay;
class TGraphsFrame;

class TCursorsForm : public TAdditionalWindow {
 public:
  // The cursors go on the session's graphs while the window is open.
  explicit TCursorsForm(TWindowSession& session);
  ~TCursorsForm() override;

  // A scene has the window open when its "cursors" is true.
  static bool OpenIn(const TScene& scene);
  void CaptureScene(TScene& scene) const override;
  // Shows "?" for the values of the traces that Predict leaves out of the graphs.
  void SetWithheld(bool withheld) override;
  void PhaseChanged() override;

  // Moves the snapped cursors to their crossings, keeps both on the graphs' time axis
  // and shows the readout for the frame's present state. Runs on every phase move and
  // before the cursors are painted, so changes on the frame's tabs show too.
  void UpdateCursors();

  // Puts cursor `id` at time t (clamped to the graphs' time axis); it is then free.
  void SetCursorTime(TCursorId id, double t);
  // Moves the active cursor by `columns` pixel columns, or by `divisions` divisions.
  void MoveActive(int columns, int divisions);
  // Puts cursor `id` on the rising zero crossing of the chosen channel nearest to it.
  void Snap(TCursorId id);
  TCursorId Active() const;
  void SetActive(TCursorId id);
  const TCursorPair& Cursors() const { return cursors_; }
  const TCursorReadout& Readout() const { return readout_; }

  // The readout's columns: the two cursors and the difference between them.
  enum TColumn { coA, coB, coDelta, coCount };
  // Rows: the time, the time between as degrees, then up to seven channels.
  static constexpr int kTimeRow = 0;
  static constexpr int kDegreesRow = 1;
  static constexpr int kFirstChannelRow = 2;
  static constexpr int kRowCount = kFirstChannelRow + 7;

  TGroupBox* ReadoutGroupBox = nullptr;
  std::array<TLabel*, coCount> ColumnLabels{};
  std::array<TLabel*, kRowCount> RowLabels{};
  std::array<std::array<TLiveText*, coCount>, kRowCount> Values{};
  TLiveText* PhaseText = nullptr;
  TGroupBox* ControlsGroupBox = nullptr;
  TRadioGroup* ActiveRadioGroup = nullptr;
  TLabel* SnapChannelLabel = nullptr;
  TComboBox* SnapChannelComboBox = nullptr;
  TBitBtn* SnapAButton = nullptr;
  TBitBtn* SnapBButton = nullptr;
  // What the keys and the mouse do, a line each.
  std::array<TLabel*, 2> KeysLabels{};
  // The cursors on the graphs while the window is open; null otherwise.
  std::unique_ptr<TCursorOverlay> Overlay;

 private:
  void LayOut(int scale) override;
  // Puts the cursors on the graphs, and takes the keyboard once shown.
  void Opening() override;
  void Opened() override;
  void Closing() override;
  void ShowReadout();
  void ShowText(int row, int column, const std::string& text);
  void ShowChannelNames();
  double WindowTime() const;

  TGraphsFrame& frame_;
  TCursorPair cursors_;
  TCursorReadout readout_;
  // The row captions shown, so that unchanged ones are not set again.
  std::array<std::string, kRowCount> rowCaptions_;
};
