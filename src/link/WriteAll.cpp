/*
 * Pushes a byte range into a descriptor, carrying on after short writes.
 */
#include "link/WriteAll.h"

#include <cerrno>
#include <unistd.h>

size_t WriteUntilStopped(int fd, std::string_view bytes, int& stopErrno) {
  stopErrno = 0;
  size_t done = 0;
  while (done < bytes.size()) {
    // A short write is no error; the next turn resumes at done.
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      // A write of zero bytes sets no errno, so stopErrno stays 0.
      if (n < 0) stopErrno = errno;
      break;
    }
  }
  return done;
}
