// Ways to make file operations fail that hold for root too (root ignores read-only
// modes): a file-size limit of zero makes every write of data fail with EFBIG; a small
// file system of its own, read-only or full, mounted over a folder where only the
// calling thread sees it; a file-system user without privileges for the calling thread;
// a cap on open descriptors.
#pragma once

#include <fcntl.h>
#include <sched.h>
#include <sys/fsuid.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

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

// A tmpfs of the given size over folder, in a mount namespace of the calling thread's
// own: the rest of the machine never sees it, and it goes with this object (the thread
// returns to its namespace and its working directory). The working directory is taken
// anew, so a folder that is the working directory shows the new file system. Needs the
// right to mount (root, or CAP_SYS_ADMIN); Error() says why it failed otherwise.
class TScopedTmpfs {
 public:
  TScopedTmpfs(const std::string& folder, long bytes) : folder_(folder) {
    cwd_ = ::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    home_ = ::open("/proc/thread-self/ns/mnt", O_RDONLY | O_CLOEXEC);
    if (cwd_ < 0 || home_ < 0) {
      Fail("open");
      return;
    }
    if (::unshare(CLONE_NEWNS) != 0) {
      Fail("unshare");
      return;
    }
    unshared_ = true;
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
      Fail("private");
      return;
    }
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
    if (::mount("kvx-test", folder.c_str(), "tmpfs", 0, options.c_str()) != 0) {
      Fail("mount");
      return;
    }
    mounted_ = true;
    Rechdir();
  }
  ~TScopedTmpfs() {
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    if (unshared_) ::setns(home_, CLONE_NEWNS);
    if (cwd_ >= 0) {
      [[maybe_unused]] int rc = ::fchdir(cwd_);
      ::close(cwd_);
    }
    if (home_ >= 0) ::close(home_);
  }
  TScopedTmpfs(const TScopedTmpfs&) = delete;
  TScopedTmpfs& operator=(const TScopedTmpfs&) = delete;

  bool Ok() const { return error_.empty(); }
  const std::string& Error() const { return error_; }

  bool MakeReadOnly() {
    return ::mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
  }

 private:
  // A working directory inside folder now stands on the new file system.
  void Rechdir() {
    char path[4096];
    if (::getcwd(path, sizeof path)) [[maybe_unused]] int rc = ::chdir(path);
  }
  void Fail(const char* what) { error_ = std::string(what) + ": " + std::strerror(errno); }

  std::string folder_;
  std::string error_;
  int cwd_ = -1;
  int home_ = -1;
  bool unshared_ = false;
  bool mounted_ = false;
};

// The calling thread acts on files as an ordinary user (nobody), so permissions hold
// even when the tests run as root.
class TScopedFileUser {
 public:
  TScopedFileUser() : saved_(::setfsuid(65534)) { ::setfsgid(65534); }
  ~TScopedFileUser() {
    ::setfsuid(static_cast<uid_t>(saved_));
    ::setfsgid(::getegid());
  }
  TScopedFileUser(const TScopedFileUser&) = delete;
  TScopedFileUser& operator=(const TScopedFileUser&) = delete;

 private:
  int saved_;
};

// No descriptor left below the limit, so the next open fails with EMFILE.
class TScopedNoMoreFiles {
 public:
  TScopedNoMoreFiles() {
    getrlimit(RLIMIT_NOFILE, &saved_);
    int firstFree = 0;
    while (::fcntl(firstFree, F_GETFD) != -1) ++firstFree;
    rlimit capped = saved_;
    capped.rlim_cur = static_cast<rlim_t>(firstFree);
    setrlimit(RLIMIT_NOFILE, &capped);
  }
  ~TScopedNoMoreFiles() { setrlimit(RLIMIT_NOFILE, &saved_); }
  TScopedNoMoreFiles(const TScopedNoMoreFiles&) = delete;
  TScopedNoMoreFiles& operator=(const TScopedNoMoreFiles&) = delete;

 private:
  rlimit saved_{};
};
