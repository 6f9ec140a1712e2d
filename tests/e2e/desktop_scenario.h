#pragma once
// Runs the built program in a window on a private X server through
// tools/xvfb-scenario.sh (see there for the steps) and reads what it recorded.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace molven::e2e {

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* at(int x, int y) const {
        return &rgb[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3];
    }
};

// The first of the tools the window tests need that is not installed, or empty.
std::string missingDesktopTool();

// Runs the scenario; fails when the script could not carry out a step.
// `environment`: settings put in front of the script ("NAME=value").
::testing::AssertionResult runDesktopScenario(const std::filesystem::path& out, const std::string& screen,
                                              const std::vector<std::string>& steps,
                                              const std::vector<std::string>& programArguments = {},
                                              const std::vector<std::string>& environment = {});

// What the scenario recorded.
int scenarioStatus(const std::filesystem::path& out);
std::string scenarioErrors(const std::filesystem::path& out);
std::optional<Picture> readPpm(const std::filesystem::path&);
std::optional<Picture> readPng(const std::filesystem::path&);

}  // namespace molven::e2e
