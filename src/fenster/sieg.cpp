#include "sieg.h"

namespace weidefehde {

TfmSieg::TfmSieg(Spiel& spiel, QtOberflaeche& ui, QWidget* brett)
    : Nebenfenster(spiel, ui, brett, 480, 400, "GEWONNEN") {}

void TfmSieg::Abgleichen() {}

} // namespace weidefehde
