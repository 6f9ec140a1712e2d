#pragma once
// The program is linked twice from the same code: `molven` statically, so
// that a run starts with nothing to load and relocate, and its twin
// `molven-dynamic` against the shared C library, the only one of the two
// that can load the modules (the window, the sound). The runs that need a
// module go to the twin before anything else happens.
#include <optional>
#include <span>
#include <string_view>

namespace molven {

inline constexpr std::string_view kDynamicTwinName = "molven-dynamic";

// Whether this process was started without a dynamic loader: a static
// program, which cannot load modules.
bool linkedStatically();

// In the static program, a run whose front-end loads modules (every one but
// the headless front-end) becomes the twin, started with the same arguments
// in this process. nullopt when this process runs it itself: any run of the
// dynamic program, a run that needs no module, or no twin found (the
// module loader then says what it could not load); otherwise the exit
// status of a twin that could not be started.
std::optional<int> handRunToDynamicTwin(char** argv, std::span<const std::string_view> words);

}  // namespace molven
