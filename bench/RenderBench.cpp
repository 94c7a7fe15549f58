// Redrawing the three graphs of the start-up arrangement: 660 x 180 pixels each,
// "Scope" grid in label mode 2, the seven table channels spread 2/2/3 over them at
// 5 s per division, mapped from one synthesis pass. BM_Redraw draws them with the
// program's graphs and canvas; BM_RedrawQPainter draws the same picture the way a Qt
// programmer would by hand, with QPainter on 24-bit QImages, as the reference. Both
// measure the CPU time of the whole process too, since Qt hands some raster work to
// helper threads.

#include <benchmark/benchmark.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPoint>

#include <array>
#include <memory>
#include <vector>

#include "platform/List.h"
#include "platform/controls/Controls.h"
#include "render/MyGraph.h"
#include "signal/AnalogChannel.h"
#include "simulation/Simulation.h"

namespace {

constexpr int kWidth = 660;
constexpr int kHeight = 180;
constexpr int kGraphCount = 3;
constexpr int kHDivs = 10;
constexpr int kVDivs = 8;
constexpr uint32_t kSamples = 513;

// Three graphs on a panel with the seven channels attached and mapped, as the frame
// holds them after start-up.
class StartupGraphs {
 public:
  StartupGraphs() {
    TGraphSetup setup;
    setup.BackColor = clSilver;
    setup.GridColor = clGray;
    setup.HDivs = kHDivs;
    setup.VDivs = kVDivs;
    setup.LabelMode = 2;
    setup.GridStyle = gsScope;
    setup.Parent = &panel_;
    for (int g = 0; g < kGraphCount; ++g) {
      auto& graph = graphs_.emplace_back(std::make_unique<TMyGraph>(setup));
      graph->Image->SetBounds(1, 1 + g * (kHeight + 8), kWidth, kHeight);
      graph->PlotRect = graph->Image->ClientRect();
      graph->Image->Bitmap().SetSize(kWidth, kHeight);
    }
    for (size_t i = 0; i < channels_.size(); ++i) {
      auto& channel = channels_[i];
      channel = std::make_unique<TAnalogChannel>(kSamples, SimSamplePeriod, TRect{});
      channel->ApplySettings(&ChannelSettings[i]);
      channel->SetTimeScale(5.0, kHDivs);
      TMyGraph& graph = *graphs_[static_cast<size_t>(channel->GraphIndex)];
      graph.AddChannel(channel.get());
      channel->FitToGraph(graph.PlotRect, graph.HDivs, graph.VDivs);
      channel->SetSampling(SimSamplePeriod, 1);
      list_.Add(channel.get());
    }
    uint32_t sampleIndex = 0;
    TAnalogChannel* current = nullptr;
    SynthesizeSignals(0, list_, sampleIndex, current);
    for (auto& graph : graphs_) graph->MapSamples(sampleIndex);
  }

  const std::vector<std::unique_ptr<TMyGraph>>& Graphs() const { return graphs_; }

 private:
  TPanel panel_{nullptr};
  // After the panel, so that the graphs and their images go first.
  std::vector<std::unique_ptr<TMyGraph>> graphs_;
  std::array<std::unique_ptr<TAnalogChannel>, ChannelCount> channels_;
  TList list_;
};

QColor ToQColor(TColor c) {
  return {GetRValue(c), GetGValue(c), GetBValue(c)};
}

// The same three pictures with QPainter: background, frame, the "Scope" lines of label
// mode 2 (Qt's lines include their end pixel, so they end one pixel earlier), and one
// polyline per channel with Qt's plain two-pixel pen. Its square ends and bevel joins
// differ from the canvas's round ones by a few pixels; asking Qt for round ones makes
// its strokes about twice as slow, so the plain pen is the fairer reference.
class QtPictures {
 public:
  explicit QtPictures(const StartupGraphs& graphs) {
    for (const auto& graph : graphs.Graphs()) {
      Picture& picture = pictures_.emplace_back();
      picture.Image = QImage(kWidth, kHeight, QImage::Format_RGB888);
      for (int i = 0; i < graph->Channels.Count(); ++i) {
        const TAnalogChannel& channel = *graph->Channel(i);
        Trace& trace = picture.Traces.emplace_back();
        trace.Colour = ToQColor(channel.Color);
        for (int32_t p = 0; p < channel.Stored; ++p)
          trace.Points.emplace_back(channel.Points[static_cast<size_t>(p)].X,
                                    channel.Points[static_cast<size_t>(p)].Y);
      }
    }
  }

  void Draw() {
    const QColor back = ToQColor(clSilver);
    const QColor grid = ToQColor(clGray);
    constexpr int w = kWidth;
    constexpr int h = kHeight;
    for (Picture& picture : pictures_) {
      QPainter painter(&picture.Image);
      painter.setRenderHint(QPainter::Antialiasing, false);
      painter.fillRect(0, 0, w, h, back);
      painter.setPen(QPen(grid, 1));
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(0, 0, w - 1, h - 1);
      painter.drawLine(w / 2, 0, w / 2, h - 1);
      for (int i = 1; i < kHDivs; ++i) {
        const int x = (i * w) / kHDivs;
        painter.drawLine(x, h / 2 + 2, x, h / 2 - 2);
      }
      painter.drawLine(0, h / 2, w - 1, h / 2);
      for (int i = 1; i < kVDivs; ++i) {
        const int y = (i * h) / kVDivs;
        painter.drawLine(w / 2 - 2, y, w / 2 + 2, y);
      }
      painter.drawLine(0, h / 2, w - 1, h / 2);
      for (const Trace& trace : picture.Traces) {
        painter.setPen(QPen(trace.Colour, 2));
        painter.drawPolyline(trace.Points.data(), static_cast<int>(trace.Points.size()));
      }
    }
  }

  const uchar* Bits(size_t picture) const { return pictures_[picture].Image.constBits(); }

 private:
  struct Trace {
    QColor Colour;
    std::vector<QPoint> Points;
  };
  struct Picture {
    QImage Image;
    std::vector<Trace> Traces;
  };
  std::vector<Picture> pictures_;
};

void BM_Redraw(benchmark::State& state) {
  StartupGraphs graphs;
  for (auto _ : state) {
    for (const auto& graph : graphs.Graphs()) {
      graph->Redraw();
      benchmark::DoNotOptimize(graph->Image->Bitmap().Bits());
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Redraw)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void BM_RedrawQPainter(benchmark::State& state) {
  StartupGraphs graphs;
  QtPictures pictures(graphs);
  for (auto _ : state) {
    pictures.Draw();
    for (size_t p = 0; p < kGraphCount; ++p) benchmark::DoNotOptimize(pictures.Bits(p));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RedrawQPainter)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

}  // namespace
