// The program's entry: everything else lives in the host library.
#include <iostream>
#include <string_view>
#include <vector>

#include "host/host_main.h"
#include "host/shared/standard_streams.h"

int main(int argc, char** argv) {
    molven::takeStandardStreams();
    const std::vector<std::string_view> words(argv + 1, argv + argc);
    return molven::hostMain(words, std::cout, std::cerr);
}
