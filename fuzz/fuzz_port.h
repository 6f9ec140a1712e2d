#pragma once
// A console for fuzzing: whenever the program waits for a key, the next key
// is decoded from the fuzzer's bytes; once they run out (or the key budget
// is spent) the run ends as a headless run does. Tones and bells are ignored.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "screen/console_port.h"
#include "screen/silent_port.h"
#include "screen/key_event.h"

namespace molven::fuzz {

// Key bytes: 0 introduces an extended key whose scan code is the next byte
// (0 0 is the break key); any other byte is that character.
class KeyBytes {
public:
    explicit KeyBytes(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::optional<KeyEvent> next();

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

class FuzzPort : public SilentPort {
public:
    FuzzPort(std::span<const std::uint8_t> keyBytes, int keyBudget) : keys_(keyBytes), keyBudget_(keyBudget) {}

    // Appends one key, or throws ProgramEnd{KeysExhausted}.
    void waitForKeys(Display&, KeyWait) override;

private:
    KeyBytes keys_;
    int keyBudget_;
    int keysGiven_ = 0;
};

}  // namespace molven::fuzz
