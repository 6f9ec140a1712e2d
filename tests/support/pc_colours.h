#pragma once
// The 16 colours of the PC's text attributes, as the rules give them: the
// expected colours of every text screen a test looks at.
#include <array>

#include "screen/display.h"

namespace molven::testing {

// clang-format off
inline constexpr std::array<Rgb, 16> kPcColours = {{
    {0, 0, 0},      {0, 0, 170},     {0, 170, 0},     {0, 170, 170},
    {170, 0, 0},    {170, 0, 170},   {170, 85, 0},    {170, 170, 170},
    {85, 85, 85},   {85, 85, 255},   {85, 255, 85},   {85, 255, 255},
    {255, 85, 85},  {255, 85, 255},  {255, 255, 85},  {255, 255, 255},
}};
// clang-format on

}  // namespace molven::testing
