#pragma once
// Runs the built program headless in a scratch folder and reads back what it
// left: exit status, standard output and error, the shots' texts and the
// event log.
#include <filesystem>
#include <string>
#include <vector>

#include "support/scratch_folder.h"

namespace molven::e2e {

struct FlowRun {
    int exitStatus = -1;
    std::string out, err;
    std::vector<std::vector<std::string>> shots;  // each shot's text rows
    std::vector<std::string> events;              // events.log lines

    const std::vector<std::string>& lastShot() const { return shots.back(); }
    bool hasEvent(const std::string& line) const;
    int countEvents(const std::string& prefix) const;
};

using Scratch = testing::ScratchFolder;

// Runs molven --headless --shots <scratch>/shots <options...> from the scratch folder.
FlowRun runFlow(const Scratch&, const std::vector<std::string>& arguments);

// The rows of a shot's text with the blanks at the right removed.
std::string trimmedRow(const std::vector<std::string>& shot, int row);

}  // namespace molven::e2e
