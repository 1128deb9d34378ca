// kvx-linkbench: runs the link engine headless against a serial device for a given time
// and reports throughput and the program's turnaround; with --steps it also times passes
// through a range of scan steps against the wire time their frames need.
//
//   kvx-linkbench --port PATH [--mode ascii|rtu] [--address N] [--seconds S] [--warm-up S]
//                 [--steps A-B] [--baud B] [--bits-per-char N]
//
// The last line is always:
//   transactions T, valid V, timeouts O, turnaround median M ms, p99 P ms
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "../common/LineOptions.h"
#include "../common/Measured.h"
#include "BenchStats.h"
#include "TimedPort.h"
#include "link/LinkEngine.h"
#include "link/LinkReceiverBase.h"
#include "platform/EventDispatcher.h"
#include "platform/QtSerialPort.h"
#include "platform/QtTimer.h"
#include "tools/ToolOptions.h"

namespace {

using Clock = TTimedPort::Clock;

constexpr char Tool[] = "kvx-linkbench";

[[noreturn]] void Usage(const QCommandLineParser& parser, const QString& message) {
  ::Usage(Tool, parser, message);
}

int IntOption(const QCommandLineParser& parser, const char* name, int low, int high) {
  return ::IntOption(Tool, parser, name, low, high);
}

// Every routed read reply counts as valid; the bench sends no writes.
class TBenchReceiver : public TLinkReceiverBase {
 public:
  using TLinkReceiverBase::TLinkReceiverBase;

  uint64_t Valid = 0;
  std::function<void(int32_t step)> OnRead;
  std::function<void(const std::string&)> OnFailed;

  void ShowMonitorStep() override { Read(); }
  void HandleSecretStep() override { Read(); }
  void ShowParamStep() override { Read(); }
  void ShowTuneValue() override { Read(); }
  void StoreProgStep() override { Read(); }
  void ShowVersion(const std::string& text) override {
    TLinkReceiverBase::ShowVersion(text);
    Read();
  }
  void PortFailed(const std::string& message) override {
    TLinkReceiverBase::PortFailed(message);
    if (OnFailed) OnFailed(message);
  }

 private:
  void Read() {
    ++Valid;
    if (OnRead) OnRead(state_.iScanStep);
  }
};

struct TPass {
  double Ms;
  uint64_t Chars;
  uint64_t Frames;
  double TurnaroundMs;  // the program's own share: the sum of its turnarounds in the pass
};

double Ms(int64_t ns) { return static_cast<double>(ns) / 1e6; }

// Bytes an earlier master left in the line (a reply to its last request, perhaps still
// arriving) would be taken for the first reply: drop what comes until the line has been
// quiet for a while. Nothing is awaited yet, so the engine leaves received bytes alone.
void SettleLine(ISerialPort& port) {
  constexpr int QuietMs = 30;
  for (int i = 0; i < 100; ++i) {
    port.FlushInBuffer();
    QEventLoop wait;
    QTimer::singleShot(QuietMs, &wait, &QEventLoop::quit);
    wait.exec();
    if (port.InBuffUsed() == 0) return;
  }
}

}  // namespace

int main(int argc, char** argv) {
  UseQtEventDispatcher();
  QCoreApplication app(argc, argv);
  QCommandLineParser parser;
  parser.setApplicationDescription("The link engine headless against a serial device.");
  parser.addHelpOption();
  parser.addOptions(BenchLineOptions());
  parser.addOptions({
      {"address", "Station address, 1 to 247.", "N", "1"},
      {"seconds", "How long to run.", "S", "5"},
      {"warm-up", "Run this long before the measured line's count starts, so that it holds "
                  "the steady state only.", "S", "0"},
      {"steps", "Time passes through scan steps A to B (0..72), e.g. 0-53.", "A-B"},
      {"trace", "Print the timing of the first N exchanges against their wire time.", "N", "0"},
  });
  parser.process(app);
  const TBenchLine benchLine = ReadBenchLine(Tool, parser);
  const int baud = benchLine.Baud;
  const int bitsPerChar = benchLine.BitsPerChar;

  TFixedLinkSettings settings;
  settings.Ascii = benchLine.Ascii;
  settings.Address = IntOption(parser, "address", 1, 247);
  const int seconds = IntOption(parser, "seconds", 1, 86400);
  const int warmUpSeconds = IntOption(parser, "warm-up", 0, 3600);
  const int trace = IntOption(parser, "trace", 0, 100000);
  settings.Baud = benchLine.BaudItem;

  int firstStep = -1;
  int lastStep = -1;
  if (parser.isSet("steps")) {
    const QStringList range = parser.value("steps").split('-');
    bool ok1 = false, ok2 = false;
    if (range.size() == 2) {
      firstStep = range[0].toInt(&ok1);
      lastStep = range[1].toInt(&ok2);
    }
    if (!ok1 || !ok2 || firstStep < 0 || lastStep > LastScanStep || firstStep > lastStep)
      Usage(parser, "--steps wants A-B with 0 <= A <= B <= 72");
  }
  const bool stepsMode = firstStep >= 0;

  TSharedState state;
  QtSerialPort serial;
  TTimedPort port(serial);
  QtTimer timer2(1000, false);
  TBenchReceiver receiver(state);
  TLinkEngine engine(state, port, timer2, settings, receiver);
  receiver.Attach(&engine);

  int rc = 0;
  bool finished = false;
  Clock::time_point stopped{};
  double cpuAtStart = 0, cpuAtStop = 0;
  auto finish = [&](int code) {
    if (finished) return;
    finished = true;
    stopped = Clock::now();
    cpuAtStop = ProcessCpuSeconds();
    rc = code;
    receiver.Disconnect();
    app.exit(code);
  };
  receiver.OnFailed = [&](const std::string& message) {
    std::fprintf(stderr, "kvx-linkbench: port failed: %s\n", message.c_str());
    finish(1);
  };

  // Passes through the step range: from handing over the first request to reading the
  // last byte of the last reply.
  std::vector<TPass> passes;
  passes.reserve(1 << 18);
  uint64_t irregular = 0;
  if (stepsMode) {
    receiver.OnRead = [&](int32_t step) {
      if (step != lastStep || finished) return;
      const TTimedPort::TMark& start = port.Mark();
      const double ms = std::chrono::duration<double, std::milli>(port.LastRead() - start.At).count();
      const uint64_t frames = port.Requests() - start.Requests;
      if (frames == static_cast<uint64_t>(lastStep - firstStep + 1) &&
          port.TimerExpiries() == start.TimerExpiries) {
        int64_t ownNs = 0;
        for (size_t i = start.Turnarounds; i < port.Turnarounds().size(); ++i) {
          ownNs += port.Turnarounds()[i];
        }
        passes.push_back({ms, port.BytesOut() - start.BytesOut + port.BytesIn() - start.BytesIn,
                          frames, Ms(ownNs)});
      } else {
        ++irregular;  // a lost or bad reply in the pass: not a measure of the line
      }
      state.iScanStep = firstStep - 1;  // the next read starts the range again
      state.ProgDownload.Start();       // with every block due, as "Read Setting" makes it
      port.MarkNextPut();
    };
  }

  if (!receiver.Connect(parser.value("port").toStdString(), BenchPortSettings(benchLine))) {
    std::fprintf(stderr, "kvx-linkbench: cannot open %s\n", qPrintable(parser.value("port")));
    return 1;
  }

  SettleLine(port);
  if (finished) return rc;
  if (stepsMode) {
    // Every block the range touches is read in each cycle; the headless receiver leaves
    // the flags as they are.
    state.Flags.FullScan = true;
    state.Flags.TuneScan = true;
    state.Flags.SecretScan = true;
    state.Flags.ProgReading = lastStep >= ProgScanBase;
    state.LockLevel = 0;
    state.iScanStep = firstStep - 1;
    port.MarkNextPut();
    engine.NextScanStep();
  } else {
    receiver.FirstTick();  // the firmware version, then the scan cycle
  }

  port.Trace(static_cast<size_t>(trace));
  const auto started = Clock::now();
  cpuAtStart = ProcessCpuSeconds();
  // The measured line counts from the end of the warm-up; everything else from the start.
  auto measuredFrom = started;
  uint64_t requestsAtWarm = 0;
  size_t roundTripsAtWarm = 0;
  double cpuAtWarm = cpuAtStart;
  if (warmUpSeconds > 0) {
    QTimer::singleShot(warmUpSeconds * 1000, &app, [&] {
      measuredFrom = Clock::now();
      requestsAtWarm = port.Requests();
      roundTripsAtWarm = port.RoundTrips().size();
      cpuAtWarm = ProcessCpuSeconds();
    });
  }
  QTimer::singleShot((warmUpSeconds + seconds) * 1000, &app, [&] { finish(0); });
  app.exec();
  const double elapsed = std::chrono::duration<double>(stopped - started).count();

  const uint64_t transactions = port.Requests() - (state.Link.AwaitingReply ? 1 : 0);
  std::printf("kvx-linkbench: %s, %s, station %d, %.1f s\n", qPrintable(parser.value("port")),
              settings.Ascii ? "ascii" : "rtu", settings.Address, elapsed);
  std::printf("rate %.0f transactions/s, %llu bytes out, %llu bytes in\n",
              static_cast<double>(transactions) / elapsed,
              static_cast<unsigned long long>(port.BytesOut()),
              static_cast<unsigned long long>(port.BytesIn()));
  if (stepsMode) {
    if (passes.empty()) {
      std::printf("scan steps %d-%d: no complete pass (%llu irregular)\n", firstStep, lastStep,
                  static_cast<unsigned long long>(irregular));
    } else {
      std::vector<int64_t> us;
      for (const TPass& p : passes) us.push_back(static_cast<int64_t>(p.Ms * 1000));
      const double median = Quantile(us, 0.5) / 1000;
      const TPass& first = passes.front();
      const double wireMs = static_cast<double>(first.Chars) * bitsPerChar * 1000.0 / baud;
      std::printf(
          "scan steps %d-%d: %zu passes (%llu irregular), median %.1f ms, wire time %.1f ms "
          "(%llu frames, %llu characters at %d bit/s, %d bits per character), %+.2f %%\n",
          firstStep, lastStep, passes.size(), static_cast<unsigned long long>(irregular), median,
          wireMs, static_cast<unsigned long long>(first.Frames * 2),
          static_cast<unsigned long long>(first.Chars), baud, bitsPerChar,
          (median - wireMs) / wireMs * 100);
      std::printf("  beyond the wire time: %.2f ms per transaction, of which the program's "
                  "turnaround %.4f ms\n",
                  (median - wireMs) / static_cast<double>(first.Frames),
                  first.TurnaroundMs / static_cast<double>(first.Frames));
    }
  }
  // Per exchange: when its first and last reply bytes were read, after the request was
  // handed over, against when they would arrive on a line of that speed.
  const double charMs = bitsPerChar * 1000.0 / baud;
  for (const auto& e : port.Exchanges()) {
    if (e.In == 0) continue;
    const auto since = [&](Clock::time_point t) {
      return std::chrono::duration<double, std::milli>(t - e.Put).count();
    };
    std::printf("exchange %llu+%llu bytes: first byte %.2f ms (wire %.2f), last byte %.2f ms (wire %.2f)\n",
                static_cast<unsigned long long>(e.Out), static_cast<unsigned long long>(e.In),
                since(e.FirstRead), (e.Out + 1) * charMs, since(e.LastRead), (e.Out + e.In) * charMs);
  }
  PrintMeasured(transactions - requestsAtWarm,
                std::chrono::duration<double>(stopped - measuredFrom).count(),
                cpuAtStop - cpuAtWarm,
                MedianNs({port.RoundTrips().begin() + static_cast<std::ptrdiff_t>(roundTripsAtWarm),
                          port.RoundTrips().end()}));
  std::printf("transactions %llu, valid %llu, timeouts %llu, turnaround median %.3f ms, p99 %.3f ms\n",
              static_cast<unsigned long long>(transactions),
              static_cast<unsigned long long>(receiver.Valid),
              static_cast<unsigned long long>(port.TimerExpiries()),
              Ms(static_cast<int64_t>(Quantile(port.Turnarounds(), 0.5))),
              Ms(static_cast<int64_t>(Quantile(port.Turnarounds(), 0.99))));
  return rc;
}
