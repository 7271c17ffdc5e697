#include "speed.h"

namespace weidefehde {

TfmSpeed::TfmSpeed(Spiel& spiel, QtOberflaeche& ui, QWidget* brett)
    : Nebenfenster(spiel, ui, brett, 200, 320, "Speed") {}

void TfmSpeed::Abgleichen() {}

} // namespace weidefehde
