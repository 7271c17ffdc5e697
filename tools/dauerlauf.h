// The soak: random user input of every kind, written as script lines and run
// through the script interpreter, with the game's invariants checked after
// every action.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

namespace weidefehde::sim {

struct DauerlaufOptionen {
    long aktionen = 0; // of each run
    std::uint32_t saat = 1;
    // Independent runs with the seeds saat, saat + 1, ...; at most `parallel` at
    // once (0: one per core).
    long laeufe = 1;
    unsigned parallel = 0;
    // Per mille of the settled points that are also kept, loaded into a second
    // program and followed for a few actions (the costly check).
    int proben = 700;
    // Where the replay script of the current program goes; empty: nowhere.
    std::string skriptAus;
    // A script to check line by line instead of random actions (a replay script
    // of a violation, say, to see whether a fix holds).
    std::string pruefen;
};

// Prints `actions N, games finished G, saved games checked P, invariant
// violations V` on `aus`, summed over the runs. A run stops at its first
// violation and names it on `fehler` followed by its replay script; then 1,
// otherwise 0. A script that cannot be read or a replay file that
// cannot be written is an error: one line `fehler: line N: why`, and 2.
int DauerlaufAusfuehren(const DauerlaufOptionen& o, std::ostream& aus, std::ostream& fehler);

} // namespace weidefehde::sim
