// Series of demo games on the virtual clock, with their figures.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

namespace weidefehde::sim {

struct DemoOptionen {
    long spiele = 0;
    std::uint32_t saat = 1;
    std::string tempo; // empty: the start-up speed, untouched
    bool json = false;
};

// Returns the exit status: 0 done, 1 a game got stuck or the figures disagree.
int DemoAusfuehren(const DemoOptionen& o, std::ostream& aus, std::ostream& fehler);

} // namespace weidefehde::sim
