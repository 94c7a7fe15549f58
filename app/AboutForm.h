#pragma once
// The About box: the program's name and version beside a picture of what it shows,
// the phasors of voltage and current and the power triangle.

#include "platform/controls/Controls.h"

class TAboutBox : public TForm {
 public:
  // While the constructor runs, AboutBox already refers to the new box.
  TAboutBox();
  ~TAboutBox() override;

  TBitBtn* OK = nullptr;
  TPanel* AboutImagePanel = nullptr;
  TImage* AboutImage = nullptr;
  TPanel* AboutTextPanel = nullptr;
  TLabel* AboutName1 = nullptr;
  TLabel* AboutVersion = nullptr;

 private:
  // Draws the picture at the image's pixel ratio, unless it is drawn at it already.
  void DrawPicture();
  double pictureRatio_ = 0.0;
};

// Draws the About picture on a bitmap: the voltage and current phasors at `phase`
// degrees on the left (negative when the current lags, turned as analysis/
// PictureDrawing.h says), and the power triangle of the same angle on the right; for a
// screen of `ratio` device pixels per pixel, its lengths, pens and fonts that much larger.
void DrawAboutPicture(TBitmap& bitmap, double phase, double ratio = 1.0);

extern TAboutBox* AboutBox;
