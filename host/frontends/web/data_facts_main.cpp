// The facts of each data file named, one JSON line per file in the order
// given, for the tools that build the site's gallery; or the display-class
// table as the page has it:
//
//   molven-data-facts FILE...
//   molven-data-facts --display-table
#include <cstdio>
#include <string>

#include "host/frontends/web/data_file_facts.h"

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--display-table") {
        const std::string line = molven::displayTableJson() + "\n";
        return std::fputs(line.c_str(), stdout) != EOF && std::fflush(stdout) == 0 ? 0 : 1;
    }
    for (int i = 1; i < argc; ++i) {
        const molven::DataFileFacts facts = molven::readDataFileFacts(argv[i]);
        const std::string line =
            molven::factsJson(facts, facts.opened ? molven::classFits(argv[i]) : std::vector<molven::ClassFit>{}) +
            "\n";
        if (std::fputs(line.c_str(), stdout) == EOF) return 1;
    }
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}
