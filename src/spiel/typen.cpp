/*
 * Turns the game's colours and enum values into words, picture numbers and display shades, and
 * checks text for well-formed UTF-8. The functions share no changing state. Colours go through
 * switches with a fallback for other values, while enum values index fixed tables directly, so
 * each table must follow the order of its enum in typen.h. GueltigesUtf8 walks a string by asking
 * Utf8Laenge for the length of each sequence.
 */
#include "typen.h"

namespace weidefehde {

bool IstSpielerfarbe(Farbwert f) {
    return f == clRed || f == clGreen || f == clYellow || f == clBlue;
}

std::string_view FarbWort(Farbwert f) {
    switch (f) {
    case clBlack: return "frei";
    case clWhite: return "fladen";
    case clSilver: return "sack";
    case clRed: return "rot";
    case clGreen: return "orange";
    case clYellow: return "gelb";
    case clBlue: return "blau";
    default: return "leer";
    }
}

// Each team owns two neighbouring pictures, and FeldBelegen adds 0 or 1 to this base. Orange, kept
// as clGreen, thus uses 2 or 3.
int ErstesBild(Farbwert f) {
    switch (f) {
    case clRed: return 0;
    case clGreen: return 2;
    case clYellow: return 4;
    case clBlue: return 6;
    default: return -1;
    }
}

// The bytes run blue, green, red: 0x00A6FF is red FF, green A6, blue 00, an orange for clGreen.
// Colours of no team pass through unchanged.
Farbwert Anzeigefarbe(Farbwert f) {
    switch (f) {
    case clRed: return 0x664DFF;
    case clGreen: return 0x00A6FF;
    case clYellow: return 0x00FFE6;
    case clBlue: return 0xFF5555;
    default: return f;
    }
}

std::string_view Wort(Modus m) {
    static constexpr std::array<std::string_view, 9> w{"NICHTS",    "Wuerfeln",   "Startstein",
                                                       "Zielzug",   "Sperrstein", "Fladen",
                                                       "Wegnehmen", "BULL",       "Ereignis"};
    return w[static_cast<std::size_t>(m)];
}

std::string_view Wort(Spielmodus m) {
    static constexpr std::array<std::string_view, 4> w{"NICHTS", "Vorbereiten", "Spiel", "Demo"};
    return w[static_cast<std::size_t>(m)];
}

// The order differs from Zaunmodus: BEENDEN is 3 here but 0 there, so the tables cannot be shared.
std::string_view Wort(Blinkmodus m) {
    static constexpr std::array<std::string_view, 4> w{"", "AUS", "AN", "BEENDEN"};
    return w[static_cast<std::size_t>(m)];
}

std::string_view Wort(Zaunmodus m) {
    static constexpr std::array<std::string_view, 3> w{"BEENDEN", "AN", "AUS"};
    return w[static_cast<std::size_t>(m)];
}

// Raising ZeitgeberAnzahl without adding a name still compiles and leaves an empty view at the
// end.
std::string_view Name(Zeitgeber z) {
    static constexpr std::array<std::string_view, ZeitgeberAnzahl> w{
        "zgWuerfel", "zgAusblenden", "zgBlinker",      "zgNochmal", "zgPCBlink", "zgSperrBlink",
        "zgDemo",    "zgSchrift",    "zgEreignis_Aus", "zgZaun",    "zgFies"};
    return w[static_cast<std::size_t>(z)];
}

std::string_view Name(Fenster f) {
    static constexpr std::array<std::string_view, FensterAnzahl> w{
        "fmStart",     "fmSpielfeld",    "fmSpielerfarbe", "fmSieg",
        "fmAnleitung", "fmEreignisfeld", "fmCredits",      "fmSpeed"};
    return w[static_cast<std::size_t>(f)];
}

std::string_view Name(Klang k) {
    static constexpr std::array<std::string_view, KlangAnzahl> w{
        "RES_ZUG",        "RES_O_OH",     "RES_LACHE",   "RES_RAUSWURF",
        "RES_SPERRSTEIN", "RES_EREIGNIS", "RES_FANFARE", "RES_CHEATER"};
    return w[static_cast<std::size_t>(k)];
}

std::size_t Utf8Laenge(std::string_view s) {
    if (s.empty()) return 0;
    // Plain char may be signed, and bytes from 0x80 up would then compare as negative.
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char c = b(0);
    if (c < 0x80) return 1;
    std::size_t n = 0;
    unsigned char min = 0x80, max = 0xBF; // range of the second byte
    // C0 and C1 are left out because they could only start overlong forms of ASCII.
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) min = 0xA0;
        if (c == 0xED) max = 0x9F; // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) min = 0x90;
        if (c == 0xF4) max = 0x8F; // nothing above U+10FFFF
    } else {
        return 0;
    }
    // The size test must come first, as it keeps b(1) and the loop below inside the view. E0 80 80
    // fails here because 80 is below A0.
    if (s.size() < n || b(1) < min || b(1) > max) return 0;
    for (std::size_t i = 2; i < n; ++i)
        if ((b(i) & 0xC0) != 0x80) return 0;
    return n;
}

std::string GueltigesUtf8(std::string_view s) {
    std::string aus;
    aus.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = Utf8Laenge(s.substr(i));
        if (n == 0) {
            aus += "\xEF\xBF\xBD";
            // Advancing one byte lets the rest be examined afresh: E2 82 41 gives two replacement
            // characters and then "A".
            ++i;
        } else {
            aus.append(s, i, n);
            i += n;
        }
    }
    return aus;
}

} // namespace weidefehde
