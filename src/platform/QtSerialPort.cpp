#include "platform/QtSerialPort.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include <QEvent>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <utility>

#include "link/WriteAll.h"

namespace {

QSerialPort::Parity ToQtParity(TParity parity) {
  switch (parity) {
    case TParity::None: return QSerialPort::NoParity;
    case TParity::Odd: return QSerialPort::OddParity;
    case TParity::Even: return QSerialPort::EvenParity;
  }
  return QSerialPort::NoParity;
}

std::string Text(const QString& s) { return s.toStdString(); }

// More than any reply; a fuller device is read again at once, up to a bound, so that a
// flood of bytes still lets the event loop run.
constexpr size_t ReadChunk = 1024;
constexpr int MaxChunksPerWakeUp = 16;

}  // namespace

// Wakes the port when the device has bytes, handled in the event itself rather than
// through the notifier's signal.
class QtSerialPort::TReader : public QSocketNotifier {
 public:
  TReader(int fd, QtSerialPort* port, QObject* parent)
      : QSocketNotifier(fd, QSocketNotifier::Read, parent), port_(port) {}

 protected:
  bool event(QEvent* e) override {
    if (e->type() != QEvent::SockAct) return QSocketNotifier::event(e);
    port_->OnReadable();
    return true;
  }

 private:
  QtSerialPort* port_;
};

QtSerialPort::QtSerialPort(QObject* parent) : QObject(parent) {}

QtSerialPort::~QtSerialPort() {
  if (serial_) ReleaseDevice();
}

bool QtSerialPort::IsPseudoTerminal(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISCHR(st.st_mode)) return false;
  const unsigned maj = major(st.st_rdev);
  const unsigned min = minor(st.st_rdev);
  if (maj >= 136 && maj <= 143) return true;  // Unix98 pty slaves (/dev/pts/N)
  if (maj == 2 || maj == 3) return true;      // legacy BSD pty masters and slaves
  return maj == 5 && min == 2;                // /dev/ptmx
}

QString QtSerialPort::PortNameFor(const std::string& canonical, int* pathFd) {
  const QByteArray bytes = QByteArray::fromStdString(canonical);
  const QString name = QFile::decodeName(bytes);
  if (QFile::encodeName(name) == bytes) return name;
  // Bytes that are no UTF-8 do not survive a QString: reach the device through a
  // descriptor of the path instead.
  *pathFd = ::open(canonical.c_str(), O_PATH | O_CLOEXEC);
  if (*pathFd < 0) return name;
  return QString("/proc/self/fd/%1").arg(*pathFd);
}

template <typename Fn>
void QtSerialPort::Dispatch(Fn&& fn) {
  ++dispatchDepth_;
  try {
    fn();
  } catch (...) {
    --dispatchDepth_;
    throw;
  }
  --dispatchDepth_;
}

void QtSerialPort::Open(const std::string& device, const TLineSettings& settings) {
  if (serial_) throw EPortError("port already open: " + device_);
  // Links (a simulator's pty under a fixed name) are opened, and locked, as the device
  // they point at, so two names of one device cannot both be open.
  const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(device.c_str(), nullptr),
                                                              &std::free);
  if (!resolved) throw EPortError(device + ": no such device");
  const std::string location = resolved.get();

  auto* serial = new QSerialPort;
  serial->setPortName(PortNameFor(location, &pathFd_));
  // QSerialPort applies its own settings while opening; 8N1 is what every device,
  // a pseudo-terminal included, accepts. The chosen settings follow once it is open.
  serial->setBaudRate(QSerialPort::Baud9600);
  serial->setDataBits(QSerialPort::Data8);
  serial->setParity(QSerialPort::NoParity);
  serial->setStopBits(QSerialPort::OneStop);
  serial->setFlowControl(QSerialPort::NoFlowControl);
  if (!serial->open(QIODevice::ReadWrite)) {
    const std::string message = device + ": " + Text(serial->errorString());
    delete serial;
    if (pathFd_ >= 0) ::close(std::exchange(pathFd_, -1));
    throw EPortError(message);
  }

  serial_ = serial;
  device_ = device;
  pseudoTerminal_ = IsPseudoTerminal(location);
  input_.clear();
  inputTaken_ = 0;
  try {
    ApplyLineSettings(settings);
  } catch (const EPortError&) {
    ReleaseDevice();
    throw;
  }
  serial->clearError();

  TakeOverReading();
  connect(serial, &QSerialPort::readyRead, this, &QtSerialPort::OnReadyRead);
  connect(serial, &QSerialPort::errorOccurred, this, &QtSerialPort::OnSerialError);
}

void QtSerialPort::TakeOverReading() {
  // QSerialPort's reader is the notifier it made for its descriptor on opening; it stays
  // off as long as nothing is read through QSerialPort. Should it not be found, QSerialPort
  // goes on reading and OnReadyRead takes the bytes from it.
  const int fd = serial_->handle();
  QSocketNotifier* qtReader = nullptr;
  for (auto* notifier : serial_->findChildren<QSocketNotifier*>(Qt::FindDirectChildrenOnly)) {
    if (notifier->type() == QSocketNotifier::Read && notifier->socket() == fd) qtReader = notifier;
  }
  if (fd < 0 || !qtReader) return;
  qtReader->setEnabled(false);
  reader_ = new TReader(fd, this, serial_);
}

void QtSerialPort::ApplyLineSettings(const TLineSettings& settings) {
  auto apply = [this](bool ok, const char* what) {
    if (ok || pseudoTerminal_) return;
    throw EPortError(device_ + ": cannot set " + what + ": " + Text(serial_->errorString()));
  };
  apply(serial_->setBaudRate(settings.Baud), "baud rate");
  apply(serial_->setDataBits(static_cast<QSerialPort::DataBits>(settings.DataBits)),
        "data bits");
  apply(serial_->setParity(ToQtParity(settings.Parity)), "parity");
  apply(serial_->setStopBits(settings.StopBits == 2 ? QSerialPort::TwoStop
                                                    : QSerialPort::OneStop),
        "stop bits");
}

void QtSerialPort::ReleaseDevice() {
  QSerialPort* serial = std::exchange(serial_, nullptr);
  serial->disconnect(this);
  // Off before the descriptor closes; it goes with serial, later when inside its event.
  if (reader_) std::exchange(reader_, nullptr)->setEnabled(false);
  for (TTrigger& trigger : timers_) {
    trigger.Timer->stop();
    trigger.Timer->disconnect(this);
  }
  timers_.clear();
  input_.clear();
  inputTaken_ = 0;
  pseudoTerminal_ = false;
  // Closing frees the device and its lock at once. The object itself may be inside the
  // emission of the signal being handled, so it is destroyed once that has returned.
  serial->close();
  if (pathFd_ >= 0) ::close(std::exchange(pathFd_, -1));
  if (dispatchDepth_ > 0) serial->deleteLater();
  else delete serial;
}

void QtSerialPort::Close() {
  if (!serial_) return;
  ReleaseDevice();
  if (events_) events_->OnPortClose();
}

void QtSerialPort::PutString(const std::string& bytes) {
  if (!serial_) throw EPortError("port not open");
  // A frame is short and the device's output buffer is empty between requests, so it
  // normally goes to the device in one write, now: QSerialPort's own buffered write
  // would wake the event loop twice more per request to hand it over. What the device
  // does not take at once goes through QSerialPort, behind nothing else.
  size_t done = 0;
  const int fd = serial_->handle();
  if (fd >= 0 && serial_->bytesToWrite() == 0) {
    int error = 0;  // EAGAIN (output full) or an error: QSerialPort takes the rest and reports
    done = WriteUntilStopped(fd, bytes, error);
  }
  if (done == bytes.size()) return;
  const auto rest = static_cast<qint64>(bytes.size() - done);
  const qint64 written = serial_->write(bytes.data() + done, rest);
  if (!serial_) throw EPortError(device_ + ": port closed");
  if (written != rest) throw EPortError(device_ + ": " + Text(serial_->errorString()));
}

uint8_t QtSerialPort::GetChar() {
  if (inputTaken_ >= input_.size()) return 0;
  const auto c = static_cast<uint8_t>(input_[inputTaken_++]);
  if (inputTaken_ == input_.size()) {
    input_.clear();  // keeps its storage for the next batch
    inputTaken_ = 0;
  }
  return c;
}

int QtSerialPort::GetChars(uint8_t* out, int max) {
  const size_t n = std::min(static_cast<size_t>(std::max(max, 0)), input_.size() - inputTaken_);
  std::copy_n(input_.data() + inputTaken_, n, reinterpret_cast<char*>(out));
  inputTaken_ += n;
  if (inputTaken_ == input_.size()) {
    input_.clear();
    inputTaken_ = 0;
  }
  return static_cast<int>(n);
}

void QtSerialPort::FlushInBuffer() {
  input_.clear();
  inputTaken_ = 0;
  if (!serial_) return;
  // Bytes QSerialPort has taken in but not yet reported, where it reads itself (a read
  // through it would switch its own reader back on).
  if (!reader_) serial_->readAll();
  serial_->clear(QSerialPort::Input);
}

uint16_t QtSerialPort::AddTimerTrigger() {
  if (!serial_) throw EPortError("port not open");
  const uint16_t handle = nextHandle_;
  nextHandle_ = static_cast<uint16_t>(nextHandle_ + 1);
  if (nextHandle_ == 0) nextHandle_ = 1;
  auto* timer = new QTimer(serial_);
  timer->setSingleShot(true);
  timer->setTimerType(Qt::PreciseTimer);
  connect(timer, &QTimer::timeout, this, [this, handle] { OnTimerTrigger(handle); });
  TTrigger trigger;
  trigger.Handle = handle;
  trigger.Timer = timer;
  timers_.push_back(trigger);
  return handle;
}

QtSerialPort::TTrigger* QtSerialPort::FindTrigger(uint16_t handle) {
  for (TTrigger& trigger : timers_) {
    if (trigger.Handle == handle) return &trigger;
  }
  return nullptr;
}

void QtSerialPort::SetTimerTrigger(uint16_t handle, int ticks, bool activate) {
  TTrigger* found = FindTrigger(handle);
  if (!found) return;
  TTrigger& trigger = *found;
  if (!activate) {
    trigger.Armed = false;  // a running QTimer expires unheard
    return;
  }
  const int ms = std::max(ticks, 0) * TimerTickMs;
  const auto now = Clock::now();
  trigger.Armed = true;
  trigger.Deadline = now + std::chrono::milliseconds(ms);  // re-arming restarts the length
  if (trigger.Running && trigger.TimerDue <= trigger.Deadline) return;
  trigger.Timer->start(ms);
  trigger.Running = true;
  trigger.TimerDue = trigger.Deadline;
}

void QtSerialPort::OnTimerTrigger(uint16_t handle) {
  TTrigger* found = FindTrigger(handle);
  if (!found) return;
  TTrigger& trigger = *found;
  trigger.Running = false;  // a single shot: it has run out
  if (!trigger.Armed) return;
  const auto left = trigger.Deadline - Clock::now();
  if (left > Clock::duration::zero()) {
    // Re-armed since the QTimer started: run on to the deadline, rounded up to the
    // QTimer's milliseconds so as never to expire early.
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left);
    trigger.Timer->start(static_cast<int>(ms.count()));
    trigger.Running = true;
    trigger.TimerDue = trigger.Deadline;
    return;
  }
  trigger.Armed = false;
  Dispatch([&] {
    if (events_) events_->OnTrigger(TriggerTimer, handle, 0);
  });
}

void QtSerialPort::OnReadable() {
  if (!serial_) return;
  if (inputTaken_ > 0) {
    input_.erase(0, inputTaken_);
    inputTaken_ = 0;
  }
  // What the device holds, in one read as a rule: a batch is handed over as it came.
  const int fd = static_cast<int>(reader_->socket());
  char chunk[ReadChunk];
  for (int chunks = 0; chunks < MaxChunksPerWakeUp;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n > 0) {
      input_.append(chunk, static_cast<size_t>(n));
      if (static_cast<size_t>(n) < sizeof chunk) break;
      ++chunks;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) break;
    if (n == 0) {
      // A terminal answers a read with nothing when nothing waits, and also once it has
      // been hung up (a USB adapter pulled), which only the poll tells apart.
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 0) <= 0 || (p.revents & (POLLHUP | POLLERR | POLLNVAL)) == 0) break;
    }
    // The other end gone (EIO, ENXIO), hung up or failing: reported as QSerialPort's
    // read error was.
    FailAndClose(device_ + ": error reading from the device");
    return;
  }
  const size_t waitingBytes = input_.size() - inputTaken_;
  if (waitingBytes == 0) return;
  const auto waiting = static_cast<uint16_t>(std::min<size_t>(waitingBytes, 0xFFFF));
  Dispatch([&] {
    if (events_) events_->OnTrigger(TriggerAvail, 0, waiting);
  });
}

void QtSerialPort::OnReadyRead() {
  if (!serial_) return;
  // Straight from QSerialPort's buffer onto what is waiting, with no copy in between.
  const qint64 available = serial_->bytesAvailable();
  if (available > 0) {
    if (inputTaken_ > 0) {
      input_.erase(0, inputTaken_);
      inputTaken_ = 0;
    }
    const size_t had = input_.size();
    input_.resize(had + static_cast<size_t>(available));
    const qint64 got = serial_->read(input_.data() + had, available);
    input_.resize(had + static_cast<size_t>(std::max<qint64>(got, 0)));
  }
  const size_t waitingBytes = input_.size() - inputTaken_;
  if (waitingBytes == 0) return;
  const auto waiting = static_cast<uint16_t>(std::min<size_t>(waitingBytes, 0xFFFF));
  Dispatch([&] {
    if (events_) events_->OnTrigger(TriggerAvail, 0, waiting);
  });
}

void QtSerialPort::OnSerialError(QSerialPort::SerialPortError error) {
  // QSerialPort's own text for these may carry a stale system error ("File exists"),
  // so the message says what happened in our words.
  const char* what = nullptr;
  switch (error) {
    case QSerialPort::ReadError: what = "error reading from the device"; break;
    case QSerialPort::WriteError: what = "error writing to the device"; break;
    case QSerialPort::ResourceError: what = "the device is no longer available"; break;
    default: return;  // errors of single calls are reported by those calls
  }
  if (!serial_) return;
  FailAndClose(device_ + ": " + what);
}

void QtSerialPort::FailAndClose(const std::string& message) {
  Dispatch([&] {
    Close();
    if (events_) events_->OnPortError(message);
  });
}
