// The event field: the draw with its rejection rules, the card, and every effect
// for a human and for a computer player.
#include "fixture.h"

namespace weidefehde::test {
namespace {

using enum Zeitgeber;

// ---- the draw ------------------------------------------------------------------

struct Grenzfall {
    const char* name;
    int ereignis;
    int spieler;
    // A destroyed quarantine is -1, an empty one 0; otherwise this is the number of cows locked
    // up.
    int quarantaene;
    int fladen;
    int augen;
    // Goes into imgZaun, where true means the broken fence.
    bool zaun;
    bool abgelehnt;
};

// Rows come in pairs on either side of a bound, so an off-by-one in EreignisAbgelehnt shows up in
// a single named row: event 4 passes with 6 pats and fails with 5. Event 9 has three rows because
// it is refused for two different reasons, an empty quarantine and a destroyed one.
TEST(Ereignis, EachRejectionRuleHoldsAtItsBound) {
    const std::vector<Grenzfall> faelle{
        {"1 with 8 pats", 1, 4, 0, 8, 3, false, false},
        {"1 with 9 pats", 1, 4, 0, 9, 3, false, true},
        {"4 with 6 pats", 4, 4, 0, 6, 3, false, false},
        {"4 with 5 pats", 4, 4, 0, 5, 3, false, true},
        {"7 with 10 pats", 7, 4, 0, 10, 3, false, false},
        {"7 with 11 pats", 7, 4, 0, 11, 3, false, true},
        {"2 after a 5", 2, 4, 0, 9, 5, false, false},
        {"2 after a 6", 2, 4, 0, 9, 6, false, true},
        {"6 after a 5", 6, 4, 0, 9, 5, false, false},
        {"6 after a 6", 6, 4, 0, 9, 6, false, true},
        {"0 with the fence whole", 0, 4, 0, 9, 3, false, false},
        {"0 with the fence broken", 0, 4, 0, 9, 3, true, true},
        {"3 always", 3, 2, -1, 11, 6, true, false},
        {"9 with an empty quarantine", 9, 4, 0, 9, 3, false, true},
        {"9 with one cow locked up", 9, 4, 1, 9, 3, false, false},
        {"9 after the quarantine is gone", 9, 4, -1, 9, 3, false, true},
    };
    for (const Grenzfall& f : faelle) {
        SCOPED_TRACE(f.name);
        Programm p;
        // No event has the number -1, so the rule against repeating the last two events cannot
        // decide a row here.
        p.spiel.LetztesEreignis = p.spiel.VorletztesEreignis = -1;
        p.spiel.SpielerZahl = f.spieler;
        p.spiel.Quarantaenezahl = f.quarantaene;
        p.spiel.Fladenzahl = f.fladen;
        p.spiel.Augenzahl = f.augen;
        p.spiel.anzeige.imgZaun = f.zaun;
        EXPECT_EQ(p.spiel.EreignisAbgelehnt(f.ereignis), f.abgelehnt);
    }
}

// Probes every limit at four points: the highest accepted count, one above it, empty and
// destroyed. For event 5 and two players that means 2 passes, 3 fails, 0 passes and -1 fails; with
// three or four players the bound moves up to 5.
TEST(Ereignis, QuarantineLimitsDependOnThePlayerCount) {
    // Highest accepted count per event and player count; one more is rejected.
    struct Grenze {
        int ereignis;
        int spieler;
        int hoechste;
    };
    for (const Grenze& g :
         {Grenze{5, 2, 2}, Grenze{5, 3, 5}, Grenze{5, 4, 5}, Grenze{8, 2, 1}, Grenze{8, 3, 4},
          Grenze{8, 4, 4}, Grenze{10, 2, 2}, Grenze{10, 3, 5}, Grenze{10, 4, 5}}) {
        SCOPED_TRACE(testing::Message()
                     << "event " << g.ereignis << ", " << g.spieler << " players");
        Programm p;
        p.spiel.LetztesEreignis = p.spiel.VorletztesEreignis = -1;
        p.spiel.SpielerZahl = g.spieler;
        p.spiel.Quarantaenezahl = g.hoechste;
        EXPECT_FALSE(p.spiel.EreignisAbgelehnt(g.ereignis));
        p.spiel.Quarantaenezahl = g.hoechste + 1;
        EXPECT_TRUE(p.spiel.EreignisAbgelehnt(g.ereignis));
        // Zero passes for these three events, unlike event 9, which needs at least one cow locked
        // up.
        p.spiel.Quarantaenezahl = 0;
        EXPECT_FALSE(p.spiel.EreignisAbgelehnt(g.ereignis));
        p.spiel.Quarantaenezahl = -1; // destroyed
        EXPECT_TRUE(p.spiel.EreignisAbgelehnt(g.ereignis));
    }
}

TEST(Ereignis, TheDrawSkipsTheLastTwoEventsAndRetriesRejectedOnes) {
    Programm p;
    AmEreignisfeld(p, 'm');
    p.spiel.LetztesEreignis = 4;
    p.spiel.VorletztesEreignis = 7;
    // Clears the counter so that it holds only the draws made by ZugAbschliessen. Four forced
    // numbers must then cost exactly four draws, one for each rejected event and one for the
    // accepted one.
    p.spiel.Zufall.ZuegeZuruecksetzen();
    p.Zufall({4, 7, 1, 2}); // last, second to last, too many pats, then accepted
    p.spiel.ZugAbschliessen();
    EXPECT_EQ(p.spiel.Ereignisnummer, 2);
    EXPECT_EQ(p.spiel.Zufall.ErzwungeneOffen(), 0u);
    EXPECT_EQ(p.spiel.Zufall.Zuege(), 4);
    // The accepted event becomes the last one and the former last, 4, moves to second place. The 7
    // drops out of the memory, which holds just two events.
    EXPECT_EQ(p.spiel.LetztesEreignis, 2);
    EXPECT_EQ(p.spiel.VorletztesEreignis, 4);
}

// The forced draws read as pairs: 3 with 1 is thrown away, 5 with 1 is thrown away, and 5 with 0
// is accepted, which makes six draws. Ziehe() queues the extra 0 for events 3 and 5 for this
// reason.
TEST(Ereignis, ThreeAndFiveNeedASecondDrawOfZero) {
    Programm p;
    AmEreignisfeld(p, 'm');
    p.spiel.Zufall.ZuegeZuruecksetzen();
    p.Zufall({3, 1, 5, 1, 5, 0});
    p.spiel.ZugAbschliessen();
    EXPECT_EQ(p.spiel.Ereignisnummer, 5);
    EXPECT_EQ(p.spiel.Zufall.Zuege(), 6);
}

// After these two cards the last event is 2 and the one before it 6. Both numbers have to survive
// Neustart(), which AmEreignisfeld runs each time, as well as the player's own request for a new
// game.
TEST(Ereignis, TheLastTwoEventsStayExcludedInTheNextGame) {
    Programm p;
    AmEreignisfeld(p, 'm');
    Ziehe(p, 6);
    KarteZu(p);
    AmEreignisfeld(p, 'm');
    Ziehe(p, 2);
    KarteZu(p);
    p.ui.antworten = {true};
    p.spiel.bsNeue_SpielClick();
    AmEreignisfeld(p, 'm');
    // If the memory were lost, 2 would be accepted at once, since the last roll is a 3 and not a
    // 6. With it, 2 and 6 are skipped and 3 is confirmed by its second draw of 0.
    p.Zufall({2, 6, 3, 0});
    p.spiel.ZugAbschliessen();
    EXPECT_EQ(p.spiel.Ereignisnummer, 3);
}

// ---- the card --------------------------------------------------------------------

TEST(Ereignis, AHumansCardIsModalAndOkAppliesTheEffect) {
    Programm p;
    AmEreignisfeld(p, 'm');
    Ziehe(p, 6);
    EXPECT_EQ(p.spiel.Modus_, Modus::Ereignis);
    EXPECT_TRUE(p.spiel.Sichtbar(Fenster::fmEreignisfeld));
    EXPECT_TRUE(p.spiel.anzeige.ereignisOK);
    EXPECT_TRUE(p.spiel.anzeige.ereignisModal);
    // A human's card has no closing timer, so only OK can end it.
    EXPECT_FALSE(p.spiel.zeitgeber(zgEreignis_Aus).aktiv);
    EXPECT_EQ(p.ui.klaenge, std::vector<Klang>{Klang::RES_EREIGNIS});
    EXPECT_EQ(p.spiel.Spieler[0].Ereignisse, 1);
    EXPECT_EQ(p.spiel.Spieler[1].Ereignisse, 0);

    // The board takes no input while the card is open, however long.
    p.spiel.bsNeue_SpielClick();
    p.spiel.bsBeendenClick();
    p.ui.Warte(60000);
    EXPECT_TRUE(p.ui.meldungen.empty());
    EXPECT_EQ(p.spiel.Spielmodus_, Spielmodus::Spiel);
    // Event 6 shows its effect by setting Augenzahl to 7. The 3 still standing here proves that
    // nothing was applied before OK.
    EXPECT_EQ(p.spiel.Augenzahl, 3);

    p.spiel.EreignisOKClick();
    EXPECT_FALSE(p.spiel.Sichtbar(Fenster::fmEreignisfeld));
    EXPECT_FALSE(p.spiel.anzeige.ereignisModal);
    EXPECT_EQ(p.spiel.Augenzahl, 7);
}

// Confirming a speed, even the normal one, changes how long the card stays open, so both ways are
// run. The clock is moved by hand instead of through KarteZu, which would take whatever interval
// the timer has and so could not catch a wrong one.
TEST(Ereignis, AComputersCardClosesItselfAfter6500ThenAfter8000AtNormalSpeed) {
    for (bool bestaetigt : {false, true}) {
        SCOPED_TRACE(bestaetigt ? "speed confirmed" : "speed never confirmed");
        Programm p;
        if (bestaetigt) p.spiel.SpeedOKClick(100);
        const int dauer = bestaetigt ? 8000 : 6500;
        AmEreignisfeld(p, 'c');
        Ziehe(p, 6);
        EXPECT_TRUE(p.spiel.Sichtbar(Fenster::fmEreignisfeld));
        EXPECT_FALSE(p.spiel.anzeige.ereignisOK);
        EXPECT_FALSE(p.spiel.anzeige.ereignisModal);
        EXPECT_EQ(p.ui.klaenge, std::vector<Klang>{Klang::RES_EREIGNIS});
        EXPECT_EQ(p.spiel.Spieler[0].Ereignisse, 1);
        p.spiel.EreignisOKClick(); // a computer's card has no OK
        EXPECT_TRUE(p.spiel.Sichtbar(Fenster::fmEreignisfeld));
        // One millisecond short of the time the card must still be open and its effect pending;
        // the next millisecond closes it and applies the effect.
        p.ui.Warte(dauer - 1);
        EXPECT_TRUE(p.spiel.Sichtbar(Fenster::fmEreignisfeld));
        EXPECT_EQ(p.spiel.Augenzahl, 3);
        p.ui.Warte(1);
        EXPECT_FALSE(p.spiel.Sichtbar(Fenster::fmEreignisfeld));
        EXPECT_FALSE(p.spiel.zeitgeber(zgEreignis_Aus).aktiv);
        EXPECT_EQ(p.spiel.Augenzahl, 7);
    }
}

// ---- the effects -----------------------------------------------------------------

TEST(Ereignis, SkipSetsTheCounterAndPassesTheTurn) {
    // The effect must be the same for both types; only the way the card closes differs, and
    // KarteZu picks that way.
    for (char typ : {'m', 'c'}) {
        SCOPED_TRACE(typ);
        Programm p;
        AmEreignisfeld(p, typ);
        Ziehe(p, 2);
        KarteZu(p);
        EXPECT_EQ(p.spiel.Aussetzen[0], 1);
        EXPECT_EQ(p.spiel.aktSpieler, 1);
        EXPECT_EQ(p.spiel.Modus_, Modus::Wuerfeln);
    }
}

TEST(Ereignis, CrashSendsTheCowHomeWithTheDelayedLaugh) {
    for (char typ : {'m', 'c'}) {
        SCOPED_TRACE(typ);
        Programm p;
        AmEreignisfeld(p, typ);
        Ziehe(p, 3);
        KarteZu(p);
        EXPECT_EQ(p.spiel.Belegung(Ereignisfeld), clBlack);
        // Three red cows were left at home by AmEreignisfeld, so four on 99 to 102 means the
        // crashed cow is back.
        EXPECT_EQ(Zaehle(p.spiel, clRed, 99, 102), 4);
        // The player on turn is credited with the throw-out although the cow is his own, so seat 0
        // gets both a Rauswurf and a death.
        EXPECT_EQ(p.spiel.Spieler[0].Rauswuerfe, 1);
        EXPECT_EQ(p.spiel.Spieler[0].Deaths, 1);
        EXPECT_EQ(Anzahl(p.ui, Klang::RES_RAUSWURF), 1);
        EXPECT_EQ(p.spiel.aktSpieler, 1);
        // The laugh hangs on a timer of its own and must not sound together with the throw-out.
        // For a computer, KarteZu moves the clock just to the closing of the card, so none of the
        // 350 ms has passed yet.
        EXPECT_TRUE(p.spiel.zeitgeber(zgFies).aktiv);
        EXPECT_EQ(Anzahl(p.ui, Klang::RES_LACHE), 0);
        p.ui.Warte(350);
        EXPECT_EQ(Anzahl(p.ui, Klang::RES_LACHE), 1);
        EXPECT_FALSE(p.spiel.zeitgeber(zgFies).aktiv);
    }
}

TEST(Ereignis, FairyLetsAHumanClickAPatAway) {
    Programm p;
    AmEreignisfeld(p, 'm');
    Ziehe(p, 4);
    KarteZu(p);
    EXPECT_EQ(p.spiel.anzeige.bfStatus, "Nimm einen Fladen weg!!");
    EXPECT_EQ(p.spiel.Modus_, Modus::Wegnehmen);
    // The count drops as soon as the card closes, before any pat is clicked away. It is not the
    // number of white fields, which is still 7 at this point and falls to 6 with the click on 16.
    EXPECT_EQ(p.spiel.Fladenzahl, 8);
    // Field 30 is free, so the click brings a notice and changes nothing else: the mode stays and
    // the player can try again.
    p.spiel.FeldKlick(30);
    ASSERT_EQ(p.ui.meldungen.size(), 1u);
    EXPECT_EQ(p.ui.meldungen[0].text, "Falsches Feld!\nBitte klicke auf einen Fladen");
    EXPECT_EQ(p.spiel.Modus_, Modus::Wegnehmen);
    EXPECT_EQ(Zaehle(p.spiel, clWhite), 7);
    p.spiel.FeldKlick(16);
    EXPECT_EQ(p.spiel.Belegung(16), clBlack);
    EXPECT_EQ(Zaehle(p.spiel, clWhite), 6);
    EXPECT_EQ(p.spiel.aktSpieler, 1);
}

TEST(Ereignis, FairyMakesAComputerRemoveThePatOfLowestValue) {
    Programm p;
    AmEreignisfeld(p, 'c');
    // Removes the pats of the start layout so that only the three placed below compete.
    for (int f = 0; f <= 98; ++f)
        if (p.spiel.Belegung(f) == clWhite) p.spiel.FeldBelegen(f, clBlack);
    // Moves an orange cow from its home field to 24, which keeps the number of cows at four. Its
    // place on the board decides what each pat is worth.
    p.spiel.FeldBelegen(103, clBlack);
    p.spiel.FeldBelegen(24, clGreen);
    for (int f : {12, 13, 35}) p.spiel.FeldBelegen(f, clWhite);
    Ziehe(p, 4);
    KarteZu(p);
    EXPECT_EQ(p.spiel.Belegung(13), clBlack); // behind the enemy: worth least
    EXPECT_EQ(p.spiel.Belegung(12), clWhite);
    EXPECT_EQ(p.spiel.Belegung(35), clWhite);
    // Ends at 8 as in the human's test although only two white fields are left: placing pats with
    // FeldBelegen does not keep this counter in step.
    EXPECT_EQ(p.spiel.Fladenzahl, 8);
    EXPECT_EQ(p.spiel.aktSpieler, 1);
}

TEST(Ereignis, PrisonLocksTheCowUp) {
    for (char typ : {'m', 'c'}) {
        SCOPED_TRACE(typ);
        Programm p;
        AmEreignisfeld(p, typ);
        Ziehe(p, 5);
        KarteZu(p);
        EXPECT_EQ(p.spiel.Belegung(Ereignisfeld), clBlack);
        // The first free quarantine field is 115; the next cow would go to 116.
        EXPECT_EQ(p.spiel.Belegung(115), clRed);
        EXPECT_EQ(p.spiel.Quarantaenezahl, 1);
        EXPECT_EQ(p.spiel.aktSpieler, 1);
    }
}

TEST(Ereignis, AfterASixTheSamePlayerRollsAgainUnlessTheEventChangedIt) {
    Programm p;
    AmEreignisfeld(p, 'm');
    // Has to come after AmEreignisfeld, which sets a 3, and before the draw. Event 5 fits here
    // because it leaves Augenzahl alone, while 2 and 6 would be rejected after a 6.
    p.spiel.Augenzahl = 6;
    Ziehe(p, 5);
    KarteZu(p);
    EXPECT_EQ(p.spiel.aktSpieler, 0);
    EXPECT_EQ(p.spiel.anzeige.bfStatus, "Anna hatte eine 6 gewürfelt, und darf nochmal!!!");
}

TEST(Ereignis, BeautyPrizeGivesTheSamePlayerAnotherRoll) {
    for (char typ : {'m', 'c'}) {
        SCOPED_TRACE(typ);
        Programm p;
        AmEreignisfeld(p, typ);
        Ziehe(p, 6);
        KarteZu(p);
        // No die shows a 7. The value grants another roll with a status text different from the
        // one after a real 6.
        EXPECT_EQ(p.spiel.Augenzahl, 7);
        EXPECT_EQ(p.spiel.aktSpieler, 0);
        EXPECT_EQ(p.spiel.Modus_, Modus::Wuerfeln);
        EXPECT_EQ(p.spiel.anzeige.bfStatus, "Anna darf nochmal Wüfeln!!!");
        // The computer's roll is started by the timer, the human's by the button, so exactly one
        // of the two may be ready.
        EXPECT_EQ(typ == 'c', p.spiel.zeitgeber(zgWuerfel).aktiv);
        EXPECT_EQ(typ == 'm', p.spiel.anzeige.bsWuerfeln);
    }
}

TEST(Ereignis, NewPatsAreClickedByAHuman) {
    struct Fall {
        int ereignis;
        int anzahl;
        std::vector<std::string> texte; // status before each click
    };
    const std::vector<Fall> faelle{
        {1,
         3,
         {"Setze den ersten der drei Fladen!", "Setze den zweiten der drei Kufladen!",
          "Setze den dritten Kufladen!"}},
        {7, 1, {"Setze den ersteigerten Fladen!"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.ereignis);
        Programm p;
        AmEreignisfeld(p, 'm');
        // Event 1 is rejected with 9 pats, so the count is lowered to its bound of 8 or the forced
        // draw would not be taken.
        p.spiel.Fladenzahl = 8;
        Ziehe(p, f.ereignis);
        KarteZu(p);
        EXPECT_EQ(p.spiel.Modus_, Modus::Fladen);
        EXPECT_EQ(p.spiel.Fladenrest, f.anzahl);
        // All new pats are counted at once when the card closes, while Fladenrest holds how many
        // are still to be placed.
        EXPECT_EQ(p.spiel.Fladenzahl, 8 + f.anzahl);
        EXPECT_TRUE(p.spiel.anzeige.bsTipp);
        for (int i = 0; i < f.anzahl; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(p.spiel.anzeige.bfStatus, f.texte[static_cast<std::size_t>(i)]);
            EXPECT_EQ(p.spiel.aktSpieler, 0);
            // Uses 24, 25 and 26 in turn, which are free in the start layout. The turn passes only
            // after the last click.
            p.spiel.FeldKlick(24 + i);
            EXPECT_EQ(p.spiel.Belegung(24 + i), clWhite);
        }
        EXPECT_EQ(Zaehle(p.spiel, clWhite), 7 + f.anzahl);
        EXPECT_EQ(p.spiel.Spieler[0].Steine, f.anzahl);
        EXPECT_FALSE(p.spiel.anzeige.bsTipp);
        EXPECT_EQ(p.spiel.aktSpieler, 1);
        EXPECT_TRUE(p.ui.meldungen.empty());
    }
}

TEST(Ereignis, NewPatsBlinkOntoTheBoardOneAfterAnotherForAComputer) {
    for (auto [ereignis, anzahl] : {std::pair{1, 3}, std::pair{7, 1}}) {
        SCOPED_TRACE(ereignis);
        Programm p;
        AmEreignisfeld(p, 'c');
        p.spiel.Fladenzahl = 8;
        Ziehe(p, ereignis);
        KarteZu(p);
        EXPECT_EQ(p.spiel.Modus_, Modus::Fladen);
        EXPECT_EQ(p.spiel.Fladenzahl, 8 + anzahl);
        for (int i = 1; i <= anzahl; ++i) {
            SCOPED_TRACE(i);
            ASSERT_TRUE(p.spiel.zeitgeber(zgSperrBlink).aktiv);
            // The field is already chosen while it blinks but stays free until the blinking ends,
            // so it must be read before the clock moves.
            const int platz = p.spiel.Fladenplatz;
            EXPECT_EQ(p.spiel.Belegung(platz), clBlack);
            // A pat lands on the fifth tick of 300 ms: after 1200 ms there is no new sound, after
            // 1500 ms the field is white. Three pats therefore take 4500 ms, one after the other.
            p.ui.Warte(4 * 300);
            EXPECT_EQ(Anzahl(p.ui, Klang::RES_SPERRSTEIN), i - 1);
            p.ui.Warte(300);
            EXPECT_EQ(p.spiel.Belegung(platz), clWhite);
            EXPECT_EQ(Anzahl(p.ui, Klang::RES_SPERRSTEIN), i);
            EXPECT_EQ(Zaehle(p.spiel, clWhite), 7 + i);
        }
        EXPECT_FALSE(p.spiel.zeitgeber(zgSperrBlink).aktiv);
        EXPECT_EQ(p.spiel.Spieler[0].Steine, anzahl);
        EXPECT_EQ(p.spiel.aktSpieler, 1);
        EXPECT_FALSE(p.spiel.anzeige.bsTipp);
    }
}

// The seven forced draws are the event 8, a miss on 5, the red cow on the event field, its picture
// draw, a miss on 30, the orange cow at home on 103 and its picture draw. A different order or
// number of draws in the engine would shift all that follow.
TEST(Ereignis, VetLocksUpTwoCowsOwnAndHomeCowsIncluded) {
    for (char typ : {'m', 'c'}) {
        SCOPED_TRACE(typ);
        Programm p;
        AmEreignisfeld(p, typ);
        // Misses on free fields are drawn again; a picture draw follows each lock-up.
        p.Zufall({8, 5, Ereignisfeld, 0, 30, 103, 0});
        p.spiel.ZugAbschliessen();
        KarteZu(p);
        EXPECT_EQ(p.spiel.Zufall.ErzwungeneOffen(), 0u);
        EXPECT_EQ(p.spiel.Belegung(115), clRed);
        EXPECT_EQ(p.spiel.Belegung(116), clGreen);
        EXPECT_EQ(p.spiel.Belegung(Ereignisfeld), clBlack);
        EXPECT_EQ(p.spiel.Belegung(103), clBlack);
        EXPECT_EQ(p.spiel.Quarantaenezahl, 2);
        EXPECT_EQ(p.spiel.aktSpieler, 1);
    }
}

TEST(Ereignis, DestroyedQuarantineSendsEveryoneHomeAndEndsTheQuarantineEvents) {
    for (char typ : {'m', 'c'}) {
        SCOPED_TRACE(typ);
        Programm p;
        AmEreignisfeld(p, typ);
        p.spiel.FeldBelegen(106, clBlack);
        p.spiel.FeldBelegen(115, clGreen);
        p.spiel.FeldBelegen(100, clBlack);
        p.spiel.FeldBelegen(116, clRed);
        // Set by hand to match the two cows placed on 115 and 116; with 0 event 9 would be
        // rejected.
        p.spiel.Quarantaenezahl = 2;
        Ziehe(p, 9);
        KarteZu(p);
        EXPECT_TRUE(p.spiel.anzeige.imgQuarantaene);
        EXPECT_EQ(Zaehle(p.spiel, clBlack, 115, 120), 6);
        EXPECT_EQ(Zaehle(p.spiel, clGreen, 103, 106), 4);
        // Only three, because red's fourth cow stands on the event field and is not touched by the
        // effect.
        EXPECT_EQ(Zaehle(p.spiel, clRed, 99, 102), 3);
        EXPECT_EQ(p.spiel.Belegung(Ereignisfeld), clRed);
        // Both freed cows count as throw-outs of the player on turn, his own included, while each
        // owner gets one death.
        EXPECT_EQ(p.spiel.Spieler[0].Rauswuerfe, 2);
        EXPECT_EQ(p.spiel.Spieler[0].Deaths, 1);
        EXPECT_EQ(p.spiel.Spieler[1].Deaths, 1);
        EXPECT_EQ(Anzahl(p.ui, Klang::RES_RAUSWURF), 2);
        EXPECT_EQ(p.spiel.Quarantaenezahl, -1);
        EXPECT_EQ(p.spiel.Ereignisnummer, -1);
        EXPECT_EQ(p.spiel.aktSpieler, 1);
        // Without this, 9 would be rejected as the last event, whatever the state of the
        // quarantine.
        p.spiel.LetztesEreignis = p.spiel.VorletztesEreignis = -1;
        for (int e : {5, 8, 9, 10}) EXPECT_TRUE(p.spiel.EreignisAbgelehnt(e)) << e;
    }
}

TEST(Ereignis, SuperpowersLetAHumanChooseTheCow) {
    Programm p;
    AmEreignisfeld(p, 'm');
    Ziehe(p, 10);
    KarteZu(p);
    EXPECT_EQ(p.spiel.anzeige.bfStatus, "Welche Kuh möchtest du einsperren?");
    EXPECT_EQ(p.spiel.Modus_, Modus::BULL);
    // The turn stays with the human until he has picked a cow; the click below shows that one on
    // its home field may be chosen too.
    EXPECT_EQ(p.spiel.aktSpieler, 0);
    p.spiel.FeldKlick(104);
    EXPECT_EQ(p.spiel.Belegung(115), clGreen);
    EXPECT_EQ(p.spiel.Belegung(104), clBlack);
    EXPECT_EQ(p.spiel.Quarantaenezahl, 1);
    EXPECT_EQ(p.spiel.aktSpieler, 1);
}

TEST(Ereignis, SuperpowersMakeAComputerLockUpTheMostAdvancedEnemy) {
    struct Fall {
        const char* name;
        std::vector<int> orange; // moved out from the home fields 103, 104, ...
        int gewaehlt;
    };
    // Of the equally advanced cows on 14 and 12 the one on 12 is taken, and with all four at home
    // the one on 106. A change to the order of the search or to its comparison shows up in these
    // two cases.
    for (const Fall& f : {Fall{"furthest", {24, 39, 13}, 39}, Fall{"tie", {14, 12}, 12},
                          Fall{"all at home", {}, 106}}) {
        SCOPED_TRACE(f.name);
        Programm p;
        AmEreignisfeld(p, 'c', 'c'); // a computer next keeps the status text
        p.spiel.FeldBelegen(102, clBlack);
        p.spiel.FeldBelegen(49, clRed); // an own cow nearer the sack is never chosen
        // Empties one home field for each cow set out, so orange keeps four cows: the first case
        // clears 103, 104 and 105.
        int heim = 103;
        for (int x : f.orange) {
            p.spiel.FeldBelegen(heim++, clBlack);
            p.spiel.FeldBelegen(x, clGreen);
        }
        Ziehe(p, 10);
        KarteZu(p);
        EXPECT_EQ(p.spiel.Belegung(115), clGreen);
        EXPECT_EQ(p.spiel.Belegung(f.gewaehlt), clBlack);
        EXPECT_EQ(p.spiel.Quarantaenezahl, 1);
        EXPECT_EQ(p.spiel.aktSpieler, 1);
        EXPECT_EQ(p.spiel.anzeige.bfStatus, "Welche Kuh möchtest du einsperren?");
    }
}

} // namespace
} // namespace weidefehde::test
