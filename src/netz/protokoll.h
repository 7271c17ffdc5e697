// The game's own messages inside XMPP stanzas: one JSON object in an element
// of our namespace. Everything read here comes from the network and is checked
// member by member; what does not fit is dropped with the reason.
#pragma once

#include "aufruf.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace weidefehde::netz {

inline constexpr std::string_view Namensraum = "urn:weidefehde:netz";
inline constexpr std::string_view Element = "spiel";
inline constexpr int ProtokollVersion = 1;
// A kept game is about 20 kB; a message far larger is not ours. Prosody's own
// limit for a client's stanza is 256 KiB.
inline constexpr std::size_t NachrichtHoechstens = 192 * 1024;
inline constexpr std::size_t AufrufeHoechstens = 20000;
inline constexpr std::size_t AdresseHoechstens = 1023; // an XMPP address's own limit

struct Nachricht {
    enum class Typ {
        Stand,   // host: the game at a settled point, for a machine that joins or lost step
        Schritt, // host: the calls since the last message, and the fingerprint after them
        Eingabe, // player: a press for their own seat
        Bitte,   // player: please send the whole game
        Puls,    // anyone: still here
        Ende     // host: the game over the network is over
    };
    Nachricht() = default;
    explicit Nachricht(Typ t) : typ(t) {}

    Typ typ = Typ::Puls;
    std::int64_t nr = 0;              // Stand, Schritt: the step; the others: the last step seen
    std::uint64_t pruefwert = 0;      // Stand, Schritt
    std::vector<Aufruf> aufrufe;      // Schritt; Stand: the calls since the kept point
    std::string stand;                // Stand: the kept game's text
    std::int64_t uhr = 0;             // Stand: the host's wall clock
    std::array<std::string, 4> sitze; // Stand: each seat's player's address, "" at the host
    int sitz = -1;                    // Eingabe
    Aufruf eingabe{Aufruf::Art::Wuerfeln}; // Eingabe
    // Eingabe: the player's answer to the question the press asks (own cow kicked out).
    std::optional<bool> antwort;

    bool operator==(const Nachricht&) const = default;
};

std::string NachrichtSchreiben(const Nachricht& n);
// The message, or why it was dropped.
std::variant<Nachricht, std::string> NachrichtLesen(std::string_view text);

std::string PruefwertText(std::uint64_t p);

} // namespace weidefehde::netz
