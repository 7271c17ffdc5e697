// Places of the board window's controls for a client size: pure functions,
// shared by the Qt window and the tests.
#pragma once

namespace weidefehde {

struct Rechteck {
    int links = 0;
    int oben = 0;
    int breite = 0;
    int hoehe = 0;
};

// Designed controls of the board window (the fields are placed by the board itself).
enum class Kontrolle {
    shBlau,
    shBraun,
    imgHintergrund,
    bfSpieler4,
    bfSpieler3,
    bfSpieler2,
    bfSpieler1,
    bfStatus,
    bfWuerfel1,
    bfWuerfel2,
    bfWuerfel3,
    bfWuerfel4,
    bfName,
    shAuge1,
    shAuge2,
    shAuge3,
    shAuge4,
    shAuge5,
    shAuge6,
    shAuge7,
    shli1,
    shli2,
    shli3,
    shli4,
    bfDemo,
    shliinfo1,
    shliinfo2,
    shliinfo3,
    shliinfo4,
    bfCredits,
    imgZaun,
    bfKuhportal,
    imgQuarantaene,
    bsNeue_Spiel,
    bsTipp,
    bsAnleitung,
    bsSpeed,
    bsBeenden,
    bsWuerfeln,
    cbSound
};
inline constexpr int KontrollAnzahl = 40;

inline constexpr int MindestBreite = 800;
inline constexpr int MindestHoehe = 600;
inline constexpr int EntwurfBreite = 816;
inline constexpr int EntwurfHoehe = 616;

// Left and top of the pasture picture for a client size; before the board is
// built it stays at its designed place (8, 8).
Rechteck BildPlatz(int clientBreite, int clientHoehe, bool weideGebaut);

// Place of a control for the given picture place and client size.
Rechteck KontrollPlatz(Kontrolle k, const Rechteck& bild, int clientBreite);

} // namespace weidefehde
