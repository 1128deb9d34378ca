// Headless defaults of the routines replies are routed to: the routed steps do
// nothing, the upload sends UploadWords to 0x4668 + n, disconnecting closes the port.
// Serves tests, the benchmark and any use of the link without windows. Attach the
// engine before the first request.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "link/LinkEngine.h"
#include "link/LinkReceiver.h"
#include "link/Scheduler.h"
#include "link/SharedState.h"

class TLinkReceiverBase : public ILinkReceiver {
 public:
  explicit TLinkReceiverBase(TSharedState& state) : state_(state) {}

  void Attach(TLinkEngine* engine) { engine_ = engine; }

  // The non-window steps of the Connect button: reset the board and the channel count,
  // the connect steps of the engine, open the port; Connected on success.
  bool Connect(const std::string& device, const TLineSettings& line);
  // The first tick of Timer1 after a connect: the first request (step 73).
  void FirstTick();

  void ShowMonitorStep() override {}
  void HandleSecretStep() override {}
  void ShowParamStep() override {}
  void ShowTuneValue() override {}
  void StoreProgStep() override {}
  void ShowVersion(const std::string& text) override { Version = text; }

  void SendNextProgWord() override;
  void UploadAcknowledged() override;
  void UploadInterrupted() override;

  void CopyCommSettings() override {}
  void Disconnect() override;
  void FactoryResetCommSettings() override {}
  void PowerResetDone() override {}

  void PortClosed() override;
  void PortFailed(const std::string& message) override;
  void ShowEscapedError(const std::string& message) override { EscapedErrors.push_back(message); }

  std::array<int32_t, ProgUploadWords> UploadWords{};
  std::string Version;
  std::vector<std::string> EscapedErrors;
  std::string PortError;

 protected:
  TSharedState& state_;
  TLinkEngine* engine_ = nullptr;
};
