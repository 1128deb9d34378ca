/*
 * Opens a path for reading and keeps the descriptor only once fstat has shown a regular file;
 * every other outcome of Open leaves the object closed. Reads then go on from the descriptor's
 * position until Close, a new Open or the destructor.
 */
#include "link/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TRegularFile::~TRegularFile() { Close(); }

TRegularFile::TOpen TRegularFile::Open(const std::string& path) {
  Close();
  error_ = 0;
  // O_NONBLOCK: opening a FIFO without a writer would otherwise wait forever.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    error_ = errno;
    return error_ == ENOENT ? TOpen::Missing : TOpen::Failed;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    error_ = errno;
    ::close(fd);
    return TOpen::Failed;
  }
  // The type comes from the open descriptor, not the path, so it is that of the file the reads
  // will use. error_ stays 0 here.
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return TOpen::NotRegular;
  }
  fd_ = fd;
  size_ = static_cast<long long>(st.st_size);
  return TOpen::Ok;
}

long TRegularFile::Read(char* buffer, size_t size) {
  if (fd_ < 0) return 0;
  for (;;) {
    const ssize_t n = ::read(fd_, buffer, size);
    if (n >= 0) return static_cast<long>(n);
    if (errno == EINTR) continue;
    error_ = errno;
    return -1;
  }
}

bool TRegularFile::ReadUpTo(size_t max, std::string& out) {
  out.clear();
  char chunk[4096];
  while (out.size() < max) {
    const size_t want = std::min(sizeof chunk, max - out.size());
    const long n = Read(chunk, want);
    // Bytes read before the error stay in out.
    if (n < 0) return false;
    if (n == 0) break;
    out.append(chunk, static_cast<size_t>(n));
  }
  return true;
}

void TRegularFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  size_ = 0;
}
