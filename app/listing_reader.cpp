// Placeholder until this piece is built.
#include "app/listing_reader.h"

#include <stdexcept>
#include "app/program.h"
#include "app/data_file.h"
#include "screen/display.h"

namespace molven {

void readListingLine(DataFile&, std::string&) { throw std::logic_error("readListingLine: not built yet"); }
bool listingAtEnd(DataFile&) { throw std::logic_error("listingAtEnd: not built yet"); }

}  // namespace molven
