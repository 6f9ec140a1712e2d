#include "app/listing_reader.h"

#include "app/data_file.h"
#include "screen/fault.h"

namespace molven {

void readListingLine(DataFile& file, std::string& line) {
    if (file.atEnd()) raiseFault(fault::InputPastEndOfFile);
    line.clear();
    bool afterLoneLineFeed = false;
    for (int byte; (byte = file.get()) >= 0;) {
        if (byte == '\r' && !afterLoneLineFeed) {
            if (file.peek() == '\n') file.get();
            return;
        }
        // An LF not taken with a line-ending CR stays, and so does a CR
        // right after such an LF.
        afterLoneLineFeed = byte == '\n';
        line += char(byte);
    }
}

bool listingAtEnd(DataFile& file) { return file.atEnd(); }

}  // namespace molven
