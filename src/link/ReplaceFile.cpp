#include "link/ReplaceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>

#include "link/FileErrors.h"
#include "link/WriteAll.h"

namespace {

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

// The file a path names: the path itself, or for a symbolic link the end of its chain.
// A link whose chain ends nowhere (ENOENT) or loops (ELOOP) is refused: nothing is
// created at a place the operator did not choose, and the link stays. So is a link to
// anything but a regular file: a device or a pipe is never renamed over.
std::string FileOf(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char* target = ::realpath(path.c_str(), nullptr);
  if (!target) ThrowFileError(errno);
  std::string resolved = target;
  std::free(target);
  if (::stat(resolved.c_str(), &st) != 0) ThrowFileError(errno);
  if (!S_ISREG(st.st_mode)) ThrowFileError(EACCES);
  return resolved;
}

}  // namespace

void ReplaceFile(const std::string& linkOrFile, const std::string& bytes) {
  // A link is kept: its target is replaced, in the target's own folder.
  const std::string path = FileOf(linkOrFile);
  struct stat st {};
  const bool exists = ::stat(path.c_str(), &st) == 0;
  // A directory in the place of the file cannot be replaced.
  if (exists && S_ISDIR(st.st_mode)) ThrowFileError(EACCES);
  // An existing file that may not be written is not replaced either (the rename below
  // would only ask the folder): permissions and a read-only file system refuse here.
  if (exists && S_ISREG(st.st_mode)) {
    const int probe = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (probe < 0) ThrowFileError(errno);
    ::close(probe);
  }

  std::string temporary;
  const int fd = CreateBeside(path, temporary);
  if (fd < 0) ThrowFileError(errno);
  if (exists && S_ISREG(st.st_mode)) ::fchmod(fd, st.st_mode & 07777);
  int error = WriteAll(fd, bytes);
  if (error == 0 && ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) error = errno;
  if (::close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
  if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    ThrowFileError(error);
  }
}
