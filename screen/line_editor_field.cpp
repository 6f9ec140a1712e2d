/*
 * Cuts one text field out of a typed line. The quoted and the plain branch each set field and
 * rest, the index where the unread part begins, and a shared last test refuses the line unless
 * only blanks remain there.
 */
#include "screen/line_editor_field.h"

namespace molven {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

std::size_t skipBlanks(std::string_view line, std::size_t at) {
    while (at < line.size() && isBlank(line[at])) ++at;
    return at;
}

}  // namespace

std::optional<std::string> lineField(std::string_view line) {
    const std::size_t start = skipBlanks(line, 0);
    std::string field;
    std::size_t rest = 0;
    if (start < line.size() && line[start] == '"') {
        const std::size_t close = line.find('"', start + 1);
        const std::size_t end = close == std::string_view::npos ? line.size() : close;
        field = line.substr(start + 1, end - start - 1);
        rest = close == std::string_view::npos ? line.size() : close + 1;
    } else {
        const std::size_t comma = line.find(',', start);
        // The comma itself stays unread, so the last test refuses even "a," with nothing behind
        // it.
        rest = comma == std::string_view::npos ? line.size() : comma;
        field = line.substr(start, rest - start);
        // For a field of spaces only, the search gives npos, and npos + 1 wraps to 0, which
        // empties the field.
        field.erase(field.find_last_not_of(' ') + 1);
    }
    if (skipBlanks(line, rest) != line.size()) return std::nullopt;
    return field;
}

}  // namespace molven
