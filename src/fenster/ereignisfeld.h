#pragma once

#include "nebenfenster.h"

namespace weidefehde {

class TfmEreignisfeld : public Nebenfenster {
    Q_OBJECT
public:
    TfmEreignisfeld(Spiel& spiel, QtOberflaeche& ui, QWidget* brett);
    void Abgleichen() override;
};

} // namespace weidefehde
