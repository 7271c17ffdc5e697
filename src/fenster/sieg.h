#pragma once

#include "nebenfenster.h"

namespace weidefehde {

class TfmSieg : public Nebenfenster {
    Q_OBJECT
public:
    TfmSieg(Spiel& spiel, QtOberflaeche& ui, QWidget* brett);
    void Abgleichen() override;
};

} // namespace weidefehde
