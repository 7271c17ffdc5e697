/*
 * Shows the current event's card as two halves side by side, with an OK bar below while the
 * engine's ereignisOK flag is set. Abgleichen follows that flag and, in a visible window,
 * refreshes card and outline; showEvent loads the card on opening. Clicks on the bar or its
 * caption and the keys Enter and Space all end in bfOKClick, which hands the press to ui_.
 */
#include "ereignisfeld.h"

#include "klartext.h"
#include "kunst.h"
#include "qtoberflaeche.h"
#include "spiel.h"
#include "uebersetzen.h"

#include <QKeyEvent>
#include <QLabel>

namespace weidefehde {

namespace {
// The card ends at y 200 and the bar starts at 205, so five rows lie between them.
const QRect Kartenflaeche(0, 0, 320, 200);
const QRect Balkenflaeche(0, 205, 320, 35);
} // namespace

TfmEreignisfeld::TfmEreignisfeld(Spiel& spiel, QtOberflaeche& ui, QWidget* brett)
    : Nebenfenster(spiel, ui, brett, 320, 240, Tr("Ereignisfeld")) {
    setFont(Schrift(Schriftart::MSSansSerif, 11));
    // The window itself takes Enter and Space for the OK bar.
    setFocusPolicy(Qt::StrongFocus);

    imgEreignis_l = Klartext(new QLabel(this));
    imgEreignis_l->setGeometry(0, 0, 160, 200);
    imgEreignis_r = Klartext(new QLabel(this));
    imgEreignis_r->setGeometry(160, 0, 160, 200);

    imgOK = new Bildfeld(this, false);
    imgOK->setAccessibleName(QStringLiteral("OK"));
    imgOK->setGeometry(Balkenflaeche);
    imgOK->BildSetzen(kunst::OKBalken(), [](qreal s) { return kunst::OKBalken(s); });
    bfOK = new Klickfeld("OK", this);
    bfOK->setGeometry(146, 210, 30, 24);
    bfOK->setFont(Schrift(Schriftart::MSSansSerif, 19, true));
    bfOK->setCursor(Qt::PointingHandCursor);
    // Keeps the corner at 146, 210 but replaces the 30 by 24 size with what the caption needs in
    // its font.
    bfOK->adjustSize();
    connect(imgOK, &Bildfeld::geklickt, this, &TfmEreignisfeld::bfOKClick);
    connect(bfOK, &Klickfeld::geklickt, this, &TfmEreignisfeld::bfOKClick);
    Abgleichen();
}

// isVisibleTo asks whether the bar itself is switched on, even while the window is hidden. Without
// a bar a press is dropped.
void TfmEreignisfeld::bfOKClick() {
    if (!imgOK->isVisibleTo(this)) return;
    ui_.Druecken(Aufruf{Aufruf::Art::OK});
}

// Numbers outside 0 to 10 become -1 and leave both halves empty. The same card is not cut again
// while its picture is still set.
void TfmEreignisfeld::KarteZeigen() {
    const int n = spiel_.Ereignisnummer;
    const int karte = n >= 0 && n <= 10 ? n : -1;
    if (karte == karte_ && !imgEreignis_l->pixmap().isNull()) return;
    karte_ = karte;
    imgEreignis_l->clear();
    imgEreignis_r->clear();
    if (karte < 0) return;
    // Cut in device pixels: the halves keep the card's pixel ratio.
    const qreal s = devicePixelRatioF();
    const QPixmap bild = kunst::Ereigniskarte(karte, s);
    // x is in design pixels: at a ratio of 1.5 the right half starts at 240 and is 240 by 300
    // device pixels, shown as 160 by 200.
    auto haelfte = [&](int x) {
        QPixmap h = bild.copy(QRectF(x * s, 0, 160 * s, 200 * s).toRect());
        h.setDevicePixelRatio(s);
        return h;
    };
    imgEreignis_l->setPixmap(haelfte(0));
    imgEreignis_r->setPixmap(haelfte(160));
    const QString text = kunst::Ereignistext(karte);
    imgEreignis_l->setAccessibleName(Tr("Ereigniskarte: ") + text);
    imgEreignis_r->setAccessibleName(Tr("Ereigniskarte, rechte Hälfte"));
}

void TfmEreignisfeld::Abgleichen() {
    const bool ok = spiel_.anzeige.ereignisOK;
    imgOK->setVisible(ok);
    bfOK->setVisible(ok);
    // A computer's card must not take the keyboard from the board.
    setAttribute(Qt::WA_ShowWithoutActivating, !ok);
    // A hidden window can wait, since showEvent loads the card. The outline comes last because it
    // depends on karte_ and the bar.
    if (isVisible()) {
        KarteZeigen();
        UmrissSetzen();
    }
}

// With no card the shape of card 0 stands in. A picture without a covered area falls back to its
// rectangle, rounded for the card.
QRegion TfmEreignisfeld::Umriss() const {
    QRegion karte = Deckflaeche(kunst::Ereigniskarte(karte_ >= 0 ? karte_ : 0));
    if (karte.isEmpty()) karte = RundeFlaeche(Kartenflaeche, 16, 1);
    if (!imgOK->isVisibleTo(this)) return karte;
    QRegion balken = Deckflaeche(imgOK->Bild(), Balkenflaeche.topLeft());
    if (balken.isEmpty()) balken = QRegion(Balkenflaeche);
    return karte.united(balken);
}

void TfmEreignisfeld::showEvent(QShowEvent* e) {
    karte_ = -2; // always draw the card afresh on a show
    KarteZeigen();
    Nebenfenster::showEvent(e);
    if (imgOK->isVisibleTo(this)) setFocus();
}

// Repeats of a held key go to the base class, so holding Enter cannot confirm a card that appears
// meanwhile.
void TfmEreignisfeld::keyPressEvent(QKeyEvent* e) {
    const int k = e->key();
    if ((k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space) && !e->isAutoRepeat() &&
        imgOK->isVisibleTo(this))
        bfOKClick();
    else
        Nebenfenster::keyPressEvent(e);
}

} // namespace weidefehde
