// Errors of the files the program reads and writes, with the messages the operator sees
// ("File access denied", "Disk full", "I/O error %d").
#pragma once

#include <stdexcept>
#include <string>

class EFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The message for a failed system call, by its errno.
std::string IoMessageFromErrno(int error);
// Throws EFileError with that message.
[[noreturn]] void ThrowFileError(int error);
