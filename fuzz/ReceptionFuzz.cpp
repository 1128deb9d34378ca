// Reply bytes in arbitrary batches, with timer expiries, posted writes, framing changes
// and reconnects in between, fed to the link engine on the in-memory port and the
// hand-driven clock. The receiver does nothing. The engine must stay within its bounds:
// one well-formed request at a time, a bounded receive buffer, a scan step in range.
//
// Input: byte 0 the set-up (bit 0 ASCII, bits 1-3 baud item - 1, bit 4 TuneShown,
// bit 5 SecretScan, bit 6 ProgReading, bit 7 upload running), byte 1 station and lock
// level, then operations of one byte each plus their operands.
#include <cstddef>
#include <cstdint>
#include <string>

#include "link/LinkEngine.h"
#include "link/ModbusFrames.h"
#include "link/Reception.h"
#include "platform/ManualClock.h"
#include "platform/MemorySerialPort.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

class TSilentReceiver : public ILinkReceiver {
 public:
  void ShowMonitorStep() override {}
  void HandleSecretStep() override {}
  void ShowParamStep() override {}
  void ShowTuneValue() override {}
  void StoreProgStep() override {}
  void ShowVersion(const std::string&) override {}
  void SendNextProgWord() override {}
  void UploadAcknowledged() override {}
  void UploadInterrupted() override {}
  void CopyCommSettings() override {}
  void Disconnect() override {}
  void FactoryResetCommSettings() override {}
  void PowerResetDone() override {}
  void PortClosed() override {}
  void PortFailed(const std::string&) override {}
  void ShowEscapedError(const std::string&) override {}
};

class TInput {
 public:
  TInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool Empty() const { return pos_ >= size_; }
  uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  int Word() { return Byte() << 8 | Byte(); }
  std::string Bytes(size_t n) {
    std::string out;
    while (n-- > 0 && !Empty()) out.push_back(static_cast<char>(Byte()));
    return out;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

// A reply that fits the request: an echo, a read reply with the asked count, or an
// exception, framed as the link expects, so that the deeper paths are reached too.
std::string FittingReply(const std::string& request, bool ascii, int station, uint8_t shape) {
  std::string pdu;
  pdu.push_back(static_cast<char>(station));
  const int function = ascii ? HexPairToByte(request.size() > 4 ? request[3] : 0,
                                             request.size() > 4 ? request[4] : 0)
                             : (request.size() > 1 ? static_cast<uint8_t>(request[1]) : 0);
  switch (shape % 3) {
    case 0:  // echo or read reply
      if (function == 6) {
        std::string body = ascii ? AsciiToRtu(request) : request;
        pdu = body.substr(0, 6);
      } else {
        const int count = 1 + shape / 3 % 8;
        pdu.push_back(3);
        pdu.push_back(static_cast<char>(2 * count));
        for (int i = 0; i < 2 * count; ++i) pdu.push_back(static_cast<char>(i * 37));
      }
      break;
    case 1:  // exception
      pdu.push_back(static_cast<char>(function | 0x80));
      pdu.push_back(2);
      break;
    default:  // another function code
      pdu.push_back(static_cast<char>(shape));
      pdu.push_back(0);
      break;
  }
  if (!ascii) return pdu + Crc16Modbus(pdu);
  std::string text = ":";
  for (char c : pdu) text += ByteToHex(static_cast<uint8_t>(c));
  return text + AsciiLrc(text) + "\r\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TInput in(data, size);
  const uint8_t setup = in.Byte();
  const uint8_t facts = in.Byte();

  ManualClock clock;
  MemorySerialPort port(clock);
  ManualTimer timer2(clock, 1000, false);
  TSharedState state;
  TFixedLinkSettings settings;
  settings.Ascii = setup & 1;
  settings.Baud = ((setup >> 1) & 7) - 1;
  settings.Address = 1 + facts % 247;
  state.TuneShown = setup & 0x10;
  state.LockLevel = facts % 5;
  TSilentReceiver receiver;
  TLinkEngine engine(state, port, timer2, settings, receiver);

  std::string lastRequest;
  port.OnWrite = [&](const std::string& frame) {
    // One request at a time, each a whole function-03 or -06 frame of at most 8 registers.
    Require(state.Link.AwaitingReply);
    Require(frame.size() == (settings.Ascii ? 17u : 8u));
    lastRequest = frame;
  };

  auto connect = [&] {
    state.Board.WritePending = false;
    state.ChannelCount = 8;
    engine.BeginConnection();
    state.Connected = engine.OpenPort("fuzz", TLineSettings{});
    state.Flags.SecretScan = setup & 0x20;
    state.Flags.ProgReading = setup & 0x40;
    if (setup & 0x80) {
      state.Flags.ProgWriting = true;
      state.Board.WritePending = true;
    }
    engine.SendScanRead();
  };
  connect();

  for (int ops = 0; !in.Empty() && ops < 256; ++ops) {
    const uint8_t op = in.Byte();
    switch (op & 7) {
      case 0:  // a batch of raw bytes
        port.Receive(in.Bytes(in.Byte()));
        clock.RunPending();
        break;
      case 1:  // time passes
        clock.Advance(in.Byte() * 10);
        break;
      case 2:  // just enough silence for the reply timer
        clock.Advance(ReplyTimerTicks(settings.Ascii, settings.Baud) * TimerTickMs);
        break;
      case 3: {  // a post on the board
        const int reg = in.Word();
        const int value = in.Word();
        state.Board.FirstWriteAddr = reg ^ 1;
        state.Board.Post(reg, value);
        state.Board.FirstWritePending = op & 0x08;
        state.Board.SecretWriteMode = op & 0x10;
        break;
      }
      case 4:  // the serial-settings write
        state.Board.CommSettingWord = in.Word();
        state.Board.CommSettingPending = true;
        state.Board.WritePending = true;
        break;
      case 5:  // port events out of turn
        if (op & 0x08) {
          engine.OnTrigger(TriggerTimer, state.Link.ReplyTimer, 0);
        } else {
          engine.OnTrigger(TriggerAvail, 0, in.Byte());
        }
        break;
      case 6:  // the operator changes the port controls, or reconnects
        if (op & 0x08) {
          engine.ClosePort();
          state.Connected = false;
          if (op & 0x10) connect();
        } else {
          settings.Ascii = !settings.Ascii;
          settings.Address = 1 + in.Byte() % 247;
        }
        break;
      case 7: {  // a fitting reply, perhaps cut short or spoilt
        std::string reply = FittingReply(lastRequest, settings.Ascii, settings.Address, in.Byte());
        if (op & 0x08 && !reply.empty()) reply[in.Byte() % reply.size()] ^= static_cast<char>(op);
        if (op & 0x10) reply.resize(reply.size() / 2);
        port.Receive(reply);
        clock.RunPending();
        break;
      }
    }
    Require(state.Link.RxBuffer.size() <= static_cast<size_t>(RxBufferLimit));
    Require(state.iScanStep >= 0 && state.iScanStep <= VersionScanStep);
    for (int32_t v : state.Link.RxValues) Require(v >= 0 && v <= 0xFFFF);
    // The reply timer runs only while a reply is awaited.
    Require(!port.TimerTriggerArmed(state.Link.ReplyTimer) || state.Link.AwaitingReply);
  }
  return 0;
}
