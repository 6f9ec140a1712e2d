// The chart's keys: which act, which only sound the tone, and what every
// redraw keeps.
#include <gtest/gtest.h>

#include <pthread.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/key_loop.h"
#include "app/model/chart_fixture.h"
#include "app/model/chart_model.h"
#include "app/model/picture_compare.h"
#include "support/scratch_folder.h"

namespace molven {
namespace {

using chart_model::Canvas;
using chart_model::Chart;
using chart_test::ChartRun;

// Feeds queued keys to the chart's key loop and compares what is left behind: pixels, port events,
// scale, visible years and unread keys. A run ends by itself when the queue is empty, so
// KeysExhausted is the normal result for keys that do not end the program. Expected pictures come
// from two sources: a second run with other keys, or the separate chart model, which is given the
// same data and told the same changes. The model's drawing steps must follow the order of the
// keys, since a line drawn later covers what lies under it.
const std::string ShortTone = "tone 500 16";  // 500 Hz for half a clock tick

// Year 2, for example, gives 6, 18, -999, 4, 9, 11. The last two points are the same in all years,
// so the lines share pixels there and the picture depends on the order in which they are drawn or
// erased.
std::vector<std::vector<std::int16_t>> yearsOf(int count) {
    std::vector<std::vector<std::int16_t>> years;
    for (int year = 0; year < count; ++year)
        years.push_back({std::int16_t(year * 3), std::int16_t(20 - year), -999, std::int16_t(year * 2), 9, 11});
    return years;
}

// Copies the loaded data into the model, with both the years and the points running to their last
// one inclusive. Visibility, grid colour and base line keep the model's defaults; a test that
// presses keys for them sets them itself.
Chart modelOf(const ChartData& data, int mode) {
    Chart chart{chart_model::modeGeometry(mode), data.firstYear, {}, data.heading.text()};
    for (int year = data.firstYear; year <= data.lastYear; ++year) {
        chart.values.emplace_back();
        for (int point = 1; point <= data.numPoints; ++point) chart.values.back().push_back(data.value(year, point));
    }
    return chart;
}

// Holds copies, because the ChartRun they are taken from is gone when runKeys returns.
struct Outcome {
    EndReason end;
    std::vector<std::uint8_t> pixels;
    std::vector<std::string> events;
    ChartScale scale;
    std::vector<std::int16_t> visible;
    std::size_t keysLeft;
    long textScreenWaits;  // key prompts of the help pages and the listing
};

// Each call starts a fresh chart, so no key's effect reaches the next call and two outcomes differ
// only through their keys, data or mode. The values returned must stay in the order of Outcome's
// fields.
Outcome runKeys(const ChartData& data, const std::vector<KeyEvent>& keys, std::int16_t mode = 12) {
    ChartRun run(data, mode);
    for (const KeyEvent& key : keys) run.queue(key);
    const EndReason end = run.run();
    return {end,
            run.display.pixels,
            run.port.events,
            run.program.scale,
            run.program.data.yearVisible,
            run.display.keys.size(),
            std::count(run.port.keyRequests.begin(), run.port.keyRequests.end(), KeyWait::AnyKey)};
}

std::vector<KeyEvent> typed(std::string_view text) {
    std::vector<KeyEvent> keys;
    for (const char c : text) keys.push_back(KeyEvent::character(std::uint8_t(c)));
    return keys;
}

// Counts exact matches only, so faults and other sounds in the event list do not add to the
// number.
int tones(const Outcome& o) { return int(std::count(o.events.begin(), o.events.end(), ShortTone)); }

bool sameScale(const ChartScale& a, const ChartScale& b) {
    return a.bottom == b.bottom && a.bottomIsZero == b.bottomIsZero && a.gridColor == b.gridColor && a.tick == b.tick;
}

TEST(ChartKeys, OtherKeysSoundOneToneAndChangeNothing) {
    const ChartData data = chart_test::chartData(0, 87, chart_test::CashInValues, "Cash In");
    // The chart with no key pressed serves as the reference for all the cases.
    const Outcome before = runKeys(data, {});
    struct Case {
        const char* name;
        KeyEvent key;
        int tones;
    };
    // The shifted digits listed here are the ones that stand for no year; ! @ # $ % are year keys
    // and are tested further down. The last case is the only one that stays silent.
    const Case cases[] = {
        {"Up", KeyEvent::extended(0x48), 1},
        {"F1", KeyEvent::extended(0x3B), 1},
        {"Home", KeyEvent::extended(0x47), 1},
        {"Del", KeyEvent::extended(0x53), 1},
        {"Alt-H", KeyEvent::extended(0x23), 1},
        {"Alt-G", KeyEvent::extended(0x22), 1},
        {"Ctrl-C", KeyEvent::character(3), 1},
        {"Break", KeyEvent::breakKey(), 1},
        {"x", KeyEvent::character('x'), 1},
        {"^ (shifted 6)", KeyEvent::character('^'), 1},
        {"( (shifted 9)", KeyEvent::character('('), 1},
        {") (shifted 0)", KeyEvent::character(')'), 1},
        {"code 199", KeyEvent::character(199), 1},
        {"Enter", KeyEvent::character(13), 1},
        {"unrecognised extended key", KeyEvent::extended(0x01), 0},
    };
    for (const Case& c : cases) {
        const Outcome after = runKeys(data, {c.key});
        EXPECT_EQ(after.end, EndReason::KeysExhausted) << c.name;
        EXPECT_EQ(tones(after), c.tones) << c.name;
        EXPECT_EQ(after.pixels, before.pixels) << c.name;
        EXPECT_TRUE(sameScale(after.scale, before.scale)) << c.name;
        EXPECT_EQ(after.visible, before.visible) << c.name;
    }
}

TEST(ChartKeys, LowerCaseActsLikeCapitals) {
    const auto listing = testing::programScratch().path("key-loop-listing.dat");
    // F reads this file again from disk, while the chart itself is drawn from the values built in
    // memory, so the two need not agree.
    std::ofstream(listing) << "0, 12, 87, 88, \"Cash In\"\r\n1, 2\r\n";
    ChartData data = chart_test::chartData(0, 87, chart_test::CashInValues, "Cash In");
    data.fileName = listing.string();
    // H and F show their text screens, whose key prompts take the x keys.
    for (const char* keys : {"g", "s", "h xx", "f x", "e", "gs1"}) {
        std::string capitals = keys;
        std::transform(capitals.begin(), capitals.end(), capitals.begin(),
                       [](char c) { return char(std::toupper(c)); });
        // The blanks in the key lists only set off the keys that answer prompts. Typed as they
        // are, they would count as keys of their own.
        const auto withoutBlanks = [](std::string text) {
            std::erase(text, ' ');
            return text;
        };
        const Outcome lower = runKeys(data, typed(withoutBlanks(keys)));
        const Outcome upper = runKeys(data, typed(withoutBlanks(capitals)));
        EXPECT_EQ(lower.end, upper.end) << keys;
        EXPECT_EQ(lower.pixels, upper.pixels) << keys;
        EXPECT_EQ(lower.events, upper.events) << keys;
        EXPECT_TRUE(sameScale(lower.scale, upper.scale)) << keys;
        EXPECT_EQ(lower.visible, upper.visible) << keys;
        // Without this check the comparisons above would also hold if both spellings were refused
        // with a tone.
        EXPECT_EQ(tones(lower), 0) << keys;
    }
    EXPECT_EQ(runKeys(data, typed("hxx")).textScreenWaits, 2) << "two help pages";
    EXPECT_EQ(runKeys(data, typed("fx")).textScreenWaits, 1) << "the listing";
    EXPECT_EQ(runKeys(data, typed("g")).scale.gridColor, 7);
    // True is held as -1 and false as 0, as with the visible flags, so one press gives -1 and a
    // second gives 0 again.
    EXPECT_EQ(runKeys(data, typed("s")).scale.bottomIsZero, -1);
    std::filesystem::remove(listing);
}

TEST(ChartKeys, EAndEscEndTheRun) {
    const ChartData data = chart_test::chartData(0, 87, chart_test::CashInValues, "Cash In");
    for (const std::uint8_t key : {std::uint8_t('E'), std::uint8_t('e'), std::uint8_t(27)}) {
        // The 1 behind the ending key would hide the first year if it were read; both the count of
        // keys left and the flags show that it was not.
        const Outcome o = runKeys(data, {KeyEvent::character(key), KeyEvent::character('1')});
        EXPECT_EQ(o.end, EndReason::Orderly) << int(key);
        EXPECT_EQ(o.keysLeft, 1u) << "no key is read after the end";
        EXPECT_EQ(o.visible, (std::vector<std::int16_t>{-1, -1}));
    }
}

TEST(ChartKeys, YearKeysBeyondTheFilesYearsGiveTheTone) {
    const ChartData data = chart_test::chartData(0, 80, yearsOf(3), "Three");
    const Outcome before = runKeys(data, {});
    // These twelve keys ask for years 4 to 15: 0 stands for the tenth and ! to % for the eleventh
    // to fifteenth, while the file has only three.
    for (const char key : std::string_view("4567890!@#$%")) {
        const Outcome o = runKeys(data, typed(std::string(1, key)));
        EXPECT_EQ(tones(o), 1) << key;
        EXPECT_EQ(o.pixels, before.pixels) << key;
        EXPECT_EQ(o.visible, before.visible) << key;
    }
    const Outcome toggled = runKeys(data, typed("123"));
    EXPECT_EQ(tones(toggled), 0);
    EXPECT_EQ(toggled.visible, (std::vector<std::int16_t>{0, 0, 0}));
    Chart chart = modelOf(data, 12);
    Canvas expected = chart_model::drawChart(chart);
    // Hiding a year draws its line again in colour 0, which also wipes pixels shared with other
    // lines. The expected picture is therefore a full chart with the years erased one by one in
    // key order, not a chart drawn without them.
    for (std::size_t year = 0; year < 3; ++year) chart_model::drawYearOver(expected, chart, year, 0);
    ChartRun run(data, 12);
    run.queue("123");
    run.run();
    EXPECT_TRUE(chart_model::samePicture(run.display, expected));
}

TEST(ChartKeys, EveryYearKeyWithFifteenYears) {
    const ChartData data = chart_test::chartData(0, 80, yearsOf(15), "Fifteen");
    // The position in this text gives the year: the key 0 at index 9 is year 10 and % at index 14
    // is year 15.
    const std::string_view yearKeys = "1234567890!@#$%";
    for (std::size_t index = 0; index < yearKeys.size(); ++index) {
        EXPECT_EQ(yearKeyIndex(std::uint8_t(yearKeys[index])), int(index) + 1);
        ChartRun run(data, 12);
        // The first press hides the year and the second shows it again.
        run.queue(std::string(2, yearKeys[index]));
        run.run();
        EXPECT_EQ(run.program.lineColor, int(index) + 1) << yearKeys[index] << ": shown again in its own colour";
        Chart chart = modelOf(data, 12);
        Canvas expected = chart_model::drawChart(chart);
        chart_model::drawYearOver(expected, chart, index, 0);
        // The line shown again lies on top of the others, so the picture can differ from the
        // untouched chart where lines share pixels. The colour is the year's number, as in 3 for
        // the key 3.
        chart_model::drawYearOver(expected, chart, index, int(index) + 1);
        EXPECT_TRUE(chart_model::samePicture(run.display, expected)) << yearKeys[index];
    }
    ChartRun hidden(data, 12);
    hidden.queue("%");
    hidden.run();
    EXPECT_EQ(hidden.program.data.yearVisible.back(), 0);
    EXPECT_EQ(hidden.program.lineColor, 0) << "erased in colour 0";
}

// H and F draw the chart again from scratch with the years, grid and base
// line as the keys left them.
TEST(ChartKeys, TextScreensKeepTheChartsState) {
    const auto listing = testing::programScratch().path("key-loop-state.dat");
    std::ofstream(listing) << "0, 12, 87, 88, \"Cash In\"\r\n";
    ChartData data = chart_test::chartData(0, 87, chart_test::CashInValues, "Cash In");
    data.fileName = listing.string();
    for (const char* keys : {"2GSHxx", "2GSFx", "2GSHxxFx"}) {
        ChartRun run(data, 9);
        run.queue(keys);
        EXPECT_EQ(run.run(), EndReason::KeysExhausted) << keys;
        Chart chart = modelOf(data, 9);
        // The full redraw leaves the hidden year out from the start, so the model draws it that
        // way too, with no pixels wiped from the first year's line or the grid.
        chart.visible = {true, false};
        chart.gridColour = 7;
        chart.bottomAtZero = true;
        EXPECT_TRUE(chart_model::samePicture(run.display, chart_model::drawChart(chart))) << keys;
    }
    std::filesystem::remove(listing);
}

// A named mode that refuses text colours ends at the first legend year with
// the error screen.
TEST(ChartKeys, NamedModeTwoEndsAtTheFirstLegendColour) {
    ChartRun run(chart_test::chartData(2, 87, chart_test::CashInValues, "Cash In"), 2, DisplayClass::Cga);
    // The key answers the error screen, which is why the run ends as Orderly and not as
    // KeysExhausted.
    run.queue("x");
    EXPECT_EQ(run.run(), EndReason::Orderly);
    EXPECT_EQ(std::count(run.port.events.begin(), run.port.events.end(), "fault 5"), 1);
}

// Ten thousand S presses on a thread with a small stack: a redraw that
// called itself would run out of it.
TEST(ChartKeys, RedrawsDoNotDeepenTheStack) {
    struct Job {
        // Built on the test's own thread, so the small stack carries only the run. ScrnMode 0 lets
        // the faults of mode 2's refused text colours pass; with a named mode the run would end at
        // the first of them.
        ChartRun run{chart_test::chartData(0, 87, {{5, 9}}, "S"), 2, DisplayClass::Cga};
        EndReason end = EndReason::Orderly;
    } job;
    job.run.queue(std::string(10000, 'S'));
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    // 262144 bytes for 10000 presses leave about 26 bytes for each, less than nested redraw calls
    // would need.
    pthread_attr_setstacksize(&attributes, 256 * 1024);
    pthread_t thread;
    // A failed start must leave the test here, since there would be no thread to join.
    ASSERT_EQ(pthread_create(
                  &thread, &attributes,
                  [](void* job) -> void* {
                      static_cast<Job*>(job)->end = static_cast<Job*>(job)->run.run();
                      return nullptr;
                  },
                  &job),
              0);
    // The thread writes to job, which lives in this function, so it has to be finished before the
    // results are read and before the function returns.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
    EXPECT_EQ(job.end, EndReason::KeysExhausted);
    EXPECT_EQ(job.run.program.scale.bottomIsZero, 0) << "an even number of S presses";
    // One request for each S and a last one that finds the queue empty.
    EXPECT_EQ(job.run.port.keyRequests.size(), 10001u);
}

}  // namespace
}  // namespace molven
