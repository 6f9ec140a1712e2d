/*
 * Opens, searches and closes shared libraries with the dl functions, giving a failed open its
 * reason as text.
 */
#include "host/shared/module_library.h"

#include <dlfcn.h>

namespace molven {

void* openModuleLibrary(const std::filesystem::path& path, std::string& why) {
    // RTLD_NOW makes an unresolved function fail here and not at a later call; RTLD_LOCAL keeps
    // the module's symbols from libraries loaded afterwards.
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* failure = dlerror();
        why = failure ? failure : "cannot load " + path.string();
    }
    return library;
}

void* moduleFunction(void* library, const char* name) { return dlsym(library, name); }

void closeModuleLibrary(void* library) { dlclose(library); }

}  // namespace molven
