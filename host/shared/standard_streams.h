#pragma once
// The process's three standard streams, taken first thing, so that no file
// the run opens (events.log, an output) can land on descriptor 0, 1 or 2
// and receive the last screen or an error line.

namespace molven {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed, and
// ignores SIGPIPE, so that a reader that has gone away makes a write fail
// with EPIPE instead of killing the process. Called before anything else.
void takeStandardStreams();

// Whether descriptor 1 was closed when takeStandardStreams found it: what
// is written there then goes nowhere, and is a failed write.
bool standardOutputWasClosed();

}  // namespace molven
