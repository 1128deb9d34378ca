// A simulated controller at the far end of an in-memory port on the hand-driven clock,
// with helpers to send raw request bytes and collect what comes back.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ManualClock.h"
#include "platform/MemorySerialPort.h"
#include "sim/MemoryLink.h"
#include "sim/SimCodec.h"

namespace kvxsim::test {

// "01 03 47 00" -> the four bytes.
inline std::string HexBytes(const std::string& spaced) {
  std::string bytes;
  size_t i = 0;
  while (i < spaced.size()) {
    if (spaced[i] == ' ') {
      ++i;
      continue;
    }
    bytes += static_cast<char>(std::stoi(spaced.substr(i, 2), nullptr, 16));
    i += 2;
  }
  return bytes;
}

inline std::string Crlf(const std::string& text) { return text + "\r\n"; }

class SimFixture : public ::testing::Test {
 protected:
  void SetUp() override { Start({}, NoDrift()); }

  static TSimModel NoDrift() {
    TSimModel model;
    model.Drift = false;
    return model;
  }

  void Start(TSimConfig config, TSimModel model) {
    link.reset();
    if (port.IsOpen()) port.Close();
    port.Open("mem", TLineSettings{});
    link = std::make_unique<TMemoryLink>(clock, port, config, model);
  }

  TSimController& Sim() { return link->Sim(); }
  TSimRegisters& Regs() { return link->Registers(); }

  // Every byte waiting in the port's input.
  std::string Drain() {
    std::string bytes;
    while (port.InBuffUsed() > 0) bytes += static_cast<char>(port.GetChar());
    return bytes;
  }

  // Sends the bytes, lets the clock run for ms and returns what arrived meanwhile.
  std::string Exchange(const std::string& request, int ms = 0) {
    port.PutString(request);
    clock.Advance(ms);
    clock.RunPending();
    return Drain();
  }

  // One register over the line: its value, or minus the exception code.
  int ReadOverLine(int reg) {
    std::string pdu = {static_cast<char>(Sim().Config().Address), 3};
    AppendWord(pdu, reg);
    AppendWord(pdu, 1);
    return DecodeReply(Exchange(Frame(pdu)), 3);
  }
  // A write over the line: 0 when echoed, else the exception code.
  int WriteOverLine(int reg, int value) {
    std::string pdu = {static_cast<char>(Sim().Config().Address), 6};
    AppendWord(pdu, reg);
    AppendWord(pdu, value);
    const std::string reply = Exchange(Frame(pdu));
    if (reply == Frame(pdu)) return 0;
    return -DecodeReply(reply, 6);
  }

  std::string Frame(const std::string& pdu) {
    return Sim().Config().Ascii ? AsciiFrame(pdu) : RtuFrame(pdu);
  }
  int DecodeReply(const std::string& reply, int function) {
    auto pdu = Sim().Config().Ascii ? DecodeAsciiFrame(reply) : DecodeRtuFrame(reply);
    if (!pdu || pdu->size() < 3) {
      ADD_FAILURE() << "no valid reply: " << HexEncode(reply);
      return -1000;
    }
    if (static_cast<uint8_t>((*pdu)[1]) == (function | 0x80)) return -static_cast<uint8_t>((*pdu)[2]);
    EXPECT_EQ(pdu->size(), 5u);
    return pdu->size() >= 5 ? WordAt(*pdu, 3) : -1000;
  }

  ManualClock clock;
  MemorySerialPort port{clock};
  std::unique_ptr<TMemoryLink> link;
};

}  // namespace kvxsim::test
