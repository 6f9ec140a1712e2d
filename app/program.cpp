/*
 * Defines the constructor and destructor where DataFile is complete, which destroying the
 * unique_ptr needs.
 */
#include "app/program.h"

#include "app/data_file.h"

namespace molven {

Program::Program(Display& d, std::ostream& systemConsole) : display(d), console(systemConsole) {}
Program::~Program() = default;

}  // namespace molven
