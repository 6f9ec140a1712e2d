#include "host/shared/module_loader.h"

#include <dlfcn.h>

namespace molven {

void* loadModuleEntry(const std::filesystem::path& module, const char* entry, std::string& error) {
    void* library = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        error = why ? why : "cannot load " + module.string();
        return nullptr;
    }
    void* found = dlsym(library, entry);
    if (!found) {
        error = module.string() + " has no " + entry;
        dlclose(library);
    }
    return found;
}

}  // namespace molven
