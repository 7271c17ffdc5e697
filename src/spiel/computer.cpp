// The computer player: a move by score, a place for a cow pat, a cow pat to take away.
#include "brett.h"
#include "spiel.h"

namespace weidefehde {

void Spiel::Zugwahl() {
    const auto a = static_cast<std::size_t>(Augenzahl);
    int best = -10000;
    int bc = -1;
    int bj = -1;
    int erstesC = -1;
    int erstesJ = -1;
    for (std::size_t c = 0; c < 4; ++c) {
        for (std::size_t j = 0; j < 31; ++j) {
            if (Zielfelder[c][a][j] < 0) continue;
            if (erstesC < 0) {
                erstesC = static_cast<int>(c);
                erstesJ = static_cast<int>(j);
            }
            if (Zugwert[c][a][j] > best) {
                best = Zugwert[c][a][j];
                bc = static_cast<int>(c);
                bj = static_cast<int>(j);
            }
        }
    }
    // No score above the floor (every target a far step back onto an own cow):
    // take the first reachable target rather than an undefined one.
    if (bc < 0) {
        bc = erstesC;
        bj = erstesJ;
    }
    if (bc < 0) return; // no target at all; callers only come here with one
    const auto c = static_cast<std::size_t>(bc);
    Zugstart = Zielfelder[c][0][0];
    Zugziel = Zielfelder[c][a][static_cast<std::size_t>(bj)];
    Zielfeld = Zugziel;
    Zielinhalt = Belegung(Zugziel);
    Starten(Zeitgeber::zgPCBlink);
}

void Spiel::Zugfolge() {
    if (Zielinhalt == clSilver) {
        SpielGewonnen();
    } else if (Zielinhalt == clWhite) {
        Berichten({.art = Geschehen::Art::FladenAuf, .sitz = aktSpieler, .von = Zugziel});
        FladenBlinken();
    } else if (Zielinhalt != clBlack) {
        Rauswerfen(Zugziel);
    } else {
        ZugAbschliessen();
    }
}

int Spiel::Platzwert(int f) const {
    if (AmRahmen(f) || f == Ereignisfeld) return -1000;
    const Farbwert eigene =
        Spieler[static_cast<std::size_t>(aktSpieler < 0 ? 0 : aktSpieler)].Farbe;
    auto gegner = [&](int feld) {
        const Farbwert b = Belegung(feld);
        return b != clBlack && b != clWhite && b != eigene && b != clSilver;
    };
    int wert = 0;
    const int af = Abstand(f);
    for (int n : Weide[static_cast<std::size_t>(f)].Nachbar) {
        if (n == -1) continue;
        const int d = af - Abstand(n);
        if (gegner(n) && n != Ereignisfeld) {
            wert += d > 0 ? af / 10 + 10 * d : 2 * d;
        } else if (Belegung(n) == eigene) {
            wert -= d > 0 ? 15 * d : 3 * d;
        }
        for (int m : Weide[static_cast<std::size_t>(n)].Nachbar) {
            if (m == -1 || m == f) continue;
            const int d2 = af - Abstand(m);
            if (gegner(m)) {
                if (d2 > 0) wert += 3 * d2;
            } else if (Belegung(m) == eigene) {
                wert -= d2 > 0 ? 6 * d2 : d2;
            }
        }
    }
    return wert;
}

void Spiel::Fladensuche() {
    std::array<int, WeidefeldAnzahl> wert{};
    for (int f = 0; f <= LetztesWeidefeld; ++f) wert[static_cast<std::size_t>(f)] = Platzwert(f);

    int best = -1000;
    int gewaehlt = -1;
    int ersatz = -1; // best free field off the frame and the event field, whatever its value
    for (int f = 0; f <= LetztesWeidefeld; ++f) {
        if (Belegung(f) != clBlack) continue;
        const int w = wert[static_cast<std::size_t>(f)];
        if (w > best) {
            best = w;
            Fladenwert = best;
            gewaehlt = f;
        }
        if (!AmRahmen(f) && f != Ereignisfeld &&
            (ersatz < 0 || w > wert[static_cast<std::size_t>(ersatz)]))
            ersatz = f;
    }
    if (gewaehlt < 0) gewaehlt = ersatz;
    if (gewaehlt >= 0) Fladenplatz = gewaehlt;

    if (Modus_ != Modus::Ereignis) return;
    int kleinste = 1000;
    int weg = -1;
    int wegErsatz = -1; // the pat of lowest value, whatever its value
    for (int f = 0; f <= LetztesWeidefeld; ++f) {
        if (Belegung(f) != clWhite) continue;
        const int w = wert[static_cast<std::size_t>(f)];
        if (w < kleinste) {
            kleinste = w;
            weg = f;
        }
        if (wegErsatz < 0 || w < wert[static_cast<std::size_t>(wegErsatz)]) wegErsatz = f;
    }
    if (weg < 0) weg = wegErsatz;
    if (weg >= 0) {
        Fladenplatz = weg;
        FeldBelegen(weg, clBlack);
        Berichten({.art = Geschehen::Art::FladenAuf, .sitz = aktSpieler, .von = weg});
    }
}

} // namespace weidefehde
