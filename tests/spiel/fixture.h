// The engine tests' one fixture: a started program on the headless platform
// (board built, splash over, chance seeded with 1, the virtual clock at 0) and
// the small helpers the tests share.
#pragma once

#include "kopflos.h"
#include "spiel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace weidefehde::test {

struct Programm {
    KopflosOberflaeche ui;
    Spiel spiel{ui};

    Programm() {
        ui.Verbinden(spiel);
        spiel.Zufall.Saeen(1);
        spiel.FormCreate(false);
        spiel.SplashBeendet();
    }

    // Forces the next draws of Zufall.
    void Zufall(std::initializer_list<int> werte) {
        for (int w : werte) spiel.Zufall.Erzwingen(w);
    }

    // Sets up a running real game without the setup window and the roll-off:
    // players in seat order as (name, colour, type), cows on their home fields,
    // nobody on turn yet. Call NaechsterZug() or set aktSpieler as the test needs.
    struct Sitz {
        std::string name;
        Farbwert farbe;
        char typ;
    };
    void SpielAufstellen(std::initializer_list<Sitz> sitze) {
        spiel.Neustart();
        spiel.Spielmodus_ = Spielmodus::Spiel;
        std::array<Farbwert, 4> farben{};
        std::size_t i = 0;
        for (const Sitz& s : sitze) {
            spiel.Spieler[i].Name = s.name;
            spiel.Spieler[i].Farbe = s.farbe;
            spiel.Spieler[i].Typ = s.typ;
            farben[i] = s.farbe;
            ++i;
        }
        spiel.SpielerZahl = static_cast<int>(i);
        spiel.KueheAufstellen(farben[0], farben[1], farben[2], farben[3]);
    }

    // Two humans in a running game, Anna (red, seat 1) and Bert (blue, seat 2),
    // cows at home; Anna is on turn and "Würfeln" is enabled.
    void ZweiMenschen() {
        SpielAufstellen({{"Anna", clRed, 'm'}, {"Bert", clBlue, 'm'}});
        spiel.aktSpieler = -1;
        spiel.Augenzahl = 0;
        spiel.NaechsterZug();
    }

    // Empties the board but for the sack: a clean fixture for placing things with setze().
    void WeideLeeren() {
        for (int f = 0; f < FeldAnzahl; ++f) spiel.FeldBelegen(f, clBlack);
        spiel.FeldBelegen(Sack, clSilver);
    }

    // Puts an occupant on a field (cow, pat, free) the way the rules do.
    void setze(int f, Farbwert farbe) { spiel.FeldBelegen(f, farbe); }

    // Forces the faces of the next roll so that it ends on `augen`: each face
    // differs from the one before, and the roll shows six faces when it starts
    // at the interval 100 (first roll after start) and ten when it starts at 20.
    void WurfErzwingen(int augen) {
        const int faces = spiel.zeitgeber(Zeitgeber::zgWuerfel).intervall >= 100 ? 6 : 10;
        int vorher = spiel.Wurfanzeige;
        for (int i = 1; i < faces; ++i) {
            int v = 1;
            while (v == vorher || v == augen) ++v;
            spiel.Zufall.Erzwingen(v - 1);
            vorher = v;
        }
        spiel.Zufall.Erzwingen(augen - 1);
    }

    // A human on turn rolls `augen`: the button, the roll and the pause after it.
    void Wuerfeln(int augen) {
        WurfErzwingen(augen);
        spiel.bsWuerfelnClick();
        ui.Warte(2000);
    }

    // Empties the logs of notices and sounds.
    void LogsLeeren() {
        ui.meldungen.clear();
        ui.klaenge.clear();
    }

    std::vector<std::string> Texte() const {
        std::vector<std::string> t;
        for (const auto& m : ui.meldungen) t.push_back(m.text);
        return t;
    }
};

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

} // namespace weidefehde::test
