// Cuts the master's byte stream into request frames. ASCII: a frame runs from ':' to LF;
// anything outside a frame is discarded, and a ':' inside a frame starts it afresh.
// RTU: the controller serves functions 03 and 06 only, whose requests are 8 bytes, so a
// frame is the first 8 bytes that carry a right CRC and one of these codes; bytes in
// front of it are discarded one at a time, which also resynchronises after garbage.
#pragma once

#include <cstddef>
#include <optional>

#include "sim/SimCodec.h"

namespace kvxsim {

struct TRawFrame {
  Bytes Raw;                // the frame as received
  std::optional<Bytes> Pdu;  // station, function, data; nullopt when malformed
};

class TRequestFramer {
 public:
  explicit TRequestFramer(bool ascii = true) : ascii_(ascii) {}

  void SetAscii(bool ascii);
  bool Ascii() const { return ascii_; }
  // Takes one byte; returns a frame when this byte completes one.
  std::optional<TRawFrame> Feed(char byte);
  void Reset() { buffer_.clear(); }

  size_t DiscardedBytes() const { return discarded_; }

  static constexpr size_t RtuRequestLength = 8;
  static constexpr size_t MaxAsciiFrame = 513;  // longest Modbus ASCII frame

 private:
  std::optional<TRawFrame> FeedAscii(char byte);
  std::optional<TRawFrame> FeedRtu(char byte);

  bool ascii_;
  Bytes buffer_;
  size_t discarded_ = 0;
};

}  // namespace kvxsim
