// The line options the link benchmarks share: the device, the framing, the speed to open
// with (also the speed of the wire time) and the bits per character on the wire.
#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>

#include "link/LineChoices.h"
#include "platform/SerialPort.h"
#include "tools/ToolOptions.h"

struct TBenchLine {
  QString Port;
  bool Ascii = true;
  int Baud = 9600;
  int BaudItem = 2;  // the port list's item: the RTU reply timer depends on it
  int BitsPerChar = 10;
};

inline QList<QCommandLineOption> BenchLineOptions() {
  return {
      {"port", "Serial device to open.", "PATH"},
      {"mode", "Framing: ascii or rtu.", "ascii|rtu", "ascii"},
      {"baud", "Line speed to open with; also the speed of the wire time.", "B", "9600"},
      {"bits-per-char", "Bits per character on the wire, for the wire time.", "N", "10"},
  };
}

// The options read and checked; a bad one ends the tool with its usage. A speed the port
// list lacks counts as its 9600 item.
inline TBenchLine ReadBenchLine(const char* tool, const QCommandLineParser& parser) {
  if (!parser.isSet("port")) Usage(tool, parser, "--port is required");
  const QString mode = parser.value("mode").toLower();
  if (mode != "ascii" && mode != "rtu") Usage(tool, parser, "--mode wants ascii or rtu");
  TBenchLine line;
  line.Port = parser.value("port");
  line.Ascii = mode == "ascii";
  line.Baud = IntOption(tool, parser, "baud", 300, 4000000);
  line.BitsPerChar = IntOption(tool, parser, "bits-per-char", 7, 12);
  const int item = BaudIndexOf(line.Baud);
  line.BaudItem = item >= 0 ? item : BaudIndexOf(9600);
  return line;
}

// The port opened at the bench's speed, 8N1 (a pseudo-terminal ignores the rest).
inline TLineSettings BenchPortSettings(const TBenchLine& line) {
  TLineSettings settings;
  settings.Baud = line.Baud;
  settings.Parity = TParity::None;
  settings.DataBits = 8;
  settings.StopBits = 1;
  return settings;
}
