#include "app/data_file_open.h"

#include <sys/stat.h>

#include "app/data_file.h"
#include "app/program.h"
#include "screen/console_port.h"

namespace molven {

void openDataFile(Program& p, const std::string& name) {
    p.dataFile = DataFile::open(name);
    struct stat info {};
    if (p.display.port && ::fstat(p.dataFile->descriptor(), &info) == 0)
        p.display.port->dataFileOpened({std::uint64_t(info.st_dev), std::uint64_t(info.st_ino)});
    // Each block read is told as busy work, so that a long read is shown
    // and a stop signal can end it.
    if (p.display.port) p.dataFile->onEachBlock([&d = p.display] { d.port->busy(d); });
}

}  // namespace molven
