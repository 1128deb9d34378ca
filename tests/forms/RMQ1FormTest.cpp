// The serial-settings dialog's controls, design choices and handler wiring.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

#include "forms/RMQ1Form.h"
#include "platform/ClickPanel.h"
#include "platform/RadioGroup.h"
#include "platform/SpinEdit.h"

namespace {

// Keeps the handler calls in order, each with its sender, so a test can check which handler ran,
// for which control, and that none ran at all.
struct TRecordingRMQ1 : IRMQ1Handlers {
  std::vector<std::pair<std::string, QObject*>> Calls;
  void OKBt1Click(QObject* s) override { Calls.push_back({"OKBt1Click", s}); }
  void ModBusClick(QObject* s) override { Calls.push_back({"ModBusClick", s}); }
};

// GoogleTest makes a new fixture object for each test, so the dialog is rebuilt and Calls starts
// empty each time.
class RMQ1Form : public ::testing::Test {
 protected:
  void SetUp() override {
    dialog = std::make_unique<QWidget>();
    BuildRMQ1Form(dialog.get(), index, &handlers);
  }
  std::unique_ptr<QWidget> dialog;
  TControlIndex index;
  TRecordingRMQ1 handlers;
};

}  // namespace

TEST_F(RMQ1Form, DialogIsSetUpAsDesigned) {
  EXPECT_EQ(dialog->windowTitle(), "COMPORT PROTOCOL");
  EXPECT_EQ(dialog->size(), QSize(316, 262));
  EXPECT_TRUE(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(dialog->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(dialog->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(dialog->windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST_F(RMQ1Form, RadioGroupsHoldTheirItemsAndDesignChoices) {
  struct Case {
    const char* name;
    const char* caption;
    QStringList items;
    int index, columns;
    QRect geometry;
  };
  // The expected index counts from 0: Baudrate 2 is "9600bps", Parity Bit 1 is "Even", and 0 is
  // the first item of the other three groups.
  const Case cases[] = {
      {"ComBaudRate", "Baudrate",
       {"2400bps", "4800bps", "9600bps", "19200bps", "38400bps", "57600bps", "115200bps"},
       2, 3, {8, 8, 297, 55}},
      {"ComParity", "Parity Bit", {"None", "Even", "Odd"}, 1, 3, {8, 69, 297, 33}},
      {"ComBitLen", "Data Bit Length", {"7 bits", "8 bits"}, 0, 2, {8, 108, 201, 33}},
      {"ComStopBit", "Stop Bit Length", {"1 bit", "2 bits"}, 0, 2, {8, 147, 201, 33}},
      {"ModBus", "Modbus Format", {"ASCII", "RTU"}, 0, 2, {8, 186, 201, 33}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* group = index.Get<TRadioGroup>(c.name);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Caption(), c.caption);
    EXPECT_EQ(group->Items(), c.items);
    EXPECT_EQ(group->ItemIndex(), c.index);
    // The stored index and the checked button are compared separately, since a group could report
    // an item that it does not show as chosen.
    EXPECT_TRUE(group->Button(c.index)->isChecked());
    EXPECT_EQ(group->Columns(), c.columns);
    EXPECT_EQ(group->geometry(), c.geometry);
  }
  // SetUp hands the recorder to the builder, so a click raised while the starting items were being
  // chosen would already be in Calls.
  EXPECT_TRUE(handlers.Calls.empty()) << "design choices raise no handler";
}

TEST_F(RMQ1Form, AddressBoxAndOK) {
  auto* panel = index.Get<TClickPanel>("ComAddrPL");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->Caption(), " Address");
  EXPECT_EQ(panel->Alignment(), TCaptionAlign::taLeftJustify);
  EXPECT_EQ(panel->geometry(), QRect(8, 225, 112, 29));
  auto* addr = index.Get<TSpinEdit>("ComAddr");
  ASSERT_NE(addr, nullptr);
  // The box sits inside the panel, so its geometry counts from the panel's corner: (56, 4) in a
  // panel at (8, 225) is (64, 229) in the dialog.
  EXPECT_EQ(addr->parentWidget(), panel);
  EXPECT_EQ(addr->geometry(), QRect(56, 4, 55, 22));
  EXPECT_EQ(addr->MinValue(), 1);
  EXPECT_EQ(addr->MaxValue(), 247);
  EXPECT_EQ(addr->MaxLength(), 3);
  EXPECT_EQ(addr->Value(), 1);
  EXPECT_TRUE(addr->font().bold());
  EXPECT_EQ(WidgetColor(addr), clWhite);

  auto* ok = index.Get<QPushButton>("OKBt1");
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->text(), "OK");
  EXPECT_EQ(ok->geometry(), QRect(232, 200, 75, 41));
  EXPECT_EQ(ok->font().pointSize(), 10);
  QWidget* first = dialog->nextInFocusChain();
  // The focus chain is a ring that also holds widgets Tab does not stop at. Those are skipped, and
  // coming back to the dialog ends the walk if nothing takes Tab.
  while (first != dialog.get() && !(first->focusPolicy() & Qt::TabFocus))
    first = first->nextInFocusChain();
  EXPECT_EQ(first, ok) << "OK is first in the tab order";
}

TEST_F(RMQ1Form, HandlersAreWired) {
  index.Get<QPushButton>("OKBt1")->click();
  auto* modbus = index.Get<TRadioGroup>("ModBus");
  // Item 0 is the design choice, so this raises nothing. The move to 1 raises ModBusClick, which
  // with the OK click makes the two calls expected below.
  modbus->SetItemIndex(0);  // already chosen
  modbus->SetItemIndex(1);
  index.Get<TRadioGroup>("ComParity")->SetItemIndex(0);  // no handler
  ASSERT_EQ(handlers.Calls.size(), 2u);
  // The casts give both pairs the same type as the entries of Calls, which hold a plain QObject
  // pointer.
  EXPECT_EQ(handlers.Calls[0], std::make_pair(std::string("OKBt1Click"), (QObject*)index.Find("OKBt1")));
  EXPECT_EQ(handlers.Calls[1], std::make_pair(std::string("ModBusClick"), (QObject*)modbus));

  dialog->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
  // The group stands at item 1 by now, so clicking button 0 is a real change and adds the third
  // call.
  QTest::mouseClick(modbus->Button(0), Qt::LeftButton);
  EXPECT_EQ(handlers.Calls.size(), 3u) << "the operator's choice";
  EXPECT_EQ(modbus->ItemIndex(), 0);
  EXPECT_TRUE(dialog->grab().save("/tmp/forms-rmq1.png"));
}
