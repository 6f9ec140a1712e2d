#pragma once
// Loads the desktop module.
#include <filesystem>
#include <string>

#include "host/frontends/desktop/desktop_device.h"

namespace molven {

// The module's device table; null with a line saying why in `error` (the
// module is missing, unloadable or of another version). The module stays
// loaded for the rest of the process.
const DesktopDevice* loadDesktopDevice(const std::filesystem::path& module, std::string& error);

}  // namespace molven
