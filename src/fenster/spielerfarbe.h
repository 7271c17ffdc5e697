// Player setup: name, colour and type of each player, one at a time.
#pragma once

#include "nebenfenster.h"

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace weidefehde {

class Einladungen;

class TfmSpielerfarbe : public Nebenfenster {
    Q_OBJECT
  public:
    TfmSpielerfarbe(Spiel& spiel, QtOberflaeche& ui, QWidget* brett);
    void Abgleichen() override;
    // Network play, where the program has it.
    void NetzSetzen(Einladungen* netz) { netz_ = netz; }
    bool NetzModus() const { return netzModus_; }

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
    // A player at another computer, invited by his address.
    QRadioButton* ofNetz;
    QPushButton* bsWeiter;
    QPushButton* bfStarten;

  protected:
    QRegion Umriss() const override;
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;

  private:
    void NetzModusSetzen(bool an);
    void Weiter(bool starten);
    Einladungen* netz_ = nullptr;
    bool netzModus_ = false;
    std::array<Bildfeld*, 4> farben_{}; // red, orange, yellow, blue, as the engine counts them
    int fokusGesehen_ = 0;
};

} // namespace weidefehde
