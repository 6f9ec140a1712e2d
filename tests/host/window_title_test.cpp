// The title a window or terminal is given: the data file's last name part in
// UTF-8, and a readout after it.
#include "host/shared/window_title.h"

#include <gtest/gtest.h>

namespace molven {
namespace {

TEST(WindowTitle, NamesTheFileAndThePointUnderThePointer) {
    struct Case {
        std::string_view fileName, readout, title;
    };
    const Case cases[] = {
        {"", "", "MOLVEN"},
        {"CASHIN.DAT", "", "MOLVEN - CASHIN.DAT"},
        {"DATA/SUB/CASHIN.DAT", "", "MOLVEN - CASHIN.DAT"},
        {"CASHIN.DAT", "87, point 5: 5", "MOLVEN - CASHIN.DAT - 87, point 5: 5"},
        {"DATA/", "88, point 1: -999", "MOLVEN - 88, point 1: -999"},
        // Code page 437: 0x82 is e acute, 0x1B an arrow, never an escape.
        {"CAF\x82\x1b.DAT", "87, point 2: 3", "MOLVEN - CAF\u00e9\u2190.DAT - 87, point 2: 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fileName));
        EXPECT_EQ(titleWithReadout(windowTitle(c.fileName), c.readout), c.title);
    }
}

}  // namespace
}  // namespace molven
