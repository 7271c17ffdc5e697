#pragma once

#include "nebenfenster.h"

namespace weidefehde {

class TfmSpeed : public Nebenfenster {
    Q_OBJECT
public:
    TfmSpeed(Spiel& spiel, QtOberflaeche& ui, QWidget* brett);
    void Abgleichen() override;
};

} // namespace weidefehde
