// Every message, confirmation and error box is owned by the window whose action raised it,
// so that closing the box leaves that window in front: the editor, the serial-settings
// dialog, the calibration dialog, the lock-code dialog or the main window.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "AppFixture.h"
#include "FileFaults.h"
#include "app/PortMapStart.h"
#include "app/RMQSET.h"
#include "platform/NumEdit.h"
#include "rampsoak/PROSET.h"
#include "service/KVXSET.h"
#include "service/SECSET.h"
#include "service/ServiceSettingsStart.h"

namespace {

using TKind = TRecordingMessageBoxes::TKind;

// Extends the program fixture with a recorder for the file dialogs and with short forms for the
// clicks and typing that the cases share.
class BoxOwner : public AppFixture {
 protected:
  // The file dialogs are replaced here, before a case calls Start. The message boxes are not ready
  // yet at this point, since boxes_ is set only when CreateProgram runs.
  void SetUp() override {
    AppFixture::SetUp();
    dialogs_ = RecordFileDialogs(module_);
  }

  TProg& prog() { return *windows_.Prog; }
  TTUNE& tune() { return *windows_.TUNE; }
  TSECRET& secret() { return *windows_.SECRET; }

  // The editor with its table shown, where the file buttons act.
  void ShowEditor() {
    // The button opens the editor window as a user would; the table is then brought up by a direct
    // call.
    QTest::mouseClick(main().Controls().Find("ProgramBt"), Qt::LeftButton);
    prog().ShowProgTable();
  }
  void ClickInEditor(const char* button) {
    QTest::mouseClick(prog().Controls().Require<QPushButton>(button), Qt::LeftButton);
  }
  // Selecting everything first makes the typed text replace the old content instead of adding to
  // it. The Return key then commits the entry, which is the moment a bad value raises its box.
  static void TypeAndEnter(QLineEdit* edit, const char* text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
  }

  // Not owned: the module holds the recorder, so this pointer is good only while
  // module_.FileDialogs is left in place.
  TRecordingFileDialogs* dialogs_ = nullptr;
};

// Declared ahead because the case table names the fixture in a function pointer, while the fixture
// takes the case type as its parameter.
class BoxOwnerCases;

// One row of the table. raise is a plain function pointer, so a lambda given for it cannot
// capture; it works through the fixture passed to it.
struct TOwnerCase {
  const char* name;
  // Raises the box; returns the window expected to own it.
  QWidget* (*raise)(BoxOwnerCases&);
  TKind kind;
  const char* text;  // nullptr: any text
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the raw
// bytes of the struct.
void PrintTo(const TOwnerCase& c, std::ostream* os) { *os << c.name; }

// The raise functions are not members, so they reach only the names made public below. A case that
// needs another protected step must have it added to the list.
class BoxOwnerCases : public BoxOwner, public ::testing::WithParamInterface<TOwnerCase> {
 public:
  // The cases run the protected steps of the fixture.
  using BoxOwner::boxes_;
  using BoxOwner::ClickInEditor;
  using BoxOwner::ConnectAndRun;
  using BoxOwner::cwd_;
  using BoxOwner::dialogs_;
  using BoxOwner::main;
  using BoxOwner::module_;
  using BoxOwner::prog;
  using BoxOwner::PutSettingsFile;
  using BoxOwner::rmq;
  using BoxOwner::secret;
  using BoxOwner::ShowEditor;
  using BoxOwner::Start;
  using BoxOwner::tune;
  using BoxOwner::TypeAndEnter;
};

// The case starts the program itself, so boxes_ is null until raise has run and may be read only
// after it.
TEST_P(BoxOwnerCases, TheWindowWhoseActionRaisedTheBoxOwnsIt) {
  const TOwnerCase& c = GetParam();
  QWidget* owner = c.raise(*this);
  // A fatal assertion inside a helper, such as the one in PutSettingsFile, returns from that
  // helper alone. This check ends the test as well.
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(owner, nullptr);
  // Exactly one box is allowed, so a case whose preparation raises a box must clear Shown before
  // the step under test. The fatal check also guards the index 0 used below.
  ASSERT_EQ(boxes_->Shown.size(), 1u);
  EXPECT_EQ(boxes_->Shown[0].Kind, c.kind);
  if (c.text) {
    EXPECT_EQ(boxes_->Shown[0].Text, c.text);
  }
  // Windows are compared by address; the object name serves only the failure message.
  EXPECT_EQ(boxes_->Shown[0].Owner, owner) << "owned by "
                                           << (boxes_->Shown[0].Owner
                                                   ? boxes_->Shown[0].Owner->objectName().toStdString()
                                                   : std::string("nobody"));
}

// Saves to a new file and leaves the success message as the one box recorded. It is a case of its
// own and also the preparation for the cases that need prog.txt to exist.
QWidget* SaveProgram(BoxOwnerCases& t) {
  t.Start();
  t.ShowEditor();
  t.dialogs_->Answer(t.cwd_.filePath("prog.txt"));
  t.ClickInEditor("SaveFBt");
  return &t.prog();
}

INSTANTIATE_TEST_SUITE_P(
    Windows, BoxOwnerCases,
    ::testing::Values(
        TOwnerCase{"EditorWriteSuccess", SaveProgram, TKind::Message, "Write to file success"},
        TOwnerCase{"EditorOverwriteQuestion",
                   [](BoxOwnerCases& t) -> QWidget* {
                     QWidget* editor = SaveProgram(t);
                     // Drops the success message of the first save, so that only the question of
                     // the second save is counted.
                     t.boxes_->Shown.clear();
                     // The question is answered with cancel, and the test expects no further box
                     // after it.
                     t.boxes_->Answer(IDCANCEL);
                     t.dialogs_->Answer(t.cwd_.filePath("prog.txt"));
                     t.ClickInEditor("SaveFBt");
                     return editor;
                   },
                   TKind::Confirm, "Over write : prog.txt"},
        TOwnerCase{"EditorWriteError",
                   [](BoxOwnerCases& t) -> QWidget* {
                     t.Start();
                     t.ShowEditor();
                     t.dialogs_->Answer(t.cwd_.filePath("prog.txt"));
                     // Set after the editor is up, so that only the click meets the zero file-size
                     // limit. The object goes when the lambda returns, so the limit is lifted
                     // before the test checks the box.
                     TScopedNoFileGrowth noGrowth;
                     t.ClickInEditor("SaveFBt");
                     return &t.prog();
                   },
                   TKind::Error, nullptr},
        TOwnerCase{"EditorLoadSuccess",
                   [](BoxOwnerCases& t) -> QWidget* {
                     // Loading needs a file in the program's own format, so one is saved first and
                     // its message cleared.
                     QWidget* editor = SaveProgram(t);
                     t.boxes_->Shown.clear();
                     t.dialogs_->Answer(t.cwd_.filePath("prog.txt"));
                     t.ClickInEditor("ReadFBt");
                     return editor;
                   },
                   TKind::Message, "Load file data success"},
        TOwnerCase{"EditorMissingFile",
                   [](BoxOwnerCases& t) -> QWidget* {
                     t.Start();
                     t.ShowEditor();
                     // The working folder is new for each test and nothing creates none.txt in it.
                     t.dialogs_->Answer(t.cwd_.filePath("none.txt"));
                     t.ClickInEditor("ReadFBt");
                     return &t.prog();
                   },
                   TKind::Message, "File not exist, Can not open file !"},
        TOwnerCase{"SerialSettingsWriteError",
                   [](BoxOwnerCases& t) -> QWidget* {
                     t.Start();
                     t.ConnectAndRun();
                     t.main().CommSetupBtClick(nullptr);
                     // Starting and connecting are done by now; the limit covers only what the OK
                     // button writes.
                     TScopedNoFileGrowth noGrowth;
                     t.rmq().OKBt1()->click();
                     return &t.rmq();
                   },
                   TKind::Error, nullptr},
        TOwnerCase{"CalibrationEntryError",
                   [](BoxOwnerCases& t) -> QWidget* {
                     t.Start();
                     t.tune().show();
                     t.TypeAndEnter(t.tune().Edit(1), ".");  // no digits for an integer
                     return &t.tune();
                   },
                   TKind::Error, "'' is not a valid integer value"},
        TOwnerCase{"LockCodeEntryError",
                   [](BoxOwnerCases& t) -> QWidget* {
                     t.Start();
                     t.secret().show();
                     t.TypeAndEnter(t.secret().ChangeSecret(), ".");
                     return &t.secret();
                   },
                   TKind::Error, "'' is not a valid integer value"},
        TOwnerCase{"MainWindowNoPort",
                   [](BoxOwnerCases& t) -> QWidget* {
                     // An empty port list in the registry data leaves no port to open, so the
                     // click ends in the message.
                     t.Start({});
                     t.main().StartBt()->click();
                     return &t.main();
                   },
                   TKind::Message, "Com port not exist"},
        TOwnerCase{"MainWindowSettingsFile",
                   [](BoxOwnerCases& t) -> QWidget* {
                     // The file must be in the working folder before Start, because the box comes
                     // up while the program starts. It is still caught, since CreateProgram puts
                     // the recorder in before it creates the windows.
                     t.PutSettingsFile("12 34\r\n");
                     t.Start();
                     return &t.main();
                   },
                   TKind::Error, "'12 34' is not a valid integer value"},
        TOwnerCase{"MainWindowLockPasswordError",
                   [](BoxOwnerCases& t) -> QWidget* {
                     t.Start();
                     t.main().Controls().Require<QPushButton>("SecretSetupBt")->click();
                     t.TypeAndEnter(t.main().Controls().Require<QLineEdit>("LockPassword"), ".");
                     return &t.main();
                   },
                   TKind::Error, "'' is not a valid integer value"},
        TOwnerCase{"MainWindowPortMap",
                   [](BoxOwnerCases& t) -> QWidget* {
                     t.Start();
                     TComPortsLoad load;
                     load.MapPath = "ports.conf";
                     load.MalformedLines = {2};
                     ReportPortMapFaults(t.module_, load);
                     return &t.main();
                   },
                   TKind::Message, nullptr},
        TOwnerCase{"MainWindowServiceSettings",
                   [](BoxOwnerCases& t) -> QWidget* {
                     t.Start();
                     // Built by hand in the same way: one faulty setting name is enough to raise
                     // the message, and service.conf is only a name here.
                     TServiceSettingsRead read;
                     read.Faults = {"TuneOpenCode"};
                     UseServiceSettings(t.module_, read, "service.conf");
                     return &t.main();
                   },
                   TKind::Message, nullptr}),
    [](const ::testing::TestParamInfo<TOwnerCase>& info) { return std::string(info.param.name); });

}  // namespace
