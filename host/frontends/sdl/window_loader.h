#pragma once
// Finds and loads the window module beside the program's own file.
#include <filesystem>
#include <string>

#include "host/frontends/sdl/window_device.h"

namespace molven {

// The folder of the running program's file.
std::filesystem::path programFolder();

// The module's device table; null with a line saying why in `error` (the
// module is missing, unloadable or of another version). The module stays
// loaded for the rest of the process.
const WindowDevice* loadWindowDevice(const std::filesystem::path& module, std::string& error);

}  // namespace molven
