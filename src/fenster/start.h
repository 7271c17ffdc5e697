// The splash window: title picture and a progress gauge; when the gauge is
// full the board window takes over. It is the program's main window.
#pragma once

#include <QProgressBar>
#include <QWidget>

#include <functional>

class QTimer;

namespace weidefehde {

class Spiel;
class QtOberflaeche;

// The gauge as the splash shows it: navy bar on white, the percentage written
// in white over the bar and in navy beside it.
class Balken : public QProgressBar {
  public:
    using QProgressBar::QProgressBar;

  protected:
    void paintEvent(QPaintEvent* e) override;
};

// Puts the board window's outer frame at the designed top, 2 pixels, keeping
// its left.
void BrettOben(QWidget& brett);

class TfmStart : public QWidget {
    Q_OBJECT
  public:
    TfmStart(Spiel& spiel, QtOberflaeche& ui);

    // One step of the gauge (the handler of `zgProgress`).
    void zgProgressTimer();

    // Builds the windows behind the splash, when that was left to the splash:
    // run after its first picture, and at the latest before the hand-over.
    std::function<void()> fensterBauen;

    Balken* pgBalken = nullptr;
    QTimer* zgProgress = nullptr;

  protected:
    void paintEvent(QPaintEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

  private:
    Spiel& spiel_;
    QtOberflaeche& ui_;
};

} // namespace weidefehde
