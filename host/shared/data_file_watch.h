#pragma once
// The watch on the data file of a run that follows it (--watch), as the
// front-ends' key waits see it: one descriptor to wait on beside their own,
// readable for a stop signal or for something in the file's folder. A wait
// that wakes takes the folder's events; a key wait ends the program's pass
// once the file has changed, and the run starts the program again on it.
#include "host/shared/file_watch.h"

namespace molven {

// Sets the run's watch (null: the run follows no file).
void setDataFileWatch(FileWatch*);

// Readable once a stop signal has come and, while a watch is set, when
// something has happened in the watched folder; stopSignalFd() otherwise.
int stopOrWatchFd();

// Takes the watch's events (FileWatch::takeEvents); whether a change of the
// file waits to end the pass.
bool takeDataFileEvents();

// Throws ProgramEnd{EndReason::FileChanged} once a change was taken.
void endIfDataFileChanged();

}  // namespace molven
