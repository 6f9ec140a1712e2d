#include "host/shared/module_loader.h"

#include <dlfcn.h>

#include <system_error>

namespace molven {

std::filesystem::path folderOfProgram() {
    std::error_code failure;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failure);
    return failure ? std::filesystem::path(".") : self.parent_path();
}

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
