// The Modbus function codes this line speaks and the bit that marks an exception reply,
// named once for the link and the simulated controller alike.
#pragma once

#include <cstdint>

namespace modbus {

inline constexpr uint8_t ReadHoldingRegisters = 0x03;
inline constexpr uint8_t WriteSingleRegister = 0x06;
// Set in the function code of a reply that carries an exception code instead of data.
inline constexpr uint8_t ExceptionBit = 0x80;

}  // namespace modbus
