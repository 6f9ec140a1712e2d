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
}

}  // namespace molven
