#include "credits.h"

namespace weidefehde {

TfmCredits::TfmCredits(Spiel& spiel, QtOberflaeche& ui, QWidget* brett)
    : Nebenfenster(spiel, ui, brett, 375, 242, "Credits") {}

void TfmCredits::Abgleichen() {}

} // namespace weidefehde
