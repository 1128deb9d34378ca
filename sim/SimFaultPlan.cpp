/*
 * Turns a command-line plan into a TSimFault with an unlimited count and a random predicate, and
 * formats recorded requests as text lines. Parsing splits the text at colons, checks the share and
 * the parameter, builds the fault by kind and attaches the draw last; the first failed check ends
 * it with a reason.
 */
#include "sim/SimFaultPlan.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace kvxsim {

const char* const SimFaultPlanHelp =
    "drop (request lost), drop-reply (carried out, reply lost), delay:P:MS (reply MS "
    "later, default 1500), corrupt (wrong checksum), split:P:MS (reply in two halves MS "
    "apart, default 20), foreign (another station's reply), stray (a stray byte before "
    "the reply), exception:P:CODE (exception reply, default code 2)";

namespace {

std::optional<int> Number(const std::string& text, int low, int high) {
  // Nine digits at most keep the sum within 999999999, so it cannot overflow a 32-bit int before
  // the range check. Signs and spaces are refused too.
  if (text.empty() || text.size() > 9) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < low || value > high) return std::nullopt;
  return value;
}

// Empty fields are kept: "drop:" gives "drop" and "", and the empty share is then refused by
// Number.
std::vector<std::string> Fields(const std::string& text) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    const size_t colon = text.find(':', start);
    fields.push_back(text.substr(start, colon - start));
    if (colon == std::string::npos) return fields;
    start = colon + 1;
  }
}

}  // namespace

std::optional<TSimFault> ParseSimFaultPlan(const std::string& text,
                                           std::shared_ptr<std::mt19937> random,
                                           std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<TSimFault> {
    if (error) *error = "--fault " + text + ": " + why;
    return std::nullopt;
  };
  const std::vector<std::string> f = Fields(text);
  if (f.size() < 2 || f.size() > 3) return fail("wants KIND:PERCENT[:PARAMETER]");
  const std::optional<int> percent = Number(f[1], 0, 100);
  if (!percent) return fail("the share wants a whole percentage from 0 to 100");
  std::optional<int> parameter;
  if (f.size() == 3) {
    parameter = Number(f[2], 0, 600000);
    if (!parameter) return fail("the parameter wants a whole number");
  }
  const std::string& kind = f[0];
  const bool takesParameter = kind == "delay" || kind == "split" || kind == "exception";
  if (parameter && !takesParameter) return fail(kind + " takes no parameter");

  TSimFault fault;
  if (kind == "drop") fault = TSimFault::Drop(-1);
  else if (kind == "drop-reply") fault = TSimFault::DropReply(-1);
  else if (kind == "delay") fault = TSimFault::Delay(parameter.value_or(1500), -1);
  else if (kind == "corrupt") fault = TSimFault::CorruptChecksum(-1);
  else if (kind == "split") fault = TSimFault::Split({}, parameter.value_or(20), -1);
  else if (kind == "foreign") fault = TSimFault::ForeignStation(0, -1);
  else if (kind == "stray") fault = TSimFault::StrayBytes("\x7F", -1);
  else if (kind == "exception") fault = TSimFault::Exception(parameter.value_or(2), -1);
  else return fail("unknown kind; the kinds are " + std::string(SimFaultPlanHelp));
  // Number lets through up to 600000 for every kind, so exception:5:256 gets this far and is
  // refused here; the code has to fit in one byte.
  if (kind == "exception" && (fault.ExceptionCode < 1 || fault.ExceptionCode > 255))
    return fail("the exception code wants 1 to 255");

  const double share = *percent / 100.0;
  const bool split = kind == "split";
  // The first bytes of the reply, then the rest GapMs later: shorter than any reply.
  if (split) fault.Batches = {5};
  // Each call draws once from the shared generator, so evaluating the predicate more often or in
  // another order changes a repeated run. With a share of 5 a draw of 0.03 picks the request and
  // 0.07 does not; a share of 0 picks none, as no draw is below 0.
  fault.Only([random = std::move(random), share](const TSimRequest&) {
    return std::uniform_real_distribution<double>(0.0, 1.0)(*random) < share;
  });
  return fault;
}

const char* const SimRequestRecordHeader =
    "# ms valid station function register value addressed replied exception frame";

std::string SimRequestRecordLine(const TSimRequest& r) {
  std::string hex;
  hex.reserve(r.Raw.size() * 2);
  static const char digits[] = "0123456789abcdef";
  // Taken as unsigned, so a byte such as 0xA3 indexes the digits with 10 and 3 and not with a
  // negative number.
  for (unsigned char c : r.Raw) {
    hex += digits[c >> 4];
    hex += digits[c & 0xF];
  }
  // With 32-bit ints the time, five numbers, three flags and nine spaces need at most 87
  // characters and the terminator.
  char head[160];
  std::snprintf(head, sizeof head, "%lld %d %d %d %d %d %d %d %d ",
                static_cast<long long>(r.TimeMs()), r.Valid ? 1 : 0, r.Station, r.Function,
                r.Register, r.Value, r.Addressed ? 1 : 0, r.Replied ? 1 : 0, r.Exception);
  // The dash keeps the last column present for a frame without bytes.
  return head + (hex.empty() ? std::string("-") : hex);
}

}  // namespace kvxsim
