// The pasture: 121 fields, their links, goal weights and places, and the one
// operation that changes what stands on a field.
#include "brett.h"
#include "spiel.h"

namespace weidefehde {

namespace {

// One row per field, with the row's index as the field number. A slot of -1 has no neighbour. Row
// 5, {4, 6, 16, 40}, links field 5 to 4, 6 and 16 with weight 40. Pasture links are entered at
// both ends, but a home field's link is one-way: 99 leads to 0, while 0 doesn't lead back.
struct Verbindung {
    int n0, n1, n2, abstand;
};

// Links as built (gate between 50 and 61 closed) and goal weights of fields 0..114.
// The slot order is the order in which walks visit neighbours.
constexpr std::array<Verbindung, LetztesHeimfeld + 1> Verbindungen{{
    {1, 11, -1, 15},    {0, 2, -1, 18},    {1, 3, -1, 22},
    {2, 4, -1, 27},     {3, 5, -1, 33}, // 0..4
    {4, 6, 16, 40},     {5, 7, -1, 33},    {6, 8, -1, 27},
    {7, 9, -1, 22},     {8, 10, -1, 18}, // 5..9
    {9, 21, -1, 15},    {0, 22, -1, 18},   {23, 13, -1, 56},
    {12, 14, 24, 64},   {13, 15, -1, 56}, // 10..14
    {14, 16, -1, 51},   {15, 17, 5, 48},   {16, 18, -1, 51},
    {17, 19, -1, 56},   {18, 20, 30, 64}, // 15..19
    {19, 31, -1, 56},   {10, 32, -1, 18},  {11, 33, -1, 22},
    {12, 34, -1, 49},   {13, 35, -1, 70}, // 20..24
    {36, 26, -1, 231},  {25, 27, -1, 256}, {26, 28, -1, 283},
    {27, 29, -1, 312},  {28, 40, -1, 343}, // 25..29
    {19, 41, -1, 70},   {20, 42, -1, 49},  {21, 43, -1, 22},
    {22, 44, -1, 27},   {23, 45, -1, 44}, // 30..34
    {24, 46, -1, 77},   {25, 37, -1, 208}, {36, 48, -1, 187},
    {49, -1, -1, 1000}, {50, 40, -1, 412}, // 35..39
    {39, 29, -1, 376},  {30, 52, -1, 77},  {31, 53, -1, 44},
    {32, 54, -1, 27},   {33, 45, 55, 33}, // 40..44
    {44, 34, 56, 41},   {35, 47, 57, 85},  {46, 58, -1, 93},
    {37, 59, -1, 168},  {38, 50, -1, 502}, // 45..49
    {49, 39, -1, 452},  {62, 52, -1, 93},  {51, 41, 63, 85},
    {42, 54, 64, 41},   {53, 43, 65, 33}, // 50..54
    {44, 66, -1, 27},   {45, 67, -1, 44},  {46, 68, -1, 77},
    {47, 69, -1, 101},  {48, 60, -1, 151}, // 55..59
    {59, 61, 71, 136},  {60, -1, -1, 127}, {51, 73, -1, 101},
    {52, 74, -1, 77},   {53, 75, -1, 44}, // 60..64
    {54, 76, -1, 27},   {55, 77, -1, 22},  {56, 78, -1, 49},
    {57, 79, -1, 70},   {58, 70, -1, 109}, // 65..69
    {69, 71, -1, 117},  {70, 72, 60, 126}, {71, 73, -1, 117},
    {72, 62, -1, 109},  {63, 85, -1, 70}, // 70..74
    {64, 86, -1, 49},   {65, 87, -1, 22},  {66, 88, -1, 18},
    {67, 79, -1, 56},   {78, 80, 68, 64}, // 75..79
    {79, 81, -1, 56},   {80, 82, -1, 51},  {81, 83, 93, 48},
    {82, 84, -1, 51},   {83, 85, -1, 56}, // 80..84
    {84, 86, 74, 64},   {85, 75, -1, 56},  {76, 98, -1, 18},
    {77, 89, -1, 15},   {88, 90, -1, 18}, // 85..89
    {89, 91, -1, 22},   {90, 92, -1, 27},  {91, 93, -1, 33},
    {92, 94, 82, 40},   {93, 95, -1, 33}, // 90..94
    {94, 96, -1, 27},   {95, 97, -1, 22},  {96, 98, -1, 18},
    {97, 87, -1, 15},   {0, -1, -1, 10}, // 95..99
    {0, -1, -1, 9},     {0, -1, -1, 8},    {0, -1, -1, 7},
    {10, -1, -1, 7},    {10, -1, -1, 8}, // 100..104
    {10, -1, -1, 9},    {10, -1, -1, 10},  {88, -1, -1, 10},
    {88, -1, -1, 9},    {88, -1, -1, 8}, // 105..109
    {88, -1, -1, 7},    {98, -1, -1, 7},   {98, -1, -1, 8},
    {98, -1, -1, 9},    {98, -1, -1, 10}, // 110..114
}};

// Top and left offsets of the home fields and the quarantine places, in creation order.
struct Versatz {
    // Offsets count from the top left corner of the pasture, whose fields span 0 to 450 across and
    // 0 to 408 down. A negative left offset therefore lies to the left of the grid, and 495 or
    // more to the right of it.
    int feld, oben, links;
};
constexpr std::array<Versatz, 22> Nebenfelder{{
    {99, 0, -147},    {100, 0, -113},   {101, 0, -79},    {102, 0, -45},    {103, 0, 495},
    {104, 0, 529},    {105, 0, 563},    {106, 0, 597},    {107, 408, -147}, {108, 408, -113},
    {109, 408, -79},  {110, 408, -45},  {111, 408, 495},  {112, 408, 529},  {113, 408, 563},
    {114, 408, 597},  {116, 278, -139}, {115, 278, -105}, {117, 278, -71},  {119, 310, -139},
    {118, 310, -105}, {120, 310, -71},
}};

// Field 49 is the only neighbour of the sack's field 38, so one of these cow-pats lies on the last
// step before the goal.
constexpr std::array<int, 7> Grundfladen{16, 45, 49, 53, 47, 82, 51};

} // namespace

// Resets number, place, occupant and picture, but leaves Blickrichtung, Nachbar and Abstand alone.
// WeideBauen relies on this when it sets the directions of the homes before creating those fields.
void Spiel::FeldErzeugen(int obenVersatz, int linksVersatz, int feld) {
    Feld& f = Weide[static_cast<std::size_t>(feld)];
    f.Nummer = feld;
    f.versatzOben = obenVersatz;
    f.versatzLinks = linksVersatz;
    f.oben = WeideOben + obenVersatz;
    f.links = WeideLinks + linksVersatz;
    f.belegung = clBlack;
    f.bild = -1;
}

// The order matters at the end: FeldErzeugen empties a field, so the sack and the cow-pats can be
// laid only after the fields exist. Links and weights are not set here but in WegeVerbinden and
// AbstandSetzen.
void Spiel::WeideBauen() {
    for (int r = 0; r <= 8; ++r) {
        for (int c = 0; c <= 10; ++c) {
            // Row 2, column 5 gives field 27, placed 102 down and 225 across.
            const int feld = c + 11 * r;
            FeldErzeugen(51 * r, 45 * c, feld);
            Weide[static_cast<std::size_t>(feld)].Blickrichtung = c <= 4 ? 0 : (c == 5 ? 1 : 2);
        }
    }
    // Exceptions to the rule by column, so they have to follow the loop above. Field 27 is in
    // column 5 and would otherwise keep direction 1.
    auto blick = [this](std::initializer_list<int> felder, int richtung) {
        for (int f : felder) Weide[static_cast<std::size_t>(f)].Blickrichtung = richtung;
    };
    blick({27, 28, 29}, 0);
    blick({37, 36, 59, 48, 49, 15, 14}, 2);
    blick({17, 18}, 0);
    blick({80, 81}, 2);
    blick({83, 84}, 0);
    // The homes: the left ones face right, the right ones left.
    for (std::size_t k = 0; k < Heimfelder.size(); ++k)
        for (const int f : Heimfelder[k])
            Weide[static_cast<std::size_t>(f)].Blickrichtung = k == 1 || k == 2 ? 2 : 0;
    for (int q = ErstesQuarantaenefeld; q <= LetztesQuarantaenefeld; ++q)
        Weide[static_cast<std::size_t>(q)].Blickrichtung = 1;

    for (const Versatz& v : Nebenfelder) FeldErzeugen(v.oben, v.links, v.feld);

    GrundaufstellungLegen();
    WeideGebaut = 1;
}

void Spiel::GrundaufstellungLegen() {
    FeldBelegen(Sack, clSilver);
    for (int f : Grundfladen) FeldBelegen(f, clWhite);
}

// Clears the links of all fields first, because the table ends at 114 and the quarantine fields
// are to have none. The table holds the gate closed, so this also cuts an open gate, but it
// doesn't touch the weights.
void Spiel::WegeVerbinden() {
    for (Feld& f : Weide) f.Nachbar = {-1, -1, -1};
    for (std::size_t i = 0; i < Verbindungen.size(); ++i) {
        const Verbindung& v = Verbindungen[i];
        Weide[i].Nachbar = {v.n0, v.n1, v.n2};
    }
}

// Puts the table's weight of 127 back on the Ereignisfeld. With the gate open, its weight would
// then no longer match its links.
void Spiel::AbstandSetzen() {
    for (std::size_t i = 0; i < Verbindungen.size(); ++i)
        Weide[i].Abstand = Verbindungen[i].abstand;
}

// Both directions go together with the weight. The two slots used here are -1 in the table, so no
// other link is lost.
void Spiel::ZaunSchliessen() {
    Weide[Ereignisfeld].Nachbar[1] = -1;
    Weide[Zauntor].Nachbar[2] = -1;
    Weide[Ereignisfeld].Abstand = AbstandZaunZu;
}

void Spiel::ZaunOeffnen() {
    Weide[Ereignisfeld].Nachbar[1] = Zauntor;
    Weide[Zauntor].Nachbar[2] = Ereignisfeld;
    Weide[Ereignisfeld].Abstand = AbstandZaunOffen;
}

// Looks at one end only, which is enough as long as both ends are changed together.
bool Spiel::ZaunOffen() const {
    return Weide[Ereignisfeld].Nachbar[1] == Zauntor;
}

// The one way to change an occupant so that its picture stays in step. clBlack empties the field
// and leaves it without a picture.
void Spiel::FeldBelegen(int feld, Farbwert farbe) {
    Feld& f = Weide[static_cast<std::size_t>(feld)];
    f.bild = -1;
    f.belegung = farbe;
    if (farbe == clWhite) {
        f.bild = 8;
        return;
    }
    const int erstes = ErstesBild(farbe);
    if (erstes >= 0) {
        // With a draw of 0 or 1, direction 0 gives the first picture of the colour, direction 2
        // the second, and direction 1 either of them: (0 + 1) / 2 is 0 and (1 + 1) / 2 is 1. The
        // draw is made for every cow, even where the direction already decides.
        const int r = Zufall(2);
        f.bild = erstes + (r + f.Blickrichtung) / 2;
    }
}

void Spiel::KueheAufstellen(Farbwert f1, Farbwert f2, Farbwert f3, Farbwert f4) {
    // In field order: each placing draws the cow's picture.
    const std::array<Farbwert, 4> farben{f1, f2, f3, f4};
    // Heimspieler counts from 1, the array from 0. A colour of clBlack leaves that player's home
    // empty.
    for (int f = ErstesHeimfeld; f <= LetztesHeimfeld; ++f)
        FeldBelegen(f, farben[static_cast<std::size_t>(Heimspieler(f) - 1)]);
}

// Compares places, not numbers: top row, bottom row, left or right column. The home fields share
// the height of the top or bottom row and so count as edge too, while the quarantine fields do
// not.
bool Spiel::AmRand(int f) const {
    const Feld& feld = Weide[static_cast<std::size_t>(f)];
    return feld.oben == Weide[0].oben || feld.oben == Weide[LetztesWeidefeld].oben ||
           feld.links == Weide[0].links || feld.links == Weide[LetztesWeidefeld].links;
}

} // namespace weidefehde
