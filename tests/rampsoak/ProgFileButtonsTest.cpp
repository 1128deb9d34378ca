// "Save to ..." and "Read File": the dialogs, the overwrite question, the messages and the
// progress display, and a load that fails leaving the program as it was.
#include "rampsoak/RampSoakFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "rampsoak/PROSET.h"
#include "rampsoak/ProgramFile.h"

namespace rampsoaktest {
namespace {

using TKind = TRecordingMessageBoxes::TKind;

// Presses the editor's save and read buttons and checks the file, the boxes, the progress display
// and the program afterwards. File dialogs and message boxes are recorded instead of shown: a test
// sets the answers first and then clicks, and the save or load is over when the click returns.
// Files live in a temporary directory that is removed with the fixture. Expected contents come
// from FormatProgFile(), so the tests cover what the buttons hand over, not the layout of the
// file.
class FileButtons : public RampSoakTest {
 protected:
  void SetUp() override {
    RampSoakTest::SetUp();
    ASSERT_TRUE(dir_.isValid());
    Program() = SampleProgram();
    ShowEditor();
    Prog().ShowProgTable();
  }
  QString Path(const char* name) { return dir_.filePath(name); }
  // A file that cannot be opened gives "<missing>" and not an empty array, so a save that wrote
  // nothing is not taken for an empty file.
  static QByteArray Content(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }
  // WriteOnly empties an existing file first. The bytes are complete on disk once f is destroyed
  // at the end of the call.
  static void Put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  void ExpectOnlyMessage(const char* text) {
    // This must be an ASSERT, because the lines after it index the first box.
    ASSERT_EQ(boxes_->Shown.size(), 1u);
    EXPECT_EQ(boxes_->Shown[0].Kind, TKind::Message);
    EXPECT_EQ(boxes_->Shown[0].Text, text);
    EXPECT_EQ(boxes_->Shown[0].Caption, "Message");
    EXPECT_EQ(boxes_->Shown[0].Flags, MB_OK);
  }
  std::string Formatted(int startPattern, const TRampSoakProgram& p) {
    TProgFileContent c;
    c.StartPattern = startPattern;
    c.Program = p;
    return FormatProgFile(c);
  }
  QTemporaryDir dir_;
};

TEST_F(FileButtons, SaveWritesTheProgramAndTheStartPatternAndSaysSo) {
  // Pattern 3 instead of the initial 0 shows that the start pattern in the file is taken from this
  // combo box.
  Combo("ProgStart")->SetItemIndex(3);
  dialogs_->Answer(Path("prog.txt"));
  Click("SaveFBt");
  ASSERT_EQ(dialogs_->Shown.size(), 1u);
  EXPECT_TRUE(dialogs_->Shown[0].Save);
  EXPECT_EQ(dialogs_->Shown[0].Filter, "Text files (*.txt)|*.TXT");
  EXPECT_EQ(dialogs_->Shown[0].DefaultExt, "txt");
  EXPECT_EQ(Content(Path("prog.txt")).toStdString(), Formatted(3, SampleProgram()));
  ExpectOnlyMessage("Write to file success");
  EXPECT_EQ(Prog().ProgFileName(), "prog.txt");
  EXPECT_FALSE(ProgressShown());
  EXPECT_EQ(Gauge()->Progress(), 0);
  EXPECT_EQ(Program(), SampleProgram());
}

struct OverwriteCase {
  const char* name;
  int answer;
  bool written;
};

class Overwrite : public FileButtons, public ::testing::WithParamInterface<OverwriteCase> {};

TEST_P(Overwrite, AsksWithTheShortNameAndOnlyOkReplacesTheFile) {
  Put(Path("old.txt"), "old content\r\n");
  boxes_->Answer(GetParam().answer);
  dialogs_->Answer(Path("old.txt"));
  Click("SaveFBt");
  // The question is the first box recorded. OK adds a second one that reports the success; after
  // Cancel the old bytes remain and no other box follows.
  ASSERT_GE(boxes_->Shown.size(), 1u);
  EXPECT_EQ(boxes_->Shown[0].Kind, TKind::Confirm);
  EXPECT_EQ(boxes_->Shown[0].Text, "Over write : old.txt");
  if (GetParam().written) {
    EXPECT_EQ(Content(Path("old.txt")).toStdString(), Formatted(0, SampleProgram()));
    ASSERT_EQ(boxes_->Shown.size(), 2u);
    EXPECT_EQ(boxes_->Shown[1].Text, "Write to file success");
  } else {
    EXPECT_EQ(Content(Path("old.txt")), "old content\r\n");
    EXPECT_EQ(boxes_->Shown.size(), 1u);
  }
  EXPECT_FALSE(ProgressShown());
}

INSTANTIATE_TEST_SUITE_P(Cases, Overwrite,
                         ::testing::Values(OverwriteCase{"Ok", IDOK, true},
                                           OverwriteCase{"Cancel", IDCANCEL, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileButtons, CancelledDialogsChangeNothing) {
  dialogs_->Cancel();
  Click("SaveFBt");
  dialogs_->Cancel();
  Click("ReadFBt");
  EXPECT_EQ(dialogs_->Shown.size(), 2u);
  EXPECT_FALSE(dialogs_->Shown[1].Save);
  EXPECT_TRUE(boxes_->Shown.empty());
  EXPECT_TRUE(QDir(dir_.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(FileButtons, ASaveIntoAMissingFolderShowsTheErrorAndNoSuccess) {
  dialogs_->Answer(Path("no/such/folder/prog.txt"));
  Click("SaveFBt");
  ASSERT_EQ(boxes_->Shown.size(), 1u);
  EXPECT_EQ(boxes_->Shown[0].Kind, TKind::Error);
  // The wording is left open; the test asks only that the error box says something.
  EXPECT_FALSE(boxes_->Shown[0].Text.isEmpty());
  EXPECT_FALSE(ProgressShown());
  EXPECT_EQ(Gauge()->Progress(), 0);
}

TEST_F(FileButtons, LoadReplacesProgramGridAndStartPatternWithoutPostingAndSaysSo) {
  TRampSoakProgram p = SampleProgram();
  // 1000 minutes are 16 hours 40. The grid limits the hours to 15 and keeps 1000 % 60 = 40
  // minutes, so it reads 15:40 while the program holds 1000.
  p.ProgTime[0] = 1000;
  p.ProgSV[1] = -5;
  p.ProgLinkPattern[2] = 9;
  Put(Path("load.txt"), QByteArray::fromStdString(Formatted(3, p)));
  // Emptied so that the match with p further down can only come from the file.
  Program() = {};
  dialogs_->Answer(Path("load.txt"));
  Click("ReadFBt");
  ExpectOnlyMessage("Load file data success");
  EXPECT_EQ(Program(), p);
  EXPECT_EQ(Prog().CellText(1, 3), "15:40") << "at most 15 hours from a file";
  EXPECT_EQ(Program().ProgTime[0], 1000);
  EXPECT_EQ(Prog().CellText(1, 4), "-0.5");
  EXPECT_EQ(Prog().CellText(3, 19), "Run Stop");
  EXPECT_EQ(Combo("ProgStart")->currentText(), "Pattern 3");
  EXPECT_FALSE(State().Board.WritePending) << "the start pattern from a file is not written";
  EXPECT_FALSE(ProgressShown());
  for (const char* b : {"WrBt", "SaveFBt", "ReadFBt", "EditPBt"}) EXPECT_TRUE(Button(b)->isEnabled()) << b;
}

struct FailedLoad {
  const char* name;
  const char* content;  // nullptr: no file
  TKind kind;
  const char* text;
};

class LoadFailure : public FileButtons, public ::testing::WithParamInterface<FailedLoad> {};

TEST_P(LoadFailure, LeavesTheProgramTheGridAndTheStartPatternAsTheyWere) {
  const FailedLoad& c = GetParam();
  // The files of this suite that begin with a number carry start pattern 1, so a load that got as
  // far as setting it would show as a change from 6.
  Combo("ProgStart")->SetItemIndex(6);
  if (c.content) Put(Path("bad.txt"), c.content);
  const QString cell = Prog().CellText(2, 6);
  dialogs_->Answer(Path("bad.txt"));
  Click("ReadFBt");
  ASSERT_EQ(boxes_->Shown.size(), 1u);
  EXPECT_EQ(boxes_->Shown[0].Kind, c.kind);
  EXPECT_EQ(boxes_->Shown[0].Text, c.text);
  if (c.kind == TKind::Message) {
    EXPECT_EQ(boxes_->Shown[0].Caption, "Message");
  }
  EXPECT_EQ(Program(), SampleProgram());
  EXPECT_EQ(Prog().CellText(2, 6), cell);
  EXPECT_EQ(Combo("ProgStart")->ItemIndex(), 6);
  EXPECT_FALSE(ProgressShown());
  for (const char* b : {"WrBt", "SaveFBt", "ReadFBt", "EditPBt"}) EXPECT_TRUE(Button(b)->isEnabled()) << b;
}

// A file needs the start pattern and 152 program values, 153 in all, so this one is one short. The
// next string adds "abc" as number 153: it passes the count and fails only at the conversion. It
// copies this string at start-up, so this one must be defined first.
const std::string Values152 = [] {
  std::string s;
  for (int i = 0; i < 152; ++i) s += "1 ";
  return s;
}();
const std::string Values153BadLast = Values152 + "abc ";
// A whole program of another start pattern, padded with blanks to one byte above 1 MiB.
const std::string OverOneMiB = [] {
  TProgFileContent other;
  other.StartPattern = 1;
  std::string s = FormatProgFile(other);
  // (1 << 20) + 1 = 1048577 bytes. The padding adds no values, so only the size is left to object
  // to.
  s.resize((1 << 20) + 1, ' ');
  return s;
}();

// The rows keep bare c_str() pointers, so the strings above must outlive the tests; temporaries
// would leave the pointers dangling.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadFailure,
    ::testing::Values(
        FailedLoad{"Missing", nullptr, TKind::Message, "File not exist, Can not open file !"},
        FailedLoad{"Empty", "", TKind::Message, "Data length error !"},
        FailedLoad{"Values152", Values152.c_str(), TKind::Message, "Data length error !"},
        FailedLoad{"OverOneMiB", OverOneMiB.c_str(), TKind::Message, "Data length error !"},
        FailedLoad{"BadToken", Values153BadLast.c_str(), TKind::Error,
                   "'abc' is not a valid integer value"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rampsoaktest
