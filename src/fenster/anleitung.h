#pragma once

#include "nebenfenster.h"

namespace weidefehde {

class TfmAnleitung : public Nebenfenster {
    Q_OBJECT
public:
    TfmAnleitung(Spiel& spiel, QtOberflaeche& ui, QWidget* brett);
    void Abgleichen() override;
};

} // namespace weidefehde
