#include "host/frontends/web/data_file_facts.h"

#include <cstdio>

#include "app/data_file.h"
#include "app/field_reader.h"
#include "app/find_mode.h"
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
    for (int field = 0; field < 3; ++field) readNumberField(&file, skipped);
    readTextField(&file, facts.heading);
}

std::string utf8OfCp437(std::string_view text) {
    std::string utf8;
    for (const char c : text) appendUtf8(utf8, cp437ToUnicode(static_cast<std::uint8_t>(c)));
    return utf8;
}

std::int16_t shownModeOn(DisplayClass displayClass, std::int16_t scrnMode) {
    if (scrnMode != 0) return displayCanShow(displayClass, scrnMode) ? scrnMode : 0;
    for (const std::int16_t candidate : kModeCandidates)
        if (candidate != 0 && displayCanShow(displayClass, candidate)) return candidate;
    return 0;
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

DataFileFacts readDataFileFacts(const std::string& name) {
    DataFileFacts facts;
    std::unique_ptr<DataFile> file;
    try {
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

std::vector<ClassFit> classFits(std::int16_t scrnMode) {
    std::vector<ClassFit> fits;
    for (const DisplayClass displayClass : displayClasses())
        fits.push_back({displayClass, shownModeOn(displayClass, scrnMode)});
    return fits;
}

std::string factsJson(const DataFileFacts& facts) {
    std::string json = std::string("{\"opened\":") + (facts.opened ? "true" : "false");
    json += ",\"mode\":" + std::to_string(facts.scrnMode);
    json += ",\"heading\":" + jsonString(utf8OfCp437(facts.heading));
    json += ",\"fits\":{";
    bool first = true;
    for (const ClassFit& fit : classFits(facts.scrnMode)) {
        if (!first) json += ',';
        first = false;
        json += jsonString(displayClassName(fit.displayClass)) + ":" + std::to_string(fit.shownMode);
    }
    return json + "}}";
}

std::string displayTableJson() {
    std::string json = "{\"classes\":[";
    bool firstClass = true;
    for (const DisplayClass displayClass : displayClasses()) {
        if (!firstClass) json += ',';
        firstClass = false;
        json += "{\"name\":" + jsonString(displayClassName(displayClass)) + ",\"modes\":[";
        bool firstMode = true;
        for (int mode = 0; mode <= kHighestMode; ++mode) {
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
        if (candidate == 0) continue;
        if (!firstCandidate) json += ',';
        firstCandidate = false;
        json += std::to_string(candidate);
    }
    return json + "]}";
}

}  // namespace molven
