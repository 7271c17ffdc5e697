// The event card window: the card of the event just drawn and, for a human,
// the OK bar that closes it and applies the event.
#pragma once

#include "nebenfenster.h"

class QLabel;

namespace weidefehde {

class TfmEreignisfeld : public Nebenfenster {
    Q_OBJECT
  public:
    TfmEreignisfeld(Spiel& spiel, QtOberflaeche& ui, QWidget* brett);
    void Abgleichen() override;

    QLabel* imgEreignis_l;
    QLabel* imgEreignis_r;
    Bildfeld* imgOK;
    Klickfeld* bfOK;

  protected:
    QRegion Umriss() const override;
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    void KarteZeigen();
    void bfOKClick();
    int karte_ = -1; // the card on show, -1 none
};

} // namespace weidefehde
