/*
 * Builds fault descriptions through one helper that sets the kind and the count; each factory then
 * fills the fields its own kind uses, and the rest keep the defaults of TSimFault. Nothing is
 * acted on here: the result is plain data plus an optional predicate.
 */
#include "sim/SimFault.h"

#include <utility>

namespace kvxsim {

namespace {
TSimFault Make(TSimFaultKind kind, int times) {
  TSimFault fault;
  fault.Kind = kind;
  fault.Times = times;
  return fault;
}
}  // namespace

TSimFault TSimFault::Drop(int times) { return Make(TSimFaultKind::Drop, times); }
TSimFault TSimFault::DropReply(int times) { return Make(TSimFaultKind::DropReply, times); }

TSimFault TSimFault::Delay(int ms, int times) {
  TSimFault fault = Make(TSimFaultKind::Delay, times);
  fault.DelayMs = ms;
  return fault;
}

TSimFault TSimFault::CorruptChecksum(int times) {
  return Make(TSimFaultKind::CorruptChecksum, times);
}

TSimFault TSimFault::Split(std::vector<int> batches, int gapMs, int times) {
  TSimFault fault = Make(TSimFaultKind::Split, times);
  fault.Batches = std::move(batches);
  fault.GapMs = gapMs;
  return fault;
}

TSimFault TSimFault::ForeignStation(int station, int times) {
  TSimFault fault = Make(TSimFaultKind::ForeignStation, times);
  fault.Station = station;
  return fault;
}

TSimFault TSimFault::StrayBytes(std::string bytes, int times) {
  TSimFault fault = Make(TSimFaultKind::StrayBytes, times);
  fault.Stray = std::move(bytes);
  return fault;
}

TSimFault TSimFault::Exception(int code, int times) {
  TSimFault fault = Make(TSimFaultKind::Exception, times);
  fault.ExceptionCode = code;
  return fault;
}

// Replaces the predicate already set, so when several restrictions are chained the last call
// decides. A condition on both register and function needs one predicate that tests both.
TSimFault& TSimFault::Only(std::function<bool(const TSimRequest&)> pick) {
  When = std::move(pick);
  return *this;
}

// The lambda copies reg, so the fault can outlive this call.
TSimFault& TSimFault::OnRegister(int reg) {
  return Only([reg](const TSimRequest& r) { return r.Register == reg; });
}

TSimFault& TSimFault::OnFunction(int function) {
  return Only([function](const TSimRequest& r) { return r.Function == function; });
}

}  // namespace kvxsim
