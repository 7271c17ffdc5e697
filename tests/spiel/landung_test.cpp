/*
 * Puts a game into a fixed position and checks what follows once a cow reaches its target: a
 * kick-out, a victory, or a cow pat set during an event. Each test builds its own Programm, writes
 * state straight into p.spiel, calls entries such as Rauswerfen, FeldKlick or NaechsterZug, then
 * reads board, display, sounds and timers. The state has to be written before the call, because
 * the outcome depends on aktSpieler, Ereignisnummer and Zielinhalt. The clock is moved on with
 * p.ui.Warte, so delays can be checked to the millisecond.
 */
#include "fixture.h"

#include <algorithm>

namespace weidefehde::test {
namespace {

// Seats four humans and then clears the board, so the home fields start empty and just the cows a
// test sets are there.
void VierSpieler(Programm& p) {
    p.SpielAufstellen({{"Anna", clRed, 'm'},
                       {"Bert", clGreen, 'm'},
                       {"Cleo", clYellow, 'm'},
                       {"Dora", clBlue, 'm'}});
    p.WeideLeeren();
}

TEST(Landung, KickedCowGoesToFirstFreeHomeFieldInTabledOrder) {
    // One row per seat, in the order its home fields fill. Seats 1 and 2 fill downwards: Bert's
    // first cow goes back to 106, the next to 105.
    const std::array<std::array<int, 4>, 4> reihenfolge{{
        {99, 100, 101, 102},
        {106, 105, 104, 103},
        {114, 113, 112, 111},
        {107, 108, 109, 110},
    }};
    for (std::size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        Programm p;
        VierSpieler(p);
        const Farbwert opfer = p.spiel.Spieler[k].Farbe;
        // The next seat kicks, with 3 wrapping to 0, so victim and kicker differ for each k.
        p.spiel.aktSpieler = static_cast<int>((k + 1) % 4);
        const Farbwert taeter = p.spiel.Aktiver().Farbe;
        p.spiel.Ereignisnummer = 3; // the kick-outs of events do not pass the turn
        for (std::size_t i = 0; i < 4; ++i) {
            p.setze(50, taeter);
            // Field 50 already holds the kicker, so the victim's colour has to come from
            // Zielinhalt.
            p.spiel.Zielinhalt = opfer;
            p.spiel.Rauswerfen(50);
            EXPECT_EQ(p.spiel.Belegung(reihenfolge[k][i]), opfer) << "kick " << i;
            for (std::size_t j = i + 1; j < 4; ++j)
                EXPECT_EQ(p.spiel.Belegung(reihenfolge[k][j]), clBlack);
        }
        EXPECT_EQ(p.spiel.Aktiver().Rauswuerfe, 4);
        EXPECT_EQ(p.spiel.Spieler[k].Deaths, 4);
        EXPECT_EQ(p.spiel.aktSpieler, static_cast<int>((k + 1) % 4));
    }
}

TEST(Landung, KickOutPassesTheTurnOutsideTheKickingEvents) {
    Programm p;
    VierSpieler(p);
    p.spiel.aktSpieler = 0;
    p.spiel.Augenzahl = 2;
    // With -1 here the kick-out also ends the turn: seat 0 kicks, then seat 1 has to roll.
    p.spiel.Ereignisnummer = -1;
    p.setze(50, clRed);
    p.spiel.Zielinhalt = clYellow;
    p.spiel.Rauswerfen(50);
    EXPECT_EQ(p.spiel.Belegung(114), clYellow);
    EXPECT_EQ(p.spiel.aktSpieler, 1);
    EXPECT_EQ(p.spiel.Modus_, Modus::Wuerfeln);
}

struct Lachfall {
    int feld;
    bool lacht;
};

TEST(Landung, KickOutNearTheSackIsAnsweredByALaugh350msLater) {
    for (const Lachfall f : {Lachfall{61, true}, Lachfall{60, true}, Lachfall{49, true},
                             Lachfall{71, false}, Lachfall{70, false}}) {
        SCOPED_TRACE(f.feld);
        Programm p;
        VierSpieler(p);
        p.spiel.aktSpieler = 0;
        p.spiel.Ereignisnummer = 9;
        p.setze(f.feld, clRed);
        p.spiel.Zielinhalt = clBlue;
        p.spiel.Rauswerfen(f.feld);
        EXPECT_EQ(p.ui.klaenge, std::vector<Klang>{Klang::RES_RAUSWURF});
        // The kick itself arms the timer; the laugh comes when it runs out, after 349 + 1 ms.
        EXPECT_EQ(p.spiel.zeitgeber(Zeitgeber::zgFies).aktiv, f.lacht);
        p.ui.Warte(349);
        EXPECT_EQ(p.ui.klaenge.size(), 1u);
        p.ui.Warte(1);
        if (f.lacht)
            EXPECT_EQ(p.ui.klaenge, (std::vector<Klang>{Klang::RES_RAUSWURF, Klang::RES_LACHE}));
        else
            EXPECT_EQ(p.ui.klaenge.size(), 1u);
        // Two more seconds bring no second laugh: one kick, one laugh.
        p.ui.Warte(2000);
        EXPECT_EQ(p.ui.klaenge.size(), f.lacht ? 2u : 1u);
    }
}

TEST(Landung, VictoryInARealGameOpensTheVictoryWindowAndEndsTheGame) {
    Programm p;
    p.ZweiMenschen();
    p.WeideLeeren();
    // Three red cows stay at home and the fourth stands on 49, one step from the sack, hence the
    // roll of 1.
    for (int f : {49, 99, 100, 101}) p.setze(f, clRed);
    p.Wuerfeln(1);
    p.LogsLeeren();
    p.spiel.FeldKlick(49);
    p.ui.Warte(500);
    p.spiel.FeldKlick(Sack);
    EXPECT_EQ(p.ui.klaenge, std::vector<Klang>{Klang::RES_FANFARE});
    EXPECT_TRUE(p.spiel.Sichtbar(Fenster::fmSieg));
    EXPECT_EQ(p.spiel.Spielmodus_, Spielmodus::NICHTS);
    EXPECT_EQ(p.spiel.Modus_, Modus::NICHTS);
    EXPECT_EQ(p.spiel.anzeige.sieg.bfName, "Anna");
    EXPECT_EQ(p.spiel.Belegung(Sack), clRed);
    EXPECT_TRUE(p.spiel.anzeige.sieg.imgWinner == 0 || p.spiel.anzeige.sieg.imgWinner == 1);
    EXPECT_FALSE(p.spiel.zeitgeber(Zeitgeber::zgDemo).aktiv);
    p.ui.Warte(1000);
    EXPECT_EQ(p.spiel.Modus_, Modus::NICHTS);
    EXPECT_EQ(p.spiel.Belegung(Sack), clRed);
    EXPECT_EQ(p.spiel.Belegung(50), clBlack);
    // The finished game takes no more clicks.
    p.spiel.FeldKlick(99);
    p.spiel.FeldKlick(50);
    p.ui.Warte(2000);
    EXPECT_TRUE(p.Texte().empty());
    EXPECT_EQ(p.spiel.Belegung(99), clRed);
    EXPECT_EQ(p.spiel.Belegung(50), clBlack);
    EXPECT_FALSE(p.spiel.anzeige.bsWuerfeln);
}

TEST(Landung, VictoryInADemoNamesTheWinnerAndArmsTheNextDemo) {
    Programm p;
    p.SpielAufstellen({{"Rot", clRed, 'c'}, {"Blau", clBlue, 'c'}});
    p.spiel.Spielmodus_ = Spielmodus::Demo;
    p.WeideLeeren();
    for (int f : {49, 99, 100, 101}) p.setze(f, clRed);
    for (int f : {103, 104, 105, 106}) p.setze(f, clBlue);
    // From -1, NaechsterZug steps to seat 0, so red gets the forced 1 and its cow on 49 can reach
    // the sack.
    p.spiel.aktSpieler = -1;
    p.spiel.Augenzahl = 0;
    p.WurfErzwingen(1);
    p.spiel.NaechsterZug();
    p.ui.Warte(4000);
    EXPECT_EQ(p.spiel.Belegung(Sack), clRed);
    EXPECT_EQ(p.spiel.anzeige.bfStatus, "Rot hat gewonnen!");
    EXPECT_FALSE(p.spiel.Sichtbar(Fenster::fmSieg));
    EXPECT_EQ(p.spiel.Spielmodus_, Spielmodus::NICHTS);
    EXPECT_EQ(p.spiel.Modus_, Modus::NICHTS);
    EXPECT_TRUE(p.spiel.zeitgeber(Zeitgeber::zgDemo).aktiv);
    // The demo timer was armed during the four seconds above, so its ten seconds are over by the
    // end of this wait.
    p.ui.Warte(10000);
    EXPECT_EQ(p.spiel.Spielmodus_, Spielmodus::Demo);
}

TEST(Landung, EventRunOfThreePatsPromptsForEachThenPassesTheTurn) {
    Programm p;
    p.ZweiMenschen();
    p.spiel.Augenzahl = 2;
    // Fladenrest counts the pats still to be set: 3 before the first click, 0 after the third,
    // when the turn passes.
    p.spiel.Fladenrest = 3;
    p.spiel.Modus_ = Modus::Fladen;
    p.spiel.anzeige.bsTipp = true;
    const std::vector<std::pair<int, const char*>> schritte{
        {24, "Setze den zweiten der drei Kufladen!"}, {25, "Setze den dritten Kufladen!"}};
    for (const auto& [feld, text] : schritte) {
        p.spiel.FeldKlick(feld);
        EXPECT_EQ(p.spiel.Belegung(feld), clWhite);
        EXPECT_EQ(p.spiel.anzeige.bfStatus, text);
        EXPECT_EQ(p.spiel.Modus_, Modus::Fladen);
        EXPECT_TRUE(p.spiel.anzeige.bsTipp);
        EXPECT_EQ(p.spiel.aktSpieler, 0);
    }
    p.spiel.FeldKlick(26);
    EXPECT_EQ(p.spiel.Belegung(26), clWhite);
    EXPECT_EQ(p.spiel.Fladenrest, 0);
    EXPECT_EQ(p.spiel.Spieler[0].Steine, 3);
    EXPECT_FALSE(p.spiel.anzeige.bsTipp);
    EXPECT_EQ(p.spiel.aktSpieler, 1);
    EXPECT_EQ(p.spiel.Modus_, Modus::Wuerfeln);
}

} // namespace
} // namespace weidefehde::test
