// Collecting reply bytes: appending each byte, predicting the length of an RTU reply
// from its first three bytes, and deciding after a batch whether the reply has ended.
// Plain logic over the link variables; the engine reads the port and acts on it.
#pragma once

#include <cstdint>

#include "link/SharedState.h"

constexpr int32_t RtuUnknownLength = 250;
// Bytes kept per reply. Anything longer fails the reply check anyway (more than 50
// decoded values), so a line that never ends cannot grow the buffer without bound.
constexpr int32_t RxBufferLimit = 1024;

// Clears the receive state for a new request.
void ResetReception(TLinkVars& link);

// A batch of n received bytes. RxBuffer keeps at most RxBufferLimit of a reply while
// RxCount counts them all; in RTU the expected length is unknown from the first byte on
// and predicted once three are in.
void TakeRxBytes(TLinkVars& link, const uint8_t* bytes, int n, bool ascii);

// The RTU length predicted from the first three bytes (RxBuffer must hold them).
int32_t PredictRtuLength(uint8_t function, uint8_t byteCount);

enum class TBatchEnd {
  More,        // wait for more bytes or the silence
  AsciiLine,   // ASCII: the batch ended with LF
  RtuLength,   // RTU: the predicted length is reached exactly
};

// Only the last byte of a batch counts: an LF inside a batch, or an RTU batch that
// carries the count past the prediction, does not end the reply.
TBatchEnd EndOfBatch(const TLinkVars& link, bool ascii);

// More bytes arrived than the buffer keeps: the reply is rejected without a check.
bool ReplyOverlong(const TLinkVars& link);
