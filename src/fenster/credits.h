#pragma once

#include "nebenfenster.h"

namespace weidefehde {

class TfmCredits : public Nebenfenster {
    Q_OBJECT
public:
    TfmCredits(Spiel& spiel, QtOberflaeche& ui, QWidget* brett);
    void Abgleichen() override;
};

} // namespace weidefehde
