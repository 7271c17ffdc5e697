// Everything of the board and the setup window works from the keyboard.
#include "gestartet.h"
#include "neben_fixture.h"
#include "worte.h"
#include "zugang.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

namespace weidefehde {
namespace {

// Presses Tab on whatever has the focus, as the user would, `n` times.
std::vector<QWidget*> TabFolge(int n) {
    std::vector<QWidget*> folge;
    for (int i = 0; i < n; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        folge.push_back(QApplication::focusWidget());
    }
    return folge;
}

void Aktivieren(QWidget* fenster) {
    fenster->show();
    fenster->activateWindow();
    QApplication::setActiveWindow(fenster);
    QCoreApplication::processEvents();
}

TEST(ZugangTastatur, TabGehtAufDemBrettDurchAlleKnoepfeUndDieWeideUndWiederVonVorn) {
    Gestartet g(1);
    TfmSpielfeld& b = g.brett();
    g.p.ui.Aufruf([&] {
        g.p.spiel.anzeige.bsTipp = true;
        g.p.spiel.anzeige.bsWuerfeln = true;
    });
    ASSERT_TRUE(b.cbSound->isVisible());
    Aktivieren(&b);
    b.bsNeue_Spiel->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), b.bsNeue_Spiel);
    const std::vector<QWidget*> soll{b.bsTipp,     b.bsBeenden, b.bsAnleitung,
                                     b.bsWuerfeln, b.Weide(),   b.cbSound,
                                     b.bsSpeed,    b.bsNetz,    b.bsNeue_Spiel};
    EXPECT_EQ(TabFolge(9), soll);
}

TEST(ZugangTastatur, WuerfelnNimmtEnterUndLeertaste) {
    for (Qt::Key taste : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        Gestartet g(1);
        TfmSpielfeld& b = g.brett();
        g.p.ui.Aufruf([&] { g.p.spiel.anzeige.bsWuerfeln = true; });
        Aktivieren(&b);
        b.bsWuerfeln->setFocus(Qt::TabFocusReason);
        QSignalSpy gedrueckt(b.bsWuerfeln, &QPushButton::clicked);
        QTest::keyClick(QApplication::focusWidget(), taste);
        EXPECT_EQ(gedrueckt.count(), 1) << taste;
    }
}

TEST(ZugangTastatur, PfeileFuehrenLaengsDerWegeUndQuerUeberDasRaster) {
    Gestartet g(1);
    const Spiel& s = g.p.spiel;
    const struct {
        int von;
        Pfeil pfeil;
        int nach;
    } faelle[] = {
        {0, Pfeil::Rechts, 1},    {0, Pfeil::Runter, 11},    {1, Pfeil::Links, 0},
        {12, Pfeil::Hoch, 1},                             // no lane up from 12: across the fence
        {0, Pfeil::Links, 102},                           // the home row beside the pasture
        {102, Pfeil::Links, 101}, {99, Pfeil::Rechts, 0}, // the home fields' lane leads to 0
        {61, Pfeil::Hoch, 50},                            // across the closed gate
        {99, Pfeil::Runter, 116}, {117, Pfeil::Runter, 120}, {120, Pfeil::Runter, 109},
        {117, Pfeil::Rechts, 55}, {38, Pfeil::Runter, 49},   {10, Pfeil::Rechts, 103},
        {0, Pfeil::Hoch, 0}, // nothing above the top row: the mark stays
    };
    for (const auto& f : faelle)
        EXPECT_EQ(FeldInRichtung(s, f.von, f.pfeil), f.nach)
            << f.von << " " << static_cast<int>(f.pfeil);

    // Every field can be reached from the sack.
    std::set<int> erreicht{Sack};
    std::vector<int> offen{Sack};
    while (!offen.empty()) {
        const int f = offen.back();
        offen.pop_back();
        for (Pfeil p : {Pfeil::Links, Pfeil::Rechts, Pfeil::Hoch, Pfeil::Runter}) {
            const int n = FeldInRichtung(s, f, p);
            if (erreicht.insert(n).second) offen.push_back(n);
        }
    }
    EXPECT_EQ(erreicht.size(), static_cast<std::size_t>(FeldAnzahl));
}

TEST(ZugangTastatur, DieWeideNimmtPfeileUndEnterUndZeigtDieMarkeUmDasFeld) {
    Gestartet g(1);
    TfmSpielfeld& b = g.brett();
    Spiel& s = g.p.spiel;
    g.AnnaMussZiehen();
    Aktivieren(&b);
    const QImage ohne = b.grab().toImage();
    b.Weide()->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), b.Weide());
    // Anna is to pick a cow: the mark waits on the one nearest the sack.
    EXPECT_EQ(s.Belegung(b.FokusFeld()), clRed);
    const int start = b.FokusFeld();
    std::vector<QString> angesagt;
    QObject::connect(&b, &TfmSpielfeld::angesagt, [&](const QString& n) { angesagt.push_back(n); });
    QTest::keyClick(b.Weide(), Qt::Key_Down);
    EXPECT_EQ(b.FokusFeld(), FeldInRichtung(s, start, Pfeil::Runter));
    EXPECT_NE(b.FokusFeld(), start);
    // A screen reader follows the mark: the field has the focus and its name is told.
    QAccessibleInterface* markiert =
        QAccessible::queryAccessibleInterface(&b)->child(b.FokusFeld());
    EXPECT_TRUE(markiert->state().focused);
    ASSERT_FALSE(angesagt.empty());
    EXPECT_EQ(angesagt.back(), QString::fromStdString(Feldname(s, b.FokusFeld())));
    QTest::keyClick(b.Weide(), Qt::Key_Up);
    ASSERT_EQ(b.FokusFeld(), start);

    // The mark: a black and yellow frame round the field; the field itself is untouched.
    const QImage mit = b.grab().toImage();
    const QRect feld = b.Feldflaeche(start);
    int anders = 0;
    for (int y = feld.top(); y <= feld.bottom(); ++y)
        for (int x = feld.left(); x <= feld.right(); ++x)
            anders += mit.pixel(x, y) != ohne.pixel(x, y);
    EXPECT_EQ(anders, 0) << "the mark hides nothing the field shows";
    EXPECT_EQ(QColor(mit.pixel(feld.center().x(), feld.top() - 4)), QColor(Qt::black));
    EXPECT_EQ(QColor(mit.pixel(feld.center().x(), feld.top() - 1)), QColor(255, 255, 0));
    EXPECT_EQ(QColor(mit.pixel(feld.center().x(), feld.bottom() + 4)), QColor(Qt::black));

    // Enter presses the marked field: the cow's targets start blinking; PageDown visits them.
    QTest::keyClick(b.Weide(), Qt::Key_Return);
    EXPECT_TRUE(s.zeitgeber(Zeitgeber::zgBlinker).aktiv);
    QTest::keyClick(b.Weide(), Qt::Key_PageDown);
    EXPECT_TRUE(IstZiel(s, b.FokusFeld())) << b.FokusFeld();
    // Tab leaves the pasture for the next control.
    QTest::keyClick(b.Weide(), Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), b.Weide());
}

// In mouse play the game still hands the keyboard to the pasture after a roll,
// but no mark shows there: it shows once an arrow key (or Tab, or Page Up/Down)
// is pressed, and goes again with the next mouse click.
TEST(ZugangTastatur, DieMarkeZeigtSichNurWennDieTastaturBenutztWird) {
    Gestartet g(1);
    TfmSpielfeld& b = g.brett();
    g.AnnaMussZiehen();
    Aktivieren(&b);
    QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(5, 5)); // the sky: nothing happens
    b.Weide()->setFocus(Qt::OtherFocusReason);               // as the game does after a roll
    ASSERT_EQ(QApplication::focusWidget(), b.Weide());
    const int feld = b.FokusFeld();
    const QRect r = b.Feldflaeche(feld);
    auto gelb = [&] {
        const QImage bild = b.grab().toImage();
        return QColor(bild.pixel(r.center().x(), r.top() - 1)) == QColor(255, 255, 0);
    };
    EXPECT_FALSE(b.TastaturAktiv());
    EXPECT_FALSE(gelb()) << "a mark in mouse play";
    for (Qt::Key taste : {Qt::Key_Down, Qt::Key_PageDown, Qt::Key_Tab}) {
        SCOPED_TRACE(taste);
        b.Weide()->setFocus(Qt::OtherFocusReason);
        b.FokusFeldSetzen(feld);
        QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_FALSE(gelb());
        if (taste == Qt::Key_Tab) {
            // Tab comes round to the pasture from the control before it.
            b.bsWuerfeln->setEnabled(true);
            b.bsWuerfeln->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(b.bsWuerfeln, Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), b.Weide());
        } else {
            QTest::keyClick(b.Weide(), taste);
            QTest::keyClick(b.Weide(), taste == Qt::Key_Down ? Qt::Key_Up : Qt::Key_PageUp);
        }
        b.FokusFeldSetzen(feld);
        EXPECT_TRUE(b.TastaturAktiv());
        EXPECT_TRUE(gelb()) << "no mark after the key";
    }
    // The computer's turn: a click leaves no mark behind on the board.
    QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(5, 5));
    g.p.ui.Aufruf([&] {
        g.p.spiel.aktSpieler = 1;
        g.p.spiel.Modus_ = Modus::NICHTS;
    });
    EXPECT_FALSE(gelb());
}

TEST(ZugangTastatur, NachDemWurfBleibtDieTastaturAufDemBrettNieAufSpeed) {
    Gestartet g(0);
    TfmSpielfeld& b = g.brett();
    Spiel& s = g.p.spiel;
    g.p.ui.Aufruf([&] {
        s.Neustart();
        s.Spielmodus_ = Spielmodus::Spiel;
        s.Spieler[0] = {.Name = "Anna", .Farbe = clRed, .Typ = 'm'};
        s.Spieler[1] = {.Name = "Bert", .Farbe = clBlue, .Typ = 'c'};
        s.SpielerZahl = 2;
        s.KueheAufstellen(clRed, clBlue, 0, 0);
        s.aktSpieler = -1;
        s.Augenzahl = 0;
        s.NaechsterZug();
    });
    Aktivieren(&b);
    ASSERT_EQ(QApplication::focusWidget(), b.bsWuerfeln);
    QTest::keyClick(b.bsWuerfeln, Qt::Key_Space);
    EXPECT_EQ(QApplication::focusWidget(), b.Weide());
    // Space again, impatient: it presses a field, which answers a screen reader
    // alone, and opens no window; the status keeps what the die is doing.
    auto* sprecher = g.p.sprecher;
    ASSERT_NE(sprecher, nullptr);
    QSignalSpy gesagt(sprecher, &Sprecher::gesagt);
    const std::string vorher = s.anzeige.bfStatus;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(s.anzeige.bfStatus, vorher);
    EXPECT_EQ(b.bfStatus->text(), QString::fromStdString(vorher));
    ASSERT_EQ(gesagt.count(), 1);
    EXPECT_EQ(gesagt.at(0).at(0).toString(), QStringLiteral("Einen Moment bitte!"));
    EXPECT_FALSE(g.p.fmSpeed && g.p.fmSpeed->isVisible());
}

class ZugangSetup : public NebenFixture {};

TEST_F(ZugangSetup, EinSpielerLaesstSichAllesMitDerTastaturEingeben) {
    ui.Aufruf([&] { spiel.bsNeue_SpielClick(); });
    Aktivieren(setup);
    setup->tfName->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), setup->tfName);

    // The designed order with the four cows between the name and the buttons.
    const std::vector<QWidget*> kette = Tabkette(setup->tfName);
    const std::vector<QWidget*> soll{setup->tfName,    setup->imgRot,  setup->imgOrange,
                                     setup->imgGelb,   setup->imgBlau, setup->ofMensch,
                                     setup->ofComputer};
    EXPECT_EQ(kette, soll) << "buttons are disabled until a name is typed";

    QTest::keyClicks(setup->tfName, "Anna");
    EXPECT_TRUE(setup->bsWeiter->isEnabled());
    // Tab, Tab to the orange cow; Space picks it and keeps the typed name.
    TabFolge(2);
    ASSERT_EQ(QApplication::focusWidget(), setup->imgOrange);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(spiel.Farbwahl, "ORANGE");
    EXPECT_EQ(setup->tfName->text(), "Anna");
    // On past the other cows to "weiterer Spieler", then the player type.
    const std::vector<QWidget*> weiter = TabFolge(3);
    EXPECT_EQ(weiter.back(), setup->bsWeiter);
    TabFolge(1);
    EXPECT_EQ(QApplication::focusWidget(), setup->ofMensch);
    // Shift+Tab back to "weiterer Spieler" and Space accepts the player.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), setup->bsWeiter);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(spiel.SpielerZahl, 1);
    EXPECT_EQ(spiel.Spieler[0].Name, "Anna");
    EXPECT_EQ(spiel.Spieler[0].Farbe, clGreen);
    EXPECT_EQ(spiel.Spieler[0].Typ, 'm');
    EXPECT_TRUE(meldungen.empty());
}

} // namespace
} // namespace weidefehde
