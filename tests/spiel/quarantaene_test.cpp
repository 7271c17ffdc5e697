// Locking cows up, the quarantine places, the broken fence and the delayed laugh.
#include "fixture.h"

namespace weidefehde::test {
namespace {

using enum Zeitgeber;

// Human red must pick an enemy cow to lock up (event 10).
struct Bull : Programm {
    // Each cow is moved in two calls, first emptying its home field and then filling the new one,
    // so that both colours keep four cows. Red goes from 99 to 30 and from 100 to 115, green from
    // 103 to 116.
    Bull() {
        SpielAufstellen({{"Anna", clRed, 'm'}, {"Bernd", clGreen, 'm'}});
        spiel.FeldBelegen(99, clBlack);
        spiel.FeldBelegen(30, clRed);
        spiel.FeldBelegen(100, clBlack);
        spiel.FeldBelegen(115, clRed);
        spiel.FeldBelegen(103, clBlack);
        spiel.FeldBelegen(116, clGreen);
        // The counter has to agree with the two cows placed on 115 and 116 by hand, because
        // FeldBelegen only fills fields here and Einsperren was not involved.
        spiel.Quarantaenezahl = 2;
        spiel.aktSpieler = 0;
        spiel.Modus_ = Modus::BULL;
        // The sounds of setting up are dropped, since the tests compare the whole list with the
        // single cue of a refusal.
        ui.klaenge.clear();
    }
};

TEST(Quarantaene, WrongLockUpClicksAreRefusedInTheirOrder) {
    struct Fall {
        const char* name;
        int feld;
        const char* text;
    };
    // The cases fix which check wins when two apply. Red's own cow on 115 is also locked up, yet
    // it gets the "own cow" text, and the empty place 117 is treated like free pasture.
    const std::vector<Fall> faelle{
        {"own cow", 30,
         "Du kannst dich nicht selbst einsperren!\nKlick auf eine gegnerisch Kuh!!!"},
        {"own cow in quarantine", 115,
         "Du kannst dich nicht selbst einsperren!\nKlick auf eine gegnerisch Kuh!!!"},
        {"free field", 31,
         "Die Weide kannst du nicht einsperren!\nKlick auf eine gegnerische Kuh!!!"},
        {"free quarantine place", 117,
         "Die Weide kannst du nicht einsperren!\nKlick auf eine gegnerische Kuh!!!"},
        {"cow pat", 16,
         "Einen Fladen kannst du nicht einsperren!!\nKlick auf eine gegnerische Kuh!!!"},
        {"sack", Sack, "Nee, nee, das Tiermehl bleibt hier!!!!\nKlick auf eine gegnerische Kuh!!!"},
        {"enemy already locked up", 116,
         "Diese Kuh ist doch schon eingesperrt!!!!\nKlick auf eine gegnerische Kuh!!!"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // A new board for each click keeps the messages and sounds of one case out of the next.
        Bull p;
        const auto vorher = Brett(p.spiel);
        p.spiel.FeldKlick(f.feld);
        ASSERT_EQ(p.ui.meldungen.size(), 1u);
        EXPECT_EQ(p.ui.meldungen[0].text, f.text);
        EXPECT_FALSE(p.ui.meldungen[0].frage);
        EXPECT_EQ(p.ui.klaenge, std::vector<Klang>{Klang::RES_O_OH});
        // A refusal costs nothing: the mode, the board, the counter and the player on turn all
        // stay, so the player can click again.
        EXPECT_EQ(p.spiel.Modus_, Modus::BULL);
        EXPECT_EQ(Brett(p.spiel), vorher);
        EXPECT_EQ(p.spiel.Quarantaenezahl, 2);
        EXPECT_EQ(p.spiel.aktSpieler, 0);
    }
}

TEST(Quarantaene, AnEnemyCowOnThePastureOrAtHomeIsLockedUp) {
    // Field 104 is a green home field that is still occupied, since Bull emptied only 103. For 40
    // the same cow is first moved out to the pasture.
    for (int feld : {104, 40}) {
        SCOPED_TRACE(feld);
        Bull p;
        if (feld == 40) {
            p.spiel.FeldBelegen(104, clBlack);
            p.spiel.FeldBelegen(40, clGreen);
        }
        p.spiel.FeldKlick(feld);
        EXPECT_TRUE(p.ui.meldungen.empty());
        EXPECT_EQ(p.spiel.Belegung(feld), clBlack);
        // Places 115 and 116 are taken, so the third cow goes to 117 and the counter rises from 2
        // to 3.
        EXPECT_EQ(p.spiel.Belegung(117), clGreen);
        EXPECT_EQ(p.spiel.Quarantaenezahl, 3);
        EXPECT_EQ(p.spiel.aktSpieler, 1);
        EXPECT_EQ(p.spiel.Modus_, Modus::Wuerfeln);
    }
}

TEST(Quarantaene, LockedUpCowsFillTheLowestFreePlace) {
    Programm p;
    p.SpielAufstellen({{"Anna", clRed, 'm'}, {"Bernd", clGreen, 'm'}});
    // Red and green home fields alternate, so a place that received the wrong cow would show the
    // wrong colour.
    const std::array<int, 6> kuehe{99, 103, 100, 104, 101, 105};
    for (std::size_t i = 0; i < kuehe.size(); ++i) {
        const Farbwert farbe = p.spiel.Belegung(kuehe[i]);
        p.spiel.Einsperren(kuehe[i]);
        // The places fill upwards from 115; for i = 2 the red cow from 100 must stand on 117.
        const int platz = 115 + static_cast<int>(i);
        EXPECT_EQ(p.spiel.Belegung(platz), farbe) << platz;
        EXPECT_EQ(p.spiel.Belegung(kuehe[i]), clBlack);
    }
    // A place freed in between is the next one taken.
    p.spiel.FeldBelegen(116, clBlack);
    // Two gaps are open now, 116 and 120. The next cow must take 116 and leave 120 empty.
    p.spiel.FeldBelegen(120, clBlack);
    p.spiel.Einsperren(102);
    EXPECT_EQ(p.spiel.Belegung(116), clRed);
    EXPECT_EQ(p.spiel.Belegung(120), clBlack);
}

// ---- the fence ---------------------------------------------------------------------

struct Zaun : Programm {
    // Drawing event 0 and closing its card leaves the fence timer running, with no tick passed
    // yet. The tests below start from that moment.
    Zaun() {
        AmEreignisfeld(*this, 'm');
        Ziehe(*this, 0);
        KarteZu(*this);
    }
};

TEST(Quarantaene, TheFenceBlinksFiveTicksThenOpensThePathAndPassesTheTurn) {
    Zaun p;
    ASSERT_TRUE(p.spiel.zeitgeber(zgZaun).aktiv);
    EXPECT_EQ(p.spiel.Zaunmodus_, Zaunmodus::AUS);
    EXPECT_EQ(p.spiel.Zaunzaehler, 0);
    EXPECT_FALSE(p.spiel.anzeige.imgZaun);
    // The picture is on after ticks 1, 3 and 5 and off after 2 and 4. During all five, the path
    // stays shut and the turn stays with player 0; the sixth tick does the rest.
    for (int tick = 1; tick <= 5; ++tick) {
        SCOPED_TRACE(tick);
        p.ui.Warte(300);
        EXPECT_EQ(p.spiel.anzeige.imgZaun, tick % 2 == 1);
        EXPECT_EQ(p.spiel.Weide[Ereignisfeld].Nachbar[1], -1);
        EXPECT_EQ(p.spiel.Modus_, Modus::Ereignis);
        EXPECT_EQ(p.spiel.aktSpieler, 0);
    }
    p.ui.Warte(300);
    EXPECT_FALSE(p.spiel.zeitgeber(zgZaun).aktiv);
    EXPECT_TRUE(p.spiel.anzeige.imgZaun);
    // The link is entered on both fields, as a neighbour works in one direction only; -1 stands
    // for no neighbour.
    EXPECT_EQ(p.spiel.Weide[Ereignisfeld].Nachbar[1], 50);
    EXPECT_EQ(p.spiel.Weide[50].Nachbar[2], Ereignisfeld);
    // The distance value of the event field rises from 127 to 290 along with the new path, and a
    // new game sets it back.
    EXPECT_EQ(p.spiel.Abstand(Ereignisfeld), 290);
    EXPECT_EQ(p.spiel.aktSpieler, 1);
    EXPECT_EQ(p.spiel.Modus_, Modus::Wuerfeln);
    // The two most recent events are cleared, so the refusal of event 0 cannot rest on its having
    // just been drawn.
    p.spiel.LetztesEreignis = p.spiel.VorletztesEreignis = -1;
    EXPECT_TRUE(p.spiel.EreignisAbgelehnt(0));
}

// ErreichbareFelder fills Schicht, where the entry at index n lists the fields reached in exactly
// n steps. The tables belong to the game, so each call replaces the result of the one before.
bool Erreicht(Spiel& s, int start, int schritte, int ziel) {
    s.ErreichbareFelder(start);
    for (int f : s.Schicht[static_cast<std::size_t>(schritte)])
        if (f == ziel) return true;
    return false;
}

TEST(Quarantaene, AfterTheFenceACowOn60ReachesField50OverTheEventField) {
    Zaun p;
    p.spiel.aktSpieler = 0;
    EXPECT_FALSE(Erreicht(p.spiel, 60, 2, 50));
    // Six ticks of 300 ms cover the five blinks and the opening.
    p.ui.Warte(6 * 300);
    // The end of the fence passes the turn to green, so red is put back on turn before its cow is
    // examined.
    p.spiel.aktSpieler = 0;
    p.spiel.FeldBelegen(Ereignisfeld, clBlack);
    p.spiel.FeldBelegen(60, clRed);
    EXPECT_TRUE(Erreicht(p.spiel, 60, 2, 50));
    EXPECT_TRUE(Erreicht(p.spiel, 60, 3, 49));
    // The path has to work from the other side too, which depends on the entry that the fence
    // wrote into field 50.
    EXPECT_TRUE(Erreicht(p.spiel, 50, 2, 60));

    // A new game closes the gate again.
    p.ui.antworten = {true};
    p.spiel.bsNeue_SpielClick();
    EXPECT_FALSE(p.spiel.anzeige.imgZaun);
    EXPECT_EQ(p.spiel.Abstand(Ereignisfeld), 127);
    EXPECT_EQ(p.spiel.Weide[Ereignisfeld].Nachbar[1], -1);
    EXPECT_EQ(p.spiel.Weide[50].Nachbar[2], -1);
    EXPECT_FALSE(Erreicht(p.spiel, 60, 2, 50));
    EXPECT_FALSE(Erreicht(p.spiel, 50, 2, 60));
}

TEST(Quarantaene, ANewGameDuringTheFenceAnimationStopsIt) {
    Zaun p;
    p.ui.Warte(2 * 300);
    p.ui.antworten = {true};
    p.spiel.bsNeue_SpielClick();
    EXPECT_FALSE(p.spiel.zeitgeber(zgZaun).aktiv);
    // Only four ticks were left. Had the timer survived the new game, ten more intervals would
    // have opened the path.
    p.ui.Warte(10 * 300);
    EXPECT_EQ(p.spiel.Weide[Ereignisfeld].Nachbar[1], -1);
    EXPECT_FALSE(p.spiel.anzeige.imgZaun);
}

TEST(Quarantaene, OnlyAKickOutAbove126IsFollowedByTheLaugh) {
    // The threshold concerns Abstand, not the field number: the event field has 127 while the
    // fence is closed, just above 126, and 39 laughs although its number is lower than 71.
    for (auto [feld, lache] : {std::pair{71, false}, std::pair{Ereignisfeld, true},
                               std::pair{39, true}, std::pair{0, false}}) {
        SCOPED_TRACE(feld);
        Programm p;
        p.SpielAufstellen({{"Anna", clRed, 'm'}, {"Bernd", clGreen, 'm'}});
        p.spiel.aktSpieler = 0;
        // The green cow is taken from 103 because it is the one that gets kicked out, and its home
        // must have a free field.
        p.spiel.FeldBelegen(103, clBlack);
        p.spiel.FeldBelegen(feld, clRed); // red's cow has just landed on orange's
        // The landing field already shows red, so the colour of the victim is passed on in
        // Zielinhalt.
        p.spiel.Zielinhalt = clGreen;
        p.ui.klaenge.clear();
        p.spiel.Rauswerfen(feld);
        EXPECT_EQ(p.spiel.zeitgeber(zgFies).aktiv, lache);
        // zgFies runs for 350 ms: at 349 there must be silence, and one millisecond later the
        // laugh.
        p.ui.Warte(349);
        EXPECT_EQ(Anzahl(p.ui, Klang::RES_LACHE), 0);
        p.ui.Warte(1);
        EXPECT_EQ(Anzahl(p.ui, Klang::RES_LACHE), lache ? 1 : 0);
        // Ten further intervals show that the timer stops itself after one laugh.
        p.ui.Warte(3500);
        EXPECT_EQ(Anzahl(p.ui, Klang::RES_LACHE), lache ? 1 : 0); // once only
    }
}

} // namespace
} // namespace weidefehde::test
