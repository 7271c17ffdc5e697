// The whole program after its splash: the board window is showing.
#pragma once

#include "hauptprogramm.h"
#include "programm.h"
#include "start.h"

#include <QCoreApplication>
#include <QPoint>
#include <QTimer>

namespace weidefehde {

struct Gestartet {
    explicit Gestartet(int audioGeraete = 0, Aufbau aufbau = Aufbau::Sofort,
                       bool ueberlagert = false)
        : p(audioGeraete, aufbau, ueberlagert) {
        // The test drives the splash itself, step by step.
        p.fmStart->zgProgress->stop();
        p.fmStart->show();
        for (int i = 0; i < 25; ++i) p.fmStart->zgProgressTimer();
        QCoreApplication::processEvents();
    }
    TfmSpielfeld& brett() { return *p.fmSpielfeld; }
    // A client size as the user would drag it; the events are delivered before it returns.
    void Groesse(int breite, int hoehe) {
        brett().resize(breite, hoehe);
        QCoreApplication::processEvents();
    }
    QPoint Mitte(int feld) const {
        const Feld& f = p.spiel.Weide[static_cast<std::size_t>(feld)];
        return {f.links + 17, f.oben + 23};
    }
    // Anna (red, human) against Bert (blue, computer); Anna has thrown a 3
    // and may pick a cow.
    void AnnaMussZiehen() {
        Spiel& s = p.spiel;
        p.ui.Aufruf([&] {
            s.Neustart();
            s.Spielmodus_ = Spielmodus::Spiel;
            s.Spieler[0] = {.Name = "Anna", .Farbe = clRed, .Typ = 'm'};
            s.Spieler[1] = {.Name = "Bert", .Farbe = clBlue, .Typ = 'c'};
            s.SpielerZahl = 2;
            s.KueheAufstellen(clRed, clBlue, 0, 0);
            s.aktSpieler = 0;
            s.Augenzahl = 3;
            s.Modus_ = Modus::Startstein;
        });
    }
    Programm p;
};

} // namespace weidefehde
