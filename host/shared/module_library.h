#pragma once
// Opening a module's shared library. The dynamically linked programs open
// it with the C library's loader; the statically linked one has no loader
// to open it with, and links a refusal in its place (host/CMakeLists.txt).
#include <filesystem>
#include <string>

namespace molven {

// The library, or null with why.
void* openModuleLibrary(const std::filesystem::path& path, std::string& why);
// The address of one of its exported functions; null when it has none of that name.
void* moduleFunction(void* library, const char* name);
void closeModuleLibrary(void* library);

}  // namespace molven
