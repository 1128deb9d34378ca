/*
 * Collects bytes in one buffer until they form a request. A completed ASCII frame is returned even
 * when it does not decode, with an empty Pdu, while RTU returns decoded frames only.
 */
#include "sim/RequestFramer.h"

#include "link/ModbusCodes.h"

namespace kvxsim {

void TRequestFramer::SetAscii(bool ascii) {
  ascii_ = ascii;
  discarded_ += buffer_.size();
  buffer_.clear();
}

std::optional<TRawFrame> TRequestFramer::Feed(char byte) {
  return ascii_ ? FeedAscii(byte) : FeedRtu(byte);
}

std::optional<TRawFrame> TRequestFramer::FeedAscii(char byte) {
  if (byte == ':') {
    discarded_ += buffer_.size();
    buffer_.assign(1, ':');
    return std::nullopt;
  }
  if (buffer_.empty()) {
    ++discarded_;
    return std::nullopt;
  }
  buffer_ += byte;
  if (byte == '\n') {
    TRawFrame frame{buffer_, DecodeAsciiFrame(buffer_)};
    buffer_.clear();
    return frame;
  }
  // The LF test comes first, so a frame whose LF is byte 513 still passes; 513 bytes without an LF
  // are dropped.
  if (buffer_.size() >= MaxAsciiFrame) {
    discarded_ += buffer_.size();
    buffer_.clear();
  }
  return std::nullopt;
}

std::optional<TRawFrame> TRequestFramer::FeedRtu(char byte) {
  buffer_ += byte;
  while (buffer_.size() >= RtuRequestLength) {
    const Bytes candidate = buffer_.substr(0, RtuRequestLength);
    const int function = static_cast<uint8_t>(candidate[1]);
    const bool known =
        function == modbus::ReadHoldingRegisters || function == modbus::WriteSingleRegister;
    auto pdu = DecodeRtuFrame(candidate);
    if (pdu && known) {
      buffer_.erase(0, RtuRequestLength);
      return TRawFrame{candidate, pdu};
    }
    // Seven bytes stay as the start of the next candidate, so a frame behind one stray byte
    // completes with its own last byte.
    buffer_.erase(0, 1);
    ++discarded_;
  }
  return std::nullopt;
}

}  // namespace kvxsim
