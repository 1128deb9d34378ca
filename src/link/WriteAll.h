// Writing to a file descriptor until every byte is taken or the descriptor stops taking
// them: interrupted writes are retried, anything else ends the loop.
#pragma once

#include <cstddef>
#include <string_view>

// Returns the bytes written; stopErrno is errno of the write that failed, or 0 when all
// were written or a write took nothing.
size_t WriteUntilStopped(int fd, std::string_view bytes, int& stopErrno);
