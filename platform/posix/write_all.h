#pragma once

#include <string>

// Writes all the bytes to the descriptor, a file's or a socket's, going on after a write that a signal
// interrupted or that took only a part. False when the descriptor takes no more; a socket whose other end
// went away fails so too, rather than ending the program with SIGPIPE.
bool WriteAll(int descriptor, const std::string& bytes);
