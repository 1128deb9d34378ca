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

class TRecordingView : public IProgTransferView {
 public:
  void SetCell(int col, int row, const std::string& text) override { Cells[{col, row}] = text; }
  void SetButtonEnabled(TProgButton b, bool enabled) override { Enabled[b] = enabled; }
  void ShowProgress(const std::string& caption) override {
    Caption = caption;
    Shown = true;
  }
  void SetProgress(int percent) override { Progress.push_back(percent); }
  void HideProgress() override {
    Shown = false;
    Progress.push_back(0);
  }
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

std::string Link(int32_t v) { return LinkText(v); }
std::string Sv(int32_t v) { return SetValueText(v); }
std::string Time(int32_t v) { return TimeText(v); }
std::string FileTime(int32_t v) { return TimeText(v, FileTimeMaxHours); }

class CellTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(CellTexts, ShowTheValueAsTheGridDoes) {
  EXPECT_EQ(GetParam().format(GetParam().value), GetParam().text);
}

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
  std::set<int32_t> registers;
  for (int n = 0; n < ProgUploadWords; ++n) {
    const TUploadWord w = UploadWord(p, n);
    EXPECT_EQ(w.Register, 0x4668 + n) << "word " << n;
    registers.insert(w.Register);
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
  const int n = 24 + 2 * c.step + (c.setValue ? 0 : 1);
  EXPECT_EQ(UploadWord(p, n), c.word);
}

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
  rx = {0xFFF1, 0xFFFB, 0x7FFF, 0x8000, 0, 1, 2, 3, 99, 99, 99, 99, 99, 99, 99, 99};
  StoreProgBlock(p, 57 + 2, rx);  // set values of pattern 2
  EXPECT_EQ(p.ProgSV[16], -15);
  EXPECT_EQ(p.ProgSV[17], -5);
  EXPECT_EQ(p.ProgSV[18], 32767);
  EXPECT_EQ(p.ProgSV[19], -32768);
  EXPECT_EQ(p.ProgSV[23], 3);
  EXPECT_EQ(p.ProgSV[24], 0) << "only the eight values of the block";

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
  EXPECT_EQ(view.Cells.at({3, SetValueRow(0)}), "-1.5");
  EXPECT_EQ(view.Cells.at({3, SetValueRow(1)}), "-0.5");
  EXPECT_EQ(view.Cells.at({3, SetValueRow(2)}), "3276.7");
  EXPECT_EQ(view.Cells.at({8, TimeRow(1)}), "100:00");
  EXPECT_EQ(view.Cells.at({8, LinkPatternRow}), "Pattern 12");
  EXPECT_EQ(view.Cells.size(), 8u * 19u);
}

class Transfer : public ::testing::Test {
 protected:
  Transfer() { transfer.SetView(&view); }
  TSharedState state;
  TRampSoakProgram program;
  TRecordingView view;
  TProgTransfer transfer{state, program};
};

TEST_F(Transfer, DownloadProgressRunsFrom76To100AndEndsHiddenAtZero) {
  transfer.ReadSBtClick();
  EXPECT_TRUE(state.Flags.ProgReading);
  EXPECT_EQ(state.iScanStep, 53);
  EXPECT_EQ(view.Caption, "Load");
  EXPECT_TRUE(view.Shown);
  EXPECT_FALSE(view.Enabled.at(TProgButton::WrBt));
  EXPECT_FALSE(view.Enabled.at(TProgButton::SaveFBt));
  EXPECT_FALSE(view.Enabled.at(TProgButton::ReadFBt));
  EXPECT_EQ(view.Enabled.count(TProgButton::ReadSBt) + view.Enabled.count(TProgButton::EditPBt), 0u);

  for (int step = 54; step <= 72; ++step) {
    state.iScanStep = step;
    transfer.StoreProgStep();
  }
  std::vector<int> expected;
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
  state.Connected = true;
  transfer.WrBtClick();
  EXPECT_EQ(view.Caption, "Writing Now");
  EXPECT_TRUE(state.Flags.ProgWriting && state.Board.WritePending);
  std::vector<std::pair<int32_t, int32_t>> sent;
  const auto send = [&](int32_t r, int32_t v) { sent.emplace_back(r, v); };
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

  transfer.SendNextProgWord(send);
  EXPECT_EQ(sent.size(), 152u) << "no word beyond the last";
}

TEST_F(Transfer, AnEchoBeforeTheFirstWordChangesNothing) {
  state.Connected = true;
  transfer.WrBtClick();
  transfer.UploadAcknowledged();
  EXPECT_TRUE(view.Progress.empty());
  EXPECT_TRUE(state.Flags.ProgWriting && state.Board.WritePending);
}

TEST_F(Transfer, WriteWhileNotConnectedShowsWritingNowAndSendsNothing) {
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
