// A call into the engine as a platform makes it: a timer tick or a player's
// input. A game over the network is the host's calls run again on every other
// machine, so that all of them play the same game move by move.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace weidefehde {

struct Aufruf {
    enum class Art : char {
        Tick = 't',     // a board timer fired (wert: the timer)
        Klick = 'k',    // a press on a field (wert: the field)
        Wuerfeln = 'w', // "Würfeln"
        Tipp = 'h',     // "Tipp"
        OK = 'o',       // the event card's OK bar
        Tempo = 'g',    // the speed window's OK (wert: the percentage)
        Computer = 'c', // a seat passes to the computer (wert: the seat)
        Mensch = 'm',   // a seat is its human's again (wert: the seat)
        Uhr = 'z',      // the host's wall clock reads wert seconds from here on
        Antwort = 'a'   // the answer (1 yes, 0 no) to the question the call before asked
    };
    Art art = Art::Tick;
    std::int64_t wert = 0;

    bool operator==(const Aufruf&) const = default;
};

// "t3", "k57", "w": the art's letter and the value where it has one.
std::string AufrufText(const Aufruf& a);
// The reverse, with every value checked against its range; nothing else is read.
std::optional<Aufruf> AufrufLesen(std::string_view text);
// Whether a remote player may send this: a press, never a timer or a seat.
bool IstEingabe(const Aufruf& a);

class Spiel;
// Runs the host's calls on this machine's engine, each followed by Ruhepunkt:
// an answer that follows a call answers the question that call asks, and the
// host's clock goes to `uhrSetzen`.
void Nachspielen(Spiel& spiel, const std::vector<Aufruf>& aufrufe,
                 const std::function<void(std::int64_t)>& uhrSetzen);

} // namespace weidefehde
