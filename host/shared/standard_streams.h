#pragma once
// The process's three standard streams. They are taken first thing, so that
// no file the run opens (events.log, an output) can land on descriptor 0, 1
// or 2 and receive the last screen or an error line; and the last screen is
// written to standard output in a way that never keeps a run that a signal
// has ended waiting on a reader that does not read.
#include <string_view>

namespace molven {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed, and
// ignores SIGPIPE, so that a reader that has gone away makes a write fail
// with EPIPE instead of killing the process. Called before anything else.
void takeStandardStreams();

// Writes all of `text` to descriptor 1. False with errno set when it
// cannot: EBADF when standard output was closed at the start, EINTR when
// it gave up for a stop signal. It waits as long as the reader needs until
// a stop signal comes; from then on it writes only what goes without
// waiting.
bool writeStandardOutput(std::string_view text);

}  // namespace molven
