// The six secondary windows on one engine, with a plain widget as the board.
#pragma once

#include "anleitung.h"
#include "credits.h"
#include "ereignisfeld.h"
#include "qtoberflaeche.h"
#include "sieg.h"
#include "speed.h"
#include "spiel.h"
#include "spielerfarbe.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace weidefehde {

class NebenFixture : public ::testing::Test {
  protected:
    // `ueberlagert`: the windows as overlays inside the board, as on Wayland.
    explicit NebenFixture(bool ueberlagert = false) {
        ui.UeberlagertSetzen(ueberlagert);
        // No message box may wait for a click here: notices are recorded instead.
        ui.DialogSetzen([this](std::string_view text, std::string_view titel, bool) {
            meldungen.push_back(std::string(titel) + ": " + std::string(text));
            return false;
        });
        ui.AudioGeraeteSetzen(0);
        ui.Verbinden(spiel);
        spiel.FormCreate(false);
        brett.setGeometry(100, 80, 816, 616);
        setup = new TfmSpielerfarbe(spiel, ui, &brett);
        sieg = new TfmSieg(spiel, ui, &brett);
        anleitung = new TfmAnleitung(spiel, ui, &brett);
        ereignis = new TfmEreignisfeld(spiel, ui, &brett);
        credits = new TfmCredits(spiel, ui, &brett);
        speed = new TfmSpeed(spiel, ui, &brett);
        ui.FensterSetzen(Fenster::fmSpielerfarbe, setup);
        ui.FensterSetzen(Fenster::fmSieg, sieg);
        ui.FensterSetzen(Fenster::fmAnleitung, anleitung);
        ui.FensterSetzen(Fenster::fmEreignisfeld, ereignis);
        ui.FensterSetzen(Fenster::fmCredits, credits);
        ui.FensterSetzen(Fenster::fmSpeed, speed);
        ui.AbgleichSetzen([this] {
            for (Nebenfenster* w : Alle()) w->Abgleichen();
        });
    }
    ~NebenFixture() override {
        // The windows go with the board; the platform must not reach them afterwards.
        ui.AbgleichSetzen({});
        for (Fenster f : {Fenster::fmSpielerfarbe, Fenster::fmSieg, Fenster::fmAnleitung,
                          Fenster::fmEreignisfeld, Fenster::fmCredits, Fenster::fmSpeed})
            ui.FensterSetzen(f, nullptr);
    }

    // The widgets Tab visits from `start` on, in order, once round the window.
    static std::vector<QWidget*> Tabkette(QWidget* start) {
        std::vector<QWidget*> kette;
        QWidget* w = start;
        do {
            if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
                w->isVisibleTo(w->window()) && !w->focusProxy())
                kette.push_back(w);
            w = w->nextInFocusChain();
        } while (w != start && kette.size() < 100);
        return kette;
    }

    std::array<Nebenfenster*, 6> Alle() const {
        return {setup, sieg, anleitung, ereignis, credits, speed};
    }

    // Each window with its designed size and caption.
    struct Fensterfall {
        Nebenfenster* w;
        QSize groesse;
        const char* titel;
    };
    std::array<Fensterfall, 6> Fensterfaelle() const {
        return {Fensterfall{setup, {311, 310}, "Spielername / Spielerfarbe"},
                Fensterfall{sieg, {480, 400}, "GEWONNEN"},
                Fensterfall{anleitung, {640, 480}, "Spielanleitung"},
                Fensterfall{ereignis, {320, 240}, "Ereignisfeld"},
                Fensterfall{credits, {375, 242}, "Credits"},
                Fensterfall{speed, {200, 320}, "Speed"}};
    }

    std::vector<std::string> meldungen;
    QtOberflaeche ui;
    Spiel spiel{ui};
    QWidget brett; // stands in for the board window
    TfmSpielerfarbe* setup;
    TfmSieg* sieg;
    TfmAnleitung* anleitung;
    TfmEreignisfeld* ereignis;
    TfmCredits* credits;
    TfmSpeed* speed;
};

} // namespace weidefehde
