// The victory window: winner, game time and the statistics of every player.
#pragma once

#include "nebenfenster.h"

#include <array>

class QLabel;
class QPushButton;

namespace weidefehde {

class TfmSieg : public Nebenfenster {
    Q_OBJECT
  public:
    TfmSieg(Spiel& spiel, QtOberflaeche& ui, QWidget* brett);
    void Abgleichen() override;

    QLabel* bfWinner;
    QLabel* bfName;
    QLabel* bfSieger;
    Bildfeld* imgWinner;
    QLabel* bfStatistik;
    QLabel* bfGesamt;
    std::array<Bildfeld*, 4> imgSpieler{};
    // Row captions: Spielzuege, Steine, Rauswuerfe, Deaths, Ereignis.
    std::array<QLabel*, 5> bfZeilen{};
    // Value labels by row (as above) and column (total, players 1..4).
    std::array<std::array<QLabel*, 5>, 5> bfWerte{};
    QLabel* bfZeit;
    QLabel* bfZeitAusgabe;
    QPushButton* bsClose;

  protected:
    QRegion Umriss() const override;
    void paintEvent(QPaintEvent* e) override;
};

} // namespace weidefehde
