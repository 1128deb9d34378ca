#include "link/ModbusFrames.h"

#include <algorithm>

namespace {

constexpr char HexDigitTable[] = "0123456789ABCDEF";

// A reply never decodes into more values than this; longer ones are rejected.
constexpr int MaxDecodedValues = 50;
constexpr int MaxRegisterValues = 16;

int CharCode(char c) { return static_cast<unsigned char>(c); }

// Pairs start after the ':' at characters 2-3, 4-5, ... (1-based).
int32_t PairAt(const std::string& frame, int pairIndex) {
  const size_t pos = 1 + 2 * static_cast<size_t>(pairIndex);
  return HexPairToByte(frame[pos], frame[pos + 1]);
}

std::string RequestText(int station, const char* function, int32_t reg, int32_t high,
                        int32_t low) {
  std::string frame = ":" + ByteToHex(station) + function + ByteToHex(reg / 256) +
                      ByteToHex(reg % 256) + ByteToHex(high) + ByteToHex(low);
  return frame + AsciiLrc(frame) + "\r\n";
}

}  // namespace

std::string ByteToHex(int32_t value) {
  auto bits = static_cast<uint32_t>(value);
  std::string text(2, '0');
  for (int i = 1; i >= 0; --i) {
    text[i] = HexDigitTable[bits & 0xF];
    bits >>= 4;
  }
  return text;
}

// Digits up to '9' count from '0', everything else from 'A' + 10; lower-case letters
// therefore decode to values above 15 and spoil the pair rather than being accepted.
int32_t HexPairToByte(char high, char low) {
  auto digit = [](char c) {
    const int code = CharCode(c);
    return code <= '9' ? code - '0' : code - 'A' + 10;
  };
  const int32_t value = digit(high) * 16 + digit(low);
  return (value < 0 || value > 255) ? 0 : value;
}

std::string AsciiLrc(const std::string& frame) {
  const int pairs = frame.empty() ? 0 : static_cast<int>((frame.size() - 1) / 2);
  int32_t sum = 0;
  for (int i = 0; i < pairs; ++i) sum += PairAt(frame, i);
  return ByteToHex(256 - sum % 256);
}

std::string Crc16Modbus(const std::string& data) {
  uint16_t crc = 0xFFFF;
  for (char c : data) {
    crc ^= static_cast<uint8_t>(c);
    for (int bit = 0; bit < 8; ++bit) {
      crc = (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ 0xA001) : static_cast<uint16_t>(crc >> 1);
    }
  }
  return {static_cast<char>(crc & 0xFF), static_cast<char>(crc >> 8)};
}

std::string AsciiToRtu(const std::string& frame) {
  // The pairs after ':', without the LRC pair and CR LF.
  const int pairs = frame.size() < 5 ? 0 : static_cast<int>((frame.size() - 5) / 2);
  std::string bytes;
  bytes.reserve(pairs + 2);
  for (int i = 0; i < pairs; ++i) bytes.push_back(static_cast<char>(PairAt(frame, i)));
  return bytes + Crc16Modbus(bytes);
}

std::string AsciiReadRequest(int station, int32_t reg, int32_t count) {
  return RequestText(station, "03", reg, 0, count);
}

std::string AsciiWriteRequest(int station, int32_t reg, int32_t value) {
  return RequestText(station, "06", reg, value / 256, value % 256);
}

std::string ReadRequestFrame(bool ascii, int station, int32_t reg, int32_t count) {
  const std::string text = AsciiReadRequest(station, reg, count);
  return ascii ? text : AsciiToRtu(text);
}

std::string WriteRequestFrame(bool ascii, int station, int32_t reg, int32_t value) {
  const std::string text = AsciiWriteRequest(station, reg, value);
  return ascii ? text : AsciiToRtu(text);
}

uint16_t ReplyTimerTicks(bool ascii, int baudIndex) {
  if (ascii) return 36;
  return baudIndex < 2 ? 2 : 1;  // 2400/4800 bps or no item chosen
}

TReplyCheck CheckReply(const std::string& rx, bool ascii, int station,
                       std::array<int32_t, 16>& rxValues) {
  const TReplyCheck rejected{};
  const auto rxCount = static_cast<long long>(rx.size());

  // The count is settled before anything is decoded, so no index can pass the buffer.
  long long n = 0;
  if (ascii) {
    if (rx.empty() || rx[0] != ':') return rejected;
    n = (rxCount - 3) / 2;  // every pair after ':', the LRC pair last
  } else {
    if (rxCount < 2) return rejected;
    n = rxCount - 2;  // every byte ahead of the CRC
  }
  if (n < 2 || n > MaxDecodedValues) return rejected;

  std::array<int32_t, MaxDecodedValues> value{};
  if (ascii) {
    int32_t sum = 0;
    for (int i = 0; i < n; ++i) {
      value[i] = PairAt(rx, i);
      sum += value[i];
    }
    if (sum % 256 != 0) return rejected;
  } else {
    const std::string data = rx.substr(0, n);
    if (Crc16Modbus(data) != rx.substr(n, 2)) return rejected;
    for (int i = 0; i < n; ++i) value[i] = static_cast<uint8_t>(data[i]);
  }

  if (value[0] != station) return rejected;
  const int function = value[1];
  if (function == 3) {
    if (n < 3) return rejected;  // no byte count
    const int k = value[2] / 2;   // an odd byte count drops its last byte
    if (k > MaxRegisterValues || n < 3 + 2 * k) return rejected;
    for (int i = 0; i < k; ++i) rxValues[i] = value[3 + 2 * i] * 256 + value[4 + 2 * i];
  }
  return {true, function};
}
