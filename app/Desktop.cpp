#include "app/Desktop.h"

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>

#include "app/ProgramIconData.h"

namespace {

// The installed icon of the desktop's theme; else the same picture compiled in, drawn
// at the usual sizes (through Qt's SVG image plugin, when it is installed).
QIcon ProgramIcon() {
  QIcon icon = QIcon::fromTheme(QStringLiteral("kelvane-simulator"));
  if (!icon.isNull()) {
    return icon;
  }
  QByteArray svg(kProgramIconSvg);
  for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
    QBuffer buffer(&svg);
    QImageReader reader(&buffer, "svg");
    reader.setScaledSize(QSize(size, size));
    const QImage image = reader.read();
    if (!image.isNull()) {
      icon.addPixmap(QPixmap::fromImage(image));
    }
  }
  return icon;
}

}  // namespace

void SetUpDesktopIntegration() {
  QGuiApplication::setDesktopFileName(QStringLiteral("kelvane-simulator"));
  QApplication::setWindowIcon(ProgramIcon());
}
