// The About box: its layout, the picture it shows and its OK button.

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/AboutForm.h"
#include "app/AppTestSupport.h"
#include "support/BitmapHash.h"

namespace {

class AboutBoxTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { Application().Initialize(); }
  void SetUp() override { box_ = std::make_unique<TAboutBox>(); }

  std::unique_ptr<TAboutBox> box_;
};

TEST_F(AboutBoxTest, IsCreatedHiddenAsTheGlobalBox) {
  EXPECT_EQ(AboutBox, box_.get());
  EXPECT_FALSE(box_->Widget()->isVisible());
  box_.reset();
  EXPECT_EQ(AboutBox, nullptr);
}

struct PlaceCase {
  const char* name;
  TControl* (*control)(const TAboutBox&);
  TRect bounds;
};

TEST_F(AboutBoxTest, Layout) {
  EXPECT_EQ(box_->Caption(), "About");
  const TRect client = box_->ClientRect();
  EXPECT_EQ(client.Width(), 411);
  EXPECT_EQ(client.Height(), 174);

  const PlaceCase places[] = {
      {"OK", [](const TAboutBox& b) -> TControl* { return b.OK; }, {168, 144, 243, 169}},
      {"image panel",
       [](const TAboutBox& b) -> TControl* { return b.AboutImagePanel; },
       {8, 8, 221, 138}},
      {"text panel",
       [](const TAboutBox& b) -> TControl* { return b.AboutTextPanel; },
       {227, 8, 409, 138}},
  };
  for (const PlaceCase& place : places) {
    SCOPED_TRACE(place.name);
    EXPECT_EQ(place.control(*box_)->BoundsRect(), place.bounds);
  }
  EXPECT_EQ(box_->AboutName1->Caption(), "Kelvane Simulator");
  EXPECT_EQ(box_->AboutName1->Left(), 11);
  EXPECT_EQ(box_->AboutName1->Top(), 17);
  EXPECT_EQ(box_->AboutVersion->Caption(), "Version 1.0");
  EXPECT_EQ(box_->AboutVersion->Left(), 70);
  EXPECT_EQ(box_->AboutVersion->Top(), 62);
  // The image fills the left of its panel.
  EXPECT_EQ(box_->AboutImage->Parent(), box_->AboutImagePanel);
  EXPECT_EQ(box_->AboutImage->Align(), TAlign::alLeft);
  EXPECT_EQ(box_->AboutImage->Width(), 212);
}

// Whatever face stands in for "MS Sans Serif", the texts end inside the panel's
// bevels (one pixel raised inside one pixel lowered on each side).
TEST_F(AboutBoxTest, TextsFitTheirPanel) {
  box_->Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(box_->Widget()));
  const int inner = box_->AboutTextPanel->Width() - 2;
  for (const TLabel* label : {box_->AboutName1, box_->AboutVersion}) {
    SCOPED_TRACE(label->Caption());
    const int textWidth = label->Widget()->sizeHint().width();
    EXPECT_GE(label->Width(), textWidth);
    EXPECT_LE(label->Left() + textWidth, inner);
  }
  box_->Close();
}

// The picture stands in the middle of the image: its corners appear on screen where
// centring puts them.
TEST_F(AboutBoxTest, PictureIsCentredInTheImage) {
  box_->Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(box_->Widget()));
  const TBitmap& picture = box_->AboutImage->Bitmap();
  ASSERT_GT(picture.Width(), 0);
  ASSERT_GT(picture.Height(), 0);
  const QImage shown =
      box_->AboutImage->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const int left = (shown.width() - picture.Width()) / 2;
  const int top = (shown.height() - picture.Height()) / 2;
  EXPECT_GE(left, 0);
  EXPECT_GE(top, 0);
  const TCanvas& canvas = const_cast<TBitmap&>(picture).Canvas();
  for (const auto& [x, y] :
       {std::pair{0, 0}, std::pair{picture.Width() - 1, 0}, std::pair{0, picture.Height() - 1},
        std::pair{picture.Width() - 1, picture.Height() - 1},
        std::pair{picture.Width() / 2, picture.Height() / 2}}) {
    SCOPED_TRACE("picture pixel " + std::to_string(x) + ", " + std::to_string(y));
    EXPECT_EQ(apptest::PixelAt(shown, left + x, top + y), canvas.Pixel(x, y));
  }
  box_->Close();
}

// The phasors and the power triangle carry the colours of the signals they stand for.
TEST_F(AboutBoxTest, PictureShowsPhasorsAndPowerTriangle) {
  TBitmap bitmap(206, 122);
  DrawAboutPicture(bitmap, -36.0);
  int blue = 0, red = 0, green = 0, fuchsia = 0, silver = 0;
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) {
      const TColor c = bitmap.Canvas().Pixel(x, y);
      blue += c == clBlue;
      red += c == clRed;
      green += c == clGreen;
      fuchsia += c == clFuchsia;
      silver += c == clSilver;
    }
  }
  EXPECT_GT(blue, 50);
  EXPECT_GT(red, 50);
  EXPECT_GT(green, 50);
  EXPECT_GT(fuchsia, 50);
  EXPECT_GT(silver, bitmap.Width() * bitmap.Height() / 2);
}

// The picture's pixels at a few angles, held to a record: the one shown (a current
// lagging by 36 degrees) and others on either side.
TEST(AboutPictureTest, PixelsMatchTheRecord) {
  const struct {
    double Phase;
    uint64_t Hash;
  } cases[] = {{-36.0, 0x679cb09f4acaa963ULL},
               {-60.0, 0x560b1a8d692985c0ULL},
               {0.0, 0x465f77bca36933d1ULL},
               {20.0, 0x52144036a24a7ef1ULL}};
  for (const auto& c : cases) {
    SCOPED_TRACE("phase " + std::to_string(c.Phase));
    TBitmap bitmap(206, 122);
    DrawAboutPicture(bitmap, c.Phase);
    EXPECT_EQ(BitmapHash(bitmap), c.Hash);
  }
}

TEST_F(AboutBoxTest, OkClosesTheDialogWithOk) {
  QTimer closer;
  closer.setInterval(10);
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (!box_->Widget()->isVisible()) return;
    closer.stop();
    QTest::mouseClick(box_->OK->Widget(), Qt::LeftButton);
  });
  closer.start();
  EXPECT_EQ(box_->ShowModal(), TModalResult::mrOk);
  EXPECT_FALSE(box_->Widget()->isVisible());
}

// The OK button is the default button: Enter closes the box with OK from the button
// and from anywhere else in the box; Escape closes it as the close box does.
TEST_F(AboutBoxTest, EnterAndEscapeCloseTheDialog) {
  struct KeyCase {
    const char* name;
    Qt::Key key;
    bool onButton;
    TModalResult expected;
  };
  const KeyCase cases[] = {
      {"Return on OK", Qt::Key_Return, true, TModalResult::mrOk},
      {"Enter on OK", Qt::Key_Enter, true, TModalResult::mrOk},
      {"Return on the text panel", Qt::Key_Return, false, TModalResult::mrOk},
      {"Escape on OK", Qt::Key_Escape, true, TModalResult::mrCancel},
      {"Escape on the text panel", Qt::Key_Escape, false, TModalResult::mrCancel},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    QTimer::singleShot(0, [&] {
      EXPECT_TRUE(QTest::qWaitFor([&] { return box_->Widget()->isVisible(); }));
      QWidget* target = c.onButton ? box_->OK->Widget() : box_->AboutTextPanel->Widget();
      QTest::keyClick(target, c.key);
    });
    // A key that closes nothing would leave the box open: it is closed after a while.
    bool timedOut = false;
    QTimer fallback;
    fallback.setSingleShot(true);
    QObject::connect(&fallback, &QTimer::timeout, [&] {
      timedOut = true;
      box_->Close();
    });
    fallback.start(5000);
    EXPECT_EQ(box_->ShowModal(), c.expected);
    fallback.stop();
    EXPECT_FALSE(timedOut);
    EXPECT_FALSE(box_->Widget()->isVisible());
  }
}

TEST_F(AboutBoxTest, ShowsAgainAfterClosing) {
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    QTimer::singleShot(0, [&] {
      EXPECT_TRUE(QTest::qWaitFor([&] { return box_->Widget()->isVisible(); }));
      QTest::mouseClick(box_->OK->Widget(), Qt::LeftButton);
    });
    EXPECT_EQ(box_->ShowModal(), TModalResult::mrOk);
  }
}

}  // namespace
