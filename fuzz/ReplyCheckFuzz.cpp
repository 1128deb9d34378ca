// Arbitrary bytes as a received reply. The first byte picks the framing (bit 0: ASCII)
// and the station address (the other bits + 1); the rest is the reply.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "link/ModbusFrames.h"

namespace {

constexpr int32_t Untouched = -1;

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool ascii = (data[0] & 1) != 0;
  const int station = (data[0] >> 1) + 1;
  const std::string rx(reinterpret_cast<const char*>(data + 1), size - 1);

  std::array<int32_t, 16> values;
  values.fill(Untouched);
  const TReplyCheck check = CheckReply(rx, ascii, station, values);

  bool changed = false;
  for (int32_t v : values) {
    if (v == Untouched) continue;
    changed = true;
    Require(v >= 0 && v <= 0xFFFF);
  }
  // Only an accepted read reply may touch the values.
  Require(!changed || (check.Accepted() && check.Function == 3));
  if (check.Accepted()) {
    Require(check.Function >= 0 && check.Function <= 255);
    if (!ascii) Require(Crc16Modbus(rx.substr(0, rx.size() - 2)) == rx.substr(rx.size() - 2));
  }

  // The text decoders take the same bytes as request text.
  Require(AsciiLrc(rx).size() == 2);
  Require(AsciiToRtu(rx).size() >= 2);
  return 0;
}
