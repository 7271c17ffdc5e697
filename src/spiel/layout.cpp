#include "layout.h"

#include <array>

namespace weidefehde {

namespace {

// dx, dy from the pasture picture's top left, and the designed size.
struct Entwurf {
    int dx, dy, breite, hoehe;
};

constexpr std::array<Entwurf, KontrollAnzahl> entwurf{{
    {0, 0, 817, 101},    // shBlau (stretched)
    {0, 100, 817, 29},   // shBraun (stretched)
    {0, 0, 801, 601},    // imgHintergrund
    {2, 507, 130, 25},   // bfSpieler4
    {666, 507, 130, 25}, // bfSpieler3
    {661, 187, 130, 25}, // bfSpieler2
    {7, 187, 130, 25},   // bfSpieler1
    {656, 384, 137, 97}, // bfStatus
    {136, 187, 17, 25},  // bfWuerfel1
    {651, 187, 19, 25},  // bfWuerfel2
    {651, 507, 19, 25},  // bfWuerfel3
    {136, 507, 18, 25},  // bfWuerfel4
    {6, 341, 137, 28},   // bfName
    {37, 242, 20, 25},   // shAuge1
    {91, 242, 20, 25},   // shAuge2
    {37, 272, 20, 26},   // shAuge3
    {64, 272, 20, 26},   // shAuge4
    {91, 272, 20, 26},   // shAuge5
    {37, 302, 20, 25},   // shAuge6
    {91, 302, 20, 25},   // shAuge7
    {24, 232, 4, 100},   // shli1
    {120, 232, 4, 100},  // shli2
    {24, 232, 100, 4},   // shli3
    {24, 331, 100, 4},   // shli4
    {128, 56, 545, 65},  // bfDemo
    {656, 384, 137, 2},  // shliinfo1
    {656, 384, 2, 97},   // shliinfo2
    {792, 384, 2, 97},   // shliinfo3
    {656, 480, 137, 2},  // shliinfo4
    {712, 25, 42, 16},   // bfCredits
    {418, 378, 46, 28},  // imgZaun
    {656, 484, 137, 25}, // bfKuhportal
    {10, 404, 120, 93},  // imgQuarantaene
    {680, 256, 96, 19},  // bsNeue_Spiel
    {680, 280, 96, 19},  // bsTipp
    {680, 304, 96, 19},  // bsAnleitung
    {680, 328, 96, 19},  // bsSpeed
    {680, 352, 96, 19},  // bsBeenden
    {24, 368, 100, 19},  // bsWuerfeln
    {680, 232, 96, 19},  // cbSound
}};

} // namespace

Rechteck BildPlatz(int clientBreite, int clientHoehe, bool weideGebaut) {
    if (!weideGebaut) return {8, 8, 801, 601};
    return {(clientBreite - MindestBreite) / 2, (clientHoehe - MindestHoehe) / 2, 801, 601};
}

Rechteck KontrollPlatz(Kontrolle k, const Rechteck& bild, int clientBreite) {
    const Entwurf& e = entwurf[static_cast<std::size_t>(k)];
    if (k == Kontrolle::shBlau) return {0, 0, clientBreite, bild.oben + 93};
    if (k == Kontrolle::shBraun) return {0, bild.oben + 93 - 1, clientBreite, 29};
    return {bild.links + e.dx, bild.oben + e.dy, e.breite, e.hoehe};
}

} // namespace weidefehde
