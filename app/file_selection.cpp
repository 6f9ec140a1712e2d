/*
 * Settles which data file the program uses. selectFile takes the name from the command tail; an
 * empty tail, or a name that fails the check, leads to askFileName, which prompts until a name
 * passes. Both store the name in p.data.fileName first and then check the stored one.
 */
#include "app/file_selection.h"

#include "app/end_screen.h"
#include "app/fault_report.h"
#include "app/loading.h"
#include "app/program.h"
#include "app/text_screens.h"
#include "screen/console_port.h"
#include "screen/line_editor.h"
#include "screen/text_output.h"
#include "screen/tone.h"

namespace molven {
namespace {

constexpr std::string_view kPrompt = "Enter data file name (Press ENTER to end) : ";

void reportNotFound(Program& p, const std::string& name) {
    step(p, [&] {
        printText(p.display, "File ");
        printText(p.display, name);
        printText(p.display, " was not found");
        newLine(p.display);
    });
}

}  // namespace

// The tail "  my file.dat" gives "MY FILE.DAT": blanks at the front go, while those inside or at
// the end stay part of the name.
std::string fileNameFromTail(std::string_view tail) {
    std::size_t start = tail.find_first_not_of(' ');
    if (start == std::string_view::npos) return {};
    std::string name;
    for (char c : tail.substr(start)) {
        if (c == '\r' || c == '\0') break;
        name += (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
    }
    return name;
}

bool checkFileExists(Program& p, const std::string& name) {
    try {
        return fileExists(name);
    } catch (const Fault& fault) {
        tellPortOfFault(p, fault);
        // This call must not come back, since no result follows it.
        faultReport(p, fault, FaultRoutine::Fexists);
    }
}

void askFileName(Program& p) {
    for (;;) {
        std::string typed;
        step(p, [&] { typed = promptLine(p.display, kPrompt); });
        step(p, [&] { p.data.fileName = typed; });
        // ENTER alone gives an empty name, which is taken as the wish to end and is not checked as
        // a file.
        if (test(p, [&] { return p.data.fileName.empty(); })) endScreen(p);
        if (!checkFileExists(p, p.data.fileName)) {
            reportNotFound(p, p.data.fileName);
            step(p, [&] { bell(p.display); });
            continue;
        }
        return;
    }
}

void selectFile(Program& p, std::string_view commandTail) {
    const std::string name = fileNameFromTail(commandTail);
    if (name.empty()) {
        step(p, [&] { showHelp(p); });
        askFileName(p);
        return;
    }
    step(p, [&] { p.data.fileName = name; });
    if (!checkFileExists(p, p.data.fileName)) {
        reportNotFound(p, p.data.fileName);
        askFileName(p);
    }
}

}  // namespace molven
