#pragma once
// The versions of a data file that the --watch tests save one after the
// other while the program shows it, with the keys that bring a fresh
// headless run of each to the chart the watching run must show.

namespace molven::e2e {

// The first version: years 87 and 88; the keys hide 88 and turn the grid on.
inline constexpr const char* kStartKeys = "2G";
inline const char* const kFirst =
    "9, 12, 87, 88, \"Cash In\"\n"
    "1, 2, -3, -999, 5, 6, 7, 8, 9, 10, 11, 12\n"
    "13, 14, 15, 16, 17, 18, -999, 20, -21, 22, 23, 24\n";

struct Version {
    const char* name;
    const char* text;
    // The keys that bring a fresh start of the headless run to the same
    // chart, ending in a full redraw (S twice gives the first scale back);
    // null for a version that shows the error screen.
    const char* headlessKeys;
};

// 88 stays hidden wherever it stands in the file: second year, then through
// a broken version, then first year.
inline const Version kVersions[] = {
    {"three years",
     "9, 12, 87, 89, \"Cash Out\"\n"
     "3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8\n"
     "9, 7, 9, 3, 2, 3, 8, 4, 6, 2, 6, 4\n"
     "33, 8, 32, 7, 9, 5, 0, 2, 8, 8, 4, 19\n",
     "2GSS"},
    {"too few values", "9, 12, 87, 89, \"Broken\"\n1, 2, 3\n", nullptr},
    {"88 first",
     "9, 6, 88, 90, \"Later\"\n"
     "10, 20, 30, 40, 50, 60\n"
     "-5, 15, -25, 35, -45, 55\n"
     "7, 7, 7, -999, 7, 7\n",
     "1GSS"},
};

}  // namespace molven::e2e
