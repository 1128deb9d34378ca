// The line thread on one end of a socket pair: scheduled bytes leave in order and never
// ahead of their time, reads come with the time they were seen, timers fire in order,
// a peer that cannot keep up loses nothing and one that has gone costs no CPU.
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "sim/PtyLine.h"

namespace kvxsim::test {
namespace {

constexpr int64_t Ms = 1'000'000;
constexpr int64_t DeadlineNs = 3000 * Ms;

class PtyLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, fds_), 0);
  }
  void TearDown() override {
    line_.reset();
    for (int fd : fds_) {
      if (fd >= 0) ::close(fd);
    }
  }

  void StartLine() {
    line_ = std::make_unique<TPtyLine>(fds_[0], [this](std::string bytes, int64_t stampNs) {
      std::lock_guard lock(mutex_);
      reads_.push_back({std::move(bytes), stampNs, TPtyLine::NowNs()});
      changed_.notify_all();
    });
    ASSERT_TRUE(line_->Ok());
  }

  // Bytes at the peer, each with the time it was read, until count have come.
  std::vector<std::pair<char, int64_t>> PeerReads(size_t count) {
    std::vector<std::pair<char, int64_t>> got;
    const int64_t deadline = TPtyLine::NowNs() + DeadlineNs;
    while (got.size() < count && TPtyLine::NowNs() < deadline) {
      pollfd p{fds_[1], POLLIN, 0};
      ::poll(&p, 1, 10);
      char buffer[4096];
      const ssize_t n = ::read(fds_[1], buffer, sizeof buffer);
      const int64_t now = TPtyLine::NowNs();
      for (ssize_t i = 0; i < n; ++i) got.push_back({buffer[i], now});
    }
    return got;
  }

  struct Read {
    std::string Bytes;
    int64_t StampNs, HandledNs;
  };
  template <typename Pred>
  bool WaitFor(Pred pred) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::nanoseconds(DeadlineNs), pred);
  }

  int fds_[2] = {-1, -1};
  std::unique_ptr<TPtyLine> line_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Read> reads_;
};

TEST_F(PtyLineTest, WritesEachByteInOrderAndNeverAheadOfItsTime) {
  StartLine();
  const int64_t t0 = TPtyLine::NowNs();
  // Out of time order on purpose: the line keeps the order it was given.
  const std::vector<std::pair<int64_t, std::string>> schedule = {
      {t0 + 2 * Ms, "a"}, {t0 + 3 * Ms, "bc"}, {t0 + 1 * Ms, "d"}, {t0 + 6 * Ms, "e"}, {0, "f"}};
  for (const auto& [at, bytes] : schedule) line_->WriteAt(at, bytes);
  const auto got = PeerReads(6);
  ASSERT_EQ(got.size(), 6u);
  std::string order;
  for (const auto& g : got) order += g.first;
  EXPECT_EQ(order, "abcdef");
  const int64_t due[] = {2, 3, 3, 3, 6, 6};  // "d" and "f" wait for the bytes before them
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_GE(got[i].second, t0 + due[i] * Ms) << "byte " << i << " early";
  }
}

TEST_F(PtyLineTest, BytesAlreadyDueLeaveAtOnceFromTheCaller) {
  StartLine();
  line_->WriteAt(TPtyLine::NowNs(), "now");
  char buffer[8];
  // Written before WriteAt returned: no wait for the line thread.
  EXPECT_EQ(::read(fds_[1], buffer, sizeof buffer), 3);
}

TEST_F(PtyLineTest, ReadsCarryTheTimeTheyCameIn) {
  StartLine();
  const int64_t before = TPtyLine::NowNs();
  ASSERT_EQ(::write(fds_[1], "\x01\x03", 2), 2);
  ASSERT_TRUE(WaitFor([&] { return !reads_.empty(); }));
  std::lock_guard lock(mutex_);
  EXPECT_EQ(reads_[0].Bytes, "\x01\x03");
  EXPECT_GE(reads_[0].StampNs, before);
  EXPECT_LE(reads_[0].StampNs, reads_[0].HandledNs);
}

TEST_F(PtyLineTest, TimersFireInTimeOrderAndEqualTimesAsGiven) {
  StartLine();
  std::vector<std::pair<int, int64_t>> fired;
  auto record = [&](int id) {
    return [&, id] {
      std::lock_guard lock(mutex_);
      fired.push_back({id, TPtyLine::NowNs()});
      changed_.notify_all();
    };
  };
  const int64_t t0 = TPtyLine::NowNs();
  line_->At(t0 + 4 * Ms, record(4));
  line_->At(t0 + 2 * Ms, record(1));
  line_->At(t0 + 2 * Ms, record(2));
  line_->At(t0 + 3 * Ms, record(3));
  ASSERT_TRUE(WaitFor([&] { return fired.size() == 4; }));
  std::lock_guard lock(mutex_);
  const int64_t due[] = {2, 2, 3, 4};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(fired[i].first, i + 1);
    EXPECT_GE(fired[i].second, t0 + due[i] * Ms);
  }
}

TEST_F(PtyLineTest, PeerThatCannotKeepUpGetsEverythingInOrder) {
  int small = 4096;
  ::setsockopt(fds_[0], SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
  StartLine();
  std::string sent;
  for (int i = 0; i < 200; ++i) {
    const std::string block(1000, static_cast<char>('A' + i % 26));
    line_->WriteAt(0, block);
    sent += block;
  }
  line_->WriteAt(TPtyLine::NowNs() + 5 * Ms, "Z");  // falls due while the rest still waits
  sent += "Z";
  std::string got;
  for (const auto& g : PeerReads(sent.size())) got += g.first;
  EXPECT_EQ(got.size(), sent.size());
  EXPECT_TRUE(got == sent) << "the late byte came at " << got.find('Z');
}

TEST_F(PtyLineTest, PeerGoneCostsNoCpu) {
  StartLine();
  ::close(fds_[1]);
  fds_[1] = -1;
  rusage before{}, after{};
  ::getrusage(RUSAGE_SELF, &before);
  const int64_t until = TPtyLine::NowNs() + 300 * Ms;
  while (TPtyLine::NowNs() < until) ::usleep(10000);
  ::getrusage(RUSAGE_SELF, &after);
  auto us = [](const rusage& r) {
    return (r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1000000 + r.ru_utime.tv_usec + r.ru_stime.tv_usec;
  };
  EXPECT_LT(us(after) - us(before), 100000) << "the line spins on a hung-up descriptor";
}

}  // namespace
}  // namespace kvxsim::test
