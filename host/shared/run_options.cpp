#include "host/shared/run_options.h"

#include "host/shared/key_names.h"
#include "screen/graphics_mode.h"

namespace molven {
namespace {

constexpr std::string_view kDisplayClasses = "vga, mcga, ega, ega64, ega-lo, ega-mono, cga, hercules, mda";

CommandLine usageError(std::string message) {
    CommandLine result;
    result.action = CommandLine::Action::UsageError;
    result.error = std::move(message);
    return result;
}

bool takesValue(std::string_view option) {
    return option == "--display" || option == "--keys" || option == "--shots" || option == "--export";
}

// Stores one option's value; returns an error line, empty when it was accepted.
std::string applyOption(RunOptions& options, std::string_view option, std::string_view value) {
    if (option == "--display") {
        const auto displayClass = parseDisplayClass(value);
        if (!displayClass)
            return "--display: unknown display class '" + std::string(value) + "'; accepted: " + std::string(kDisplayClasses);
        options.displayClass = *displayClass;
    } else if (option == "--keys") {
        KeyTextParse parsed = parseKeyText(value);
        if (!parsed.ok()) return parsed.error;
        options.keys = std::string(value);
        options.startKeys.insert(options.startKeys.end(), parsed.keys.begin(), parsed.keys.end());
    } else if (option == "--shots") {
        if (value.empty()) return "--shots: the folder name is empty";
        options.shotsDir = std::string(value);
    } else if (option == "--export") {
        if (value.empty()) return "--export: the file name is empty";
        options.exportPng = std::string(value);
        options.frontend = FrontendKind::Headless;
    }
    return {};
}

void appendTailWord(std::string& tail, std::string_view word, bool& any) {
    if (any) tail += ' ';
    tail += word;
    any = true;
}

}  // namespace

CommandLine parseCommandLine(std::span<const std::string_view> words) {
    CommandLine result;
    RunOptions& options = result.options;
    bool anyTailWord = false;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string_view word = words[i];
        if (optionsEnded || !word.starts_with("--")) {
            appendTailWord(options.commandTail, word, anyTailWord);
        } else if (word == "--") {
            optionsEnded = true;
        } else if (word == "--help") {
            result.action = CommandLine::Action::Help;
        } else if (word == "--version") {
            if (result.action != CommandLine::Action::Help) result.action = CommandLine::Action::Version;
        } else if (word == "--headless") {
            options.frontend = FrontendKind::Headless;
        } else if (takesValue(word)) {
            if (i + 1 == words.size())
                return usageError(std::string(word) + ": a value must follow (see --help)");
            if (std::string error = applyOption(options, word, words[++i]); !error.empty()) return usageError(error);
        } else {
            return usageError("unknown option " + std::string(word) +
                              "; options are --display --keys --headless --shots --export --help --version "
                              "(put -- before it if it is part of the file name)");
        }
    }
    return result;
}

std::string helpText() {
    return "Usage: molven [options] [--] [file name words...]\n"
           "Shows the line chart of a data file on an emulated PC colour display.\n"
           "The words after the options are joined with single blanks into the file name.\n"
           "\n"
           "Options:\n"
           "  --display CLASS  the display adapter: " + std::string(kDisplayClasses) + "\n"
           "                   (default vga)\n"
           "  --keys TEXT      keys typed at the start, before any real key; each character types\n"
           "                   itself, {{ types {, and {Name} is a named key:\n"
           "                   " + std::string(acceptedKeyNames()) + "\n"
           "  --headless       no window and no sound; only --keys feeds the keyboard, and the run\n"
           "                   ends when the program asks for a key and none is left\n"
           "  --shots DIR      writes the screen as DIR/NNNN.png, .txt (and .attr in text mode)\n"
           "                   each time the program asks for a key and at the end, and logs the\n"
           "                   run's events in DIR/events.log\n"
           "  --export FILE    runs headless and writes the screen to FILE (PNG) when the chart\n"
           "                   first waits for a key with no key left\n"
           "  --help           shows this text\n"
           "  --version        shows the version\n"
           "  --               ends the options; the words after it are the file name\n"
           "\n"
           "In the window Alt+Enter switches between window and full screen.\n"
           "\n"
           "Exit statuses:\n"
           "  0    the run ended normally and every output asked for was written\n"
           "  1    an output could not be written (--export, --shots, standard output),\n"
           "       or no window could be opened\n"
           "  2    bad command line\n"
           "  3    --export only: the run stopped before a chart was shown; the file\n"
           "       shows the screen it stopped at\n"
           "  128+N  ended by signal N (SIGINT, SIGTERM, SIGHUP), after a clean ending\n";
}

std::string versionText() { return "molven " MOLVEN_VERSION "\n"; }

}  // namespace molven
