#pragma once
// One oscilloscope screen: an image on the graphs panel with its off-screen 32-bit
// bitmap, and the list of channels plotted on it.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/List.h"
#include "platform/Types.h"

class TAnalogChannel;
class TImage;
class TWinControl;

// The grid styles: the grid style combo box's item indices "Off", "Dotted", "Solid",
// "Scope". Any other value draws only the frame.
enum TGridStyle : int32_t { gsOff = 0, gsDotted = 1, gsSolid = 2, gsScope = 3 };

// How much a graph labels, by the number of graphs in the frame: time and both value
// sides with a title twice the height (the only graph), time and the left side (one
// of two), nothing (one of three or more). Any other value labels nothing.
enum TLabelMode : int32_t { lmOnlyGraph = 0, lmOneOfTwo = 1, lmOneOfMany = 2 };

// The defaults from which graphs are made.
struct TGraphSetup {
  TImage* Image = nullptr;  // an existing image to draw on; null: each graph makes its own
  TRect TimeLabelRect;
  std::array<TRect, 2> ValueLabelRects{};
  std::u16string Title;
  double SamplePeriod = 0.0;  // the frame's initial acquisition period; graphs ignore it
  TColor BackColor = clSilver;
  TColor GridColor = clGray;
  int32_t HDivs = 10;
  int32_t VDivs = 8;
  TLabelMode LabelMode = lmOnlyGraph;
  TGridStyle GridStyle = gsScope;
  TWinControl* Parent = nullptr;
  // What new graphs draw beyond the signals (see the fields of TMyGraph of the same
  // names); the frame keeps them here so that a new set of graphs draws them too.
  const TAnalogChannel* ShadedChannel = nullptr;
  bool TraceNames = false;
  std::vector<const TAnalogChannel*> LeftOut;
};

class TMyGraph {
 public:
  explicit TMyGraph(const TGraphSetup& setup);
  // Deletes the image (also one supplied through the setup), which takes it off its
  // parent, and the channel list, not the channels. The parent must still exist.
  ~TMyGraph();
  TMyGraph(const TMyGraph&) = delete;
  TMyGraph& operator=(const TMyGraph&) = delete;

  void AddChannel(TAnalogChannel* channel);
  // Removes the first entry equal to the channel, if any.
  void RemoveChannel(TAnalogChannel* channel);

  // Each runs the channel operation of the same name over Channels, in list order.
  void MapSamples(uint32_t n);
  void MapTriggered(uint32_t newest);
  void MapRolling(uint32_t newest);

  // Frame, division grid and tick marks in GridStyle and LabelMode. With HDivs or
  // VDivs below 1 (which the graph never has) only the frame is drawn.
  void DrawGrid();
  // Time and value numbers, channel names and title, inside non-empty label areas;
  // nothing without channels, in lmOneOfMany, or with HDivs or VDivs below 1.
  void DrawLabels();
  // Numbers of the first channel's time scale, then the title.
  void DrawTimeLabels(int32_t step);
  void DrawTitle();
  // Numbers of channel `side` (0 left, 1 right) and its name; nothing for a side
  // outside 0 and 1 or without a channel of its own (a single channel has no right
  // side).
  void DrawValueLabels(int32_t side, int32_t step);
  // The name of channel `side`, turned by `angle` degrees, with a clear brush.
  void DrawChannelName(int32_t side, int32_t angle, bool onLeft);
  // Background, grid, labels and one two-pixel polyline per displayed channel; then
  // asks the image to repaint.
  void Redraw();
  // The area between ShadedChannel's trace and its zero row, inside the frame (see
  // FillToRow in render/Shading.h); nothing when the channel is null, hidden, left out or not
  // listed on this graph. DrawGrid runs it between the background and the grid lines.
  void DrawEnergyShading();
  // Each displayed channel's name in its colour, ending just inside the plot's right
  // edge at the row of its trace's right end, moved apart where names would overlap
  // (SpreadLabels in render/LabelLayout.h). Redraw runs it after the traces when
  // TraceNames is set.
  void DrawTraceNames();
  // "Graph 1: v(t), i(t)": the graph's number among the images of its parent and the
  // names of the channels it shows (the displayed ones, in list order).
  std::string AccessibleName() const;

  TColor BackColor = clSilver;
  TColor GridColor = clGray;
  TAnalogChannel* CurrentChannel = nullptr;  // scratch
  TRect TimeLabelRect;
  std::array<TRect, 2> ValueLabelRects{};
  TImage* Image = nullptr;  // owned
  TList Channels;           // of TAnalogChannel*, not owned
  TRect PlotRect;
  TLabelMode LabelMode = lmOnlyGraph;
  TGridStyle GridStyle = gsScope;
  std::string Title;  // ANSI code page
  int32_t HDivs = 10;
  int32_t VDivs = 8;
  // Device pixels per pixel of the image (the screen's scale, 1 on a plain screen).
  // Above 1 the bitmap and PlotRect are in device pixels, the image's size times the
  // ratio, and the grid's lines and marks and the traces are drawn that much wider.
  double PixelRatio = 1.0;
  // How many times wider than PixelRatio alone makes them the grid's lines and marks,
  // the traces and the trace names are drawn, over the same bitmap and PlotRect (the
  // View menu's Presentation): Redraw draws at PixelRatio times LineScale and puts
  // PixelRatio back. 1 draws as PixelRatio says.
  double LineScale = 1.0;
  // The channel whose energy is shaded (the frame's p(t) while the View menu's Energy
  // Shading is on); null fills nothing, and the redraw is as without the feature.
  const TAnalogChannel* ShadedChannel = nullptr;
  // The traces' names at their right ends (the View menu's Trace Names).
  bool TraceNames = false;
  // Channels whose traces are left out while the class predicts them (the View menu's
  // Predict): listed, named on the value sides and read by the readouts, but without
  // trace, trace name or energy shading. Empty: every displayed channel is drawn.
  std::vector<const TAnalogChannel*> LeftOut;
  // Whether the channel's trace is drawn: displayed and not left out.
  bool DrawsTrace(const TAnalogChannel* channel) const;

  TAnalogChannel* Channel(int index) const { return Channels.At<TAnalogChannel>(index); }

 private:
  // The label routines draw with the canvas font's height times PixelRatio, set by the
  // outermost of them that runs and put back when it ends (Labels.cpp).
  friend class TDeviceFontScope;
  bool fontAtDeviceScale_ = false;
  // The energy shading's rows per column, kept between redraws (render/Shading.h).
  std::vector<int32_t> shadeRows_;
};
