#include "sim/PtyServer.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <QTimer>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace kvxsim {

namespace {
constexpr int RetryAfterErrorMs = 50;
}

TPtyServer::TPtyServer(TSimConfig config, TSimModel model) : sim_(*this, config, model) {
  clock_.start();
}

TPtyServer::~TPtyServer() { Stop(); }

bool TPtyServer::Start(std::string* error) {
  auto fail = [&](const char* what) {
    if (error) *error = std::string(what) + ": " + std::strerror(errno);
    Stop();
    return false;
  };
  if (Running()) return true;
  master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (master_ < 0) return fail("posix_openpt");
  if (grantpt(master_) != 0 || unlockpt(master_) != 0) return fail("unlockpt");
  char name[128];
  if (ptsname_r(master_, name, sizeof name) != 0) return fail("ptsname");
  slavePath_ = name;
  slave_ = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (slave_ < 0) return fail("open slave");
  termios tio{};
  if (tcgetattr(slave_, &tio) != 0) return fail("tcgetattr");
  cfmakeraw(&tio);
  tio.c_cflag |= CLOCAL | CREAD;
  if (tcsetattr(slave_, TCSANOW, &tio) != 0) return fail("tcsetattr");
  tcflush(slave_, TCIOFLUSH);

  readable_ = std::make_unique<QSocketNotifier>(master_, QSocketNotifier::Read);
  QObject::connect(readable_.get(), &QSocketNotifier::activated, &context_, [this] { OnReadable(); });
  writable_ = std::make_unique<QSocketNotifier>(master_, QSocketNotifier::Write);
  writable_->setEnabled(false);
  QObject::connect(writable_.get(), &QSocketNotifier::activated, &context_, [this] { FlushOutput(); });
  return true;
}

void TPtyServer::Stop() {
  readable_.reset();
  writable_.reset();
  if (slave_ >= 0) ::close(slave_);
  if (master_ >= 0) ::close(master_);
  slave_ = master_ = -1;
  pendingOut_.clear();
}

int64_t TPtyServer::NowUs() const { return clock_.nsecsElapsed() / 1000; }

void TPtyServer::After(int64_t delayUs, std::function<void()> fn) {
  const int ms = static_cast<int>((delayUs + 999) / 1000);
  QTimer::singleShot(ms, Qt::PreciseTimer, &context_, std::move(fn));
}

void TPtyServer::Send(const std::string& bytes) {
  if (!Running()) return;
  pendingOut_ += bytes;
  FlushOutput();
}

void TPtyServer::FlushOutput() {
  while (!pendingOut_.empty()) {
    const ssize_t n = ::write(master_, pendingOut_.data(), pendingOut_.size());
    if (n > 0) {
      pendingOut_.erase(0, static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) pendingOut_.clear();  // line gone
    break;
  }
  if (writable_) writable_->setEnabled(!pendingOut_.empty());
}

void TPtyServer::OnReadable() {
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(master_, buffer, sizeof buffer);
    if (n > 0) {
      sim_.Receive(std::string(buffer, static_cast<size_t>(n)));
      if (!Running()) return;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
      // No reader on the slave side (EIO): pause instead of spinning on the notifier.
      readable_->setEnabled(false);
      QTimer::singleShot(RetryAfterErrorMs, &context_, [this] {
        if (readable_) readable_->setEnabled(true);
      });
    }
    return;
  }
}

}  // namespace kvxsim
