#pragma once
// Loads the window module.
#include <filesystem>
#include <string>

#include "host/frontends/sdl/window_device.h"

namespace molven {

// The module's device table; null with a line saying why in `error` (the
// module is missing, unloadable or of another version). The module stays
// loaded for the rest of the process.
const WindowDevice* loadWindowDevice(const std::filesystem::path& module, std::string& error);

}  // namespace molven
