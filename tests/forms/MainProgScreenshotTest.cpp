// Draws the built main window offscreen for a look by eye: /tmp/forms-main.png as it
// starts, /tmp/forms-main-online.png with the controls that start hidden shown.
#include <gtest/gtest.h>

#include <QLabel>
#include <QWidget>

#include "forms/MainProgForm.h"
#include "platform/Gauge.h"

TEST(MainProgScreenshot, WindowDrawsAtItsDesignSize) {
  QWidget window;
  TControlIndex index;
  BuildMainProgForm(&window, index, nullptr);
  window.show();
  const QPixmap shot = window.grab();
  EXPECT_EQ(shot.size(), QSize(1000, 706));
  EXPECT_TRUE(shot.save("/tmp/forms-main.png"));

  for (const char* name : {"StatusPL2", "LEDLb", "Out1Lb", "Out2Lb", "LevelBox"})
    index.Find(name)->show();
  for (int n = 1; n <= 8; ++n) {
    for (const char* lamp : {"ATLED", "OUT1LED", "OUT2LED", "ALMLED", "ALM2LED"})
      if (QWidget* w = index.Find(lamp, n)) w->show();
    for (const char* out : {"Out1", "Out2"}) {
      auto* gauge = index.Get<TGauge>("CH" + QString::number(n) + out);
      gauge->SetProgress(125 * n);
      gauge->show();
    }
    index.Get<QLabel>("PV", n)->setText("1234.5");
    index.Get<QLabel>("SV", n)->setText("-200.0");
  }
  EXPECT_TRUE(window.grab().save("/tmp/forms-main-online.png"));
}
