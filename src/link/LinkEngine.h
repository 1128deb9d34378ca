// The controller link: sends one request at a time, receives and checks the reply,
// routes it by scan step, applies the effects of acknowledged writes and runs the
// scheduler. It owns no window; the main window drives it through these operations
// and receives its results through ILinkReceiver.
#pragma once

#include <cstdint>
#include <string>

#include "link/LinkReceiver.h"
#include "link/LinkSettings.h"
#include "link/Scheduler.h"
#include "link/SharedState.h"
#include "platform/SerialPort.h"
#include "platform/Timer.h"

class TLinkEngine : public ISerialPortEvents {
 public:
  // Registers itself for the port's events and as Timer2's tick handler (1000 ms,
  // disabled until an ASCII reply time-out).
  TLinkEngine(TSharedState& state, ISerialPort& port, ITimer& timer2,
              const ILinkSettings& settings, ILinkReceiver& receiver);
  ~TLinkEngine() override;
  TLinkEngine(const TLinkEngine&) = delete;
  TLinkEngine& operator=(const TLinkEngine&) = delete;

  TSharedState& State() { return state_; }
  ISerialPort& Port() { return port_; }

  // Connect steps of the main window's Connect button: the scan flags and iScanStep := 73
  // (BeginConnection), then opening the port with its reply timer trigger (OpenPort:
  // ReplyTimeoutTicks := 18, open, add the trigger, set it unarmed). OpenPort closes the
  // port again and returns false when any of these fails.
  // BeginConnection also forgets a reply still awaited and a pause still running from the
  // previous connection, so the new chain starts with exactly one request in flight.
  // Both, and ClosePort, end an upload that is still running (ILinkReceiver::UploadInterrupted).
  void BeginConnection();
  bool OpenPort(const std::string& device, const TLineSettings& line);
  void ClosePort();

  // Sending (nothing while not Connected). A write sent through SendWriteRequest from
  // inside ILinkReceiver::SendNextProgWord counts as an upload word.
  void SendReadRequest(int32_t reg, int32_t count);
  void SendWriteRequest(int32_t reg, int32_t value);

  // Scheduler.
  void SendScanRead();
  void NextScanStep();

  // Reception and reply handling. An error raised by a reply's effects (a routed
  // routine, an acknowledgement effect, an upload or download hook) is shown through
  // the receiver and the scheduler still runs, so the chain goes on; errors of sending
  // pass through these, and the event entries below catch them.
  void ApdComPort1Trigger(uint16_t Msg, uint16_t TriggerHandle, uint16_t Data);
  void Timer2Timer();
  void HandleResponse();

  // What the request on the wire is, and for a read the step it was sent for.
  TRequestKind InFlightKind() const { return inFlight_.Kind; }
  int32_t InFlightStep() const { return inFlight_.Step; }

  // ISerialPortEvents: errors escaping the handlers are shown through the receiver.
  void OnTrigger(uint16_t Msg, uint16_t TriggerHandle, uint16_t Data) override;
  void OnPortClose() override;
  void OnPortError(const std::string& message) override;

 private:
  struct TSentRequest {
    TRequestKind Kind = TRequestKind::None;
    int32_t Register = 0;
    int32_t Step = 0;  // iScanStep of the last read sent
    int32_t Value = 0;  // of the last write sent
  };

  void SendFrame(const std::string& frame, bool ascii);
  void SendWrite(TRequestKind kind, int32_t reg, int32_t value);
  void OnDataAvailable(uint16_t Data);
  void OnReplyTimerExpired();
  void TakeReply();
  void RouteReadReply();
  void ApplyAcknowledgement(int32_t echoRegister);
  void ApplyExceptionReply();
  void ReadTurn();
  void UploadWordTurn();
  void EndUploadAfterLastWord();
  void EndInterruptedUpload();

  TSharedState& state_;
  ISerialPort& port_;
  ITimer& timer2_;
  const ILinkSettings& settings_;
  ILinkReceiver& receiver_;

  TSentRequest inFlight_;
  // Kind recorded for writes that arrive through SendWriteRequest.
  TRequestKind externalWriteKind_ = TRequestKind::External;
};
