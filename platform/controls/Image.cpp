// The image control of StdControls.h: a widget that shows an off-screen 32-bit bitmap,
// which is already in the layout of the screen's backing store.

#include <QEvent>
#include <QImage>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "platform/Canvas.h"
#include "platform/controls/QtSupport.h"
#include "platform/controls/StdControls.h"

using controls_qt::NewWidget;

TImage::TImage(TWinControl* parent)
    : TControl(parent, NewWidget<QWidget>()), bitmap_(std::make_unique<TBitmap>()) {
  SetAccessibleRole(QAccessible::Graphic);
  SetBounds(0, 0, 105, 105);
}

TImage::~TImage() = default;

namespace {

// The bitmap's size in the control's pixels: above one device pixel per control pixel
// the bitmap is shown one to one in device pixels, so it covers that much less.
QSize ShownSize(const QWidget& widget, const TBitmap& bitmap) {
  const double ratio = widget.devicePixelRatioF();
  if (ratio == 1.0) {
    return {bitmap.Width(), bitmap.Height()};
  }
  return {static_cast<int>(std::lround(bitmap.Width() / ratio)),
          static_cast<int>(std::lround(bitmap.Height() / ratio))};
}

// Where the bitmap's top left corner stands in the control.
QPoint BitmapOrigin(const QWidget& widget, const TBitmap& bitmap, bool center) {
  if (!center) {
    return {0, 0};
  }
  const QSize shown = ShownSize(widget, bitmap);
  return {(widget.width() - shown.width()) / 2, (widget.height() - shown.height()) / 2};
}

bool BitmapCovers(const QWidget& widget, const TBitmap& bitmap, bool center) {
  const QRect shown(BitmapOrigin(widget, bitmap, center), ShownSize(widget, bitmap));
  return shown.contains(widget.rect());
}

// A bitmap that covers the whole control paints every pixel of it, so Qt need not
// paint the background under it first.
void MarkOpaque(QWidget& widget, const TBitmap& bitmap, bool center) {
  widget.setAttribute(Qt::WA_OpaquePaintEvent, BitmapCovers(widget, bitmap, center));
}

// The bitmap's memory as an image, without a copy.
QImage ImageOf(const TBitmap& bitmap) {
  return {reinterpret_cast<const uchar*>(bitmap.Bits()), bitmap.Width(), bitmap.Height(),
          bitmap.Stride(), QImage::Format_RGB32};
}

// Copies the part `area` of the bitmap, whose top left corner stands at `origin` in
// the painter's logical coordinates, straight into the 32-bit image that the painter
// paints on: the window's backing store when Qt paints a widget on the screen. That
// saves the work of Qt's image drawing for each row. Only for a raster painter on
// an image in a 32-bit format that nobody shares, drawn one to one at whole pixels,
// inside the clip that Qt gave the paint; false, and nothing written, otherwise.
bool PaintInPlace(QPainter& painter, const TBitmap& bitmap, const QRect& area, QPoint origin) {
  QPaintEngine* engine = painter.paintEngine();
  if (engine == nullptr || engine->type() != QPaintEngine::Raster || painter.hasClipping()) {
    return false;
  }
  QPaintDevice* device = engine->paintDevice();
  if (device == nullptr || device->devType() != QInternal::Image) {
    return false;
  }
  auto& target = *static_cast<QImage*>(device);
  const QImage::Format format = target.format();
  if ((format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
       format != QImage::Format_ARGB32_Premultiplied) ||
      target.devicePixelRatio() != 1.0 || !target.isDetached()) {
    return false;
  }
  const QTransform transform = painter.deviceTransform();
  if (transform.type() > QTransform::TxTranslate || transform.dx() != std::trunc(transform.dx()) ||
      transform.dy() != std::trunc(transform.dy())) {
    return false;
  }
  // Bitmap coordinates plus shift give the device's.
  const QPoint shift =
      origin + QPoint(static_cast<int>(transform.dx()), static_cast<int>(transform.dy()));
  QRegion region(area.translated(shift));
  const QRegion clip = engine->systemClip();
  if (!clip.isEmpty()) {
    region &= clip;
  }
  region &= target.rect();
  const qsizetype stride = target.bytesPerLine();
  uchar* const bits = target.bits();
  for (const QRect& rect : region) {
    for (int row = rect.top(); row <= rect.bottom(); ++row) {
      std::memcpy(bits + row * stride + ptrdiff_t{rect.left()} * 4,
                  bitmap.ScanLine(row - shift.y()) + (rect.left() - shift.x()),
                  static_cast<size_t>(rect.width()) * 4);
    }
  }
  return true;
}

}  // namespace

void TImage::SetCenter(bool center) {
  center_ = center;
  MarkOpaque(*Widget(), *bitmap_, center_);
  Widget()->update();
}

double TImage::PixelRatio() const {
  return Widget()->devicePixelRatioF();
}

bool TImage::SizeBitmapToScreen() {
  const double ratio = PixelRatio();
  const auto device = [ratio](int length) {
    return ratio == 1.0 ? length : static_cast<int>(std::lround(length * ratio));
  };
  const int width = device(Width());
  const int height = device(Height());
  if (bitmap_->Width() == width && bitmap_->Height() == height) {
    return false;
  }
  bitmap_->SetSize(width, height);
  return true;
}

void TImage::Invalidate() {
  MarkOpaque(*Widget(), *bitmap_, center_);
  Widget()->update();
}

bool TImage::WidgetEvent(QObject* watched, QEvent* event) {
  if (watched == Widget() && event->type() == QEvent::Paint) {
    Paint(*event);
    return true;
  }
  if (watched == Widget() && event->type() == QEvent::Resize) {
    MarkOpaque(*Widget(), *bitmap_, center_);
  }
  return TControl::WidgetEvent(watched, event);
}

void TImage::Paint(const QEvent& event) {
  const TBitmap& bitmap = *bitmap_;
  QWidget& widget = *Widget();
  const QRect painted = static_cast<const QPaintEvent&>(event).rect();
  if (widget.testAttribute(Qt::WA_OpaquePaintEvent) && !BitmapCovers(widget, bitmap, center_)) {
    // The bitmap changed its size since the control was last marked: this once the
    // background is painted here, and from the next paint on by Qt again.
    QPainter(&widget).fillRect(painted, widget.palette().brush(widget.backgroundRole()));
    widget.setAttribute(Qt::WA_OpaquePaintEvent, false);
    widget.update();
  }
  if (bitmap.Width() <= 0 || bitmap.Height() <= 0) {
    return;
  }
  const QPoint origin = BitmapOrigin(widget, bitmap, center_);
  const double ratio = widget.devicePixelRatioF();
  if (ratio != 1.0) {
    // A bitmap in device pixels, shown one to one in them.
    QImage image = ImageOf(bitmap);
    image.setDevicePixelRatio(ratio);
    QPainter(&widget).drawImage(QPointF(origin), image);
    return;
  }
  // Only the part of the bitmap that this paint shows is copied: into the window's
  // backing store where it can be, else drawn by Qt from the bitmap's memory.
  const QRect area = painted.translated(-origin) & QRect(0, 0, bitmap.Width(), bitmap.Height());
  if (area.isEmpty()) {
    return;
  }
  QPainter painter(&widget);
  if (PaintInPlace(painter, bitmap, area, origin)) {
    return;
  }
  painter.drawImage(area.topLeft() + origin, ImageOf(bitmap), area);
}
