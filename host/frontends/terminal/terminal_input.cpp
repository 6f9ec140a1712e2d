#include "host/frontends/terminal/terminal_input.h"

#include <optional>

namespace molven {
namespace {

using P = KeyPosition;
constexpr char kEsc = '\x1b';

// One piece cut from the front of the bytes: how many bytes it took, and
// what they meant (nothing for sequences the program does not use).
struct Piece {
    std::size_t length = 0;
    std::optional<TerminalInput> input;
};
constexpr Piece kNeedMore{};

Piece piece(std::size_t length, TerminalInput input) { return {length, std::move(input)}; }
Piece ignored(std::size_t length) { return {length, std::nullopt}; }

TerminalKeyDown keyDown(P position, KeyModifiers modifiers = {}, char32_t layoutCharacter = 0) {
    return {position, layoutCharacter, modifiers};
}

// xterm's modifier parameter: 1 + (1 Shift, 2 Alt, 4 Ctrl, 8 Meta).
KeyModifiers xtermModifiers(int parameter) {
    const int bits = parameter > 1 ? parameter - 1 : 0;
    KeyModifiers modifiers;
    modifiers.shift = bits & 1;
    modifiers.leftAlt = (bits & 2) || (bits & 8);
    modifiers.ctrl = bits & 4;
    return modifiers;
}

// A key that a US layout puts a character on, and whether Shift makes it.
struct LayoutKey {
    P position;
    char32_t unshifted;
    bool shift;
};

std::optional<LayoutKey> usLayoutKey(char c) {
    if (c >= 'a' && c <= 'z') return LayoutKey{P(int(P::A) + (c - 'a')), char32_t(c), false};
    if (c >= 'A' && c <= 'Z') return LayoutKey{P(int(P::A) + (c - 'A')), char32_t(c - 'A' + 'a'), true};
    if (c >= '1' && c <= '9') return LayoutKey{P(int(P::Digit1) + (c - '1')), char32_t(c), false};
    if (c == '0') return LayoutKey{P::Digit0, U'0', false};
    static constexpr std::string_view kShiftedDigits = "!@#$%^&*()";
    if (const auto at = kShiftedDigits.find(c); at != std::string_view::npos)
        return LayoutKey{P(int(P::Digit1) + int(at)), char32_t(at == 9 ? '0' : '1' + at), true};
    struct Pair {
        char plain, shifted;
        P position;
    };
    static constexpr Pair kPunctuation[] = {
        {'-', '_', P::Minus},      {'=', '+', P::Equals},    {'[', '{', P::LeftBracket}, {']', '}', P::RightBracket},
        {'\\', '|', P::Backslash}, {';', ':', P::Semicolon}, {'\'', '"', P::Apostrophe}, {'`', '~', P::Grave},
        {',', '<', P::Comma},      {'.', '>', P::Period},    {'/', '?', P::Slash},       {' ', ' ', P::Space},
    };
    for (const Pair& pair : kPunctuation) {
        if (c == pair.plain) return LayoutKey{pair.position, char32_t(pair.plain), false};
        if (c == pair.shifted) return LayoutKey{pair.position, char32_t(pair.plain), true};
    }
    return std::nullopt;
}

// Enter, Tab, Backspace and the Ctrl letters as one byte.
std::optional<LayoutKey> controlByteKey(unsigned char byte) {
    switch (byte) {
    case 0x0D: return LayoutKey{P::Enter, 0, false};
    case 0x09: return LayoutKey{P::Tab, 0, false};
    case 0x08:
    case 0x7F: return LayoutKey{P::Backspace, 0, false};
    default: break;
    }
    if (byte >= 1 && byte <= 26) return LayoutKey{P(int(P::A) + byte - 1), char32_t('a' + byte - 1), false};
    return std::nullopt;
}

// Esc followed by a key: that key with Alt.
std::optional<TerminalInput> altKey(unsigned char byte) {
    KeyModifiers modifiers;
    modifiers.leftAlt = true;
    if (byte == kEsc) return keyDown(P::Escape, modifiers);
    if (const auto control = controlByteKey(byte)) {
        modifiers.ctrl = byte >= 1 && byte <= 26 && byte != 0x0D && byte != 0x09 && byte != 0x08;
        return keyDown(control->position, modifiers, control->unshifted);
    }
    if (const auto key = usLayoutKey(char(byte))) {
        modifiers.shift = key->shift;
        return keyDown(key->position, modifiers, key->unshifted);
    }
    return std::nullopt;
}

struct ControlSequence {
    std::size_t length = 0;  // 0: not complete yet
    char prefix = 0;         // '?', '>', '<', '=' or 0
    std::vector<int> numbers;
    char final = 0;
};

bool followedByFinal(std::string_view bytes, std::size_t at) {
    if (at + 1 >= bytes.size()) return false;
    const auto next = static_cast<unsigned char>(bytes[at + 1]);
    return next >= 0x40 && next <= 0x7E;
}

// ESC [ (or ESC O) parameters, intermediates and a final byte, from `start`.
// A $ at the end of the bytes is rxvt's Shift only when no more are coming:
// it may still be an intermediate byte before a final one.
ControlSequence readControlSequence(std::string_view bytes, std::size_t start, bool noMoreComing) {
    ControlSequence sequence;
    std::size_t at = start;
    if (at < bytes.size() && (bytes[at] == '?' || bytes[at] == '>' || bytes[at] == '<' || bytes[at] == '=')) {
        sequence.prefix = bytes[at++];
    }
    bool inNumber = false;
    for (; at < bytes.size(); ++at) {
        const unsigned char byte = static_cast<unsigned char>(bytes[at]);
        if (byte >= '0' && byte <= '9') {
            if (!inNumber) sequence.numbers.push_back(0);
            inNumber = true;
            int& number = sequence.numbers.back();
            if (number < 100000) number = number * 10 + (byte - '0');
        } else if (byte == ';' || byte == ':') {
            if (!inNumber) sequence.numbers.push_back(0);
            inNumber = false;
        } else if (byte == '$' && sequence.prefix == 0 && at + 1 == bytes.size() && !noMoreComing) {
            return sequence;
        } else if (byte == '$' && sequence.prefix == 0 && !followedByFinal(bytes, at)) {
            sequence.final = '$';  // rxvt's Shift keys end in $
            sequence.length = at + 1;
            return sequence;
        } else if (byte >= 0x20 && byte <= 0x3F) {
            inNumber = false;
        } else if (byte >= 0x40 && byte <= 0x7E) {
            sequence.final = char(byte);
            sequence.length = at + 1;
            return sequence;
        } else {
            sequence.final = 0;
            sequence.length = at;  // broken off by a byte that cannot be in it
            return sequence;
        }
    }
    return sequence;
}

int numberAt(const ControlSequence& sequence, std::size_t index, int otherwise) {
    return index < sequence.numbers.size() && sequence.numbers[index] != 0 ? sequence.numbers[index] : otherwise;
}

// The letter keys of CSI and SS3: arrows, Home, End, F1-F4, Shift-Tab.
std::optional<TerminalKeyDown> letterKey(char final, KeyModifiers modifiers) {
    switch (final) {
    case 'A': return keyDown(P::Up, modifiers);
    case 'B': return keyDown(P::Down, modifiers);
    case 'C': return keyDown(P::Right, modifiers);
    case 'D': return keyDown(P::Left, modifiers);
    case 'H': return keyDown(P::Home, modifiers);
    case 'F': return keyDown(P::End, modifiers);
    case 'P': return keyDown(P::F1, modifiers);
    case 'Q': return keyDown(P(int(P::F1) + 1), modifiers);
    case 'R': return keyDown(P(int(P::F1) + 2), modifiers);
    case 'S': return keyDown(P(int(P::F1) + 3), modifiers);
    case 'Z': modifiers.shift = true; return keyDown(P::Tab, modifiers);
    default: return std::nullopt;
    }
}

// The VT220 keys, ESC [ n ~.
std::optional<P> numberedKey(int number) {
    switch (number) {
    case 1:
    case 7: return P::Home;
    case 2: return P::Insert;
    case 3: return P::Delete;
    case 4:
    case 8: return P::End;
    case 5: return P::PageUp;
    case 6: return P::PageDown;
    case 23: return P::F11;
    case 24: return P::F12;
    default: break;
    }
    if (number >= 11 && number <= 15) return P(int(P::F1) + number - 11);
    if (number >= 17 && number <= 21) return P(int(P::F1) + 5 + number - 17);
    return std::nullopt;
}

// rxvt ends its keys with $ for Shift, ^ for Ctrl, @ for both, and sends
// Shift and Ctrl arrows as lower-case letters.
std::optional<TerminalKeyDown> rxvtKey(const ControlSequence& sequence, bool ss3) {
    KeyModifiers modifiers;
    const char final = sequence.final;
    if (final >= 'a' && final <= 'd') {
        (ss3 ? modifiers.ctrl : modifiers.shift) = true;
        return letterKey(char(final - 'a' + 'A'), modifiers);
    }
    if (ss3 || (final != '$' && final != '^' && final != '@')) return std::nullopt;
    const auto position = numberedKey(numberAt(sequence, 0, 0));
    if (!position) return std::nullopt;
    modifiers.shift = final == '$' || final == '@';
    modifiers.ctrl = final == '^' || final == '@';
    return keyDown(*position, modifiers);
}

// CSI < button ; x ; y M or m. A report of any other shape, or of a cell
// before the first, means nothing.
std::optional<TerminalInput> pointerInput(const ControlSequence& sequence) {
    if (sequence.final != 'M' && sequence.final != 'm') return std::nullopt;
    const auto& numbers = sequence.numbers;
    if (numbers.size() != 3 || numbers[1] < 1 || numbers[2] < 1) return std::nullopt;
    return TerminalPointer{numbers[0], numbers[1], numbers[2], sequence.final == 'm'};
}

std::optional<TerminalInput> controlSequenceInput(const ControlSequence& sequence) {
    if (sequence.prefix == '<') return pointerInput(sequence);
    if (sequence.prefix == '?' && sequence.final == 'y' && sequence.numbers.size() == 2)
        return TerminalReply{TerminalReply::Kind::ModeReport, sequence.numbers, {}};
    if (sequence.prefix == '?' && sequence.final == 'c')
        return TerminalReply{TerminalReply::Kind::PrimaryAttributes, sequence.numbers, {}};
    if (sequence.prefix == '?' && sequence.final == 'S')
        return TerminalReply{TerminalReply::Kind::GraphicsAttributes, sequence.numbers, {}};
    if (sequence.prefix != 0) return std::nullopt;
    if (sequence.final == 't') return TerminalReply{TerminalReply::Kind::WindowReport, sequence.numbers, {}};
    if (sequence.final == '~') {
        const auto position = numberedKey(numberAt(sequence, 0, 0));
        if (!position) return std::nullopt;
        return keyDown(*position, xtermModifiers(numberAt(sequence, 1, 1)));
    }
    if (const auto key = letterKey(sequence.final, xtermModifiers(numberAt(sequence, 1, 1)))) return *key;
    if (const auto key = rxvtKey(sequence, false)) return *key;
    return std::nullopt;
}

// ESC O: F1-F4, arrows, Home, End in the terminal's application forms, and
// the keypad's Enter and digits.
std::optional<TerminalInput> singleShiftInput(const ControlSequence& sequence) {
    const char final = sequence.final;
    if (final == 'M') return keyDown(P::KeypadEnter);
    if (final >= 'p' && final <= 'y') return TerminalText{std::string(1, char('0' + (final - 'p')))};
    if (const auto key = rxvtKey(sequence, true)) return *key;
    const int modifierParameter = sequence.numbers.empty() ? 1 : sequence.numbers.back();
    if (const auto key = letterKey(final, xtermModifiers(modifierParameter)); key && final != 'Z') return *key;
    return std::nullopt;
}

// ESC _ G ... ESC \: the kitty graphics reply.
Piece applicationCommand(std::string_view bytes) {
    const std::size_t end = bytes.find("\x1b\\", 2);
    if (end == std::string_view::npos) return kNeedMore;
    const std::string_view body = bytes.substr(3, end - 3);
    return piece(end + 2, TerminalReply{TerminalReply::Kind::KittyGraphics, {}, std::string(body)});
}

// ESC P 0 $ r or ESC P 1 $ r, text, ESC \: a status string. Anything else
// after ESC P is Alt+Shift+P.
Piece statusString(std::string_view bytes) {
    if (bytes.size() < 4) return kNeedMore;
    const std::size_t end = bytes.find("\x1b\\", 4);
    if (end == std::string_view::npos) return kNeedMore;
    const std::string_view body = bytes.substr(4, end - 4);
    if (!body.starts_with("r")) return ignored(end + 2);
    return piece(end + 2,
                 TerminalReply{TerminalReply::Kind::StatusString, {bytes[2] - '0'}, std::string(body.substr(1))});
}

bool mayBeStatusString(std::string_view bytes) {
    return bytes.size() == 2 || ((bytes[2] == '0' || bytes[2] == '1') && (bytes.size() == 3 || bytes[3] == '$'));
}

Piece escapeSequence(std::string_view bytes, bool noMoreComing) {
    if (bytes.size() == 1) return noMoreComing ? piece(1, keyDown(P::Escape)) : kNeedMore;
    const char second = bytes[1];
    if (second == 'P' && mayBeStatusString(bytes)) {
        const Piece reply = statusString(bytes);
        if (reply.length > 0 || !noMoreComing) return reply;
    }
    if (second == '_' && (bytes.size() == 2 || bytes[2] == 'G')) {
        if (bytes.size() > 2) {
            const Piece reply = applicationCommand(bytes);
            if (reply.length > 0 || !noMoreComing) return reply;
        } else if (!noMoreComing) {
            return kNeedMore;
        }
    } else if (second == '[' && bytes.size() >= 3 && bytes[2] == '[') {
        if (bytes.size() == 3) return noMoreComing ? piece(1, keyDown(P::Escape)) : kNeedMore;
        const char letter = bytes[3];  // the Linux console's F1-F5
        if (letter >= 'A' && letter <= 'E') return piece(4, keyDown(P(int(P::F1) + (letter - 'A'))));
        return ignored(4);
    } else if ((second == '[' || second == 'O') && bytes.size() > 2) {
        const ControlSequence sequence = readControlSequence(bytes, 2, noMoreComing);
        const bool pointerReport = second == '[' && bytes[2] == '<';
        if (sequence.length == 0) return noMoreComing && !pointerReport ? piece(1, keyDown(P::Escape)) : kNeedMore;
        if (sequence.final == 0) return ignored(sequence.length);
        const auto input = second == '[' ? controlSequenceInput(sequence) : singleShiftInput(sequence);
        return {sequence.length, input};
    } else if ((second == '[' || second == 'O') && !noMoreComing) {
        return kNeedMore;
    }
    if (second == kEsc) return piece(1, keyDown(P::Escape));
    if (const auto alt = altKey(static_cast<unsigned char>(second))) return piece(2, *alt);
    return piece(1, keyDown(P::Escape));
}

std::size_t utf8Length(unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    if (lead >= 0xE0) return lead <= 0xEF ? 3 : 0;
    if (lead >= 0xC2) return 2;
    return 0;
}

Piece textCharacter(std::string_view bytes, bool noMoreComing) {
    const std::size_t length = utf8Length(static_cast<unsigned char>(bytes[0]));
    if (length == 0) return ignored(1);
    if (bytes.size() < length) return noMoreComing ? ignored(1) : kNeedMore;
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80) return ignored(1);
    return piece(length, TerminalText{std::string(bytes.substr(0, length))});
}

Piece nextPiece(std::string_view bytes, bool noMoreComing) {
    const auto byte = static_cast<unsigned char>(bytes[0]);
    if (byte == kEsc) return escapeSequence(bytes, noMoreComing);
    if (byte == 0x7F) return piece(1, keyDown(P::Backspace));
    if (byte == 0) {
        KeyModifiers ctrl;
        ctrl.ctrl = true;
        return piece(1, keyDown(P(int(P::Digit1) + 1), ctrl, U'2'));
    }
    if (byte < 0x20) return piece(1, KeyEvent::character(byte));
    if (byte < 0x80) return piece(1, TerminalText{std::string(1, char(byte))});
    return textCharacter(bytes, noMoreComing);
}

using Unfinished = TerminalInputParser::Unfinished;

// The kind of a sequence that can grow long before its end: CSI and SS3
// (parameters, then a final byte) and the application command (up to ESC \\).
Unfinished unfinishedKind(std::string_view bytes) {
    if (bytes.size() < 3 || bytes[0] != kEsc) return Unfinished::None;
    if (bytes[1] == '_' && bytes[2] == 'G') return Unfinished::ApplicationCommand;
    if ((bytes[1] == '[' && bytes[2] != '[') || bytes[1] == 'O') return Unfinished::ControlSequence;
    return Unfinished::None;
}

// Where a sequence of `kind` may end at the earliest, looking from `from`:
// just past the byte that ends it (a final byte, the $ of rxvt's keys, ESC
// \\), or at a byte that cannot be in it; npos when none came yet.
std::size_t sequenceEnd(Unfinished kind, std::string_view bytes, std::size_t from) {
    if (kind == Unfinished::ApplicationCommand) {
        const std::size_t end = bytes.find("\x1b\\", from > 0 ? from - 1 : 0);
        return end == std::string_view::npos ? end : end + 2;
    }
    // A $ just before `from` ends the sequence when no final byte follows it.
    for (std::size_t at = from > 0 ? from - 1 : 0; at < bytes.size(); ++at) {
        const auto byte = static_cast<unsigned char>(bytes[at]);
        if (byte >= 0x40 && byte <= 0x7E) return at + 1;
        if (byte == '$') return at + 1;
        if (byte < 0x20 || byte > 0x3F) return at;
    }
    return std::string_view::npos;
}

}  // namespace

bool TerminalInputParser::holdsPointerReport() const { return pending_.starts_with("\x1b[<"); }

std::vector<TerminalInput> TerminalInputParser::take(bool noMoreComing) {
    std::vector<TerminalInput> inputs;
    readPastDropped(noMoreComing);
    if (!noMoreComing && stillUnfinished()) {
        holdBackRest();
        return inputs;
    }
    std::size_t at = 0;
    while (at < pending_.size()) {
        const Piece next = nextPiece(std::string_view(pending_).substr(at), noMoreComing);
        if (next.length == 0) break;
        if (next.input) inputs.push_back(*next.input);
        at += next.length;
    }
    pending_.erase(0, at);
    unfinished_ = unfinishedKind(pending_);
    unfinishedScanned_ = 0;
    holdBackRest();
    return inputs;
}

// Drops the bytes of a sequence too long to keep up to its end, which is
// taken with it.
void TerminalInputParser::readPastDropped(bool noMoreComing) {
    if (skipping_ == Unfinished::None) return;
    const std::size_t end = sequenceEnd(skipping_, pending_, 0);
    if (end != std::string::npos) {
        pending_.erase(0, end);
        skipping_ = Unfinished::None;
        return;
    }
    // An Esc at the very end may begin the end of an application command.
    const bool keepEsc = skipping_ == Unfinished::ApplicationCommand && pending_.ends_with(kEsc);
    pending_.assign(keepEsc ? 1 : 0, kEsc);
    if (noMoreComing) {
        pending_.clear();
        skipping_ = Unfinished::None;
    }
}

// Whether the unfinished sequence at the front still has no end: only the
// bytes that came since it was last looked at are looked at.
bool TerminalInputParser::stillUnfinished() const {
    if (unfinished_ == Unfinished::None || unfinishedScanned_ == 0) return false;
    return sequenceEnd(unfinished_, pending_, unfinishedScanned_) == std::string::npos;
}

// What is left is one unfinished sequence; one too long is dropped.
void TerminalInputParser::holdBackRest() {
    if (unfinished_ == Unfinished::None) return;
    if (pending_.size() <= kLongestPendingSequence) {
        unfinishedScanned_ = pending_.size();
        return;
    }
    skipping_ = unfinished_;
    unfinished_ = Unfinished::None;
    unfinishedScanned_ = 0;
    const bool keepEsc = skipping_ == Unfinished::ApplicationCommand && pending_.ends_with(kEsc);
    pending_.assign(keepEsc ? 1 : 0, kEsc);
}

std::vector<KeyEvent> keyEventsOf(const TerminalInput& input) {
    if (const auto* down = std::get_if<TerminalKeyDown>(&input)) {
        const KeyDownResult result = translateKeyDown(down->position, down->layoutCharacter, down->modifiers);
        if (result.key) return {*result.key};
        return {};
    }
    if (const auto* text = std::get_if<TerminalText>(&input)) return translateTextInput(text->utf8);
    if (const auto* key = std::get_if<KeyEvent>(&input)) return {*key};
    return {};
}

std::vector<KeyEvent> keyEventsOfBytes(std::string_view bytes) {
    TerminalInputParser parser;
    parser.feed(bytes);
    std::vector<KeyEvent> keys;
    for (const TerminalInput& input : parser.take(true)) {
        const std::vector<KeyEvent> some = keyEventsOf(input);
        keys.insert(keys.end(), some.begin(), some.end());
    }
    return keys;
}

}  // namespace molven
