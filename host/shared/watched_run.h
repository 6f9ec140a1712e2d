#pragma once
// A run that follows its data file (--watch): each time the file changes on
// disk the program starts again on it, as at the start, with the years the
// user hid and the grid as the user left them. A file that now fails shows
// what the start shows for it; the next good version brings the chart back.
#include <ostream>
#include <string>

#include "host/shared/file_watch.h"
#include "host/shared/program_run.h"

namespace molven {

class WatchedRun {
public:
    WatchedRun() = default;
    ~WatchedRun();
    WatchedRun(const WatchedRun&) = delete;
    WatchedRun& operator=(const WatchedRun&) = delete;

    // False with the reason when the system gives no watch. Made before the
    // front-end opens, so that its waits can watch it from the start.
    bool open(std::string& error);
    // The passes of the program on the display's port, until one ends
    // otherwise than by a change of the file.
    EndReason run(Display&, const ProgramStart&, std::ostream& systemConsole);

private:
    FileWatch watch_;
};

}  // namespace molven
