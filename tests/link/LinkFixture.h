// The link engine on an in-memory port and the hand-driven clock, with a receiver that
// records what replies were routed to, and a scripted far end: every request sent is
// decoded and kept, and the test answers with frames built by the simulator's own codec.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "link/LinkEngine.h"
#include "link/LinkReceiverBase.h"
#include "platform/ManualClock.h"
#include "platform/MemorySerialPort.h"
#include "sim/SimCodec.h"

namespace linktest {

struct TRouted {
  std::string Routine;
  int32_t Step;
  int32_t Value0;
};

// Records every routed reply and every acknowledgement effect. With BlockEnds set it also
// applies the scan-flag effects that the routed routines have at the ends of their
// blocks and at step 6, so whole scan cycles can be observed headless.
class TRecordingReceiver : public TLinkReceiverBase {
 public:
  using TLinkReceiverBase::TLinkReceiverBase;

  bool BlockEnds = false;
  std::function<void()> OnRouted;  // runs inside the routed routine (may throw)

  std::vector<TRouted> Routed;
  int DisconnectCalls = 0;
  int CopyCommSettingsCalls = 0;
  int FactoryResetCalls = 0;
  int PowerResetCalls = 0;
  int UploadAckCalls = 0;
  int UploadInterruptedCalls = 0;
  bool ThrowOnFactoryReset = false;
  // Names the upload hook or acknowledgement effect that throws ("" for none).
  std::string ThrowIn;
  bool SkipUploadRule = false;  // an upload routine that never ends the upload itself
  // Whether a request was awaiting its reply when each escaped error was shown.
  std::vector<bool> AwaitingAtError;
  void ShowEscapedError(const std::string& message) override {
    AwaitingAtError.push_back(state_.Link.AwaitingReply);
    TLinkReceiverBase::ShowEscapedError(message);
  }

  void ShowMonitorStep() override {
    Record("Monitor");
    if (BlockEnds && state_.iScanStep == 6) LockLevelReply();
  }
  void HandleSecretStep() override {
    Record("Secret");
    if (BlockEnds && state_.iScanStep == 11) state_.Flags.SecretScan = false;
  }
  void ShowParamStep() override {
    Record("Param");
    if (BlockEnds && state_.iScanStep == 41) state_.Flags.FullScan = false;
  }
  void ShowTuneValue() override {
    Record("Tune");
    if (BlockEnds && state_.iScanStep == 53) state_.Flags.TuneScan = false;
  }
  void StoreProgStep() override {
    Record("Prog");
    if (BlockEnds && state_.iScanStep == LastScanStep) state_.Flags.ProgReading = false;
  }
  void ShowVersion(const std::string& text) override {
    TLinkReceiverBase::ShowVersion(text);
    Record("Version");
  }
  void UploadAcknowledged() override {
    ++UploadAckCalls;
    ThrowIfNamed("UploadAcknowledged");
    if (!SkipUploadRule) TLinkReceiverBase::UploadAcknowledged();
  }
  void UploadInterrupted() override {
    ++UploadInterruptedCalls;
    ThrowIfNamed("UploadInterrupted");
    TLinkReceiverBase::UploadInterrupted();
  }
  void CopyCommSettings() override { ++CopyCommSettingsCalls; }
  void Disconnect() override {
    ++DisconnectCalls;
    TLinkReceiverBase::Disconnect();
  }
  void FactoryResetCommSettings() override {
    ++FactoryResetCalls;
    if (ThrowOnFactoryReset) throw std::runtime_error("Cannot create file \"SETZNW.$$$\"");
  }
  void PowerResetDone() override { ++PowerResetCalls; }

  std::vector<int32_t> RoutedSteps() const {
    std::vector<int32_t> steps;
    for (const auto& r : Routed) steps.push_back(r.Step);
    return steps;
  }

 private:
  void ThrowIfNamed(const char* routine) const {
    if (ThrowIn == routine) throw std::runtime_error(std::string(routine) + " failed");
  }
  void Record(const char* routine) {
    Routed.push_back({routine, state_.iScanStep, state_.Link.RxValues[0]});
    if (OnRouted) OnRouted();
  }
  // The lock-level reply: a changed level asks for a full scan (and the calibration
  // block at levels 0 and 1); level 4 without SecretScan ends the cycle after step 6.
  void LockLevelReply() {
    const int32_t v = state_.Link.RxValues[0];
    if (v != state_.LockLevel) {
      state_.Flags.FullScan = true;
      state_.LockLevel = v;
      if (v <= 1) state_.Flags.TuneScan = true;
    }
    if (v == 4 && !state_.Flags.SecretScan) state_.iScanStep = LastScanStep;
  }
};

// One request as the far end saw it.
struct TRequest {
  int Station = 0;
  int Function = 0;
  int Register = 0;
  int CountOrValue = 0;
  bool Ascii = true;
};

inline std::optional<TRequest> DecodeRequest(const std::string& frame) {
  std::optional<kvxsim::Bytes> pdu;
  TRequest r;
  if (!frame.empty() && frame[0] == ':') {
    pdu = kvxsim::DecodeAsciiFrame(frame);
  } else {
    pdu = kvxsim::DecodeRtuFrame(frame);
    r.Ascii = false;
  }
  if (!pdu || pdu->size() != 6) return std::nullopt;
  r.Station = static_cast<unsigned char>((*pdu)[0]);
  r.Function = static_cast<unsigned char>((*pdu)[1]);
  r.Register = kvxsim::WordAt(*pdu, 2);
  r.CountOrValue = kvxsim::WordAt(*pdu, 4);
  return r;
}

inline kvxsim::Bytes Pdu(std::initializer_list<int> bytes) {
  kvxsim::Bytes b;
  for (int v : bytes) b.push_back(static_cast<char>(v));
  return b;
}

inline kvxsim::Bytes ReadReplyPdu(int station, const std::vector<int>& values) {
  kvxsim::Bytes b = Pdu({station, 3, static_cast<int>(values.size() * 2)});
  for (int v : values) kvxsim::AppendWord(b, v);
  return b;
}

inline kvxsim::Bytes EchoPdu(const TRequest& r) {
  kvxsim::Bytes b = Pdu({r.Station, 6});
  kvxsim::AppendWord(b, r.Register);
  kvxsim::AppendWord(b, r.CountOrValue);
  return b;
}

class LinkFixture : public ::testing::Test {
 protected:
  LinkFixture() {
    receiver.Attach(&engine);
    port.OnWrite = [this](const std::string& bytes) { Sent.push_back(bytes); };
  }

  // Connect and send the first request (step 73), as the first tick of Timer1 does.
  void Connect() {
    ASSERT_TRUE(receiver.Connect("mem0", TLineSettings{}));
    receiver.FirstTick();
  }

  // The far end answers the last request with a frame in the current framing.
  void Answer(const kvxsim::Bytes& pdu) { port.Receive(Frame(pdu)); }
  kvxsim::Bytes Frame(const kvxsim::Bytes& pdu) const {
    return settings.Ascii ? kvxsim::AsciiFrame(pdu) : kvxsim::RtuFrame(pdu);
  }
  // A good answer to the last request: zeros (or Value) for a read, the echo of a write.
  void AnswerLast(int value = 0) {
    const TRequest r = Last();
    if (r.Function == 3) {
      Answer(ReadReplyPdu(r.Station, std::vector<int>(r.CountOrValue, value)));
    } else {
      Answer(EchoPdu(r));
    }
  }
  // Connected, "Write" pressed, word 0 acknowledged and word 1 on its way.
  void StartUploadWithWord1InFlight() {
    Connect();
    AnswerLastAndRun(0x0140);  // the version; step 0 in flight
    state.Flags.ProgWriting = true;
    state.Board.WritePending = true;
    state.ProgWriteIndex = 0;
    AnswerLastAndRun();  // word 0 goes out
    AnswerLastAndRun();  // word 1 goes out
  }
  // Answer and run the clock until the answer has been handled.
  void AnswerLastAndRun(int value = 0) {
    AnswerLast(value);
    clock.RunPending();
  }

  TRequest Last() const {
    EXPECT_FALSE(Sent.empty());
    if (Sent.empty()) return {};
    auto r = DecodeRequest(Sent.back());
    EXPECT_TRUE(r.has_value()) << "undecodable request";
    return r.value_or(TRequest{});
  }
  size_t SentCount() const { return Sent.size(); }

  ManualClock clock;
  MemorySerialPort port{clock};
  ManualTimer timer2{clock, 1000, false};
  TSharedState state;
  TFixedLinkSettings settings;
  TRecordingReceiver receiver{state};
  TLinkEngine engine{state, port, timer2, settings, receiver};
  std::vector<std::string> Sent;
};

}  // namespace linktest
