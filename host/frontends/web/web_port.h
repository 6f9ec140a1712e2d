#pragma once
// The console on a web page: keys from the page's key events (after any
// start keys), tones through the page's audio, the screen on its canvas
// with what blinks in layers above it.
// The program's waits suspend it until the page has a key for it; a page
// that starts another run ends this one at its next wait.
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "screen/console_port.h"
#include "screen/display.h"
#include "screen/key_event.h"
#include "screen/render.h"

#include "host/frontends/web/shot_album.h"

namespace molven {

class WebPort : public ConsolePort {
public:
    // `typed`: where the page's key handler leaves translated keys; `shots`:
    // where the shots go when the page keeps them.
    WebPort(std::deque<KeyEvent>& typed, ShotAlbum& shots);

    void keyRequested(const Display&, KeyWait) override;
    void waitForKeys(Display&, KeyWait) override;
    void pollKeys(Display&) override;
    void waitForTones(Display&) override;
    void queueTone(int frequency, int steps) override;
    void stopTone() override;
    void bell() override;
    void modeChanged(int mode) override;
    void faultRaised(int number) override;
    void busy(Display&) override;
    void dataFileLoaded(std::string_view fileName) override;
    void chartShown(const ChartGeometry&) override;

    // The run is over: its last shot and the closing line of the events.
    void finish(const Display&);

private:
    void show(const Display&);
    void showPicture(const Display&, bool still);
    void showStill(const Display&);
    void logShot();
    void keepShot(const Display&);
    void letPageRun(const Display&);
    void suspended();
    void mirrorText(const Display&, KeyWait);

    std::deque<KeyEvent>& typed_;
    ShotAlbum& shots_;
    IndexedImage indexed_;
    int shotCount_ = 0;
    std::string mirroredText_;    // the text screen the live region last took
    std::string mirroredAround_;  // the same without the cursor's row
    bool editing_ = false;        // the last wait was one of the prompt's editor
    double resumed_ = 0;          // when the program last came back from a wait of the page's
};

}  // namespace molven
