// kvx-progbench: runs the program set's download ("Read Setting": 19 reads of eight
// registers) and upload ("Write": 152 single writes) in turn through the link engine
// against a serial device, and reports the median time of each against the wire time
// of its frames. The first upload writes a test program; every download after it must
// give that program back.
//
//   kvx-progbench --port PATH [--mode ascii|rtu] [--rounds N] [--baud B] [--bits-per-char N]
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <vector>

#include "../common/LineOptions.h"
#include "BenchStats.h"
#include "TimedPort.h"
#include "link/LinkEngine.h"
#include "link/LinkReceiverBase.h"
#include "platform/QtSerialPort.h"
#include "platform/QtTimer.h"
#include "rampsoak/ProgTransfer.h"
#include "tools/ToolOptions.h"

namespace {

using Clock = TTimedPort::Clock;
constexpr char Tool[] = "kvx-progbench";

TRampSoakProgram TestProgram() {
  TRampSoakProgram p;
  for (int i = 0; i < ProgPatterns; ++i) {
    p.ProgStepMax[i] = 7 - i;
    p.ProgLoopCount[i] = 10 + i;
    p.ProgLinkPattern[i] = (i + 1) % 10;
  }
  for (int k = 0; k < ProgSteps; ++k) {
    p.ProgSV[k] = (k % 2 ? -1 : 1) * (k * 97 + 3);
    p.ProgTime[k] = k * 11 + 1;
  }
  return p;
}

// The transfers' routines over the module's transfer logic; the scan in between passes.
class TBenchReceiver : public TLinkReceiverBase {
 public:
  TBenchReceiver(TSharedState& state, TProgTransfer& transfer)
      : TLinkReceiverBase(state), transfer_(transfer) {}

  std::function<void()> OnDownloaded, OnUploaded, OnScanRead;

  void ShowMonitorStep() override { Scan(); }
  void ShowParamStep() override { Scan(); }
  void StoreProgStep() override {
    transfer_.StoreProgStep();
    if (!state_.Flags.ProgReading && OnDownloaded) OnDownloaded();
  }
  void SendNextProgWord() override {
    transfer_.SendNextProgWord([this](int32_t r, int32_t v) { engine_->SendWriteRequest(r, v); });
  }
  void UploadAcknowledged() override {
    transfer_.UploadAcknowledged();
    if (!state_.Flags.ProgWriting && OnUploaded) OnUploaded();
  }
  void UploadInterrupted() override { transfer_.UploadInterrupted(); }

 private:
  void Scan() {
    if (OnScanRead) OnScanRead();
  }
  TProgTransfer& transfer_;
};

struct TPasses {
  std::vector<int64_t> Us;
  uint64_t Chars = 0;  // of the first regular pass
  uint64_t Frames = 0;
  uint64_t Irregular = 0;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCommandLineParser parser;
  parser.setApplicationDescription("The program set's download and upload against a serial device.");
  parser.addHelpOption();
  parser.addOptions(BenchLineOptions());
  parser.addOption({"rounds", "Downloads and uploads to time, each.", "N", "5"});
  parser.process(app);
  const TBenchLine benchLine = ReadBenchLine(Tool, parser);
  const int rounds = IntOption(Tool, parser, "rounds", 1, 1000);
  const int baud = benchLine.Baud;
  const int bitsPerChar = benchLine.BitsPerChar;

  TFixedLinkSettings settings;
  settings.Ascii = benchLine.Ascii;
  settings.Baud = benchLine.BaudItem;
  TSharedState state;
  TRampSoakProgram program = TestProgram();
  TProgTransfer transfer(state, program);
  QtSerialPort serial;
  TTimedPort port(serial);
  QtTimer timer2(1000, false);
  TBenchReceiver receiver(state, transfer);
  TLinkEngine engine(state, port, timer2, settings, receiver);
  receiver.Attach(&engine);

  TPasses down, up;
  auto endPass = [&](TPasses& passes, uint64_t frames) {
    const TTimedPort::TMark& start = port.Mark();
    const uint64_t sent = port.Requests() - start.Requests;
    if (sent == frames && port.TimerExpiries() == start.TimerExpiries) {
      passes.Us.push_back(std::chrono::duration_cast<std::chrono::microseconds>(port.LastRead() - start.At).count());
      if (passes.Chars == 0) passes.Chars = port.BytesOut() + port.BytesIn() - start.BytesOut - start.BytesIn;
      passes.Frames = frames;
    } else {
      ++passes.Irregular;
    }
  };

  int rc = 0;
  int wrongDownloads = 0;
  bool uploadNext = true;  // the first pass writes the test program
  auto finish = [&](int code) {
    rc = code;
    receiver.Disconnect();
    app.exit(code);
  };
  // Each pass starts from inside the reply handling of a scan read, so that the request
  // it sends is the pass's first.
  receiver.OnScanRead = [&] {
    if (int(down.Us.size() + down.Irregular) >= rounds && int(up.Us.size() + up.Irregular) >= rounds) {
      receiver.OnScanRead = nullptr;
      QTimer::singleShot(0, &app, [&] { finish(0); });
      return;
    }
    port.MarkNextPut();
    if (uploadNext) {
      transfer.WrBtClick();
    } else {
      program = {};
      transfer.ReadSBtClick();
    }
    uploadNext = !uploadNext;
  };
  receiver.OnUploaded = [&] { endPass(up, ProgUploadWords); };
  receiver.OnDownloaded = [&] {
    endPass(down, LastScanStep - ProgScanBase + 1);
    if (!(program == TestProgram())) ++wrongDownloads;
    program = TestProgram();
  };

  if (!receiver.Connect(parser.value("port").toStdString(), BenchPortSettings(benchLine))) {
    std::fprintf(stderr, "%s: cannot open %s\n", Tool, qPrintable(parser.value("port")));
    return 1;
  }
  // Only the monitor steps between the passes.
  state.Flags.FullScan = false;
  state.Flags.TuneScan = false;
  state.iScanStep = 0;
  engine.NextScanStep();
  QTimer::singleShot(600000, &app, [&] { finish(2); });
  app.exec();

  const auto report = [&](const char* what, const TPasses& p) {
    if (p.Us.empty()) {
      std::printf("%s: no regular pass (%llu irregular)\n", what, static_cast<unsigned long long>(p.Irregular));
      return;
    }
    const double median = Quantile(p.Us, 0.5) / 1000;
    const double wireMs = static_cast<double>(p.Chars) * bitsPerChar * 1000.0 / baud;
    std::printf("%s: %zu passes (%llu irregular), median %.1f ms, wire time %.1f ms (%llu exchanges, "
                "%llu characters at %d bit/s, %d bits per character), %+.2f %%\n",
                what, p.Us.size(), static_cast<unsigned long long>(p.Irregular), median, wireMs,
                static_cast<unsigned long long>(p.Frames), static_cast<unsigned long long>(p.Chars), baud,
                bitsPerChar, (median - wireMs) / wireMs * 100);
  };
  std::printf("%s: %s, %s\n", Tool, qPrintable(parser.value("port")), settings.Ascii ? "ascii" : "rtu");
  report("download", down);
  report("upload", up);
  std::printf("downloads giving back the uploaded program: %zu of %zu\n",
              down.Us.size() + down.Irregular - wrongDownloads, down.Us.size() + down.Irregular);
  return rc != 0 ? rc : (wrongDownloads ? 3 : 0);
}
