/*
 * Finds a module, opens its library, calls its entry function and accepts the table only if the
 * int at its start equals the expected version. The inner steps give a bare reason in why, which
 * is wrapped once into the full error line.
 */
#include "host/shared/module_loader.h"

#include "host/shared/module_library.h"
#include "host/shared/program_folder.h"

namespace molven {
namespace {

using TableEntry = const void* (*)();

// The table, or null with why.
const void* tableOf(const std::filesystem::path& path, const ModuleIdentity& module, std::string& why) {
    void* library = openModuleLibrary(path, why);
    if (!library) return nullptr;
    const auto entry = reinterpret_cast<TableEntry>(moduleFunction(library, module.entryName));
    // A library without the entry function is treated like one that returns no table.
    const void* table = entry ? entry() : nullptr;
    if (!table || *static_cast<const int*>(table) != module.version) {
        why = path.string() + " is not a " + module.purpose + " module of this version of the program";
        // Only a refused library is closed. After a success the handle is not kept, so the library
        // stays loaded and a table inside it stays valid.
        closeModuleLibrary(library);
        return nullptr;
    }
    return table;
}

}  // namespace

const void* loadModuleTableAt(const std::filesystem::path& path, const ModuleIdentity& module, std::string& error) {
    std::string why;
    const void* table = tableOf(path, module, why);
    if (!table) error = std::string("cannot load the ") + module.purpose + " module (" + why + ")";
    return table;
}

const void* loadModuleTable(const ModuleIdentity& module, std::string& error) {
    std::string why;
    const std::filesystem::path path = findModule(module.fileName, why);
    if (path.empty()) {
        error = std::string("cannot load the ") + module.purpose + " module (" + why + ")";
        return nullptr;
    }
    return loadModuleTableAt(path, module, error);
}

}  // namespace molven
