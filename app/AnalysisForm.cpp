/*
 * Shows a window of power figures, exact and measured, for the graphs' phase or for a circuit,
 * with a legend of the traces, a phasor diagram, a power triangle and an energy table.
 * UpdateAnalysis is the hub: it computes both sets of values, then passes them to ShowValues,
 * ShowEnergy and ShowLegend, while the pictures are only marked stale and drawn at their next
 * paint. The window listens to the graphs' frame only between Open and closing, so Open also runs
 * a full update. Withholding and Presentation are modes that the same methods check, so either can
 * change while the window shows.
 */
#include "app/AnalysisForm.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QShortcut>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <bit>
#include <functional>
#include <utility>

#include "analysis/CircuitValues.h"
#include "analysis/Energy.h"
#include "analysis/PowerAnalysis.h"
#include "analysis/ValuesTable.h"
#include "app/BeforePaint.h"
#include "app/Presentation.h"
#include "app/WindowPlacement.h"
#include "circuit/Circuit.h"
#include "platform/CodePage.h"
#include "scope/GraphFrameUnit.h"
#include "signal/AnalogChannel.h"
#include "simulation/Simulation.h"

namespace {

// The window's client size.
constexpr int kClientWidth = 700;
// Both columns of groups end at 544 (280 + 264 on the left, 264 + 280 on the right); 8 of gap and
// the button row of 34 make 586.
constexpr int kClientHeight = 586;
// The row of the Copy Values button at the bottom of the window.
constexpr int kButtonRowHeight = 34;

// The rows and columns of the values and of the traces' legend.
constexpr int kRowTop = 38;
constexpr int kRowHeight = 19;
constexpr int kExactLeft = 170;
// The first number column ends at 170 + 94 = 264, and 4 of gap give 268; the second then ends at
// 362, inside the group's width of 372. The energy columns further down keep the same gap of 4.
constexpr int kMeasuredLeft = 268;
constexpr int kNumberWidth = 94;
constexpr int kNumberHeight = 16;
constexpr int kLegendTop = 20;
constexpr int kLegendLineHeight = 16;
constexpr int kSwatchSize = 11;

// What the numbers are measured from and in, a line each.
constexpr const char* kNotes[] = {
    "Measured over two whole cycles of the stored samples:",
    "P and P_t as means, Q as the peak of Q_t, rms of v(t), i(t).",
    "pu: per unit of Vrms\u00B7Irms, so S = 1 pu and P = cos \u03C6.",
    "p(t) is drawn as 2\u00B7v\u00B7i: its mean is the power factor.",
};
// ShowUnits swaps these lines with kNotes index by index in the same labels, so both tables need a
// line for each note label.
constexpr const char* kCircuitNotes[] = {
    "Exact: the circuit's values at its exact \u03C6.",
    "Measured: the graphs' samples at the slider's whole",
    "degree, over two whole cycles, scaled to the circuit's",
    "peaks; the two agree within the rounding of \u03C6.",
};
constexpr int kNoteHeight = 16;

// The energy group, below the others while it shows.
constexpr int kEnergyTop = 552;
// Includes the gap of 8 under the group: the group box itself is 118 high, and the layouts add the
// whole 126 to find what comes next.
constexpr int kEnergyHeight = 126;
// The rows stand in the order delivered, returned, net, the order in which ShowEnergy lists its
// numbers; the other energy tables follow it too.
constexpr const char* kEnergyCaptions[] = {
    "Energy delivered per cycle (pu\u00B7T)",
    "Energy returned per cycle (pu\u00B7T)",
    "Net energy per cycle (pu\u00B7T)",
};
// The rows' names as speech reads them before a number, without the unit.
constexpr const char* kEnergyNames[] = {
    "Energy delivered per cycle",
    "Energy returned per cycle",
    "Net energy per cycle",
};
constexpr const char* kCircuitEnergyCaptions[] = {
    "Energy delivered per cycle (J)",
    "Energy returned per cycle (J)",
    "Net energy per cycle (J)",
};
// The caption tables are indexed by row up to erCount, so a row added without its captions stops
// the build here instead of reading past a table.
static_assert(std::size(kEnergyCaptions) == TAnalysisForm::erCount);
static_assert(std::size(kCircuitEnergyCaptions) == TAnalysisForm::erCount);
constexpr const char* kEnergyNote =
    "The areas of p(t) above and below zero over one cycle, per unit of Vrms\u00B7Irms\u00B7T.";
constexpr const char* kCircuitEnergyNote =
    "The areas of p(t) above and below zero over one cycle of the circuit's supply.";
constexpr int kEnergyCaptionWidth = 250;
constexpr int kEnergyExactLeft = 270;
constexpr int kEnergyMeasuredLeft = 368;

// What a withheld number shows.
constexpr const char* kWithheldText = "?";

// A number the Tab key reaches, row by row, so that a screen reader reads the table.
TLiveText* NumberLabel(TWinControl* parent, int left, int top) {
  // The number labels start without text; ShowValues, ShowEnergy or SetWithheld writes it.
  auto* label = new TLiveText(parent);
  label->SetBounds(left, top, kNumberWidth, kNumberHeight);
  label->SetTabStop(true);
  return label;
}

}  // namespace

// Builds the controls with per-unit names and no numbers. The frame is kept by reference and must
// outlive the form, whose destructor still writes to it; the phase function is kept and called
// anew at each update.
TAnalysisForm::TAnalysisForm(TGraphsFrame& frame, std::function<int32_t()> phase)
    : frame_(frame), phase_(std::move(phase)) {
  SetCaption("Power Analysis");
  SetAccessibleName("Power Analysis");
  SetFont(FormFont(12));
  SetClientSize(kClientWidth, kClientHeight);

  ValuesGroupBox = new TGroupBox(this);
  ValuesGroupBox->SetCaption("Values");
  ValuesGroupBox->SetBounds(8, 8, 372, 264);
  // The two column headings must stay the first children of this group, Exact before Measured:
  // LayOutPresentation finds them again as Controls(0) and Controls(1).
  new TLabel(ValuesGroupBox, "Exact");
  ValuesGroupBox->Controls(0)->SetBounds(kExactLeft, 18, 60, kNumberHeight);
  auto* measured = new TLabel(ValuesGroupBox, "Measured");
  measured->SetBounds(kMeasuredLeft, 18, 70, kNumberHeight);
  for (size_t row = 0; row < vrCount; ++row) {
    const int top = kRowTop + static_cast<int>(row) * kRowHeight;
    RowLabels[row] = new TLabel(
        ValuesGroupBox, ValueRowCaption(static_cast<TValueRow>(row), TValueUnits::vuPerUnit));
    RowLabels[row]->SetBounds(10, top, kExactLeft - 14, kNumberHeight);
    ExactLabels[row] = NumberLabel(ValuesGroupBox, kExactLeft, top);
    MeasuredLabels[row] = NumberLabel(ValuesGroupBox, kMeasuredLeft, top);
  }
  // Gives the labels their per-unit names at once, because ShowUnits returns early until the
  // window first turns to a circuit.
  NameNumbers(TValueUnits::vuPerUnit);
  // With eight rows the notes start at 38 + 8 * 19 + 6 = 196, and four lines of 16 end at 260,
  // just inside the group's height of 264.
  int noteTop = kRowTop + static_cast<int>(vrCount) * kRowHeight + 6;
  for (size_t i = 0; i < NoteLabels.size(); ++i) {
    NoteLabels[i] = new TLabel(ValuesGroupBox, kNotes[i]);
    NoteLabels[i]->SetAutoSize(false);
    NoteLabels[i]->SetBounds(10, noteTop, 356, kNoteHeight);
    noteTop += kNoteHeight;
  }

  EnergyGroupBox = new TGroupBox(this);
  EnergyGroupBox->SetCaption("Energy per cycle");
  EnergyGroupBox->SetBounds(8, kEnergyTop, kClientWidth - 16, kEnergyHeight - 8);
  // Stays hidden until ShowEnergy finds the graphs' energy shading on. It starts where the button
  // row stands, so showing it needs FitClientArea to move the button down.
  EnergyGroupBox->SetVisible(false);
  auto* energyExact = new TLabel(EnergyGroupBox, "Exact");
  energyExact->SetBounds(kEnergyExactLeft, 18, 60, kNumberHeight);
  auto* energyMeasured = new TLabel(EnergyGroupBox, "Measured");
  energyMeasured->SetBounds(kEnergyMeasuredLeft, 18, 70, kNumberHeight);
  for (size_t row = 0; row < erCount; ++row) {
    const int top = kRowTop + static_cast<int>(row) * kRowHeight;
    EnergyRowLabels[row] = new TLabel(EnergyGroupBox, kEnergyCaptions[row]);
    EnergyRowLabels[row]->SetBounds(10, top, kEnergyCaptionWidth, kNumberHeight);
    EnergyExactLabels[row] = NumberLabel(EnergyGroupBox, kEnergyExactLeft, top);
    EnergyMeasuredLabels[row] = NumberLabel(EnergyGroupBox, kEnergyMeasuredLeft, top);
  }
  EnergyNoteLabel = new TLabel(EnergyGroupBox, kEnergyNote);
  EnergyNoteLabel->SetAutoSize(false);
  EnergyNoteLabel->SetBounds(10, kRowTop + erCount * kRowHeight + 2, kClientWidth - 36,
                             kNoteHeight);
  // As with the values, NameEnergy runs again only when ShowEnergy sees a change between per unit
  // and circuit.
  NameEnergy(false);

  LegendGroupBox = new TGroupBox(this);
  LegendGroupBox->SetCaption("Traces");
  LegendGroupBox->SetBounds(8, 280, 372, 264);

  PhasorGroupBox = new TGroupBox(this);
  PhasorGroupBox->SetCaption("Phasors");
  PhasorGroupBox->SetBounds(388, 8, 304, 250);
  PhasorImage = new TImage(PhasorGroupBox);
  PhasorImage->SetBounds(8, 20, 288, 222);
  PhasorImage->Bitmap().SetSize(288, 222);
  PhasorImage->SetAccessibleName("Phasor diagram");

  TriangleGroupBox = new TGroupBox(this);
  TriangleGroupBox->SetCaption("Power triangle");
  TriangleGroupBox->SetBounds(388, 264, 304, 280);
  TriangleImage = new TImage(TriangleGroupBox);
  TriangleImage->SetBounds(8, 20, 288, 252);
  TriangleImage->Bitmap().SetSize(288, 252);
  TriangleImage->SetAccessibleName("Power triangle");

  // The pictures are drawn when they are painted: moves faster than the screen shows
  // draw them once per picture shown.
  auto* beforePaint = new TBeforePaint(Widget(), [this] { DrawPictures(); });
  // One filter serves both images, and DrawPictures draws the pair: the first image to paint does
  // the work, and the second finds picturesDrawn_ set.
  PhasorImage->Widget()->installEventFilter(beforePaint);
  TriangleImage->Widget()->installEventFilter(beforePaint);

  // The numbers for a spreadsheet or a report: the button, or Ctrl+C anywhere in the
  // window.
  CopyValuesButton = new TBitBtn(this, "&Copy Values");
  CopyValuesButton->SetBounds(kClientWidth - 8 - 112, kClientHeight - kButtonRowHeight, 112, 26);
  CopyValuesButton->SetAccessibleDescription(
      "Copies the table of values as tab-separated text with its units");
  CopyValuesButton->OnClick = [this](TObject* /*sender*/) { CopyValues(); };
  auto* copy = new QShortcut(QKeySequence::Copy, Widget());
  copy->setContext(Qt::WindowShortcut);
  QObject::connect(copy, &QShortcut::activated, Widget(),
                   [this] { Application().Dispatch([this] { CopyValues(); }); });

  // Escape closes the window wherever the focus stands in it. The controls give Escape
  // to dialogs alone, so this window, a frame, asks Qt for the key itself.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), Widget());
  escape->setContext(Qt::WindowShortcut);
  QObject::connect(escape, &QShortcut::activated, Widget(),
                   [this] { Application().Dispatch([this] { Close(); }); });

  // A closed window costs the frame nothing.
  OnClose = [this](TObject* sender) {
    // The handler is dropped before OnClosed runs, so a graph change made by that callback no
    // longer updates the closed window.
    frame_.OnGraphsChange = nullptr;
    if (OnClosed) {
      OnClosed(sender);
    }
  };
}

// The frame's handler captures this form, so it must not outlast it, even when the form is
// destroyed without having been closed.
TAnalysisForm::~TAnalysisForm() {
  frame_.OnGraphsChange = nullptr;
}

// A window already visible keeps its place and is only shown again. One that was closed missed the
// graphs' changes, so it hooks onto the frame and updates before it appears.
void TAnalysisForm::Open(const TForm& beside, TKeepFree keepFree) {
  if (!Visible()) {
    MoveBeside(*this, beside, keepFree);
    frame_.OnGraphsChange = [this](TObject* /*sender*/) { UpdateAnalysis(); };
    UpdateAnalysis();
  }
  Show();
}

// Keeps the pointer, not a copy, so the model must stay alive until another call replaces it; null
// returns to per-unit values of the graphs. A hidden window only stores it, and Open's update
// picks it up.
void TAnalysisForm::SetCircuit(const TCircuitModel* circuit) {
  circuit_ = circuit;
  if (Visible()) {
    UpdateAnalysis();
  }
}

// Writes captions and spoken wording only, never the numbers themselves, so a change of units must
// be followed by new values, as UpdateAnalysis does.
void TAnalysisForm::NameNumbers(TValueUnits units) {
  for (size_t row = 0; row < vrCount; ++row) {
    const auto value = static_cast<TValueRow>(row);
    const std::string caption = ValueRowCaption(value, units);
    const std::string unit = ValueRowSpokenUnit(value, units);
    RowLabels[row]->SetCaption(caption);
    for (auto* labels : {&ExactLabels, &MeasuredLabels}) {
      const char* column = labels == &ExactLabels ? "exact" : "measured";
      (*labels)[row]->SetAccessibleDescription(caption + ", " + column);
      // "Active power P, exact, 0.500 per unit".
      (*labels)[row]->SetSpokenContext(ValueRowName(value) + ", " + column + ", ",
                                       unit.empty() ? unit : " " + unit);
    }
  }
}

void TAnalysisForm::ShowUnits() {
  const bool ofCircuit = circuit_ != nullptr;
  // Only the step between per unit and a circuit renames anything; going from one circuit to
  // another keeps the labels.
  if (ofCircuit == unitsOfCircuit_) {
    return;
  }
  unitsOfCircuit_ = ofCircuit;
  NameNumbers(ofCircuit ? TValueUnits::vuCircuit : TValueUnits::vuPerUnit);
  for (size_t i = 0; i < NoteLabels.size(); ++i) {
    NoteLabels[i]->SetCaption(ofCircuit ? kCircuitNotes[i] : kNotes[i]);
  }
}

// Recomputes everything the window shows from the current phase, frame and circuit. It can run on
// each move of the graphs, so the steps after the calculation compare with what was shown last and
// skip the unchanged parts.
void TAnalysisForm::UpdateAnalysis() {
  const int32_t phase = phase_();
  // Comes before the numbers so that unitsOfCircuit_ agrees with the values stored next;
  // ValuesText relies on that pair.
  ShowUnits();
  if (circuit_ != nullptr) {
    const TCircuitResults& results = circuit_->Results();
    exactValues_ = CircuitPowerValues(circuit_->Circuit(), results);
    // The graphs are sampled in per unit, so their measured values are scaled to the circuit's own
    // quantities to stand beside the exact ones.
    measuredValues_ =
        ScaledToCircuit(MeasuredPowerValues(frame_.Channels), circuit_->Circuit(), results);
  } else {
    exactValues_ = ExactPowerValues(phase);
    measuredValues_ = MeasuredPowerValues(frame_.Channels);
  }
  ShowValues(exactValues_, ExactLabels, exactShown_);
  ShowValues(measuredValues_, MeasuredLabels, measuredShown_);

  ShowEnergy(phase);

  // Rebuilding the legend sets fonts, bounds and colours on every line, so it is done only when
  // the graphs' traces differ from those listed.
  if (!LegendMatches(legend_, frame_.Graphs)) {
    legend_ = LegendOf(frame_.Graphs);
    ShowLegend();
  }

  TPowerColors colors;
  // The four channels are looked up by fixed index, which needs the full set; with any other count
  // the pictures get the default colours.
  if (frame_.Channels.Count() == kChannelCount) {
    colors = {frame_.Channel(chVoltage)->Color, frame_.Channel(chCurrent)->Color,
              frame_.Channel(chAverage)->Color, frame_.Channel(chReactivePart)->Color};
  }
  // The pictures depend on the phase and the four colours alone. Several changes before a paint
  // simply overwrite these fields, and only the last state is drawn.
  if (phase != picturePhase_ || colors != pictureColors_) {
    picturePhase_ = phase;
    pictureColors_ = colors;
    picturesDrawn_ = false;
    PhasorImage->Invalidate();
    TriangleImage->Invalidate();
  }
}

// Uses the values of the last update and takes the units from unitsOfCircuit_, not circuit_: a
// circuit set while the window is closed changes circuit_ at once but the stored values only at
// the next update.
std::string TAnalysisForm::ValuesText() const {
  if (withheld_) {
    return WithheldValuesTable(unitsOfCircuit_ ? TValueUnits::vuCircuit : TValueUnits::vuPerUnit,
                               TTableStyle::tsTabs);
  }
  return ValuesTable(exactValues_, measuredValues_,
                     unitsOfCircuit_ ? TValueUnits::vuCircuit : TValueUnits::vuPerUnit,
                     TTableStyle::tsTabs);
}

void TAnalysisForm::CopyValues() {
  QGuiApplication::clipboard()->setText(QString::fromStdString(ValuesText()));
}

// Hiding writes the question marks straight away, and ShowValues then leaves them alone. Revealing
// only clears the names; the numbers come back with an update.
void TAnalysisForm::SetWithheld(bool withheld) {
  if (withheld == withheld_) {
    return;
  }
  withheld_ = withheld;
  // A withheld number shows "?" and reads its row and column: an accessible name of its
  // own, which screen readers read in place of the shown number's spoken context.
  const auto withhold = [withheld](TLiveText* label, const std::string& row, const char* column) {
    if (withheld) {
      label->SetCaption(kWithheldText);
      label->SetAccessibleName(row + ", " + column + ", hidden until revealed");
    } else {
      label->SetAccessibleName("");
    }
  };
  for (size_t row = 0; row < vrCount; ++row) {
    const std::string name = ValueRowName(static_cast<TValueRow>(row));
    withhold(ExactLabels[row], name, "exact");
    withhold(MeasuredLabels[row], name, "measured");
  }
  for (size_t row = 0; row < erCount; ++row) {
    withhold(EnergyExactLabels[row], kEnergyNames[row], "exact");
    withhold(EnergyMeasuredLabels[row], kEnergyNames[row], "measured");
  }
  // Every number is written again at the next update, which a shown window runs now.
  exactShown_ = TShownValues();
  // Without forgetting the shown values, ShowValues would find the same numbers as before, skip
  // them and leave the question marks standing.
  measuredShown_ = TShownValues();
  picturesDrawn_ = false;
  PhasorImage->Invalidate();
  TriangleImage->Invalidate();
  // Hiding needs no update, and a hidden window gets its numbers back when Open runs one.
  if (!withheld && Visible()) {
    UpdateAnalysis();
  }
}

void TAnalysisForm::NameEnergy(bool ofCircuit) {
  for (size_t row = 0; row < erCount; ++row) {
    const std::string caption = ofCircuit ? kCircuitEnergyCaptions[row] : kEnergyCaptions[row];
    const std::string name = kEnergyNames[row];
    const std::string unit = ofCircuit ? " joules" : " per unit times the period";
    EnergyRowLabels[row]->SetCaption(caption);
    EnergyExactLabels[row]->SetAccessibleDescription(caption + ", exact");
    EnergyMeasuredLabels[row]->SetAccessibleDescription(caption + ", measured");
    EnergyExactLabels[row]->SetSpokenContext(name + ", exact, ", unit);
    EnergyMeasuredLabels[row]->SetSpokenContext(name + ", measured, ", unit);
  }
  EnergyNoteLabel->SetCaption(ofCircuit ? kCircuitEnergyNote : kEnergyNote);
}

// Follows the graphs' energy shading: it shows or hides the group, resizes the window only when
// that changes, and fills the rows only while they are visible.
void TAnalysisForm::ShowEnergy(int32_t phase) {
  const bool shown = frame_.EnergyShading();
  if (shown != EnergyGroupBox->Visible()) {
    EnergyGroupBox->SetVisible(shown);
    FitClientArea();
  }
  if (!shown) {
    return;
  }
  const bool ofCircuit = circuit_ != nullptr;
  // This flag is kept apart from unitsOfCircuit_ because the energy rows may be hidden when the
  // circuit is set; they are renamed when next shown.
  if (ofCircuit != energyOfCircuit_) {
    energyOfCircuit_ = ofCircuit;
    NameEnergy(ofCircuit);
  }
  TEnergyValues exact = ExactEnergyValues(phase);
  TEnergyValues measured = MeasuredEnergyValues(frame_.Channels);
  if (ofCircuit) {
    // The circuit's own areas at its exact phi; the graphs' in pu T times its S T.
    const TCircuitResults& results = circuit_->Results();
    exact = {results.EnergyDelivered, results.EnergyReturned,
             results.EnergyDelivered - results.EnergyReturned};
    // One per-unit energy is S times T. With an apparent power of 1000 and a period of 0.02 the
    // factor is 20, so a measured 0.25 shows as 5 joules.
    const double joules = results.Supply.ApparentPower * results.Period;
    measured = {measured.Delivered * joules, measured.Returned * joules, measured.Net * joules};
  }
  const double exactNumbers[erCount] = {exact.Delivered, exact.Returned, exact.Net};
  const double measuredNumbers[erCount] = {measured.Delivered, measured.Returned, measured.Net};
  for (size_t row = 0; row < erCount; ++row) {
    // The question mark is chosen here as well, since the group may first appear, or be updated,
    // while the numbers are withheld.
    EnergyExactLabels[row]->SetCaption(withheld_ ? kWithheldText
                                                 : EnergyNumberText(exactNumbers[row]));
    EnergyMeasuredLabels[row]->SetCaption(withheld_ ? kWithheldText
                                                    : EnergyNumberText(measuredNumbers[row]));
  }
}

// Runs ahead of each paint of either image and returns at once when both bitmaps are current in
// content and size.
void TAnalysisForm::DrawPictures() {
  // The bitmaps hold the images' size in the screen's device pixels, so that on a
  // scaled screen the pictures fill their panels with sharp lines.
  const double ratio = PhasorImage->PixelRatio();
  bool resized = PhasorImage->SizeBitmapToScreen();
  // The call stands before the || on purpose: the other way round, a resized phasor image would
  // skip it and leave the triangle's bitmap at its old size.
  resized = TriangleImage->SizeBitmapToScreen() || resized;
  if (picturesDrawn_ && !resized) {
    return;
  }
  picturesDrawn_ = true;
  if (withheld_) {
    DrawWithheldPicture(PhasorImage->Bitmap(), ratio);
    DrawWithheldPicture(TriangleImage->Bitmap(), ratio);
    return;
  }
  // Drawn from the whole-degree phase saved by UpdateAnalysis, also when the table shows a
  // circuit's values.
  const TPowerValues exact = ExactPowerValues(picturePhase_);
  DrawPhasorDiagram(PhasorImage->Bitmap(), exact, pictureColors_, ratio);
  DrawPowerTriangle(TriangleImage->Bitmap(), exact, pictureColors_, ratio);
}

// Writes only the rows that changed, in two stages: equal numbers skip the formatting, and equal
// text skips the label. While withheld it touches neither labels nor memory.
void TAnalysisForm::ShowValues(const TPowerValues& values, std::array<TLiveText*, vrCount>& labels,
                               TShownValues& shown) {
  if (withheld_) {
    return;
  }
  // Indexed by row, so the order must match TValueRow.
  const double numbers[vrCount] = {values.Phase,         values.ActivePower,   values.ActivePowerPt,
                                   values.ReactivePower, values.ApparentPower, values.PowerFactor,
                                   values.VoltageRms,    values.CurrentRms};
  for (size_t row = 0; row < vrCount; ++row) {
    // The power factor's text also names the sign of Q.
    const double second = row == vrPowerFactor ? values.ReactivePower : 0.0;
    // Comparing bit patterns makes a NaN equal to itself, so it is not formatted again at each
    // update, and tells 0.0 from -0.0.
    const auto key =
        std::make_pair(std::bit_cast<uint64_t>(numbers[row]), std::bit_cast<uint64_t>(second));
    if (shown.Keys[row] == key) {
      continue;
    }
    shown.Keys[row] = key;
    std::string text = ValueRowText(static_cast<TValueRow>(row), values);
    // Small changes often round to the same text; the label is then left alone.
    if (shown.Texts[row] != text) {
      labels[row]->SetCaption(text);
      shown.Texts[row] = std::move(text);
    }
  }
}

TAnalysisForm::TLegendLine& TAnalysisForm::LegendLine(size_t index) {
  while (LegendLines.size() <= index) {
    const int top = kLegendTop + static_cast<int>(LegendLines.size()) * kLegendLineHeight;
    TLegendLine line;
    line.Swatch = new TPanel(LegendGroupBox);
    line.Swatch->SetBevelOuter(TBevelCut::bvLowered);
    line.Swatch->SetBounds(22, top + 2, kSwatchSize, kSwatchSize);
    line.Text = new TLabel(LegendGroupBox, "");
    line.Text->SetBounds(40, top, 320, kNumberHeight);
    line.Text->SetAutoSize(false);
    LegendLines.push_back(line);
  }
  return LegendLines[index];
}

// Fills the lines in order, a heading for each graph and then its traces, and hides those left
// over from a longer legend. A reused line may have been either kind before, so bounds, font and
// swatch are set each time.
void TAnalysisForm::ShowLegend() {
  size_t used = 0;
  for (size_t g = 0; g < legend_.size(); ++g) {
    TLegendLine& heading = LegendLine(used++);
    heading.Swatch->SetVisible(false);
    heading.Text->SetBounds(10, heading.Text->Top(), 350, kNumberHeight);
    heading.Text->SetFont(FormFont(12, fsBold));
    heading.Text->SetCaption("Graph " + std::to_string(g + 1) +
                             (legend_[g].empty() ? ": no traces" : ""));
    heading.Text->SetVisible(true);
    for (const TLegendEntry& entry : legend_[g]) {
      TLegendLine& line = LegendLine(used++);
      line.Swatch->SetColor(entry.Color);
      line.Swatch->SetVisible(true);
      line.Text->SetBounds(40, line.Text->Top(), 320, kNumberHeight);
      line.Text->SetFont(FormFont(12));
      line.Text->SetCaption(AnsiToUtf8(entry.Name) + (entry.Hidden ? " (hidden)" : ""));
      line.Text->SetVisible(true);
    }
  }
  for (size_t i = used; i < LegendLines.size(); ++i) {
    LegendLines[i].Swatch->SetVisible(false);
    LegendLines[i].Text->SetVisible(false);
  }
  // The loop above has just given the lines their normal bounds and fonts, so the large layout has
  // to be applied again.
  if (presentation_) {
    LayOutPresentation();
  }
}

// Refits the window after the energy group appears or goes. In Presentation the whole layout is
// redone, because the group's place there depends on the heights above it.
void TAnalysisForm::FitClientArea() {
  if (presentation_) {
    LayOutPresentation();
    return;
  }
  // The energy group goes between the others and the Copy Values button.
  const bool energy = EnergyGroupBox->Visible();
  // With the energy group the height is 552 + 126 + 34 = 712, and the button moves from 552 to
  // 678, below the group's end at 670.
  const int height = energy ? kEnergyTop + kEnergyHeight + kButtonRowHeight : kClientHeight;
  SetClientSize(kClientWidth, height);
  CopyValuesButton->SetBounds(CopyValuesButton->Left(), height - kButtonRowHeight,
                              CopyValuesButton->Width(), CopyValuesButton->Height());
}

// ShowLegend and FitClientArea choose their layout by presentation_, so in the restoring step they
// set the normal one only if it is null by then.
void TAnalysisForm::SetPresentation(bool on) {
  SwitchWindowPresentation(
      *this, presentation_, on, [this] { LayOutPresentation(); },
      [this] {
        // Lines the legend gained or changed meanwhile get their own place and font again.
        ShowLegend();
        EnergyGroupBox->SetBounds(8, kEnergyTop, kClientWidth - 16, kEnergyHeight - 8);
        FitClientArea();
      });
}

// Needs presentation_ set, as it is dereferenced. It runs again whenever the legend changes or the
// energy group appears or goes, so positions are worked out afresh from the top down, each part
// starting where the one above ends.
void TAnalysisForm::LayOutPresentation() {
  constexpr int kScale = kPresentationScale;
  // The pictures side by side set the width; the numbers and the legend take it too, so
  // that the window fits beside the main window on a 1280-pixel screen.
  const int pictureWidth = PhasorGroupBox->Width();
  // With both picture groups 304 wide this gives 8 + 304 + 8 + 304 + 8 = 632, and 616 for the
  // groups that span the window.
  const int width = 8 + pictureWidth + 8 + TriangleGroupBox->Width() + 8;
  const int groupWidth = width - 16;
  // Wide enough for "0.500 lagging" and a circuit's "-1.23 kvar" at twice the size.
  constexpr int kBigNumberWidth = kNumberWidth * kScale - 28;
  constexpr int kBigNumberHeight = kNumberHeight * kScale - 2;
  constexpr int kBigRowHeight = kBigNumberHeight + 2;
  const int measuredLeft = groupWidth - 10 - kBigNumberWidth;
  constexpr int kBigLineHeight = kBigRowHeight;
  constexpr int kBigSwatch = kSwatchSize * kScale;
  constexpr size_t kLegendColumns = 3;
  TLayoutMemory& memory = *presentation_;
  // The control is handed to the memory before its bounds change, so that what is kept is its
  // state before this step; the same holds for fonts below.
  const auto place = [&memory](TControl* control, int left, int top, int w, int h) {
    memory.Keep(control);
    control->SetBounds(left, top, w, h);
  };
  const auto enlarge = [&memory](TControl* control, TFontStyles style) {
    memory.Keep(control);
    control->SetFont(FormFont(12 * kScale, style));
  };

  // The numbers in two wide columns, each row's caption level with their middle; the
  // notes give way to them.
  place(ValuesGroupBox->Controls(0), kExactLeft, 18, kBigNumberWidth, kNumberHeight);
  place(ValuesGroupBox->Controls(1), measuredLeft, 18, kBigNumberWidth, kNumberHeight);
  for (size_t row = 0; row < vrCount; ++row) {
    const int top = kRowTop + static_cast<int>(row) * kBigRowHeight;
    place(RowLabels[row], 10, top + (kBigNumberHeight - kNumberHeight) / 2, kExactLeft - 14,
          kNumberHeight);
    enlarge(ExactLabels[row], 0);
    place(ExactLabels[row], kExactLeft, top, kBigNumberWidth, kBigNumberHeight);
    enlarge(MeasuredLabels[row], 0);
    place(MeasuredLabels[row], measuredLeft, top, kBigNumberWidth, kBigNumberHeight);
  }
  for (TLabel* note : NoteLabels) {
    memory.Keep(note);
    note->SetVisible(false);
  }
  const int valuesHeight = kRowTop + static_cast<int>(vrCount) * kBigRowHeight + 6;
  place(ValuesGroupBox, 8, 8, groupWidth, valuesHeight);

  // The legend under the numbers: a column per graph, its heading and its channels, three
  // columns to a band.
  const int columnWidth = (groupWidth - 20) / static_cast<int>(kLegendColumns);
  int bandTop = kLegendTop;
  size_t index = 0;
  for (size_t first = 0; first < legend_.size(); first += kLegendColumns) {
    size_t tallest = 0;
    for (size_t g = first; g < std::min(legend_.size(), first + kLegendColumns); ++g) {
      const int columnLeft = 10 + static_cast<int>(g - first) * columnWidth;
      // The index runs on through LegendLines in the order ShowLegend filled them, heading first,
      // then traces, so the two loops must keep the same order. The size check stops at the lines
      // that exist.
      for (size_t k = 0; k <= legend_[g].size() && index < LegendLines.size(); ++k, ++index) {
        const TLegendLine& line = LegendLines[index];
        const int top = bandTop + static_cast<int>(k) * kBigLineHeight;
        // A heading's hidden swatch is placed too, but its text starts at the column's edge
        // instead of after the swatch.
        const bool heading = k == 0;
        place(line.Swatch, columnLeft + 4, top + (kBigLineHeight - kBigSwatch) / 2, kBigSwatch,
              kBigSwatch);
        enlarge(line.Text, heading ? fsBold : 0);
        const int textLeft = heading ? columnLeft : columnLeft + 4 + kBigSwatch + 6;
        place(line.Text, textLeft, top, columnLeft + columnWidth - textLeft, kBigLineHeight);
      }
      // The band is as high as its longest column, counting the heading, so the next band clears
      // all three.
      tallest = std::max(tallest, legend_[g].size() + 1);
    }
    bandTop += static_cast<int>(tallest) * kBigLineHeight;
  }
  const int legendTop = 8 + valuesHeight + 8;
  const int legendHeight = bandTop + 8;
  place(LegendGroupBox, 8, legendTop, groupWidth, legendHeight);

  // The pictures keep their size, side by side under the legend.
  const int picturesTop = legendTop + legendHeight + 8;
  place(PhasorGroupBox, 8, picturesTop, pictureWidth, PhasorGroupBox->Height());
  place(TriangleGroupBox, 8 + pictureWidth + 8, picturesTop, TriangleGroupBox->Width(),
        TriangleGroupBox->Height());
  int bottom = picturesTop + std::max(PhasorGroupBox->Height(), TriangleGroupBox->Height());
  if (EnergyGroupBox->Visible()) {
    // Placed without the layout memory: SetPresentation's restoring step sets this group's normal
    // bounds itself.
    EnergyGroupBox->SetBounds(8, bottom + 8, groupWidth, kEnergyHeight - 8);
    // The 126 covers the gap of 8 above the group and its height of 118.
    bottom += kEnergyHeight;
  }
  const int height = bottom + 8 + kButtonRowHeight;
  SetClientSize(width, height);
  // The button keeps its size and moves to the new right and bottom edges; it comes last because
  // the height is known only after the energy group.
  place(CopyValuesButton, width - 8 - CopyValuesButton->Width(), height - kButtonRowHeight,
        CopyValuesButton->Width(), CopyValuesButton->Height());
}
