/*
 * Builds the program's windows, ties them to the engine and the Qt surface, and takes them down
 * again. The splash is made at once; FensterBauen makes the board and registers a builder for each
 * secondary window, either straight away or when the splash calls its hook. The refresh callback
 * set at its end copies engine state into the board first, then into the secondary windows that
 * exist.
 */
#include "programm.h"

#include "anleitung.h"
#include "credits.h"
#include "ereignisfeld.h"
#include "hauptprogramm.h"
#include "kunst.h"
#include "sieg.h"
#include "speed.h"
#include "spielerfarbe.h"
#include "start.h"

#include <QApplication>
#include <QtGlobal>

// The sounds and pictures live in a static library, whose resource
// initialiser the linker would otherwise drop.
static void RessourcenLaden() {
    // The macro declares a function outside any namespace, so this wrapper has to stay at global
    // scope.
    Q_INIT_RESOURCE(weidefehde);
}

namespace weidefehde {

Programm::Programm(std::optional<int> audioGeraete, Aufbau aufbau) : aufbau_(aufbau) {
    RessourcenLaden();
    ui.AudioGeraeteSetzen(audioGeraete);
    ui.Verbinden(spiel);

    fmStart = std::make_unique<TfmStart>(spiel, ui);
    ui.FensterSetzen(Fenster::fmStart, fmStart.get());
    if (aufbau == Aufbau::Sofort)
        FensterBauen();
    else
        fmStart->fensterBauen = [this] { FensterBauen(); };
}

template <class T> void Programm::NebenfensterAnmelden(Fenster f, T*& fenster) {
    // The board is the parent, so it must exist before a builder runs. `fenster` refers to a
    // member and stays valid after this method returns.
    ui.FensterBauerSetzen(f, [this, &fenster] {
        fenster = new T(spiel, ui, fmSpielfeld.get());
        return fenster;
    });
    if (aufbau_ == Aufbau::Sofort) ui.FensterHolen(f);
}

void Programm::FensterBauen() {
    if (fmSpielfeld) return;
    fmStart->fensterBauen = nullptr;
    // The splash has no frame, so the icon can wait until now.
    QApplication::setWindowIcon(kunst::Symbol());
    fmSpielfeld = std::make_unique<TfmSpielfeld>(spiel, ui);
    ui.FensterSetzen(Fenster::fmSpielfeld, fmSpielfeld.get());
    NebenfensterAnmelden(Fenster::fmSpielerfarbe, fmSpielerfarbe);
    NebenfensterAnmelden(Fenster::fmSieg, fmSieg);
    NebenfensterAnmelden(Fenster::fmAnleitung, fmAnleitung);
    NebenfensterAnmelden(Fenster::fmEreignisfeld, fmEreignisfeld);
    NebenfensterAnmelden(Fenster::fmCredits, fmCredits);
    NebenfensterAnmelden(Fenster::fmSpeed, fmSpeed);

    ui.AbgleichSetzen([this] {
        fmSpielfeld->Abgleichen();
        // A window nobody has asked for yet is still null here.
        for (Nebenfenster* f : std::initializer_list<Nebenfenster*>{
                 fmSpielerfarbe, fmSieg, fmAnleitung, fmEreignisfeld, fmCredits, fmSpeed})
            if (f) f->Abgleichen();
    });
}

Programm::~Programm() {
    // Nothing may fire into a half-destroyed window set.
    ui.Stilllegen();
    // The board deletes the secondary windows as its Qt children, which leaves the raw pointers to
    // them stale; the refresh callback that reads them is already gone.
    fmSpielfeld.reset();
    fmStart.reset();
}

void Programm::Starten() {
    fmStart->show();
}

} // namespace weidefehde
