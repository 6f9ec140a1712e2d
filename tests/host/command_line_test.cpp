// The command line: options, the command tail, and the usage errors.
#include <gtest/gtest.h>

#include <vector>

#include "host/shared/run_options.h"

namespace molven {
namespace {

// No program name goes in front: the first word already counts as an argument, so {"sales.dat"}
// alone gives the tail sales.dat.
CommandLine parse(std::vector<std::string_view> words) { return parseCommandLine(words); }

struct TailCase {
    std::vector<std::string_view> words;
    const char* tail;
};

// Words that are not options are joined with one blank between them, even when an option stood
// between them. The first -- ends the options and is dropped, a later one is kept: "--", "--", "y"
// gives "-- y".
TEST(CommandLine, WordsAfterTheOptionsAreJoinedIntoTheTail) {
    const TailCase cases[] = {
        {{}, ""},
        {{"sales.dat"}, "sales.dat"},
        {{"my", "data.dat"}, "my data.dat"},
        {{"  sales.dat"}, "  sales.dat"},  // a word keeps its own blanks
        {{"--headless", "a", "b"}, "a b"},
        {{"-x", "file"}, "-x file"},                 // single-dash words are part of the name
        {{"-", "--", "--help", "x"}, "- --help x"},  // after -- every word is part of the name
        {{"--", "--", "y"}, "-- y"},
        {{"a", "--headless", "b"}, "a b"},
        {{""}, ""},
    };
    for (const TailCase& c : cases) {
        const CommandLine line = parse(c.words);
        // The message shows the parser's error and not words[0], because the first row has no
        // words to index.
        EXPECT_EQ(line.action, CommandLine::Action::Run) << line.error;
        EXPECT_EQ(line.options.commandTail, c.tail);
    }
}

TEST(CommandLine, OptionsAndTheirValues) {
    const CommandLine line = parse({"--display", "ega", "--keys", "x{Enter}", "--shots", "out", "--headless", "f.dat"});
    ASSERT_EQ(line.action, CommandLine::Action::Run) << line.error;
    EXPECT_EQ(line.options.displayClass, DisplayClass::Ega);
    EXPECT_EQ(line.options.frontend, "headless");
    EXPECT_EQ(line.options.shotsDir, "out");
    EXPECT_EQ(line.options.commandTail, "f.dat");
    // The key text x{Enter} becomes two events: the plain character, then the braced name as
    // character 13.
    const std::vector<KeyEvent> keys = {KeyEvent::character('x'), KeyEvent::character(13)};
    EXPECT_EQ(line.options.startKeys, keys);
}

TEST(CommandLine, DefaultsAreAWindowedVgaRun) {
    const CommandLine line = parse({});
    EXPECT_EQ(line.action, CommandLine::Action::Run);
    EXPECT_EQ(line.options.displayClass, DisplayClass::Vga);
    EXPECT_EQ(line.options.frontend, "desktop");
    // An option that was not given leaves its optional empty, which is a different state from an
    // empty name; the latter is refused as a usage error further down.
    EXPECT_FALSE(line.options.shotsDir.has_value());
    EXPECT_FALSE(line.options.exportPng.has_value());
    EXPECT_TRUE(line.options.startKeys.empty());
}

TEST(CommandLine, ExportRunsHeadless) {
    const CommandLine line = parse({"--export", "chart.png", "c.dat"});
    ASSERT_EQ(line.action, CommandLine::Action::Run);
    // No --headless is given here: asking for an export is enough to choose the headless front
    // end.
    EXPECT_EQ(line.options.frontend, "headless");
    EXPECT_EQ(line.options.exportPng, "chart.png");
}

TEST(CommandLine, ScreenshotsNamesTheWindowsPrintScreenFolder) {
    const CommandLine line = parse({"--screenshots", "pictures", "c.dat"});
    ASSERT_EQ(line.action, CommandLine::Action::Run);
    // valueOf gives a null pointer for an option that was not given, as the check on a bare file
    // name below shows, so this has to stop the test before the pointer is read.
    ASSERT_NE(line.options.valueOf("--screenshots"), nullptr);
    EXPECT_EQ(*line.options.valueOf("--screenshots"), "pictures");
    EXPECT_EQ(line.options.frontend, "desktop");
    EXPECT_EQ(line.options.commandTail, "c.dat");
    EXPECT_EQ(parse({"c.dat"}).options.valueOf("--screenshots"), nullptr);
    EXPECT_EQ(*parse({"--screenshots=my pictures"}).options.valueOf("--screenshots"), "my pictures");
}

TEST(CommandLine, EveryDisplayClassName) {
    const std::pair<const char*, DisplayClass> classes[] = {
        {"vga", DisplayClass::Vga},     {"mcga", DisplayClass::Mcga},         {"ega", DisplayClass::Ega},
        {"ega64", DisplayClass::Ega64}, {"ega-lo", DisplayClass::EgaLo},      {"ega-mono", DisplayClass::EgaMono},
        {"cga", DisplayClass::Cga},     {"hercules", DisplayClass::Hercules}, {"mda", DisplayClass::Mda},
    };
    for (const auto& [name, displayClass] : classes) {
        const CommandLine line = parse({"--display", name});
        ASSERT_EQ(line.action, CommandLine::Action::Run) << name << ": " << line.error;
        EXPECT_EQ(line.options.displayClass, displayClass) << name;
    }
}

// Help and version are recognised after a file name as well, but not after --, where --help is a
// word of the name and the action stays Run.
TEST(CommandLine, HelpAndVersion) {
    EXPECT_EQ(parse({"--help"}).action, CommandLine::Action::Help);
    EXPECT_EQ(parse({"--version"}).action, CommandLine::Action::Version);
    EXPECT_EQ(parse({"x", "--version"}).action, CommandLine::Action::Version);
    EXPECT_EQ(parse({"--", "--help"}).action, CommandLine::Action::Run);
    EXPECT_NE(helpText().find("--display CLASS"), std::string::npos);
    // The line ends on both sides pin the class list to a line of its own, with its indent and its
    // order; a class added to the parser's list has to be added here and to the accepted list in
    // the error cases too.
    EXPECT_NE(helpText().find("\n                   vga, mcga, ega, ega64, ega-lo, ega-mono, cga, hercules, mda\n"),
              std::string::npos)
        << "the classes from the default down";
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the text begins with the program's name and a blank.
    EXPECT_EQ(versionText().rfind("molven ", 0), 0u);
}

// The tail is checked for help and version too: with "f.dat", "-h" the action is Help, yet the
// file name is still collected.
struct ActionCase {
    std::vector<std::string_view> words;
    CommandLine::Action action;
    const char* tail;
};

// The short options are matched as whole words and by case. So -hV is not split into -h and -V,
// and -v and -H are taken as file names.
TEST(CommandLine, DashHAndDashVAreTheOnlyShortOptions) {
    using Action = CommandLine::Action;
    const ActionCase cases[] = {
        {{"-h"}, Action::Help, ""},
        {{"-V"}, Action::Version, ""},
        {{"f.dat", "-h"}, Action::Help, "f.dat"},
        {{"-V", "-h"}, Action::Help, ""},  // help wins, as with the long forms
        {{"--help", "-V"}, Action::Help, ""},
        {{"-h", "--headless"}, Action::Help, ""},
        {{"--", "-h"}, Action::Run, "-h"},  // after -- it is part of the name
        {{"--", "-V"}, Action::Run, "-V"},
        {{"-v"}, Action::Run, "-v"},  // every other single-dash word is a name
        {{"-H"}, Action::Run, "-H"},
        {{"-hV"}, Action::Run, "-hV"},
        {{"-help"}, Action::Run, "-help"},
        {{"-"}, Action::Run, "-"},
    };
    for (const ActionCase& c : cases) {
        const CommandLine line = parse(c.words);
        EXPECT_EQ(line.action, c.action) << c.words[0] << " " << line.error;
        EXPECT_EQ(line.options.commandTail, c.tail) << c.words[0];
    }
}

// The same request written in two ways, with the value after an equals sign and as a word of its
// own.
struct EqualsCase {
    std::vector<std::string_view> attached;
    std::vector<std::string_view> separate;
};

// Both spellings are parsed and compared field by field, so a new option that takes a value needs
// its field added to the comparisons as well as a row. An empty value is allowed for --keys=,
// unlike for the folder and file options.
TEST(CommandLine, AnOptionsValueMayFollowAnEqualsSign) {
    const EqualsCase cases[] = {
        {{"--display=cga"}, {"--display", "cga"}},
        {{"--keys=G{Enter}"}, {"--keys", "G{Enter}"}},
        {{"--keys=a=b"}, {"--keys", "a=b"}},  // only the first = ends the option's name
        {{"--keys="}, {"--keys", ""}},
        {{"--shots=out dir"}, {"--shots", "out dir"}},
        {{"--export=c.png", "c.dat"}, {"--export", "c.png", "c.dat"}},
        {{"--keys=x", "--keys", "y"}, {"--keys", "x", "--keys", "y"}},
        {{"--", "--keys=x"}, {"--", "--keys=x"}},  // after -- it is part of the name
    };
    for (const EqualsCase& c : cases) {
        const CommandLine attached = parse(c.attached);
        const CommandLine separate = parse(c.separate);
        ASSERT_EQ(attached.action, CommandLine::Action::Run) << c.attached[0] << ": " << attached.error;
        ASSERT_EQ(separate.action, CommandLine::Action::Run) << c.separate[0] << ": " << separate.error;
        EXPECT_EQ(attached.options.displayClass, separate.options.displayClass) << c.attached[0];
        EXPECT_EQ(attached.options.keys, separate.options.keys) << c.attached[0];
        EXPECT_EQ(attached.options.startKeys, separate.options.startKeys) << c.attached[0];
        EXPECT_EQ(attached.options.shotsDir, separate.options.shotsDir) << c.attached[0];
        EXPECT_EQ(attached.options.exportPng, separate.options.exportPng) << c.attached[0];
        EXPECT_EQ(attached.options.frontend, separate.options.frontend) << c.attached[0];
        EXPECT_EQ(attached.options.commandTail, separate.options.commandTail) << c.attached[0];
    }
    // The loop shows only that the two spellings agree, which they would also do if both were
    // ignored; these lines check actual values.
    EXPECT_EQ(parse({"--display=cga"}).options.displayClass, DisplayClass::Cga);
    EXPECT_EQ(parse({"--keys=a=b"}).options.keys, "a=b");
    EXPECT_EQ(parse({"--", "--keys=x"}).options.commandTail, "--keys=x");
}

TEST(CommandLine, HelpListsTheKeysTheStatusesAndExamplesInEightyColumns) {
    const std::string help = helpText();
    // clang-format off
    const char* mentions[] = {
        "-h", "-V", "--option=value",
        // the keys while a chart is shown
        "G ", "S ", "1-9 0 ! @ # $ %", "H ", "F ", "E, Esc",
        // the window's own keys
        "Alt+Enter", "Print-Screen", "Ctrl+Q",
        // every exit status
        "Exit statuses", "\n  0 ", "\n  1 ", "\n  2 ", "\n  3 ", "128+N",
        // a file shown, and a batch of charts exported
        "molven examples/cashin.dat", "xargs",
    };
    // clang-format on
    for (const char* mention : mentions) EXPECT_NE(help.find(mention), std::string::npos) << mention;
    std::size_t start = 0;
    // end - start is the length of a line without its line end, counted in bytes. The step runs
    // only after a line end was found, so start then stands just behind it.
    for (std::size_t end; (end = help.find('\n', start)) != std::string::npos; start = end + 1)
        EXPECT_LE(end - start, 80u) << help.substr(start, end - start);
    // After the loop, start is behind the last line end, and equals the size only if nothing
    // follows. For "ab\ncd\n" it goes 0, 3, 6 and the size is 6; without the last line end it
    // would stay at 3 with a size of 5.
    EXPECT_EQ(start, help.size()) << "the text ends with a line end";
}

struct ErrorCase {
    std::vector<std::string_view> words;
    const char* mention;  // what the error line must name
};

// The same words may fill several rows, each looking for another part of one message: --bogus must
// be named, and the hint about -- must be there. A missing value and an empty one are told apart,
// as "--display" and "--display=" show, and an option without a value refuses even an empty one,
// as in "--version=".
TEST(CommandLine, BadArgumentsAreUsageErrors) {
    const ErrorCase cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"--bogus"}, "put -- before it"},
        {{"f.dat", "--head"}, "--head"},
        {{"--display=vgaa"}, "vgaa"},
        {{"--display="}, "unknown display class ''"},
        {{"--shots="}, "--shots: the folder name is empty"},
        {{"--export="}, "--export: the file name is empty"},
        {{"--screenshots="}, "--screenshots: the folder name is empty"},
        {{"--keys={Nope}"}, "{Nope}"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--help=1"}, "--help takes no value"},
        {{"--version="}, "--version takes no value"},
        {{"--bogus=1"}, "--bogus=1"},
        {{"--=x"}, "--=x"},
        {{"--display", "vgaa"}, "vgaa"},
        {{"--display", "vgaa"}, "ega-mono"},  // the accepted classes are listed
        {{"--display", "vgaa"}, "accepted: vga, mcga, ega, ega64, ega-lo, ega-mono, cga, hercules, mda"},
        {{"--display"}, "--display: a value must follow"},
        {{"--keys"}, "--keys: a value must follow"},
        {{"--shots"}, "--shots: a value must follow"},
        {{"--export"}, "--export: a value must follow"},
        {{"--screenshots"}, "--screenshots: a value must follow"},
        {{"--keys", "{Nope}"}, "{Nope}"},
        {{"--shots", ""}, "--shots"},
        {{"--scale", "0"}, "no whole number from 1 to 8"},
        {{"--scale", "9"}, "'9'"},
        {{"--scale", "2x"}, "'2x'"},
        {{"--scale"}, "--scale: a value must follow"},
        {{"--aspect", "wide"}, "accepted: native, display"},
    };
    for (const ErrorCase& c : cases) {
        const CommandLine line = parse(c.words);
        // A failed ASSERT leaves the whole test, so the rows after the first one wrongly accepted
        // are not tried.
        ASSERT_EQ(line.action, CommandLine::Action::UsageError) << c.words[0];
        EXPECT_NE(line.error.find(c.mention), std::string::npos) << line.error;
        EXPECT_EQ(line.error.find('\n'), std::string::npos) << "one line: " << line.error;
    }
}

struct RefusedCase {
    std::vector<std::string_view> words;
    const char* first;  // the two words the error line must name, in the order given
    const char* second;
};

// Repeating an option is refused even with the same value, as in --shots=a twice. The message
// writes a value after a blank however it was given, so --display=cga is looked for as "--display
// cga". For --scale or --aspect without an export, the second word is the missing --export itself.
TEST(CommandLine, AnOptionTwiceOrTwoThatClashAreRefusedNamingBoth) {
    const RefusedCase cases[] = {
        {{"--export", "a.png", "--export", "b.png", "c.dat"}, "--export a.png", "--export b.png"},
        {{"--display", "ega", "--display=cga"}, "--display ega", "--display cga"},
        {{"--shots=a", "--shots=a"}, "--shots a", "--shots a"},
        {{"--screenshots", "p", "--screenshots", "q"}, "--screenshots p", "--screenshots q"},
        {{"--terminal-graphics", "sixel", "--terminal", "--terminal-graphics", "kitty"}, "sixel", "kitty"},
        {{"--headless", "--headless"}, "--headless", "--headless"},
        {{"--terminal", "--terminal"}, "--terminal", "--terminal"},
        {{"--headless", "--terminal"}, "--headless", "--terminal"},
        {{"--terminal", "--headless"}, "--terminal", "--headless"},
        {{"--export", "c.png", "--terminal"}, "--export c.png", "--terminal"},
        {{"--terminal", "--export=c.png"}, "--terminal", "--export c.png"},
        {{"--headless", "--terminal-graphics", "blocks"}, "--headless", "--terminal-graphics blocks"},
        {{"--export", "c.png", "--terminal-graphics=kitty"}, "--export c.png", "--terminal-graphics kitty"},
        {{"--screenshots", "p", "--headless"}, "--screenshots p", "--headless"},
        {{"--export", "c.png", "--screenshots", "p"}, "--export c.png", "--screenshots p"},
        {{"--terminal", "--screenshots", "p"}, "--terminal", "--screenshots p"},
        {{"--scale", "2", "--scale", "3", "--export", "a.png"}, "--scale 2", "--scale 3"},
        {{"--scale", "2", "c.dat"}, "--scale 2", "--export"},
        {{"--aspect=display", "--headless"}, "--aspect display", "--export"},
        {{"--export", "c.svg", "--scale", "2"}, "--scale 2", "c.svg"},
        {{"--aspect", "display", "--export", "c.PDF"}, "--aspect display", "c.PDF"},
    };
    for (const RefusedCase& c : cases) {
        const CommandLine line = parse(c.words);
        ASSERT_EQ(line.action, CommandLine::Action::UsageError) << c.first << " / " << c.second;
        const std::size_t first = line.error.find(c.first);
        EXPECT_NE(first, std::string::npos) << line.error;
        // The search for the second word starts one past the first match. With --headless given
        // twice both words are alike, and a search from the beginning would find the same place
        // again and pass on a single mention. If the first was not found, npos + 1 wraps to 0 and
        // the whole line is searched.
        EXPECT_NE(line.error.find(c.second, first + 1), std::string::npos) << line.error;
        EXPECT_EQ(line.error.find('\n'), std::string::npos) << "one line: " << line.error;
    }
}

// A row needs at least two words, since the failure message reads words[1]. The check is only that
// there is no usage error, because the row with --help twice ends in Help and not in Run.
TEST(CommandLine, CombinationsThatMakeSenseAreTaken) {
    const std::vector<std::vector<std::string_view>> accepted = {
        {"--keys", "G", "--keys", "S"},  // keys are typed one after the other
        {"--export", "c.png", "--headless", "c.dat"},
        {"--export", "c.png", "--shots", "s", "c.dat"},
        {"--terminal", "--terminal-graphics", "blocks", "--shots", "s"},
        {"--terminal-graphics", "sixel", "c.dat"},  // for the terminal taken when there is no display
        {"--screenshots", "p", "--shots", "s", "c.dat"},
        {"--help", "--help"},
        {"--export", "c.png", "--scale", "8", "--aspect", "display"},
        {"--export", "c.png", "--aspect=native"},
    };
    for (const auto& words : accepted) {
        const CommandLine line = parse(words);
        EXPECT_NE(line.action, CommandLine::Action::UsageError) << words[0] << " " << words[1] << ": " << line.error;
    }
    // Unlike the other options with a value, --keys may be repeated: the events are appended in
    // the order given, so G comes before S.
    EXPECT_EQ(parse({"--keys", "G", "--keys", "S"}).options.startKeys,
              (std::vector<KeyEvent>{KeyEvent::character('G'), KeyEvent::character('S')}));
    EXPECT_EQ(parse({"--terminal", "--shots", "s"}).options.frontend, "terminal");
}

// Both rows hold a clash that is refused when it stands alone, such as --headless with --terminal.
// Help or version has to win over that error, whether it comes before or after the clashing words.
TEST(CommandLine, HelpIsShownWhateverElseTheWordsAsk) {
    EXPECT_EQ(parse({"--headless", "--terminal", "--help"}).action, CommandLine::Action::Help);
    EXPECT_EQ(parse({"-V", "--export", "a.png", "--terminal"}).action, CommandLine::Action::Version);
}

}  // namespace
}  // namespace molven
