#pragma once
// Loads an entry of one of the program's own modules (found with
// findModule, host/shared/program_folder.h) when a run needs it.
#include <filesystem>
#include <string>

namespace molven {

// The entry of that name in the module; null with a line saying why in
// `error`. The module stays loaded for the rest of the process.
void* loadModuleEntry(const std::filesystem::path& module, const char* entry, std::string& error);

}  // namespace molven
