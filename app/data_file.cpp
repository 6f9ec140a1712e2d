// Placeholder until this piece is built.
#include "app/data_file.h"

#include <stdexcept>
#include "app/program.h"
#include "app/data_file.h"
#include "screen/display.h"

namespace molven {

std::unique_ptr<DataFile> DataFile::open(const std::string&) { throw std::logic_error("DataFile::open: not built yet"); }
struct DataFile::Impl {};
DataFile::~DataFile() = default;
int DataFile::peek() { throw std::logic_error("DataFile::peek: not built yet"); }
int DataFile::get() { throw std::logic_error("DataFile::get: not built yet"); }

}  // namespace molven
