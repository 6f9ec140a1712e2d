/*
 * Checks that a data file can be used, then reads it in two stages over one open file. readHeader
 * opens it and fills the fields that give the size of the tables; loadValues needs those to create
 * the tables, reads the values year by year and closes the file.
 */
#include "app/loading.h"

#include <cstdint>
#include <new>

#include "app/data_file.h"
#include "app/data_file_open.h"
#include "app/field_reader.h"
#include "app/program.h"
#include "app/regular_file.h"
#include "screen/console_port.h"

namespace molven {
namespace {

constexpr std::int64_t MaxValuesBytes = 65536;
constexpr std::int64_t BytesPerCell = 2;

void createValues(ChartData& data) {
    // Cleared before anything can fail, so that after a fault requireTable refuses the table.
    data.valuesCreated = false;
    data.values.clear();
    const std::int64_t years = data.yearCount();
    if (data.numPoints < 1 || years < 1) raiseFault(fault::SubscriptOutOfRange);
    const std::int64_t cells = years * data.numPoints;
    // The limit allows 32768 cells: 15 years of 2184 points take 65520 bytes and pass, while 2185
    // points take 65550 and raise the fault.
    if (cells * BytesPerCell > MaxValuesBytes) raiseFault(fault::SubscriptOutOfRange);
    try {
        data.values.assign(std::size_t(cells), 0);
    } catch (const std::bad_alloc&) {
        raiseFault(fault::OutOfMemory);
    }
    data.valuesCreated = true;
}

void createYearVisible(ChartData& data) {
    data.yearVisibleCreated = false;
    data.yearVisible.clear();
    if (data.yearCount() < 1) raiseFault(fault::SubscriptOutOfRange);
    data.yearVisible.assign(std::size_t(data.yearCount()), 0);
    data.yearVisibleCreated = true;
}

// A table that was never created answers every use with "Subscript out of
// range", so the step that uses it is passed over without touching it (or
// the file).
void requireTable(bool created) {
    if (!created) raiseFault(fault::SubscriptOutOfRange);
}

}  // namespace

bool fileExists(const std::string& name) {
    try {
        const FileDescriptor file = openRegularFile(name);
        // An empty file counts as missing, so the user is told that it was not found.
        return fileLength(file) > 0;
    } catch (const Fault& refusal) {
        if (refusal.number == fault::FileNotFound) return false;
        throw;
    }
}

void readHeader(Program& p) {
    ChartData& data = p.data;
    step(p, [&] { openDataFile(p, data.fileName); });
    // The reads follow the order of the fields in the file. A fault in one leaves the step, and
    // the fields after it keep their old values.
    step(p, [&] {
        readNumberField(p.dataFile.get(), data.scrnMode);
        readNumberField(p.dataFile.get(), data.numPoints);
        readNumberField(p.dataFile.get(), data.firstYear);
        readNumberField(p.dataFile.get(), data.lastYear);
        readTextField(p.dataFile.get(), data.heading);
    });
}

void loadValues(Program& p) {
    ChartData& data = p.data;
    step(p, [&] { createValues(data); });
    step(p, [&] { createYearVisible(data); });
    // In int, so that loops up to 32767 end.
    for (int year = data.firstYear; year <= data.lastYear; ++year) {
        step(p, [&] {
            requireTable(data.yearVisibleCreated);
            data.visible(year) = -1;
        });
        for (int point = 1; point <= data.numPoints; ++point) {
            // One step for each value: a field such as 40000 is consumed before its Overflow is
            // raised, so its cell keeps the 0 from createValues and the next read starts at the
            // next field.
            step(p, [&] {
                requireTable(data.valuesCreated);
                readNumberField(p.dataFile.get(), data.value(year, point));
            });
        }
    }
    step(p, [&] { p.dataFile.reset(); });
}

}  // namespace molven
