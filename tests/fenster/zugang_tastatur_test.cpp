// Everything of the board and the setup window works from the keyboard.
#include "gestartet.h"
#include "neben_fixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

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

TEST(ZugangTastatur, TabGehtAufDemBrettDurchAlleSiebenKnoepfeUndWiederVonVorn) {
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
    const std::vector<QWidget*> soll{b.bsTipp,  b.bsBeenden, b.bsAnleitung, b.bsWuerfeln,
                                     b.cbSound, b.bsSpeed,   b.bsNeue_Spiel};
    EXPECT_EQ(TabFolge(7), soll);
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
