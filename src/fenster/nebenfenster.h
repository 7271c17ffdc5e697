// Base of the six secondary windows: frameless, cut to their painted panel
// with a mask (no compositor needed), centred on the board window on every show.
#pragma once

#include <QWidget>

namespace weidefehde {

class Spiel;
class QtOberflaeche;

class Nebenfenster : public QWidget {
    Q_OBJECT
public:
    Nebenfenster(Spiel& spiel, QtOberflaeche& ui, QWidget* brett, int breite, int hoehe,
                 const QString& titel);

    // Reads the engine's state into the controls; called after every engine call.
    virtual void Abgleichen() {}

protected:
    void showEvent(QShowEvent* e) override;

    Spiel& spiel_;
    QtOberflaeche& ui_;
    QWidget* brett_; // the board window, for centring; not the Qt parent
};

} // namespace weidefehde
