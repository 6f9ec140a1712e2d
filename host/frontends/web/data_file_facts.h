#pragma once
// What the page and its gallery say about a data file before it is run:
// its screen mode and heading as the program reads them, and which display
// classes show its chart, in which mode.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "screen/display.h"

namespace molven {

struct DataFileFacts {
    bool opened = false;        // false: no such file, or one the file system refuses
    std::int16_t scrnMode = 0;  // 0 also when the field cannot be read, as in a run
    std::string heading;        // as read (code page 437); empty when it cannot be read
};

DataFileFacts readDataFileFacts(const std::string& name);

struct ClassFit {
    DisplayClass displayClass;
    int shownMode;  // the mode the chart is drawn in; 0: a run on this class does not reach the chart
    int fault;      // the fault that stopped it there, if any
};

// Every display class with what a run of the program on it does with the
// file (the command tail `name`): the chart in a mode, or a screen before it.
std::vector<ClassFit> classFits(const std::string& name);

// As JSON, for the page's script and the gallery's maker:
//   {"opened":true,"mode":9,"heading":"Cash In","fits":{"mda":0,...,"vga":9},
//    "faults":{"mda":5,...,"vga":0},"faultTexts":{"5":"Illegal function call"}}
// with the heading in UTF-8.
std::string factsJson(const DataFileFacts&, const std::vector<ClassFit>&);
// The display-class table and the modes tried for ScrnMode 0:
//   {"classes":[{"name":"mda","modes":[0]},...],"modeCandidates":[12,9,2]}
std::string displayTableJson();

// A JSON string of UTF-8 text, quotes and all.
std::string jsonString(std::string_view utf8);

}  // namespace molven
