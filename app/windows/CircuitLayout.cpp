// The circuit window's layout at a scale, and its part of a lesson scene set as a user
// would set it (app/windows/CircuitForm.h).

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <optional>
#include <system_error>

#include "app/windows/CircuitForm.h"
#include "lesson/Lesson.h"
#include "platform/controls/Grid.h"
#include "platform/controls/LiveText.h"

namespace {

// The inputs' column, left of the results, keeps its place at every scale.
constexpr int kResultsLeft = 316;
constexpr int kResultsWidth = 320;
constexpr int kResultsHeight = 584;
// A result line: its caption, then its number; the numbers of a larger scale are this
// much narrower than scaled, per step of the scale.
constexpr int kCaptionWidth = 176;
// The note, a sentence, takes the line but for its short caption.
constexpr int kNoteCaptionWidth = 40;
constexpr int kValueWidth = 124;
constexpr int kValueNarrowing = 20;
constexpr int kTextHeight = 16;
constexpr int kLineHeight = 17;
// Two columns of results at a larger scale.
constexpr int kColumnWidth = 420;
constexpr int kPictureWidth = 288;
constexpr int kPictureHeight = 190;
constexpr int kGap = 8;
constexpr int kClientWidth = 940;

// The shortest text that reads back as the value, with '.', as the circuit's edits read.
std::string ValueText(double value) {
  std::array<char, 32> text{};
  const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
  // The shortest text of a double has at most 24 characters; a failure gives none.
  return {text.data(), result.ec == std::errc() ? result.ptr : text.data()};
}

}  // namespace

void TCircuitForm::LayOut(int scale) {
  // At scale 1 the results are one column between the inputs and the pictures, which
  // stand in a column at the right; larger, the results go in two columns as high as
  // their lines, the pictures in a row under them.
  const bool picturesBeside = scale == 1;
  const int lineHeight = std::max(kLineHeight, kTextHeight * scale);
  const int valueWidth = kValueWidth * scale - kValueNarrowing * (scale - 1);
  const int valueHeight = kTextHeight * scale;
  const size_t perColumn =
      picturesBeside ? ResultValues.size() : std::max<size_t>(1, (shownLines_ + 1) / 2);
  for (size_t i = 0; i < ResultValues.size(); ++i) {
    const int left = 10 + static_cast<int>(i / perColumn) * kColumnWidth;
    const int captionWidth = shownNames_[i] == "note" ? kNoteCaptionWidth : kCaptionWidth;
    const TGrid line({{left, captionWidth},
                      {left + captionWidth + 4, kCaptionWidth + valueWidth - captionWidth}},
                     20, lineHeight);
    const int row = static_cast<int>(i % perColumn);
    line.PlaceCentred(ResultCaptions[i], row, 0, kTextHeight, lineHeight);
    ResultValues[i]->SetFont(FormFont(12 * scale));
    line.Place(ResultValues[i], row, 1, valueHeight);
  }
  const int width = picturesBeside ? kResultsWidth
                                   : std::max(2 * kColumnWidth + 10, 3 * kPictureWidth + 2 * kGap);
  const int height =
      picturesBeside ? kResultsHeight : 20 + static_cast<int>(perColumn) * lineHeight + kGap;
  ResultsGroupBox->SetBounds(kResultsLeft, kGap, width, height);

  // The pictures keep their size at every scale.
  const int picturesLeft = picturesBeside ? kResultsLeft + width + kGap : kResultsLeft;
  const int picturesTop = picturesBeside ? kGap : kGap + height + kGap;
  int bottom = 0;
  TGroupBox* const boxes[] = {ImpedanceGroupBox, PowerGroupBox, CorrectedGroupBox};
  for (size_t i = 0; i < std::size(boxes); ++i) {
    const int k = static_cast<int>(i);
    const int left = picturesBeside ? picturesLeft : picturesLeft + k * (kPictureWidth + kGap);
    const int top = picturesBeside ? picturesTop + k * (kPictureHeight + 4) : picturesTop;
    boxes[i]->SetBounds(left, top, kPictureWidth, kPictureHeight);
    bottom = std::max(bottom, top + kPictureHeight);
  }

  // What the graphs show and the message of a bad input, under all of it.
  const int clientWidth = picturesBeside ? kClientWidth : kResultsLeft + width + kGap;
  const int scaleTop = std::max(bottom, kGap + height) + 6;
  ScaleLabel->SetBounds(kGap, scaleTop, clientWidth - 2 * kGap, ScaleLabel->Height());
  MessageLabel->SetBounds(kGap, scaleTop + 20, clientWidth - 2 * kGap, MessageLabel->Height());
  SetClientSize(clientWidth, scaleTop + 20 + MessageLabel->Height() + 6);
}

void TCircuitForm::RecallScene(const TScene& scene) {
  if (!scene.Circuit) {
    return;
  }
  const TCircuit& circuit = scene.Circuit->Circuit;
  VoltageEdit->SetText(ValueText(circuit.Supply.VoltageRms));
  FrequencyEdit->SetText(ValueText(circuit.Supply.Frequency));
  ConnectionComboBox->Choose(circuit.Load.Kind == TLoadKind::lkParallel ? 1 : 0);
  const std::array<const std::optional<double>*, 3> elements = {
      &circuit.Load.Resistance, &circuit.Load.Inductance, &circuit.Load.Capacitance};
  for (size_t i = 0; i < elements.size(); ++i) {
    if (*elements[i]) {
      ElementEdits[i]->SetText(ValueText(**elements[i]));
    }
    ElementCheckBoxes[i]->SetChecked(elements[i]->has_value());
  }
  const int correction = circuit.Correction.Kind == TCorrectionKind::ckNone          ? 0
                         : circuit.Correction.Kind == TCorrectionKind::ckCapacitance ? 1
                                                                                     : 2;
  if (correction != 0) {
    CorrectionEdit->SetText(ValueText(circuit.Correction.Value));
  }
  CorrectionComboBox->Choose(correction);
  DurationEdit->SetText(ValueText(circuit.Usage.Duration / 3600.0));
  PriceEdit->SetText(ValueText(circuit.Usage.PricePerKWh));
  LinkCheckBox->SetChecked(scene.Circuit->Link);
  // The scene's phase moved the track bar without a user's hand, so a link that was on
  // already stays on: the circuit sets the phase, as for the scene's figures.
  if (scene.Circuit->Link) {
    SetLink(true);
  }
}
