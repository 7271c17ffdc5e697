// A started program on the headless platform: board built, splash over,
// chance seeded with 1, the virtual clock at 0.
#pragma once

#include "kopflos.h"
#include "spiel.h"

#include <gtest/gtest.h>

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

} // namespace weidefehde::test
