#pragma once
// The front-end that shows nothing: runs for tests, shots and exports.
#include "host/frontends/headless/headless_port.h"
#include "host/shared/frontend.h"

namespace molven {

class HeadlessFrontend : public Frontend {
public:
    explicit HeadlessFrontend(RunTrace& trace) : port_(trace) {}
    ConsolePort& port() override { return port_; }

private:
    HeadlessPort port_;
};

}  // namespace molven
