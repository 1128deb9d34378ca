/*
 * Joins the line thread to the controller that lives on the Qt event loop. Received bytes travel
 * from line_ through Post to sim_.Receive, and replies come back through SendAt, which gives them
 * to line_ with an absolute due time. The controller counts microseconds from epochNs_ and the
 * line counts clock nanoseconds, so each crossing converts. Posted work carries the session number
 * it was made under, and Stop raises that number to cancel what is still queued.
 */
#include "sim/PtyServer.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <QMetaObject>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "sim/PtyLine.h"

namespace kvxsim {

TPtyServer::TPtyServer(TSimConfig config, TSimModel model)
    : epochNs_(TPtyLine::NowNs()), sim_(*this, config, model) {}

TPtyServer::~TPtyServer() { Stop(); }

bool TPtyServer::Start(std::string* error) {
  auto fail = [&](const char* what) {
    // The message is built before Stop, whose close calls may overwrite errno.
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
  // Without raw mode the terminal layer would echo bytes and translate CR and LF, which would
  // spoil the frames.
  cfmakeraw(&tio);
  tio.c_cflag |= CLOCAL | CREAD;
  if (tcsetattr(slave_, TCSANOW, &tio) != 0) return fail("tcsetattr");
  tcflush(slave_, TCIOFLUSH);

  const uint64_t session = session_;
  line_ = std::make_unique<TPtyLine>(master_, [this, session](std::string bytes, int64_t stampNs) {
    Post(session, [this, bytes = std::move(bytes), stampNs] {
      sim_.Receive(bytes, (stampNs - epochNs_) / 1000);
    });
  });
  if (!line_->Ok()) return fail("eventfd");
  return true;
}

void TPtyServer::Stop() {
  // It must also precede the close calls, because the line uses master_ without owning it.
  line_.reset();  // joins the thread: nothing is posted after this
  ++session_;
  if (slave_ >= 0) ::close(slave_);
  if (master_ >= 0) ::close(master_);
  slave_ = master_ = -1;
}

void TPtyServer::Post(uint64_t session, std::function<void()> fn) {
  QMetaObject::invokeMethod(
      &context_,
      [this, session, fn = std::move(fn)] {
        // Compared when the work runs, not when it is queued, so work that Stop overtook in the
        // queue does nothing.
        if (session == session_) fn();
      },
      Qt::QueuedConnection);
}

int64_t TPtyServer::NowUs() const { return (TPtyLine::NowNs() - epochNs_) / 1000; }

void TPtyServer::After(int64_t delayUs, std::function<void()> fn) {
  // Rounds up to whole milliseconds: 1 us becomes 1 ms, 1500 us becomes 2 ms, and 0 or less stays
  // 0.
  if (delayUs <= 0 || !line_) {
    // Not served (or due now): the event loop's own timer is good enough.
    const int ms = static_cast<int>((std::max<int64_t>(0, delayUs) + 999) / 1000);
    QTimer::singleShot(ms, Qt::PreciseTimer, &context_, std::move(fn));
    return;
  }
  const int64_t atNs = epochNs_ + (NowUs() + delayUs) * 1000;
  line_->At(atNs, [this, session = session_, fn = std::move(fn)]() mutable {
    Post(session, std::move(fn));
  });
}

void TPtyServer::SendAt(int64_t atUs, const std::string& bytes) {
  if (line_) line_->WriteAt(epochNs_ + atUs * 1000, bytes);
}

}  // namespace kvxsim
