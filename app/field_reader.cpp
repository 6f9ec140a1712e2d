#include "app/field_reader.h"

#include <algorithm>
#include <string_view>

#include "app/data_file.h"
#include "app/number_syntax.h"
#include "screen/fault.h"

namespace molven {
namespace {

constexpr int Blank = ' ';
constexpr int Comma = ',';
constexpr int CarriageReturn = '\r';
constexpr int LineFeed = '\n';
constexpr int Quote = '"';

enum class FieldEnd { Comma, LineEnd, Blank, ClosingQuote, FileEnd };

void skipBlanks(DataFile& f) {
    while (f.peek() == Blank) f.get();
}

void startField(DataFile& f) {
    skipBlanks(f);
    if (f.atEnd()) raiseFault(fault::InputPastEndOfFile);
}

// The CR has been taken; an LF right after it goes with it.
void takeLineFeedAfterReturn(DataFile& f) {
    if (f.peek() == LineFeed) f.get();
}

// A field ended by a comma or a line end is complete. After any other end,
// blanks are skipped and then one comma, or one line end, is taken; any
// other character starts the next field.
void finishField(DataFile& f, FieldEnd end) {
    if (end == FieldEnd::Comma || end == FieldEnd::LineEnd) return;
    skipBlanks(f);
    const int next = f.peek();
    if (next == Comma) {
        f.get();
    } else if (next == CarriageReturn) {
        f.get();
        takeLineFeedAfterReturn(f);
    }
}

// Takes the byte that ended a field, if it is a separator of that field.
FieldEnd separatorEnd(DataFile& f, int byte) {
    if (byte == Comma) return FieldEnd::Comma;
    if (byte == Blank) return FieldEnd::Blank;
    takeLineFeedAfterReturn(f);
    return FieldEnd::LineEnd;
}

// Collects a text field after its opening quote, up to the closing quote.
FieldEnd collectQuoted(DataFile& f, BoundedText& text) {
    for (int byte; (byte = f.get()) >= 0;) {
        if (byte == Quote) return FieldEnd::ClosingQuote;
        text.append(char(byte));
    }
    return FieldEnd::FileEnd;
}

// The text of a field that does not start with a quote, made as its bytes
// come: blanks and tabs at its front are dropped; if a quote then comes
// first, the text is what stands between it and the next quote; otherwise
// the blanks at its end are dropped.
class UnquotedText {
public:
    void take(char c) {
        switch (part_) {
        case Part::Front:
            if (c == ' ' || c == '\t') return;
            part_ = c == Quote ? Part::Quoted : Part::Body;
            if (part_ == Part::Quoted) return;
            break;
        case Part::Quoted:
            if (c == Quote) part_ = Part::AfterQuote;
            else text_.append(c);
            return;
        case Part::AfterQuote: return;
        case Part::Body: break;
        }
        if (c == ' ') {
            ++trailingBlanks_;
            return;
        }
        for (; trailingBlanks_ > 0; --trailingBlanks_) text_.append(' ');
        text_.append(c);
    }
    BoundedText& text() { return text_; }

private:
    enum class Part { Front, Quoted, AfterQuote, Body };
    Part part_ = Part::Front;
    std::uint64_t trailingBlanks_ = 0;
    BoundedText text_;
};

// Collects a text field that does not start with a quote: up to a comma or
// a line end.
FieldEnd collectUnquoted(DataFile& f, UnquotedText& text) {
    for (int byte; (byte = f.get()) >= 0;) {
        if (byte == Comma || byte == CarriageReturn) return separatorEnd(f, byte);
        text.take(char(byte));
    }
    return FieldEnd::FileEnd;
}

}  // namespace

void readNumberFieldBySyntax(DataFile* file, std::int16_t& field) {
    DataFile& f = fileInUse(file);
    startField(f);
    NumberScan scan;
    FieldEnd end = FieldEnd::FileEnd;
    for (int byte; (byte = f.get()) >= 0;) {
        if (byte == Comma || byte == Blank || byte == CarriageReturn) {
            end = separatorEnd(f, byte);
            break;
        }
        scanNumberChar(scan, char(byte));
    }
    finishField(f, end);
    field = numberValue(scan);
}

void readNumberField(DataFile* file, std::int16_t& field) {
    DataFile& f = fileInUse(file);
    // Blanks, the number and the byte after it, all in the buffer: a byte
    // that ends the field there leaves nothing for the full syntax to see.
    const std::string_view bytes = f.bufferedBytes();
    const std::size_t start = std::min(bytes.find_first_not_of(char(Blank)), bytes.size());
    std::int16_t value = 0;
    const std::size_t length = plainDecimalPrefix(bytes.substr(start), value);
    const std::size_t endAt = start + length;
    if (length == 0 || endAt >= bytes.size()) return readNumberFieldBySyntax(file, field);
    const int byte = static_cast<unsigned char>(bytes[endAt]);
    if (byte != Comma && byte != Blank && byte != CarriageReturn) return readNumberFieldBySyntax(file, field);
    f.skipBuffered(endAt + 1);
    finishField(f, separatorEnd(f, byte));
    field = value;
}

void readTextField(DataFile* file, BoundedText& field) {
    DataFile& f = fileInUse(file);
    startField(f);
    if (f.peek() == Quote) {
        f.get();
        BoundedText text;
        finishField(f, collectQuoted(f, text));
        field = std::move(text);
        return;
    }
    UnquotedText text;
    finishField(f, collectUnquoted(f, text));
    field = std::move(text.text());
}

}  // namespace molven
