// Wall-clock check of the die animation in the real Qt timers: a roll starting
// at the 20 ms pace shows ten faces and should settle after 1190 ms at normal
// speed. Prints the mean and the worst roll of a series.
#include "qtoberflaeche.h"
#include "spiel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

using namespace weidefehde;

// Notes the moment a roll ends: the pause timer starts.
class Uhr : public QtOberflaeche {
public:
    QElapsedTimer seit;
    std::vector<double> dauer;
    Spiel* spiel = nullptr;

    void ZeitgeberGeaendert(Zeitgeber z) override {
        QtOberflaeche::ZeitgeberGeaendert(z);
        if (z == Zeitgeber::zgAusblenden && spiel && spiel->zeitgeber(z).aktiv) {
            dauer.push_back(static_cast<double>(seit.nsecsElapsed()) / 1e6);
            // Keep the game from going on: only the roll is measured.
            QTimer::singleShot(0, [this] { spiel->Stoppen(Zeitgeber::zgAusblenden); });
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Uhr ui;
    ui.AudioGeraeteSetzen(0);
    Spiel spiel(ui);
    ui.spiel = &spiel;
    ui.Verbinden(spiel);
    spiel.FormCreate(false);
    spiel.Stoppen(Zeitgeber::zgDemo);
    spiel.Spieler[0].Name = "Uhr";
    spiel.Spieler[0].Farbe = clRed;
    spiel.Spieler[0].Typ = 'c';
    spiel.SpielerZahl = 1;
    spiel.aktSpieler = 0;

    const int wuerfe = argc > 1 ? std::atoi(argv[1]) : 20;
    auto naechster = [&] {
        spiel.IntervallSetzen(Zeitgeber::zgWuerfel, 20);
        ui.seit.start();
        spiel.Starten(Zeitgeber::zgWuerfel);
    };
    QTimer weiter;
    QObject::connect(&weiter, &QTimer::timeout, [&] {
        if (spiel.zeitgeber(Zeitgeber::zgWuerfel).aktiv) return;
        if (static_cast<int>(ui.dauer.size()) >= wuerfe) {
            app.quit();
            return;
        }
        naechster();
    });
    weiter.start(50);
    naechster();
    app.exec();

    double summe = 0;
    double schlimmste = 0;
    for (double d : ui.dauer) {
        summe += d;
        schlimmste = std::max(schlimmste, std::abs(d - 1190.0));
    }
    const double mittel = summe / static_cast<double>(ui.dauer.size());
    std::printf("rolls %zu, mean %.1f ms, worst deviation %.1f ms (%.1f %%), target 1190 ms\n",
                ui.dauer.size(), mittel, schlimmste, 100.0 * schlimmste / 1190.0);
    return schlimmste <= 0.05 * 1190.0 ? 0 : 1;
}
