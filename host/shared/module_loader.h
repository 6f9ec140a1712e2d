#pragma once
// Modules of the program's own, found beside its file and loaded when a
// run needs them.
#include <filesystem>
#include <string>

namespace molven {

// The folder of the running program's file.
std::filesystem::path folderOfProgram();

// The entry of that name in the module; null with a line saying why in
// `error`. The module stays loaded for the rest of the process.
void* loadModuleEntry(const std::filesystem::path& module, const char* entry, std::string& error);

}  // namespace molven
