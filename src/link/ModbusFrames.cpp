#include "link/ModbusFrames.h"

#include <algorithm>
#include <array>

#include "link/ModbusCodes.h"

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

// The LRC byte of the pairs of frame after ':'.
int32_t LrcOfPairs(const std::string& frame) {
  const int pairs = frame.empty() ? 0 : static_cast<int>((frame.size() - 1) / 2);
  int32_t sum = 0;
  for (int i = 0; i < pairs; ++i) sum += PairAt(frame, i);
  return 256 - sum % 256;
}

// The bytes of the 16-bit word a write carries: a negative value as its two's complement
// (division would give it a high byte of 0 and a negative low byte).
int32_t HighByteOf(int32_t value) { return int32_t((static_cast<uint32_t>(value) >> 8) & 0xFF); }
int32_t LowByteOf(int32_t value) { return int32_t(static_cast<uint32_t>(value) & 0xFF); }

// The two hex digits of ByteToHex, appended.
void AppendHex(std::string& text, int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  text.push_back(HexDigitTable[(bits >> 4) & 0xF]);
  text.push_back(HexDigitTable[bits & 0xF]);
}

std::string RequestText(int station, uint8_t function, int32_t reg, int32_t high,
                        int32_t low) {
  // Built in place: a request goes out for every reply, so no temporaries.
  std::string frame;
  frame.reserve(17);
  frame.push_back(':');
  AppendHex(frame, station);
  AppendHex(frame, function);
  AppendHex(frame, reg / 256);
  AppendHex(frame, reg % 256);
  AppendHex(frame, high);
  AppendHex(frame, low);
  AppendHex(frame, LrcOfPairs(frame));
  frame += "\r\n";
  return frame;
}

// CRC-16/MODBUS a byte at a time through a table of the 256 byte steps.
constexpr std::array<uint16_t, 256> MakeCrcTable() {
  std::array<uint16_t, 256> table{};
  for (int b = 0; b < 256; ++b) {
    auto crc = static_cast<uint16_t>(b);
    for (int bit = 0; bit < 8; ++bit) {
      crc = (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ 0xA001) : static_cast<uint16_t>(crc >> 1);
    }
    table[static_cast<size_t>(b)] = crc;
  }
  return table;
}

constexpr std::array<uint16_t, 256> CrcTable = MakeCrcTable();

uint16_t Crc16Of(const char* data, size_t size) {
  uint16_t crc = 0xFFFF;
  for (size_t i = 0; i < size; ++i) {
    crc = static_cast<uint16_t>((crc >> 8) ^ CrcTable[(crc ^ static_cast<uint8_t>(data[i])) & 0xFF]);
  }
  return crc;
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

std::string AsciiLrc(const std::string& frame) { return ByteToHex(LrcOfPairs(frame)); }

std::string Crc16Modbus(const std::string& data) {
  const uint16_t crc = Crc16Of(data.data(), data.size());
  return {static_cast<char>(crc & 0xFF), static_cast<char>(crc >> 8)};
}

std::string AsciiToRtu(const std::string& frame) {
  // The pairs after ':', without the LRC pair and CR LF.
  const int pairs = frame.size() < 5 ? 0 : static_cast<int>((frame.size() - 5) / 2);
  std::string bytes;
  bytes.reserve(static_cast<size_t>(pairs) + 2);
  for (int i = 0; i < pairs; ++i) bytes.push_back(static_cast<char>(PairAt(frame, i)));
  const uint16_t crc = Crc16Of(bytes.data(), bytes.size());
  bytes.push_back(static_cast<char>(crc & 0xFF));
  bytes.push_back(static_cast<char>(crc >> 8));
  return bytes;
}

std::string AsciiReadRequest(int station, int32_t reg, int32_t count) {
  return RequestText(station, modbus::ReadHoldingRegisters, reg, 0, count);
}

std::string AsciiWriteRequest(int station, int32_t reg, int32_t value) {
  return RequestText(station, modbus::WriteSingleRegister, reg, HighByteOf(value),
                     LowByteOf(value));
}

namespace {

// What AsciiToRtu makes of RequestText's frame, without the text: each field is the low
// byte of its value, as its two hex digits decode.
std::string RtuRequest(int station, uint8_t function, int32_t reg, int32_t high, int32_t low) {
  const auto b = [](int32_t v) { return static_cast<char>(static_cast<uint32_t>(v) & 0xFF); };
  std::string bytes{b(station), static_cast<char>(function), b(reg / 256), b(reg % 256), b(high),
                    b(low)};
  const uint16_t crc = Crc16Of(bytes.data(), bytes.size());
  bytes.push_back(static_cast<char>(crc & 0xFF));
  bytes.push_back(static_cast<char>(crc >> 8));
  return bytes;
}

}  // namespace

std::string ReadRequestFrame(bool ascii, int station, int32_t reg, int32_t count) {
  if (!ascii) return RtuRequest(station, modbus::ReadHoldingRegisters, reg, 0, count);
  return AsciiReadRequest(station, reg, count);
}

std::string WriteRequestFrame(bool ascii, int station, int32_t reg, int32_t value) {
  if (!ascii)
    return RtuRequest(station, modbus::WriteSingleRegister, reg, HighByteOf(value),
                      LowByteOf(value));
  return AsciiWriteRequest(station, reg, value);
}

uint16_t ReplyTimerTicks(bool ascii, int baudIndex) {
  if (ascii) return 36;
  return baudIndex < 2 ? 2 : 1;  // 2400/4800 bps or no item chosen
}

TReplyCheck CheckReply(const std::string& rx, bool ascii, int station,
                       std::array<int32_t, 16>& rxValues) {
  const auto rejected = [](TReplyFault fault) { return TReplyCheck{.Fault = fault}; };
  const auto rxCount = static_cast<long long>(rx.size());

  // The count is settled before anything is decoded, so no index can pass the buffer.
  long long n = 0;
  if (ascii) {
    if (rx.empty() || rx[0] != ':') return rejected(TReplyFault::NoColon);
    n = (rxCount - 3) / 2;  // every pair after ':', the LRC pair last
  } else {
    if (rxCount < 2) return rejected(TReplyFault::TooShort);
    n = rxCount - 2;  // every byte ahead of the CRC
  }
  if (n < 2) return rejected(TReplyFault::TooShort);
  if (n > MaxDecodedValues) return rejected(TReplyFault::TooLong);

  std::array<int32_t, MaxDecodedValues> value{};
  if (ascii) {
    int32_t sum = 0;
    for (int i = 0; i < n; ++i) {
      value[i] = PairAt(rx, i);
      sum += value[i];
    }
    if (sum % 256 != 0) return rejected(TReplyFault::BadLrc);
  } else {
    const uint16_t crc = Crc16Of(rx.data(), static_cast<size_t>(n));
    if (static_cast<uint8_t>(rx[n]) != (crc & 0xFF) || static_cast<uint8_t>(rx[n + 1]) != crc >> 8)
      return rejected(TReplyFault::BadCrc);
    for (int i = 0; i < n; ++i) value[i] = static_cast<uint8_t>(rx[i]);
  }

  if (value[0] != station) return rejected(TReplyFault::ForeignStation);
  const int function = value[1];
  if (function == modbus::ReadHoldingRegisters) {
    // In ASCII the LRC is the last decoded value: it is no data byte, so a reply one
    // byte short of its count cannot pass with a value made up of its checksum.
    const int k = value[2] / 2;  // an odd byte count drops its last byte
    const long long dataBytes = ascii ? n - 1 : n;
    if (k > MaxRegisterValues || dataBytes < 3 + 2 * k) {
      return rejected(dataBytes < 3 ? TReplyFault::NoByteCount : TReplyFault::BadByteCount);
    }
    for (int i = 0; i < k; ++i) rxValues[i] = value[3 + 2 * i] * 256 + value[4 + 2 * i];
  }
  const long long echoBytes = ascii ? n - 1 : n;
  const int32_t echoRegister =
      function == modbus::WriteSingleRegister && echoBytes >= 4 ? value[2] * 256 + value[3] : -1;
  return {.Fault = TReplyFault::None, .Function = function, .EchoRegister = echoRegister};
}
