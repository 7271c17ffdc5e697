/*
 * Shows the winner and the statistics table at the end of a game, on a picture that also gives the
 * window its shape. The constructor lays out the controls at fixed positions, and Abgleichen fills
 * them from the engine's `anzeige.sieg`, as often as it is called. The close button only tells the
 * engine, through Aufruf. For a screen reader the table is also put into words as that button's
 * description.
 */
#include "sieg.h"

#include "einpassen.h"
#include "klartext.h"
#include "kunst.h"
#include "qtoberflaeche.h"
#include "spiel.h"
#include "uebersetzen.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace weidefehde {

namespace {

// Sized to its text once; a label whose text changes later has to be resized by the caller.
QLabel* Beschriftung(QWidget* w, const QString& text, int x, int y, const QFont& f) {
    auto* l = Klartext(new QLabel(text, w));
    l->setFont(f);
    l->move(x, y);
    l->adjustSize();
    return l;
}

// Always bold, as the `true` says.
QFont Verdana(int pixel, bool unterstrichen = false) {
    return Schrift(Schriftart::Verdana, pixel, true, unterstrichen);
}

// Tops of the value rows; the captions have their own list, as the last one sits 2 pixels higher
// than its values.
constexpr std::array<int, 5> Zeilen{182, 215, 248, 281, 314};
constexpr std::array<int, 5> Beschriftungszeilen{182, 215, 248, 281, 312};
// Right edges of the number columns, 45 pixels apart like the cows above them. The first column
// belongs to "Gesamt", the other four to the players.
constexpr std::array<int, 5> RechteKanten{262, 307, 352, 397, 442};
constexpr int WertBreite = 44;
constexpr int WertHoehe = 16;
// From the name's left edge to the rosette behind the winning cow.
constexpr int NameBreite = 210;

} // namespace

TfmSieg::TfmSieg(Spiel& spiel, QtOberflaeche& ui, QWidget* brett)
    : Nebenfenster(spiel, ui, brett, 480, 400, Tr("GEWONNEN")) {
    setFont(Schrift(Schriftart::MSSansSerif, 11));

    bfWinner = Beschriftung(this, Tr("GEWONNEN"), 168, 20, Verdana(24));
    bfName = Beschriftung(this, Tr("Name"), 168, 52, Verdana(21));
    bfSieger = Beschriftung(this, Tr("ist Sieger!"), 168, 80, Verdana(21));
    // Not focusable: the cows in this window are pictures, not buttons.
    imgWinner = new Bildfeld(this, false);
    imgWinner->setAccessibleName(Tr("Kuh des Siegers"));
    imgWinner->setGeometry(400, 32, 34, 46);
    imgWinner->setCursor(Qt::ArrowCursor);

    bfStatistik = Beschriftung(this, Tr("Statistik"), 104, 138, Verdana(16, true));
    bfGesamt = Beschriftung(this, Tr("Gesamt"), 213, 136, Verdana(13));
    for (std::size_t p = 0; p < 4; ++p) {
        auto* b = new Bildfeld(this, false);
        b->setGeometry(279 + 45 * static_cast<int>(p), 118, 34, 46);
        b->setCursor(Qt::ArrowCursor);
        b->setAccessibleName(Tr("Kuh von Spieler %1").arg(p + 1));
        imgSpieler[p] = b;
    }

    const std::array<const char*, 5> titel{N_("Spielzüge"), N_("Kuhfladen versetzt"),
                                           N_("hat rausgeworfen"), N_("wurde rausgeworfen"),
                                           N_("Ereignise")};
    for (std::size_t r = 0; r < 5; ++r) {
        bfZeilen[r] = Beschriftung(this, Tr(titel[r]), 40, Beschriftungszeilen[r], Verdana(13));
        for (std::size_t c = 0; c < 5; ++c) {
            auto* l = Klartext(new QLabel("0", this));
            l->setAlignment(Qt::AlignRight | Qt::AlignTop);
            // Placed from the right edge so that the digits line up: the first player's column
            // ends at 307 and so starts at 307 - 44 = 263.
            l->setGeometry(RechteKanten[c] - WertBreite, Zeilen[r], WertBreite, WertHoehe);
            bfWerte[r][c] = l;
        }
    }

    bfZeit = Beschriftung(this, Tr("Spielzeit :"), 26, 352, Verdana(13));
    bfZeitAusgabe = Beschriftung(this, "00:00:00", 26, 370, Verdana(13));
    bfZeitAusgabe->resize(290, 18); // the longest wording must not be clipped

    bsClose = new QPushButton(Tr("Fenster Schließen"), this);
    bsClose->setGeometry(324, 360, 133, 26);
    bsClose->setFont(Verdana(11));
    connect(bsClose, &QPushButton::clicked, this,
            [this] { ui_.Aufruf([&] { spiel_.SiegClose(); }); });
    // The window may be built only when it is first asked for, so it starts with the current state
    // instead of placeholders.
    Abgleichen();
}

void TfmSieg::Abgleichen() {
    const SiegAnzeige& a = spiel_.anzeige.sieg;
    bfName->setText(QString::fromStdString(a.bfName));
    // A long name keeps clear of the rosette with the winning cow.
    bfName->setFont(Eingepasst(Verdana(21), bfName->text(), {NameBreite, 25}, false));
    bfName->adjustSize();
    bfZeitAusgabe->setText(QString::fromStdString(a.bfZeitAusgabe));
    // -1 leaves the picture empty.
    imgWinner->KuhSetzen(a.imgWinner);
    for (std::size_t p = 0; p < 4; ++p) {
        // An unused slot keeps whatever picture the column had.
        if (a.imgSpieler[p] >= 0) imgSpieler[p]->KuhSetzen(a.imgSpieler[p]);
        // Visibility is set apart from the picture, so a column can be hidden while its old cow
        // stays loaded.
        imgSpieler[p]->setVisible(a.imgSpielerSichtbar[p]);
    }
    for (std::size_t r = 0; r < 5; ++r)
        for (std::size_t c = 0; c < 5; ++c)
            bfWerte[r][c]->setText(QString::fromStdString(a.werte[r][c]));
    // The table read row by row with the players' names, for a screen reader,
    // which tells it with the button that has the keyboard.
    QStringList statistik{bfName->text() + Tr(" ist Sieger!"),
                          bfZeit->text() + QLatin1Char(' ') + bfZeitAusgabe->text()};
    for (std::size_t r = 0; r < 5; ++r) {
        QStringList werte;
        // Only players in the game are read out, four at most. Column 0 holds the total, hence `p
        // + 1` for the value; two players A and B give a sentence such as "Ereignisse: A 3, B 5."
        for (std::size_t p = 0; p < 4 && p < static_cast<std::size_t>(spiel_.SpielerZahl); ++p)
            werte << QString::fromStdString(spiel_.Spieler[p].Name) + QLatin1Char(' ') +
                         QString::fromStdString(a.werte[r][p + 1]);
        statistik << bfZeilen[r]->text() + QStringLiteral(": ") + werte.join(QStringLiteral(", ")) +
                         QLatin1Char('.');
    }
    bsClose->setAccessibleDescription(statistik.join(QLatin1Char(' ')));
}

// The mask comes from the picture at its plain size, placed at the same corner where paintEvent
// draws it, so shape and painting coincide.
QRegion TfmSieg::Umriss() const {
    return Deckflaeche(kunst::SiegHintergrund());
}

void TfmSieg::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Drawn for the screen's pixel ratio, so it stays sharp on a dense display.
    p.drawPixmap(0, 0, kunst::SiegHintergrund(devicePixelRatioF()));
}

} // namespace weidefehde
