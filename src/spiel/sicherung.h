// The saved game: a running game's whole state at its last settled point, as
// plain, versioned JSON that a person can read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace weidefehde {

inline constexpr std::string_view SpielstandFormat = "weidefehde-spielstand";
inline constexpr int SpielstandVersion = 1;
// A saved game is about 20 kB; anything far larger is not one.
inline constexpr std::size_t SpielstandMaxGroesse = 1 << 20;

// Why a saved game was refused.
struct Ladefehler {
    enum class Art {
        Fremd,       // not a saved game of this program
        ZuNeu,       // written by a newer version
        Beschaedigt, // cut short, altered, or a state the rules cannot reach
        ZuGross      // far larger than any kept game
    };
    Art art = Art::Beschaedigt;
    std::string warum; // English, for the driver and the tests
};

// What the player is told when an interrupted game cannot be resumed; `wo`
// is where the file was put aside (may be empty).
std::string Ladehinweis(const Ladefehler& f, std::string_view wo);

// The members of the format as a Markdown table, made from the description
// that the writer and the reader walk (docs/spielstand.md shows it).
std::string Formatbeschreibung();

// CRC-32 (zlib) of the text.
std::uint32_t Pruefsumme(std::string_view text);

} // namespace weidefehde
