#include "link/SettingsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>

#include "link/ReadableText.h"
#include "link/RegisterValue.h"
#include "link/RegularFile.h"
#include "link/WriteAll.h"

namespace {

// Up to the first CR or LF; a file without a line end is one line.
std::string FirstLine(const std::string& content) {
  return content.substr(0, std::min(content.find_first_of("\r\n"), content.size()));
}

[[noreturn]] void ThrowErrno(int error) { throw EFileError(IoMessageFromErrno(error)); }

// Writes all of bytes to fd; errno of the failure otherwise.
int WriteAll(int fd, const std::string& bytes) {
  int error = 0;
  if (WriteUntilStopped(fd, bytes, error) == bytes.size()) return 0;
  return error != 0 ? error : ENOSPC;  // a write that takes nothing: no room left
}

// A fresh file beside path, created with the usual permissions (umask applies).
int CreateBeside(const std::string& path, std::string& name) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = path + ".new" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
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
    throw EConvertError("'" + ReadableExcerpt(line) + "' is not a valid integer value");
  }
  return static_cast<int32_t>(negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude));
}

std::optional<int32_t> ReadSettingsFile(const std::string& path) {
  TRegularFile file;
  switch (file.Open(path)) {
    case TRegularFile::TOpen::Missing: return std::nullopt;
    case TRegularFile::TOpen::NotRegular: ThrowErrno(EACCES);
    case TRegularFile::TOpen::Failed: ThrowErrno(file.Error());
    case TRegularFile::TOpen::Ok: break;
  }
  std::string head;
  if (!file.ReadUpTo(MaxSettingsLineBytes, head)) ThrowErrno(file.Error());
  file.Close();
  return SettingsLineToInt(FirstLine(head));
}

void WriteSettingsFile(int32_t word, const std::string& path) {
  struct stat st {};
  const bool exists = ::stat(path.c_str(), &st) == 0;
  // A directory in the place of the file cannot be replaced.
  if (exists && S_ISDIR(st.st_mode)) ThrowErrno(EACCES);
  // An existing file that may not be written is not replaced either (the rename below
  // would only ask the folder): permissions and a read-only file system refuse here.
  if (exists && S_ISREG(st.st_mode)) {
    const int probe = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (probe < 0) ThrowErrno(errno);
    ::close(probe);
  }

  std::string temporary;
  const int fd = CreateBeside(path, temporary);
  if (fd < 0) ThrowErrno(errno);
  if (exists && S_ISREG(st.st_mode)) ::fchmod(fd, st.st_mode & 07777);
  const std::string line = std::to_string(word) + "\r\n";
  int error = WriteAll(fd, line);
  if (error == 0 && ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) error = errno;
  if (::close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
  if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    ThrowErrno(error);
  }
}
