#include "hilfe.h"
#include "klangspieler.h"
#include "klartext.h"
#include "programm.h"
#include "sprache.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    // The language of the desktop; catalogs beside the program in the build tree or
    // below its installation prefix.
    weidefehde::SpracheVomDesktop(weidefehde::Katalogordner("/proc/self/exe"));
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(weidefehde::Uebersetzt(weidefehde::Hilfe), stdout);
        return 0;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("WEIDEFEHDE"));
    // The menu entry's id: on Wayland the windows' app id, by which the shell
    // matches them to the entry and its icon.
    QApplication::setDesktopFileName(QStringLiteral("de.weidefehde.weidefehde"));
    // The program ends only through the engine (close box, "Beenden"), never
    // because the splash, the main window, was hidden.
    QApplication::setQuitOnLastWindowClosed(false);
    weidefehde::QtSpracheLaden();
    const int status = weidefehde::Absichern(
        [] {
            weidefehde::Programm programm(std::nullopt, weidefehde::Aufbau::NachBedarf);
            // A running game is kept here at every settled point and offered at the next start.
            programm.ui.SpielstandOrdnerSetzen(weidefehde::QtOberflaeche::StandardOrdner());
            programm.Starten();
            return QApplication::exec();
        },
        [](const QString& text) {
            weidefehde::Fehlerbox(nullptr, QStringLiteral("WEIDEFEHDE"), text);
        });
    // A sound server that holds the sound thread would hold the exit too: the
    // game is kept already, so nothing is lost by leaving at once.
    if (weidefehde::Klangspieler::Festgefahren()) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}
