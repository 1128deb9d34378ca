// A file opened for reading only when it is a regular file, and without ever blocking:
// a FIFO, a device or a directory is refused as a file that cannot be read, so a name
// that points at /dev/zero or a pipe cannot stall or flood the program. Callers read
// only what their format needs.
#pragma once

#include <cstddef>
#include <string>

class TRegularFile {
 public:
  enum class TOpen { Ok, Missing, NotRegular, Failed };

  TRegularFile() = default;
  ~TRegularFile();
  TRegularFile(const TRegularFile&) = delete;
  TRegularFile& operator=(const TRegularFile&) = delete;

  // The path is taken as the file system's bytes.
  TOpen Open(const std::string& path);
  // The size of the open file when it was opened.
  long long Size() const { return size_; }
  // errno of the failed open or read; 0 when none.
  int Error() const { return error_; }
  // Up to size bytes into buffer; 0 at the end; -1 on a read error (see Error()).
  long Read(char* buffer, size_t size);
  // Up to max bytes from the current position; stops early at the end of the file.
  // Returns false on a read error.
  bool ReadUpTo(size_t max, std::string& out);
  void Close();

 private:
  int fd_ = -1;
  int error_ = 0;
  long long size_ = 0;
};
