// The five-tick blinkings that carry out a computer's move and cow-pat placement,
// and the hint that shows them to a human and puts the board back.
#include "fixture.h"

namespace weidefehde::test {
namespace {

using enum Zeitgeber;

// Computer red (seat 0) against human orange; red's one cow stands on `start`
// with `ziel` holding `inhalt`, and red has rolled `augen`.
struct Zug : Programm {
    // The order matters: the pasture is emptied before the cow is placed, and turn, roll and state
    // are set before ZugBeginnen, which chooses the move and starts the blinking. A new test
    // therefore begins with zgPCBlink already running.
    Zug(int start, int ziel, Farbwert inhalt, int augen = 1) {
        SpielAufstellen({{"Anna", clRed, 'c'}, {"Bernd", clGreen, 'm'}});
        WeideLeeren();
        spiel.FeldBelegen(start, clRed);
        // clBlack stands for a free field, so there is nothing to place.
        if (inhalt != clBlack) spiel.FeldBelegen(ziel, inhalt);
        spiel.aktSpieler = 0;
        spiel.Augenzahl = augen;
        spiel.Modus_ = Modus::Wuerfeln;
        // Drops the sounds of the setup, so that the tests can compare the complete list with what
        // the move itself plays.
        ui.klaenge.clear();
        spiel.ZugBeginnen();
    }
    // Asking the timer for its interval lets a test wait for exactly one tick without fixing the
    // speed.
    int Intervall(Zeitgeber z) const { return spiel.zeitgeber(z).intervall; }
};

// The move blinking shows new, old, new, old, new on the two fields.
void PruefeZugblinken(Zug& p, int start, int ziel, Farbwert inhalt, bool startFrei = true) {
    // A failed ASSERT leaves only this helper, not the test that called it, so the caller's own
    // checks still run afterwards.
    ASSERT_TRUE(p.spiel.zeitgeber(zgPCBlink).aktiv);
    ASSERT_EQ(p.spiel.Zugstart, start);
    ASSERT_EQ(p.spiel.Zugziel, ziel);
    ASSERT_EQ(p.spiel.Zielinhalt, inhalt);
    // Odd ticks show the move as done, with the start free and red on the target; even ticks show
    // the old contents again. So 1 and 3 are new, 2 and 4 old, and the fifth, handled below,
    // leaves the new picture standing.
    for (int tick = 1; tick <= 4; ++tick) {
        SCOPED_TRACE(tick);
        p.ui.Warte(p.Intervall(zgPCBlink));
        const bool neu = tick % 2 == 1;
        EXPECT_EQ(p.spiel.Belegung(start), neu ? clBlack : clRed);
        EXPECT_EQ(p.spiel.Belegung(ziel), neu ? clRed : inhalt);
        EXPECT_TRUE(p.spiel.zeitgeber(zgPCBlink).aktiv);
        // Sounds come with the fifth tick, when the move is really carried out.
        EXPECT_TRUE(p.ui.klaenge.empty());
    }
    p.ui.Warte(p.Intervall(zgPCBlink));
    EXPECT_FALSE(p.spiel.zeitgeber(zgPCBlink).aktiv);
    // Phase and counter must be back at their start values, or the next blinking would begin in
    // the middle.
    EXPECT_FALSE(p.spiel.Blinkphase);
    EXPECT_EQ(p.spiel.Blinkzaehler, 0);
    // Reads as "if startFrei, then the start is empty". The caller passes false when a kicked cow
    // returns to the very field the move began on.
    EXPECT_TRUE(!startFrei || p.spiel.Belegung(start) == clBlack);
}

TEST(Blinken, ComputerMoveOntoAFreeFieldEndsWithTheSoundAndTheNextTurn) {
    Zug p(99, 0, clBlack);
    PruefeZugblinken(p, 99, 0, clBlack);
    EXPECT_EQ(p.spiel.Belegung(0), clRed);
    // Comparing the whole list also rules out a second or an extra sound.
    EXPECT_EQ(p.ui.klaenge, std::vector<Klang>{Klang::RES_ZUG});
    EXPECT_EQ(p.spiel.aktSpieler, 1);
    EXPECT_EQ(p.spiel.Modus_, Modus::Wuerfeln);
}

TEST(Blinken, ComputerMoveOntoAnEnemyKicksItHome) {
    Zug p(99, 0, clGreen);
    PruefeZugblinken(p, 99, 0, clGreen);
    EXPECT_EQ(p.spiel.Belegung(0), clRed);
    // The kicked cow is back on one of the fields 103 to 106, which were empty before the move.
    EXPECT_EQ(Zaehle(p.spiel, clGreen, 103, 106), 1);
    EXPECT_EQ(Anzahl(p.ui, Klang::RES_RAUSWURF), 1);
    // The kick has its own sound, which replaces that of an ordinary move.
    EXPECT_EQ(Anzahl(p.ui, Klang::RES_ZUG), 0);
    // The kick counts for the mover and the loss for the owner of the cow, each in its own
    // statistics.
    EXPECT_EQ(p.spiel.Spieler[0].Rauswuerfe, 1);
    EXPECT_EQ(p.spiel.Spieler[1].Deaths, 1);
    EXPECT_EQ(p.spiel.aktSpieler, 1);
}

TEST(Blinken, ComputerMoveOntoAPatBlinksThePatOntoItsPlaceWhereItStays) {
    Zug p(99, 0, clWhite);
    PruefeZugblinken(p, 99, 0, clWhite);
    // The move is finished and has sounded, but the turn is not over: the pat taken from field 0
    // still needs a new place, and a second blinking chooses it.
    EXPECT_EQ(p.spiel.Belegung(0), clRed);
    EXPECT_EQ(p.ui.klaenge, std::vector<Klang>{Klang::RES_ZUG});
    ASSERT_TRUE(p.spiel.zeitgeber(zgSperrBlink).aktiv);
    const int platz = p.spiel.Fladenplatz;
    EXPECT_EQ(platz, 12); // every inner field scores 0 here: the lowest one
    for (int tick = 1; tick <= 4; ++tick) {
        SCOPED_TRACE(tick);
        p.ui.Warte(p.Intervall(zgSperrBlink));
        EXPECT_EQ(p.spiel.Belegung(platz), tick % 2 == 1 ? clWhite : clBlack);
        // The turn stays with red until the pat lies; it passes on with the fifth tick.
        EXPECT_EQ(p.spiel.aktSpieler, 0);
    }
    p.ui.Warte(p.Intervall(zgSperrBlink));
    EXPECT_FALSE(p.spiel.zeitgeber(zgSperrBlink).aktiv);
    EXPECT_EQ(p.spiel.Belegung(platz), clWhite);
    // The pat was moved, not doubled: the one from field 0 is the only one on the board.
    EXPECT_EQ(Zaehle(p.spiel, clWhite), 1);
    // The sound for the pat follows that of the move and comes after its own five ticks.
    EXPECT_EQ(p.ui.klaenge, (std::vector<Klang>{Klang::RES_ZUG, Klang::RES_SPERRSTEIN}));
    EXPECT_EQ(p.spiel.Spieler[0].Steine, 1);
    EXPECT_EQ(p.spiel.aktSpieler, 1);
    EXPECT_EQ(p.spiel.Modus_, Modus::Wuerfeln);
}

TEST(Blinken, ComputerMoveOntoTheSackWins) {
    Zug p(49, Sack, clSilver);
    PruefeZugblinken(p, 49, Sack, clSilver);
    EXPECT_EQ(p.spiel.Belegung(Sack), clRed);
    // The fanfare stands alone: a winning move plays no ordinary move sound.
    EXPECT_EQ(p.ui.klaenge, std::vector<Klang>{Klang::RES_FANFARE});
    EXPECT_EQ(p.spiel.Spielmodus_, Spielmodus::NICHTS);
    EXPECT_TRUE(p.spiel.Sichtbar(Fenster::fmSieg));
}

TEST(Blinken, ComputerMoveOntoTheEventFieldDrawsAnEvent) {
    Zug p(60, Ereignisfeld, clBlack);
    PruefeZugblinken(p, 60, Ereignisfeld, clBlack);
    // The move ends in the event state with its window open, instead of going straight on to the
    // next player's roll.
    EXPECT_EQ(p.spiel.Modus_, Modus::Ereignis);
    EXPECT_TRUE(p.spiel.Sichtbar(Fenster::fmEreignisfeld));
    EXPECT_EQ(p.ui.klaenge, (std::vector<Klang>{Klang::RES_ZUG, Klang::RES_EREIGNIS}));
}

TEST(Blinken, ComputerMoveOntoItsOwnCowKicksThatCowHome) {
    Zug p(99, 0, clRed);
    // The only target holds red's own cow: the move is taken as chosen.
    p.spiel.Stoppen(zgPCBlink);
    // These values are what the blinking works from. They are set before Starten, so that the even
    // ticks already restore red's own cow as the old content of field 0.
    p.spiel.Zugstart = 99;
    p.spiel.Zugziel = 0;
    p.spiel.Zielfeld = 0;
    p.spiel.Zielinhalt = clRed;
    p.spiel.Starten(zgPCBlink);
    // Passes false because field 99 is not free at the end: the kicked cow comes home to it.
    PruefeZugblinken(p, 99, 0, clRed, false);
    EXPECT_EQ(p.spiel.Belegung(0), clRed);
    EXPECT_EQ(p.spiel.Belegung(99), clRed); // the kicked cow is home again
    EXPECT_EQ(Zaehle(p.spiel, clRed), 2);
    EXPECT_EQ(p.ui.klaenge, std::vector<Klang>{Klang::RES_RAUSWURF});
    // Mover and owner are the same seat here, so both counters rise for seat 0.
    EXPECT_EQ(p.spiel.Spieler[0].Rauswuerfe, 1);
    EXPECT_EQ(p.spiel.Spieler[0].Deaths, 1);
    EXPECT_EQ(p.spiel.aktSpieler, 1);
}

// ---- the hint ----------------------------------------------------------------

struct Mensch : Programm {
    // Both seats are human, so no move is chosen automatically and a blinking can come only from
    // the hint.
    Mensch() {
        SpielAufstellen({{"Anna", clRed, 'm'}, {"Bernd", clGreen, 'm'}});
        spiel.aktSpieler = 0;
    }
};

TEST(Blinken, TheMoveHintBlinksAndLeavesBoardAndStateAsBefore) {
    Mensch p;
    p.spiel.Augenzahl = 3;
    p.spiel.Modus_ = Modus::Wuerfeln;
    // For a human the same call that starts the computer's blinking stops at choosing a cow, and
    // it enables the hint button.
    p.spiel.ZugBeginnen();
    ASSERT_EQ(p.spiel.Modus_, Modus::Startstein);
    ASSERT_TRUE(p.spiel.anzeige.bsTipp);
    // The whole board is kept, so that a change on a field not involved in the hint shows up as
    // well.
    const auto vorher = Brett(p.spiel);
    p.ui.klaenge.clear();

    p.spiel.bsTippClick();
    EXPECT_EQ(p.ui.klaenge, std::vector<Klang>{Klang::RES_CHEATER});
    // The state is parked at NICHTS while the hint blinks, which is why the click further down has
    // no effect.
    EXPECT_EQ(p.spiel.Modus_, Modus::NICHTS);
    ASSERT_TRUE(p.spiel.zeitgeber(zgPCBlink).aktiv);
    // The game chooses the move itself, so the test reads the two fields instead of prescribing
    // them.
    const int start = p.spiel.Zugstart;
    const int ziel = p.spiel.Zugziel;
    for (int tick = 1; tick <= 4; ++tick) {
        SCOPED_TRACE(tick);
        p.ui.Warte(300);
        EXPECT_EQ(p.spiel.Belegung(ziel),
                  tick % 2 == 1 ? clRed : vorher[static_cast<std::size_t>(ziel)]);
        EXPECT_EQ(p.spiel.Belegung(start), tick % 2 == 1 ? clBlack : clRed);
    }
    // Clicks do nothing while it blinks; another "Tipp" only sounds.
    p.spiel.FeldKlick(start);
    p.spiel.bsTippClick();
    EXPECT_TRUE(p.ui.meldungen.empty());
    EXPECT_EQ(p.spiel.Modus_, Modus::NICHTS);
    // The fifth tick. For a computer it would leave the new picture; after a hint the old board
    // and the choosing state return.
    p.ui.Warte(300);
    EXPECT_FALSE(p.spiel.zeitgeber(zgPCBlink).aktiv);
    EXPECT_EQ(Brett(p.spiel), vorher);
    EXPECT_EQ(p.spiel.Modus_, Modus::Startstein);
    EXPECT_EQ(p.spiel.aktSpieler, 0);
    // One sound for each press of the button and none for a move, since nothing was moved.
    EXPECT_EQ(p.ui.klaenge, (std::vector<Klang>{Klang::RES_CHEATER, Klang::RES_CHEATER}));
    EXPECT_EQ(p.spiel.Spieler[0].Spielzuege, 1); // the hint counts nothing
}

TEST(Blinken, ThePatHintBlinksTheFieldAndLeavesItFreeInStateSperrstein) {
    // Both choosing states are tried. Whichever one the hint starts from, Sperrstein is the state
    // it returns to.
    for (Modus m : {Modus::Sperrstein, Modus::Fladen}) {
        SCOPED_TRACE(Wort(m));
        Mensch p;
        p.spiel.Modus_ = m;
        p.spiel.anzeige.bsTipp = true;
        const auto vorher = Brett(p.spiel);
        p.ui.klaenge.clear();
        p.spiel.bsTippClick();
        EXPECT_EQ(p.ui.klaenge, std::vector<Klang>{Klang::RES_CHEATER});
        EXPECT_EQ(p.spiel.Modus_, Modus::NICHTS);
        ASSERT_TRUE(p.spiel.zeitgeber(zgSperrBlink).aktiv);
        const int platz = p.spiel.Fladenplatz;
        // The suggested place must be free. That also makes clBlack the right old picture for the
        // even ticks below.
        ASSERT_EQ(vorher[static_cast<std::size_t>(platz)], clBlack);
        for (int tick = 1; tick <= 5; ++tick) {
            SCOPED_TRACE(tick);
            EXPECT_TRUE(p.spiel.zeitgeber(zgSperrBlink).aktiv);
            p.ui.Warte(300);
            // The fifth tick is left out because it clears the field instead of showing the pat;
            // the comparison of the whole board after the loop covers it.
            if (tick < 5) { EXPECT_EQ(p.spiel.Belegung(platz), tick % 2 == 1 ? clWhite : clBlack); }
        }
        EXPECT_FALSE(p.spiel.zeitgeber(zgSperrBlink).aktiv);
        EXPECT_EQ(Brett(p.spiel), vorher);
        EXPECT_EQ(p.spiel.Modus_, Modus::Sperrstein);
        // A hint places nothing, so the count of pats placed stays at 0.
        EXPECT_EQ(p.spiel.Spieler[0].Steine, 0);
        EXPECT_EQ(p.ui.klaenge, std::vector<Klang>{Klang::RES_CHEATER});
    }
}

TEST(Blinken, TippOutsideTheChoosingStatesOnlySounds) {
    Mensch p;
    // With the button enabled, it must be the state Wuerfeln that keeps the hint from blinking.
    p.spiel.anzeige.bsTipp = true;
    p.spiel.Modus_ = Modus::Wuerfeln;
    p.spiel.bsTippClick();
    EXPECT_EQ(p.ui.klaenge, std::vector<Klang>{Klang::RES_CHEATER});
    EXPECT_FALSE(p.spiel.zeitgeber(zgPCBlink).aktiv);
    EXPECT_FALSE(p.spiel.zeitgeber(zgSperrBlink).aktiv);
    EXPECT_EQ(p.spiel.Modus_, Modus::Wuerfeln);
}

TEST(Blinken, ABlinkingTickWhileAGameIsSetUpStopsIt) {
    for (Zeitgeber z : {zgPCBlink, zgSperrBlink}) {
        SCOPED_TRACE(Name(z));
        Zug p(99, 0, clBlack);
        // The constructor has started the move blinking, so for the second case the timers are
        // swapped and just the one under test runs.
        if (z == zgSperrBlink) {
            p.spiel.Stoppen(zgPCBlink);
            p.spiel.Starten(zgSperrBlink);
        }
        // One tick first, so that phase and counter have left their start values and the reset
        // below can be seen.
        p.ui.Warte(300);
        p.spiel.Spielmodus_ = Spielmodus::Vorbereiten;
        // Taken in the middle of the blinking. The tick that stops it must leave the board as it
        // is and not put the old contents back.
        const auto vorher = Brett(p.spiel);
        p.ui.Warte(300);
        EXPECT_FALSE(p.spiel.zeitgeber(z).aktiv);
        EXPECT_EQ(p.spiel.Modus_, Modus::NICHTS);
        EXPECT_FALSE(p.spiel.Blinkphase);
        EXPECT_EQ(p.spiel.Blinkzaehler, 0);
        EXPECT_EQ(Brett(p.spiel), vorher);
    }
}

TEST(Blinken, ANewGameStopsABlinkingAndTheNextGamesFirstBlinkingRunsFiveTicks) {
    Zug p(99, 0, clBlack);
    // Two of the five ticks pass, which leaves the counter in the middle when the new game is
    // requested.
    p.ui.Warte(2 * 300);
    ASSERT_TRUE(p.spiel.zeitgeber(zgPCBlink).aktiv);
    // Queues a "yes" for the question that comes up because a game is still running.
    p.ui.antworten = {true};
    p.spiel.bsNeue_SpielClick();
    EXPECT_FALSE(p.spiel.zeitgeber(zgPCBlink).aktiv);
    EXPECT_FALSE(p.spiel.Blinkphase);
    EXPECT_EQ(p.spiel.Blinkzaehler, 0);

    // The next game: a fresh computer move counts all five ticks.
    p.SpielAufstellen({{"Anna", clRed, 'c'}, {"Bernd", clGreen, 'm'}});
    // The same steps as in the constructor of Zug, but on the existing object: a new one would
    // start with a fresh counter and could not show a leftover. With 2 ticks still counted, the
    // blinking would end after three and fail the check of tick 3.
    p.WeideLeeren();
    p.spiel.FeldBelegen(99, clRed);
    p.spiel.aktSpieler = 0;
    p.spiel.Augenzahl = 1;
    p.spiel.Modus_ = Modus::Wuerfeln;
    p.ui.klaenge.clear();
    p.spiel.ZugBeginnen();
    PruefeZugblinken(p, 99, 0, clBlack);
    EXPECT_EQ(p.spiel.Belegung(0), clRed);
    EXPECT_EQ(p.spiel.aktSpieler, 1);
}

} // namespace
} // namespace weidefehde::test
