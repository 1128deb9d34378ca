// Replacing a file's whole content so that a failure leaves the old content: the new
// bytes go to a file beside it, are flushed to the disk and renamed over it. The path is
// the file system's bytes.
#pragma once

#include <string>

// Throws EFileError (link/FileErrors.h): permissions or a read-only file system give
// "File access denied", a full disk "Disk full", anything else "I/O error %d", whether or
// not a file existed before; an existing file that may not be written is not replaced.
void ReplaceFile(const std::string& path, const std::string& bytes);
