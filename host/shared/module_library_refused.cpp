// The statically linked program's stand-in for the loader: a run that needs
// a module is handed to the dynamically linked twin, so this is reached only
// when the twin is missing.
#include "host/shared/dynamic_twin.h"
#include "host/shared/module_library.h"

namespace molven {

void* openModuleLibrary(const std::filesystem::path&, std::string& why) {
    why = "this molven is linked statically and loads modules through " + std::string(kDynamicTwinName) +
          ", which is missing";
    return nullptr;
}

void* moduleFunction(void*, const char*) { return nullptr; }

void closeModuleLibrary(void*) {}

}  // namespace molven
