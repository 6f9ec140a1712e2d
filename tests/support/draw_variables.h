#pragma once
// The variables of draw-command texts as the tests and fuzz targets make
// them: numbers of every kind beside the strings, and strings set again
// after they were added (a string that refers to itself).
#include <cstdint>
#include <string>
#include <utility>

#include "font/string_registry.h"

namespace molven {

class DrawVariables : public StringRegistry {
public:
    VariableRef addInteger(std::int16_t value) { return add(VariableKind::Integer, double(value)); }
    VariableRef addSingle(float value) { return add(VariableKind::Single, double(value)); }
    VariableRef addDouble(double value) { return add(VariableKind::Double, value); }
    // The string variable `ref` now holds `text`.
    void setString(VariableRef ref, std::string text) {
        std::get<std::string>(variables_.at(ref.handle).value) = std::move(text);
    }
};

}  // namespace molven
