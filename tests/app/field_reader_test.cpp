// Fields of the data file: separators, number fields and text fields.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/data_file.h"
#include "app/field_reader.h"
#include "data_file_fixture.h"
#include "screen/fault.h"

namespace molven {
namespace {

using namespace std::string_literals;

using testing::ScratchDirectory;

// One read of a sequence: 'n' a number field, 'N' a number field through
// the full syntax alone, 't' a text field. Each result
// is the value read ("5", or "[text]"), or "F<n>" for a fault.
std::vector<std::string> readFields(const std::string& bytes, const std::string& kinds) {
    ScratchDirectory scratch;
    auto file = DataFile::open(scratch.write("fields.dat", bytes));
    std::vector<std::string> results;
    for (char kind : kinds) {
        try {
            if (kind == 'n' || kind == 'N') {
                std::int16_t value = 0;
                (kind == 'n' ? readNumberField : readNumberFieldBySyntax)(file.get(), value);
                results.push_back(std::to_string(value));
            } else {
                BoundedText text;
                readTextField(file.get(), text);
                results.push_back("[" + text.text() + "]");
            }
        } catch (const Fault& f) {
            results.push_back("F" + std::to_string(f.number));
        }
    }
    return results;
}

using Results = std::vector<std::string>;

struct Case {
    std::string bytes;
    std::string kinds;
    Results expected;
};

void expectAll(std::initializer_list<Case> cases) {
    for (const Case& c : cases)
        EXPECT_EQ(readFields(c.bytes, c.kinds), c.expected) << "bytes: " << ::testing::PrintToString(c.bytes);
}

TEST(FieldSeparators, CommasBlanksAndLineEnds) {
    expectAll({
        {"1,2,3", "nnnn", {"1", "2", "3", "F62"}},
        {"1 2   3", "nnn", {"1", "2", "3"}},
        {"1\r\n2\r\n3\r\n", "nnnn", {"1", "2", "3", "F62"}},
        {"1 , 2 ,3", "nnn", {"1", "2", "3"}},
        {"1   \r\n2", "nnn", {"1", "2", "F62"}},
        {"1\r2", "nn", {"1", "2"}},
        {"   ", "n", {"F62"}},
        {"", "n", {"F62"}},
    });
}

TEST(FieldSeparators, EmptyFields) {
    expectAll({
        {"1,,2", "nnn", {"1", "0", "2"}},
        {"1,\r\n2", "nnn", {"1", "0", "2"}},
        {"1 ,\r\n2", "nnn", {"1", "0", "2"}},
        {"1\r\n\r\n2", "nnn", {"1", "0", "2"}},
        {",x,", "ttt", {"[]", "[x]", "F62"}},
        // A comma at the very end leaves nothing to read.
        {"1,2,", "nnn", {"1", "2", "F62"}},
        {"1,2,\r\n", "nnnn", {"1", "2", "0", "F62"}},
    });
}

TEST(FieldSeparators, LineFeedsTabsNulsAndCtrlZ) {
    expectAll({
        // An LF alone is a line end, as CR LF is.
        {"12\n13,14", "nn", {"12", "13"}},
        {"12,\n13", "nnn", {"12", "0", "13"}},
        {"12\n 13", "nn", {"12", "13"}},
        {"1\t2,\t5", "nn", {"12", "5"}},
        {"1\0"
         "2,3\0 4"s,
         "nnn",
         {"12", "3", "4"}},
        {"1\r\0\n2"s, "nnn", {"1", "2", "F62"}},
        {"1,2\x1a,3", "nnn", {"1", "2", "F62"}},
        {"\x1a"
         "5",
         "n",
         {"F62"}},
    });
}

TEST(FieldSeparators, AfterAClosingQuote) {
    expectAll({
        {"\"ab\" , 5", "tn", {"[ab]", "5"}},
        {"\"ab\"  \r\n5", "tnn", {"[ab]", "5", "F62"}},
        // Anything else after the quote starts the next field.
        {"\"ab\"cd,e", "ttt", {"[ab]", "[cd]", "[e]"}},
        {"\"ab\"7", "tn", {"[ab]", "7"}},
    });
}

TEST(TextFields, UnquotedFields) {
    expectAll({
        {"Cash In\r\n1", "tn", {"[Cash In]", "1"}},
        {"Cash In   \r\n1", "tn", {"[Cash In]", "1"}},
        {"  \t\tMixed CASE \t x  ,2", "tn", {"[Mixed CASE \t x]", "2"}},
        {"Cash In\n  1, 2", "tn", {"[Cash In]", "1"}},
        {"end of file  ", "tt", {"[end of file]", "F62"}},
        {"\n\n  x", "ttt", {"[]", "[]", "[x]"}},
    });
}

TEST(TextFields, QuotedFields) {
    expectAll({
        {"\"  a, b\r\nc\" , 5", "tn", {"[  a, b\r\nc]", "5"}},
        {"\"Cash In\"\r\n1", "tn", {"[Cash In]", "1"}},
        {"\"open to the end\r\n7", "tn", {"[open to the end\r\n7]", "F62"}},
        {"\"\",1", "tn", {"[]", "1"}},
        // A quote after front tabs counts once the field is collected: up to
        // the comma, then between the quotes.
        {"\t\"a,b\",c", "ttt", {"[a]", "[b\"]", "[c]"}},
        {"\t\"ab\"cd,e", "tt", {"[ab]", "[e]"}},
    });
}

TEST(NumberFields, FaultsKeepTheOldValueAndMoveOn) {
    ScratchDirectory scratch;
    auto file = DataFile::open(scratch.write("faults.dat", "1,40000,1.5% ,3\r\n" + std::string(100000, '7') + " 4"));
    std::int16_t value = 77;
    readNumberField(file.get(), value);
    EXPECT_EQ(value, 1);
    for (int expectedFault : {fault::Overflow, fault::TypeMismatch}) {
        value = 77;
        try {
            readNumberField(file.get(), value);
            ADD_FAILURE() << "no fault";
        } catch (const Fault& f) {
            EXPECT_EQ(f.number, expectedFault);
        }
        EXPECT_EQ(value, 77);
    }
    readNumberField(file.get(), value);
    EXPECT_EQ(value, 3);
    EXPECT_THROW(readNumberField(file.get(), value), Fault);
    EXPECT_EQ(value, 3) << "the long field overflows";
    readNumberField(file.get(), value);
    EXPECT_EQ(value, 4);
}

// Plain decimal fields are read straight from the buffer; everything near
// them (signs, points, marks, spaces inside, NULs, a field across the end of
// the read-ahead buffer, sixteen-bit limits) must read as the full syntax
// reads it, field after field.
TEST(NumberFields, PlainDecimalsReadAsTheFullSyntaxReadsThem) {
    const std::string acrossTheBuffer = std::string(65534, ' ') + "123,45\r\n6";
    const Case cases[] = {
        {"1,-2, 3 ,  -45  \r\n6\r7", "nnnnnn", {"1", "-2", "3", "-45", "6", "7"}},
        {"32767,-32768,32768,-32769,99999", "nnnnn", {"32767", "-32768", "F6", "F6", "F6"}},
        {"00012,000001,-0,-,+5", "nnnnn", {"12", "1", "0", "0", "5"}},
        {"12.5,2.5,1E2,&H10,7%,8&,9!", "nnnnnnn", {"12", "2", "100", "16", "7", "8", "9"}},
        {"1 2\n3,4\t5,6\0"
         "7,8\x1a"
         "9"s,
         "nnnnnn",
         {"1", "2", "3", "45", "67", "8"}},
        {"12x3,4-5,--6", "nnn", {"12", "4", "0"}},
        {"5", "nn", {"5", "F62"}},
        {"5 ", "nn", {"5", "F62"}},
        {"5\r", "nn", {"5", "F62"}},
        {acrossTheBuffer, "nnnn", {"123", "45", "6", "F62"}},
    };
    for (const Case& c : cases) {
        const std::string fullSyntax(c.kinds.size(), 'N');
        EXPECT_EQ(readFields(c.bytes, fullSyntax), c.expected) << ::testing::PrintToString(c.bytes.substr(0, 40));
        EXPECT_EQ(readFields(c.bytes, c.kinds), c.expected) << ::testing::PrintToString(c.bytes.substr(0, 40));
    }
}

TEST(Fields, NoFileOpen) {
    std::int16_t value = 5;
    BoundedText text = "kept";
    for (auto read : {+[](std::int16_t&v, BoundedText&) { readNumberField(nullptr, v); },
                      +[](std::int16_t&, BoundedText&t) { readTextField(nullptr, t); }}) {
        try {
            read(value, text);
            ADD_FAILURE() << "no fault";
        } catch (const Fault& f) {
            EXPECT_EQ(f.number, fault::BadFileNameOrNumber);
        }
    }
    EXPECT_EQ(value, 5);
    EXPECT_EQ(text, "kept");
}

}  // namespace
}  // namespace molven
