// The simulated controller's own Modbus codec: checksums, framing of replies and the
// strict decoding of request frames. Written apart from the program's frame code on
// purpose, so that each checks the other.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kvxsim {

using Bytes = std::string;  // raw bytes on the line

uint8_t Lrc(const Bytes& pdu);     // two's complement of the byte sum
uint16_t Crc16(const Bytes& data);  // Modbus CRC-16: init 0xFFFF, reflected 0xA001

Bytes HexEncode(const Bytes& bytes);  // upper-case digits, high nibble first
// Upper-case digits only; nullopt for an odd length or any other character.
std::optional<Bytes> HexDecode(const Bytes& text);

Bytes AsciiFrame(const Bytes& pdu);  // ":" + hex(pdu + LRC) + CR LF
Bytes RtuFrame(const Bytes& pdu);    // pdu + CRC low byte + CRC high byte

// A complete ASCII frame from ':' to LF: the pdu without its LRC, or nullopt when the
// frame is malformed (no CR LF, bad digits, wrong LRC).
std::optional<Bytes> DecodeAsciiFrame(const Bytes& frame);
// An RTU frame with its CRC: the pdu without the CRC, or nullopt when the CRC is wrong.
std::optional<Bytes> DecodeRtuFrame(const Bytes& frame);

// Big-endian 16-bit word at pdu[pos], pdu[pos+1].
int WordAt(const Bytes& pdu, size_t pos);
void AppendWord(Bytes& pdu, int word);

}  // namespace kvxsim
