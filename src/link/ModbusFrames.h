// Modbus ASCII and RTU request frames, the two checksums and the reply check.
// Plain logic: no port, no window.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "link/ReplyFault.h"

std::string ByteToHex(int32_t value);               // low 8 bits as two upper-case digits
int32_t HexPairToByte(char high, char low);         // 0..255, 0 when out of range
std::string AsciiLrc(const std::string& frame);     // LRC of the hex pairs after ':'
std::string Crc16Modbus(const std::string& data);   // 2 bytes, low byte first
std::string AsciiToRtu(const std::string& frame);   // ASCII request text -> RTU bytes

// Request text of function 03 / 06 with LRC and CR LF.
std::string AsciiReadRequest(int station, int32_t reg, int32_t count);
std::string AsciiWriteRequest(int station, int32_t reg, int32_t value);
// The frame that goes on the wire in the chosen framing.
std::string ReadRequestFrame(bool ascii, int station, int32_t reg, int32_t count);
std::string WriteRequestFrame(bool ascii, int station, int32_t reg, int32_t value);

// Reply timer length in ticks of 55 ms: 36 in ASCII; in RTU 2 below item 2 (9600), else 1.
uint16_t ReplyTimerTicks(bool ascii, int baudIndex);

struct TReplyCheck {
  TReplyFault Fault = TReplyFault::None;  // why the reply was dropped
  int Function = 0;                       // of an accepted reply
  int32_t EchoRegister = -1;              // of an accepted function-06 reply; -1: none in it

  bool Accepted() const { return Fault == TReplyFault::None; }
};

// Checks a complete reply; for an accepted function-03 reply fills rxValues[0..k-1].
// A rejected reply changes nothing and names its first fault, in the order checked:
// framing and length, checksum, station, byte count.
TReplyCheck CheckReply(const std::string& rx, bool ascii, int station,
                       std::array<int32_t, 16>& rxValues);
