/*
 * Checks the message text of numbered faults, the raising of a fault as a C++ exception that
 * carries its number, and which keyboard scan codes count as recognised.
 */
#include <gtest/gtest.h>

#include "screen/fault.h"
#include "screen/key_event.h"

namespace molven {

TEST(Fault, TextsOfTheFaultTable) {
    const std::pair<int, const char*> table[] = {{5, "Illegal function call"}, {6, "Overflow"},
                                                 {7, "Out of memory"},         {9, "Subscript out of range"},
                                                 {13, "Type mismatch"},        {52, "Bad file name or number"},
                                                 {53, "File not found"},       {62, "Input past end of file"},
                                                 {64, "Bad file name"},        {67, "Too many files"},
                                                 {70, "Permission denied"},    {75, "Path/File access error"},
                                                 {76, "Path not found"}};
    for (auto [number, text] : table) EXPECT_EQ(faultText(number), text) << number;
}

TEST(Fault, RaisedAsAValue) {
    try {
        raiseFault(fault::kTypeMismatch);
        // Reached only if raiseFault returns, which would let a caller run on after a fault.
        FAIL();
    } catch (const Fault& f) {
        EXPECT_EQ(f.number, 13);
    }
}

TEST(KeyEvent, RecognisedScanCodes) {
    // Many samples sit on the edges of accepted ranges, paired with refused neighbours in the next
    // list: 0x19 passes and 0x1A does not, 0x3B passes and 0x3A does not, 0x8C passes and 0x8D
    // does not.
    for (int s : {0x03, 0x0F, 0x10, 0x19, 0x1E, 0x26, 0x2C, 0x32, 0x3B, 0x44, 0x47, 0x48,
                  0x49, 0x4B, 0x4D, 0x4F, 0x50, 0x53, 0x54, 0x71, 0x73, 0x84, 0x8C})
        EXPECT_TRUE(isRecognisedScanCode(std::uint8_t(s))) << s;
    for (int s :
         {0x00, 0x01, 0x02, 0x04, 0x0E, 0x1A, 0x1D, 0x27, 0x2B, 0x33, 0x3A, 0x45, 0x46, 0x4A, 0x4C, 0x4E, 0x8D, 0xFF})
        EXPECT_FALSE(isRecognisedScanCode(std::uint8_t(s))) << s;
}

}  // namespace molven
