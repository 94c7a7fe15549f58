#include "app/windows/AnalysisForm.h"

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
#include "analysis/PowerAnalysis.h"
#include "analysis/ValuesTable.h"
#include "app/windows/AnalysisTable.h"
#include "app/windows/BeforePaint.h"
#include "circuit/Circuit.h"
#include "lesson/Lesson.h"
#include "platform/CodePage.h"
#include "platform/controls/Grid.h"
#include "scope/GraphFrameUnit.h"
#include "signal/AnalogChannel.h"
#include "simulation/Simulation.h"

namespace {

using namespace analysis_table;

// The window at scale 1: the numbers and the legend in a column of kValuesWidth, the
// pictures beside them.
constexpr int kValuesWidth = 372;
constexpr int kPictureWidth = 304;
constexpr int kPhasorHeight = 250;
constexpr int kTriangleHeight = 280;
constexpr int kPictureGap = 6;
// The row of the Copy Values button at the bottom of the window.
constexpr int kButtonRowHeight = 34;
constexpr int kButtonWidth = 112;
constexpr int kButtonHeight = 26;

// The table of numbers: a row each, the captions left of two columns of numbers.
constexpr int kExactLeft = 170;
// Numbers at a larger scale are this much narrower than scaled, per step of the scale:
// wide enough for "0.500 lagging" and a circuit's "-1.23 kvar".
constexpr int kNumberNarrowing = 28;
// The legend's lines: a swatch of the channel's colour, then its name.
constexpr int kLegendTop = 20;
constexpr int kLegendLineHeight = 16;
constexpr int kSwatchSize = 11;
constexpr int kSwatchLeft = 12;
constexpr int kSwatchMinLeft = 4;
constexpr int kSwatchGap = 7;
constexpr size_t kLegendColumns = 3;

// What the numbers are measured from and in, a line each.
constexpr const char* kNotes[] = {
    "Measured over two whole cycles of the stored samples:",
    "P and P_t as means, Q as the peak of Q_t, rms of v(t), i(t).",
    "pu: per unit of Vrms\u00B7Irms, so S = 1 pu and P = cos \u03C6.",
    "p(t) is drawn as 2\u00B7v\u00B7i: its mean is the power factor.",
};
constexpr const char* kCircuitNotes[] = {
    "Exact: the circuit's values at its exact \u03C6.",
    "Measured: the graphs' samples at the slider's whole",
    "degree, over two whole cycles, scaled to the circuit's",
    "peaks; the two agree within the rounding of \u03C6.",
};

}  // namespace

TAnalysisForm::TAnalysisForm(TWindowSession& session)
    : TAdditionalWindow(session, "Power Analysis"), frame_(session.Frame) {
  SetFont(FormFont(12));

  ValuesGroupBox = new TGroupBox(this);
  ValuesGroupBox->SetCaption("Values");
  ExactHeader = new TLabel(ValuesGroupBox, "Exact");
  MeasuredHeader = new TLabel(ValuesGroupBox, "Measured");
  for (size_t row = 0; row < vrCount; ++row) {
    RowLabels[row] = new TLabel(
        ValuesGroupBox, ValueRowCaption(static_cast<TValueRow>(row), TValueUnits::vuPerUnit));
    ExactLabels[row] = NumberLabel(ValuesGroupBox);
    MeasuredLabels[row] = NumberLabel(ValuesGroupBox);
  }
  NameNumbers(TValueUnits::vuPerUnit);
  for (size_t i = 0; i < NoteLabels.size(); ++i) {
    NoteLabels[i] = new TLabel(ValuesGroupBox, kNotes[i]);
    NoteLabels[i]->SetAutoSize(false);
  }
  MakeEnergyGroup();

  LegendGroupBox = new TGroupBox(this);
  LegendGroupBox->SetCaption("Traces");

  PhasorGroupBox = new TGroupBox(this);
  PhasorGroupBox->SetCaption("Phasors");
  PhasorImage = new TImage(PhasorGroupBox);
  PhasorImage->SetBounds(8, 20, kPictureWidth - 16, kPhasorHeight - 28);
  PhasorImage->Bitmap().SetSize(kPictureWidth - 16, kPhasorHeight - 28);
  PhasorImage->SetAccessibleName("Phasor diagram");

  TriangleGroupBox = new TGroupBox(this);
  TriangleGroupBox->SetCaption("Power triangle");
  TriangleImage = new TImage(TriangleGroupBox);
  TriangleImage->SetBounds(8, 20, kPictureWidth - 16, kTriangleHeight - 28);
  TriangleImage->Bitmap().SetSize(kPictureWidth - 16, kTriangleHeight - 28);
  TriangleImage->SetAccessibleName("Power triangle");

  // The pictures are drawn when they are painted: moves faster than the screen shows
  // draw them once per picture shown.
  auto* beforePaint = new TBeforePaint(Widget(), [this] { DrawPictures(); });
  PhasorImage->Widget()->installEventFilter(beforePaint);
  TriangleImage->Widget()->installEventFilter(beforePaint);

  // The numbers for a spreadsheet or a report: the button, or Ctrl+C anywhere in the
  // window.
  CopyValuesButton = new TBitBtn(this, "&Copy Values");
  CopyValuesButton->SetBounds(0, 0, kButtonWidth, kButtonHeight);
  CopyValuesButton->SetAccessibleDescription(
      "Copies the table of values as tab-separated text with its units");
  CopyValuesButton->OnClick = [this](TObject* /*sender*/) { CopyValues(); };
  auto* copy = new QShortcut(QKeySequence::Copy, Widget());
  copy->setContext(Qt::WindowShortcut);
  QObject::connect(copy, &QShortcut::activated, Widget(),
                   [this] { Application().Dispatch([this] { CopyValues(); }); });

  circuit_ = session.LinkedCircuit;
  LayOut(1);
}

TAnalysisForm::~TAnalysisForm() {
  frame_.OnGraphsChange = nullptr;
}

bool TAnalysisForm::OpenIn(const TScene& scene) {
  return scene.Analysis;
}

void TAnalysisForm::CaptureScene(TScene& scene) const {
  scene.Analysis = true;
}

void TAnalysisForm::Opening() {
  frame_.OnGraphsChange = [this](TObject* /*sender*/) { UpdateAnalysis(); };
  UpdateAnalysis();
}

void TAnalysisForm::Closing() {
  // A closed window costs the frame nothing.
  frame_.OnGraphsChange = nullptr;
}

void TAnalysisForm::LinkedCircuitChanged() {
  SetCircuit(Session().LinkedCircuit);
}

void TAnalysisForm::SetCircuit(const TCircuitModel* circuit) {
  circuit_ = circuit;
  if (Visible()) {
    UpdateAnalysis();
  }
}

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
  if (ofCircuit == unitsOfCircuit_) {
    return;
  }
  unitsOfCircuit_ = ofCircuit;
  NameNumbers(ofCircuit ? TValueUnits::vuCircuit : TValueUnits::vuPerUnit);
  for (size_t i = 0; i < NoteLabels.size(); ++i) {
    NoteLabels[i]->SetCaption(ofCircuit ? kCircuitNotes[i] : kNotes[i]);
  }
}

void TAnalysisForm::UpdateAnalysis() {
  const int32_t phase = Session().Phase();
  ShowUnits();
  const TAnalysisColumns columns =
      AnalysisColumns(phase, frame_.Channels, circuit_ != nullptr ? &circuit_->Circuit() : nullptr,
                      circuit_ != nullptr ? &circuit_->Results() : nullptr);
  exactValues_ = columns.Exact;
  measuredValues_ = columns.Measured;
  ShowValues(exactValues_, ExactLabels, exactShown_);
  ShowValues(measuredValues_, MeasuredLabels, measuredShown_);

  ShowEnergy(phase);

  if (!LegendMatches(legend_, frame_.Graphs)) {
    legend_ = LegendOf(frame_.Graphs);
    ShowLegend();
  }

  TPowerColors colors;
  if (frame_.Channels.Count() == kChannelCount) {
    colors = {frame_.Channel(chVoltage)->Color, frame_.Channel(chCurrent)->Color,
              frame_.Channel(chAverage)->Color, frame_.Channel(chReactivePart)->Color};
  }
  if (phase != picturePhase_ || colors != pictureColors_) {
    picturePhase_ = phase;
    pictureColors_ = colors;
    picturesDrawn_ = false;
    PhasorImage->Invalidate();
    TriangleImage->Invalidate();
  }
}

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

void TAnalysisForm::SetWithheld(bool withheld) {
  if (withheld == withheld_) {
    return;
  }
  withheld_ = withheld;
  for (size_t row = 0; row < vrCount; ++row) {
    const std::string name = ValueRowName(static_cast<TValueRow>(row));
    ShowWithheld(*ExactLabels[row], withheld, name + ", exact");
    ShowWithheld(*MeasuredLabels[row], withheld, name + ", measured");
  }
  WithholdEnergy(withheld);
  // Every number is written again at the next update, which a shown window runs now.
  exactShown_ = TShownValues();
  measuredShown_ = TShownValues();
  picturesDrawn_ = false;
  PhasorImage->Invalidate();
  TriangleImage->Invalidate();
  if (!withheld && Visible()) {
    UpdateAnalysis();
  }
}

void TAnalysisForm::DrawPictures() {
  // The bitmaps hold the images' size in the screen's device pixels, so that on a
  // scaled screen the pictures fill their panels with sharp lines.
  const double ratio = PhasorImage->PixelRatio();
  bool resized = PhasorImage->SizeBitmapToScreen();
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
  const TPowerValues exact = ExactPowerValues(picturePhase_);
  DrawPhasorDiagram(PhasorImage->Bitmap(), exact, pictureColors_, ratio);
  DrawPowerTriangle(TriangleImage->Bitmap(), exact, pictureColors_, ratio);
}

void TAnalysisForm::ShowValues(const TPowerValues& values, std::array<TLiveText*, vrCount>& labels,
                               TShownValues& shown) {
  if (withheld_) {
    return;
  }
  const double numbers[vrCount] = {values.Phase,         values.ActivePower,   values.ActivePowerPt,
                                   values.ReactivePower, values.ApparentPower, values.PowerFactor,
                                   values.VoltageRms,    values.CurrentRms};
  for (size_t row = 0; row < vrCount; ++row) {
    // The power factor's text also names the sign of Q.
    const double second = row == vrPowerFactor ? values.ReactivePower : 0.0;
    const auto key =
        std::make_pair(std::bit_cast<uint64_t>(numbers[row]), std::bit_cast<uint64_t>(second));
    if (shown.Keys[row] == key) {
      continue;
    }
    shown.Keys[row] = key;
    std::string text = ValueRowText(static_cast<TValueRow>(row), values);
    if (shown.Texts[row] != text) {
      labels[row]->SetCaption(text);
      shown.Texts[row] = std::move(text);
    }
  }
}

TAnalysisForm::TLegendLine& TAnalysisForm::LegendLine(size_t index) {
  while (LegendLines.size() <= index) {
    TLegendLine line;
    line.Swatch = new TPanel(LegendGroupBox);
    line.Swatch->SetBevelOuter(TBevelCut::bvLowered);
    line.Text = new TLabel(LegendGroupBox, "");
    line.Text->SetAutoSize(false);
    LegendLines.push_back(line);
  }
  return LegendLines[index];
}

void TAnalysisForm::ShowLegend() {
  size_t used = 0;
  for (size_t g = 0; g < legend_.size(); ++g) {
    TLegendLine& heading = LegendLine(used++);
    heading.Swatch->SetVisible(false);
    heading.Text->SetCaption("Graph " + std::to_string(g + 1) +
                             (legend_[g].empty() ? ": no traces" : ""));
    heading.Text->SetVisible(true);
    for (const TLegendEntry& entry : legend_[g]) {
      TLegendLine& line = LegendLine(used++);
      line.Swatch->SetColor(entry.Color);
      line.Swatch->SetVisible(true);
      line.Text->SetCaption(AnsiToUtf8(entry.Name) + (entry.Hidden ? " (hidden)" : ""));
      line.Text->SetVisible(true);
    }
  }
  for (size_t i = used; i < LegendLines.size(); ++i) {
    LegendLines[i].Swatch->SetVisible(false);
    LegendLines[i].Text->SetVisible(false);
  }
  LayOut(Scale());
}

int TAnalysisForm::LayOutLegend(int scale, size_t columns, int columnWidth) {
  const int lineHeight = kLegendLineHeight * scale;
  const int swatch = kSwatchSize * scale;
  // A larger swatch takes from its margin, so that the names keep their room.
  const int swatchLeft = std::max(kSwatchMinLeft, kSwatchLeft + kSwatchSize - swatch);
  const int textOffset = swatchLeft + swatch + kSwatchGap;
  int bandTop = kLegendTop;
  size_t index = 0;
  for (size_t first = 0; first < legend_.size(); first += columns) {
    size_t tallest = 0;
    for (size_t g = first; g < std::min(legend_.size(), first + columns); ++g) {
      const int left = 10 + static_cast<int>(g - first) * columnWidth;
      for (size_t k = 0; k <= legend_[g].size() && index < LegendLines.size(); ++k, ++index) {
        const TLegendLine& line = LegendLines[index];
        const int top = bandTop + static_cast<int>(k) * lineHeight;
        const bool heading = k == 0;
        line.Swatch->SetBounds(left + swatchLeft, top + (lineHeight - swatch) / 2, swatch, swatch);
        line.Text->SetFont(FormFont(12 * scale, heading ? fsBold : 0));
        const int textLeft = heading ? left : left + textOffset;
        line.Text->SetBounds(textLeft, top, left + columnWidth - textLeft, lineHeight);
      }
      tallest = std::max(tallest, legend_[g].size() + 1);
    }
    bandTop += static_cast<int>(tallest) * lineHeight;
  }
  return bandTop;
}

void TAnalysisForm::LayOut(int scale) {
  // At scale 1 the numbers and the legend stand left of the pictures; larger, they take
  // the width of the two pictures side by side, which then go under them, so that the
  // window still fits beside the main window on a 1280-pixel screen.
  const bool picturesBeside = scale == 1;
  const int clientWidth = picturesBeside ? kClientWidth : 8 + kPictureWidth + 8 + kPictureWidth + 8;
  const int groupWidth = picturesBeside ? kValuesWidth : clientWidth - 16;

  // The numbers: a row each, two columns of numbers at the right of the captions.
  const int numberWidth = kNumberWidth * scale - kNumberNarrowing * (scale - 1);
  const int numberHeight = kNumberHeight * scale - 2 * (scale - 1);
  const int rowHeight = std::max(kRowHeight, numberHeight + 2);
  const int measuredLeft = groupWidth - 10 - numberWidth;
  const TGrid numbers(
      {{10, kExactLeft - 14}, {kExactLeft, numberWidth}, {measuredLeft, numberWidth}}, kRowTop,
      rowHeight);
  ExactHeader->SetBounds(kExactLeft, kHeaderTop, 60 * scale, kNumberHeight);
  MeasuredHeader->SetBounds(measuredLeft, kHeaderTop, 70 * scale, kNumberHeight);
  for (size_t row = 0; row < vrCount; ++row) {
    const int r = static_cast<int>(row);
    numbers.PlaceCentred(RowLabels[row], r, 0, kNumberHeight, numberHeight);
    for (TLiveText* number : {ExactLabels[row], MeasuredLabels[row]}) {
      number->SetFont(FormFont(12 * scale));
    }
    numbers.Place(ExactLabels[row], r, 1, numberHeight);
    numbers.Place(MeasuredLabels[row], r, 2, numberHeight);
  }
  // The notes give way to larger numbers.
  int valuesHeight = numbers.Bottom(vrCount) + 6;
  for (TLabel* note : NoteLabels) {
    note->SetVisible(scale == 1);
    note->SetBounds(10, valuesHeight, groupWidth - 16, kNoteHeight);
    valuesHeight += scale == 1 ? kNoteHeight : 0;
  }
  valuesHeight += scale == 1 ? 4 : 0;
  ValuesGroupBox->SetBounds(8, 8, groupWidth, valuesHeight);

  // The legend under the numbers: at scale 1 a column, filling it down to the pictures'
  // bottom; larger, a column per graph, three to a band.
  const int picturesHeight = kPhasorHeight + kPictureGap + kTriangleHeight;
  const int legendTop = 8 + valuesHeight + 8;
  const int legendBottom =
      picturesBeside ? LayOutLegend(scale, 1, kValuesWidth - 22)
                     : LayOutLegend(scale, kLegendColumns, (groupWidth - 20) / kLegendColumns);
  const int legendHeight = picturesBeside ? 8 + picturesHeight - legendTop : legendBottom + 8;
  LegendGroupBox->SetBounds(8, legendTop, groupWidth, legendHeight);

  // The pictures keep their size at every scale.
  const int picturesLeft = picturesBeside ? 8 + groupWidth + 8 : 8;
  const int picturesTop = picturesBeside ? 8 : legendTop + legendHeight + 8;
  PhasorGroupBox->SetBounds(picturesLeft, picturesTop, kPictureWidth, kPhasorHeight);
  if (picturesBeside) {
    TriangleGroupBox->SetBounds(picturesLeft, picturesTop + kPhasorHeight + kPictureGap,
                                kPictureWidth, kTriangleHeight);
  } else {
    TriangleGroupBox->SetBounds(picturesLeft + kPictureWidth + 8, picturesTop, kPictureWidth,
                                kTriangleHeight);
  }
  int bottom = picturesBeside ? picturesTop + picturesHeight
                              : picturesTop + std::max(kPhasorHeight, kTriangleHeight);

  // The energy group, while the graphs shade p(t), and the Copy Values button.
  if (EnergyGroupBox->Visible()) {
    EnergyGroupBox->SetBounds(8, bottom + 8, clientWidth - 16, kEnergyHeight - 8);
    bottom += kEnergyHeight;
  }
  const int clientHeight = bottom + 8 + kButtonRowHeight;
  SetClientSize(clientWidth, clientHeight);
  CopyValuesButton->SetBounds(clientWidth - 8 - kButtonWidth, clientHeight - kButtonRowHeight,
                              kButtonWidth, kButtonHeight);
}
