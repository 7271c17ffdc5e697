// What happens in a game, told by the engine once, at the moment it happens;
// a computer's move and cow pat as the blinking that carries them out begins.
// Whatever tells a person about the game (the screen reader, the lines of a
// game over the network, a log) is built on these, never on counters, timers
// or the words of the status line.
#pragma once

#include <cstdint>
#include <string_view>

namespace weidefehde {

struct Geschehen {
    enum class Art : std::uint8_t {
        Wuerfelt,    // the die of `sitz` starts rolling; `start`: in the start-order roll
        Wurf,        // `sitz` rolled `zahl`; `start`: in the start-order roll
        Zug,         // `sitz` moves a cow from `von` to `nach`; `fladen`: onto a cow pat
        Rauswurf,    // the cow of `opfer` on `von` goes back home, to `nach`
        FladenAuf,   // the cow pat on `von` is taken up (a cow landed on it, or the fairy)
        FladenAb,    // `sitz` puts a cow pat down on `nach`
        Karte,       // `sitz` draws the event card `zahl`
        Eingesperrt, // the cow of `opfer` on `von` is locked up in quarantine, at `nach`
        ZaunOffen,   // the broken fence opens a lane between `von` and `nach`
        Zerstoert,   // the quarantine is destroyed (its cows go home, each a Rauswurf)
        Aussetzen,   // `sitz` is to skip a turn (`zahl` 1), or skips it now (`zahl` 0)
        AmZug,       // `sitz` is on turn; `zahl` 1: again after a 6, 2: the extra roll
        Sieg,        // `sitz` won
        Tipp,        // the hint: the cow on `von` to `nach`, or a cow pat onto `nach` (`von` -1)
        Neu,         // everything is reset: a new game's setup or a demo begins
    };
    Art art = Art::Wurf;
    int sitz = -1;
    int zahl = 0;
    int von = -1;
    int nach = -1;
    int opfer = -1;
    bool fladen = false;
    bool start = false;

    bool operator==(const Geschehen&) const = default;
};

// The kind's name, as the driver's snapshot writes it.
constexpr std::string_view Name(Geschehen::Art a) {
    using enum Geschehen::Art;
    switch (a) {
    case Wuerfelt: return "Wuerfelt";
    case Wurf: return "Wurf";
    case Zug: return "Zug";
    case Rauswurf: return "Rauswurf";
    case FladenAuf: return "FladenAuf";
    case FladenAb: return "FladenAb";
    case Karte: return "Karte";
    case Eingesperrt: return "Eingesperrt";
    case ZaunOffen: return "ZaunOffen";
    case Zerstoert: return "Zerstoert";
    case Aussetzen: return "Aussetzen";
    case AmZug: return "AmZug";
    case Sieg: return "Sieg";
    case Tipp: return "Tipp";
    case Neu: return "Neu";
    }
    return "";
}

} // namespace weidefehde
