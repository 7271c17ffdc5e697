/*
 * Tests how a turn ends and who comes next. Some tests play a whole move by rolling, clicking a
 * cow and clicking a target; others set Augenzahl and call NaechsterZug directly. Augenzahl
 * carries the decision: 6 and 7 keep the seat, while a lower number passes the turn on. The
 * results are read from the seat on turn, the status text, the messages and the sounds.
 */
#include "fixture.h"

#include <algorithm>

namespace weidefehde::test {
namespace {

bool Gespielt(const Programm& p, Klang k) {
    return std::find(p.ui.klaenge.begin(), p.ui.klaenge.end(), k) != p.ui.klaenge.end();
}

TEST(Zug, SixRollsAgainWithItsStatusText) {
    Programm p;
    p.ZweiMenschen();
    p.Wuerfeln(6);
    ASSERT_EQ(p.spiel.Modus_, Modus::Startstein);
    EXPECT_EQ(p.spiel.anzeige.bfStatus, "Anna, mit welcher Kuh möchtest du ziehen?");
    EXPECT_TRUE(p.spiel.anzeige.bsTipp);
    p.spiel.FeldKlick(99);
    p.ui.Warte(500);
    // One step leads from home to 0 and five more down the first column: 11, 22, 33, 44, 55.
    p.spiel.FeldKlick(55);
    ASSERT_EQ(p.spiel.Belegung(55), clRed);
    EXPECT_EQ(p.spiel.aktSpieler, 0);
    EXPECT_EQ(p.spiel.Modus_, Modus::Wuerfeln);
    EXPECT_EQ(p.spiel.anzeige.bfStatus, "Anna hatte eine 6 gewürfelt, und darf nochmal!!!");
    EXPECT_TRUE(p.spiel.anzeige.bsWuerfeln);
    for (const auto& l : p.spiel.anzeige.bfWuerfel) EXPECT_EQ(l, "");
}

TEST(Zug, ExtraRollOfAnEventHasItsOwnText) {
    Programm p;
    p.ZweiMenschen();
    // 7 is not a face of the die; it marks an extra roll granted by an event and selects a text
    // different from that of the 6.
    p.spiel.Augenzahl = 7;
    p.spiel.NaechsterZug();
    EXPECT_EQ(p.spiel.aktSpieler, 0);
    EXPECT_EQ(p.spiel.anzeige.bfStatus, "Anna darf nochmal Wüfeln!!!");
}

TEST(Zug, OrdinaryRollPassesTheTurnToTheNextSeat) {
    Programm p;
    p.ZweiMenschen();
    p.Wuerfeln(2);
    p.spiel.FeldKlick(99);
    p.ui.Warte(500);
    p.spiel.FeldKlick(1);
    EXPECT_EQ(p.spiel.aktSpieler, 1);
    EXPECT_EQ(p.spiel.anzeige.bfStatus, "Bert, bitte würfeln!");
    EXPECT_EQ(p.spiel.anzeige.bfName, "Bert");
    EXPECT_EQ(p.spiel.anzeige.bfNameFarbe, 0xFF5555u);
    EXPECT_EQ(p.spiel.anzeige.augenFarbe, 0xFF5555u);
    EXPECT_EQ(p.spiel.anzeige.rahmenFarbe, 0xFF5555u);
    for (bool a : p.spiel.anzeige.augen) EXPECT_FALSE(a);
}

struct Aussetzfall {
    char typ;
    bool meldung;
};

// Human and computer seats are skipped alike, but only the human's skip brings up a message.
TEST(Zug, OfTwoSkippersInARowTheFirstSitsOutTheSecondPlaysAndKeepsHisCounter) {
    for (const Aussetzfall f : {Aussetzfall{'m', true}, Aussetzfall{'c', false}}) {
        SCOPED_TRACE(f.typ);
        Programm p;
        p.SpielAufstellen({{"Anna", clRed, 'm'}, {"Bert", clBlue, f.typ}, {"Cleo", clYellow, 'm'}});
        p.spiel.Aussetzen = {0, 1, 1, 0};
        p.spiel.aktSpieler = 0;
        p.spiel.Augenzahl = 2;
        p.spiel.NaechsterZug();
        EXPECT_EQ(p.spiel.aktSpieler, 2);
        // Bert's counter falls from 1 to 0 as he is passed over. Cleo's stays at 1 although she
        // plays, because one change of turn skips one seat at most.
        EXPECT_EQ(p.spiel.Aussetzen, (std::array<int, 4>{0, 0, 1, 0}));
        EXPECT_EQ(p.spiel.anzeige.bfStatus, "Cleo, bitte würfeln!");
        if (f.meldung)
            EXPECT_EQ(p.Texte(), std::vector<std::string>{"Bert muss aussetzen!!"});
        else
            EXPECT_TRUE(p.Texte().empty());
    }
}

struct Sperrfall {
    Spielmodus modus;
    bool meldung;
};

TEST(Zug, StuckPlayerAfterASixPassesOnTheMessageOnlyInARealGame) {
    for (const Sperrfall f :
         {Sperrfall{Spielmodus::Spiel, true}, Sperrfall{Spielmodus::Demo, false}}) {
        SCOPED_TRACE(Wort(f.modus));
        Programm p;
        p.SpielAufstellen({{"Anna", clRed, 'c'}, {"Bert", clBlue, 'm'}});
        p.spiel.Spielmodus_ = f.modus;
        for (int h = 99; h <= 102; ++h) p.setze(h, clBlack);
        // All four of Anna's cows are in quarantine, which has no links, so no roll can give her a
        // move.
        for (int q : {115, 116, 117, 118}) p.setze(q, clRed);
        p.spiel.aktSpieler = -1;
        p.spiel.Augenzahl = 0;
        p.WurfErzwingen(6);
        p.spiel.NaechsterZug(); // Anna's roll starts by itself
        // Outlasts the 930 ms of a first roll and the 700 ms pause after it.
        p.ui.Warte(2000);
        EXPECT_EQ(p.spiel.aktSpieler, 1);
        // The 6 is replaced by 1, since it would otherwise keep the turn with a player who cannot
        // move.
        EXPECT_EQ(p.spiel.Augenzahl, 1);
        EXPECT_EQ(p.spiel.Modus_, Modus::Wuerfeln);
        // A roll that allows no move is not counted.
        EXPECT_EQ(p.spiel.Spieler[0].Spielzuege, 0);
        if (f.meldung) {
            EXPECT_EQ(p.Texte(),
                      std::vector<std::string>{"Anna ist eingesperrt und kann nicht ziehen. Der "
                                               "nächste Spieler ist an der Reihe!!"});
            EXPECT_TRUE(Gespielt(p, Klang::RES_LACHE));
        } else {
            EXPECT_TRUE(p.Texte().empty());
            EXPECT_FALSE(Gespielt(p, Klang::RES_LACHE));
        }
    }
}

TEST(Zug, SpielzuegeCountsEveryRollWithAMoveIncludingExtraRolls) {
    Programm p;
    p.ZweiMenschen();
    p.Wuerfeln(6);
    // Counted as soon as the roll has ended, before a cow is chosen.
    EXPECT_EQ(p.spiel.Spieler[0].Spielzuege, 1);
    p.spiel.FeldKlick(99);
    p.ui.Warte(500);
    p.spiel.FeldKlick(55);
    p.ui.Warte(500);
    p.Wuerfeln(1);
    EXPECT_EQ(p.spiel.Spieler[0].Spielzuege, 2);
    EXPECT_EQ(p.spiel.Spieler[1].Spielzuege, 0);
}

} // namespace
} // namespace weidefehde::test
