// Every control reaches its handler with itself as the sender; programmatic changes
// of combo boxes reach none.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <map>
#include <set>

#include "MainProgTestFixture.h"
#include "platform/ClickPanel.h"
#include "platform/ComboBox.h"
#include "platform/NumEdit.h"

// Sends simulated keys, clicks and list choices to the controls and reads from the recording
// handlers what arrived, from whom and how often. Many controls share one handler, so the sender
// is the only thing that tells them apart, and most checks compare it or count distinct senders.
// Other tests cover list changes made by the program, exceptions thrown in handlers and a window
// built with no handlers. Calls piles up during a test, so it is cleared wherever a later step
// counts from zero.
TEST_F(MainProgForm, EnterInANumericEditReachesRangeHi1KeyPress) {
  auto* edit = index.Get<TNumEdit>("RangeHi1");
  QTest::keyClick(edit, Qt::Key_Return);
  ASSERT_EQ(handlers.Calls.size(), 1u);
  EXPECT_EQ(handlers.Calls[0].Handler, "RangeHi1KeyPress");
  EXPECT_EQ(handlers.Calls[0].Sender, edit);
  EXPECT_EQ(handlers.Calls[0].Key, 13);

  handlers.Calls.clear();
  QTest::keyClicks(index.Get<TNumEdit>("ALM2Hi1"), "4");
  ASSERT_EQ(handlers.Calls.size(), 1u);
  EXPECT_EQ(handlers.Calls[0].Key, '4');
  EXPECT_EQ(index.Get<TNumEdit>("ALM2Hi1")->Text(), "4.04") << "a passed key is typed";

  // The recorder sets this key to 0 in the handler, and PB1 must then keep its text unchanged.
  handlers.SwallowKey = '7';
  QTest::keyClicks(index.Get<TNumEdit>("PB1"), "7");
  EXPECT_EQ(index.Get<TNumEdit>("PB1")->Text(), "47.5") << "a swallowed key is not typed";
}

// Drives every control in the index by the input its kind responds to and gathers the distinct
// senders for each handler. A control without a handler leaves Calls empty and adds nothing.
TEST_F(MainProgForm, EveryControlReachesItsHandler) {
  std::map<std::string, std::set<QObject*>> senders;
  for (QWidget* w : index.All()) {
    handlers.Calls.clear();
    // Must come before the QLineEdit branch: LockPassword is both, and as a TNumEdit it gets the
    // Return key here.
    if (auto* e = qobject_cast<TNumEdit*>(w)) {
      QTest::keyClick(e, Qt::Key_Return);
    } else if (auto* p = qobject_cast<TClickPanel*>(w)) {
      QTest::mouseClick(p, Qt::LeftButton, {}, QPoint(2, 2));
      // Panels get both kinds of click because some answer a click and others a double click.
      // Repeated calls do no harm, as senders are kept in a set.
      QTest::mouseDClick(p, Qt::LeftButton, {}, QPoint(2, 2));
    } else if (auto* c = qobject_cast<TComboBox*>(w)) {
      // Emits the signal of a user's choice directly; setting the index from the program would
      // raise nothing.
      emit c->activated(0);
    } else if (auto* b = qobject_cast<QPushButton*>(w)) {
      b->click();
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
      QTest::mouseDClick(l, Qt::LeftButton);
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
      QTest::mouseDClick(e, Qt::LeftButton);
      QTest::keyClicks(e, "1");
    }
    for (const TRecordedCall& call : handlers.Calls) {
      EXPECT_EQ(call.Sender, w) << call.Handler;
      senders[call.Handler].insert(call.Sender);
    }
  }
  // Numbers of distinct controls, not of calls. Input1Change has 20: eight Input, eight ALM1Mode
  // and four ALM2Mode lists.
  const std::pair<const char*, size_t> expected[] = {
      {"RangeHi1KeyPress", 208}, {"RUN1Click", 144},        {"Input1Change", 20},
      {"AT1Click", 16},          {"ProgDispSV2Change", 16}, {"DEGCClick", 2},
      {"VersionPLDblClick", 3},  {"PasswordChange", 1},     {"LockPasswordKeyPress", 1},
      {"SecretSetupBtClick", 1}, {"StartBtClick", 1},       {"ProgramBtClick", 1},
      {"CommSetupBtClick", 1}};
  for (const auto& [handler, count] : expected)
    EXPECT_EQ(senders[handler].size(), count) << handler;
  // operator[] above has added an entry for each expected handler, even one never called, so a
  // larger size can only come from a handler not in the list.
  EXPECT_EQ(senders.size(), std::size(expected)) << "no other handler is called";

  EXPECT_TRUE(senders["VersionPLDblClick"].count(Find("VersionLB")));
  EXPECT_TRUE(senders["VersionPLDblClick"].count(Find("Version")));
  EXPECT_TRUE(senders["DEGCClick"].count(Find("DEGF")));
  EXPECT_TRUE(senders["RUN1Click"].count(Find("LevelRUN3")));
  EXPECT_TRUE(senders["ProgDispSV2Change"].count(Find("LevelProgDispSV8")));
  EXPECT_TRUE(senders["Input1Change"].count(Find("ALM2Mode4")));
}

TEST_F(MainProgForm, ClickOnAButtonPanelReachesRUN1Click) {
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  auto* run = index.Get<TClickPanel>("RUN1");
  QTest::mouseClick(run, Qt::LeftButton);
  ASSERT_EQ(handlers.Calls.size(), 1u);
  EXPECT_EQ(handlers.Calls[0].Handler, "RUN1Click");
  EXPECT_EQ(handlers.Calls[0].Sender, run);
}

TEST_F(MainProgForm, ComboChangesFromTheProgramRaiseNothing) {
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  for (const char* name : {"Input1", "ALM1Mode8", "ALM2Mode2", "ProgDispSV3", "LevelProgDispSV1",
                           "ComBaudrate"}) {
    auto* combo = index.Get<TComboBox>(name);
    // Index 2 followed by 1 asks for a real change whatever index the list starts with.
    combo->SetItemIndex(2);
    combo->SetItemIndex(1);
    combo->SetItemIndex(20);
  }
  EXPECT_TRUE(handlers.Calls.empty());

  auto* input = index.Get<TComboBox>("Input1");
  input->setFocus();
  // Starts from a known item, so that one Down key lands on item 1. The single call expected below
  // also shows that this line raised none.
  input->SetItemIndex(0);
  QTest::keyClick(input, Qt::Key_Down);
  ASSERT_EQ(handlers.Calls.size(), 1u);
  EXPECT_EQ(handlers.Calls[0].Handler, "Input1Change");
  EXPECT_EQ(handlers.Calls[0].Sender, input);
  EXPECT_EQ(input->ItemIndex(), 1);
}

// Two typed characters and the clear make three calls. Unlike the lists, this edit also reports a
// change made by the program.
TEST_F(MainProgForm, PasswordChangeRunsOnEveryChangeOfItsText) {
  auto* password = index.Get<QLineEdit>("Password");
  QTest::keyClicks(password, "ab");
  password->clear();
  EXPECT_EQ(handlers.Calls.size(), 3u);
  for (const TRecordedCall& c : handlers.Calls) EXPECT_EQ(c.Handler, "PasswordChange");
}

// A handler that fails ends there: its message goes to the error box and the toolkit's
// event dispatch never sees the exception (key press, panel click, button click).
TEST_F(MainProgForm, ErrorsEscapingAHandlerAreShownNotThrownOn) {
  handlers.Throw = true;
  QTest::keyClick(Find("RangeHi3"), Qt::Key_Return);
  QTest::mouseClick(Find("RUN2"), Qt::LeftButton);
  QTest::mouseClick(Find("StartBt"), Qt::LeftButton);
  // Compares the whole list, so each failure must be reported exactly once and in the order of the
  // events.
  EXPECT_EQ(handlers.EscapedErrors,
            (std::vector<std::string>{"RangeHi1KeyPress failed", "RUN1Click failed",
                                      "StartBtClick failed"}));
}

// A null handlers pointer is allowed: events on the controls must then pass without a crash, and
// Return leaves the edit's text as it was.
TEST(MainProgFormWithoutHandlers, BuildsUnwired) {
  QWidget window;
  TControlIndex index;
  BuildMainProgForm(&window, index, nullptr);
  QTest::keyClick(index.Get<TNumEdit>("RangeHi1"), Qt::Key_Return);
  QTest::mouseClick(index.Get<TClickPanel>("RUN1"), Qt::LeftButton);
  EXPECT_EQ(index.Get<TNumEdit>("RangeHi1")->Text(), "1300.0");
}
