/*
 * Builds and checks Modbus frames held in byte strings. The encoders append the checksum to a pdu;
 * the decoders recompute it over everything before the checksum and return the bare pdu only when
 * both agree. Bytes are converted to unsigned before arithmetic, since a plain char may be
 * negative from 0x80 up.
 */
#include "sim/SimCodec.h"

namespace kvxsim {

uint8_t Lrc(const Bytes& pdu) {
  unsigned sum = 0;
  for (unsigned char b : pdu) sum += b;
  // Pdu and LRC together sum to 0 modulo 256: bytes 01 03 sum to 4, which gives 0xFC.
  return static_cast<uint8_t>(-sum);
}

uint16_t Crc16(const Bytes& data) {
  uint16_t crc = 0xFFFF;
  for (unsigned char b : data) {
    crc ^= b;
    // Works from the low bit up, which is why the register shifts right.
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1;
  }
  return crc;
}

Bytes HexEncode(const Bytes& bytes) {
  static constexpr char digits[] = "0123456789ABCDEF";
  Bytes text;
  text.reserve(bytes.size() * 2);
  for (unsigned char b : bytes) {
    text += digits[b >> 4];
    text += digits[b & 0xF];
  }
  return text;
}

std::optional<Bytes> HexDecode(const Bytes& text) {
  if (text.size() % 2 != 0) return std::nullopt;
  auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  Bytes bytes;
  for (size_t i = 0; i < text.size(); i += 2) {
    const int high = nibble(text[i]);
    const int low = nibble(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes += static_cast<char>(high * 16 + low);
  }
  return bytes;
}

Bytes AsciiFrame(const Bytes& pdu) {
  return ":" + HexEncode(pdu + static_cast<char>(Lrc(pdu))) + "\r\n";
}

Bytes RtuFrame(const Bytes& pdu) {
  const uint16_t crc = Crc16(pdu);
  return pdu + static_cast<char>(crc & 0xFF) + static_cast<char>(crc >> 8);
}

std::optional<Bytes> DecodeAsciiFrame(const Bytes& frame) {
  // The length test must come first: it keeps size() - 2 from wrapping around on a very short
  // frame.
  if (frame.size() < 5 || frame.front() != ':' || frame.compare(frame.size() - 2, 2, "\r\n") != 0)
    return std::nullopt;
  // Drops the ':' and the CR LF, three characters in all. At least two bytes must remain, one of
  // pdu and the LRC.
  auto bytes = HexDecode(frame.substr(1, frame.size() - 3));
  if (!bytes || bytes->size() < 2) return std::nullopt;
  const Bytes pdu = bytes->substr(0, bytes->size() - 1);
  if (Lrc(pdu) != static_cast<uint8_t>(bytes->back())) return std::nullopt;
  return pdu;
}

std::optional<Bytes> DecodeRtuFrame(const Bytes& frame) {
  if (frame.size() < 3) return std::nullopt;
  const Bytes pdu = frame.substr(0, frame.size() - 2);
  const uint16_t crc = Crc16(pdu);
  if (static_cast<uint8_t>(frame[frame.size() - 2]) != (crc & 0xFF) ||
      static_cast<uint8_t>(frame.back()) != (crc >> 8))
    return std::nullopt;
  return pdu;
}

// The caller must make sure that pos + 1 is inside the pdu. Bytes 47 08 give 71 * 256 + 8 = 18184.
int WordAt(const Bytes& pdu, size_t pos) {
  return static_cast<uint8_t>(pdu[pos]) * 256 + static_cast<uint8_t>(pdu[pos + 1]);
}

void AppendWord(Bytes& pdu, int word) {
  pdu += static_cast<char>((word >> 8) & 0xFF);
  pdu += static_cast<char>(word & 0xFF);
}

}  // namespace kvxsim
