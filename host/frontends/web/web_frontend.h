#pragma once
// The web page as a front-end: the page is there before the program starts,
// so opening cannot fail; the run's end is the port's last shot and event.
#include <deque>

#include "host/frontends/web/web_port.h"
#include "host/shared/frontend.h"

namespace molven {

class WebFrontend : public Frontend {
public:
    WebFrontend(std::deque<KeyEvent>& typed, ShotAlbum& shots) : port_(typed, shots) {}
    ConsolePort& port() override { return port_; }
    void finish(Display& display) override { port_.finish(display); }

private:
    WebPort port_;
};

}  // namespace molven
