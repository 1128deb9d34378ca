// The simulated controller: a Modbus ASCII or RTU slave for functions 03 and 06 on top
// of the register model, with a record of every request, fault injection and optional
// pacing of the line at a given speed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sim/RequestFramer.h"
#include "sim/SimFault.h"
#include "sim/SimRegisters.h"
#include "sim/SimRequest.h"
#include "sim/SimTransport.h"

namespace kvxsim {

struct TSimConfig {
  bool Ascii = true;
  int Address = 1;  // 1..247; requests to other stations are ignored
  // Line pacing: 0 delivers at once; otherwise a byte takes BitsPerChar / PaceBaud
  // seconds each way, and a request counts as received when its last byte would arrive.
  int PaceBaud = 0;
  int BitsPerChar = 10;  // start + data + parity + stop bits: 8N1 and 7E1 give 10
  int TurnaroundMs = 0;  // time from a complete request to the first reply byte
  // Paced reply bytes reach the master in handovers of at most this span, as a USB
  // adapter hands them over once per 1 ms frame; each handover leaves when its last
  // byte is due, so a reply still ends on its wire time. 0 hands every byte over alone.
  int DeliveryUs = 0;
  // Take a new serial-settings word (0x4820) as the controller's own framing, address
  // and speed once the echo has been sent; off, the word is only stored.
  bool ApplyCommSettings = false;

  static int BitsPerCharFor(int dataBits, bool parity, int stopBits) {
    return 1 + dataBits + (parity ? 1 : 0) + stopBits;
  }
};

class TSimController {
 public:
  TSimController(ISimTransport& transport, TSimConfig config = {}, TSimModel model = {});
  ~TSimController();
  TSimController(const TSimController&) = delete;
  TSimController& operator=(const TSimController&) = delete;

  // Bytes from the master, arriving now.
  void Receive(const std::string& bytes);
  // Bytes from the master whose first began to arrive at startedUs (now or earlier):
  // a transport that stamps its reads passes the stamp, so that the time the event
  // loop takes to get to them does not delay the request.
  void Receive(const std::string& bytes, int64_t startedUs);

  TSimRegisters& Registers() { return registers_; }
  const TSimRegisters& Registers() const { return registers_; }

  const TSimConfig& Config() const { return config_; }
  // A change of framing discards a partly received request.
  void Reconfigure(const TSimConfig& config);
  void SetAscii(bool ascii);
  void SetAddress(int address);
  void SetPacing(int baud, int bitsPerChar = 10);

  // Every complete frame received, valid or not, for this station or not, in order.
  const std::vector<TSimRequest>& Requests() const { return requests_; }
  void ClearRequests() { requests_.clear(); }
  // The valid requests for this station only.
  std::vector<TSimRequest> AddressedRequests() const;
  std::function<void(const TSimRequest&)> OnRequest;  // called for each recorded frame

  void InjectFault(TSimFault fault);
  void ClearFaults() { faults_.clear(); }
  size_t ActiveFaults() const { return faults_.size(); }

  size_t DiscardedBytes() const { return framer_.DiscardedBytes(); }
  // The time by which every reply byte scheduled so far has left.
  int64_t LineFreeUs() const { return txFreeUs_; }

 private:
  void Handle(const TRawFrame& frame, int64_t arrivalUs);
  std::vector<TSimFault> TakeFaults(const TSimRequest& request);
  Bytes Answer(const Bytes& pdu, int64_t arrivalUs, TWriteOutcome& outcome);
  void Transmit(const Bytes& bytes, const std::vector<int>& batches, int64_t gapUs,
                int64_t readyUs);
  void ApplyCommSetting(uint16_t word);
  void Record(TSimRequest request);
  int64_t CharUs(int64_t chars) const;
  int64_t Quantize(int64_t us) const;
  void Later(int64_t atUs, std::function<void()> fn);

  ISimTransport& transport_;
  TSimConfig config_;
  TSimRegisters registers_;
  TRequestFramer framer_;
  std::vector<TSimRequest> requests_;
  std::vector<TSimFault> faults_;
  int64_t rxFreeUs_ = 0;  // when the last byte from the master has arrived
  int64_t txFreeUs_ = 0;  // when the last reply byte has left
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace kvxsim
