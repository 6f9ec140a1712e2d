#pragma once
// Where the program's own file is, and where its loadable modules are.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace molven {

// The folder of the running program's file, with every symbolic link resolved.
std::filesystem::path programFolder();

// The folders a module of the program is looked for in, in order: the
// installed layout's module folder (lib/molven beside bin/), then the
// program's own folder (the build tree).
std::vector<std::filesystem::path> moduleSearchFolders();

// The first of those folders' files named `fileName`; empty, with `error`
// naming every file looked for, when there is none.
std::filesystem::path findModule(std::string_view fileName, std::string& error);

}  // namespace molven
