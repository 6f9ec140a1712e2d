/*
 * Gathers what a data file's header says and how each display class fares with the file, and
 * writes it as JSON put together by hand. readDataFileFacts() reads the header, classFits() probes
 * the first screen once for each class, and factsJson() joins the two results; displayTableJson()
 * needs no file. Names, titles, headings and fault texts pass through jsonString(), which takes
 * UTF-8, so the heading is converted from code page 437 first.
 */
#include "host/frontends/web/data_file_facts.h"

#include <algorithm>
#include <cstdio>

#include "app/bounded_text.h"
#include "app/data_file.h"
#include "app/field_reader.h"
#include "app/find_mode.h"
#include "app/loading.h"
#include "host/frontends/web/first_screen_probe.h"
#include "screen/cp437.h"
#include "screen/fault.h"
#include "screen/graphics_mode.h"

namespace molven {
namespace {

constexpr int kHighestMode = 13;

// The header is read as the start-up reads it: ScrnMode first, and a fault
// anywhere leaves the fields after it unread.
void readHeaderFields(DataFile& file, DataFileFacts& facts) {
    std::int16_t skipped = 0;
    readNumberField(&file, facts.scrnMode);
    // The three fields between are read only to bring the reader to the heading; their values are
    // dropped.
    for (int field = 0; field < 3; ++field) readNumberField(&file, skipped);
    BoundedText heading;
    readTextField(&file, heading);
    // A heading too long to be kept whole is too long to show beside a picture.
    if (heading.isWhole()) facts.heading = heading.text();
}

std::string utf8OfCp437(std::string_view text) {
    std::string utf8;
    for (const char c : text) appendUtf8(utf8, cp437ToUnicode(static_cast<std::uint8_t>(c)));
    return utf8;
}

}  // namespace

std::string jsonString(std::string_view utf8) {
    std::string text = "\"";
    for (const char c : utf8) {
        if (c == '"' || c == '\\') {
            text += '\\';
            text += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            text += escaped;
        } else {
            text += c;
        }
    }
    return text + "\"";
}

// A file that is not found or cannot be opened gives the default facts with opened false. A fault
// later, in the header, leaves opened true and the fields not reached at their defaults.
DataFileFacts readDataFileFacts(const std::string& name) {
    DataFileFacts facts;
    std::unique_ptr<DataFile> file;
    try {
        // An empty file is one the program does not find.
        if (!fileExists(name)) return facts;
        file = DataFile::open(name);
    } catch (const Fault&) {
        return facts;
    }
    facts.opened = true;
    try {
        readHeaderFields(*file, facts);
    } catch (const Fault&) {
        // As in a run: what was read before the fault stands.
    }
    return facts;
}

std::vector<ClassFit> classFits(const std::string& name) {
    std::vector<ClassFit> fits;
    for (const DisplayClass displayClass : displayClasses()) {
        const FirstScreen first = probeFirstScreen(displayClass, name);
        // Mode 0 stands for no chart on the first screen; the fault number is kept beside it
        // either way.
        fits.push_back({displayClass, first.chart ? first.mode : 0, first.fault});
    }
    return fits;
}

// Expects one fit for each class, as the class names become the keys of both "fits" and "faults".
// With no fits, as for a file that was not opened, the three objects are written empty.
std::string factsJson(const DataFileFacts& facts, const std::vector<ClassFit>& fits) {
    std::string json = std::string("{\"opened\":") + (facts.opened ? "true" : "false");
    json += ",\"mode\":" + std::to_string(facts.scrnMode);
    json += ",\"heading\":" + jsonString(utf8OfCp437(facts.heading));
    std::string shown, faults;
    // Both lists are filled in one pass, so they have the same keys in the same order.
    for (const ClassFit& fit : fits) {
        const std::string name = jsonString(displayClassName(fit.displayClass)) + ":";
        shown += (shown.empty() ? "" : ",") + name + std::to_string(fit.shownMode);
        faults += (faults.empty() ? "" : ",") + name + std::to_string(fit.fault);
    }
    std::string texts;
    std::vector<int> told;
    for (const ClassFit& fit : fits) {
        // Each fault's text is written once: two classes with the same fault have an entry each in
        // "faults" but share one in "faultTexts". Fault 0 means none and has no text.
        if (fit.fault == 0 || std::find(told.begin(), told.end(), fit.fault) != told.end()) continue;
        told.push_back(fit.fault);
        // The number is put in quotes here because a JSON key must be a string, while in "faults"
        // it is a plain number.
        texts += (texts.empty() ? "\"" : ",\"") + std::to_string(fit.fault) + "\":" + jsonString(faultText(fit.fault));
    }
    return json + ",\"fits\":{" + shown + "},\"faults\":{" + faults + "},\"faultTexts\":{" + texts + "}}";
}

std::string displayTableJson() {
    std::string json = "{\"classes\":[";
    bool firstClass = true;
    for (const DisplayClass displayClass : displayClasses()) {
        if (!firstClass) json += ',';
        firstClass = false;
        json += "{\"name\":" + jsonString(displayClassName(displayClass)) +
                ",\"title\":" + jsonString(displayClassTitle(displayClass)) + ",\"modes\":[";
        bool firstMode = true;
        for (int mode = 0; mode <= kHighestMode; ++mode) {
            // A mode is passed over before the comma is decided. Commas go in front of an element,
            // so skipped modes leave none behind: if only 0 and 2 can be shown, the list is 0,2.
            if (!displayCanShow(displayClass, mode)) continue;
            if (!firstMode) json += ',';
            firstMode = false;
            json += std::to_string(mode);
        }
        json += "]}";
    }
    json += "],\"modeCandidates\":[";
    bool firstCandidate = true;
    for (const std::int16_t candidate : kModeCandidates) {
        // Passed over before firstCandidate is touched, so a 0 at the head of the list leaves no
        // leading comma.
        if (candidate == 0) continue;
        if (!firstCandidate) json += ',';
        firstCandidate = false;
        json += std::to_string(candidate);
    }
    return json + "]}";
}

}  // namespace molven
