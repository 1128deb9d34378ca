// Ways to make file writes fail that hold for root too (root ignores read-only modes):
// a file-size limit of zero makes every write of data fail with EFBIG.
#pragma once

#include <csignal>
#include <sys/resource.h>

class TScopedNoFileGrowth {
 public:
  TScopedNoFileGrowth() {
    getrlimit(RLIMIT_FSIZE, &saved_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);  // fail with EFBIG instead of dying
    rlimit none = saved_;
    none.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &none);
  }
  ~TScopedNoFileGrowth() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, oldHandler_);
  }
  TScopedNoFileGrowth(const TScopedNoFileGrowth&) = delete;
  TScopedNoFileGrowth& operator=(const TScopedNoFileGrowth&) = delete;

 private:
  rlimit saved_{};
  void (*oldHandler_)(int) = nullptr;
};
