// Facts of the pasture that several parts of the program need: one home each.
#pragma once

#include <array>
#include <cstddef>

namespace weidefehde {

// Home fields by player record, as the cows are set up.
inline constexpr std::array<std::array<int, 4>, 4> Heimfelder{{
    {99, 100, 101, 102},
    {103, 104, 105, 106},
    {111, 112, 113, 114},
    {107, 108, 109, 110},
}};

// The outer frame of the pasture's 99 fields (by number): no cow pat lies there.
constexpr bool AmRahmen(int f) {
    return f <= 10 || f >= 88 || f % 11 == 0 || f % 11 == 10;
}

// The longest player name, in characters.
inline constexpr std::size_t NamenLaenge = 12;

} // namespace weidefehde
