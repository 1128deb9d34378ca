// A client of a simulated controller on a pseudo-terminal, reached with plain POSIX calls
// as a serial adapter would be, and the path of the kvx-sim tool in this build tree.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QString>
#include <cstdlib>
#include <functional>
#include <string>

namespace kvxsim::test {

inline constexpr int DeadlineMs = 3000;

class Client {
 public:
  explicit Client(const std::string& path) : fd_(::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK)) {}
  ~Client() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool Ok() const { return fd_ >= 0; }
  void Write(const std::string& bytes) { ASSERT_EQ(::write(fd_, bytes.data(), bytes.size()), ssize_t(bytes.size())); }

  // Reads until done(bytes) holds or the deadline passes; pump runs the event loop of a
  // server in this process.
  std::string ReadUntil(const std::function<bool(const std::string&)>& done, bool pump) {
    std::string bytes;
    QDeadlineTimer deadline(DeadlineMs);
    while (!done(bytes) && !deadline.hasExpired()) {
      if (pump) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      char buffer[256];
      const ssize_t n = ::read(fd_, buffer, sizeof buffer);
      if (n > 0) {
        bytes.append(buffer, static_cast<size_t>(n));
      } else if (!pump) {
        ::usleep(2000);
      }
    }
    return bytes;
  }

 private:
  int fd_;
};

// The tool in this build tree: from the test environment, else beside the test program.
inline QString ToolPath() {
  const char* buildDir = std::getenv("KVX_BUILD_DIR");
  const QString root = buildDir ? QString(buildDir) : QCoreApplication::applicationDirPath() + "/..";
  return root + "/tools/kvx-sim/kvx-sim";
}

inline const auto EndsWithLf = [](const std::string& s) { return !s.empty() && s.back() == '\n'; };
inline auto HasBytes(size_t n) {
  return [n](const std::string& s) { return s.size() >= n; };
}

}  // namespace kvxsim::test
