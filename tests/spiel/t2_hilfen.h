// Small helpers for the tests of start, speed, computer, blinkings, demo,
// events and quarantine.
#pragma once

#include "fixture.h"

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

namespace weidefehde::test::t2 {

inline std::vector<Farbwert> Brett(const Spiel& s) {
    std::vector<Farbwert> b;
    for (int f = 0; f < FeldAnzahl; ++f) b.push_back(s.Belegung(f));
    return b;
}

inline int Zaehle(const Spiel& s, Farbwert farbe, int von = 0, int bis = FeldAnzahl - 1) {
    int n = 0;
    for (int f = von; f <= bis; ++f)
        if (s.Belegung(f) == farbe) ++n;
    return n;
}

inline int Anzahl(const KopflosOberflaeche& ui, Klang k) {
    return static_cast<int>(std::count(ui.klaenge.begin(), ui.klaenge.end(), k));
}

inline bool AlleAndernGestoppt(const Spiel& s, std::initializer_list<Zeitgeber> ausser) {
    for (int i = 0; i < ZeitgeberAnzahl; ++i) {
        const auto z = static_cast<Zeitgeber>(i);
        if (std::find(ausser.begin(), ausser.end(), z) != ausser.end()) continue;
        if (s.zeitgeber(z).aktiv) return false;
    }
    return true;
}

// Every chance draw of the next search gives 0, so scores carry no random part.
inline void OhneZufall(Programm& p) {
    for (int i = 0; i < 1000; ++i) p.spiel.Zufall.Erzwingen(0);
}
inline void ZufallFrei(Programm& p) {
    p.spiel.Zufall.ErzwungeneLoeschen();
}

// The score of reaching `ziel` in `schritte` steps for cow c of red, chance set to 0.
// Returns -1'000'000 when the target is not in the list.
inline int Punkte(Programm& p, int c, int schritte, int ziel) {
    const auto& zf = p.spiel.Zielfelder[static_cast<std::size_t>(c)];
    const auto& zw = p.spiel.Zugwert[static_cast<std::size_t>(c)];
    const auto k = static_cast<std::size_t>(schritte);
    for (std::size_t j = 0; j < 31 && zf[k][j] != -1; ++j)
        if (zf[k][j] == ziel) return zw[k][j];
    return -1'000'000;
}

// Red (seat 0) against orange (seat 1); red's cow from 99 stands on the event
// field and red is on turn, as right after a move there with a 3.
inline void AmEreignisfeld(Programm& p, char typRot, char typOrange = 'm') {
    p.SpielAufstellen({{"Anna", clRed, typRot}, {"Bernd", clGreen, typOrange}});
    p.spiel.FeldBelegen(99, clBlack);
    p.spiel.FeldBelegen(Ereignisfeld, clRed);
    p.spiel.aktSpieler = 0;
    p.spiel.Augenzahl = 3;
    p.spiel.Zielfeld = Ereignisfeld;
    p.ui.klaenge.clear();
    p.ui.meldungen.clear();
}

// The after-move step with event e forced as the draw.
inline void Ziehe(Programm& p, int e) {
    p.Zufall({e});
    if (e == 3 || e == 5) p.Zufall({0});
    p.spiel.ZugAbschliessen();
}

// Closes the card as its player would: OK for a human, the timer for a computer.
inline void KarteZu(Programm& p) {
    if (p.spiel.anzeige.ereignisOK)
        p.spiel.EreignisOKClick();
    else
        p.ui.Warte(p.spiel.zeitgeber(Zeitgeber::zgEreignis_Aus).intervall);
}

// The headless platform with hooks: a turn change (the die of a computer
// player is armed), the demo timer firing (a demo is about to start; the
// previous one is still on the board) and a shown event card.
class Beobachter : public KopflosOberflaeche {
  public:
    Spiel* spiel = nullptr;
    std::function<void()> zugwechsel;
    std::function<void()> demoTimer;
    std::function<void(int)> ereignis;

    void ZeitgeberGeaendert(Zeitgeber z) override {
        KopflosOberflaeche::ZeitgeberGeaendert(z);
        if (!spiel) return;
        const auto i = static_cast<std::size_t>(z);
        const bool vorher = aktiv_[i];
        aktiv_[i] = spiel->zeitgeber(z).aktiv;
        if (z == Zeitgeber::zgDemo && vorher && !aktiv_[i] && demoTimer) demoTimer();
        if (z == Zeitgeber::zgWuerfel && !vorher && aktiv_[i] && zugwechsel) zugwechsel();
    }
    void Zeigen(Fenster f, bool modal) override {
        KopflosOberflaeche::Zeigen(f, modal);
        if (f == Fenster::fmEreignisfeld && spiel && ereignis) ereignis(spiel->Ereignisnummer);
    }

  private:
    std::array<bool, ZeitgeberAnzahl> aktiv_{};
};

} // namespace weidefehde::test::t2
