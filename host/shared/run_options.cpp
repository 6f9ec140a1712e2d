/*
 * Turns the command line's words into a CommandLine and builds the help and version texts.
 * parseCommandLine walks the words once: file name words go to the tail, options to takeOption,
 * which looks them up in the program's table and among the registered front-ends' options, refuses
 * repeats and has applyFlag or applyOption store them. Checks between options run after the last
 * word, so they do not depend on the order given. The first error ends the parse: the checking
 * helpers return an error line, empty for success, and usageError wraps it.
 */
#include "host/shared/run_options.h"

#include <algorithm>

#include "host/shared/chart_keys.h"
#include "host/shared/export_picture.h"
#include "host/shared/frontend_registry.h"
#include "host/shared/key_names.h"
#include "screen/graphics_mode.h"

namespace molven {
namespace {

// "vga, mcga, ..., mda", from the display-class table.
std::string displayClassList() {
    std::string list;
    for (const DisplayClass displayClass : displayClasses())
        list += (list.empty() ? "" : ", ") + std::string(displayClassName(displayClass));
    return list;
}

// Starts from a fresh CommandLine, so nothing parsed before the error reaches the caller.
CommandLine usageError(std::string message) {
    CommandLine result;
    result.action = CommandLine::Action::UsageError;
    result.error = std::move(message);
    return result;
}

// The program's own options, each at its place among the front-ends' (its
// help comes with the help text).
struct ProgramOption {
    std::string_view word;
    bool takesValue;
    // Sort key, compared with the places of the front-ends' options. The gaps leave them room: a
    // place of 30 would fall between --keys (20) and --shots (60).
    int place;
    std::string_view shortForm;  // "-h", or empty
};

// The table decides only that a word is known and whether it takes a value. Each word also needs
// its handling in applyFlag or applyOption and its paragraph in helpText.
constexpr ProgramOption kProgramOptions[] = {
    {"--display", true, 10, ""}, {"--keys", true, 20, ""},     {"--shots", true, 60, ""},
    {"--export", true, 70, ""},  {"--scale", true, 80, ""},    {"--aspect", true, 90, ""},
    {"--watch", false, 95, ""},  {"--help", false, 110, "-h"}, {"--version", false, 120, "-V"},
};

// Compares whole words, so a shortened --disp is not found. Short forms are not matched here
// either: longForm has replaced them before.
const ProgramOption* programOption(std::string_view word) {
    for (const ProgramOption& option : kProgramOptions)
        if (option.word == word) return &option;
    return nullptr;
}

// The first match in registration order; the pointer leads into that front-end's own option list.
const FrontendOption* frontendOption(std::string_view word) {
    for (const FrontendRegistration* frontend : registeredFrontends())
        for (const FrontendOption& option : frontend->options)
            if (option.word == word) return &option;
    return nullptr;
}

// The program's table is asked first, so it decides for a word a front-end registers too. False
// can mean a flag or an unknown word; takeOption calls a word unknown only when isFlag is false as
// well.
bool takesValue(std::string_view option) {
    if (const ProgramOption* own = programOption(option)) return own->takesValue;
    const FrontendOption* theirs = frontendOption(option);
    return theirs && theirs->takesValue;
}

bool isFlag(std::string_view option) {
    if (const ProgramOption* own = programOption(option)) return !own->takesValue;
    const FrontendOption* theirs = frontendOption(option);
    return theirs && !theirs->takesValue;
}

// Every option word in its place, with its short form: "--help (-h)".
std::string optionList() {
    std::vector<std::pair<int, std::string>> words;
    for (const ProgramOption& option : kProgramOptions)
        words.emplace_back(
            option.place,
            std::string(option.word) + (option.shortForm.empty() ? "" : " (" + std::string(option.shortForm) + ")"));
    for (const FrontendRegistration* frontend : registeredFrontends())
        for (const FrontendOption& option : frontend->options) words.emplace_back(option.place, option.word);
    // Sorting stably by place alone keeps words of equal place as collected: the program's own
    // first, then the front-ends' in registration order.
    std::stable_sort(words.begin(), words.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string list;
    for (const auto& [place, word] : words) list += (list.empty() ? "" : " ") + word;
    return list;
}

// --help wins over --version wherever each stands.
void applyFlag(CommandLine& line, std::string_view option) {
    // With --version --help the action goes from Run to Version to Help; with --help --version the
    // condition below keeps Help.
    if (option == "--watch") line.options.watch = true;
    else if (option == "--help") line.action = CommandLine::Action::Help;
    else if (option == "--version" && line.action != CommandLine::Action::Help)
        line.action = CommandLine::Action::Version;
}

// The options given so far, each with the word that gave it, so that an
// error can name both of two that clash.
struct GivenOptions {
    // In command-line order, which clashError needs to name the earlier option first. The views
    // point into the caller's words or into literals, so the list must not outlive those words.
    std::vector<std::pair<std::string_view, std::string>> given;  // option, as given with its value

    std::optional<std::string> wordOf(std::string_view option) const {
        const std::size_t at = placeOf(option);
        if (at == given.size()) return std::nullopt;
        return given[at].second;
    }
    // Returns given.size() for an option that was not given; callers must compare with that before
    // they index. For a repeated option it is the first occurrence.
    std::size_t placeOf(std::string_view option) const {
        std::size_t at = 0;
        while (at < given.size() && given[at].first != option) ++at;
        return at;
    }
};

// Only --keys may come more than once (its keys are typed one after the
// other); --help and --version only choose what is printed.
bool mayRepeat(std::string_view option) { return option == "--keys" || option == "--help" || option == "--version"; }

// The words that are a front-end's own: its options and the words that
// place a run on it.
std::vector<std::string_view> ownWords(const FrontendRegistration& frontend) {
    // A placing word may also be one of the front-end's options; the search below keeps it from
    // being listed twice.
    std::vector<std::string_view> words;
    for (const FrontendOption& option : frontend.options) words.push_back(option.word);
    for (const std::string_view word : frontend.placingWords)
        if (std::find(words.begin(), words.end(), word) == words.end()) words.push_back(word);
    return words;
}

// Pairs of options of which a run can take only one: a front-end's own word
// and a word that places the run on another front-end (the screen goes to
// one of them, and the other has no effect there).
std::vector<std::pair<std::string_view, std::string_view>> clashingOptions() {
    std::vector<std::pair<std::string_view, std::string_view>> pairs;
    // A pair is known in either order. When two front-ends have the placing words --a and --b, the
    // loops meet (--a, --b) from one side and (--b, --a) from the other, and only the first is
    // kept.
    const auto known = [&](std::string_view a, std::string_view b) {
        return std::find(pairs.begin(), pairs.end(), std::pair{a, b}) != pairs.end() ||
               std::find(pairs.begin(), pairs.end(), std::pair{b, a}) != pairs.end();
    };
    // The clash needs a placing word on one side only: an ordinary option of one front-end is
    // paired with every placing word of another, even if its own front-end has none.
    for (const FrontendRegistration* frontend : registeredFrontends())
        for (const std::string_view word : ownWords(*frontend))
            for (const FrontendRegistration* other : registeredFrontends())
                if (other != frontend)
                    for (const std::string_view placing : other->placingWords)
                        if (!known(word, placing)) pairs.emplace_back(word, placing);
    return pairs;
}

std::string repeatedOptionError(const GivenOptions& options, std::string_view option, const std::string& word) {
    if (mayRepeat(option)) return {};
    // Must run before the new word is recorded, or the option would find itself. For --scale 2
    // --scale 3 the earlier word is "--scale 2", and the message names both values.
    const auto earlier = options.wordOf(option);
    if (!earlier) return {};
    return std::string(option) + " is given twice (" + *earlier + ", then " + word + "); give it once";
}

std::string clashError(const GivenOptions& options) {
    for (const auto& [first, second] : clashingOptions()) {
        std::size_t a = options.placeOf(first), b = options.placeOf(second);
        if (a == options.given.size() || b == options.given.size()) continue;
        // The pair's order comes from the registry; the swap makes the message follow the command
        // line.
        if (b < a) std::swap(a, b);
        return options.given[a].second + " and " + options.given[b].second + " cannot go together; give one of them";
    }
    return {};
}

// --scale and --aspect shape an exported PNG: without one, or with a
// vector picture (drawn at any size), they have nothing to shape.
std::string exportShapeError(const GivenOptions& given, const RunOptions& options) {
    // Asks what was given, not what exportShape holds, because a value equal to the default looks
    // the same there: --scale 1 without --export is refused too. As all words are parsed by now,
    // --scale may stand before its --export.
    for (const std::string_view option : {"--scale", "--aspect"}) {
        const auto word = given.wordOf(option);
        if (!word) continue;
        if (!options.exportPng) return *word + " needs --export: it shapes the exported PNG";
        if (pictureFormatOf(*options.exportPng) != PictureFormat::Png)
            return *word + " shapes PNG pictures; " + *options.exportPng + " is a vector picture, drawn at any size";
    }
    return {};
}

// The front-end a placing word names, else the one that takes runs nothing placed.
std::string frontendOf(const GivenOptions& options) {
    // Runs after clashError has refused words that place the run on different front-ends, so the
    // first placing word found settles the matter.
    for (const FrontendRegistration* frontend : registeredFrontends())
        for (const std::string_view word : frontend->placingWords)
            if (options.wordOf(word)) return std::string(frontend->name);
    // With nothing placed, the first registered front-end without placing words takes the run; the
    // name stays empty when there is none.
    for (const FrontendRegistration* frontend : registeredFrontends())
        if (frontend->placingWords.empty()) return std::string(frontend->name);
    return {};
}

// Stores one option's value; returns an error line, empty when it was accepted.
std::string applyOption(RunOptions& options, std::string_view option, std::string_view value) {
    if (option == "--display") {
        const auto displayClass = parseDisplayClass(value);
        if (!displayClass)
            return "--display: unknown display class '" + std::string(value) + "'; accepted: " + displayClassList();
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
    } else if (option == "--scale") {
        // Exactly one character from '1' to '8' is accepted, so 0, 9, 08 and +2 are refused, and
        // the subtraction below cannot leave the range: '4' - '0' gives 4.
        if (value.size() != 1 || value[0] < '1' || value[0] > '8')
            return "--scale: '" + std::string(value) + "' is no whole number from 1 to 8";
        options.exportShape.scale = value[0] - '0';
    } else if (option == "--aspect") {
        if (value == "native") options.exportShape.aspect = ExportAspect::Native;
        else if (value == "display") options.exportShape.aspect = ExportAspect::Display;
        else return "--aspect: unknown shape '" + std::string(value) + "'; accepted: native, display";
    } else if (const FrontendOption* theirs = frontendOption(option)) {
        // A front-end's check decides alone, even about an empty value; only an option without a
        // check has empty values refused here.
        if (theirs->check) {
            if (std::string error = theirs->check(value); !error.empty()) return error;
        } else if (value.empty()) {
            return std::string(option) + ": the value is empty";
        }
        // Keyed by the full word, dashes included, which is what RunOptions::valueOf has to be
        // asked with.
        options.frontendValues[std::string(option)] = std::string(value);
    }
    return {};
}

// -h and -V, the only single-dash words that are not part of the file name.
std::string_view longForm(std::string_view word) {
    // Matched as whole words: -hV or -h=x stays part of the file name.
    if (word == "-h") return "--help";
    if (word == "-V") return "--version";
    return word;
}

void appendTailWord(std::string& tail, std::string_view word, bool& any) {
    // The flag is needed because an empty tail does not prove that no word came: the words "" and
    // "a" give " a", where a test of tail.empty() would lose the blank.
    if (any) tail += ' ';
    tail += word;
    any = true;
}

// Words laid out in lines of at most `width` characters, each after `indent`.
std::string wrapped(std::string_view words, std::size_t indent, std::size_t width) {
    std::string text;
    // Zero means that the current line is not begun. Otherwise the count includes the indent, so
    // that `width` limits the whole line and not just its words.
    std::size_t lineLength = 0;
    for (std::size_t start = 0; start < words.size();) {
        std::size_t end = words.find(' ', start);
        if (end == std::string_view::npos) end = words.size();
        const std::string_view word = words.substr(start, end - start);
        start = end + 1;
        // Two blanks in a row yield an empty word; dropping it keeps the output to single blanks.
        if (word.empty()) continue;
        // The 1 is the blank before the word. With width 79, a line of 70 characters still takes a
        // word of 8 (70 + 1 + 8 = 79), while one of 9 starts a new line. A word too long for any
        // line is not split and exceeds the width.
        if (lineLength > 0 && lineLength + 1 + word.size() > width) {
            text.push_back('\n');
            lineLength = 0;
        }
        if (lineLength == 0) {
            text.append(indent, ' ');
            lineLength = indent;
        } else {
            text.push_back(' ');
            ++lineLength;
        }
        text.append(word);
        lineLength += word.size();
    }
    if (lineLength > 0) text.push_back('\n');
    return text;
}

// The chart's keys, one a line, their meanings in the options' column.
std::string chartKeysHelp() {
    std::string text;
    for (const ChartKeyLine& line : chartKeyLines()) {
        text += "  ";
        text += line.keys;
        // Two blanks and a field of 17 put the meaning after 19 characters, the indent helpText
        // uses: keys of 5 characters get 12 blanks. Keys of 17 or more get one blank, which shifts
        // the meaning but keeps it apart.
        text.append(line.keys.size() < 17 ? 17 - line.keys.size() : 1, ' ');
        text += line.meaning;
        text += '\n';
    }
    return text;
}

// One option word, with its value when it takes one; returns an error line,
// empty when it was accepted.
std::string takeOption(CommandLine& result, GivenOptions& given, std::span<const std::string_view> words,
                       std::size_t& i, std::string_view word) {
    // --option=value is --option value.
    const std::size_t equals = word.find('=');
    // Only the first = splits, so --keys=a=b has the value a=b. Without one, `equals` is npos and
    // substr takes the whole word.
    const std::string_view option = word.substr(0, equals);
    const bool valueAttached = equals != std::string_view::npos;
    if (!takesValue(option) && !isFlag(option))
        return "unknown option " + std::string(word) + "; options are " + optionList() +
               " (put -- before it if it is part of the file name)";
    // Flags are recorded as well, because clashError and frontendOf look for them there. A
    // front-end's flag leaves no other mark: applyFlag passes over words it does not know.
    if (isFlag(option)) {
        if (valueAttached) return std::string(option) + " takes no value (given " + std::string(word) + ")";
        if (std::string error = repeatedOptionError(given, option, std::string(option)); !error.empty()) return error;
        given.given.emplace_back(option, std::string(option));
        applyFlag(result, option);
        return {};
    }
    // Tested before ++i below, which would otherwise read past the last word. The next word
    // becomes the value whatever it looks like, so --export --watch names a file "--watch"; moving
    // the caller's i keeps that word from being parsed again.
    if (!valueAttached && i + 1 == words.size()) return std::string(option) + ": a value must follow (see --help)";
    const std::string_view value = valueAttached ? word.substr(equals + 1) : words[++i];
    const std::string asGiven = std::string(option) + " " + std::string(value);
    if (std::string error = repeatedOptionError(given, option, asGiven); !error.empty()) return error;
    given.given.emplace_back(option, asGiven);
    return applyOption(result.options, option, value);
}

}  // namespace

CommandLine parseCommandLine(std::span<const std::string_view> words) {
    CommandLine result;
    GivenOptions given;
    bool anyTailWord = false;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // After -- words are taken as they stand, so -h is then part of the file name. Before it,
        // any word without two leading dashes, such as -x, joins the file name too.
        const std::string_view word = optionsEnded ? words[i] : longForm(words[i]);
        if (optionsEnded || !word.starts_with("--")) {
            appendTailWord(result.options.commandTail, word, anyTailWord);
            continue;
        }
        if (word == "--") {
            optionsEnded = true;
            continue;
        }
        if (std::string error = takeOption(result, given, words, i, word); !error.empty()) return usageError(error);
    }
    // Help and version skip the checks between options, so --help --scale 2 shows the help
    // although --scale needs --export. An error in a single option still wins, as it has already
    // returned from the loop.
    if (result.action != CommandLine::Action::Run) return result;
    if (std::string error = clashError(given); !error.empty()) return usageError(error);
    if (std::string error = exportShapeError(given, result.options); !error.empty()) return usageError(error);
    result.options.frontend = frontendOf(given);
    return result;
}

std::string helpText() {
    // The numbers repeat the places in kProgramOptions and must agree with them, or the help would
    // order the options differently from optionList. The indent of 19 sets the wrapped lists under
    // the descriptions.
    std::vector<std::pair<int, std::string>> options{
        {10,
         "  --display CLASS  the display adapter to emulate (default vga):\n" + wrapped(displayClassList(), 19, 79)},
        {20,
         "  --keys TEXT      keys typed at the start, before any real key; each\n"
         "                   character types itself, {{ types {, and {Name} is a\n"
         "                   named key:\n" +
             wrapped(acceptedKeyNames(), 19, 79)},
        {60,
         "  --shots DIR      writes the screen as DIR/NNNN.png, .txt (and .attr in text\n"
         "                   mode) each time the program asks for a key and at the end,\n"
         "                   and logs the run's events in DIR/events.log\n"},
        {70,
         "  --export FILE    runs headless and writes the screen to FILE when the chart\n"
         "                   first waits for a key with no key left: SVG for a name\n"
         "                   ending in .svg, PDF for .pdf, otherwise PNG (- for a PNG\n"
         "                   on standard output); prints nothing when the chart was\n"
         "                   written\n"},
        {80, "  --scale N        an exported PNG's pixels, N x N each (1 to 8, default 1)\n"},
        {90,
         "  --aspect SHAPE   an exported PNG's shape: native (default: the screen's own\n"
         "                   pixels) or display (4:3, as the window shows it)\n"},
        {95,
         "  --watch          reads the data file again whenever it changes on disk and\n"
         "                   draws its chart anew, keeping the hidden years and the\n"
         "                   grid (in the window and the terminal)\n"},
        {110, "  --help, -h       shows this text\n"},
        {120, "  --version, -V    shows the version\n"},
    };
    std::string sections;
    for (const FrontendRegistration* frontend : registeredFrontends()) {
        // Joined without separators, so a front-end's texts must bring their own indent and line
        // ends.
        for (const FrontendOption& option : frontend->options) options.emplace_back(option.place, option.help);
        sections += frontend->helpSection;
    }
    std::stable_sort(options.begin(), options.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string text =
        "Usage: molven [options] [--] [file name words...]\n"
        "Shows the line chart of a data file on an emulated PC colour display.\n"
        "The words after the options are joined with single blanks into the file name.\n"
        "\n"
        "Options:\n";
    for (const auto& [place, help] : options) text += help;
    return text +
           "  --               ends the options; the words after it are the file name\n"
           "An option's value may also be given as --option=value. Each option is given\n"
           "once, but --keys, whose keys are typed one after the other.\n"
           "\n"
           "Keys while a chart is shown:\n" +
           chartKeysHelp() + sections +
           "\n"
           "Exit statuses:\n"
           "  0      the run ended normally and every output asked for was written\n"
           "  1      an output asked for could not be written (--export, --shots,\n"
           "         standard output), or no window could be opened or it was lost\n"
           "  2      bad command line (also an option given twice, or two that cannot go\n"
           "         together)\n"
           "  3      --export only: the run stopped before a chart was shown (the\n"
           "         screen it stopped at is still written)\n"
           "  128+N  ended by signal N (SIGINT, SIGTERM, SIGHUP), after a clean ending\n"
           "\n"
           "Examples:\n"
           "  molven examples/cashin.dat\n"
           "  ls *.dat | xargs -I{} molven --export {}.png {}\n";
}

// MOLVEN_VERSION must be defined as a string literal, since it is joined to its neighbours by
// literal concatenation.
std::string versionText() { return "molven " MOLVEN_VERSION "\n"; }

}  // namespace molven
