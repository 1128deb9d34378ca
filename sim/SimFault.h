// Faults the simulated controller can be told to commit on its replies: per next-N
// requests addressed to it, or on those a predicate picks.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "sim/SimRequest.h"

namespace kvxsim {

enum class TSimFaultKind {
  Drop,             // the request is lost: not carried out, no reply
  DropReply,        // carried out, but the reply is lost
  Delay,            // the reply leaves DelayMs later
  CorruptChecksum,  // the reply's LRC or CRC is wrong
  Split,            // the reply leaves in batches of Batches[i] bytes, GapMs apart
  ForeignStation,   // the reply carries station Station (its checksum right)
  StrayBytes,       // Stray goes out in front of the reply
  Exception,        // an exception reply with ExceptionCode; the request is not carried out
};

struct TSimFault {
  TSimFaultKind Kind = TSimFaultKind::Drop;
  int Times = 1;  // matching requests it applies to; negative: every one, until cleared
  std::function<bool(const TSimRequest&)> When;  // empty: every request to this station

  int DelayMs = 0;
  std::vector<int> Batches;  // sizes of the first batches; the rest is one last batch
  int GapMs = 0;
  int Station = 0;  // 0: the station address + 1 (247 wraps to 1)
  std::string Stray;
  int ExceptionCode = 2;

  static TSimFault Drop(int times = 1);
  static TSimFault DropReply(int times = 1);
  static TSimFault Delay(int ms, int times = 1);
  static TSimFault CorruptChecksum(int times = 1);
  static TSimFault Split(std::vector<int> batches, int gapMs, int times = 1);
  static TSimFault ForeignStation(int station = 0, int times = 1);
  static TSimFault StrayBytes(std::string bytes, int times = 1);
  static TSimFault Exception(int code = 2, int times = 1);

  // Restricts the fault to requests that pick() accepts; returns *this for chaining.
  TSimFault& Only(std::function<bool(const TSimRequest&)> pick);
  TSimFault& OnRegister(int reg);      // reads starting at reg or writes of reg
  TSimFault& OnFunction(int function);  // 3 or 6
};

}  // namespace kvxsim
