#pragma once
// Reading the fields of the data file: the separators, number fields and
// text fields.
#include <cstdint>
#include <string>

#include "app/bounded_text.h"

namespace molven {

class DataFile;

// Reads the next field as a number into field. The field and its separator
// are consumed before any fault is raised; on a fault the field keeps its
// old value. Faults: "Bad file name or number" with no file open, "Input
// past end of file" when nothing is left before the field, "Type mismatch"
// and "Overflow" from the number's syntax and conversion.
// Plain decimal fields (a minus sign, up to five digits, a separator) are
// read straight from the file's buffer; anything else goes through the full
// number syntax.
void readNumberField(DataFile* file, std::int16_t& field);

// The same read through the full number syntax alone, byte by byte; it
// gives the same results on every input.
void readNumberFieldBySyntax(DataFile* file, std::int16_t& field);

// Reads the next field as text into field. Faults: no file open, or
// nothing left before the field, as for numbers.
void readTextField(DataFile* file, BoundedText& field);

}  // namespace molven
