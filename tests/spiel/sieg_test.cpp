/*
 * Checks the end of a game: the wording of the playing time, the table in the victory window, and
 * when the demo timer may be armed. The first tests call the formatting and display code directly
 * with counters set by hand. The later ones start from a shared position in which the winning cow
 * already shows on the sack but the game still runs, then finish, interrupt or restart that game.
 * Time is advanced through the test interface, so a wait decides exactly which timers get to fire.
 */
#include "fixture.h"

namespace weidefehde::test {
namespace {

TEST(Sieg, GameTimeIsWordedInMinutesAndSecondsBelowAnHour) {
    EXPECT_EQ(Spielzeit(59), "0 Minuten und 59 Sekunden.");
    EXPECT_EQ(Spielzeit(75), "1 Minuten und 15 Sekunden.");
    EXPECT_EQ(Spielzeit(61), "1 Minuten und 1 Sekunden.");
}

// The minutes are the remainder after full hours: 3600 + 5 * 60 + 7 gives "1 Stunde, " and "5
// Minuten", and the 7 seconds are dropped. The hour word has a singular form, unlike "1 Minuten"
// below an hour.
TEST(Sieg, GameTimeFromAnHourOnShowsHoursAndMinutesWithoutSeconds) {
    struct Fall {
        std::int64_t sekunden;
        std::string anfang;
        std::string minuten;
    };
    // The last two cases differ by 59 seconds yet expect the same text, so seconds are cut off and
    // never round the minutes up.
    for (const Fall& f : {Fall{3600 + 5 * 60 + 7, "1 Stunde, ", "5 Minuten"},
                          Fall{2 * 3600 + 3 * 60, "2 Stunden, ", "3 Minuten"},
                          Fall{2 * 3600 + 3 * 60 + 59, "2 Stunden, ", "3 Minuten"}}) {
        SCOPED_TRACE(f.sekunden);
        const std::string t = Spielzeit(f.sekunden);
        // rfind with position 0 can match only at the start, which makes this a prefix check.
        EXPECT_EQ(t.rfind(f.anfang, 0), 0u) << t;
        EXPECT_EQ(t.substr(f.anfang.size(), f.minuten.size()), f.minuten) << t;
        EXPECT_EQ(t.find("Sekunden"), std::string::npos) << t;
    }
}

TEST(Sieg, TwoPlayerWindowBlanksColumnsThreeAndFourButTotalsAllFour) {
    Programm p;
    p.SpielAufstellen({{"Anna", clGreen, 'm'}, {"Bert", clRed, 'm'}});
    auto setzeZaehler = [&](std::size_t i, int basis) {
        SpielerDaten& s = p.spiel.Spieler[i];
        s.Spielzuege = basis + 1;
        s.Steine = basis + 2;
        s.Rauswuerfe = basis + 3;
        s.Deaths = basis + 4;
        s.Ereignisse = basis + 5;
    };
    setzeZaehler(0, 10);
    setzeZaehler(1, 20);
    setzeZaehler(2, 100); // counters left in a slot that is not in the game
    // The player on turn and the colour on the sack both point to Bert, so the expected winner is
    // unambiguous.
    p.spiel.aktSpieler = 1;
    p.setze(Sack, clRed);
    p.spiel.Spielbeginn = p.ui.Sekunden() - 75;
    p.spiel.SiegFormShow();
    const SiegAnzeige& s = p.spiel.anzeige.sieg;
    EXPECT_EQ(s.bfName, "Bert");
    EXPECT_EQ(s.bfZeitAusgabe, "1 Minuten und 15 Sekunden.");
    EXPECT_EQ(s.imgWinner, p.spiel.Weide[Sack].bild);
    EXPECT_EQ(s.imgSpieler[0], 3); // orange
    EXPECT_EQ(s.imgSpieler[1], 1); // red
    EXPECT_EQ(s.imgSpielerSichtbar, (std::array<bool, 4>{true, true, false, false}));
    for (std::size_t r = 0; r < 5; ++r) {
        SCOPED_TRACE(r);
        const int z = static_cast<int>(r) + 1;
        // Column 0 is the total. For the first row z is 1, so 11 + 21 + 101 = 133, which includes
        // the slot whose own column stays blank.
        EXPECT_EQ(s.werte[r][0], std::to_string(10 + z + 20 + z + 100 + z));
        EXPECT_EQ(s.werte[r][1], std::to_string(10 + z));
        EXPECT_EQ(s.werte[r][2], std::to_string(20 + z));
        EXPECT_EQ(s.werte[r][3], "");
        EXPECT_EQ(s.werte[r][4], "");
    }
}

TEST(Sieg, FourPlayerWindowShowsEveryColumn) {
    Programm p;
    p.SpielAufstellen(
        {{"A", clRed, 'm'}, {"B", clGreen, 'm'}, {"C", clYellow, 'm'}, {"D", clBlue, 'm'}});
    p.spiel.Spieler[3].Steine = 7;
    p.spiel.SiegFormShow();
    const SiegAnzeige& s = p.spiel.anzeige.sieg;
    EXPECT_EQ(s.imgSpieler, (std::array<int, 4>{1, 3, 5, 7}));
    EXPECT_EQ(s.imgSpielerSichtbar, (std::array<bool, 4>{true, true, true, true}));
    EXPECT_EQ(s.werte[1][4], "7");
    // The other three players have no count in this row, so the total equals D's 7.
    EXPECT_EQ(s.werte[1][0], "7");
    EXPECT_EQ(s.werte[0][3], "0");
}

// Anna's cow on 49 has rolled a 1: after the first blink tick her cow shows
// on the sack while the game goes on.
void KuhBlinktAufDemSack(Programm& p) {
    p.ZweiMenschen();
    p.WeideLeeren();
    for (int f : {49, 99, 100, 101}) p.setze(f, clRed);
    p.Wuerfeln(1);
    p.spiel.FeldKlick(49);
    // Long enough for the first blink only. The move is still pending, and a further click on the
    // sack completes it and opens the victory window.
    p.ui.Warte(500);
    ASSERT_EQ(p.spiel.Belegung(Sack), clRed);
    ASSERT_EQ(p.spiel.Spielmodus_, Spielmodus::Spiel);
    ASSERT_FALSE(p.spiel.zeitgeber(Zeitgeber::zgDemo).aktiv);
}

TEST(Sieg, ActivatingTheBoardDuringAGameDoesNotArmTheDemo) {
    Programm p;
    KuhBlinktAufDemSack(p);
    p.spiel.FormActivate();
    EXPECT_FALSE(p.spiel.zeitgeber(Zeitgeber::zgDemo).aktiv);
    p.spiel.SiegFormClose();
    EXPECT_FALSE(p.spiel.zeitgeber(Zeitgeber::zgDemo).aktiv);
    // Twice the wait that starts a demo after a victory, so a wrongly armed timer would show here.
    p.ui.Warte(20000);
    EXPECT_EQ(p.spiel.Spielmodus_, Spielmodus::Spiel);
    EXPECT_EQ(p.spiel.Spieler[0].Name, "Anna");
}

TEST(Sieg, StrayDemoTickDuringAGameDoesNotResetIt) {
    Programm p;
    KuhBlinktAufDemSack(p);
    // Arms the timer by hand, so the tick itself has to leave a running game alone.
    p.spiel.Starten(Zeitgeber::zgDemo);
    p.ui.Warte(10000);
    EXPECT_EQ(p.spiel.Spielmodus_, Spielmodus::Spiel);
    EXPECT_EQ(p.spiel.Modus_, Modus::Zielzug);
    EXPECT_EQ(p.spiel.SpielerZahl, 2);
    EXPECT_EQ(p.spiel.Spieler[1].Name, "Bert");
    EXPECT_FALSE(p.spiel.anzeige.bfDemo);
    // The interrupted move must still be playable to its win.
    p.spiel.FeldKlick(Sack);
    EXPECT_TRUE(p.spiel.Sichtbar(Fenster::fmSieg));
}

TEST(Sieg, ClosingTheWindowAfterAVictoryArmsTheDemo) {
    // Closing the window and activating the board must lead to the same result, each from a fresh
    // game.
    for (bool perAktivierung : {false, true}) {
        SCOPED_TRACE(perAktivierung);
        Programm p;
        KuhBlinktAufDemSack(p);
        p.spiel.FeldKlick(Sack);
        ASSERT_TRUE(p.spiel.Sichtbar(Fenster::fmSieg));
        if (perAktivierung)
            p.spiel.FormActivate();
        else
            p.spiel.SiegClose();
        EXPECT_FALSE(p.spiel.Sichtbar(Fenster::fmSieg));
        EXPECT_TRUE(p.spiel.zeitgeber(Zeitgeber::zgDemo).aktiv);
        p.ui.Warte(10000);
        EXPECT_EQ(p.spiel.Spielmodus_, Spielmodus::Demo);
    }
}

TEST(Sieg, NewGameWhileTheWindowIsOpenLeavesNoDemoTimer) {
    Programm p;
    KuhBlinktAufDemSack(p);
    p.spiel.FeldKlick(Sack);
    p.spiel.bsNeue_SpielClick();
    EXPECT_FALSE(p.spiel.Sichtbar(Fenster::fmSieg));
    EXPECT_FALSE(p.spiel.zeitgeber(Zeitgeber::zgDemo).aktiv);
    p.spiel.FormActivate(); // closes the hidden window again: the sack is silver
    EXPECT_FALSE(p.spiel.zeitgeber(Zeitgeber::zgDemo).aktiv);
}

} // namespace
} // namespace weidefehde::test
