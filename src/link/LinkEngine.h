// The controller link: sends one request at a time, receives and checks the reply,
// routes it by scan step, applies the effects of acknowledged writes and runs the
// scheduler. It owns no window; the main window drives it through these operations
// and receives its results through ILinkReceiver.
#pragma once

#include <cstdint>
#include <string>

#include "link/LinkReceiver.h"
#include "link/LinkSettings.h"
#include "link/SharedState.h"
#include "platform/SerialPort.h"
#include "platform/Timer.h"

class TLinkEngine : public ISerialPortEvents {
 public:
  TLinkEngine(TSharedState& state, ISerialPort& port, ITimer& timer2,
              const ILinkSettings& settings, ILinkReceiver& receiver);
  ~TLinkEngine() override;

  TSharedState& State() { return state_; }
  ISerialPort& Port() { return port_; }

  // Connect steps of the main window's Connect button: the scan flags and iScanStep := 73
  // (BeginConnection), then opening the port with its reply timer trigger (OpenPort:
  // ReplyTimeoutTicks := 18, open, add the trigger, set it unarmed). OpenPort closes the
  // port again and returns false when any of these fails.
  void BeginConnection();
  bool OpenPort(const std::string& device, const TLineSettings& line);
  void ClosePort();

  // Sending (nothing while not Connected).
  void SendReadRequest(int32_t reg, int32_t count);
  void SendWriteRequest(int32_t reg, int32_t value);

  // Scheduler.
  void SendScanRead();
  void NextScanStep();

  // Reception and reply handling.
  void ApdComPort1Trigger(uint16_t Msg, uint16_t TriggerHandle, uint16_t Data);
  void Timer2Timer();
  void HandleResponse();

  // ISerialPortEvents: errors escaping the handlers are shown through the receiver.
  void OnTrigger(uint16_t Msg, uint16_t TriggerHandle, uint16_t Data) override;
  void OnPortClose() override;
  void OnPortError(const std::string& message) override;

 private:
  struct Impl;
  TSharedState& state_;
  ISerialPort& port_;
  ITimer& timer2_;
  const ILinkSettings& settings_;
  ILinkReceiver& receiver_;
  Impl* impl_;
};
