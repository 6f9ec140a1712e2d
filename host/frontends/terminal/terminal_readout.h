#pragma once
// The point under the pointer, named in the terminal's title: moves are
// reported while a chart is shown as a picture (sixel, kitty or half
// blocks) and the terminal can report them; near a drawn point the title
// reads "MOLVEN - CASHIN.DAT - 87, point 5: 5", and elsewhere it is the
// terminal's own again. Nothing is drawn into the picture. What it changed
// is given back by the bytes of giveBack().
#include <optional>
#include <string>
#include <string_view>

#include "host/frontends/terminal/pointer_modes.h"
#include "host/frontends/terminal/pointer_place.h"
#include "screen/chart_geometry.h"

namespace molven {

class TerminalReadout {
public:
    void setModes(const PointerModes& modes) { modes_ = modes; }
    void fileLoaded(std::string_view fileName) { fileName_ = fileName; }
    void chartShown(const ChartGeometry& chart);
    void chartGone();
    // Where the screen's picture is now, and the units reports come in;
    // an empty place for a screen that is not a picture.
    void placed(const PicturePlace&, const PointerUnits&);
    void pointerMoved(const TerminalPointer& pointer) { pointer_ = pointer; }

    // The bytes that bring the terminal to what is now wanted: reports
    // turned on or off, the title set or given back; none when nothing
    // changed.
    void appendChanges(std::string& out);
    // What gives the terminal its modes and title back as they were found.
    std::string giveBack() const;
    // The terminal was given back (a stop): nothing of the program's is in it.
    void givenBack();

private:
    std::optional<std::string> readout() const;

    PointerModes modes_;
    std::string fileName_;
    ChartGeometry chart_;
    bool chartOnScreen_ = false;
    PicturePlace place_;
    PointerUnits units_;
    std::optional<TerminalPointer> pointer_;  // the last report while reports are on
    bool reporting_ = false;                  // the terminal reports moves
    bool titlePushed_ = false;                // the terminal's own title is saved on its stack
    std::string titleShown_;
};

}  // namespace molven
