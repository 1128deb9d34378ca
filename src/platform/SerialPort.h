// The serial port as the link sees it: open with line settings, queue bytes, read bytes
// one at a time, a restartable timer trigger in ticks of 55 ms, and events delivered on
// the user-interface thread. Implemented over QSerialPort (QtSerialPort.h) and in memory
// with a hand-driven clock (MemorySerialPort.h).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

constexpr uint16_t TriggerAvail = 0x7E01;  // Data = number of received bytes waiting
constexpr uint16_t TriggerTimer = 0x7E03;  // TriggerHandle = the timer trigger that expired
constexpr int TimerTickMs = 55;

enum class TParity { None, Odd, Even };

struct TLineSettings {
  int Baud = 9600;
  TParity Parity = TParity::Even;
  int DataBits = 7;
  int StopBits = 1;
};

// Raised by Open, and by PutString and AddTimerTrigger on a port that is not open or
// cannot take the bytes.
class EPortError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ISerialPortEvents {
 public:
  virtual ~ISerialPortEvents() = default;
  // OnTrigger: TriggerAvail with Data = bytes waiting, or TriggerTimer with its handle.
  virtual void OnTrigger(uint16_t Msg, uint16_t TriggerHandle, uint16_t Data) = 0;
  // Raised inside every close of an open port, before Close returns.
  virtual void OnPortClose() = 0;
  // The device failed or vanished while open. Raised once; the port is already closed
  // (OnPortClose has run) when this arrives.
  virtual void OnPortError(const std::string& message) = 0;
};

class ISerialPort {
 public:
  virtual ~ISerialPort() = default;

  virtual void SetEvents(ISerialPortEvents* events) = 0;

  // Opens the device; throws EPortError when it cannot be opened.
  virtual void Open(const std::string& device, const TLineSettings& settings) = 0;
  // Closes an open port, raising OnPortClose inside; nothing happens when not open.
  // Events not yet delivered when the port closes are dropped.
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;

  virtual void PutString(const std::string& bytes) = 0;
  virtual int InBuffUsed() const = 0;  // bytes received and not yet read
  virtual uint8_t GetChar() = 0;       // next received byte; 0 when none waits
  // Takes up to max received bytes into out, as that many GetChar calls would, and
  // returns how many it took (never more than were waiting).
  virtual int GetChars(uint8_t* out, int max) {
    int n = 0;
    while (n < max && InBuffUsed() > 0) out[n++] = GetChar();
    return n;
  }
  virtual void FlushInBuffer() = 0;

  // Adds a timer trigger to the open port and returns its handle (never 0).
  virtual uint16_t AddTimerTrigger() = 0;
  // Arms the trigger for ticks x 55 ms (re-arming restarts the full length) or stops it.
  // A trigger fires once per arming; handles of a closed port are ignored.
  virtual void SetTimerTrigger(uint16_t handle, int ticks, bool activate) = 0;
};
