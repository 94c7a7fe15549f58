/*
 * Draws the annotated figure: the graphs picture, colour swatches and lines of text at the places
 * LayoutFigure works out. The layout knows no fonts, so it is handed the line height and a
 * function that measures text; both come from the very font that is painted with later, which
 * keeps the text within its place.
 */
#include "app/FigureImage.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include <algorithm>

#include "app/GraphsImage.h"
#include "export/GraphsPicture.h"

namespace {

constexpr int kFontPixels = 12;

// TColor holds red in its lowest byte, then green, then blue: 0x0000FF gives (255, 0, 0), pure
// red.
QColor ToQColor(TColor color) {
  return {static_cast<int>(color & 0xFFU), static_cast<int>((color >> 8) & 0xFFU),
          static_cast<int>((color >> 16) & 0xFFU)};
}

}  // namespace

QImage AnnotatedImage(const TGraphsFrame& frame, int32_t scale, const TFigureNotes& notes) {
  // A scale out of range is brought to the nearest limit: 0 becomes 1.
  scale = std::clamp(scale, 1, kMaxPictureScale);
  const QImage graphs = GraphsImage(frame, scale);
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(kFontPixels * scale);
  const QFontMetrics metrics(font);
  const TFigureLayout layout =
      LayoutFigure(graphs.width(), graphs.height(), notes, scale, metrics.height(),
                   [&metrics](std::string_view text) {
                     return metrics.horizontalAdvance(
                         QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
                   });

  QImage figure(layout.Width, layout.Height, QImage::Format_RGB32);
  figure.fill(Qt::white);
  {
    // The block ends the painter before the figure is converted below.
    QPainter painter(&figure);
    // The graphs one to one: an image drawn at whole pixels without a transform.
    painter.drawImage(layout.Graphs.Left, layout.Graphs.Top, graphs);
    for (const TFigureSwatch& swatch : layout.Swatches) {
      painter.fillRect(swatch.Rect.Left, swatch.Rect.Top, swatch.Rect.Width(), swatch.Rect.Height(),
                       ToQColor(swatch.Color));
    }
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (const TFigureText& text : layout.Texts) {
      // The layout gives the top of a line, while drawText wants its baseline, which lies one
      // ascent lower.
      painter.drawText(text.X, text.Y + metrics.ascent(), QString::fromStdString(text.Text));
    }
  }
  QImage image = figure.convertToFormat(QImage::Format_RGB888);
  // The figure is a new image and does not have the resolution of the graphs, so it is copied
  // over.
  image.setDotsPerMeterX(graphs.dotsPerMeterX());
  image.setDotsPerMeterY(graphs.dotsPerMeterY());
  return image;
}
