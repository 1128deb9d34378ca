// Replacing a file's whole content so that a failure leaves the old content: the new
// bytes go to a file beside it, are flushed to the disk and renamed over it. The path is
// the file system's bytes. A symbolic link is kept and the file at the end of its chain
// replaced, beside that file; a link to nothing, to no regular file or a loop of links
// is refused.
#pragma once

#include <string>

// Throws EFileError (link/FileErrors.h): permissions or a read-only file system give
// "File access denied", a full disk "Disk full", anything else "I/O error %d", whether or
// not a file existed before; an existing file that may not be written is not replaced.
// A link to nothing gives "I/O error 2", a loop of links "I/O error 40", a link to a
// folder, device or pipe "File access denied".
void ReplaceFile(const std::string& path, const std::string& bytes);
