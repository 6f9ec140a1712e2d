#pragma once
// Loads the desktop module.
#include <filesystem>
#include <string>

#include "host/frontends/desktop/desktop_device.h"
#include "host/shared/module_loader.h"

namespace molven {

inline constexpr ModuleIdentity kDesktopModule{kDesktopModuleFileName, kDesktopDeviceEntryName, kDesktopDeviceVersion,
                                               "window"};

// The module's device table; null with a line saying why in `error`.
inline const DesktopDevice* loadDesktopDevice(std::string& error) {
    return loadModule<DesktopDevice>(kDesktopModule, error);
}

// The same for the module at `path` (the build tree's, in benchmarks).
inline const DesktopDevice* loadDesktopDevice(const std::filesystem::path& path, std::string& error) {
    return loadModuleAt<DesktopDevice>(path, kDesktopModule, error);
}

}  // namespace molven
