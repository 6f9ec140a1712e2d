#pragma once
// The one entry of every fuzz target (fuzz_entry.cpp): each target's own
// source defines what it does with one input, read through a ByteReader.
#include "byte_reader.h"

namespace molven::fuzz {

void fuzzOneInput(ByteReader& in);

}  // namespace molven::fuzz
