// What the board shows during a blinking and what really stands there, and
// the way the arrow keys walk the pasture.
#include "brett.h"

#include "spiel.h"

#include <algorithm>
#include <cstdlib>

namespace weidefehde {

namespace {

// The targets blink, or the closing tick that puts them back is still due.
bool BlinkenLaeuft(const Spiel& s) {
    return s.zeitgeber(Zeitgeber::zgBlinker).aktiv && s.Blinkmodus_ != Blinkmodus::Leer &&
           s.Augenzahl >= 0 && s.Augenzahl <= 6;
}

// The targets of the chosen cow blink (not only the closing tick is due).
bool ZieleBlinken(const Spiel& s) {
    return BlinkenLaeuft(s) && s.Blinkmodus_ != Blinkmodus::BEENDEN;
}

} // namespace

int Zielplatz(const Spiel& s, int n) {
    if (!BlinkenLaeuft(s)) return -1;
    const auto& ziele = s.Schicht[static_cast<std::size_t>(s.Augenzahl)];
    for (std::size_t j = 0; j < ziele.size() && ziele[j] != -1; ++j)
        if (ziele[j] == n) return static_cast<int>(j);
    return -1;
}

std::vector<int> BeweglicheKuehe(const Spiel& s) {
    std::vector<int> kuehe;
    if (s.Modus_ != Modus::Startstein || !s.AktiverGueltig() || s.Augenzahl < 1 || s.Augenzahl > 6)
        return kuehe;
    for (const auto& kuh : s.Zielfelder)
        if (kuh[0][0] >= 0 && kuh[static_cast<std::size_t>(s.Augenzahl)][0] >= 0)
            kuehe.push_back(kuh[0][0]);
    std::sort(kuehe.begin(), kuehe.end());
    kuehe.erase(std::unique(kuehe.begin(), kuehe.end()), kuehe.end());
    return kuehe;
}

bool IstZiel(const Spiel& spiel, int n) {
    return ZieleBlinken(spiel) && Zielplatz(spiel, n) >= 0;
}

int GewaehlteKuh(const Spiel& spiel) {
    return ZieleBlinken(spiel) ? spiel.Schicht[0][0] : -1;
}

Farbwert WahreBelegung(const Spiel& s, int n) {
    if (n < 0 || n >= FeldAnzahl) return clBlack;
    // The targets show the player's cow every other tick; the truth is saved meanwhile,
    // and after the choice the closing tick puts it back (the chosen one has the cow).
    if (const int j = Zielplatz(s, n);
        j >= 0 && (s.Blinkmodus_ == Blinkmodus::AN || s.Blinkmodus_ == Blinkmodus::BEENDEN))
        return s.Blinkfarbe[static_cast<std::size_t>(j)];
    // A computer's move (or a hint) shows the cow on its target every other tick.
    if (s.zeitgeber(Zeitgeber::zgPCBlink).aktiv && s.Blinkphase && s.AktiverGueltig()) {
        if (n == s.Zugstart) return s.Spieler[static_cast<std::size_t>(s.aktSpieler)].Farbe;
        if (n == s.Zugziel) return s.Zielinhalt;
    }
    // A cow pat blinks on its place until it is put down.
    if (s.zeitgeber(Zeitgeber::zgSperrBlink).aktiv && n == s.Fladenplatz) return clBlack;
    return s.Belegung(n);
}

int FeldInRichtung(const Spiel& spiel, int von, Pfeil pfeil) {
    if (von < 0 || von >= FeldAnzahl) return von;
    const int dx = pfeil == Pfeil::Links ? -1 : pfeil == Pfeil::Rechts ? 1 : 0;
    const int dy = pfeil == Pfeil::Hoch ? -1 : pfeil == Pfeil::Runter ? 1 : 0;
    const Feld& a = spiel.Weide[static_cast<std::size_t>(von)];
    // Distance along the arrow and across it; only fields within 45 degrees count.
    auto lage = [&](int n, int& laengs, int& quer) {
        const Feld& b = spiel.Weide[static_cast<std::size_t>(n)];
        const int x = b.links - a.links;
        const int y = b.oben - a.oben;
        laengs = x * dx + y * dy;
        quer = std::abs(x * dy - y * dx);
        return laengs > 0 && quer <= laengs;
    };
    int bestes = -1;
    long bestWert = 0;
    auto pruefen = [&](int n) {
        int laengs = 0, quer = 0;
        if (n < 0 || n >= FeldAnzahl || n == von || !lage(n, laengs, quer)) return;
        const long wert = laengs + 2L * quer;
        if (bestes < 0 || wert < bestWert) {
            bestes = n;
            bestWert = wert;
        }
    };
    for (int n : a.Nachbar) pruefen(n);
    if (bestes >= 0) return bestes;
    for (int n = 0; n < FeldAnzahl; ++n) pruefen(n);
    return bestes >= 0 ? bestes : von;
}

std::vector<int> Blinkziele(const Spiel& s) {
    std::vector<int> z;
    if (s.Augenzahl < 1 || s.Augenzahl > 6) return z;
    for (const int f : s.Schicht[static_cast<std::size_t>(s.Augenzahl)]) {
        if (f == -1) break;
        z.push_back(f);
    }
    return z;
}

} // namespace weidefehde
