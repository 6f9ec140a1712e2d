#pragma once
// The console in a terminal: keys from the terminal's bytes (after any
// --keys), text screens as text, graphics screens as pictures, the bell as
// BEL, tones on the sound device when there is one (and traced), the point
// under the pointer in the title while a chart is shown. A signal or a lost
// terminal ends the run; the terminal is put back as it was whatever the
// ending.
#include <chrono>
#include <string>
#include <vector>

#include "host/frontends/terminal/cell_grid_writer.h"
#include "host/frontends/terminal/kitty_encoder.h"
#include "host/frontends/terminal/screen_cells.h"
#include "host/frontends/terminal/sixel_encoder.h"
#include "host/frontends/terminal/terminal_capabilities.h"
#include "host/frontends/terminal/terminal_input.h"
#include "host/frontends/terminal/terminal_link.h"
#include "host/frontends/terminal/terminal_readout.h"
#include "host/sound/module_speaker.h"
#include "host/frontends/terminal/terminal_graphics.h"
#include "host/shared/run_options.h"
#include "host/shared/run_trace.h"
#include "screen/console_port.h"
#include "screen/render.h"
#include "screen/sharp_scale.h"

namespace molven {

class TerminalPort : public ConsolePort {
public:
    TerminalPort(RunTrace& trace, TerminalGraphics graphics) : trace_(trace), asked_(graphics) {}

    // Takes the terminal and asks it what it can show.
    bool open(std::string& error);
    // Shows the last screen and gives the terminal back.
    void finish(Display&);

    void keyRequested(const Display&, KeyWait) override;
    void waitForKeys(Display&, KeyWait) override;
    void pollKeys(Display&) override;
    void waitForTones(Display&) override;
    void queueTone(int frequency, int steps) override;
    void stopTone() override { speaker_.silence(); }
    void bell() override;
    void modeChanged(int mode) override;
    void faultRaised(int number) override;
    void busy(Display&) override;
    void dataFileLoaded(std::string_view fileName) override { readout_.fileLoaded(fileName); }
    void chartShown(const ChartGeometry& chart) override { readout_.chartShown(chart); }

private:
    void askCapabilities(const std::string& query);
    // Takes what the terminal sent; throws ProgramEnd for a signal or a lost terminal.
    void handleWake(Display*, const TerminalWake&, std::string& bytes, bool timedOut);
    void takeInputs(Display*, bool noMoreComing);
    void takeEarlyKeys(Display&);
    void layOut();
    int kindFor(const Display&) const;  // a ShownKind value
    void show(const Display&);
    void appendTextScreen(const Display&, std::string& frame);
    void appendSizeNeeded(const Display&, std::string& frame);
    void appendBlocks(const Display&, std::string& frame);
    void appendPicture(const Display&, std::string& frame);
    void appendChangedSixelRows(std::string& frame);
    void leaveKind(int kind, std::string& frame);
    void appendCursor(const Display&, std::string& frame);
    void placeReadout(const PicturePlace&);
    void updateReadout();
    ColourDepth textDepth() const { return textColourDepth(capabilities_); }
    ColourDepth blockDepth() const { return capabilities_.depth; }

    RunTrace& trace_;
    TerminalGraphics asked_;
    TerminalGraphics graphics_ = TerminalGraphics::Blocks;
    TerminalLink device_;
    TerminalInputParser parser_;
    ModuleSpeaker speaker_;
    TerminalCapabilities capabilities_;
    bool graphicsChosen_ = false;   // the wait for the answers is over
    bool answersCameLate_ = false;  // the last of them came after it
    bool limitAnswered_ = false;    // the graphics limit, asked again after a resize, came
    TerminalSize size_;
    std::vector<KeyEvent> early_;  // typed while the terminal was asked

    // What the terminal shows now.
    int shownKind_ = -1;  // a ShownKind value
    CellGridWriter cellWriter_;
    std::vector<TerminalCell> cells_;
    std::vector<TerminalCell> screenCells_;  // the whole text screen, of which cells_ shows a view
    int textFirstRow_ = 1;
    BlockPicture blocks_;
    IndexedImage native_;
    SharpScaler scaler_;
    // The picture before a sixel picture's whole-factor enlargement (factor_).
    ScaledPicture scaled_, sentScaled_;  // sentScaled_ 0 wide: nothing sent
    int factor_ = 1, sentFactor_ = 1;
    ColourNumbering numbering_;
    NumberedPicture sixel_, sentSixel_;
    SixelEncoder sixelEncoder_;
    KittyEncoder kitty_;
    std::string sizeNeededShown_;
    bool cursorShown_ = false;
    int cursorRow_ = 0, cursorColumn_ = 0;
    bool cursorInsert_ = false;
    std::chrono::steady_clock::time_point lastShown_{};
    TerminalReadout readout_;
};

}  // namespace molven
