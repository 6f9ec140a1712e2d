/*
 * Stores variables in a vector whose index is the handle, and looks them up by handle and exact
 * kind.
 */
#include "font/string_registry.h"

#include "screen/fault.h"

namespace molven {

VariableRef StringRegistry::add(VariableKind kind, std::variant<std::string, double> value) {
    // Handles 0 to 65535 fit; the next add faults before the cast below could wrap to 0.
    if (variables_.size() > 0xFFFF) raiseFault(fault::kOutOfMemory);
    variables_.push_back({kind, std::move(value)});
    return {kind, std::uint16_t(variables_.size() - 1)};
}

VariableRef StringRegistry::addString(std::string text) { return add(VariableKind::String, std::move(text)); }

std::optional<std::string_view> StringRegistry::findString(std::uint16_t handle) const {
    if (handle >= variables_.size() || variables_[handle].kind != VariableKind::String) return std::nullopt;
    // The view points into the stored string, so a later add may invalidate it by moving the
    // elements.
    return std::get<std::string>(variables_[handle].value);
}

std::optional<double> StringRegistry::findNumber(VariableKind kind, std::uint16_t handle) const {
    if (kind == VariableKind::String || handle >= variables_.size() || variables_[handle].kind != kind) {
        return std::nullopt;
    }
    return std::get<double>(variables_[handle].value);
}

// String handle 258 becomes the character codes 3, 2, 1.
std::string stringRef(VariableRef ref) { return {char(ref.kind), char(ref.handle & 0xFF), char(ref.handle >> 8)}; }

}  // namespace molven
