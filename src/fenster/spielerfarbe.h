#pragma once

#include "nebenfenster.h"

namespace weidefehde {

class TfmSpielerfarbe : public Nebenfenster {
    Q_OBJECT
public:
    TfmSpielerfarbe(Spiel& spiel, QtOberflaeche& ui, QWidget* brett);
    void Abgleichen() override;
};

} // namespace weidefehde
