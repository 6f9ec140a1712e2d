/*
 * Gathers bytes into a line; a last line that the end of the file cuts off is returned as it
 * stands.
 */
#include "app/listing_reader.h"

#include "app/data_file.h"
#include "screen/fault.h"

namespace molven {

void readListingLine(DataFile& file, BoundedText& line) {
    // Tested before the clear, so a fault leaves line unchanged.
    if (file.atEnd()) raiseFault(fault::InputPastEndOfFile);
    line.clear();
    for (int byte; (byte = file.get()) >= 0;) {
        if (byte == '\r') {
            if (file.peek() == '\n') file.get();
            return;
        }
        line.append(char(byte));
    }
}

bool listingAtEnd(DataFile& file) { return file.atEnd(); }

}  // namespace molven
