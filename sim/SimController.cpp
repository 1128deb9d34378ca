/*
 * Plays the controller's side of the line. Receive gives each byte an arrival time and feeds the
 * framer; a complete frame goes to Handle, at once or when its last byte is due. Handle picks the
 * injected faults that apply, gets the reply from Answer, which consults the registers, and lets
 * Transmit schedule the bytes on the transport. rxFreeUs_ and txFreeUs_ hold the time at which
 * each direction of the line is free again, so traffic queues up rather than overlaps.
 */
#include "sim/SimController.h"

#include <algorithm>
#include <utility>

#include "link/ModbusCodes.h"
#include "sim/RegisterMap.h"
#include "sim/SimCommSettings.h"

namespace kvxsim {

namespace {

// Keeps the reply's byte count, at most 2 * 125 = 250, within its single byte.
constexpr int MaxReadCount = 125;

Bytes ExceptionPdu(int station, int function, int code) {
  Bytes pdu;
  pdu += static_cast<char>(station);
  pdu += static_cast<char>(function | modbus::ExceptionBit);
  pdu += static_cast<char>(code);
  return pdu;
}

// The same frame with a checksum that does not fit it.
Bytes CorruptedFrame(const Bytes& pdu, bool ascii) {
  // XOR with a nonzero constant changes the byte whatever it was, so the checksum cannot fit by
  // chance.
  if (ascii) return ":" + HexEncode(pdu + static_cast<char>(Lrc(pdu) ^ 0x5A)) + "\r\n";
  Bytes frame = RtuFrame(pdu);
  frame[frame.size() - 2] = static_cast<char>(frame[frame.size() - 2] ^ 0x5A);
  return frame;
}

}  // namespace

TSimController::TSimController(ISimTransport& transport, TSimConfig config, TSimModel model)
    : transport_(transport), config_(config), registers_(model), framer_(config.Ascii) {}

TSimController::~TSimController() = default;

void TSimController::Reconfigure(const TSimConfig& config) {
  // Switching the framer throws away a partly received frame, so it is touched only when the
  // framing really changes.
  if (config.Ascii != framer_.Ascii()) framer_.SetAscii(config.Ascii);
  config_ = config;
}

void TSimController::SetAscii(bool ascii) {
  TSimConfig config = config_;
  config.Ascii = ascii;
  Reconfigure(config);
}

void TSimController::SetAddress(int address) { config_.Address = address; }

void TSimController::SetPacing(int baud, int bitsPerChar) {
  config_.PaceBaud = baud;
  config_.BitsPerChar = bitsPerChar;
}

std::vector<TSimRequest> TSimController::AddressedRequests() const {
  std::vector<TSimRequest> picked;
  std::copy_if(requests_.begin(), requests_.end(), std::back_inserter(picked),
               [](const TSimRequest& r) { return r.Addressed; });
  return picked;
}

void TSimController::InjectFault(TSimFault fault) {
  // A count of 0 would never reach the countdown in TakeFaults and the fault would stay for good.
  if (fault.Times != 0) faults_.push_back(std::move(fault));
}

int64_t TSimController::CharUs(int64_t chars) const {
  if (config_.PaceBaud <= 0) return 0;
  // Computed for the whole count, so rounding does not add up: at 9600 baud and 10 bits, 8
  // characters take 8333 us, not 8 * 1041 = 8328.
  return chars * config_.BitsPerChar * 1000000 / config_.PaceBaud;
}

int64_t TSimController::Quantize(int64_t us) const {
  const int64_t q = transport_.ResolutionUs();
  if (config_.PaceBaud <= 0 || q <= 1 || us <= 0) return us;
  // Rounds up to the transport's step: with a step of 1000, 1041 becomes 2000 and 2000 stays.
  return (us + q - 1) / q * q;
}

void TSimController::Later(int64_t atUs, std::function<void()> fn) {
  // The transport may still hold the callback after alive_ is gone; the check then keeps fn from
  // using a destroyed controller.
  std::weak_ptr<bool> alive = alive_;
  const int64_t delay = std::max<int64_t>(0, atUs - transport_.NowUs());
  transport_.After(delay, [alive, fn = std::move(fn)] {
    if (!alive.expired()) fn();
  });
}

void TSimController::Receive(const std::string& bytes) { Receive(bytes, transport_.NowUs()); }

void TSimController::Receive(const std::string& bytes, int64_t startedUs) {
  const int64_t now = transport_.NowUs();
  // The start is never in the future, and never before the previous byte has finished arriving, so
  // chunks read close together follow one another on the line.
  const int64_t start = std::max(std::min(startedUs, now), rxFreeUs_);
  for (size_t i = 0; i < bytes.size(); ++i) {
    const int64_t arrival = start + CharUs(static_cast<int64_t>(i) + 1);
    rxFreeUs_ = arrival;
    auto frame = framer_.Feed(bytes[i]);
    if (!frame) continue;
    if (arrival <= now) {
      Handle(*frame, arrival);
    } else {
      Later(Quantize(arrival), [this, f = std::move(*frame), arrival] { Handle(f, arrival); });
    }
  }
}

std::vector<TSimFault> TSimController::TakeFaults(const TSimRequest& request) {
  std::vector<TSimFault> taken;
  for (auto it = faults_.begin(); it != faults_.end();) {
    if (it->When && !it->When(request)) {
      ++it;
      continue;
    }
    taken.push_back(*it);
    // A negative count is never lowered, so such a fault applies to every matching request.
    if (it->Times > 0 && --it->Times == 0) {
      it = faults_.erase(it);
    } else {
      ++it;
    }
  }
  return taken;
}

void TSimController::Handle(const TRawFrame& frame, int64_t arrivalUs) {
  TSimRequest request;
  request.TimeUs = arrivalUs;
  request.Raw = frame.Raw;
  request.Valid = frame.Pdu.has_value();
  if (request.Valid) {
    const Bytes& pdu = *frame.Pdu;
    request.Station = static_cast<uint8_t>(pdu[0]);
    // A one-byte pdu can come out of the ASCII decoder. Index 1 is then the string's closing NUL,
    // so the function reads 0 and Answer refuses it with code 1.
    request.Function = static_cast<uint8_t>(pdu[1]);
    if (pdu.size() >= 6) {
      request.Register = WordAt(pdu, 2);
      request.Value = WordAt(pdu, 4);
    }
  }
  request.Addressed = request.Valid && request.Station == config_.Address;
  if (!request.Addressed) {
    Record(std::move(request));
    return;
  }

  // Taken only for addressed requests, so other traffic does not use up a fault's count.
  auto faults = TakeFaults(request);
  auto has = [&faults](TSimFaultKind kind) {
    return std::any_of(faults.begin(), faults.end(),
                       [kind](const TSimFault& f) { return f.Kind == kind; });
  };
  // Drop leaves the registers untouched, as an injected exception does. DropReply further down
  // still carries the request out and only withholds the answer.
  if (has(TSimFaultKind::Drop)) {
    Record(std::move(request));
    return;
  }

  TWriteOutcome outcome;
  Bytes reply;
  auto exception = std::find_if(faults.begin(), faults.end(), [](const TSimFault& f) {
    return f.Kind == TSimFaultKind::Exception;
  });
  if (exception != faults.end()) {
    reply = ExceptionPdu(config_.Address, request.Function, exception->ExceptionCode);
  } else {
    reply = Answer(*frame.Pdu, arrivalUs, outcome);
  }
  if (static_cast<uint8_t>(reply[1]) & modbus::ExceptionBit)
    request.Exception = static_cast<uint8_t>(reply[2]);

  // The framing the request came in is the framing of its reply, even when the
  // serial settings change with it.
  const bool ascii = config_.Ascii;
  if (!has(TSimFaultKind::DropReply)) {
    const int64_t readyUs = arrivalUs + config_.TurnaroundMs * int64_t{1000};
    int64_t delayUs = 0;
    std::vector<int> batches;
    int64_t gapUs = 0;
    Bytes stray;
    bool corrupt = false;
    // Delays add up and stray bytes are joined in order, but of several splits the last one wins.
    for (const TSimFault& f : faults) {
      switch (f.Kind) {
        case TSimFaultKind::Delay: delayUs += f.DelayMs * int64_t{1000}; break;
        case TSimFaultKind::Split:
          batches = f.Batches;
          gapUs = f.GapMs * int64_t{1000};
          break;
        case TSimFaultKind::ForeignStation:
          // The default always differs from an address in 1..247: 1 gives 2, and 247 gives 0 + 1 =
          // 1. It is set before framing, so the checksum still fits.
          reply[0] = static_cast<char>(f.Station != 0 ? f.Station : config_.Address % 247 + 1);
          break;
        case TSimFaultKind::StrayBytes: stray += f.Stray; break;
        case TSimFaultKind::CorruptChecksum: corrupt = true; break;
        default: break;
      }
    }
    const Bytes framed =
        corrupt ? CorruptedFrame(reply, ascii) : (ascii ? AsciiFrame(reply) : RtuFrame(reply));
    if (delayUs > 0) {
      // A late reply takes the line when it is due, on its own: the replies to the
      // requests that follow meanwhile are not held behind it.
      const int64_t dueUs = readyUs + delayUs;
      Later(dueUs, [this, bytes = stray + framed, batches, gapUs, dueUs] {
        Transmit(bytes, batches, gapUs, dueUs);
      });
    } else {
      Transmit(stray + framed, batches, gapUs, readyUs);
    }
    // Means that the reply has been scheduled; a delayed one has not left yet.
    request.Replied = true;
  }
  Record(std::move(request));
  // Comes last, so the reply is already framed. If Receive is still in its loop, the remaining
  // bytes of that chunk are cut by the new framing.
  if (outcome.CommSettingChanged && config_.ApplyCommSettings)
    ApplyCommSetting(*registers_.Peek(reg::CommSetting));
}

// The order of the checks decides the code: an unknown function gives 1 whatever its length, then
// a wrong length or count gives 3, and a bad address range gives 2. A successful write is answered
// with the request itself.
Bytes TSimController::Answer(const Bytes& pdu, int64_t arrivalUs, TWriteOutcome& outcome) {
  const int station = static_cast<uint8_t>(pdu[0]);
  const int function = static_cast<uint8_t>(pdu[1]);
  if (function != modbus::ReadHoldingRegisters && function != modbus::WriteSingleRegister)
    return ExceptionPdu(station, function, 1);
  if (pdu.size() != 6) return ExceptionPdu(station, function, 3);
  const int first = WordAt(pdu, 2);
  const int word = WordAt(pdu, 4);

  if (function == modbus::WriteSingleRegister) {
    outcome = registers_.Write(first, static_cast<uint16_t>(word));
    return outcome.Exception ? ExceptionPdu(station, function, outcome.Exception) : pdu;
  }
  if (word < 1 || word > MaxReadCount) return ExceptionPdu(station, function, 3);
  // One register at 0xFFFF is allowed, since the sum is exactly 0x10000; two are not.
  if (first + word > 0x10000) return ExceptionPdu(station, function, 2);
  auto values = registers_.ReadBlock(first, word, arrivalUs / 1000);
  if (!values) return ExceptionPdu(station, function, 2);
  Bytes reply = pdu.substr(0, 2);
  reply += static_cast<char>(2 * word);
  for (uint16_t v : *values) AppendWord(reply, v);
  return reply;
}

void TSimController::Transmit(const Bytes& bytes, const std::vector<int>& batches, int64_t gapUs,
                              int64_t readyUs) {
  std::vector<Bytes> chunks;
  size_t pos = 0;
  // Sizes of 0 or less are skipped and the rest forms a last chunk: 8 bytes with batches 3 and 2
  // leave as 3, 2 and 3. No chunk is empty, which dueOf(0) relies on.
  for (int size : batches) {
    if (pos >= bytes.size()) break;
    if (size <= 0) continue;
    chunks.push_back(bytes.substr(pos, static_cast<size_t>(size)));
    pos += chunks.back().size();
  }
  if (pos < bytes.size()) chunks.push_back(bytes.substr(pos));

  int64_t at = readyUs;
  for (size_t c = 0; c < chunks.size(); ++c) {
    if (c > 0) at += gapUs;
    const int64_t start = std::max(at, txFreeUs_);
    const Bytes& chunk = chunks[c];
    // Bytes that are due in the same step of the transport's clock, or within one
    // handover span, leave together when the last of them is due.
    auto dueOf = [&](size_t i) { return start + CharUs(static_cast<int64_t>(i) + 1); };
    size_t groupBegin = 0;
    int64_t groupDue = Quantize(dueOf(0));
    int64_t spanEnd = dueOf(0) + config_.DeliveryUs;
    for (size_t i = 1; i < chunk.size(); ++i) {
      const int64_t due = Quantize(dueOf(i));
      if (due == groupDue) continue;
      // The span runs from the group's first byte, so a group cannot grow without end. With bytes
      // due at 1041, 2083, 3125 and 4166 and a DeliveryUs of 3000, the span ends at 4041: three
      // leave together at 3125 and the fourth opens a new group.
      if (dueOf(i) <= spanEnd) {
        groupDue = due;
        continue;
      }
      transport_.SendAt(groupDue, chunk.substr(groupBegin, i - groupBegin));
      groupBegin = i;
      groupDue = due;
      spanEnd = dueOf(i) + config_.DeliveryUs;
    }
    transport_.SendAt(groupDue, chunk.substr(groupBegin));
    // Uses the unrounded end, so rounding the handover times does not slow the line down.
    txFreeUs_ = start + CharUs(static_cast<int64_t>(chunk.size()));
    at = txFreeUs_;
  }
}

void TSimController::ApplyCommSetting(uint16_t word) {
  Reconfigure(WithCommSettingWord(config_, word));
}

void TSimController::Record(TSimRequest request) {
  // Stored before the callback, which can therefore already find the request in the list.
  requests_.push_back(std::move(request));
  if (OnRequest) OnRequest(requests_.back());
}

}  // namespace kvxsim
