// The speed window: seven levels, applied by "OK".
#pragma once

#include "brett.h"
#include "nebenfenster.h"
#include "uebersetzen.h"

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

// The percentages are the engine's, level by level.
inline constexpr std::array<Tempostufe, 7> Tempostufen{{
    {"ofSchnecke", N_("Schnecke"), Tempowahlen[0].prozent},
    {"ofLahme_kuh", N_("lahme Kuh"), Tempowahlen[1].prozent},
    {"ofNormal", N_("normal"), Tempowahlen[2].prozent},
    {"ofFlotte_Kuh", N_("flotte Kuh"), Tempowahlen[3].prozent},
    {"ofExtacy", N_("Extacy"), Tempowahlen[4].prozent},
    {"ofRinderwut", N_("Rinderwut"), Tempowahlen[5].prozent},
    {"ofTurbo_Rinderwut", N_("Turbo Rinderwut"), Tempowahlen[6].prozent},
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
