#pragma once
// A folder of the test's own, made fresh under the system's temporary
// folder (mkdtemp) and removed with everything in it at the end.
#include <filesystem>
#include <string>

namespace molven::testing {

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& dir() const { return dir_; }
    const std::filesystem::path& root() const { return dir_; }
    std::filesystem::path path(const std::string& relative) const { return dir_ / relative; }

    // Writes the bytes as they are (no line-end translation); makes the
    // folders on the way.
    std::filesystem::path write(const std::string& relative, const std::string& bytes) const;

private:
    std::filesystem::path dir_;
};

// One scratch folder for the whole test program, for fixtures that hand
// out file names; removed when the program ends.
const ScratchFolder& programScratch();

// The whole of a file's bytes; empty when it cannot be read.
std::string readWholeFile(const std::filesystem::path&);

}  // namespace molven::testing
