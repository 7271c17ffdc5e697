// The credits window: version, the people behind the game and the web link.
#pragma once

#include "nebenfenster.h"

class QLabel;
class QPushButton;
class QTextEdit;

namespace weidefehde {

// The ten lines of the credits text.
QStringList CreditsZeilen();

class TfmCredits : public Nebenfenster {
    Q_OBJECT
  public:
    TfmCredits(Spiel& spiel, QtOberflaeche& ui, QWidget* brett);
    void Abgleichen() override;

    QLabel* bfVersion;
    Klickfeld* bfLink_Kuhportal;
    QTextEdit* tfCredits;
    Bildfeld* imgBlau;
    Bildfeld* imgGelb;
    Bildfeld* imgOrange;
    Bildfeld* imgRot;
    QPushButton* bsClose;

  protected:
    QRegion Umriss() const override;
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;
};

} // namespace weidefehde
