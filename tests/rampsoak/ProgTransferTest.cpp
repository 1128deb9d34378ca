// The transfer logic without windows: cell texts, the upload's write map, the storing
// of download replies, the progress figures and the acknowledgement rule.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

#include "link/Scheduler.h"
#include "rampsoak/ProgCellText.h"
#include "rampsoak/ProgGrid.h"
#include "rampsoak/ProgTransfer.h"

namespace {

// Takes the place of the form in these tests: it implements the view interface by writing each
// call down. Cells and Enabled keep the latest value per key, while Progress and Messages keep the
// whole sequence, so a test can check the order of the calls as well as the final state.
class TRecordingView : public IProgTransferView {
 public:
  void SetCell(int col, int row, const std::string& text) override { Cells[{col, row}] = text; }
  // A button that was not touched has no entry here. Tests use count() to tell "left alone" from
  // "disabled"; at() throws for such a button.
  void SetButtonEnabled(TProgButton b, bool enabled) override { Enabled[b] = enabled; }
  void ShowProgress(const std::string& caption) override {
    Caption = caption;
    Shown = true;
  }
  void SetProgress(int percent) override { Progress.push_back(percent); }
  // The pushed 0 marks the hiding in the same list as the percentages, so the last real figure of
  // a finished transfer stands at size() - 2.
  void HideProgress() override {
    Shown = false;
    Progress.push_back(0);
  }
  void ShowMessage(const std::string& text) override { Messages.push_back(text); }
  std::vector<std::string> Messages;
  std::map<std::pair<int, int>, std::string> Cells;
  std::map<TProgButton, bool> Enabled;
  std::string Caption;
  bool Shown = false;
  std::vector<int> Progress;
};

struct TextCase {
  const char* name;
  std::string (*format)(int32_t);
  int32_t value;
  const char* text;
};

// These wrappers share the one signature that TextCase::format can point to. TimeText is called
// with one argument and with two, so a single pointer type could not serve both uses.
std::string Link(int32_t v) { return LinkText(v); }
std::string Sv(int32_t v) { return SetValueText(v); }
std::string Time(int32_t v) { return TimeText(v); }
// With the limit, the hours stop at 15 and the minutes stay: 1000 minutes are 16:40 and show as
// "15:40", 65535 minutes are 1092:15 and show as "15:15".
std::string FileTime(int32_t v) { return TimeText(v, FileTimeMaxHours); }

class CellTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(CellTexts, ShowTheValueAsTheGridDoes) {
  EXPECT_EQ(GetParam().format(GetParam().value), GetParam().text);
}

// Set values are in tenths. -5 checks that the sign survives a whole part of zero ("-0.5"), and
// INT32_MIN that the text does not depend on negating the value in 32 bits, where it has no
// positive counterpart. Links 8 and 9 have words of their own, while a link out of range such as
// 12 still shows as a pattern number.
INSTANTIATE_TEST_SUITE_P(
    Cases, CellTexts,
    ::testing::Values(TextCase{"Link3", Link, 3, "Pattern 3"}, TextCase{"Link12", Link, 12, "Pattern 12"},
                      TextCase{"LinkEnd", Link, 8, "Prog End"}, TextCase{"LinkStop", Link, 9, "Run Stop"},
                      TextCase{"Sv2505", Sv, 2505, "250.5"}, TextCase{"Sv0", Sv, 0, "0.0"},
                      TextCase{"SvMinus5", Sv, -5, "-0.5"}, TextCase{"SvMinus15", Sv, -15, "-1.5"},
                      TextCase{"SvMax", Sv, 32767, "3276.7"}, TextCase{"SvMin", Sv, -32768, "-3276.8"},
                      TextCase{"Sv32BitMin", Sv, INT32_MIN, "-214748364.8"},
                      TextCase{"Time5", Time, 5, "00:05"}, TextCase{"Time125", Time, 125, "02:05"},
                      TextCase{"Time960", Time, 960, "16:00"}, TextCase{"Time6000", Time, 6000, "100:00"},
                      TextCase{"FileTime95", FileTime, 95, "01:35"},
                      TextCase{"FileTime1000", FileTime, 1000, "15:40"},
                      TextCase{"FileTime65535", FileTime, 65535, "15:15"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UploadWords, FollowTheWriteMapAndCoverEachRegisterOnce) {
  // Each array gets its own number range (100s, 200s, 300s, 1000s, 2000s), so a word taken from
  // the wrong array or the wrong index cannot match by accident.
  TRampSoakProgram p;
  for (int i = 0; i < 8; ++i) {
    p.ProgStepMax[i] = 100 + i;
    p.ProgLoopCount[i] = 200 + i;
    p.ProgLinkPattern[i] = 300 + i;
  }
  for (int k = 0; k < 64; ++k) {
    p.ProgSV[k] = 1000 + k;
    p.ProgTime[k] = 2000 + k;
  }
  // A register used twice would leave fewer than 152 entries in the set. The last one is 0x4668 +
  // 151 = 0x46FF.
  std::set<int32_t> registers;
  for (int n = 0; n < ProgUploadWords; ++n) {
    const TUploadWord w = UploadWord(p, n);
    EXPECT_EQ(w.Register, 0x4668 + n) << "word " << n;
    registers.insert(w.Register);
    // The map has eight step maxima, eight loop counts and eight links, then set value and time by
    // turns: word 24 is ProgSV[0], word 25 is ProgTime[0], and word 151 is ProgTime[(151 - 25) /
    // 2], which is ProgTime[63].
    int32_t expected;
    if (n < 8) expected = 100 + n;
    else if (n < 16) expected = 200 + n - 8;
    else if (n < 24) expected = 300 + n - 16;
    else if (n % 2 == 0) expected = 1000 + (n - 24) / 2;
    else expected = 2000 + (n - 25) / 2;
    EXPECT_EQ(w.Value, expected) << "word " << n;
  }
  EXPECT_EQ(registers.size(), 152u);
  EXPECT_EQ(*registers.rbegin(), 0x46FF);
}

struct WordCase {
  const char* name;
  bool setValue;  // else the time
  int step;
  int32_t value;
  TUploadWord word;
};

class UploadWordOf : public ::testing::TestWithParam<WordCase> {};

TEST_P(UploadWordOf, GoesToItsRegisterAsA16BitWord) {
  const WordCase& c = GetParam();
  TRampSoakProgram p;
  (c.setValue ? p.ProgSV : p.ProgTime)[c.step] = c.value;
  // The inverse of the map above for one step: step 5 gives word 34 for the set value and 35 for
  // the time. Word 34 goes to 0x4668 + 34 = 0x468A, written as 0x4680 + 10 in the cases.
  const int n = 24 + 2 * c.step + (c.setValue ? 0 : 1);
  EXPECT_EQ(UploadWord(p, n), c.word);
}

// Negative set values travel as 16-bit two's complement: -15 becomes 65536 - 15 = 0xFFF1 and
// -32768 becomes 0x8000. Times are unsigned and use the range up to 65535.
INSTANTIATE_TEST_SUITE_P(
    Cases, UploadWordOf,
    ::testing::Values(WordCase{"SetValueMinus15", true, 5, -15, {0x4680 + 10, 0xFFF1}},
                      WordCase{"SetValueMin", true, 0, -32768, {0x4680, 0x8000}},
                      WordCase{"SetValuePositive", true, 63, 32767, {0x4680 + 126, 32767}},
                      WordCase{"Time90", false, 5, 90, {0x4681 + 10, 90}},
                      WordCase{"TimeLastStep", false, 63, 65535, {0x46FF, 65535}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DownloadReplies, StoreSetValuesSignedAndTheRestAsTheyCome) {
  TRampSoakProgram p;
  std::array<int32_t, 16> rx{};
  // A block uses the first eight slots. The 99s behind them would show up in ProgSV[24] if more
  // were copied.
  rx = {0xFFF1, 0xFFFB, 0x7FFF, 0x8000, 0, 1, 2, 3, 99, 99, 99, 99, 99, 99, 99, 99};
  // The scan step selects the target: 54 step maxima, 55 loop counts, 56 links, 57 to 64 the set
  // values of patterns 0 to 7, 65 to 72 their times. Step 59 is therefore pattern 2, whose values
  // start at index 2 * 8 = 16.
  StoreProgBlock(p, 57 + 2, rx);  // set values of pattern 2
  EXPECT_EQ(p.ProgSV[16], -15);
  EXPECT_EQ(p.ProgSV[17], -5);
  EXPECT_EQ(p.ProgSV[18], 32767);
  EXPECT_EQ(p.ProgSV[19], -32768);
  EXPECT_EQ(p.ProgSV[23], 3);
  EXPECT_EQ(p.ProgSV[24], 0) << "only the eight values of the block";

  // The same kind of bit pattern as before, but now for unsigned fields: 0xFFFF has to stay 65535
  // and not become -1. Slots 8 to 15 are zero after this assignment.
  rx = {0xFFFF, 6000, 0, 0, 0, 0, 0, 12};
  StoreProgBlock(p, 65 + 7, rx);  // times of pattern 7
  EXPECT_EQ(p.ProgTime[56], 65535);
  EXPECT_EQ(p.ProgTime[57], 6000);
  StoreProgBlock(p, 56, rx);  // links
  EXPECT_EQ(p.ProgLinkPattern[0], 65535);
  EXPECT_EQ(p.ProgLinkPattern[7], 12);
  StoreProgBlock(p, 54, rx);
  EXPECT_EQ(p.ProgStepMax[1], 6000);
  StoreProgBlock(p, 55, rx);
  EXPECT_EQ(p.ProgLoopCount[7], 12);

  TRecordingView view;
  FillProgGrid(p, view);
  // Pattern p is shown in column p + 1, so pattern 2 is in column 3 and pattern 7 in column 8.
  EXPECT_EQ(view.Cells.at({3, SetValueRow(0)}), "-1.5");
  EXPECT_EQ(view.Cells.at({3, SetValueRow(1)}), "-0.5");
  EXPECT_EQ(view.Cells.at({3, SetValueRow(2)}), "3276.7");
  EXPECT_EQ(view.Cells.at({8, TimeRow(1)}), "100:00");
  EXPECT_EQ(view.Cells.at({8, LinkPatternRow}), "Pattern 12");
  // Eight pattern columns of 19 rows: step maximum, loop count and link, plus eight set values and
  // eight times. Cells is keyed by position, so a cell filled twice counts once.
  EXPECT_EQ(view.Cells.size(), 8u * 19u);
}

class Transfer : public ::testing::Test {
 protected:
  Transfer() { transfer.SetView(&view); }
  TSharedState state;
  TRampSoakProgram program;
  TRecordingView view;
  // Declared last because it is built from state and program, and members are constructed in the
  // order of declaration. The tests change those same two objects directly to play the scheduler
  // and the reply handling.
  TProgTransfer transfer{state, program};
};

TEST_F(Transfer, DownloadProgressRunsFrom76To100AndEndsHiddenAtZero) {
  transfer.ReadSBtClick();
  EXPECT_TRUE(state.Flags.ProgReading);
  // One before the first block: the scan moves on before it reads, so the first read is step 54.
  EXPECT_EQ(state.iScanStep, 53);
  EXPECT_EQ(view.Caption, "Load");
  EXPECT_TRUE(view.Shown);
  EXPECT_FALSE(view.Enabled.at(TProgButton::WrBt));
  EXPECT_FALSE(view.Enabled.at(TProgButton::SaveFBt));
  EXPECT_FALSE(view.Enabled.at(TProgButton::ReadFBt));
  // ReadSBt and EditPBt are not switched at the start of a download, so neither has an entry yet.
  EXPECT_EQ(view.Enabled.count(TProgButton::ReadSBt) + view.Enabled.count(TProgButton::EditPBt), 0u);

  for (int step = 54; step <= 72; ++step) {
    state.iScanStep = step;
    state.ProgDownload.MarkStored(step);  // as reply handling does before routing
    transfer.StoreProgStep();
  }
  std::vector<int> expected;
  // The percentage is the scan step over 71 with integer division: step 54 gives 5400 / 71 = 76.
  // This is why the bar starts at 76 and not near zero.
  for (int step = 54; step <= 72; ++step) expected.push_back(step * 100 / 71);
  expected.push_back(0);  // hidden and reset
  EXPECT_EQ(view.Progress, expected);
  EXPECT_EQ(view.Progress.front(), 76);
  EXPECT_EQ(view.Progress[71 - 54], 100);
  EXPECT_FALSE(view.Shown);
  EXPECT_FALSE(state.Flags.ProgReading);
  for (TProgButton b : {TProgButton::WrBt, TProgButton::SaveFBt, TProgButton::ReadFBt, TProgButton::EditPBt})
    EXPECT_TRUE(view.Enabled.at(b));
}

TEST_F(Transfer, UploadProgressMovesOnAcknowledgementsAndEndsAfterTheLastWord) {
  // Without a connection SendNextProgWord sends nothing and the index stays at 0, so the upload
  // would not move.
  state.Connected = true;
  transfer.WrBtClick();
  EXPECT_EQ(view.Caption, "Writing Now");
  EXPECT_TRUE(state.Flags.ProgWriting && state.Board.WritePending);
  std::vector<std::pair<int32_t, int32_t>> sent;
  const auto send = [&](int32_t r, int32_t v) { sent.emplace_back(r, v); };
  // Keyed by the write index after the acknowledgement, that is, by the number of words done: 1 *
  // 100 / 152 = 0 and 76 * 100 / 152 = 50.
  std::map<int, int> progressAt;
  for (int n = 0; n < ProgUploadWords; ++n) {
    transfer.SendNextProgWord(send);
    transfer.UploadAcknowledged();
    progressAt[state.ProgWriteIndex] = view.Progress.back();
  }
  EXPECT_EQ(progressAt.at(1), 0);
  EXPECT_EQ(progressAt.at(76), 50);
  EXPECT_EQ(view.Progress[view.Progress.size() - 2], 100);
  EXPECT_EQ(view.Progress.back(), 0);
  EXPECT_FALSE(view.Shown);
  EXPECT_FALSE(state.Flags.ProgWriting);
  EXPECT_FALSE(state.Board.WritePending);
  ASSERT_EQ(sent.size(), 152u);
  EXPECT_EQ(sent.front().first, 0x4668);
  EXPECT_EQ(sent.back().first, 0x46FF);

  // One more send after the end must stay without effect, otherwise a register behind 0x46FF would
  // be written.
  transfer.SendNextProgWord(send);
  EXPECT_EQ(sent.size(), 152u) << "no word beyond the last";
}

TEST_F(Transfer, AnEchoBeforeTheFirstWordChangesNothing) {
  state.Connected = true;
  transfer.WrBtClick();
  // No word is out yet, so this echo belongs to something else. Counting it would skip word 0.
  transfer.UploadAcknowledged();
  EXPECT_TRUE(view.Progress.empty());
  EXPECT_TRUE(state.Flags.ProgWriting && state.Board.WritePending);
}

TEST_F(Transfer, WriteWhileNotConnectedShowsWritingNowAndSendsNothing) {
  // The click starts the upload even without a connection: the flags are set and the caption
  // appears. It then waits at word 0 until UploadInterrupted clears both flags and hides the
  // progress.
  transfer.WrBtClick();
  int sent = 0;
  transfer.SendNextProgWord([&](int32_t, int32_t) { ++sent; });
  EXPECT_EQ(sent, 0);
  EXPECT_EQ(state.ProgWriteIndex, 0);
  EXPECT_TRUE(view.Shown);
  EXPECT_EQ(view.Caption, "Writing Now");
  transfer.UploadInterrupted();
  EXPECT_FALSE(view.Shown);
  EXPECT_FALSE(state.Flags.ProgWriting || state.Board.WritePending);
}

}  // namespace

namespace {

// The scheduler's upload turns carried out as the engine does, with the echoes that a
// case loses: each word gets three sends at most, progress counts acknowledged words.
struct ResendCase {
  const char* name;
  std::map<int, int> lostEchoes;  // word -> echoes lost in a row
  // Each lost echo costs one more send. A finished upload needs 152 plus the lost echoes; one that
  // gives up at word w needs w + 3.
  size_t sends;
  bool finished;
  const char* message;  // when not finished
};

class UploadResend : public Transfer, public ::testing::WithParamInterface<ResendCase> {};

TEST_P(UploadResend, SendsAWordUpToThreeTimesAndEndsUnfinishedAfterThat) {
  const ResendCase& c = GetParam();
  // A copy, because the loop counts the losses down and the parameter is const.
  std::map<int, int> lost = c.lostEchoes;
  state.Connected = true;
  transfer.WrBtClick();
  std::vector<int32_t> registers;
  // The bound turns an upload that does not end into a failed test instead of a hang. The longest
  // case needs 157 sends and one closing turn.
  for (int turn = 0; turn < 1000; ++turn) {
    const TTurn t = ChooseTurn(state);
    // Giving up is a turn of its own, chosen after the third send stayed without an echo. It is
    // carried out here and then leaves the loop through the next line, as does the first turn that
    // is no upload word.
    if (t == TTurn::UploadGivenUp) transfer.UploadInterrupted();
    if (t != TTurn::UploadWord) break;
    transfer.SendNextProgWord([&](int32_t reg, int32_t) { registers.push_back(reg); });
    // Relies on the call above having sent a word in this turn; back() on an empty vector is
    // undefined.
    const int word = registers.back() - ProgUploadFirstRegister;
    // The lookup adds a zero for words the case does not list, so these are acknowledged at once.
    if (lost[word] > 0) {
      --lost[word];
      continue;
    }
    transfer.UploadAcknowledged();
  }
  EXPECT_EQ(registers.size(), c.sends);
  for (int32_t r : registers) EXPECT_LE(r, 0x46FF) << "no word beyond the last";
  for (size_t i = 1; i < registers.size(); ++i)
    EXPECT_TRUE(registers[i] == registers[i - 1] || registers[i] == registers[i - 1] + 1)
        << "a word goes again on the very next turn";
  EXPECT_FALSE(state.Flags.ProgWriting || state.Board.WritePending);
  EXPECT_FALSE(view.Shown);
  if (c.finished) {
    EXPECT_TRUE(view.Messages.empty());
    EXPECT_EQ(view.Progress[view.Progress.size() - 2], 100);
  } else {
    EXPECT_EQ(view.Messages, std::vector<std::string>{c.message});
  }
}

// In SeveralLost, 2 + 1 + 2 lost echoes make 157 sends. In OneLostThreeTimes, words 0 to 67 are
// acknowledged and word 68 goes out three times: 68 + 3 = 71 sends and "68 of 152" in the message.
INSTANTIATE_TEST_SUITE_P(
    Cases, UploadResend,
    ::testing::Values(ResendCase{"NoneLost", {}, 152, true, ""},
                      ResendCase{"OneLostOnce", {{5, 1}}, 153, true, ""},
                      ResendCase{"LastLostTwice", {{151, 2}}, 154, true, ""},
                      ResendCase{"SeveralLost", {{0, 2}, {24, 1}, {100, 2}}, 157, true, ""},
                      ResendCase{"OneLostThreeTimes", {{68, 3}}, 71, false,
                                 "Write incomplete: 68 of 152 values written"},
                      ResendCase{"LastLostThreeTimes", {{151, 3}}, 154, false,
                                 "Write incomplete: 151 of 152 values written"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Transfer, AnEchoOfAnEarlierUploadAfterWriteAgainMovesNothing) {
  state.Connected = true;
  transfer.WrBtClick();
  transfer.SendNextProgWord([](int32_t, int32_t) {});
  transfer.WrBtClick();  // "Write" again while word 0 awaits its echo
  // This echo answers the word of the first click. The second click started over with no word out,
  // so the index must stay at 0 and register 0x4668 must be sent again.
  transfer.UploadAcknowledged();
  EXPECT_TRUE(view.Progress.empty());
  EXPECT_EQ(state.ProgWriteIndex, 0);
  int32_t next = -1;
  transfer.SendNextProgWord([&](int32_t reg, int32_t) { next = reg; });
  EXPECT_EQ(next, 0x4668);
}

// The scheduler's read turns during a download, with the reply of each read as a case
// gives it: stored, lost, or an exception reply (the scan restarts at step 0).
struct DownloadCase {
  const char* name;
  enum TReply { Stored, Lost, Exception };
  std::map<int, std::vector<TReply>> faults;  // step -> its first replies, then stored
  std::vector<int> steps;                     // the reads of the block, in order
  bool complete;
};

class DownloadRereads : public Transfer, public ::testing::WithParamInterface<DownloadCase> {};

TEST_P(DownloadRereads, ReadsEachBlockUntilStoredAndGivesUpAfterThreeReads) {
  const DownloadCase& c = GetParam();
  std::map<int, std::vector<DownloadCase::TReply>> faults = c.faults;
  state.Flags.FullScan = state.Flags.TuneScan = false;
  transfer.ReadSBtClick();
  std::vector<int> steps;
  bool gaveUp = false;
  // Ends when the last missing block is stored and ProgReading is cleared, or through the break on
  // giving up. The bound of 200 turns keeps a scan that does not end from hanging the test.
  for (int turn = 0; turn < 200 && state.Flags.ProgReading; ++turn) {
    if (AdvanceScanStep(state) == TReadAdvance::DownloadGivenUp) {
      transfer.DownloadIncomplete();
      gaveUp = true;
      break;
    }
    const int step = state.iScanStep;
    // Steps below ProgScanBase are no program blocks, so they are neither recorded nor answered.
    if (step < ProgScanBase) continue;
    steps.push_back(step);
    auto& queue = faults[step];
    // An empty queue means that the step has used up its faults, or never had one, and is answered
    // normally.
    const DownloadCase::TReply reply = queue.empty() ? DownloadCase::Stored : queue.front();
    if (!queue.empty()) queue.erase(queue.begin());
    if (reply == DownloadCase::Exception) state.iScanStep = 0;
    if (reply != DownloadCase::Stored) continue;
    // Each block is filled with its own step number, so the checks below can tell from
    // ProgStepMax[0] = 54 and ProgTime[63] = 72 that the first and the last block landed in their
    // places.
    state.Link.RxValues.fill(step);
    state.ProgDownload.MarkStored(step);
    transfer.StoreProgStep();
  }
  EXPECT_EQ(steps, c.steps);
  EXPECT_FALSE(state.Flags.ProgReading);
  EXPECT_EQ(gaveUp, !c.complete);
  EXPECT_FALSE(view.Shown);
  EXPECT_EQ(view.Enabled.at(TProgButton::ReadFBt), true);
  // After an incomplete read, writing and saving stay disabled, because the program is a mixture
  // of new and old values. Loading from a file is enabled either way.
  EXPECT_EQ(view.Enabled.at(TProgButton::WrBt), c.complete);
  EXPECT_EQ(view.Enabled.at(TProgButton::SaveFBt), c.complete);
  EXPECT_EQ(transfer.ProgramWhole(), c.complete);
  if (c.complete) {
    EXPECT_TRUE(view.Messages.empty());
    EXPECT_EQ(program.ProgStepMax[0], 54);
    EXPECT_EQ(program.ProgTime[63], 72);
  } else {
    // In both failing cases a single block is missing, so the text can be fixed here.
    EXPECT_EQ(view.Messages, std::vector<std::string>{"Read incomplete: 18 of 19 blocks read"});
  }
}

// Both ends are included, so Span(54, 72) gives the 19 blocks.
std::vector<int> Span(int from, int to) {
  std::vector<int> v;
  for (int s = from; s <= to; ++s) v.push_back(s);
  return v;
}
std::vector<int> Join(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> v;
  for (const auto& p : parts) v.insert(v.end(), p.begin(), p.end());
  return v;
}

using R = DownloadCase::TReply;

// A lost block is not repeated at once: the pass runs on to 72 and then returns to the gaps, so
// losing 60 gives 54 to 72, then 60. After an exception the scan goes back to the first block not
// yet stored, hence 60 twice in a row. Lost and refused reads count alike towards the limit of
// three.
INSTANTIATE_TEST_SUITE_P(
    Cases, DownloadRereads,
    ::testing::Values(
        DownloadCase{"NoneLost", {}, Span(54, 72), true},
        DownloadCase{"OneLost", {{60, {R::Lost}}}, Join({Span(54, 72), {60}}), true},
        DownloadCase{"LastLostTwice", {{72, {R::Lost, R::Lost}}}, Join({Span(54, 72), {72, 72}}), true},
        DownloadCase{"TwoLost", {{56, {R::Lost}}, {70, {R::Lost}}}, Join({Span(54, 72), {56, 70}}), true},
        DownloadCase{"ExceptionKeepsTheBlocksStored", {{60, {R::Exception}}},
                     Join({Span(54, 60), Span(60, 72)}), true},
        DownloadCase{"OneLostThreeTimes", {{60, {R::Lost, R::Lost, R::Lost}}},
                     Join({Span(54, 72), {60, 60}}), false},
        DownloadCase{"LostAndRefused", {{63, {R::Lost, R::Exception, R::Lost}}},
                     Join({Span(54, 72), {63, 63}}), false}),
    [](const auto& info) { return std::string(info.param.name); });

// Values a word cannot carry, each the only one in an otherwise fitting set.
struct FitCase {
  const char* name;
  void (*put)(TRampSoakProgram&);
  const char* message;  // nullptr: it fits
};

class ValuesThatDoNotFit : public Transfer, public ::testing::WithParamInterface<FitCase> {};

// The check comes before the upload starts: on a value that does not fit, no flag is set and the
// caption was never shown.
TEST_P(ValuesThatDoNotFit, StopWriteWithAMessageNamingTheFirst) {
  GetParam().put(program);
  state.Connected = true;
  transfer.WrBtClick();
  if (!GetParam().message) {
    EXPECT_TRUE(view.Messages.empty());
    EXPECT_TRUE(state.Flags.ProgWriting);
    return;
  }
  EXPECT_EQ(view.Messages, std::vector<std::string>{GetParam().message});
  EXPECT_FALSE(state.Flags.ProgWriting || state.Board.WritePending);
  EXPECT_FALSE(view.Shown);
  EXPECT_TRUE(view.Caption.empty());
}

// Set values must lie in -32768 to 32767, the other fields in 0 to 65535. The message splits the
// index by eight, so ProgSV[8] is pattern 1, set value 0, and ProgTime[9] is pattern 1, time 1.
// Set values are printed in tenths, times as the plain number.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValuesThatDoNotFit,
    ::testing::Values(
        FitCase{"EdgesFit",
                [](TRampSoakProgram& p) {
                  p.ProgSV[0] = -32768;
                  p.ProgSV[63] = 32767;
                  p.ProgTime[0] = 65535;
                  p.ProgStepMax[7] = 65535;
                  p.ProgLoopCount[0] = 0;
                },
                nullptr},
        FitCase{"SetValueAbove", [](TRampSoakProgram& p) { p.ProgSV[8] = 70000; },
                "Pattern 1, Set Value 0: 7000.0 does not fit the controller"},
        FitCase{"SetValueJustAbove", [](TRampSoakProgram& p) { p.ProgSV[3] = 32768; },
                "Pattern 0, Set Value 3: 3276.8 does not fit the controller"},
        FitCase{"SetValueBelow", [](TRampSoakProgram& p) { p.ProgSV[63] = -100000; },
                "Pattern 7, Set Value 7: -10000.0 does not fit the controller"},
        FitCase{"TimeAbove", [](TRampSoakProgram& p) { p.ProgTime[9] = 70000; },
                "Pattern 1, Execute Time 1: 70000 does not fit the controller"},
        FitCase{"TimeNegative", [](TRampSoakProgram& p) { p.ProgTime[0] = -1; },
                "Pattern 0, Execute Time 0: -1 does not fit the controller"},
        FitCase{"StepMaxNegative", [](TRampSoakProgram& p) { p.ProgStepMax[2] = -5; },
                "Pattern 2, Step Max.: -5 does not fit the controller"},
        FitCase{"LoopCountNegative", [](TRampSoakProgram& p) { p.ProgLoopCount[4] = -1; },
                "Pattern 4, Loop Count: -1 does not fit the controller"},
        FitCase{"LinkAbove", [](TRampSoakProgram& p) { p.ProgLinkPattern[5] = 65536; },
                "Pattern 5, Link Pattern: 65536 does not fit the controller"},
        FitCase{"FirstInUploadOrder",
                [](TRampSoakProgram& p) {
                  // The link of pattern 7 is word 23 and this set value is word 24, so the link is
                  // the one reported.
                  p.ProgSV[0] = 40000;
                  p.ProgLinkPattern[7] = -2;
                },
                "Pattern 7, Link Pattern: -2 does not fit the controller"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
