/*
 * Finds the program's loadable modules starting from the running executable, not from the current
 * folder. programFolder reads the /proc link, moduleSearchFolders derives the candidate folders
 * from it, and findModule stops at the first regular file.
 */
#include "host/shared/program_folder.h"

#include <system_error>

// The module folder relative to the program's folder, from the install layout.
#ifndef MOLVEN_MODULE_FOLDER
#define MOLVEN_MODULE_FOLDER "../lib/molven"
#endif

namespace molven {

std::filesystem::path programFolder() {
    std::error_code failure;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failure);
    // When the link cannot be read, the search goes on relative to the current folder.
    return failure ? std::filesystem::path(".") : self.parent_path();
}

std::vector<std::filesystem::path> moduleSearchFolders() {
    const std::filesystem::path folder = programFolder();
    return {(folder / MOLVEN_MODULE_FOLDER).lexically_normal(), folder};
}

std::filesystem::path findModule(std::string_view fileName, std::string& error) {
    std::string lookedFor;
    for (const std::filesystem::path& folder : moduleSearchFolders()) {
        const std::filesystem::path candidate = folder / fileName;
        // With an error code, a folder that cannot be read counts as no match instead of throwing.
        std::error_code failure;
        if (std::filesystem::is_regular_file(candidate, failure)) return candidate;
        lookedFor += (lookedFor.empty() ? "" : ", ") + candidate.string();
    }
    error = "not found: " + lookedFor;
    return {};
}

}  // namespace molven
