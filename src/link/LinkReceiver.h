// The routines outside the link that replies are routed to and that acknowledgements
// call. The windows implement it; TLinkReceiverBase serves headless use and tests.
#pragma once

#include <string>

class ILinkReceiver {
 public:
  virtual ~ILinkReceiver() = default;

  // Valid read replies by block; each reads RxValues and iScanStep.
  virtual void ShowMonitorStep() = 0;  // steps 0..6
  virtual void HandleSecretStep() = 0;  // 7..11
  virtual void ShowParamStep() = 0;     // 12..41
  virtual void ShowTuneValue() = 0;     // 42..53
  virtual void StoreProgStep() = 0;     // 54..72, download-progress rule included
  virtual void ShowVersion(const std::string& text) = 0;  // 73

  // Ramp/soak upload: send the word TakeUploadWord gives (through
  // TLinkEngine::SendWriteRequest); and the rule run on the echo of an upload word.
  virtual void SendNextProgWord() = 0;
  virtual void UploadAcknowledged() = 0;
  // The upload ends unfinished (a word unanswered after its last send, an exception reply
  // while it runs, the port closed, a new connection): ProgWriting and WritePending cleared.
  virtual void UploadInterrupted() = 0;
  // The download ends unfinished: a block was read its last time without being stored.
  // ProgReading is already cleared.
  virtual void DownloadIncomplete() {}

  // Effects of acknowledgements.
  virtual void CopyCommSettings() = 0;
  virtual void Disconnect() = 0;
  // May throw (the settings file cannot be written): the error is shown and the chain goes on.
  virtual void FactoryResetCommSettings() = 0;
  virtual void PowerResetDone() = 0;  // close TUNE, hide PasswordPL, show VersionPL

  // Port events.
  virtual void PortClosed() = 0;  // OnPortClose
  virtual void PortFailed(const std::string& message) = 0;

  // An error escaped an event handler of the link (the runtime's message box).
  virtual void ShowEscapedError(const std::string& message) = 0;
};
