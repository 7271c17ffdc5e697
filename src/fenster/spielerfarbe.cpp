#include "spielerfarbe.h"

namespace weidefehde {

TfmSpielerfarbe::TfmSpielerfarbe(Spiel& spiel, QtOberflaeche& ui, QWidget* brett)
    : Nebenfenster(spiel, ui, brett, 311, 310, "Spielername / Spielerfarbe") {}

void TfmSpielerfarbe::Abgleichen() {}

} // namespace weidefehde
