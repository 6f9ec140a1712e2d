#pragma once
// Reading the data file line by line for the listing.
#include "app/bounded_text.h"

namespace molven {

class DataFile;

// The bytes up to the next line end: a CR, taken with an LF right after
// it, or an LF alone. Fault 62 when the file is already at its end.
void readListingLine(DataFile&, BoundedText& line);
// True when no byte is left or the next one is a Ctrl+Z.
bool listingAtEnd(DataFile&);

}  // namespace molven
