/*
 * Gathers one reply at a time in the link variables: a reset empties them, batches are appended,
 * and a test after each batch tells whether the reply has ended.
 */
#include "link/Reception.h"

#include <algorithm>

#include "link/ModbusCodes.h"

void ResetReception(TLinkVars& link) {
  link.RxCount = 0;
  link.RxBuffer.clear();
}

int32_t PredictRtuLength(uint8_t function, uint8_t byteCount) {
  // Station, function, byte count and two CRC bytes surround the data: 4 data bytes give 9.
  if (function == modbus::ReadHoldingRegisters) return byteCount + 5;
  if (function == modbus::WriteSingleRegister) return 8;
  if (function & modbus::ExceptionBit) return 5;
  return RtuUnknownLength;
}

void TakeRxBytes(TLinkVars& link, const uint8_t* bytes, int n, bool ascii) {
  // The batch at once, to the same end as taking each byte in turn.
  if (n <= 0) return;
  const int32_t before = link.RxCount;
  // With 1020 bytes held, a batch of 10 keeps 4 while the count reaches 1030; past the limit the
  // difference is negative and nothing is kept.
  const int32_t kept = std::clamp<int32_t>(RxBufferLimit - before, 0, n);
  link.RxBuffer.append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(kept));
  link.RxCount = before + n;
  link.LastRxChar = bytes[n - 1];
  if (ascii) return;
  if (before < 3 && link.RxCount >= 3) {
    link.RtuExpectedLength = PredictRtuLength(static_cast<uint8_t>(link.RxBuffer[1]),
                                              static_cast<uint8_t>(link.RxBuffer[2]));
  } else if (before < 1 && link.RxCount >= 1) {
    // Replaces the previous reply's length, which the reset leaves in place.
    link.RtuExpectedLength = RtuUnknownLength;
  }
}

TBatchEnd EndOfBatch(const TLinkVars& link, bool ascii) {
  if (ascii) return link.LastRxChar == '\n' ? TBatchEnd::AsciiLine : TBatchEnd::More;
  return link.RxCount == link.RtuExpectedLength ? TBatchEnd::RtuLength : TBatchEnd::More;
}

bool ReplyOverlong(const TLinkVars& link) { return link.RxCount > RxBufferLimit; }
