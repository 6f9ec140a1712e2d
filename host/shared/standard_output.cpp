#include "host/shared/standard_output.h"

#include <cerrno>
#include <cstring>

namespace molven {

bool writeStandardOutput(std::string_view text, std::string_view what, std::ostream& out, std::ostream& err) {
    errno = 0;
    out << text << std::flush;
    if (out) return true;
    err << "molven: cannot write " << what << " to standard output: " << std::strerror(errno ? errno : EIO) << '\n';
    return false;
}

}  // namespace molven
