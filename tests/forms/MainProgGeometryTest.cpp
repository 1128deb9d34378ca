// Places and sizes: the stated ones, the channel columns, what lies over what, and that
// every control lies within its parent.
#include <QPushButton>

#include "MainProgTestFixture.h"

namespace {

// geometry() is relative to the parent, so controls in different boxes can be compared only after
// this mapping. QWidget::mapTo requires window to be an ancestor of w.
QPoint InWindow(QWidget* w, QWidget* window) { return w->mapTo(window, QPoint(0, 0)); }

}  // namespace

TEST_F(MainProgForm, StatedPlacesAndSizes) {
  // Each rectangle is x, y, width, height within the control's own parent.
  const std::pair<const char*, QRect> cases[] = {
      {"STATUSBox", {7, 42, 985, 128}},     {"OPBox", {8, 177, 984, 103}},
      {"LevelBox", {8, 178, 984, 70}},      {"InputBox", {8, 280, 990, 95}},
      {"CtrlBox", {8, 379, 984, 170}},      {"ALMBox", {8, 555, 984, 104}},
      {"SecretSetupBt", {125, 673, 86, 25}}, {"LevelBt", {325, 670, 100, 30}},
      {"VersionPL", {432, 670, 100, 30}},   {"PasswordPL", {432, 670, 100, 30}},
      {"LockPassword", {125, 673, 86, 21}},
  };
  for (const auto& [name, rect] : cases) EXPECT_EQ(Find(name)->geometry(), rect) << name;
  QWidget* lock = Find("LockPassword");
  // The field is 86 x 21 at the same corner as the 86 x 25 button, so the button hides it
  // completely while it is on top.
  EXPECT_TRUE(Find("SecretSetupBt")->geometry().contains(lock->geometry())) << "covered";
  EXPECT_EQ(Find("DEGC")->size(), QSize(15, 15));
  EXPECT_EQ(Find("DEGF")->size(), QSize(15, 15));
  EXPECT_EQ(Find("DEGC")->y(), Find("DEGF")->y()) << "side by side";
  EXPECT_LT(Find("DEGC")->x(), Find("DEGF")->x());
  EXPECT_EQ(Find("LEDBaseShape")->size(), QSize(28, 28));
  EXPECT_EQ(Find("ConnectStatus")->size(), QSize(21, 21));
  EXPECT_TRUE(Find("LEDBaseShape")->geometry().contains(Find("ConnectStatus")->geometry()));
  for (const char* combo : {"Input1", "ALM1Mode4"}) EXPECT_EQ(Find(combo)->width(), 100);
}

TEST_F(MainProgForm, TopAndBottomBarsRunLeftToRight) {
  const char* top[] = {"COMPL",     "BaudPL",      "LengthPL",      "ParityPL", "StopBitPL",
                       "ComProtocol", "ComAddrPL", "LEDBaseShape", "StartBt"};
  const char* bottom[] = {"CommSetupBt", "SecretSetupBt", "ProgramBt", "LevelBt", "VersionPL"};
  // Spans let one loop take both arrays, which differ in length.
  for (const auto& bar : {std::span<const char*>(top), std::span<const char*>(bottom)}) {
    for (size_t i = 1; i < bar.size(); ++i) {
      QWidget* a = Find(bar[i - 1]);
      QWidget* b = Find(bar[i]);
      // QRect::right() is x + width - 1: for SecretSetupBt 125 + 86 - 1 = 210, which must not
      // exceed the x of ProgramBt.
      EXPECT_LE(a->geometry().right(), b->x()) << bar[i - 1] << " before " << bar[i];
    }
  }
  // 42 is the top of STATUSBox. The 659 below is the lower edge of ALMBox, 555 + 104, so the bars
  // stay clear of the panels between them.
  for (const char* name : top) EXPECT_LT(Find(name)->geometry().bottom(), 42) << name;
  for (const char* name : bottom) EXPECT_GT(Find(name)->y(), 659) << name;
}

TEST_F(MainProgForm, ChannelColumnsStandAbout111PixelsApart) {
  for (const char* prefix : {"PSVPL", "Ch#Lb", "LEDPL", "CH#Out1", "CH#Out2", "ProgPL", "PID",
                             "HEAT2", "LevelProgPL", "LevelInputSV", "Input", "RangeHi",
                             "ProgDispSV", "PIDPL", "CycleTimePL", "StartRampPL", "AT",
                             "ALM1Mode", "ALM1Lo"}) {
    // A '#' marks where the channel number goes: "CH#Out1" gives CH3Out1 for 3. Without one the
    // number is added at the end, as in PID3.
    auto at = [&](int n) {
      QString name = prefix;
      name = name.contains('#') ? name.replace('#', QString::number(n))
                                : name + QString::number(n);
      return InWindow(Find(name), window.get());
    };
    for (int n = 2; n <= 8; ++n) {
      // Measured from one column to the next, so a step of 109 to 113 passes; the rows must match
      // exactly.
      EXPECT_NEAR(at(n).x() - at(n - 1).x(), 111, 2) << prefix << n;
      EXPECT_EQ(at(n).y(), at(n - 1).y()) << prefix << n;
    }
  }
  for (int n = 1; n <= 4; ++n) {
    EXPECT_EQ(InWindow(Find("ALM2Mode" + QString::number(n)), window.get()).x(),
              InWindow(Find("ALM1Mode" + QString::number(n)), window.get()).x());
    EXPECT_GT(InWindow(Find("ALM2Hi" + QString::number(n)), window.get()).y(),
              InWindow(Find("ALM1Hi" + QString::number(n)), window.get()).y());
  }
}

TEST_F(MainProgForm, ControlsLyingOverOthersAreOnTop) {
  const std::pair<const char*, const char*> overUnder[] = {
      {"SecretSetupBt", "LockPassword"}, {"PasswordPL", "VersionPL"},
      {"LevelBox", "OPBox"},             {"ProgDispSV3", "InputSV3"},
      {"ProgDispSV7", "InputSV7"},       {"LevelProgDispSV2", "LevelInputSV2"},
      {"ConnectStatus", "LEDBaseShape"}};
  for (const auto& [over, under] : overUnder) {
    QWidget* a = Find(over);
    QWidget* b = Find(under);
    // The order of children says something about siblings alone, so a shared parent has to be
    // established first.
    ASSERT_EQ(a->parentWidget(), b->parentWidget()) << over;
    const QObjectList& order = a->parentWidget()->children();
    // Qt draws later children over earlier ones, so the higher index is the one on top. The
    // overlap checked next is what makes that order matter.
    EXPECT_GT(order.indexOf(a), order.indexOf(b)) << over << " over " << under;
    EXPECT_TRUE(a->geometry().intersects(b->geometry())) << over << " over " << under;
  }
}

TEST_F(MainProgForm, EveryControlLiesWithinItsParent) {
  for (QWidget* w : index.All()) {
    QWidget* parent = w->parentWidget();
    // rect() starts at 0, 0 and geometry() is given in the parent's coordinates, so the two
    // compare directly.
    EXPECT_TRUE(parent->rect().contains(w->geometry()))
        << w->objectName().toStdString() << " in " << parent->objectName().toStdString();
  }
}

TEST_F(MainProgForm, ScalingMultipliesPlacesAndSizesAndKeepsTheWindowWhereItIs) {
  // A place other than 0, 0 is needed to notice if the window's position were scaled too: it would
  // become 60, 80.
  window->move(30, 40);
  const QRect status = Find("STATUSBox")->geometry();
  const QRect heat25 = Find("HEAT25")->geometry();
  const QPoint pv8 = InWindow(Find("PV8"), window.get());
  ScaleForm(window.get(), 2048);
  EXPECT_EQ(window->pos(), QPoint(30, 40));
  EXPECT_EQ(window->size(), QSize(2000, 1412));
  EXPECT_EQ(Find("STATUSBox")->geometry(),
            QRect(status.x() * 2, status.y() * 2, status.width() * 2, status.height() * 2));
  EXPECT_EQ(Find("HEAT25")->size(), heat25.size() * 2);
  EXPECT_EQ(InWindow(Find("PV8"), window.get()), pv8 * 2) << "nested controls scale too";

  // The factor is 1280 / 2048 = 0.625, applied to the doubled window: 2000 gives 1250, and 1412
  // gives 882.5, rounded up to 883.
  ScaleForm(window.get(), 1280, 2048);  // 1000 x 706 drawn for 1024, shown on 1280
  EXPECT_EQ(window->size(), QSize(1250, 883));
  // right() + 1 is x + width. Unscaled that is 8 + 984 = 992, and times 1.25 it is 1240.
  EXPECT_EQ(Find("ALMBox")->geometry().right() + 1, (8 + 984) * 1250 / 1000);
}
