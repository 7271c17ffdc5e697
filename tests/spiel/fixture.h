// A started program on the headless platform: board built, splash over,
// chance seeded with 1, the virtual clock at 0.
#pragma once

#include "kopflos.h"
#include "spiel.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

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

    // Empties the board but for the sack: a clean fixture for placing things with setze().
    void WeideLeeren() {
        for (int f = 0; f < FeldAnzahl; ++f) spiel.FeldBelegen(f, clBlack);
        spiel.FeldBelegen(Sack, clSilver);
    }

    std::vector<std::string> Texte() const {
        std::vector<std::string> t;
        for (const auto& m : ui.meldungen) t.push_back(m.text);
        return t;
    }
};

} // namespace weidefehde::test
