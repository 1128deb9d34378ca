// The request record that `kvx-sim --record FILE` writes, read back: one entry per frame
// the simulator received, in order.
#pragma once

#include <QFile>
#include <QString>
#include <QStringList>
#include <vector>

struct TRecordedRequest {
  bool Valid = false;  // framing and checksum right
  int Function = -1;
  int Register = -1;
  int Value = -1;  // register count for 03, value for 06
  bool Addressed = false;  // carried out and answered
  bool Replied = false;    // a reply was sent (faults may drop it)
  int Exception = 0;

  bool IsWrite() const { return Function == 6; }
  bool IsWriteOf(int reg) const { return IsWrite() && Register == reg; }
};

// Lines: ms valid station function register value addressed replied exception frame.
inline std::vector<TRecordedRequest> ReadSimRecord(const QString& path) {
  std::vector<TRecordedRequest> requests;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return requests;
  for (const QByteArray& raw : file.readAll().split('\n')) {
    const QString line = QString::fromLatin1(raw).trimmed();
    if (line.isEmpty() || line.startsWith('#')) continue;
    const QStringList f = line.split(' ');
    if (f.size() < 10) continue;  // a line still being written
    requests.push_back({.Valid = f[1] == "1",
                        .Function = f[3].toInt(),
                        .Register = f[4].toInt(),
                        .Value = f[5].toInt(),
                        .Addressed = f[6] == "1",
                        .Replied = f[7] == "1",
                        .Exception = f[8].toInt()});
  }
  return requests;
}
