/*
 * Plays the terminal's side for the tests: it turns the bytes a program writes into a screen that
 * can be compared with a shot. feed() cuts the stream into characters and escape sequences and
 * hands each sequence to the handler of its kind; one that is cut off waits for the next call. The
 * handlers share the cursor, the pen, the cell grid and the sixel canvas, so a picture lands where
 * the cursor was last put. Questions are not answered here but queued by name until takeQueries()
 * fetches them. Sequences without a case here are skipped without an error.
 */
#include "terminal_emulator.h"

#include <png.h>
#include <zlib.h>

#include <array>
#include <map>
#include <sstream>

namespace molven::e2e {
namespace {

// An empty place counts as 0, so "1;;3" gives 1, 0, 3. Other characters are passed over, which
// lets callers leave a trailing "$" or space in the text.
std::vector<int> numbersOf(std::string_view parameters) {
    std::vector<int> numbers;
    int value = 0;
    bool any = false;
    for (const char c : parameters) {
        if (c >= '0' && c <= '9') {
            value = value * 10 + (c - '0');
            any = true;
        } else if (c == ';') {
            numbers.push_back(any ? value : 0);
            value = 0;
            any = false;
        }
    }
    // The last number has no semicolon after it: "5;" gives 5 and 0. Empty text gives an empty
    // list, which selectRendition() takes as a reset.
    if (any || !numbers.empty()) numbers.push_back(any ? value : 0);
    return numbers;
}

// The length follows from the first byte alone. A stray continuation byte counts as 1, so feed()
// still moves on.
std::size_t utf8Length(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

int base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Gathers 6 bits a character and gives a byte whenever 8 are there. "TQ==" is 19 and 16, 12 bits:
// the upper 8 make 77, "M", and the other 4 are dropped. Padding and line ends have no value and
// are passed over.
std::vector<std::uint8_t> base64Decode(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    std::uint32_t bits = 0;
    int count = 0;
    for (const char c : text) {
        const int value = base64Value(c);
        if (value < 0) continue;
        bits = bits << 6 | std::uint32_t(value);
        count += 6;
        if (count >= 8) {
            count -= 8;
            bytes.push_back(std::uint8_t(bits >> count));
        }
    }
    return bytes;
}

// "f=100,s=640" becomes two entries. A part without "=" is dropped, and of a repeated key the last
// value stays.
std::map<std::string, std::string> kittyKeys(std::string_view control) {
    std::map<std::string, std::string> keys;
    std::stringstream in{std::string(control)};
    for (std::string pair; std::getline(in, pair, ',');) {
        const auto equals = pair.find('=');
        if (equals != std::string::npos) keys[pair.substr(0, equals)] = pair.substr(equals + 1);
    }
    return keys;
}

}  // namespace

EmulatedTerminal::EmulatedTerminal(int columns, int rows) : columns_(columns), rows_(rows) { clear(); }

// The sizes must be set before clear(), which allocates from them. Everything on the screen is
// lost, but cursor and pen stay; a cursor now outside the screen is caught in put().
void EmulatedTerminal::resize(int columns, int rows) {
    columns_ = columns;
    rows_ = rows;
    clear();
}

// The canvas is measured in pixels, so new cell sizes need a new one; the text goes with it.
void EmulatedTerminal::setCellSize(int width, int height) {
    cellWidth_ = width;
    cellHeight_ = height;
    clear();
}

// Coordinates count from 0 at the top left of the screen. -1 means outside it or never painted;
// other values are the packed percentages that deviceControl() stores.
int EmulatedTerminal::sixelPixel(int x, int y) const {
    const int width = columns_ * cellWidth_;
    if (x < 0 || y < 0 || x >= width || y >= rows_ * cellHeight_) return -1;
    return sixelCanvas_[std::size_t(y) * std::size_t(width) + std::size_t(x)];
}

// Blank cells take the pen's colours, so a screen erased after a background was chosen shows that
// background. The cursor and the last pictures received are kept.
void EmulatedTerminal::clear() {
    sixelCanvas_.assign(std::size_t(columns_ * cellWidth_) * std::size_t(rows_ * cellHeight_), -1);
    cells_.assign(std::size_t(columns_ * rows_), EmulatedCell{" ", pen_.foreground, pen_.background, false});
}

std::string EmulatedTerminal::rowText(int row) const {
    std::string text;
    for (int column = 1; column <= columns_; ++column) text += cell(row, column).text;
    return text;
}

// The swap empties the queue, so each question is handed out once and gets no second answer.
std::vector<std::string> EmulatedTerminal::takeQueries() {
    std::vector<std::string> taken;
    taken.swap(queries_);
    return taken;
}

void EmulatedTerminal::put(std::string_view character) {
    if (cursorColumn_ > columns_) return;  // no wrapping: the front-end turns it off
    // A row outside the screen stores nothing, yet the column still advances below.
    if (cursorRow_ >= 1 && cursorRow_ <= rows_) {
        EmulatedCell& target = cells_[std::size_t((cursorRow_ - 1) * columns_ + cursorColumn_ - 1)];
        // The whole pen is copied first, for colours and blink; the text must come after, or the
        // pen's own would replace it.
        target = pen_;
        target.text = std::string(character);
    }
    ++cursorColumn_;
}

void EmulatedTerminal::feed(std::string_view bytes) {
    // A read can end anywhere, even inside a sequence or a character. Each break below leaves at
    // on the start of the unfinished piece, which is tried again with the next bytes.
    pending_ += bytes;
    std::size_t at = 0;
    const std::string_view all = pending_;
    while (at < all.size()) {
        const unsigned char c = static_cast<unsigned char>(all[at]);
        if (c == 0x1b) {
            if (at + 1 >= all.size()) break;
            const char kind = all[at + 1];
            if (kind == '[') {
                // Parameters run up to the first byte from @ to ~, which names the command: in ESC
                // [ 2 J the final byte is J and the parameters are "2".
                std::size_t end = at + 2;
                while (end < all.size() && !(all[end] >= 0x40 && all[end] <= 0x7E)) ++end;
                if (end >= all.size()) break;
                controlSequence(all.substr(at + 2, end - at - 2), all[end]);
                at = end + 1;
            } else if (kind == ']') {
                // An ESC that is the last byte so far is no end yet, as the second byte of ST is
                // still to come; stopping there would let that byte through as text.
                std::size_t end = at + 2;
                while (end < all.size() && all[end] != '\a' && !(all[end] == 0x1b && end + 1 < all.size())) ++end;
                if (end >= all.size()) break;
                operatingSystemCommand(all.substr(at + 2, end - at - 2));
                at = end + (all[end] == '\a' ? 1 : 2);
            } else if (kind == 'P' || kind == '_') {
                // These bodies end only at ST, so a picture is handled in one piece however many
                // reads it took.
                const std::size_t end = all.find("\x1b\\", at + 2);
                if (end == std::string_view::npos) break;
                const std::string_view body = all.substr(at + 2, end - at - 2);
                if (kind == 'P') deviceControl(body);
                else applicationCommand(body);
                at = end + 2;
            } else {
                at += 2;
            }
        } else if (c == '\a') {
            ++bells_;
            ++at;
        } else if (c == '\r') {
            cursorColumn_ = 1;
            ++at;
        } else if (c == '\n') {
            // On the last row the cursor stays and nothing scrolls. The column is kept; returning
            // to column 1 takes a CR.
            if (cursorRow_ < rows_) ++cursorRow_;
            ++at;
        } else if (c < 0x20) {
            ++at;
        } else {
            const std::size_t length = utf8Length(c);
            // The rest of a multi-byte character may come with the next read.
            if (at + length > all.size()) break;
            put(all.substr(at, length));
            at += length;
        }
    }
    // Only now may the buffer change: the views given to the handlers point into it.
    pending_.erase(0, at);
}

void EmulatedTerminal::controlSequence(std::string_view parameters, char final) {
    const bool isPrivate = !parameters.empty() && parameters[0] == '?';
    const std::vector<int> numbers = numbersOf(isPrivate ? parameters.substr(1) : parameters);
    // Missing and 0 both give the default, so ESC [ H and ESC [ 0 ; 0 H both go to row 1, column
    // 1.
    auto number = [&](std::size_t i, int otherwise) {
        return i < numbers.size() && numbers[i] ? numbers[i] : otherwise;
    };
    if (isPrivate && (final == 'h' || final == 'l')) {
        const bool on = final == 'h';
        for (const int mode : numbers) {
            if (mode == 25) cursorVisible_ = on;
            // Cleared on entering and on leaving: no copy of the main screen is kept, so it comes
            // back blank.
            if (mode == 1049) {
                alternate_ = on;
                clear();
            }
            if (mode == 2026) {
                // Only the step from off to on counts as a new frame; setting the mode again while
                // it is on does not.
                if (on && !synchronized_) ++framesStarted_;
                synchronized_ = on;
            }
            setPrivateMode(mode, on);
        }
        return;
    }
    // The request "?2026$p" is queued as "mode 2026".
    if (isPrivate && final == 'p' && parameters.ends_with('$')) {
        queries_.push_back("mode " + std::to_string(number(0, 0)));
        return;
    }
    switch (final) {
    case 'H':
        cursorRow_ = number(0, 1);
        cursorColumn_ = number(1, 1);
        break;
    case 'J':
        // Only the erasing of the whole screen is handled, and for K that of the whole line; the
        // partial forms change nothing.
        if (number(0, 0) == 2) clear();
        break;
    case 'K':
        if (number(0, 0) == 2 && cursorRow_ >= 1 && cursorRow_ <= rows_)
            for (int column = 1; column <= columns_; ++column)
                cells_[std::size_t((cursorRow_ - 1) * columns_ + column - 1)] =
                    EmulatedCell{" ", pen_.foreground, pen_.background, false};
        break;
    case 'm': selectRendition(numbers); break;
    case 'c':
        if (!isPrivate) queries_.push_back("DA1");
        break;
    case 'q':
        // The space before q marks the cursor style command. Every style is kept in order, so a
        // test can look at the first and the last.
        if (parameters.ends_with(' ')) cursorStyles_.push_back(number(0, 0));
        break;
    case 'S':
        // Item 2 is the sixel picture size and action 1 reads it; requests that set something are
        // not questions.
        if (isPrivate && number(0, 0) == 2 && number(1, 0) == 1) queries_.push_back("sixel limit");
        break;
    case 't':
        if (number(0, 0) == 16) queries_.push_back("cell size");
        if (number(0, 0) == 14) queries_.push_back("area size");
        if (number(0, 0) == 22) titleStack_.push_back(title_);
        // A title taken back from an empty stack leaves the present one.
        if (number(0, 0) == 23 && !titleStack_.empty()) {
            title_ = titleStack_.back();
            titleStack_.pop_back();
        }
        break;
    default: break;
    }
}

// Modes of a group share one field, so the last one set replaces the others, and resetting any of
// them leaves 0: after 1002 on, 1003 on, 1002 off, no tracking is left.
void EmulatedTerminal::setPrivateMode(int mode, bool on) {
    int* kind = mode == 1000 || mode == 1002 || mode == 1003 ? &tracking_
                : mode == 1006 || mode == 1016               ? &encoding_
                                                             : nullptr;
    if (kind) *kind = on ? mode : 0;
}

// ESC ] 0 ; text or ESC ] 2 ; text, ended by BEL or ST: the window title.
void EmulatedTerminal::operatingSystemCommand(std::string_view body) {
    if (!body.starts_with("0;") && !body.starts_with("2;")) return;
    title_ = std::string(body.substr(2));
    ++titlesSet_;
}

void EmulatedTerminal::selectRendition(const std::vector<int>& numbers) {
    if (numbers.empty()) {
        pen_ = EmulatedCell{};
        return;
    }
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const int n = numbers[i];
        SgrColour* target = nullptr;
        if (n == 0) {
            pen_ = EmulatedCell{};
        } else if (n == 5) {
            pen_.blink = true;
        } else if (n == 25) {
            pen_.blink = false;
        } else if ((n >= 30 && n <= 37) || (n >= 90 && n <= 97)) {
            pen_.foreground = {SgrColour::Kind::Standard, n};
        } else if ((n >= 40 && n <= 47) || (n >= 100 && n <= 107)) {
            pen_.background = {SgrColour::Kind::Standard, n};
        } else if (n == 38 || n == 48) {
            target = n == 38 ? &pen_.foreground : &pen_.background;
            // An extended colour without all its numbers leaves the pen as it was.
            if (i + 2 < numbers.size() && numbers[i + 1] == 5) {
                *target = {SgrColour::Kind::Cube, numbers[i + 2]};
                // The numbers used must be skipped: in 38;5;5 the last 5 is a colour and would
                // otherwise turn on blinking.
                i += 2;
            } else if (i + 4 < numbers.size() && numbers[i + 1] == 2) {
                *target = {SgrColour::Kind::True, 0, std::uint8_t(numbers[i + 2]), std::uint8_t(numbers[i + 3]),
                           std::uint8_t(numbers[i + 4])};
                i += 4;
            }
        }
    }
}

// A sixel picture: "P1;P2;P3 q", raster attributes, colours and sixels.
void EmulatedTerminal::deviceControl(std::string_view body) {
    if (body.starts_with("$q")) {
        queries_.push_back("status " + std::string(body.substr(2)));
        return;
    }
    const std::size_t q = body.find('q');
    // Only digits and semicolons may stand before the q; anything else is another device command
    // and is ignored.
    if (q == std::string_view::npos || body.find_first_not_of("0123456789;") != q) return;
    SixelPicture picture;
    picture.row = cursorRow_;
    picture.column = cursorColumn_;
    std::size_t at = q + 1;
    // Leaves at on the first character after the numbers, where the loop goes on.
    auto readNumbers = [&] {
        std::size_t end = at;
        while (end < body.size() && ((body[end] >= '0' && body[end] <= '9') || body[end] == ';')) ++end;
        const std::vector<int> numbers = numbersOf(body.substr(at, end - at));
        at = end;
        return numbers;
    };
    int x = 0, band = 0, colour = 0;
    while (at < body.size()) {
        const char c = body[at++];
        if (c == '"') {
            const std::vector<int> raster = readNumbers();
            if (raster.size() == 4) {
                picture.width = raster[2];
                picture.height = raster[3];
                // -1 marks a pixel that no sixel has painted.
                picture.registers.assign(std::size_t(picture.width * picture.height), -1);
            }
        } else if (c == '#') {
            const std::vector<int> numbers = readNumbers();
            if (numbers.empty()) continue;
            // "#1" selects register 1, and "#1;2;100;0;0" also defines it, as pure red in percent
            // of RGB.
            colour = numbers[0];
            if (numbers.size() == 5 && numbers[1] == 2 && colour >= 0 && colour < 256)
                picture.percents[std::size_t(colour)] = {numbers[2], numbers[3], numbers[4]};
        } else if (c == '$') {
            x = 0;
        } else if (c == '-') {
            x = 0;
            ++band;
        } else if (c == '!' || (c >= '?' && c <= '~')) {
            int count = 1;
            char sixel = c;
            if (c == '!') {
                const std::vector<int> numbers = readNumbers();
                // "!5~" draws the same sixel in five columns.
                count = numbers.empty() ? 1 : numbers[0];
                if (at >= body.size()) break;
                sixel = body[at++];
            }
            // The lowest bit is the top row of the six: "A" is 65 - 63 = 2, the second row alone,
            // and "~" is 63, all six.
            const int bits = sixel - '?';
            for (int k = 0; k < count; ++k, ++x)
                for (int row = 0; row < 6; ++row) {
                    // Rows past the height are cut: in a picture 10 pixels high, band 1 covers
                    // rows 6 to 11 and draws only 6 to 9.
                    const int y = band * 6 + row;
                    if ((bits >> row & 1) && x < picture.width && y < picture.height)
                        picture.registers[std::size_t(y * picture.width + x)] = colour;
                }
        }
    }
    const int canvasWidth = columns_ * cellWidth_, canvasHeight = rows_ * cellHeight_;
    // The top left corner of the cursor's cell: row 3, column 2 with cells of 8 x 16 pixels is 8
    // from the left, 32 from the top.
    const int left = (picture.column - 1) * cellWidth_, top = (picture.row - 1) * cellHeight_;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const int reg = picture.registers[std::size_t(y * picture.width + x)];
            // Unpainted pixels let the older canvas show through, and what lies past the right or
            // lower edge is cut.
            if (reg < 0 || left + x >= canvasWidth || top + y >= canvasHeight) continue;
            const auto& p = picture.percents[std::size_t(reg)];
            // The three percentages go into one number, three digits each: 100, 50, 0 becomes
            // 100050000.
            sixelCanvas_[std::size_t(top + y) * std::size_t(canvasWidth) + std::size_t(left + x)] =
                p[0] * 1000000 + p[1] * 1000 + p[2];
        }
    sixel_ = std::move(picture);
    ++pictures_;
}

// kitty graphics: queries, transmissions in chunks, deletions.
void EmulatedTerminal::applicationCommand(std::string_view body) {
    if (body.empty() || body[0] != 'G') return;
    const std::size_t semicolon = body.find(';');
    const std::string_view control =
        body.substr(1, semicolon == std::string_view::npos ? std::string_view::npos : semicolon - 1);
    const std::string_view payload =
        semicolon == std::string_view::npos ? std::string_view{} : body.substr(semicolon + 1);
    const auto keys = kittyKeys(control);
    const auto value = [&](const std::string& key) {
        const auto found = keys.find(key);
        return found == keys.end() ? std::string() : found->second;
    };
    if (value("a") == "q") {
        queries_.push_back("kitty");
        return;
    }
    if (value("a") == "d") {
        if (kitty_) kitty_->deleted = true;
        return;
    }
    // The first chunk's keys hold for the whole transmission; later chunks add their payload, and
    // their own m tells whether more follows.
    if (kittyControl_.empty()) kittyControl_ = std::string(control);
    kittyPayload_ += payload;
    if (value("m") == "1") return;
    const auto first = kittyKeys(kittyControl_);
    const auto firstValue = [&](const std::string& key) {
        const auto found = first.find(key);
        return found == first.end() ? std::string() : found->second;
    };
    KittyPicture picture;
    picture.row = cursorRow_;
    picture.column = cursorColumn_;
    picture.width = std::atoi(firstValue("s").c_str());
    picture.height = std::atoi(firstValue("v").c_str());
    // Decoded only once all chunks are joined, so a chunk's end need not fall on a whole byte.
    std::vector<std::uint8_t> data = base64Decode(kittyPayload_);
    if (firstValue("f") == "100") {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        std::vector<std::uint8_t> rgb;
        if (png_image_begin_read_from_memory(&image, data.data(), data.size())) {
            image.format = PNG_FORMAT_RGB;
            rgb.resize(PNG_IMAGE_SIZE(image));
            if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) rgb.clear();
            // A PNG carries its own size, which replaces the one from the keys s and v.
            picture.width = int(image.width);
            picture.height = int(image.height);
        }
        data = std::move(rgb);
    } else if (firstValue("o") == "z") {
        // Three bytes a pixel: 640 x 480 needs 921600. uncompress() takes size as the room there
        // is and returns in it the bytes written.
        uLongf size = uLongf(picture.width) * uLongf(picture.height) * 3;
        std::vector<std::uint8_t> inflated(size);
        if (uncompress(inflated.data(), &size, data.data(), uLong(data.size())) != Z_OK) inflated.clear();
        inflated.resize(size);
        data = std::move(inflated);
    }
    picture.rgb = std::move(data);
    kitty_ = std::move(picture);
    // Both must be empty again, or the next picture would be read with this one's keys and data.
    kittyPayload_.clear();
    kittyControl_.clear();
    ++pictures_;
}

}  // namespace molven::e2e
