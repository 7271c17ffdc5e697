#include "hilfe.h"
#include "klangspieler.h"
#include "programm.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(weidefehde::Hilfe, stdout);
        return 0;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("WEIDEFEHDE"));
    // The program ends only through the engine (close box, "Beenden"), never
    // because the splash, the main window, was hidden.
    QApplication::setQuitOnLastWindowClosed(false);
    weidefehde::QtDeutschLaden();
    int status = 0;
    try {
        weidefehde::Programm programm(std::nullopt, weidefehde::Aufbau::NachBedarf);
        // A running game is kept here at every settled point and offered at the next start.
        programm.ui.SpielstandOrdnerSetzen(weidefehde::QtOberflaeche::StandardOrdner());
        programm.Starten();
        status = QApplication::exec();
    } catch (const std::exception& e) {
        status = 1;
        QMessageBox::critical(nullptr, QStringLiteral("WEIDEFEHDE"), QString::fromUtf8(e.what()));
    } catch (...) {
        status = 1;
        QMessageBox::critical(nullptr, QStringLiteral("WEIDEFEHDE"), QString());
    }
    // A sound server that holds the sound thread would hold the exit too: the
    // game is kept already, so nothing is lost by leaving at once.
    if (weidefehde::Klangspieler::Festgefahren()) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}
