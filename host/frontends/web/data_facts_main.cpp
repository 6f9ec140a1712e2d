// The facts of each data file named, one JSON line per file in the order
// given, for the tools that build the site's gallery:
//
//   molven-data-facts FILE...
#include <cstdio>
#include <string>

#include "host/frontends/web/data_file_facts.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const molven::DataFileFacts facts = molven::readDataFileFacts(argv[i]);
        const std::string line =
            molven::factsJson(facts, facts.opened ? molven::classFits(argv[i]) : std::vector<molven::ClassFit>{}) +
            "\n";
        if (std::fputs(line.c_str(), stdout) == EOF) return 1;
    }
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}
