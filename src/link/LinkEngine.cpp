#include "link/LinkEngine.h"

#include <QByteArray>
#include <algorithm>

#include "link/EventBoundary.h"
#include "link/LinkLog.h"
#include "link/ModbusCodes.h"
#include "link/ModbusFrames.h"
#include "link/Reception.h"
#include "link/ScanTable.h"

namespace {

constexpr int Timer2IntervalMs = 1000;
constexpr uint16_t OpenReplyTimeoutTicks = 18;

// A frame for the log, its bytes as hex; made only while the log is on.
QByteArray Hex(const std::string& frame) {
  return QByteArray::fromRawData(frame.data(), static_cast<qsizetype>(frame.size())).toHex(' ');
}

}  // namespace

TLinkEngine::TLinkEngine(TSharedState& state, ISerialPort& port, ITimer& timer2,
                         const ILinkSettings& settings, ILinkReceiver& receiver)
    : state_(state), port_(port), timer2_(timer2), settings_(settings), receiver_(receiver) {
  port_.SetEvents(this);
  timer2_.SetEnabled(false);
  timer2_.SetInterval(Timer2IntervalMs);
  timer2_.OnTimer = [this] { Guarded(&receiver_, [this] { Timer2Timer(); }); };
}

TLinkEngine::~TLinkEngine() {
  timer2_.SetEnabled(false);
  timer2_.OnTimer = nullptr;
  port_.SetEvents(nullptr);
}

// --- connection ---

void TLinkEngine::BeginConnection() {
  TScanFlags& f = state_.Flags;
  f.FullScan = true;
  f.SecretScan = false;
  f.TuneScan = true;
  f.ProgReading = false;
  state_.iScanStep = VersionScanStep;
  // An upload left unfinished would hand the first panel write's turn to its next word.
  EndInterruptedUpload();
  // Nor does a write left from the last connection go out on this one.
  state_.Board.DropAllPending();
  // A reply or pause left over from the last connection would start a second chain.
  state_.Link.AwaitingReply = false;
  timer2_.SetEnabled(false);
}

bool TLinkEngine::OpenPort(const std::string& device, const TLineSettings& line) {
  TLinkVars& link = state_.Link;
  link.ReplyTimeoutTicks = OpenReplyTimeoutTicks;
  try {
    port_.Open(device, line);
    link.ReplyTimer = port_.AddTimerTrigger();
    port_.SetTimerTrigger(link.ReplyTimer, link.ReplyTimeoutTicks, false);
  } catch (const std::exception&) {
    port_.Close();
    return false;
  }
  return true;
}

void TLinkEngine::ClosePort() {
  EndInterruptedUpload();
  port_.Close();
}

void TLinkEngine::EndInterruptedUpload() {
  if (state_.Flags.ProgWriting) receiver_.UploadInterrupted();
}

// --- sending ---

void TLinkEngine::SendFrame(const std::string& frame, bool ascii) {
  TLinkVars& link = state_.Link;
  ResetReception(link);
  link.TxFrame = frame;
  link.AwaitingReply = true;
  qCDebug(lcLink).noquote() << "sent" << Hex(link.TxFrame);
  port_.PutString(link.TxFrame);
  link.ReplyTimeoutTicks = ReplyTimerTicks(ascii, settings_.BaudIndex());
  port_.SetTimerTrigger(link.ReplyTimer, link.ReplyTimeoutTicks, true);
}

void TLinkEngine::SendReadRequest(int32_t reg, int32_t count) {
  if (!state_.Connected) return;
  const bool ascii = settings_.AsciiMode();
  inFlight_ = {TRequestKind::Read, reg, state_.iScanStep};
  SendFrame(ReadRequestFrame(ascii, settings_.StationAddress(), reg, count), ascii);
}

void TLinkEngine::SendWrite(TRequestKind kind, int32_t reg, int32_t value) {
  if (!state_.Connected) return;
  const bool ascii = settings_.AsciiMode();
  inFlight_.Kind = kind;
  inFlight_.Register = reg;
  inFlight_.Value = value;
  SendFrame(WriteRequestFrame(ascii, settings_.StationAddress(), reg, value), ascii);
}

void TLinkEngine::SendWriteRequest(int32_t reg, int32_t value) {
  SendWrite(externalWriteKind_, reg, value);
}

// --- scheduler ---

void TLinkEngine::SendScanRead() {
  const TScanTableEntry entry = ScanTableEntry(state_.iScanStep, state_);
  SendReadRequest(entry.Register, entry.Count);
}

void TLinkEngine::NextScanStep() {
  switch (ChooseTurn(state_)) {
    case TTurn::UploadWord:
      UploadWordTurn();
      return;
    case TTurn::UploadOverrun:
      EndUploadAfterLastWord();
      ReadTurn();
      return;
    case TTurn::UploadGivenUp:
      EndInterruptedUpload();
      ReadTurn();
      return;
    case TTurn::BoardWrite: {
      const TWriteChoice write = ChooseBoardWrite(state_);
      SendWrite(write.Kind, write.Register, write.Value);
      if (SetsFullScanWhenSent(write.Kind)) state_.Flags.FullScan = true;
      return;
    }
    case TTurn::Read:
      ReadTurn();
      return;
  }
}

void TLinkEngine::ReadTurn() {
  if (AdvanceScanStep(state_) == TReadAdvance::DownloadGivenUp) receiver_.DownloadIncomplete();
  SendScanRead();
}

void TLinkEngine::UploadWordTurn() {
  struct TKindScope {
    TRequestKind& kind;
    explicit TKindScope(TRequestKind& k) : kind(k) { kind = TRequestKind::UploadWord; }
    ~TKindScope() { kind = TRequestKind::External; }
  } scope(externalWriteKind_);
  receiver_.SendNextProgWord();
}

// Every word has been acknowledged but the upload is still marked running: end it as the
// last echo would have, so no word beyond the last is sent and the chain goes on.
void TLinkEngine::EndUploadAfterLastWord() {
  receiver_.UploadAcknowledged();
  if (state_.Flags.ProgWriting) {
    state_.Flags.ProgWriting = false;
    state_.Board.EndUploadTurns();
  }
}

// --- reception ---

void TLinkEngine::ApdComPort1Trigger(uint16_t Msg, uint16_t TriggerHandle, uint16_t Data) {
  if (Msg == TriggerAvail) {
    OnDataAvailable(Data);
  } else if (Msg == TriggerTimer && TriggerHandle == state_.Link.ReplyTimer) {
    OnReplyTimerExpired();
  }
}

void TLinkEngine::OnDataAvailable(uint16_t Data) {
  TLinkVars& link = state_.Link;
  if (!link.AwaitingReply) return;  // the bytes wait for the next request's reply
  port_.SetTimerTrigger(link.ReplyTimer, link.ReplyTimeoutTicks, true);

  const bool ascii = settings_.AsciiMode();
  // Never read more than is waiting: a byte that is not there would be made up.
  const int count = std::min<int>(Data, port_.InBuffUsed());
  if (count <= 0) return;
  // Taken in chunks rather than a call per byte.
  uint8_t chunk[256];
  for (int done = 0; done < count;) {
    const int n = port_.GetChars(chunk, std::min<int>(count - done, sizeof chunk));
    if (n <= 0) break;
    TakeRxBytes(link, chunk, n, ascii);
    done += n;
  }

  switch (EndOfBatch(link, ascii)) {
    case TBatchEnd::AsciiLine:
      link.LinkState = LinkStateOk;
      port_.SetTimerTrigger(link.ReplyTimer, link.ReplyTimeoutTicks, false);
      HandleResponse();
      break;
    case TBatchEnd::RtuLength:
      port_.SetTimerTrigger(link.ReplyTimer, link.ReplyTimeoutTicks, false);
      HandleResponse();
      break;
    case TBatchEnd::More:
      break;
  }
}

void TLinkEngine::OnReplyTimerExpired() {
  TLinkVars& link = state_.Link;
  link.AwaitingReply = false;
  port_.SetTimerTrigger(link.ReplyTimer, link.ReplyTimeoutTicks, false);
  if (settings_.AsciiMode()) {
    link.LinkState = LinkStateTimeout;
    port_.FlushInBuffer();
    timer2_.SetInterval(Timer2IntervalMs);
    timer2_.SetEnabled(true);
  } else {
    // In RTU the silence ends the frame.
    HandleResponse();
  }
}

void TLinkEngine::Timer2Timer() {
  timer2_.SetEnabled(false);
  NextScanStep();
}

// --- reply handling ---

void TLinkEngine::HandleResponse() {
  // An effect that fails is shown once and the chain goes on: a stopped chain would
  // leave the window connected for good with nothing in flight. The next request goes
  // out before the box opens, so the scan runs on while the operator reads it.
  struct THeldError {
    std::string Message;
    bool Held = false;
    void ShowEscapedError(const std::string& message) {
      Message = message;
      Held = true;
    }
  } error;
  Guarded(&error, [this] { TakeReply(); });
  NextScanStep();
  if (error.Held) receiver_.ShowEscapedError(error.Message);
}

void TLinkEngine::TakeReply() {
  TLinkVars& link = state_.Link;
  link.AwaitingReply = false;

  const TReplyCheck check =
      ReplyOverlong(link) ? TReplyCheck{.Fault = TReplyFault::Overlong}
                          : CheckReply(link.RxBuffer, settings_.AsciiMode(),
                                       settings_.StationAddress(), link.RxValues);
  // In RTU the lamp tells whether the request got a reply worth the name, however its
  // frame ended; in ASCII the line end and the time-out set it.
  if (!settings_.AsciiMode()) link.LinkState = check.Accepted() ? LinkStateOk : LinkStateTimeout;
  if (check.Accepted()) {
    qCDebug(lcLink).noquote() << "received" << Hex(link.RxBuffer);
    if (check.Function == modbus::ReadHoldingRegisters) {
      RouteReadReply();
    } else if (check.Function == modbus::WriteSingleRegister) {
      ApplyAcknowledgement(check.EchoRegister);
    } else {
      ApplyExceptionReply();
    }
  } else {
    qCDebug(lcLink).noquote() << "dropped" << Hex(link.RxBuffer) << "-"
                              << ReplyFaultText(check.Fault);
  }
}

void TLinkEngine::RouteReadReply() {
  // The routine sees iScanStep at the step of the read it answers. A move made while the
  // read was in flight ("Read Setting") applies to the next read turn, so it is kept.
  // Kept also when the routine fails.
  struct TStepRestore {
    int32_t& scanStep;
    const int32_t current;
    const int32_t step;
    ~TStepRestore() {
      if (current != step) scanStep = current;
    }
  } restore{state_.iScanStep, state_.iScanStep, inFlight_.Step};
  const int32_t step = restore.step;
  state_.iScanStep = step;

  if (step < SecretScanBase) {
    receiver_.ShowMonitorStep();
  } else if (step < ParamScanBase) {
    receiver_.HandleSecretStep();
  } else if (step < TuneScanBase) {
    receiver_.ShowParamStep();
  } else if (step < ProgScanBase) {
    receiver_.ShowTuneValue();
  } else if (step == VersionScanStep) {
    const int32_t v = state_.Link.RxValues[0];
    receiver_.ShowVersion(std::to_string(v / 256) + "." + ByteToHex(v % 256));
  } else if (step <= LastScanStep) {
    state_.ProgDownload.MarkStored(step);
    receiver_.StoreProgStep();
  }
}

void TLinkEngine::ApplyAcknowledgement(int32_t echoRegister) {
  TRequestBoard& b = state_.Board;
  TScanFlags& f = state_.Flags;
  const TRequestKind acked = inFlight_.Kind;
  // Only the echo of a pair's own first write moves the pair on: sent as that write and
  // naming its register, since in RTU a late echo of an earlier write can come in its
  // window. A pair posted while another write was on its way waits for its first write:
  // that echo completes the other write alone.
  const TWriteChoice first = PairFirstWrite(state_);
  const bool firstOfPair = first.Kind != TRequestKind::None && acked == first.Kind &&
                           inFlight_.Register == first.Register &&
                           inFlight_.Value == first.Value && echoRegister == first.Register;
  const bool pairWaits = first.Kind != TRequestKind::None && !firstOfPair;
  // Likewise a write posted while the board's last one was on its way: the echo completes
  // the write it answers, and the later one still goes out.
  const bool laterPostWaits = IsBoardOwnWrite(acked) && (b.WriteAddr != inFlight_.Register ||
                                                         b.WriteValue != inFlight_.Value);

  // 1. Upload or board. Only the echo of the upload word in flight moves the upload: a
  // board write sent before "Write" may be answered after it, and in RTU the late echo
  // of a word sent again arrives as the reply to the next word.
  if (f.ProgWriting) {
    if (acked == TRequestKind::UploadWord && echoRegister == inFlight_.Register)
      receiver_.UploadAcknowledged();
    // The board write on its way when "Write" was pressed has arrived: it need not wait
    // behind the upload to go out again.
    else if (IsBoardOwnWrite(acked) && !pairWaits && !laterPostWaits)
      b.WriteWaitsBehindUpload = false;
  } else if (!pairWaits && !laterPostWaits) {
    b.WritePending = false;
  }

  // 2. Serial settings: only the echo of the serial-settings write itself.
  if (b.CommSettingPending && acked == TRequestKind::CommSetting) {
    b.CommSettingPending = false;
    receiver_.CopyCommSettings();
    state_.DeferUiReset = true;
    receiver_.Disconnect();
  }

  // 3. Lock-code pair.
  if (b.SecretWriteMode && b.FirstWritePending) {
    if (firstOfPair) {
      b.WritePending = true;
      b.FirstWritePending = false;
    }
  } else if (acked == TRequestKind::SecretSecond) {
    f.SecretScan = true;
    b.SecretWriteMode = false;
  }

  // 4. Calibration dialog. The command effects belong to the board write the echo
  // answers, judged by the register that write went to.
  if (state_.TuneShown) {
    if (b.FirstWritePending && firstOfPair) {
      b.WritePending = true;
      b.FirstWritePending = false;
    } else {
      f.TuneScan = true;
      if (IsBoardOwnWrite(acked)) {
        if (inFlight_.Register == PowerResetRegister) {
          state_.DeferUiReset = true;
          receiver_.Disconnect();
          receiver_.PowerResetDone();
        } else if (inFlight_.Register == FactoryResetRegister) {
          receiver_.FactoryResetCommSettings();
        }
      }
    }
  }
}

void TLinkEngine::ApplyExceptionReply() {
  // The serial-settings write survives an exception reply and goes out again.
  if (state_.Board.CommSettingPending) return;
  // The upload cannot go on past a refused word: it ends here, so that no later write
  // turn sends an upload word in place of the board's write.
  EndInterruptedUpload();
  state_.Board.DropPending();
  state_.iScanStep = 0;
  state_.Flags.FullScan = true;
}

// --- port events ---

void TLinkEngine::OnTrigger(uint16_t Msg, uint16_t TriggerHandle, uint16_t Data) {
  Guarded(&receiver_, [&] { ApdComPort1Trigger(Msg, TriggerHandle, Data); });
}

void TLinkEngine::OnPortClose() {
  Guarded(&receiver_, [&] { receiver_.PortClosed(); });
}

void TLinkEngine::OnPortError(const std::string& message) {
  Guarded(&receiver_, [&] { receiver_.PortFailed(message); });
}
