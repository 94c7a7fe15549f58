#pragma once
// The program's real main window after its start-up, made once per benchmark process:
// built and shown as the program shows it (on the offscreen platform when the benchmarks
// run without a display), so that its graphs frame holds the start-up arrangement (three
// graphs, "Scope" grid, label mode 2, the seven channels at 5 s per division) at the
// graph sizes of the default window.

#include <QCoreApplication>
#include <QSize>
#include <QWidget>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/MainForm.h"
#include "platform/controls/Controls.h"
#include "render/MyGraph.h"
#include "scope/GraphFrameUnit.h"

class TStartedWindow {
 public:
  // The window of this process; made at the first call, after the application object.
  static TStartedWindow& Instance() {
    std::unique_ptr<TStartedWindow>& window = Slot();
    if (!window) {
      window.reset(new TStartedWindow);
    }
    return *window;
  }

  // Ends the window while the application object still runs: a window left to the
  // destructors of static objects would end after parts of Qt it needs.
  static void End() { Slot().reset(); }

  TKelvaneForm& Form() { return *form_; }
  // What an additional window made apart from the main window's list shares with it:
  // the main window's session with the phase given by `phase`.
  TWindowSession Session(std::function<int32_t()> phase) {
    TWindowSession session = *form_->Session;
    session.Phase = std::move(phase);
    return session;
  }
  TGraphsFrame& Frame() { return *form_->AnalogGraphsFrame; }

  std::vector<TMyGraph*> Graphs() {
    std::vector<TMyGraph*> graphs;
    for (int i = 0; i < Frame().Graphs.Count(); ++i) {
      graphs.push_back(Frame().Graph(i));
    }
    return graphs;
  }

  // Bytes of pixel memory of all graph bitmaps (rows with their padding).
  int64_t BitmapBytes() {
    int64_t bytes = 0;
    for (TMyGraph* graph : Graphs()) {
      const TBitmap& bitmap = graph->Image->Bitmap();
      bytes += int64_t{bitmap.Stride()} * bitmap.Height();
    }
    return bytes;
  }

  // "3 graphs 660x180 660x180 660x180", for the benchmarks' labels.
  std::string Arrangement() {
    std::string text = std::to_string(Frame().Graphs.Count()) + " graphs";
    for (TMyGraph* graph : Graphs()) {
      const TBitmap& bitmap = graph->Image->Bitmap();
      text += " " + std::to_string(bitmap.Width()) + "x" + std::to_string(bitmap.Height());
    }
    return text;
  }

  // The window sizes of the benchmark families: the program's default and two screens.
  static QSize WindowSize(int index) {
    switch (index) {
      case 1:
        return {1920, 1080};
      case 2:
        return {3840, 2160};
      default:
        return {0, 0};  // the default size
    }
  }

  // Lays the window out as the program does when the user sizes it (`size`; 0 x 0 for
  // the default) and chooses `graphs` graphs on the Graph tab; the samples of the last
  // synthesis are mapped and drawn anew.
  void Arrange(QSize size, int graphs) {
    QWidget* widget = form_->Widget();
    widget->resize(size.isEmpty() ? defaultSize_ : size);
    QCoreApplication::processEvents();
    TGraphsFrame& frame = Frame();
    if (frame.NbGraphsComboBox->ItemIndex() != graphs - 1) {
      frame.NbGraphsComboBox->SetItemIndex(graphs - 1);
      frame.NbGraphsComboBoxChange(frame.NbGraphsComboBox);
    }
    frame.MapAllGraphs();
    frame.RedrawGraphs();
    QCoreApplication::processEvents();
  }

  // Back to the start-up arrangement, which the other benchmarks expect.
  void ArrangeDefault() { Arrange({0, 0}, 3); }

  // Every phase from -90 to +90 and back, one degree per call, as a user drags the
  // slider to and fro.
  int NextPhase() {
    phase_ += step_;
    if (phase_ < -90 || phase_ > 90) {
      step_ = -step_;
      phase_ += 2 * step_;
    }
    return phase_;
  }

 private:
  TStartedWindow() : form_(std::make_unique<TKelvaneForm>()) {
    form_->Show();
    QCoreApplication::processEvents();
    defaultSize_ = form_->Widget()->size();
    std::printf("Main window %dx%d, graphs: %s\n", form_->Widget()->width(),
                form_->Widget()->height(), Arrangement().c_str());
  }

  static std::unique_ptr<TStartedWindow>& Slot() {
    static std::unique_ptr<TStartedWindow> window;
    return window;
  }

  std::unique_ptr<TKelvaneForm> form_;
  QSize defaultSize_;
  int phase_ = 0;
  int step_ = 1;
};
