#pragma once
// A private folder for the files a fuzz target writes, made once per process
// and removed when it ends.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace molven::fuzz {

const std::filesystem::path& scratchFolder();

void writeFile(const std::filesystem::path&, std::span<const std::uint8_t> bytes);
std::string readFile(const std::filesystem::path&);

}  // namespace molven::fuzz
