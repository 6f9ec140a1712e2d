#pragma once
// Print-Screen in the window: the emulated screen as a PNG file, at its
// native size and in its exact colours, written as --export writes.
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "screen/display.h"

namespace molven {

// molven-YYYYMMDD-HHMMSS.png for the given local time; a second screenshot
// within the same second gets -2, -3 and so on before the extension.
std::string screenshotName(const std::tm& local, int attempt);

// Writes the screen into `folder` under the first of those names that is
// free (never over an existing file), as every output file is written (a
// complete temporary file renamed), and returns the file's path; nullopt
// with a line saying why in `error` when it cannot be written.
std::optional<std::filesystem::path> saveScreenshot(const Display&, const std::filesystem::path& folder,
                                                    std::time_t when, std::string& error);

}  // namespace molven
