// The whole program after its splash: the board window is showing.
#pragma once

#include "hauptprogramm.h"
#include "programm.h"
#include "start.h"

#include <QApplication>
#include <QTimer>

namespace weidefehde {

struct ZugangProgramm {
    explicit ZugangProgramm(int audioGeraete = 1) : p(audioGeraete) {
        p.fmStart->zgProgress->stop();
        p.fmStart->show();
        for (int i = 0; i < 25; ++i) p.fmStart->zgProgressTimer();
        QCoreApplication::processEvents();
    }
    TfmSpielfeld& brett() { return *p.fmSpielfeld; }
    Programm p;
};

} // namespace weidefehde
