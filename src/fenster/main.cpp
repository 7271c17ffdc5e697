#include "qtoberflaeche.h"
#include "spiel.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    weidefehde::QtOberflaeche ui;
    weidefehde::Spiel spiel(ui);
    ui.Verbinden(spiel);
    spiel.FormCreate();
    return 0;
}
