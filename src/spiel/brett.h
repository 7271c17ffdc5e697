// Facts of the pasture and of the game that several parts of the program need,
// each with one home, and what the board shows during a blinking.
#pragma once

#include "typen.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

namespace weidefehde {

class Spiel;

// The board's fields by number: the pasture first, then the sixteen home fields
// (four per player), then the six quarantine places.
inline constexpr int LetztesWeidefeld = 98;
inline constexpr int WeidefeldAnzahl = LetztesWeidefeld + 1;
inline constexpr int ErstesHeimfeld = WeidefeldAnzahl;
inline constexpr int LetztesHeimfeld = ErstesHeimfeld + 15;
inline constexpr int ErstesQuarantaenefeld = LetztesHeimfeld + 1;
inline constexpr int LetztesQuarantaenefeld = FeldAnzahl - 1;
static_assert(LetztesQuarantaenefeld - ErstesQuarantaenefeld + 1 == 6);

// Home fields by player record, as the cows are set up.
inline constexpr std::array<std::array<int, 4>, 4> Heimfelder{{
    {99, 100, 101, 102},
    {103, 104, 105, 106},
    {111, 112, 113, 114},
    {107, 108, 109, 110},
}};

// The i-th home field (0..3) a cow of player record k kicked home tries first:
// the homes of records 1 and 2 are filled from their other end.
constexpr int Rauswurffeld(std::size_t k, std::size_t i) {
    return Heimfelder[k][k == 1 || k == 2 ? 3 - i : i];
}

// The player (1..4) whose home field n is, 0 for any other field.
constexpr int Heimspieler(int n) {
    for (std::size_t i = 0; i < Heimfelder.size(); ++i)
        for (const int f : Heimfelder[i])
            if (f == n) return static_cast<int>(i) + 1;
    return 0;
}
static_assert(Heimspieler(ErstesHeimfeld) == 1 && Heimspieler(LetztesHeimfeld) == 3 &&
              Heimspieler(LetztesWeidefeld) == 0 && Heimspieler(ErstesQuarantaenefeld) == 0);

// The outer frame of the pasture's fields (by number): no cow pat lies there.
constexpr bool AmRahmen(int f) {
    return f <= 10 || f >= 88 || f % 11 == 0 || f % 11 == 10;
}

// The broken fence opens a way between the event field and this field; the
// event field's goal weight with the fence whole and with it broken.
inline constexpr int Zauntor = 50;
inline constexpr int AbstandZaunZu = 127;
inline constexpr int AbstandZaunOffen = 290;

// The longest player name, in characters.
inline constexpr std::size_t NamenLaenge = 12;

// The speed levels: the driver's word and the percentage of the designed speed.
struct Tempowahl {
    std::string_view wort;
    int prozent;
};
inline constexpr std::array<Tempowahl, 7> Tempowahlen{{
    {"Schnecke", 50},
    {"lahme_Kuh", 70},
    {"normal", 100},
    {"flotte_Kuh", 140},
    {"Extacy", 200},
    {"Rinderwut", 400},
    {"Turbo_Rinderwut", 2000},
}};

// The board timers' designed intervals (in the order of `Zeitgeber`), and the
// base of those the speed sets to base * 100 / percent (0: not set by it).
inline constexpr std::array<int, ZeitgeberAnzahl> Entwurfsintervalle{
    100, 700, 500, 1000, 300, 300, 10000, 5000, 6500, 300, 350};
inline constexpr std::array<int, ZeitgeberAnzahl> Tempobasen{100, 700,  500,  0,   300, 300,
                                                             0,   5000, 8000, 300, 0};
// The interval the speed gives a timer; its designed one for those it leaves alone.
constexpr int Tempointervall(Zeitgeber z, int prozent) {
    const auto i = static_cast<std::size_t>(z);
    if (Tempobasen[i] == 0) return Entwurfsintervalle[i];
    return prozent > 0 ? Tempobasen[i] * 100 / prozent : Tempobasen[i];
}

// ---- what a blinking shows and what stands there --------------------------

// Slot of field n among the blinking targets of the chosen cow, -1 when it is none.
int Zielplatz(const Spiel& spiel, int n);
// True while field n is a target of the cow the player on turn chose.
bool IstZiel(const Spiel& spiel, int n);
// The field of the chosen cow while its targets blink, else -1.
int GewaehlteKuh(const Spiel& spiel);
// The targets that blink for the chosen cow, up to the first empty slot.
std::vector<int> Blinkziele(const Spiel& s);
// What really stands on field n, whatever a blinking shows there at the moment.
Farbwert WahreBelegung(const Spiel& spiel, int n);
// The fields of the cows the player on turn can move with the roll in hand,
// ascending; empty unless he is to pick a cow.
std::vector<int> BeweglicheKuehe(const Spiel& spiel);

// The four arrow keys on the pasture.
enum class Pfeil { Links, Rechts, Hoch, Runter };
// The field an arrow key leads to from `von`: along a lane when one leads that
// way, else to the nearest field in that direction (across a fence, to the home
// fields and the quarantine); `von` itself when there is none.
int FeldInRichtung(const Spiel& spiel, int von, Pfeil pfeil);

} // namespace weidefehde
