// Basic words of the game: colours, state words, timers, windows, sound cues.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace weidefehde {

// Occupant and team colours, stored as 0x00BBGGRR like the board has always kept them.
using Farbwert = std::uint32_t;
inline constexpr Farbwert clBlack = 0x000000;
inline constexpr Farbwert clWhite = 0xFFFFFF;
inline constexpr Farbwert clSilver = 0xC0C0C0;
inline constexpr Farbwert clRed = 0x0000FF;
inline constexpr Farbwert clGreen = 0x008000; // stands for the orange team
inline constexpr Farbwert clYellow = 0x00FFFF;
inline constexpr Farbwert clBlue = 0xFF0000;
inline constexpr Farbwert clNavy = 0x800000;

inline constexpr int FeldAnzahl = 121;
inline constexpr int Sack = 38;
inline constexpr int Ereignisfeld = 61;

// A player's type as the kept game and the network's messages store it.
inline constexpr char TypMensch = 'm';
inline constexpr char TypComputer = 'c';

// The setup window's colour word while no colour is chosen.
inline constexpr std::string_view KeineFarbwahl = "WEIß";

bool IstSpielerfarbe(Farbwert f);
// Word used by the driver and the accessible names: frei fladen sack rot orange gelb blau,
// and leer for any value that is no board colour (colour 0 is clBlack, so it reads frei).
std::string_view FarbWort(Farbwert f);
// First picture of a team colour in the cow list, -1 for anything else.
int ErstesBild(Farbwert f);
// Lighter shade used for the name label, pips and die frame.
Farbwert Anzeigefarbe(Farbwert f);

enum class Modus {
    NICHTS,
    Wuerfeln,
    Startstein,
    Zielzug,
    Sperrstein,
    Fladen,
    Wegnehmen,
    BULL,
    Ereignis
};
enum class Spielmodus { NICHTS, Vorbereiten, Spiel, Demo };
enum class Blinkmodus { Leer, AUS, AN, BEENDEN };
enum class Zaunmodus { BEENDEN, AN, AUS };

std::string_view Wort(Modus m);
std::string_view Wort(Spielmodus m);
std::string_view Wort(Blinkmodus m);
std::string_view Wort(Zaunmodus m);

// The eleven board timers, in the order in which timers due at the same moment fire.
enum class Zeitgeber {
    zgWuerfel,
    zgAusblenden,
    zgBlinker,
    zgNochmal,
    zgPCBlink,
    zgSperrBlink,
    zgDemo,
    zgSchrift,
    zgEreignis_Aus,
    zgZaun,
    zgFies
};
inline constexpr int ZeitgeberAnzahl = 11;
std::string_view Name(Zeitgeber z);

// The eight windows, in the order they are created.
enum class Fenster {
    fmStart,
    fmSpielfeld,
    fmSpielerfarbe,
    fmSieg,
    fmAnleitung,
    fmEreignisfeld,
    fmCredits,
    fmSpeed
};
inline constexpr int FensterAnzahl = 8;
std::string_view Name(Fenster f);

enum class Klang {
    RES_ZUG,
    RES_O_OH,
    RES_LACHE,
    RES_RAUSWURF,
    RES_SPERRSTEIN,
    RES_EREIGNIS,
    RES_FANFARE,
    RES_CHEATER
};
inline constexpr int KlangAnzahl = 8;
std::string_view Name(Klang k);

// Length of the well-formed UTF-8 sequence at the start of `s`, 0 when it is not one
// (a stray continuation byte, an overlong form, a surrogate, a cut sequence).
std::size_t Utf8Laenge(std::string_view s);
// `s` with every byte that is not part of well-formed UTF-8 replaced by U+FFFD.
std::string GueltigesUtf8(std::string_view s);

} // namespace weidefehde
