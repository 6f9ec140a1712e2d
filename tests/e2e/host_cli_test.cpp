// The built program's command line, headless runs, shots, the event log,
// the export and the text left on standard output.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "binary_run.h"
#include "flow_harness.h"

namespace molven::e2e {
namespace {
namespace fs = std::filesystem;

// Forty-four characters, the blank after the colon included, since typed keys appear straight
// after it. The tests below pad a screen row from Prompt.size(), which works because the text is
// plain ASCII, one byte to a cell.
const std::string Prompt = "Enter data file name (Press ENTER to end) : ";

// colourType starts at -1 because 0 is a valid PNG colour type; a header that could not be read
// must not pass for a greyscale picture.
struct PngHeader {
    int width = 0, height = 0, bitDepth = 0, colourType = -1;
};

// Reads fixed offsets, as IHDR must be the first chunk: the signature in bytes 0 to 7, the chunk
// type at 12, width at 16, height at 20, then depth and colour type at 24 and 25. Hence the
// minimum of 26 bytes. A shorter or different file gives the default header, which makes
// expectSixteenColourPng fail instead of reading past the end.
PngHeader pngHeader(const fs::path& path) {
    const std::string bytes = readWholeFile(path);
    PngHeader header;
    if (bytes.size() < 26 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0)
        return header;
    // The step through unsigned char keeps bytes from 0x80 up positive where char is signed; a
    // negative value would set all the high bits in the ORs below. A width of 720 is stored as 00
    // 00 02 D0, so 2 << 8 | 208 gives 720.
    const auto u8 = [&](std::size_t i) { return int(static_cast<unsigned char>(bytes[i])); };
    header.width = (u8(16) << 24) | (u8(17) << 16) | (u8(18) << 8) | u8(19);
    header.height = (u8(20) << 24) | (u8(21) << 16) | (u8(22) << 8) | u8(23);
    header.bitDepth = u8(24);
    header.colourType = u8(25);
    return header;
}

// Every screen these runs write has 16 colours: 4-bit palette indices.
void expectSixteenColourPng(const fs::path& path, int width, int height) {
    const PngHeader header = pngHeader(path);
    EXPECT_EQ(header.width, width) << path;
    EXPECT_EQ(header.height, height) << path;
    EXPECT_EQ(header.bitDepth, 4) << path;
    EXPECT_EQ(header.colourType, 3) << path << " is not a palette image";
}

// Counts UTF-8 characters, not bytes.
std::size_t characterCount(const std::string& text) {
    std::size_t count = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are passed over, so a three-byte
    // character such as E2 94 80 adds one, for its lead byte.
    for (unsigned char c : text) count += (c & 0xC0) != 0x80;
    return count;
}

// What standard output must hold after a run: the rows of the last screen
// with the blanks at their right removed, without the empty rows at the end.
std::string trimmedScreen(const std::vector<std::string>& rows) {
    // Rows wait in pending until a row with text follows, so empty rows between texts are kept and
    // those at the end are dropped: "A", "", "B", "" gives "A\n\nB\n", and a blank screen gives an
    // empty string.
    std::string text, pending;
    for (std::string row : rows) {
        // For a row of blanks find_last_not_of returns npos, and npos + 1 wraps to 0, so the whole
        // row is erased.
        row.erase(row.find_last_not_of(' ') + 1);
        pending += row + '\n';
        if (!row.empty()) {
            text += pending;
            pending.clear();
        }
    }
    return text;
}

// Eighty cells of light grey on black.
std::string greyOnBlackRow() {
    std::string row;
    // Two hex digits stand for one cell, which makes the row 160 characters long.
    for (int i = 0; i < 80; ++i) row += "07";
    return row;
}

// The words to pass, at least one, and the text that the error line has to contain.
struct BadArguments {
    std::vector<std::string> words;
    std::string mention;
};

TEST(HostCommandLine, BadArgumentsExitTwoWithOneLineAndDoNotStart) {
    Scratch scratch;
    // A regular file, so that "plain-file/inner" can't be created as a folder.
    scratch.write("plain-file", "x");
    const BadArguments cases[] = {
        {{"--bogus", "x.dat"}, "--bogus"}, {{"--display", "xga"}, "xga"},
        {{"--keys", "a{Nope}"}, "{Nope}"}, {{"--keys"}, "--keys"},
        {{"--display"}, "--display"},      {{"--shots", "plain-file/inner"}, "plain-file/inner"},
    };
    for (const BadArguments& c : cases) {
        std::vector<std::string> words = {"--headless"};
        // These words go before the case's own, because "--keys" and "--display" without a value
        // must stay last or they would take the next word as theirs. The "--shots" case brings its
        // own folder and is left without them.
        if (c.words[0] != "--shots") words.insert(words.end(), {"--shots", "never"});
        words.insert(words.end(), c.words.begin(), c.words.end());
        const BinaryRun run = runBinary(scratch.dir(), words);
        EXPECT_EQ(run.exitStatus, 2) << c.mention;
        EXPECT_NE(run.err.find(c.mention), std::string::npos) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(run.out, "") << "the program must not start";
        // The shots folder was asked for but must not appear: the arguments are refused before
        // anything is written.
        EXPECT_FALSE(fs::exists(scratch.dir() / "never")) << c.mention;
    }
}

TEST(HostCommandLine, HelpAndVersionPrintAndExitZero) {
    Scratch scratch;
    const BinaryRun help = runBinary(scratch.dir(), {"--help"});
    EXPECT_EQ(help.exitStatus, 0);
    // rfind with position 0 can match at the start only, so this tests a prefix.
    EXPECT_EQ(help.out.rfind("Usage: molven [options] [--] [file name words...]\n", 0), 0u) << help.out;
    for (const char* option : {"--display", "--keys", "--headless", "--shots", "--export"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    EXPECT_EQ(help.err, "");
    const BinaryRun version = runBinary(scratch.dir(), {"--version"});
    EXPECT_EQ(version.exitStatus, 0);
    EXPECT_EQ(version.out.rfind("molven ", 0), 0u);
    EXPECT_EQ(std::count(version.out.begin(), version.out.end(), '\n'), 1);

    // The short forms print the same, and an option's value after = is taken as the next word.
    const BinaryRun shortHelp = runBinary(scratch.dir(), {"-h"});
    EXPECT_EQ(shortHelp.exitStatus, 0);
    EXPECT_EQ(shortHelp.out, help.out);
    const BinaryRun shortVersion = runBinary(scratch.dir(), {"-V"});
    EXPECT_EQ(shortVersion.exitStatus, 0);
    EXPECT_EQ(shortVersion.out, version.out);
}

TEST(HostCommandLine, AValueAfterAnEqualsSignIsTheValue) {
    Scratch scratch;
    const std::string data = MOLVEN_SOURCE_DIR "/examples/cashin.dat";
    const BinaryRun attached = runBinary(scratch.dir(), {"--display=ega", "--keys=G", "--export=attached.png", data});
    const BinaryRun separate =
        runBinary(scratch.dir(), {"--display", "ega", "--keys", "G", "--export", "separate.png", data});
    ASSERT_EQ(attached.exitStatus, 0) << attached.err;
    ASSERT_EQ(separate.exitStatus, 0) << separate.err;
    EXPECT_EQ(attached.out, separate.out);
    EXPECT_EQ(readWholeFile(scratch.dir() / "attached.png"), readWholeFile(scratch.dir() / "separate.png"));
    // A control run without the two options. The comparisons above would also hold if both
    // spellings were ignored; a different picture shows that the options had an effect.
    const BinaryRun plain = runBinary(scratch.dir(), {"--export=plain.png", data});
    EXPECT_NE(readWholeFile(scratch.dir() / "plain.png"), readWholeFile(scratch.dir() / "attached.png"))
        << "--display=ega and --keys=G were taken";
}

TEST(HostShots, EveryKeyRequestAndTheEndLeaveAShotAndALogLine) {
    Scratch scratch;
    // Neither level exists yet, so the run has to create the parent folder too.
    const fs::path shots = scratch.dir() / "deep" / "shots";
    const BinaryRun run =
        runBinary(scratch.dir(), {"--headless", "--shots", shots.string(), "--keys", "ab", "missing.dat"});
    EXPECT_EQ(run.exitStatus, 0);
    // A prompt key before 'a', before 'b', the wait after "ab", and the end.
    const std::vector<std::string> expectedEvents = {"shot 0001", "shot 0002", "shot 0003", "shot 0004",
                                                     "keys exhausted"};
    EXPECT_EQ(fileLines(shots / "events.log"), expectedEvents);
    for (const char* name : {"0001", "0002", "0003", "0004"}) {
        // 80 columns by 25 rows in 720 by 400 pixels, that is cells of 9 by 16.
        expectSixteenColourPng(shots / (std::string(name) + ".png"), 720, 400);
        const auto text = fileLines(shots / (std::string(name) + ".txt"));
        ASSERT_EQ(text.size(), 25u) << name;
        for (const auto& row : text) EXPECT_EQ(characterCount(row), 80u) << name;
        const auto attributes = fileLines(shots / (std::string(name) + ".attr"));
        // Stops the test here on a wrong count, as attributes[0] is read below.
        ASSERT_EQ(attributes.size(), 25u) << name;
        for (const auto& row : attributes) {
            EXPECT_EQ(row.size(), 160u) << name;
            EXPECT_EQ(row.find_first_not_of("0123456789abcdef"), std::string::npos) << row;
        }
        EXPECT_EQ(attributes[0], greyOnBlackRow()) << name;
    }
    EXPECT_FALSE(fs::exists(shots / "0005.txt"));
    const auto first = fileLines(shots / "0001.txt"), third = fileLines(shots / "0003.txt");
    // The message has 30 characters, and 50 blanks fill the row to 80. The name was given in lower
    // case and is shown in capitals.
    EXPECT_EQ(first[0], "File MISSING.DAT was not found" + std::string(50, ' '));
    EXPECT_EQ(first[1], Prompt + std::string(80 - Prompt.size(), ' '));
    // Shot 3 is taken after both keys were echoed: 44 characters of prompt, "ab" and 34 blanks.
    EXPECT_EQ(third[1], Prompt + "ab" + std::string(80 - Prompt.size() - 2, ' '));
}

TEST(HostShots, TheLogClosesWithEndOrKeysExhausted) {
    Scratch scratch;
    const fs::path ended = scratch.dir() / "ended", stopped = scratch.dir() / "stopped";
    // Enter on an empty prompt ends the program itself, hence "end"; the second run has no keys
    // and stops at its first wait.
    EXPECT_EQ(runBinary(scratch.dir(), {"--headless", "--shots", ended.string(), "--keys", "{Enter}", "missing.dat"})
                  .exitStatus,
              0);
    EXPECT_EQ(fileLines(ended / "events.log"), (std::vector<std::string>{"shot 0001", "shot 0002", "end"}));
    EXPECT_EQ(runBinary(scratch.dir(), {"--headless", "--shots", stopped.string(), "missing.dat"}).exitStatus, 0);
    EXPECT_EQ(fileLines(stopped / "events.log"),
              (std::vector<std::string>{"shot 0001", "shot 0002", "keys exhausted"}));
}

TEST(HostShots, EventsKeepTheirOrder) {
    Scratch scratch;
    const fs::path shots = scratch.dir() / "shots";
    // Twelve keys typed at the prompt, the not-found line with its bell, the prompt again.
    runBinary(scratch.dir(), {"--headless", "--shots", shots.string(), "--keys", "nothere.dat{Enter}", "missing.dat"});
    std::vector<std::string> expected;
    // Pads to the four digits of the log, 9 to "0009" and 10 to "0010"; good up to 99.
    for (int n = 1; n <= 12; ++n) expected.push_back("shot " + std::string(n < 10 ? "000" : "00") + std::to_string(n));
    expected.insert(expected.end(), {"bell", "shot 0013", "shot 0014", "keys exhausted"});
    EXPECT_EQ(fileLines(shots / "events.log"), expected);
}

// The 87, 88 and heading of the first line are what the chart tests look for in the top text row.
const std::string CashIn =
    "12, 12, 87, 88, \"Cash In\"\r\n"
    "1, 2, -3, -999, 5, 6, 7, 8, 9, 10, 11, 12\r\n"
    "13, 14, 15, 16, 17, 18, -999, 20, -21, 22, 23, 24\r\n";

TEST(HostShots, AGraphicsScreenGivesItsPictureAndCellTextWithoutAttributes) {
    Scratch scratch;
    scratch.write("c.dat", CashIn);
    const fs::path shots = scratch.dir() / "shots";
    const BinaryRun run = runBinary(scratch.dir(), {"--headless", "--shots", shots.string(), "--keys", "z", "c.dat"});
    EXPECT_EQ(run.exitStatus, 0);
    // The mode set, the chart's key wait, the refused key's tone (500 Hz,
    // 16 steps), the next wait, the end.
    const std::vector<std::string> expectedEvents = {"mode 12",   "shot 0001", "tone 500 16",
                                                     "shot 0002", "shot 0003", "keys exhausted"};
    EXPECT_EQ(fileLines(shots / "events.log"), expectedEvents);
    expectSixteenColourPng(shots / "0001.png", 640, 480);
    EXPECT_FALSE(fs::exists(shots / "0001.attr"));
    const auto text = fileLines(shots / "0001.txt");
    // 640 by 480 pixels hold 30 rows of 80 cells of 8 by 16, against 25 rows on the text screen.
    ASSERT_EQ(text.size(), 30u);
    for (const auto& row : text) EXPECT_EQ(characterCount(row), 80u);
    // The 26th character is the blank after the heading, which shows that nothing follows it
    // directly.
    EXPECT_EQ(text[0].substr(0, 26), "    87  88        Cash In ");
    EXPECT_EQ(run.out, "    87  88        Cash In\n");
}

TEST(HostExport, TheChartsFirstWaitIsExportedAsItsShot) {
    Scratch scratch;
    scratch.write("c.dat", CashIn);
    const fs::path shots = scratch.dir() / "shots";
    const BinaryRun run = runBinary(scratch.dir(), {"--export", "chart.png", "--shots", shots.string(), "c.dat"});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.err, "");
    expectSixteenColourPng(scratch.dir() / "chart.png", 640, 480);
    // Compares whole files, so the two pictures must agree in their encoding as well as their
    // pixels.
    EXPECT_EQ(readWholeFile(scratch.dir() / "chart.png"), readWholeFile(shots / "0001.png"));
}

TEST(HostOutput, StandardOutputHoldsTheLastScreensText) {
    Scratch scratch;
    const BinaryRun stopped = runBinary(scratch.dir(), {"--headless", "--keys", "ab", "missing.dat"});
    EXPECT_EQ(stopped.exitStatus, 0);
    EXPECT_EQ(stopped.out, "File MISSING.DAT was not found\n" + Prompt + "ab\n");
    EXPECT_EQ(stopped.err, "");

    const fs::path shots = scratch.dir() / "shots";
    const BinaryRun ended =
        runBinary(scratch.dir(), {"--headless", "--shots", shots.string(), "--keys", "{Enter}", "missing.dat"});
    // Enter leaves no further wait, so shot 2 is the one taken at the end and shows the same
    // screen as standard output.
    const auto lastShot = fileLines(shots / "0002.txt");
    ASSERT_EQ(lastShot.size(), 25u);
    EXPECT_NE(lastShot[1].find("MOLVEN"), std::string::npos) << "the closing screen";
    EXPECT_EQ(ended.out, trimmedScreen(lastShot));
}

TEST(HostExport, AStopAtThePromptWritesThatScreenAndSaysSo) {
    Scratch scratch;
    const BinaryRun run = runBinary(scratch.dir(), {"--export", "picture.png", "missing.dat"});
    // A status of its own, apart from the 2 for bad arguments; the picture is written all the
    // same.
    EXPECT_EQ(run.exitStatus, 3) << "no chart was shown";
    EXPECT_EQ(run.err.rfind("molven: no chart: File MISSING.DAT was not found", 0), 0u) << run.err;
    expectSixteenColourPng(scratch.dir() / "picture.png", 720, 400);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find("prompt"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("picture.png"), std::string::npos) << run.err;
}

TEST(HostExport, ARunThatEndsWithoutWaitingStillLeavesItsLastScreen) {
    Scratch scratch;
    // Enter answers the only wait, so the picture has to come from the screen left at the end.
    const BinaryRun run = runBinary(scratch.dir(), {"--export", "end.png", "--keys", "{Enter}", "missing.dat"});
    EXPECT_EQ(run.exitStatus, 3) << "no chart was shown";
    expectSixteenColourPng(scratch.dir() / "end.png", 720, 400);
    EXPECT_NE(run.out.find("MOLVEN"), std::string::npos);
}

}  // namespace
}  // namespace molven::e2e
