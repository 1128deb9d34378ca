// Command-line helpers shared by the project's tools: a bad option prints the tool's name,
// the reason and the help text, and ends the tool with exit code 2.
#pragma once

#include <QCommandLineParser>
#include <QString>
#include <cstdio>
#include <cstdlib>

[[noreturn]] inline void Usage(const char* tool, const QCommandLineParser& parser,
                               const QString& message) {
  std::fprintf(stderr, "%s: %s\n\n%s", tool, qPrintable(message), qPrintable(parser.helpText()));
  std::exit(2);
}

// The option's whole number, which must lie in low..high.
inline int IntOption(const char* tool, const QCommandLineParser& parser, const char* name, int low,
                     int high) {
  bool ok = false;
  const int value = parser.value(name).toInt(&ok);
  if (!ok || value < low || value > high)
    Usage(tool, parser, QString("--%1 wants a number from %2 to %3").arg(name).arg(low).arg(high));
  return value;
}
