/*
 * Runs the link without windows. Connecting prepares the shared state and then opens the port, and
 * the first tick sends the opening request. During an upload, words are taken, sent and counted
 * until the last echo ends it.
 */
#include "link/LinkReceiverBase.h"

bool TLinkReceiverBase::Connect(const std::string& device, const TLineSettings& line) {
  state_.FourChannelModel = false;
  state_.ChannelCount = 8;
  state_.Board.WritePending = false;
  if (state_.Connected) {
    // A call while connected disconnects instead of reconnecting, so false need not mean a failed
    // open.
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
  const int32_t n = TakeUploadWord(state_);
  if (n < 0) return;
  engine_->SendWriteRequest(ProgUploadFirstRegister + n, UploadWords[static_cast<size_t>(n)]);
}

void TLinkReceiverBase::UploadAcknowledged() {
  AcknowledgeUploadWord(state_);
  if (UploadWordsAcknowledged(state_) >= ProgUploadWords) {
    state_.Flags.ProgWriting = false;
    state_.Board.EndUploadTurns();
  }
}

void TLinkReceiverBase::UploadInterrupted() {
  state_.Flags.ProgWriting = false;
  state_.Board.EndUploadTurns();
}

void TLinkReceiverBase::Disconnect() {
  // Cleared before the port closes, so an upload turn reached during the close sends nothing.
  state_.Connected = false;
  if (engine_) engine_->ClosePort();
}

void TLinkReceiverBase::PortClosed() { state_.DeferUiReset = false; }

void TLinkReceiverBase::PortFailed(const std::string& message) {
  PortError = message;
  Disconnect();
}
