// Player setup: name, colour and type of each player, one at a time.
#pragma once

#include "nebenfenster.h"

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace weidefehde {

class TfmSpielerfarbe : public Nebenfenster {
    Q_OBJECT
  public:
    TfmSpielerfarbe(Spiel& spiel, QtOberflaeche& ui, QWidget* brett);
    void Abgleichen() override;

    QLabel* bfSpieler;
    QLabel* bfSpielerzahl;
    QLabel* bfName;
    QLineEdit* tfName;
    Bildfeld* imgAktuell;
    QLabel* bfFarbe;
    Bildfeld* imgRot;
    Bildfeld* imgOrange;
    Bildfeld* imgGelb;
    Bildfeld* imgBlau;
    QLabel* bfSpielertyp;
    QRadioButton* ofMensch;
    QRadioButton* ofComputer;
    QPushButton* bsWeiter;
    QPushButton* bfStarten;

  protected:
    QRegion Umriss() const override;
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;

  private:
    std::array<Bildfeld*, 4> farben_{}; // red, orange, yellow, blue, as the engine counts them
    int fokusGesehen_ = 0;
};

} // namespace weidefehde
