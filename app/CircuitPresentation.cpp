// The circuit window's Presentation layout (app/CircuitForm.h): the results' numbers
// twice their size in two columns, the three pictures in a row under them, black on
// white.

#include <algorithm>
#include <cstddef>

#include "app/CircuitForm.h"
#include "app/Presentation.h"
#include "platform/controls/LiveText.h"

namespace {

// A result line's caption, its number at twice the size and the gap to the next column.
constexpr int kCaptionWidth = 176;
constexpr int kNoteCaptionWidth = 40;
constexpr int kValueWidth = 228;
constexpr int kLineHeight = 32;
constexpr int kColumnWidth = kCaptionWidth + 4 + kValueWidth + 12;
constexpr int kGap = 8;
constexpr int kTextHeight = 16;

}  // namespace

void TCircuitForm::SetPresentation(bool on) {
  SwitchWindowPresentation(
      *this, presentation_, on, [this] { LayOutPresentation(); },
      [this] {
        // The lines shown now, which may have changed meanwhile.
        for (size_t i = 0; i < ResultValues.size(); ++i) {
          PlaceResultLine(i);
          ResultCaptions[i]->SetVisible(i < shownLines_);
          ResultValues[i]->SetVisible(i < shownLines_);
        }
      });
}

void TCircuitForm::LayOutPresentation() {
  TLayoutMemory& memory = *presentation_;
  const auto place = [&memory](TControl* control, int left, int top, int width, int height) {
    memory.Keep(control);
    control->SetBounds(left, top, width, height);
  };

  // The results right of the inputs, as many lines in the first column as in the second
  // or one more.
  const int left = ResultsGroupBox->Left();
  const int top = ResultsGroupBox->Top();
  const size_t perColumn = std::max<size_t>(1, (shownLines_ + 1) / 2);
  for (size_t i = 0; i < ResultValues.size(); ++i) {
    const int column = static_cast<int>(i / perColumn);
    const int lineTop = 20 + static_cast<int>(i % perColumn) * kLineHeight;
    const int lineLeft = 10 + column * kColumnWidth;
    // The note, a sentence, takes the line but for its short caption.
    const int captionWidth = shownNames_[i] == "note" ? kNoteCaptionWidth : kCaptionWidth;
    place(ResultCaptions[i], lineLeft, lineTop + (kLineHeight - kTextHeight) / 2, captionWidth,
          kTextHeight);
    memory.Keep(ResultValues[i]);
    ResultValues[i]->SetFont(FormFont(12 * kPresentationScale));
    place(ResultValues[i], lineLeft + captionWidth + 4, lineTop,
          kCaptionWidth + kValueWidth - captionWidth, kLineHeight);
  }
  const int pictureWidth = ImpedanceGroupBox->Width();
  const int pictureHeight = ImpedanceGroupBox->Height();
  const int width = std::max(2 * kColumnWidth + 10, 3 * pictureWidth + 2 * kGap);
  const int resultsHeight = 20 + static_cast<int>(perColumn) * kLineHeight + kGap;
  place(ResultsGroupBox, left, top, width, resultsHeight);

  // The pictures keep their size, in a row under the results.
  const int picturesTop = top + resultsHeight + kGap;
  int pictureLeft = left;
  for (TGroupBox* box : {ImpedanceGroupBox, PowerGroupBox, CorrectedGroupBox}) {
    place(box, pictureLeft, picturesTop, pictureWidth, pictureHeight);
    pictureLeft += pictureWidth + kGap;
  }

  // What the graphs show and the message of a bad input, under all of it.
  const int clientWidth = left + width + kGap;
  const int scaleTop = picturesTop + pictureHeight + 6;
  place(ScaleLabel, kGap, scaleTop, clientWidth - 2 * kGap, ScaleLabel->Height());
  place(MessageLabel, kGap, scaleTop + 20, clientWidth - 2 * kGap, MessageLabel->Height());
  SetClientSize(clientWidth, scaleTop + 20 + MessageLabel->Height() + 6);
}
