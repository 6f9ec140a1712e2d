/*
 * Makes a uniquely named temporary folder whose lifetime is that of its object, and writes and
 * reads files as raw bytes.
 */
#include "support/scratch_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>

namespace molven::testing {

ScratchFolder::ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "molven-XXXXXX").string();
    // mkdtemp replaces the X's in place, so the final name is known only afterwards.
    if (!::mkdtemp(pattern.data())) ADD_FAILURE() << "no scratch folder";
    dir_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    // With an error code, a failed removal doesn't throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

std::filesystem::path ScratchFolder::write(const std::string& relative, const std::string& bytes) const {
    const std::filesystem::path file = dir_ / relative;
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the bytes are flushed before
    // the path is returned.
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
}

const ScratchFolder& programScratch() {
    static const ScratchFolder folder;
    return folder;
}

std::string readWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace molven::testing
