// The speed window: seven levels, applied by "OK".
#pragma once

#include "nebenfenster.h"

#include <array>

class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;

namespace weidefehde {

struct Tempostufe {
    const char* name; // the radio button
    const char* text; // its caption
    int prozent;      // what "OK" hands to the engine
};

inline constexpr std::array<Tempostufe, 7> Tempostufen{{
    {"ofSchnecke", "Schnecke", 50},
    {"ofLahme_kuh", "lahme Kuh", 70},
    {"ofNormal", "normal", 100},
    {"ofFlotte_Kuh", "flotte Kuh", 140},
    {"ofExtacy", "Extacy", 200},
    {"ofRinderwut", "Rinderwut", 400},
    {"ofTurbo_Rinderwut", "Turbo Rinderwut", 2000},
}};

class TfmSpeed : public Nebenfenster {
    Q_OBJECT
  public:
    TfmSpeed(Spiel& spiel, QtOberflaeche& ui, QWidget* brett);
    void Abgleichen() override;

    // Percentage of the checked level.
    int Prozent() const;

    QLabel* bfSpeed;
    std::array<QRadioButton*, 7> stufen{}; // in the order of Tempostufen
    QPushButton* bfOK;

  protected:
    QRegion Umriss() const override;
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    QButtonGroup* gruppe_;
    double tempoGezeigt_ = -1; // the game's speed the window last showed
};

} // namespace weidefehde
