// The program's entry: everything else lives in the host library.
#include <iostream>
#include <string_view>
#include <vector>

#include "host/host_main.h"
#include "host/shared/dynamic_twin.h"
#include "host/shared/standard_streams.h"

int main(int argc, char** argv) {
    const std::vector<std::string_view> words(argv + 1, argv + argc);
    // Before anything is opened or changed, so that the twin starts as this process did.
    if (const std::optional<int> failed = molven::handRunToDynamicTwin(argv, words)) return *failed;
    molven::takeStandardStreams();
    return molven::hostMain(words, std::cout, std::cerr);
}
