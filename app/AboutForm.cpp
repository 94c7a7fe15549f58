#include "app/AboutForm.h"

#include <cmath>
#include <string>
#include <string_view>

#include "pictures/PictureDrawing.h"
#include "platform/Angles.h"
#include "platform/ProgramVersion.h"

TAboutBox* AboutBox = nullptr;

namespace {

// The angle of the picture: a current lagging by 36 degrees, power factor about 0.8.
constexpr double kPicturePhase = -36.0;
constexpr int kPictureWidth = 206;
constexpr int kPictureHeight = 122;

// The text panel's raised inner and lowered outer bevel, one pixel each.
constexpr int kTextPanelBevels = 2;
constexpr int kMinNameHeight = 11;

void DrawText(TCanvas& canvas, TVector at, std::string_view text, TColor color, double ratio,
              TFontStyles style = fsBold) {
  canvas.Font = PictureFont(color, style, ratio);
  canvas.Brush.SetStyle(TBrushStyle::bsClear);
  canvas.TextOut(RoundToInt(at.X), RoundToInt(at.Y), text);
}

}  // namespace

void DrawAboutPicture(TBitmap& bitmap, double phase, double ratio) {
  TCanvas& canvas = bitmap.Canvas();
  const double w = bitmap.Width();
  const double h = bitmap.Height();
  const double phi = DegreesToRadians(phase);
  // A length of the picture at a pixel ratio of 1, in the bitmap's pixels.
  const auto px = [ratio](double pixels) { return pixels * ratio; };
  const int thin = PictureLength(1, ratio);

  // A screen in the colours of the graphs.
  canvas.Pen = TPen{};
  canvas.Pen.Color = clGray;
  canvas.Pen.Width = thin;
  canvas.Brush.SetColor(clSilver);
  canvas.Rectangle(0, 0, bitmap.Width(), bitmap.Height());

  // Left half: the phasors, voltage on the reference axis, current turned by the phase.
  const TVector origin{px(14.0), h / 2.0 - px(8.0)};
  const double half = w / 2.0;
  canvas.Pen.Color = clGray;
  canvas.Pen.Width = thin;
  canvas.MoveTo(RoundToInt(px(6.0)), RoundToInt(origin.Y));
  canvas.LineTo(RoundToInt(half - px(4.0)), RoundToInt(origin.Y));
  canvas.MoveTo(RoundToInt(origin.X), RoundToInt(px(8.0)));
  canvas.LineTo(RoundToInt(origin.X), RoundToInt(h - px(8.0)));
  canvas.MoveTo(RoundToInt(half), RoundToInt(px(6.0)));
  canvas.LineTo(RoundToInt(half), RoundToInt(h - px(6.0)));

  const double voltageLength = half - px(26.0);
  const double currentLength = 0.8 * voltageLength;
  const TVector voltageTip{origin.X + voltageLength, origin.Y};
  const TVector currentTip{origin.X + currentLength * std::cos(phi),
                           origin.Y - currentLength * std::sin(phi)};
  canvas.Pen.Color = clBlack;
  DrawAngleArc(canvas, origin, px(26.0), phase, ratio);
  DrawHeadedArrow(canvas, origin, voltageTip, clBlue, ratio);
  DrawHeadedArrow(canvas, origin, currentTip, clRed, ratio);
  DrawText(canvas, {voltageTip.X - px(8.0), voltageTip.Y - px(18.0)}, "V", clBlue, ratio);
  DrawText(canvas, {currentTip.X + px(4.0), currentTip.Y - px(6.0)}, "I", clRed, ratio);
  // The angle by which the current lags, in degrees: "°" is byte 0xB0 of the code page.
  DrawText(canvas, {origin.X + px(30.0), origin.Y + px(3.0)},
           std::to_string(static_cast<int>(-phase)) + "\xB0", clBlack, ratio, 0);

  // Right half: the power triangle of the same angle, P along, Q up when the current
  // lags, S the hypotenuse. Its angle from P to S is the phase negated.
  const double baseLength = half - px(44.0);
  const TVector a{half + px(12.0), h - px(24.0)};
  const TVector b{a.X + baseLength, a.Y};
  const TVector c{b.X, b.Y + baseLength * std::tan(phi)};
  canvas.Pen.Color = clGray;
  canvas.Pen.Width = thin;
  canvas.MoveTo(RoundToInt(b.X - px(7.0)), RoundToInt(b.Y));
  canvas.LineTo(RoundToInt(b.X - px(7.0)), RoundToInt(b.Y - px(7.0)));
  canvas.LineTo(RoundToInt(b.X), RoundToInt(b.Y - px(7.0)));
  canvas.Pen.Color = clBlack;
  DrawAngleArc(canvas, a, px(18.0), -phase, ratio);
  DrawHeadedArrow(canvas, a, b, clGreen, ratio);
  DrawHeadedArrow(canvas, b, c, clBlue, ratio);
  DrawHeadedArrow(canvas, a, c, clFuchsia, ratio);
  DrawText(canvas, {(a.X + b.X) / 2.0 - px(3.0), a.Y + px(3.0)}, "P", clGreen, ratio);
  DrawText(canvas, {b.X + px(4.0), (b.Y + c.Y) / 2.0 - px(7.0)}, "Q", clBlue, ratio);
  DrawText(canvas, {(a.X + c.X) / 2.0 - px(12.0), (a.Y + c.Y) / 2.0 - px(16.0)}, "S", clFuchsia,
           ratio);
  // "²" is byte 0xB2 of the code page.
  DrawText(canvas, {half + px(10.0), px(6.0)}, "S\xB2 = P\xB2 + Q\xB2", clBlack, ratio, 0);
}

TAboutBox::TAboutBox() : TForm(/*dialog=*/true) {
  AboutBox = this;

  SetCaption("About");
  SetColor(clBtnFace);
  const TFont font = FormFont(11);
  SetFont(font);
  SetClientSize(411, 174);

  OK = new TBitBtn(this, "OK");
  OK->SetBounds(168, 144, 75, 25);
  OK->SetKindOk();

  AboutImagePanel = new TPanel(this);
  AboutImagePanel->SetBounds(8, 8, 213, 130);
  AboutImagePanel->SetBevelOuter(TBevelCut::bvLowered);

  AboutImage = new TImage(AboutImagePanel);
  AboutImage->SetWidth(212);
  AboutImage->SetHeight(128);
  AboutImage->SetAlign(TAlign::alLeft);
  AboutImage->SetCenter(true);
  DrawPicture();
  // Drawn again for the screen the box opens on, should its pixel ratio differ.
  OnShow = [this](TObject* /*sender*/) { DrawPicture(); };
  AboutImage->SetAccessibleName("Voltage and current phasors and the power triangle");

  AboutTextPanel = new TPanel(this);
  AboutTextPanel->SetBounds(227, 8, 182, 130);
  AboutTextPanel->SetBevelInner(TBevelCut::bvRaised);
  AboutTextPanel->SetBevelOuter(TBevelCut::bvLowered);

  // The labels size themselves to their text. The name keeps its height of 16 pixels
  // unless the face that stands in for "MS Sans Serif" is too wide for the panel; then
  // it takes the largest height at which it ends inside the panel's bevels.
  AboutName1 = new TLabel(AboutTextPanel, "Kelvane Simulator");
  TFont nameFont = font;
  nameFont.Height = -16;
  nameFont.Style = fsBold;
  AboutName1->SetFont(nameFont);
  constexpr int kNameLeft = 11;
  const int room = AboutTextPanel->Width() - 2 * kTextPanelBevels - kNameLeft;
  while (AboutName1->Width() > room && nameFont.Height < -kMinNameHeight) {
    ++nameFont.Height;
    AboutName1->SetFont(nameFont);
  }
  AboutName1->SetBounds(kNameLeft, 17, AboutName1->Width(), AboutName1->Height());

  AboutVersion = new TLabel(AboutTextPanel, "Version " + std::string(kProgramVersion));
  AboutVersion->SetBounds(70, 62, AboutVersion->Width(), AboutVersion->Height());

  CenterOnScreen();
}

void TAboutBox::DrawPicture() {
  const double ratio = AboutImage->PixelRatio();
  if (pictureRatio_ == ratio) {
    return;
  }
  TBitmap& bitmap = AboutImage->Bitmap();
  bitmap.SetSize(PictureLength(kPictureWidth, ratio), PictureLength(kPictureHeight, ratio));
  DrawAboutPicture(bitmap, kPicturePhase, ratio);
  pictureRatio_ = ratio;
  AboutImage->Invalidate();
}

TAboutBox::~TAboutBox() {
  if (AboutBox == this) {
    AboutBox = nullptr;
  }
}
