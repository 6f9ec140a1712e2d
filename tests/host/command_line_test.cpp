// The command line: options, the command tail, and the usage errors.
#include <gtest/gtest.h>

#include <vector>

#include "host/shared/run_options.h"

namespace molven {
namespace {

CommandLine parse(std::vector<std::string_view> words) { return parseCommandLine(words); }

struct TailCase {
    std::vector<std::string_view> words;
    const char* tail;
};

TEST(CommandLine, WordsAfterTheOptionsAreJoinedIntoTheTail) {
    const TailCase cases[] = {
        {{}, ""},
        {{"sales.dat"}, "sales.dat"},
        {{"my", "data.dat"}, "my data.dat"},
        {{"  sales.dat"}, "  sales.dat"},           // a word keeps its own blanks
        {{"--headless", "a", "b"}, "a b"},
        {{"-x", "file"}, "-x file"},                // single-dash words are part of the name
        {{"-", "--", "--help", "x"}, "- --help x"}, // after -- every word is part of the name
        {{"--", "--", "y"}, "-- y"},
        {{"a", "--headless", "b"}, "a b"},
        {{""}, ""},
    };
    for (const TailCase& c : cases) {
        const CommandLine line = parse(c.words);
        EXPECT_EQ(line.action, CommandLine::Action::Run) << line.error;
        EXPECT_EQ(line.options.commandTail, c.tail);
    }
}

TEST(CommandLine, OptionsAndTheirValues) {
    const CommandLine line = parse({"--display", "ega", "--keys", "x{Enter}", "--shots", "out", "--headless", "f.dat"});
    ASSERT_EQ(line.action, CommandLine::Action::Run) << line.error;
    EXPECT_EQ(line.options.displayClass, DisplayClass::Ega);
    EXPECT_EQ(line.options.frontend, FrontendKind::Headless);
    EXPECT_EQ(line.options.shotsDir, "out");
    EXPECT_EQ(line.options.commandTail, "f.dat");
    const std::vector<KeyEvent> keys = {KeyEvent::character('x'), KeyEvent::character(13)};
    EXPECT_EQ(line.options.startKeys, keys);
}

TEST(CommandLine, DefaultsAreAWindowedVgaRun) {
    const CommandLine line = parse({});
    EXPECT_EQ(line.action, CommandLine::Action::Run);
    EXPECT_EQ(line.options.displayClass, DisplayClass::Vga);
    EXPECT_EQ(line.options.frontend, FrontendKind::Window);
    EXPECT_FALSE(line.options.shotsDir.has_value());
    EXPECT_FALSE(line.options.exportPng.has_value());
    EXPECT_TRUE(line.options.startKeys.empty());
}

TEST(CommandLine, ExportRunsHeadless) {
    const CommandLine line = parse({"--export", "chart.png", "c.dat"});
    ASSERT_EQ(line.action, CommandLine::Action::Run);
    EXPECT_EQ(line.options.frontend, FrontendKind::Headless);
    EXPECT_EQ(line.options.exportPng, "chart.png");
}

TEST(CommandLine, EveryDisplayClassName) {
    const std::pair<const char*, DisplayClass> classes[] = {
        {"vga", DisplayClass::Vga},       {"mcga", DisplayClass::Mcga},         {"ega", DisplayClass::Ega},
        {"ega64", DisplayClass::Ega64},   {"ega-lo", DisplayClass::EgaLo},      {"ega-mono", DisplayClass::EgaMono},
        {"cga", DisplayClass::Cga},       {"hercules", DisplayClass::Hercules}, {"mda", DisplayClass::Mda},
    };
    for (const auto& [name, displayClass] : classes) {
        const CommandLine line = parse({"--display", name});
        ASSERT_EQ(line.action, CommandLine::Action::Run) << name << ": " << line.error;
        EXPECT_EQ(line.options.displayClass, displayClass) << name;
    }
}

TEST(CommandLine, HelpAndVersion) {
    EXPECT_EQ(parse({"--help"}).action, CommandLine::Action::Help);
    EXPECT_EQ(parse({"--version"}).action, CommandLine::Action::Version);
    EXPECT_EQ(parse({"x", "--version"}).action, CommandLine::Action::Version);
    EXPECT_EQ(parse({"--", "--help"}).action, CommandLine::Action::Run);
    EXPECT_NE(helpText().find("--display CLASS"), std::string::npos);
    EXPECT_EQ(versionText().rfind("molven ", 0), 0u);
}

struct ErrorCase {
    std::vector<std::string_view> words;
    const char* mention;  // what the error line must name
};

TEST(CommandLine, BadArgumentsAreUsageErrors) {
    const ErrorCase cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"--bogus"}, "put -- before it"},
        {{"f.dat", "--head"}, "--head"},
        {{"--display=vga"}, "--display=vga"},
        {{"--display", "vgaa"}, "vgaa"},
        {{"--display", "vgaa"}, "ega-mono"},  // the accepted classes are listed
        {{"--display"}, "--display: a value must follow"},
        {{"--keys"}, "--keys: a value must follow"},
        {{"--shots"}, "--shots: a value must follow"},
        {{"--export"}, "--export: a value must follow"},
        {{"--keys", "{Nope}"}, "{Nope}"},
        {{"--shots", ""}, "--shots"},
    };
    for (const ErrorCase& c : cases) {
        const CommandLine line = parse(c.words);
        ASSERT_EQ(line.action, CommandLine::Action::UsageError) << c.words[0];
        EXPECT_NE(line.error.find(c.mention), std::string::npos) << line.error;
        EXPECT_EQ(line.error.find('\n'), std::string::npos) << "one line: " << line.error;
    }
}

}  // namespace
}  // namespace molven
