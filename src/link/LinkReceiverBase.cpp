#include "link/LinkReceiverBase.h"

bool TLinkReceiverBase::Connect(const std::string& device, const TLineSettings& line) {
  state_.FourChannelModel = false;
  state_.ChannelCount = 8;
  state_.Board.WritePending = false;
  if (state_.Connected) {
    Disconnect();
    return false;
  }
  engine_->BeginConnection();
  state_.Connected = engine_->OpenPort(device, line);
  return state_.Connected;
}

void TLinkReceiverBase::FirstTick() {
  if (state_.Connected) engine_->SendScanRead();
}

void TLinkReceiverBase::SendNextProgWord() {
  if (!state_.Connected) return;
  const int32_t n = state_.ProgWriteIndex;
  if (n < 0 || n >= ProgUploadWords) return;
  state_.ProgWriteIndex = n + 1;
  engine_->SendWriteRequest(ProgUploadFirstRegister + n, UploadWords[n]);
}

void TLinkReceiverBase::UploadAcknowledged() {
  if (state_.ProgWriteIndex >= ProgUploadWords) {
    state_.Flags.ProgWriting = false;
    state_.Board.WritePending = false;
  }
}

void TLinkReceiverBase::UploadInterrupted() {
  state_.Flags.ProgWriting = false;
  state_.Board.WritePending = false;
}

void TLinkReceiverBase::Disconnect() {
  state_.Connected = false;
  if (engine_) engine_->ClosePort();
}

void TLinkReceiverBase::PortClosed() { state_.DeferUiReset = false; }

void TLinkReceiverBase::PortFailed(const std::string& message) {
  PortError = message;
  Disconnect();
}
