/*
 * Turns an errno into a message for the operator, keeping the number when no case fits, and throws
 * it as EFileError.
 */
#include "link/FileErrors.h"

#include <cerrno>

std::string IoMessageFromErrno(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
      return "File access denied";
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return "Disk full";
    default:
      return "I/O error " + std::to_string(error);
  }
}

void ThrowFileError(int error) { throw EFileError(IoMessageFromErrno(error)); }
