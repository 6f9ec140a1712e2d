#pragma once
// A scratch folder for data files written byte for byte.
#include "support/scratch_folder.h"

namespace molven::testing {

using ScratchDirectory = ScratchFolder;

}  // namespace molven::testing
