#pragma once
// The variables a draw-command text can refer to: strings for X and numbers
// for =. Each gets a 16-bit handle; a reference is three characters, the
// variable's kind code and then the handle, low byte first.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace molven {

enum class VariableKind : std::uint8_t { Integer = 2, String = 3, Single = 4, Double = 8 };

struct VariableRef {
    VariableKind kind = VariableKind::String;
    std::uint16_t handle = 0;
};

// Hands out handles in order; they stay valid as long as the registry lives,
// which is as long as the texts that hold them run. Running out of handles
// is fault 7. The program adds only strings; numbers (and texts changed
// after they were added) are a registry's that builds on this one.
class StringRegistry {
public:
    VariableRef addString(std::string text);

    // nullopt when the handle names no variable of that kind.
    std::optional<std::string_view> findString(std::uint16_t handle) const;
    std::optional<double> findNumber(VariableKind, std::uint16_t handle) const;

protected:
    struct Variable {
        VariableKind kind;
        std::variant<std::string, double> value;  // a number of any kind as a double
    };
    VariableRef add(VariableKind, std::variant<std::string, double>);
    std::vector<Variable> variables_;
};

// The three-character reference of a variable.
std::string stringRef(VariableRef);

}  // namespace molven
