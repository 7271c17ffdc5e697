#include "anleitung.h"

namespace weidefehde {

TfmAnleitung::TfmAnleitung(Spiel& spiel, QtOberflaeche& ui, QWidget* brett)
    : Nebenfenster(spiel, ui, brett, 640, 480, "Spielanleitung") {}

void TfmAnleitung::Abgleichen() {}

} // namespace weidefehde
