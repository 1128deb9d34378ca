// The curve preview painted into an image with Qt.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <climits>

#include "platform/Colors.h"
#include "rampsoak/ProgCurve.h"
#include "rampsoak/QtCurveCanvas.h"

namespace {

const QColor kBackground(10, 20, 30);

QImage CurveImage() {
  QImage image(593, 95, QImage::Format_RGB32);
  image.fill(kBackground);
  return image;
}

// True when some pixel within one row of (x, y) has the colour: how a two-pixel line
// lies on its row is the painter's business.
bool NearRow(const QImage& image, int x, int y, TColor color) {
  for (int dy = -1; dy <= 1; ++dy) {
    if (image.pixelColor(x, y + dy) == ToQColor(color)) return true;
  }
  return false;
}

TRampSoakProgram RampAndEnd() {
  TRampSoakProgram program;
  program.ProgStepMax[0] = 1;
  program.ProgLinkPattern[0] = 8;
  program.ProgSV[0] = 250;
  program.ProgTime[0] = 30;
  program.ProgSV[1] = 1000;
  program.ProgTime[1] = 60;
  return program;
}

TEST(QtCurveCanvas, PaintsFrameCurveAndHoldLine) {
  QImage image = CurveImage();
  {
    TQtCurveCanvas canvas(image);
    ASSERT_TRUE(DrawProgCurve(RampAndEnd(), 0, 0, 560, 95, canvas));
  }
  struct Pixel {
    const char* what;
    int x, y;
    QColor color;
  };
  const Pixel pixels[] = {
      {"top left corner", 0, 0, ToQColor(clBlack)},
      {"bottom right corner", 559, 94, ToQColor(clBlack)},
      {"right border", 559, 40, ToQColor(clBlack)},
      {"inside, away from the curve", 300, 60, ToQColor(clWhite)},
      {"beside the frame", 560, 40, kBackground},
      {"below the frame's right end", 570, 94, kBackground},
  };
  for (const Pixel& p : pixels) {
    EXPECT_EQ(image.pixelColor(p.x, p.y), p.color) << p.what;
  }
  EXPECT_TRUE(NearRow(image, 90, 85, clGreen)) << "flat first step";
  EXPECT_TRUE(NearRow(image, 360, 44, clGreen)) << "ramp of the second step";
  EXPECT_TRUE(NearRow(image, 550, 2, clOlive)) << "hold line";
}

TEST(QtCurveCanvas, NothingToDrawLeavesTheImageAsItWas) {
  QImage image = CurveImage();
  {
    TQtCurveCanvas canvas(image);
    ASSERT_TRUE(DrawProgCurve(RampAndEnd(), 0, 0, 560, 95, canvas));
  }
  const QImage drawn = image.copy();
  {
    TQtCurveCanvas canvas(image);
    EXPECT_FALSE(DrawProgCurve(TRampSoakProgram{}, 0, 0, 560, 95, canvas));
  }
  EXPECT_EQ(image, drawn);
}

// A hostile program can put points billions of pixels away: the part inside the image
// is still painted, along the true line, and painting ends at once.
TEST(QtCurveCanvas, FarPointsPaintTheVisiblePart) {
  QImage image = CurveImage();
  {
    TQtCurveCanvas canvas(image);
    canvas.SetPenWidth(2);
    canvas.SetPenColor(clNavy);
    canvas.MoveTo(0, 50);
    canvas.LineTo(INT_MAX, 50);
    canvas.SetPenColor(clOlive);
    canvas.MoveTo(INT_MIN, INT_MIN);
    canvas.LineTo(INT_MAX, INT_MAX);  // the diagonal through the image's corner
    canvas.LineTo(INT_MIN, INT_MAX);
  }
  EXPECT_TRUE(NearRow(image, 300, 50, clNavy));
  EXPECT_TRUE(NearRow(image, 40, 40, clOlive));
}

// Lines up and down one column are painted as the span they cover, before whatever
// comes after them.
TEST(QtCurveCanvas, LinesInOneColumnKeepTheirOrder) {
  QImage image = CurveImage();
  {
    TQtCurveCanvas canvas(image);
    canvas.SetPenWidth(2);
    canvas.SetPenColor(clNavy);
    canvas.MoveTo(100, 10);
    canvas.LineTo(100, 80);
    canvas.LineTo(100, 30);
    canvas.SetPenColor(clOlive);
    canvas.LineTo(100, 60);
    canvas.SetPenColor(clNavy);
    canvas.LineTo(200, 60);
  }
  EXPECT_EQ(image.pixelColor(100, 20), ToQColor(clNavy));
  EXPECT_EQ(image.pixelColor(100, 45), ToQColor(clOlive));
  EXPECT_EQ(image.pixelColor(100, 70), ToQColor(clNavy));
  EXPECT_EQ(image.pixelColor(100, 84), kBackground);
  EXPECT_TRUE(NearRow(image, 150, 60, clNavy));
}

TEST(QtCurveCanvas, NullImageIsNotPainted) {
  QImage image;
  TQtCurveCanvas canvas(image);
  EXPECT_TRUE(DrawProgCurve(RampAndEnd(), 0, 0, 560, 95, canvas));
  EXPECT_TRUE(image.isNull());
}

}  // namespace
