// The module-level state of the controller link that the four subsystems share:
// request board, scan flags, link variables, scan step and the controller facts the
// scan table depends on. One instance lives in the program's module object; tests
// build a fresh one each.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <string>

#include "link/GuardWords.h"

using TRegisterValue = int32_t;  // 0..65535 on the wire

// Blocks of the scan table.
constexpr int SecretScanBase = 7;
constexpr int ParamScanBase = 12;
constexpr int TuneScanBase = 42;
constexpr int ProgScanBase = 54;
constexpr int LastScanStep = 72;
constexpr int VersionScanStep = 73;

constexpr int32_t LinkStateOk = 0;
constexpr int32_t LinkStateTimeout = 14;

// The one pending write that any panel or dialog may post, plus the serial-settings write.
struct TRequestBoard {
  int32_t WriteAddr = 0;
  int32_t WriteValue = 0;
  bool WritePending = false;
  int32_t FirstWriteAddr = 0;
  int32_t FirstWriteValue = 0;
  bool FirstWritePending = false;
  bool SecretWriteMode = false;
  int32_t CommSettingWord = 0;
  bool CommSettingPending = false;
  // A board write waits behind the upload that runs: posted during it, or waiting when it
  // began. Set by every post, settled when an upload begins.
  bool WriteWaitsBehindUpload = false;

  // Drops the pending write with the rest of its pair, so that a pair cut short (an
  // exception reply, a new connection) cannot send its first write ahead of a later one.
  void DropPending() {
    WritePending = false;
    FirstWritePending = false;
    SecretWriteMode = false;
    WriteWaitsBehindUpload = false;
  }

  // A new connection starts with nothing left from the last one: a serial-settings write
  // that was never acknowledged would go out in place of the operator's next write.
  void DropAllPending() {
    DropPending();
    CommSettingPending = false;
  }

  // The upload takes the write turns over; a write waiting on the board waits behind it.
  void BeginUploadTurns() {
    WriteWaitsBehindUpload = WritePending;
    WritePending = true;
  }
  // The upload's write turns are over. A write or pair posted meanwhile (or waiting when
  // the upload began) has not gone out and goes next, a pair whole.
  void EndUploadTurns() { WritePending = FirstWritePending || WriteWaitsBehindUpload; }

  // A plain write; replaces a write that has not gone out yet.
  void Post(int32_t addr, int32_t value) {
    WriteAddr = addr;
    WriteValue = value;
    WritePending = true;
    WriteWaitsBehindUpload = true;
  }
};

// Which blocks the next scan cycle reads, and whether a ramp/soak upload runs.
struct TScanFlags {
  bool FullScan = true;
  bool SecretScan = false;
  bool TuneScan = true;
  bool ProgReading = false;
  bool ProgWriting = false;
};

// Each upload word and each download block gets this many sends in all before the
// transfer ends unfinished.
constexpr int TransferSendsPerItem = 3;
constexpr int ProgDownloadBlocks = LastScanStep - ProgScanBase + 1;  // steps 54..72

// The ramp/soak download under way: which of its blocks it has stored, and how many
// reads of each it has sent.
struct TProgDownload {
  uint32_t Stored = 0;  // bit b: block of step ProgScanBase + b
  std::array<uint8_t, ProgDownloadBlocks> Reads{};

  void Start() { *this = {}; }
  bool IsStored(int step) const { return (Stored >> (step - ProgScanBase)) & 1u; }
  void MarkStored(int step) { Stored |= 1u << (step - ProgScanBase); }
  int StoredCount() const { return std::popcount(Stored); }
  bool Complete() const { return StoredCount() == ProgDownloadBlocks; }
};

// Variables of the sending and receiving halves of the link.
struct TLinkVars {
  std::string TxFrame;   // last request: ASCII text or RTU bytes
  std::string RxBuffer;  // bytes received for the outstanding request
  int32_t RxCount = 0;
  bool AwaitingReply = false;
  uint16_t ReplyTimeoutTicks = 0;  // ticks of 55 ms
  uint16_t ReplyTimer = 0;         // handle of the port's timer trigger
  std::array<int32_t, 16> RxValues{};
  uint8_t LastRxChar = 0;
  int32_t RtuExpectedLength = 250;
  int32_t LinkState = LinkStateOk;
};

struct TSharedState {
  TRequestBoard Board;
  TScanFlags Flags;
  TLinkVars Link;
  int32_t iScanStep = 0;

  bool Connected = false;
  bool DeferUiReset = false;

  // Facts about the controller, set by the panels, read by the scan table.
  int32_t LockLevel = 0;
  int32_t ChannelCount = 8;
  bool FourChannelModel = false;
  bool ProgStatusPass = false;
  int32_t ProgStatusPhase = 0;

  bool TuneShown = false;     // the calibration dialog has been shown once
  int32_t ProgWriteIndex = 0;  // upload words sent so far
  // Sends of word ProgWriteIndex - 1 still unacknowledged; 0 once it is acknowledged.
  int32_t ProgWordSends = 0;
  TProgDownload ProgDownload;
  int32_t ProgChannel = 0;     // channel of the ramp/soak editor, 0..7
  bool ParseUnsigned = false;  // set around one ParseValue call by the lock-code entries

  // This controller's unlock word and command values, from the service settings.
  TGuardWords GuardWords;
};
