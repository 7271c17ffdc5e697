#include "ereignisfeld.h"

namespace weidefehde {

TfmEreignisfeld::TfmEreignisfeld(Spiel& spiel, QtOberflaeche& ui, QWidget* brett)
    : Nebenfenster(spiel, ui, brett, 320, 240, "Ereignisfeld") {}

void TfmEreignisfeld::Abgleichen() {}

} // namespace weidefehde
