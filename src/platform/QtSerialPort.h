// The serial port over QSerialPort, with its timer triggers as QTimers, all on the Qt
// event loop of the user-interface thread: received bytes and timer expiries arrive as
// events between other events, never by polling.
//
// Closing: OnPortClose is raised inside Close. When Close is requested from inside one of
// the port's own events, the device is closed at once but the QSerialPort object is only
// destroyed after that event has returned.
//
// Reading: QSerialPort opens, sets up, locks and closes the device and takes what a write
// leaves over, but its own reader is switched off: received bytes are read from the
// descriptor straight into the port's buffer, without QSerialPort's buffer and signal in
// between, for every batch of every reply.
//
// Failure: a read, write or resource error (a pulled USB adapter; a pseudo-terminal whose
// other end has gone, where QSerialPort would report the error in a tight loop) closes
// the port at its first report, raises OnPortClose, then OnPortError once.
//
// Pseudo-terminals take only 8 data bits without parity (the kernel answers the other
// settings with "Invalid argument" while bytes flow as 8N1), so on a pseudo-terminal the
// line settings that cannot be applied are let go; on a real device they fail the open.
#pragma once

#include <QObject>
#include <QSerialPort>
#include <QString>
#include <chrono>
#include <string>
#include <vector>

#include "platform/SerialPort.h"

class QSocketNotifier;
class QTimer;

// A timer trigger is re-armed for every request and every batch of reply bytes. Restarting
// a QTimer each time costs more than the exchange around it, so a trigger keeps its
// deadline and its QTimer only runs towards the earliest moment that deadline can fall:
// re-arming to a later deadline just moves it, and a stopped trigger lets its QTimer run
// out unheard. On expiry short of the deadline the QTimer runs on for the rest.
class QtSerialPort : public QObject, public ISerialPort {
  Q_OBJECT

 public:
  explicit QtSerialPort(QObject* parent = nullptr);
  // Releases the device without raising events (the receiver may already be gone).
  ~QtSerialPort() override;

  void SetEvents(ISerialPortEvents* events) override { events_ = events; }
  // device is a full path (/dev/ttyUSB0, /dev/pts/5, or a link to one) as the file
  // system's bytes, UTF-8 or not. Throws EPortError
  // when the device does not exist, is locked or held by another open, or refuses the
  // line settings.
  void Open(const std::string& device, const TLineSettings& settings) override;
  void Close() override;
  bool IsOpen() const override { return serial_ != nullptr; }

  void PutString(const std::string& bytes) override;
  int InBuffUsed() const override { return static_cast<int>(input_.size() - inputTaken_); }
  uint8_t GetChar() override;
  int GetChars(uint8_t* out, int max) override;
  void FlushInBuffer() override;

  uint16_t AddTimerTrigger() override;
  void SetTimerTrigger(uint16_t handle, int ticks, bool activate) override;

  // Whether the open device is a pseudo-terminal.
  bool OnPseudoTerminal() const { return pseudoTerminal_; }
  // Whether the device at path (links followed) is a pseudo-terminal.
  static bool IsPseudoTerminal(const std::string& path);
  // The name QSerialPort is given for the device at canonical (its bytes): the path
  // itself when a QString carries it unchanged, else /proc/self/fd/N of *pathFd, a
  // descriptor of it kept by the caller while the port is open (the lock file then goes
  // by that name, not by the device's).
  static QString PortNameFor(const std::string& canonical, int* pathFd);

 private:
  void ApplyLineSettings(const TLineSettings& settings);
  void TakeOverReading();
  void OnReadable();
  void OnReadyRead();
  void OnSerialError(QSerialPort::SerialPortError error);
  struct TTrigger;
  void OnTimerTrigger(uint16_t handle);
  void FailAndClose(const std::string& message);
  void ReleaseDevice();
  template <typename Fn>
  void Dispatch(Fn&& fn);

  using Clock = std::chrono::steady_clock;
  struct TTrigger {
    uint16_t Handle = 0;
    QTimer* Timer = nullptr;
    bool Running = false;          // the QTimer, kept here rather than asked of it
    bool Armed = false;
    Clock::time_point Deadline{};  // of the arming, while Armed
    Clock::time_point TimerDue{};  // when the running QTimer expires
  };
  TTrigger* FindTrigger(uint16_t handle);

  ISerialPortEvents* events_ = nullptr;
  QSerialPort* serial_ = nullptr;  // the session of the open port; nullptr when closed
  class TReader;
  TReader* reader_ = nullptr;  // a child of serial_; nullptr where QSerialPort reads itself
  std::string device_;
  int pathFd_ = -1;  // holds a device whose name a QString cannot carry
  bool pseudoTerminal_ = false;
  std::string input_;       // received; the bytes from inputTaken_ on are not yet taken
  size_t inputTaken_ = 0;
  std::vector<TTrigger> timers_;  // a handful at most; their QTimers are children of serial_
  uint16_t nextHandle_ = 1;
  int dispatchDepth_ = 0;  // > 0 while one of the port's own events is being handled
};
