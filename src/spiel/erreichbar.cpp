// Which fields a cow reaches with exactly n steps: a layered walk that never
// steps straight back and never walks on from a cow pat.
#include "spiel.h"

#include <algorithm>

namespace weidefehde {

namespace {

bool InSchicht(const std::array<int, 31>& schicht, int feld) {
    for (int e : schicht) {
        if (e == -1) return false;
        if (e == feld) return true;
    }
    return false;
}

} // namespace

// The score of a move from `start` to `n` for the player on turn, but for its chance.
int Spiel::Zugbasis(int start, int n) const {
    const Farbwert eigene =
        AktiverGueltig() ? Spieler[static_cast<std::size_t>(aktSpieler)].Farbe : 0;
    const Farbwert inhalt = Belegung(n);
    int v = Abstand(n) - Abstand(start);
    if (inhalt == clWhite)
        v += Fladenwert / 5;
    else if (inhalt == eigene)
        v -= 300;
    else if (inhalt != clBlack)
        v += Abstand(n) / 4;
    if (n == Ereignisfeld) v += 40;
    return 20 * v + Abstand(n);
}

// One search from `start`; with `wert` it also scores every entry for the player on turn.
void Spiel::Schichtsuche(int start, Schichten& schicht, Schichten* wert) {
    std::array<std::array<bool, 31>, 7> blockiert{};
    for (auto& s : schicht) s.fill(-1);
    schicht[0][0] = start;
    for (std::size_t L = 0; L < 6; ++L) {
        std::size_t frei = 0; // next free slot of layer L + 1
        for (std::size_t i = 0; i < 31 && schicht[L][i] != -1; ++i) {
            if (blockiert[L][i]) continue;
            const int e = schicht[L][i];
            for (int n : Weide[static_cast<std::size_t>(e)].Nachbar) {
                if (n == -1) continue;
                if (L > 0 && InSchicht(schicht[L - 1], n)) continue;
                if (frei >= 31) continue; // cannot happen on this pasture
                schicht[L + 1][frei] = n;
                const Farbwert inhalt = Belegung(n);
                blockiert[L + 1][frei] = inhalt == clWhite;
                if (wert) {
                    const int chance = Zufall(20);
                    (*wert)[L + 1][frei] = chance + Zugbasis(start, n);
                }
                ++frei;
            }
        }
    }
}

void Spiel::ErreichbareFelder(int f) {
    Schichtsuche(f, Schicht, nullptr);
}

void Spiel::ZieleBerechnen() {
    for (auto& z : Zielfelder)
        for (auto& s : z) s.fill(-1);
    for (auto& z : Zugwert)
        for (auto& s : z) s.fill(0);
    const Farbwert eigene = AktiverGueltig() ? Aktiver().Farbe : 0;
    int c = 0;
    for (int f = 0; f < FeldAnzahl && c < 4; ++f) {
        if (eigene == 0 || Belegung(f) != eigene) continue;
        Schichtsuche(f, Zielfelder[static_cast<std::size_t>(c)],
                     &Zugwert[static_cast<std::size_t>(c)]);
        ++c;
    }
}

} // namespace weidefehde
