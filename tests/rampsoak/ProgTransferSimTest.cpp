// Download and upload of the program set against the simulated controller, with the
// editor's grid, gauge and buttons as the operator sees them.
#include "rampsoak/RampSoakFixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <map>

#include "rampsoak/PROSET.h"
#include "rampsoak/ProgCellText.h"
#include "rampsoak/ProgramFile.h"
#include "sim/SimFault.h"

namespace rampsoaktest {
namespace {

using kvxsim::TSimFault;

// Runs downloads and uploads against a simulated controller and compares its request log with the
// grid, the gauge, the buttons and the messages. A click starts a transfer, RunUntil() moves it on
// until a condition holds, and ProgReading and ProgWriting tell whether it still runs. A download
// reads 19 blocks as steps 54 to 72 of the engine; an upload writes 152 words to registers 0x4668
// to 0x46FF, each after the echo of the one before. Where only later traffic counts, a test keeps
// the size of the log as mark and looks from there.
TEST_F(RampSoakTest, DownloadFillsTheGridWithSignedSetValuesAndEnablesTheButtons) {
  TRampSoakProgram p = SampleProgram();
  p.ProgSV[0] = -15;     // 0xFFF1
  p.ProgSV[1] = -5;      // 0xFFFB
  p.ProgSV[2] = 32767;   // 0x7FFF
  // This link and the 6000 minutes lie beyond the editor's own limits, yet a download keeps and
  // shows them unchanged: 6000 / 60 = 100 hours, so column 2, row 5 reads 100:00.
  p.ProgLinkPattern[3] = 12;
  p.ProgTime[9] = 6000;
  PutInController(p);
  Connect();
  ShowEditor();
  EXPECT_FALSE(Button("WrBt")->isEnabled());
  EXPECT_FALSE(Button("SaveFBt")->isEnabled());
  EXPECT_FALSE(Button("EditPBt")->isEnabled());

  Click("ReadSBt");
  EXPECT_TRUE(ProgressShown());
  EXPECT_EQ(ProgressLabel()->text(), "Load");
  EXPECT_FALSE(Button("ReadFBt")->isEnabled());
  ASSERT_TRUE(RunUntil([this] { return !State().Flags.ProgReading; }));

  EXPECT_EQ(Program(), p);
  EXPECT_EQ(Prog().CellText(1, 2), "-1.5");
  EXPECT_EQ(Prog().CellText(1, 4), "-0.5");
  EXPECT_EQ(Prog().CellText(1, 6), "3276.7");
  EXPECT_EQ(Prog().CellText(4, 19), "Pattern 12");
  EXPECT_EQ(Prog().CellText(2, 5), "100:00");
  EXPECT_EQ(Prog().CellText(1, 1), "7");
  EXPECT_EQ(Prog().CellText(3, 18), "6");
  EXPECT_FALSE(ProgressShown());
  EXPECT_EQ(Gauge()->Progress(), 0);
  for (const char* b : {"WrBt", "SaveFBt", "ReadFBt", "EditPBt", "ReadSBt"})
    EXPECT_TRUE(Button(b)->isEnabled()) << b;
  EXPECT_TRUE(boxes_->Shown.empty());
}

TEST_F(RampSoakTest, DownloadGaugeShows76AfterStep54And100AfterStep71) {
  Connect();
  ShowEditor();
  Click("ReadSBt");
  std::map<int, int> progressWhile;  // step of the read in flight -> gauge
  // The condition is evaluated again and again during the transfer, so it serves as a probe as
  // well. A later sample of the same step replaces the earlier one.
  ASSERT_TRUE(RunUntil([&] {
    if (Main().Engine().InFlightKind() == TRequestKind::Read)
      progressWhile[Main().Engine().InFlightStep()] = Gauge()->Progress();
    return !State().Flags.ProgReading;
  }));
  // While step s + 1 is read the gauge shows the figure of step s.
  EXPECT_EQ(progressWhile.at(54), 0);
  // The figure for step s is s * 100 div 71: step 54 gives 5400 div 71 = 76 and step 71 gives 100.
  // Step 72 would exceed 100; it ends the download and the gauge returns to 0.
  EXPECT_EQ(progressWhile.at(55), 76);
  EXPECT_EQ(progressWhile.at(66), 91);  // 6500 div 71
  EXPECT_EQ(progressWhile.at(72), 100);
  EXPECT_EQ(Gauge()->Progress(), 0);
  EXPECT_FALSE(ProgressShown());
}

TEST_F(RampSoakTest, UploadWritesEachRegisterOfTheWriteMapOnceInOrderAndNothingElse) {
  Connect();
  ShowEditor();
  Download();
  // This must come after the download, which fills the program with the controller's own values.
  Program() = SampleProgram();
  // Drops the traffic of the connect and the download, so the log holds the upload from here on.
  Sim().ClearRequests();
  Click("WrBt");
  EXPECT_EQ(ProgressLabel()->text(), "Writing Now");
  EXPECT_TRUE(ProgressShown());
  ASSERT_TRUE(RunUntil([this] { return !State().Flags.ProgWriting; }));
  EXPECT_FALSE(ProgressShown());
  EXPECT_EQ(Gauge()->Progress(), 0);

  // The read that was on its way at the click may stand first; then the writes, and no
  // read among them.
  const auto& requests = Sim().Requests();
  std::vector<int> written;
  bool readAfterWrite = false;
  for (const auto& r : requests) {
    if (r.IsWrite()) {
      // The flag is looked at only when another write arrives, so the ordinary reads that resume
      // after the last word do not fail the test. This word has just been appended, which makes
      // written.size() - 1 its index in the upload.
      EXPECT_FALSE(readAfterWrite) << "no read goes out during the upload";
      written.push_back(r.Register);
      const TUploadWord w = UploadWord(SampleProgram(), int(written.size()) - 1);
      EXPECT_EQ(r.Value, w.Value) << std::hex << r.Register;
    } else if (!written.empty()) {
      readAfterWrite = true;
    }
  }
  std::vector<int> expected;
  // 0x4668 to 0x46FF are 0x98 = 152 registers. Comparing whole lists catches a gap, a repeat and a
  // wrong order alike.
  for (int r = 0x4668; r <= 0x46FF; ++r) expected.push_back(r);
  EXPECT_EQ(written, expected);

  // Read back, the controller gives the uploaded program.
  Program() = {};
  Download();
  EXPECT_EQ(Program(), SampleProgram());
}

TEST_F(RampSoakTest, UploadGaugeShowsIndexTimes100Div152OnEachAcknowledgement) {
  Connect();
  ShowEditor();
  Download();
  Click("WrBt");
  std::map<int, int> progressAt;
  ASSERT_TRUE(RunUntil([&] {
    // ProgWriteIndex counts the words sent. At 77 the echo handled last came at index 76, so the
    // gauge shows 76 * 100 div 152 = 50; at 152 it shows 151 * 100 div 152 = 99.
    if (State().Flags.ProgWriting) progressAt[State().ProgWriteIndex] = Gauge()->Progress();
    return !State().Flags.ProgWriting;
  }));
  // While word index is on its way the gauge shows the acknowledgement of word index - 1.
  EXPECT_EQ(progressAt.at(2), 0);    // after the acknowledgement at index 1
  EXPECT_EQ(progressAt.at(77), 50);  // at index 76
  EXPECT_EQ(progressAt.at(152), 99);
  EXPECT_EQ(Gauge()->Progress(), 0);
}

TEST_F(RampSoakTest, WriteWhileABoardWriteIsInFlightStartsTheUploadAfterItsEcho) {
  Connect();
  ShowEditor();
  Download();
  // The condition after this waits until the write is the latest request, sent but not yet echoed.
  // That is the moment in which its echo could be taken for an acknowledgement of the upload.
  State().Board.Post(reg::StartPattern, 2);
  ASSERT_TRUE(RunUntil([this] {
    const auto& r = Sim().Requests();
    return !r.empty() && r.back().IsWrite() && r.back().Register == reg::StartPattern;
  }));
  Click("WrBt");  // the board write's echo is still on its way
  // The board write lies before mark, so the next request to go out is found at exactly this
  // index.
  const size_t mark = Sim().Requests().size();
  ASSERT_TRUE(RunUntil([&] { return Sim().Requests().size() > mark; }));
  EXPECT_EQ(Gauge()->Progress(), 0) << "that echo moves no progress";
  EXPECT_TRUE(State().Board.WritePending);
  const auto& next = Sim().Requests()[mark];
  EXPECT_TRUE(next.IsWrite());
  EXPECT_EQ(next.Register, 0x4668) << "the next turn sends word 0";
  ASSERT_TRUE(RunUntil([this] { return !State().Flags.ProgWriting; }));
  // Gives a leftover write time to appear. Exactly 152 writes after mark means the upload and
  // nothing else.
  clock_.Advance(500);
  EXPECT_EQ(Writes(mark).size(), 152u) << "the board write answered is not sent again";
  EXPECT_FALSE(State().Board.WritePending);
}

// A set value entered while the upload runs waits for it, and then goes out.
TEST_F(RampSoakTest, WritePostedDuringTheUploadGoesOutAfterIt) {
  Connect();
  ShowEditor();
  Download();
  Click("WrBt");
  // Stops well inside the upload, with most of the 152 words still to be sent when the panel write
  // is posted.
  ASSERT_TRUE(RunUntil([this] { return State().ProgWriteIndex >= 10; }));
  const size_t mark = Sim().Requests().size();
  State().Board.Post(reg::StartPattern, 3);
  ASSERT_TRUE(RunUntil([this] { return !State().Flags.ProgWriting; }));
  clock_.Advance(500);
  const auto writes = Writes(mark);
  ASSERT_FALSE(writes.empty());
  EXPECT_EQ(writes.back().Register, reg::StartPattern);
  EXPECT_EQ(writes.back().Value, 3);
  ASSERT_GE(writes.size(), 2u);
  EXPECT_EQ(writes[writes.size() - 2].Register, 0x46FF) << "after the upload's last word";
}

TEST_F(RampSoakTest, ReadSettingWhileAReadIsInFlightHandlesThatReplyAsItsOwnStep) {
  Connect();
  ShowEditor();
  // A monitor read is on its way.
  ASSERT_TRUE(RunUntil([this] {
    const auto& r = Sim().Requests();
    return !r.empty() && r.back().IsRead() && Main().Engine().InFlightStep() == 3;
  }));
  Click("ReadSBt");
  // The list begins with the step in flight at the click, still 3. Only changes are appended, so
  // its second entry is the first read sent after that reply.
  std::vector<int> steps = {Main().Engine().InFlightStep()};
  ASSERT_TRUE(RunUntil([&] {
    if (Main().Engine().InFlightStep() != steps.back()) steps.push_back(Main().Engine().InFlightStep());
    return steps.size() == 2;
  }));
  EXPECT_EQ(steps, (std::vector<int>{3, 54})) << "the next read is step 54";
  EXPECT_EQ(Gauge()->Progress(), 0) << "the reply of step 3 moved no progress";
  ASSERT_TRUE(RunUntil([this] { return !State().Flags.ProgReading; }));
}

TEST_F(RampSoakTest, WriteWhileNotConnectedSendsNothingAndTheNextConnectEndsIt) {
  ShowEditor();
  Button("WrBt")->setEnabled(true);  // as after a file load
  Click("WrBt");
  EXPECT_EQ(ProgressLabel()->text(), "Writing Now");
  EXPECT_TRUE(ProgressShown());
  // The upload counts as running and its progress display is shown, but time passing without a
  // connection must not produce a request.
  clock_.Advance(3000);
  EXPECT_TRUE(Sim().Requests().empty());
  // Connecting drops the waiting upload, so a click made earlier does not write a program into the
  // controller connected later.
  Connect();
  EXPECT_FALSE(State().Flags.ProgWriting);
  EXPECT_FALSE(ProgressShown());
  EXPECT_TRUE(Writes().empty());
  // A panel write afterwards goes out as itself.
  State().Board.Post(reg::StartStep, 3);
  // No write was on record just before the post, so front() is the panel's own write.
  ASSERT_TRUE(RunUntil([this] { return !Writes().empty(); }));
  EXPECT_EQ(Writes().front().Register, reg::StartStep);
  EXPECT_EQ(Writes().front().Value, 3);
}

// The two ways the upload is cut short here: the controller refuses a word, or the operator
// disconnects.
struct Interruption {
  const char* name;
  enum { ExceptionReply, Disconnect } how;
};

class UploadInterrupted : public RampSoakTest, public ::testing::WithParamInterface<Interruption> {};

TEST_P(UploadInterrupted, EndsTheUploadSoALaterPanelWriteGoesOutAsItself) {
  Connect();
  ShowEditor();
  Download();
  // The fault is in place before the click and takes effect only when word 40, counted from 0,
  // reaches the controller.
  if (GetParam().how == Interruption::ExceptionReply)
    Sim().InjectFault(TSimFault::Exception(2).OnRegister(0x4668 + 40));
  Click("WrBt");
  // Index 41 means that word 40 has been sent, so both cases break off at about the same place.
  ASSERT_TRUE(RunUntil([this] { return State().ProgWriteIndex >= 41; }));
  if (GetParam().how == Interruption::Disconnect) {
    QTest::mouseClick(Main().StartBt(), Qt::LeftButton);
    EXPECT_FALSE(State().Connected);
  } else {
    ASSERT_TRUE(RunUntil([this] { return !State().Flags.ProgWriting; }));
  }
  EXPECT_FALSE(State().Flags.ProgWriting);
  EXPECT_FALSE(State().Board.WritePending);
  EXPECT_FALSE(ProgressShown());
  // Word 40 was the last one sent when the wait ended; at most one further word may have gone out
  // since.
  EXPECT_LE(State().ProgWriteIndex, 42);

  if (!State().Connected) Connect();
  // Taken after the reconnect, so the panel write must be the only write from here on. An upload
  // that had survived would add its words behind it.
  const size_t mark = Sim().Requests().size();
  State().Board.Post(reg::StartPattern + 1, 4);
  ASSERT_TRUE(RunUntil([&] { return !Writes(mark).empty(); }));
  EXPECT_EQ(Writes(mark).front().Register, reg::StartPattern + 1);
  EXPECT_EQ(Writes(mark).front().Value, 4);
  clock_.Advance(2000);
  EXPECT_EQ(Writes(mark).size(), 1u) << "no upload word follows";
}

INSTANTIATE_TEST_SUITE_P(Cases, UploadInterrupted,
                         ::testing::Values(Interruption{"ExceptionReply", Interruption::ExceptionReply},
                                           Interruption{"Disconnect", Interruption::Disconnect}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rampsoaktest

namespace rampsoaktest {
namespace {

using kvxsim::TSimFault;

// Adds what the fault tests share: the texts of the message boxes, a count of writes to one
// register, and loading a program through a file.
class TransferFaults : public RampSoakTest {
 protected:
  // The message boxes open once reply handling has returned.
  std::vector<std::string> Messages() {
    // Runs the events still waiting, so that boxes opened after reply handling are on record. The
    // result covers the whole test so far, not just the boxes since the last call.
    QCoreApplication::processEvents();
    std::vector<std::string> texts;
    for (const auto& box : boxes_->Shown) {
      EXPECT_EQ(box.Caption, "Message");
      EXPECT_EQ(box.Flags, MB_OK);
      texts.push_back(box.Text.toStdString());
    }
    return texts;
  }
  // Repeats count too, so the result tells how often a word was sent, not whether it arrived.
  size_t WritesOf(int reg, size_t from = 0) {
    size_t n = 0;
    for (const auto& w : Writes(from)) n += w.Register == reg;
    return n;
  }
  // A program file of the set, loaded with "Read File".
  void LoadFile(const TRampSoakProgram& p) {
    ASSERT_TRUE(dir_.isValid());
    const QString path = dir_.filePath("prog.txt");
    TProgFileContent content;
    content.Program = p;
    WriteProgFile(QFile::encodeName(path).toStdString(), content, [](int) {});
    dialogs_->Answer(path);
    // A load that succeeds leaves its own message in boxes_. A test that checks messages
    // afterwards has to allow for it.
    Click("ReadFBt");
  }
  QTemporaryDir dir_;
};

// fault is a function, so each test builds its own fault. sendsOfWord40 includes the first sending
// as well as the repeats.
struct UploadFault {
  const char* name;
  TSimFault (*fault)();
  size_t sendsOfWord40;
  const char* message;  // nullptr: the upload finishes
};

class UploadWithLostReplies : public TransferFaults, public ::testing::WithParamInterface<UploadFault> {};

TEST_P(UploadWithLostReplies, SendsTheWordAgainAndLeavesTheWholeProgramInTheController) {
  const UploadFault& c = GetParam();
  Connect();
  ShowEditor();
  Download();
  Program() = SampleProgram();
  const size_t mark = Sim().Requests().size();
  // Only word 40 is disturbed. Words 0 to 39 go through first, and they are the 40 values named in
  // the message when the upload is given up.
  Sim().InjectFault(c.fault().OnRegister(0x4668 + 40));
  Click("WrBt");
  // A longer limit than the default, because each lost reply has to be waited for before the word
  // is sent again.
  ASSERT_TRUE(RunUntil([this] { return !State().Flags.ProgWriting; }, 60000));
  EXPECT_FALSE(ProgressShown());
  EXPECT_EQ(WritesOf(0x4668 + 40, mark), c.sendsOfWord40);
  for (const auto& w : Writes(mark)) EXPECT_LE(w.Register, 0x46FF);
  if (c.message) {
    EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
    EXPECT_EQ(WritesOf(0x4668 + 41, mark), 0u) << "nothing after the word given up";
    return;
  }
  EXPECT_TRUE(Messages().empty());
  // Every repeat adds one write to the 152: with the reply lost twice it is 152 + 3 - 1 = 154.
  EXPECT_EQ(Writes(mark).size(), 152 + c.sendsOfWord40 - 1);
  // Emptied first, so that the comparison shows what the controller really holds.
  Program() = {};
  Download();
  EXPECT_EQ(Program(), SampleProgram());
}

// A word is sent at most three times. Two lost replies are made good by the third sending, three
// lost requests end the upload. An exception reply is an answer, so the word is not repeated and
// one sending is enough to end it.
INSTANTIATE_TEST_SUITE_P(
    Cases, UploadWithLostReplies,
    ::testing::Values(UploadFault{"RequestLost", [] { return TSimFault::Drop(1); }, 2, nullptr},
                      UploadFault{"ReplyLostTwice", [] { return TSimFault::DropReply(2); }, 3, nullptr},
                      UploadFault{"ReplySpoilt", [] { return TSimFault::CorruptChecksum(1); }, 2, nullptr},
                      UploadFault{"RequestLostThreeTimes", [] { return TSimFault::Drop(3); }, 3,
                                  "Write incomplete: 40 of 152 values written"},
                      UploadFault{"ExceptionReply", [] { return TSimFault::Exception(2); }, 1,
                                  "Write incomplete: 40 of 152 values written"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransferFaults, DisconnectDuringTheUploadSaysHowFarItGot) {
  Connect();
  ShowEditor();
  Download();
  Click("WrBt");
  ASSERT_TRUE(RunUntil([this] { return State().ProgWriteIndex >= 11; }));
  QTest::mouseClick(Main().StartBt(), Qt::LeftButton);
  EXPECT_FALSE(ProgressShown());
  // Eleven words had been sent but only ten echoed; the word in flight at the disconnect does not
  // count as written.
  EXPECT_EQ(Messages(), std::vector<std::string>{"Write incomplete: 10 of 152 values written"});
  EXPECT_EQ(boxes_->Shown.at(0).Owner, &Prog()) << "the editor is open: the box stands over it";
}

// The editor closed while its upload ran: the box stands over the main window.
TEST_F(TransferFaults, UploadEndingWithTheEditorClosedSaysSoOverTheMainWindow) {
  Connect();
  ShowEditor();
  Download();
  Click("WrBt");
  ASSERT_TRUE(RunUntil([this] { return State().ProgWriteIndex >= 11; }));
  // Closing the editor does not end the upload. The message still comes at the disconnect with the
  // same count, and only the window it belongs to changes.
  Prog().close();
  QTest::mouseClick(Main().StartBt(), Qt::LeftButton);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Write incomplete: 10 of 152 values written"});
  EXPECT_EQ(boxes_->Shown.at(0).Owner, &Main());
}

TEST_F(TransferFaults, DownloadReadsALostBlockAgainAndEndsWithTheControllersValues) {
  PutInController(SampleProgram());
  Connect();
  ShowEditor();
  const size_t mark = Sim().Requests().size();
  // Each step reads 8 registers, so 0x2000 + 24 holds the set values of pattern 3, shown in column
  // 4. Two lost replies and the good one make three reads of this block.
  Sim().InjectFault(TSimFault::DropReply(2).OnRegister(0x2000 + 8 * 3));  // step 60
  Download();
  size_t reads = 0;
  for (size_t i = mark; i < Sim().Requests().size(); ++i)
    reads += Sim().Requests()[i].IsRead() && Sim().Requests()[i].Register == 0x2000 + 8 * 3;
  EXPECT_EQ(reads, 3u);
  EXPECT_EQ(Program(), SampleProgram());
  EXPECT_EQ(Prog().CellText(4, 2).toStdString(), SetValueText(SampleProgram().ProgSV[24]));
  EXPECT_TRUE(Messages().empty());
  for (const char* b : {"WrBt", "SaveFBt", "ReadFBt", "EditPBt"}) EXPECT_TRUE(Button(b)->isEnabled()) << b;
}

// A download that ends on a block read again ends inside the ramp/soak block; the scan
// leaves the block there, so no read after the download overwrites an entry made since.
TEST_F(TransferFaults, DownloadEndingOnABlockReadAgainReadsNoBlockAfterIt) {
  PutInController(SampleProgram());
  Connect();
  ShowEditor();
  Sim().InjectFault(TSimFault::DropReply(1).OnRegister(0x2000 + 8 * 3));  // step 60
  Click("ReadSBt");
  State().Flags.TuneScan = true;  // as a connect or an echo after the calibration dialog leaves it
  ASSERT_TRUE(RunUntil([this] { return !State().Flags.ProgReading; }));
  ASSERT_EQ(Program(), SampleProgram());
  const size_t mark = Sim().Requests().size();
  // This is changed in the editor only, so another read of the time blocks would bring the
  // controller's value back.
  Program().ProgTime[63] = 1;  // an entry in the editor's last cell
  clock_.Advance(3000);
  for (size_t i = mark; i < Sim().Requests().size(); ++i) {
    const auto& r = Sim().Requests()[i];
    // The two ranges span the registers a download reads. Reads elsewhere belong to the ordinary
    // scan and are allowed.
    EXPECT_FALSE(r.IsRead() && ((r.Register >= 0x2000 && r.Register < 0x20C0) ||
                                (r.Register >= 0x4668 && r.Register < 0x4680)))
        << std::hex << r.Register;
  }
  EXPECT_EQ(Program().ProgTime[63], 1);
}

TEST_F(TransferFaults, DownloadThatCannotFinishKeepsWriteAndSaveDisabledUntilAWholeLoad) {
  PutInController(SampleProgram());
  Connect();
  ShowEditor();
  // Step 70 refused three times: each refusal restarts the scan, so 71 and 72 wait too.
  Sim().InjectFault(TSimFault::Exception(2, 3).OnRegister(0x2080 + 8 * 5));
  Click("ReadSBt");
  ASSERT_TRUE(RunUntil([this] { return !State().Flags.ProgReading; }, 60000));
  // Steps 54 to 69 came in, which is 16 blocks; 70, 71 and 72 are missing from the 19.
  EXPECT_EQ(Messages(), std::vector<std::string>{"Read incomplete: 16 of 19 blocks read"});
  EXPECT_FALSE(ProgressShown());
  EXPECT_TRUE(Button("ReadSBt")->isEnabled());
  EXPECT_TRUE(Button("ReadFBt")->isEnabled());
  // The program is now part new and part old, so it may be neither written nor saved. The two
  // buttons that can fetch a whole set stay enabled.
  EXPECT_FALSE(Button("WrBt")->isEnabled());
  EXPECT_FALSE(Button("SaveFBt")->isEnabled());

  // A file that does not load whole changes nothing, so the set stays mixed.
  ASSERT_TRUE(dir_.isValid());
  const QString shortFile = dir_.filePath("short.txt");
  {
    // The inner block destroys f before the load, so the three values are on disk by then. A whole
    // file would have 153.
    QFile f(shortFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("0\r\n1  2  \r\n");
  }
  dialogs_->Answer(shortFile);
  Click("ReadFBt");
  EXPECT_FALSE(Button("WrBt")->isEnabled());
  EXPECT_FALSE(Button("SaveFBt")->isEnabled());

  // A whole file replaces the complete set, so no mixture is left and both buttons come back.
  LoadFile(SampleProgram());
  EXPECT_TRUE(Button("WrBt")->isEnabled());
  EXPECT_TRUE(Button("SaveFBt")->isEnabled());
}

// The lock password typed while the upload runs waits for it, and then both halves go
// out in order, before any later write.
TEST_F(TransferFaults, LockPasswordEnteredDuringTheUploadGoesOutWholeAfterIt) {
  Connect();
  ShowEditor();
  Download();
  Click("WrBt");
  ASSERT_TRUE(RunUntil([this] { return State().ProgWriteIndex >= 20; }));
  QTest::mouseClick(Main().Controls().Find("SecretSetupBt"), Qt::LeftButton);
  auto* password = Main().Controls().Get<QLineEdit>("LockPassword");
  ASSERT_NE(password, nullptr);
  QTest::keyClicks(password, "1234");
  QTest::keyClick(password, Qt::Key_Return);
  ASSERT_TRUE(RunUntil([this] { return !State().Flags.ProgWriting; }));
  // Taken as soon as the upload has ended and before time moves on. A half of the password sent
  // earlier would be missing from the list below.
  const size_t mark = Sim().Requests().size();
  // Leaves time for both halves before the next write is posted. Comparing the complete list then
  // rules out a repeat or a foreign write between them.
  clock_.Advance(1000);
  State().Board.Post(reg::StartPattern + 1, 4);
  ASSERT_TRUE(RunUntil([&] { return WritesOf(reg::StartPattern + 1, mark) > 0; }));

  std::vector<std::pair<int, int>> writes;
  for (const auto& w : Writes(mark)) writes.push_back({w.Register, w.Value});
  const std::vector<std::pair<int, int>> expected = {{0x4642, 0}, {0x4643, 1234}, {reg::StartPattern + 1, 4}};
  EXPECT_EQ(writes, expected);
}

TEST_F(TransferFaults, WriteOfAValueThatDoesNotFitSendsNothing) {
  Connect();
  ShowEditor();
  TRampSoakProgram p = SampleProgram();
  // Neither this value nor the time below fits into 16 bits, which end at 65535. The single
  // message names only this one: index 8 is pattern 1, step 0, and 70000 tenths read 7000.0.
  p.ProgSV[8] = 70000;
  p.ProgTime[20] = 70000;
  LoadFile(p);
  ASSERT_EQ(Program(), p) << "the file load keeps the values as read";
  // The file load has already left a message, so the refusal is recognised as the one box added
  // after this count.
  const size_t shown = Messages().size();
  const size_t mark = Sim().Requests().size();
  Click("WrBt");
  clock_.Advance(3000);
  EXPECT_TRUE(Writes(mark).empty());
  EXPECT_FALSE(State().Flags.ProgWriting);
  EXPECT_FALSE(ProgressShown());
  const std::vector<std::string> texts = Messages();
  ASSERT_EQ(texts.size(), shown + 1);
  EXPECT_EQ(texts.back(), "Pattern 1, Set Value 0: 7000.0 does not fit the controller");
}

}  // namespace
}  // namespace rampsoaktest
