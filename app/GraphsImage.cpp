/*
 * Composes the frame's graphs into a bitmap, views its pixels in place as a Qt image, and returns
 * a converted copy that outlives the bitmap.
 */
#include "app/GraphsImage.h"

#include <algorithm>

#include "export/GraphsPicture.h"
#include "platform/Canvas.h"

QImage GraphsImage(const TGraphsFrame& frame, int32_t scale) {
  TBitmap picture;
  ComposeGraphs(frame, scale, picture);
  // The bitmap's pixels are 0xffRRGGBB words; the copy owns its pixels.
  const QImage view(reinterpret_cast<const uchar*>(picture.Bits()), picture.Width(),
                    picture.Height(), picture.Stride(), QImage::Format_RGB32);
  QImage image = view.convertToFormat(QImage::Format_RGB888);
  // The tag uses the scale held to 1..kMaxPictureScale, so a scale of 0 is tagged as 1.
  const int32_t dotsPerMeter = PictureDotsPerMeter(std::clamp(scale, 1, kMaxPictureScale));
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  return image;
}
