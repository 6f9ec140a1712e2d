/*
 * Sorts extended scan codes by fixed ranges; a code in a gap, such as 0x4A, gives false.
 */
#include "screen/key_event.h"

namespace molven {

bool isRecognisedScanCode(std::uint8_t s) {
    return s == 0x03 || s == 0x0F || (s >= 0x10 && s <= 0x19) || (s >= 0x1E && s <= 0x26) || (s >= 0x2C && s <= 0x32) ||
           (s >= 0x3B && s <= 0x44) || (s >= 0x47 && s <= 0x49) || s == 0x4B || s == 0x4D || (s >= 0x4F && s <= 0x53) ||
           (s >= 0x54 && s <= 0x8C);
}

}  // namespace molven
