#pragma once
// Loads one of the program's own modules when a run needs it: found in the
// module folders (host/shared/program_folder.h), its one exported function
// called, and the version of the table it returns checked. Every table
// starts with its version (an int).
#include <filesystem>
#include <string>

namespace molven {

struct ModuleIdentity {
    const char* fileName;   // e.g. "libmolven-sound.so"
    const char* entryName;  // the exported function that returns the table
    int version;            // the table's version this program was built with
    const char* purpose;    // what the module is, in the line saying why it did not load
};

// The module's table; null with one line in `error`: "cannot load the
// <purpose> module (<why>)". The module stays loaded for the rest of the
// process.
const void* loadModuleTable(const ModuleIdentity& module, std::string& error);
// The same for the module at `path`.
const void* loadModuleTableAt(const std::filesystem::path& path, const ModuleIdentity& module, std::string& error);

template <class Table>
const Table* loadModule(const ModuleIdentity& module, std::string& error) {
    return static_cast<const Table*>(loadModuleTable(module, error));
}

template <class Table>
const Table* loadModuleAt(const std::filesystem::path& path, const ModuleIdentity& module, std::string& error) {
    return static_cast<const Table*>(loadModuleTableAt(path, module, error));
}

}  // namespace molven
