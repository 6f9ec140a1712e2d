/*
 * Loads a data file and draws its chart once, inside a constructor, so that the display is ready
 * when the object exists. A ProgramEnd thrown on the way is swallowed and leaves ok false.
 */
#pragma once
// A chart loaded and drawn as the program draws it, on a silent console.
#include <filesystem>
#include <sstream>

#include "app/chart.h"
#include "app/loading.h"
#include "app/program.h"
#include "app/redraw.h"
#include "screen/graphics_mode.h"
#include "screen/program_end.h"
#include "screen/silent_port.h"

namespace molven::bench {

struct DrawnChart {
    // The order of these members matters: display is built on port, and program on display and
    // console.
    SilentPort port;
    Display display = makeDisplay(DisplayClass::Vga, port);
    std::ostringstream console;
    Program program{display, console};
    bool ok = false;

    explicit DrawnChart(const std::filesystem::path& file) {
        try {
            program.data.fileName = file.string();
            readHeader(program);
            loadValues(program);
            setUpScale(program);
            program.activeMode = program.data.scrnMode;
            redraw(program);
            ok = true;
        } catch (const ProgramEnd&) {}
    }
};

}  // namespace molven::bench
