#include "link/FileErrors.h"

#include <cerrno>

std::string IoMessage(QFileDevice::FileError error) {
  switch (error) {
    case QFileDevice::OpenError:
    case QFileDevice::PermissionsError:
    case QFileDevice::RenameError:
      return "File access denied";
    case QFileDevice::ResourceError:
    case QFileDevice::WriteError:
      return "Disk full";
    default:
      return "I/O error " + std::to_string(static_cast<int>(error));
  }
}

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
