#include "link/SettingsFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <charconv>

#include "link/RegisterValue.h"

namespace {

// Up to the first CR or LF; a file without a line end is one line.
std::string FirstLine(const QByteArray& content) {
  qsizetype end = 0;
  while (end < content.size() && content[end] != '\r' && content[end] != '\n') ++end;
  return content.left(end).toStdString();
}

}  // namespace

int32_t SettingsLineToInt(const std::string& line) {
  const size_t begin = std::min(line.find_first_not_of(' '), line.size());
  const char* first = line.data() + begin;
  const char* last = line.data() + line.size();
  bool negative = false;
  if (first != last && (*first == '+' || *first == '-')) negative = *first++ == '-';
  // Digits only from here: from_chars would take a second '-' itself.
  uint64_t magnitude = 0;
  const auto [ptr, ec] = (first != last && *first != '-')
                             ? std::from_chars(first, last, magnitude)
                             : std::from_chars_result{first, std::errc::invalid_argument};
  const uint64_t limit = negative ? 2147483648ULL : 2147483647ULL;
  if (ec != std::errc() || ptr != last || magnitude > limit) {
    throw EConvertError("'" + line + "' is not a valid integer value");
  }
  return static_cast<int32_t>(negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude));
}

std::optional<int32_t> ReadSettingsFile(const std::string& path) {
  const QString name = QString::fromStdString(path);
  QFileInfo info(name);
  if (!info.exists()) return std::nullopt;
  QFile file(name);
  if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
    throw EFileError(IoMessage(info.isDir() ? QFileDevice::OpenError : file.error()));
  }
  const QByteArray content = file.readAll();
  if (file.error() != QFileDevice::NoError) throw EFileError(IoMessage(file.error()));
  file.close();
  return SettingsLineToInt(FirstLine(content));
}

void WriteSettingsFile(int32_t word, const std::string& path) {
  if (QFileInfo(QString::fromStdString(path)).isDir()) throw EFileError(IoMessage(QFileDevice::OpenError));
  QSaveFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::WriteOnly)) throw EFileError(IoMessage(file.error()));
  const QByteArray line = QByteArray::number(word) + "\r\n";
  // Flush before commit: a commit whose own flush fails still renames the (empty)
  // new file over the old one, so a failed flush must cancel the replacement here.
  if (file.write(line) != line.size() || !file.flush()) {
    const auto error = file.error();
    file.cancelWriting();
    throw EFileError(IoMessage(error == QFileDevice::NoError ? QFileDevice::WriteError : error));
  }
  if (!file.commit()) throw EFileError(IoMessage(file.error()));
}
