// The windows on a scaled screen: ctest runs these with QT_SCALE_FACTOR=1.5 on a
// 1280 x 800 offscreen screen (App.ScaledScreen); at a pixel ratio of 1 they skip.
// The main window's first size fits the screen, and the pictures of the Power Analysis
// and Circuit windows and the About box are drawn in device pixels, filling their places.

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "app/AboutForm.h"
#include "app/MainForm.h"
#include "app/ShownMainWindow.h"
#include "app/windows/AnalysisForm.h"
#include "app/windows/CircuitForm.h"
#include "pictures/PictureDrawing.h"

namespace {

class ScaledScreenTest : public apptest::ShownMainWindowTest {
 protected:
  void SetUp() override {
    if (QGuiApplication::primaryScreen()->devicePixelRatio() == 1.0) {
      GTEST_SKIP() << "runs on a scaled screen (ctest App.ScaledScreen)";
    }
    ShownMainWindowTest::SetUp();
  }

  double Ratio() const { return form_->Widget()->devicePixelRatioF(); }
};

// 1280 x 800 at 1.5 is 853 x 533: the window of 776 x 674 and its menu starts lower,
// inside the screen, and its graphs with it.
TEST_F(ScaledScreenTest, MainWindowStartsInsideTheScreen) {
  const QRect area = form_->Widget()->screen()->availableGeometry();
  EXPECT_TRUE(area.contains(form_->Widget()->frameGeometry()))
      << "window " << form_->Widget()->frameGeometry().height() << " high on " << area.height();
  EXPECT_EQ(form_->Widget()->width(), 776);
  const QWidget* graphs = Frame().GraphsPanel->Widget();
  EXPECT_TRUE(area.contains(QRect(graphs->mapToGlobal(QPoint(0, 0)), graphs->size())));
}

TEST_F(ScaledScreenTest, PicturesFillTheirPlacesInDevicePixels) {
  form_->ViewItem<TAnalysisForm>()->Action()->trigger();
  TAnalysisForm& analysis = *form_->Window<TAnalysisForm>();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(analysis.Widget()));
  analysis.DrawPictures();
  for (const TImage* image : {analysis.PhasorImage, analysis.TriangleImage}) {
    EXPECT_EQ(image->Bitmap().Width(), PictureLength(image->Width(), Ratio()));
    EXPECT_EQ(image->Bitmap().Height(), PictureLength(image->Height(), Ratio()));
  }

  form_->ViewItem<TCircuitForm>()->Action()->trigger();
  TCircuitForm& circuit = *form_->Window<TCircuitForm>();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(circuit.Widget()));
  circuit.DrawPictures();
  for (const TImage* image : {circuit.ImpedanceImage, circuit.PowerImage, circuit.CorrectedImage}) {
    EXPECT_EQ(image->Bitmap().Width(), PictureLength(image->Width(), Ratio()));
    EXPECT_EQ(image->Bitmap().Height(), PictureLength(image->Height(), Ratio()));
  }

  QTimer::singleShot(0, [this] {
    const TBitmap& bitmap = about_->AboutImage->Bitmap();
    EXPECT_EQ(bitmap.Width(), PictureLength(206, Ratio()));
    EXPECT_EQ(bitmap.Height(), PictureLength(122, Ratio()));
    QTest::mouseClick(about_->OK->Widget(), Qt::LeftButton);
  });
  about_->ShowModal();
}

}  // namespace
