// A pair of writes (a calibration write behind the unlock word, a lock password in two
// halves) posted while another write is on its way: only the echo of the pair's own
// first write moves it on, so what reaches the controller is each pair whole and in
// order; a plain write posted meanwhile still goes out after it. A later post still
// replaces a pending one before it is sent.
#include <algorithm>

#include "link/GuardWords.h"
#include "link/LinkFixture.h"

namespace linktest {
namespace {

using TWrites = std::vector<std::pair<int, int>>;

constexpr int Unlock = DeliveredTuneUnlockWord;

// What an operator posts, as the posting handlers set the board.
enum class TPost {
  PanelWrite,        // 0x100A = 444
  OtherPanelWrite,   // 0x100B = 333
  TcaOffset,         // calibration pair: 0x4811 = 7
  TcaGain,           // calibration pair: 0x4812 = 55
  ClearAdjust,       // service command pair: 0x4809 = ClearAdjustWord
  LockPassword,      // 1234: 0x4642 = 0, then 0x4643 = 1234
  OtherLockPassword  // 51234: 0x4642 = 5, then 0x4643 = 1234
};

void PostOn(TRequestBoard& b, TPost post) {
  switch (post) {
    case TPost::PanelWrite:
      b.Post(0x100A, 444);
      return;
    case TPost::OtherPanelWrite:
      b.Post(0x100B, 333);
      return;
    case TPost::TcaOffset:
    case TPost::TcaGain:
    case TPost::ClearAdjust:
      b.Post(post == TPost::TcaOffset ? 0x4811 : post == TPost::TcaGain ? 0x4812 : 0x4809,
             post == TPost::TcaOffset ? 7 : post == TPost::TcaGain ? 55 : DeliveredClearAdjustWord);
      b.FirstWritePending = true;
      b.SecretWriteMode = false;
      return;
    case TPost::LockPassword:
    case TPost::OtherLockPassword:
      b.FirstWriteAddr = 0x4642;
      b.FirstWriteValue = post == TPost::LockPassword ? 0 : 5;
      b.Post(0x4643, 1234);
      b.FirstWritePending = true;
      b.SecretWriteMode = true;
      return;
  }
}

struct TPairOrderCase {
  const char* Name;
  bool TuneShown;
  TPost First;
  int InFlight;                // the register of the write on its way when Later is posted
  std::vector<TPost> Later;    // posted in this order, before that write's echo
  TWrites Writes;              // every write the controller receives, in order
};

void PrintTo(const TPairOrderCase& c, std::ostream* os) { *os << c.Name; }

class PairOrder : public LinkFixture, public ::testing::WithParamInterface<TPairOrderCase> {
 protected:
  TWrites WritesSent() const {
    TWrites w;
    for (const std::string& frame : Sent) {
      const auto r = DecodeRequest(frame);
      if (r && r->Function == 6) w.push_back({r->Register, r->CountOrValue});
    }
    return w;
  }
};

TEST_P(PairOrder, EachPairGoesOutWholeBehindTheWriteOnItsWay) {
  const TPairOrderCase& c = GetParam();
  state.TuneShown = c.TuneShown;
  Connect();
  AnswerLastAndRun(0x0140);  // the version; step 0 in flight
  PostOn(state.Board, c.First);
  for (int i = 0; i < 5 && !(Last().Function == 6 && Last().Register == c.InFlight); ++i)
    AnswerLastAndRun();
  ASSERT_EQ(Last().Function, 6);
  ASSERT_EQ(Last().Register, c.InFlight);
  for (TPost post : c.Later) PostOn(state.Board, post);

  for (int i = 0; i < 8 && (state.Board.WritePending || Last().Function == 6); ++i)
    AnswerLastAndRun();
  EXPECT_EQ(WritesSent(), c.Writes);
  EXPECT_FALSE(state.Board.WritePending);
  EXPECT_FALSE(state.Board.FirstWritePending);
  EXPECT_EQ(Last().Function, 3);  // the scan goes on
  const bool lockPassword = std::any_of(c.Writes.begin(), c.Writes.end(),
                                       [](const auto& w) { return w.first == 0x4643; });
  EXPECT_EQ(state.Flags.SecretScan, lockPassword);  // its block is read after the pair
  EXPECT_FALSE(state.Board.SecretWriteMode);
}

INSTANTIATE_TEST_SUITE_P(
    Posts, PairOrder,
    ::testing::Values(
        TPairOrderCase{"TwoCalibrationEntries", true, TPost::TcaOffset, 0x4811, {TPost::TcaGain},
                       {{0x47F1, Unlock}, {0x4811, 7}, {0x47F1, Unlock}, {0x4812, 55}}},
        TPairOrderCase{"ServiceButtonAfterAPanelWrite", true, TPost::PanelWrite, 0x100A,
                       {TPost::ClearAdjust},
                       {{0x100A, 444}, {0x47F1, Unlock}, {0x4809, DeliveredClearAdjustWord}}},
        TPairOrderCase{"LockPasswordAfterACalibrationWrite", true, TPost::TcaOffset, 0x4811,
                       {TPost::LockPassword},
                       {{0x47F1, Unlock}, {0x4811, 7}, {0x4642, 0}, {0x4643, 1234}}},
        TPairOrderCase{"LockPasswordAfterAPlainWrite", false, TPost::PanelWrite, 0x100A,
                       {TPost::LockPassword},
                       {{0x100A, 444}, {0x4642, 0}, {0x4643, 1234}}},
        TPairOrderCase{"LockPasswordWhileAnUnlockWordIsOnItsWay", true, TPost::TcaOffset,
                       0x47F1, {TPost::LockPassword},
                       {{0x47F1, Unlock}, {0x4642, 0}, {0x4643, 1234}}},
        // Later posts replace pending ones before they are sent.
        TPairOrderCase{"LaterCalibrationEntryReplacesAPendingOne", true, TPost::PanelWrite,
                       0x100A, {TPost::TcaOffset, TPost::TcaGain},
                       {{0x100A, 444}, {0x47F1, Unlock}, {0x4812, 55}}},
        TPairOrderCase{"CalibrationEntryWhileItsUnlockWordIsOnItsWay", true, TPost::TcaOffset,
                       0x47F1, {TPost::TcaGain}, {{0x47F1, Unlock}, {0x4812, 55}}},
        TPairOrderCase{"CalibrationEntryReplacesAPendingLockPassword", true, TPost::PanelWrite,
                       0x100A, {TPost::LockPassword, TPost::TcaGain},
                       {{0x100A, 444}, {0x47F1, Unlock}, {0x4812, 55}}},
        TPairOrderCase{"OtherLockPasswordWhileTheFirstHalfIsOnItsWay", false,
                       TPost::LockPassword, 0x4642, {TPost::OtherLockPassword},
                       {{0x4642, 0}, {0x4642, 5}, {0x4643, 1234}}},
        // A plain write posted while another write is on its way still goes out after it.
        TPairOrderCase{"PanelWriteAfterAPanelWrite", false, TPost::PanelWrite, 0x100A,
                       {TPost::OtherPanelWrite}, {{0x100A, 444}, {0x100B, 333}}},
        TPairOrderCase{"PanelWriteAfterACalibrationWrite", true, TPost::TcaOffset, 0x4811,
                       {TPost::OtherPanelWrite},
                       {{0x47F1, Unlock}, {0x4811, 7}, {0x100B, 333}}},
        TPairOrderCase{"PanelWriteAfterALockPassword", false, TPost::LockPassword, 0x4643,
                       {TPost::OtherPanelWrite},
                       {{0x4642, 0}, {0x4643, 1234}, {0x100B, 333}}}),
    [](const auto& info) { return std::string(info.param.Name); });

// In RTU a late echo of an earlier write can arrive in the unlock word's window while the
// unlock word itself was lost: it is not the unlock word's echo, so the unlock word goes
// again and the calibration write still follows it directly.
TEST_F(PairOrder, ALateEchoOfAnotherWriteIsNotTheUnlockWordsEcho) {
  settings.Ascii = false;
  state.TuneShown = true;
  Connect();
  AnswerLastAndRun(0x0140);  // the version; step 0 in flight
  PostOn(state.Board, TPost::PanelWrite);
  AnswerLastAndRun();
  const TRequest panelWrite = Last();
  ASSERT_EQ(panelWrite.Register, 0x100A);
  AnswerLastAndRun();
  PostOn(state.Board, TPost::TcaOffset);
  AnswerLastAndRun();
  ASSERT_EQ(Last().Register, 0x47F1);
  Answer(EchoPdu(panelWrite));  // late, in the unlock word's window
  clock.RunPending();
  EXPECT_EQ(Last().Register, 0x47F1) << "the unlock word goes again";
  AnswerLastAndRun();
  EXPECT_EQ(Last().Register, 0x4811);
  EXPECT_EQ(Last().CountOrValue, 7);
}

}  // namespace
}  // namespace linktest

namespace linktest {
namespace {

// A write posted while an upload runs waits for the upload, and then goes out, a pair whole.
struct TPairDuringUploadCase {
  const char* Name;
  bool TuneShown;
  TPost Pair;
  TWrites AfterUpload;  // the writes after the last upload word, up to the next post's
};

void PrintTo(const TPairDuringUploadCase& c, std::ostream* os) { *os << c.Name; }

class PairDuringUpload : public LinkFixture,
                         public ::testing::WithParamInterface<TPairDuringUploadCase> {};

TEST_P(PairDuringUpload, GoesOutWholeAfterTheUploadAndNotInFrontOfALaterWrite) {
  const TPairDuringUploadCase& c = GetParam();
  state.TuneShown = c.TuneShown;
  StartUploadWithWord1InFlight();
  PostOn(state.Board, c.Pair);
  for (int i = 0; i < 200 && state.Flags.ProgWriting; ++i) AnswerLastAndRun();
  ASSERT_FALSE(state.Flags.ProgWriting);
  const size_t mark = SentCount();
  for (int i = 0; i < 6; ++i) AnswerLastAndRun();
  state.Board.Post(0x100A, 444);
  for (int i = 0; i < 6; ++i) AnswerLastAndRun();

  TWrites writes;
  for (size_t i = mark - 1; i < Sent.size(); ++i) {  // from the request after the last word's echo
    const auto r = DecodeRequest(Sent[i]);
    if (r && r->Function == 6) writes.push_back({r->Register, r->CountOrValue});
  }
  TWrites expected = c.AfterUpload;
  expected.push_back({0x100A, 444});
  EXPECT_EQ(writes, expected);
  EXPECT_FALSE(state.Board.FirstWritePending);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, PairDuringUpload,
    ::testing::Values(
        TPairDuringUploadCase{"CalibrationEntry", true, TPost::TcaOffset, {{0x47F1, Unlock}, {0x4811, 7}}},
        TPairDuringUploadCase{"LockPassword", false, TPost::LockPassword, {{0x4642, 0}, {0x4643, 1234}}},
        TPairDuringUploadCase{"PanelWrite", false, TPost::OtherPanelWrite, {{0x100B, 333}}}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace linktest
