// Writes a copy of a text file with its markers replaced by the display
// classes, from the program's own table:
//
//   @DISPLAY_CLASS_WORDS@  vga mcga ... mda (for the completion)
//   @DISPLAY_CLASS_ROFF@   the manual page's lines, the names in bold
//   @OPTION_WORDS@         every option --help lists, the front-ends' too
//
//   molven-display-class-text TEMPLATE OUTPUT
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "host/shared/run_options.h"
#include "screen/graphics_mode.h"

namespace {

std::vector<std::string> classNames() {
    std::vector<std::string> names;
    for (const molven::DisplayClass displayClass : molven::displayClasses())
        names.emplace_back(molven::displayClassName(displayClass));
    return names;
}

std::string words() {
    std::string text;
    for (const std::string& name : classNames()) text += (text.empty() ? "" : " ") + name;
    return text;
}

std::string roffName(const std::string& name) {
    std::string escaped;
    for (const char c : name) escaped += c == '-' ? "\\-" : std::string(1, c);
    return escaped;
}

// .BR vga " (the default), " mcga ", " ... " or " mda . in lines of five names.
std::string roff() {
    const std::vector<std::string> names = classNames();
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        text += (i % 5 == 0 ? (i == 0 ? ".BR " : "\n.BR ") : " ") + roffName(names[i]);
        if (i == 0) text += " \" (the default), \"";
        else if (i + 2 == names.size()) text += " \" or \"";
        else if (i + 1 == names.size()) text += " .";
        else text += " \", \"";
    }
    return text;
}

// The words that open the lines of --help's options ("  --keys TEXT",
// "  --help, -h"), in its order.
std::string optionWords() {
    std::string text;
    std::istringstream help(molven::helpText());
    for (std::string line; std::getline(help, line);) {
        if (!line.starts_with("  -")) continue;
        std::istringstream words(line);
        for (std::string word; words >> word && word.starts_with('-');) {
            if (word.ends_with(',')) word.pop_back();
            text += (text.empty() ? "" : " ") + word;
        }
    }
    return text;
}

void replaceAll(std::string& line, const std::string& marker, const std::string& text) {
    for (std::size_t at = line.find(marker); at != std::string::npos; at = line.find(marker, at + text.size()))
        line.replace(at, marker.size(), text);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: molven-display-class-text TEMPLATE OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "molven-display-class-text: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::string text, line;
    while (std::getline(in, line)) {
        replaceAll(line, "@DISPLAY_CLASS_WORDS@", words());
        replaceAll(line, "@DISPLAY_CLASS_ROFF@", roff());
        replaceAll(line, "@OPTION_WORDS@", optionWords());
        text += line + "\n";
    }
    const std::string temporary = std::string(argv[2]) + ".new";
    std::ofstream out(temporary, std::ios::binary);
    out << text;
    out.close();
    if (!out || std::rename(temporary.c_str(), argv[2]) != 0) {
        std::cerr << "molven-display-class-text: cannot write " << argv[2] << "\n";
        std::remove(temporary.c_str());
        return 1;
    }
    return 0;
}
