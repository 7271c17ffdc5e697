/*
 * Builds the credits window: version, a clickable web name, a read-only text between four cow
 * pictures, and a close button. The constructor creates and places all of it once; a show only
 * fills in the cows and hands the focus to the close button. Clicks on the link and the button run
 * engine methods through ui_.Aufruf, so the window never hides itself directly.
 */
#include "credits.h"

#include "klartext.h"
#include "kunst.h"
#include "qtoberflaeche.h"
#include "spiel.h"
#include "texte.h"
#include "uebersetzen.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

namespace weidefehde {

namespace {
// Two pixels narrower and one lower than the 375 by 242 window. Umriss and paintEvent both use it
// with the same border value 3, so the window's shape and the painted plate stay in step.
const QRect Rahmen(0, 0, 373, 241);
const QColor Navy(0, 0, 128);
const QColor Maroon(128, 0, 0);
} // namespace

// Empty entries count as rows: joined with line breaks they become blank lines, and the last one
// brings the total to ten.
QStringList CreditsZeilen() {
    using namespace texte;
    return {
        "Idea: " + ErsterAutor,
        "Sounds: " + Gestalterin,
        "Programmer: " + ZweiterAutor,
        "Special-Scripts: " + ErsterAutor,
        "Design: " + Gestalterin,
        "",
        Tr("special thanks to Bertha!!!"),
        "",
        "thanks for playing " + Produktname + "!!!",
        "",
    };
}

TfmCredits::TfmCredits(Spiel& spiel, QtOberflaeche& ui, QWidget* brett)
    : Nebenfenster(spiel, ui, brett, 375, 242, Tr("Credits")) {
    bfVersion = Klartext(new QLabel(texte::Version, this));
    bfVersion->setGeometry(88, 12, 190, 19);
    bfVersion->setAlignment(Qt::AlignCenter);
    bfVersion->setFont(Schrift(Schriftart::ComicSans, 13, true));
    // palette() hands out a constant reference, so the colour is changed in a copy and takes
    // effect with setPalette.
    QPalette blau = bfVersion->palette();
    blau.setColor(QPalette::WindowText, Qt::blue);
    bfVersion->setPalette(blau);

    bfLink_Kuhportal = new Klickfeld(texte::Webname(), this);
    bfLink_Kuhportal->setGeometry(64, 32, 241, 19);
    bfLink_Kuhportal->setAlignment(Qt::AlignCenter);
    bfLink_Kuhportal->setFont(Schrift(Schriftart::ComicSans, 13, true, true));
    bfLink_Kuhportal->setCursor(Qt::PointingHandCursor);
    bfLink_Kuhportal->FarbenSetzen(Navy, Qt::black);
    bfLink_Kuhportal->setFocusPolicy(Qt::TabFocus);
    connect(bfLink_Kuhportal, &Klickfeld::geklickt, this,
            [this] { ui_.Aufruf([&] { spiel_.bfKuhportalClick(); }); });

    tfCredits = new QTextEdit(this);
    tfCredits->setAccessibleName(Tr("Mitwirkende"));
    tfCredits->setGeometry(64, 56, 241, 129);
    tfCredits->setFrameStyle(QFrame::NoFrame);
    tfCredits->setReadOnly(true);
    tfCredits->setTabChangesFocus(true);
    tfCredits->setFont(Schrift(Schriftart::Arial, 11, true));
    // Ten short lines fill the box exactly; a scroll bar would only eat width.
    tfCredits->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tfCredits->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without the document's default margin the ten rows share the full 129 pixels, 12.9 for each.
    tfCredits->document()->setDocumentMargin(0);
    QPalette weiss = tfCredits->palette();
    weiss.setColor(QPalette::Base, Qt::white);
    weiss.setColor(QPalette::Text, Maroon);
    tfCredits->setPalette(weiss);
    tfCredits->setPlainText(CreditsZeilen().join('\n'));
    // Plain text brings no alignment of its own, so every block is selected and centred. This has
    // to follow setPlainText, which replaces the contents.
    QTextCursor alles(tfCredits->document());
    alles.select(QTextCursor::Document);
    QTextBlockFormat mitte;
    mitte.setAlignment(Qt::AlignHCenter);
    alles.mergeBlockFormat(mitte);

    // The field starts without a cow; showEvent supplies it. The window, as parent, owns it.
    auto kuh = [this](int x, int y) {
        auto* b = new Bildfeld(this, false);
        b->setGeometry(x, y, 34, 46);
        b->setCursor(Qt::ArrowCursor);
        return b;
    };
    imgBlau = kuh(24, 56);
    imgGelb = kuh(312, 56);
    imgOrange = kuh(24, 140);
    imgRot = kuh(312, 140);
    imgBlau->setAccessibleName(Tr("blaue Kuh"));
    imgGelb->setAccessibleName(Tr("gelbe Kuh"));
    imgOrange->setAccessibleName(Tr("orange Kuh"));
    imgRot->setAccessibleName(Tr("rote Kuh"));

    bsClose = new QPushButton(Tr("Fenster schließen"), this);
    bsClose->setGeometry(124, 194, 129, 26);
    bsClose->setFont(Schrift(Schriftart::Verdana, 11, true));
    connect(bsClose, &QPushButton::clicked, this,
            [this] { ui_.Aufruf([&] { spiel_.Verberge(Fenster::fmCredits); }); });

    setTabOrder(bsClose, tfCredits);
    setTabOrder(tfCredits, bfLink_Kuhportal);
}

// Nothing here follows the running game; the cows are renewed in showEvent.
void TfmCredits::Abgleichen() {}

QRegion TfmCredits::Umriss() const {
    return RundeFlaeche(Rahmen, Eckradius(Rahmen), 3);
}

void TfmCredits::paintEvent(QPaintEvent*) {
    QPainter p(this);
    PlatteMalen(p, Rahmen, 3);
}

void TfmCredits::showEvent(QShowEvent* e) {
    // The cows are taken on every show, so they always match the board's pictures.
    imgBlau->KuhSetzen(6);
    imgGelb->KuhSetzen(5);
    imgOrange->KuhSetzen(2);
    imgRot->KuhSetzen(1);
    Nebenfenster::showEvent(e);
    // Starts the keyboard at the head of the Tab chain set in the constructor: button, text, link.
    bsClose->setFocus();
}

} // namespace weidefehde
