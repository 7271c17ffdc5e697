#include "speed.h"

#include "einpassen.h"
#include "klartext.h"
#include "kunst.h"
#include "qtoberflaeche.h"
#include "spiel.h"
#include "uebersetzen.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

namespace weidefehde {

TfmSpeed::TfmSpeed(Spiel& spiel, QtOberflaeche& ui, QWidget* brett)
    : Nebenfenster(spiel, ui, brett, 200, 320, Tr("Speed")) {
    bfSpeed = Klartext(new QLabel(Tr("Speed"), this));
    bfSpeed->setGeometry(48, 4, 94, 45);
    bfSpeed->setFont(Schrift(Schriftart::ComicSans, 32, true));
    bfSpeed->adjustSize(); // the stand-in font runs a little wider
    QPalette rot = bfSpeed->palette();
    rot.setColor(QPalette::WindowText, Qt::red);
    bfSpeed->setPalette(rot);

    gruppe_ = new QButtonGroup(this);
    for (std::size_t i = 0; i < Tempostufen.size(); ++i) {
        auto* r = new QRadioButton(Tr(Tempostufen[i].text), this);
        r->setObjectName(Tempostufen[i].name);
        r->setGeometry(36, 60 + 30 * static_cast<int>(i), 130, 26);
        // A button fills its background in the button colour, not the window's.
        QPalette weiss = r->palette();
        weiss.setColor(QPalette::Window, Qt::white);
        weiss.setColor(QPalette::Button, Qt::white);
        r->setPalette(weiss);
        r->setAutoFillBackground(true);
        // The stand-in font runs wider than the designed one: a long caption gets
        // a smaller size rather than a wider button.
        KnopfEinpassen(r, Schrift(Schriftart::ComicSans, 19, true));
        gruppe_->addButton(r, static_cast<int>(i));
        stufen[i] = r;
        if (i > 0) setTabOrder(stufen[i - 1], r);
    }

    bfOK = new QPushButton("OK", this);
    bfOK->setGeometry(60, 280, 75, 25);
    bfOK->setFont(Schrift(Schriftart::Verdana, 11, true));
    bfOK->setAutoDefault(false);
    setTabOrder(stufen.back(), bfOK);
    connect(bfOK, &QPushButton::clicked, this, [this] {
        const int prozent = Prozent();
        ui_.Druecken(Aufruf{Aufruf::Art::Tempo, prozent});
    });
    Abgleichen(); // the level the game runs at: "normal" at start, another in a resumed game
}

int TfmSpeed::Prozent() const {
    const int i = gruppe_->checkedId();
    return i >= 0 ? Tempostufen[static_cast<std::size_t>(i)].prozent : 100;
}

// The window holds the user's pick until "OK". When the game's speed changes
// without it (a resumed game), the window shows the level the game runs at.
void TfmSpeed::Abgleichen() {
    if (spiel_.Tempo == tempoGezeigt_) return;
    tempoGezeigt_ = spiel_.Tempo;
    for (std::size_t i = 0; i < Tempostufen.size(); ++i)
        if (Tempostufen[i].prozent * 0.01 == spiel_.Tempo) stufen[i]->setChecked(true);
}

QRegion TfmSpeed::Umriss() const {
    return Deckflaeche(kunst::SpeedHintergrund());
}

void TfmSpeed::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(0, 0, kunst::SpeedHintergrund(devicePixelRatioF()));
}

} // namespace weidefehde

namespace weidefehde {

// Enter confirms from any level, as the default button of a dialog would.
void TfmSpeed::keyPressEvent(QKeyEvent* e) {
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !e->isAutoRepeat())
        bfOK->click();
    else
        Nebenfenster::keyPressEvent(e);
}

} // namespace weidefehde
