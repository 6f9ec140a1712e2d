#pragma once
// The desktop module the build made, loaded once for every benchmark of the
// window; null when it cannot be loaded.
#include <string>

#include "host/frontends/desktop/desktop_loader.h"

namespace molven::bench {

inline const DesktopDevice* desktopModule() {
    static const DesktopDevice* device = [] {
        std::string error;
        return loadDesktopDevice(MOLVEN_DESKTOP_MODULE, error);
    }();
    return device;
}

}  // namespace molven::bench
