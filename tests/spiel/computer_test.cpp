// The computer's choice of move, of a place for a cow pat and of a cow pat to take away.
#include "brett.h"
#include "fixture.h"

namespace weidefehde::test {
namespace {

// Red (seat 0) on turn against orange, on an empty pasture with only the sack.
struct Leer : Programm {
    // The order matters: SpielAufstellen puts the cows on their home fields, WeideLeeren then
    // clears them and puts the sack back. The seat is set directly, without NaechsterZug(), so no
    // turn is started. The player called orange in these tests has the colour clGreen.
    Leer() {
        SpielAufstellen({{"Anna", clRed, 'c'}, {"Bernd", clGreen, 'm'}});
        WeideLeeren();
        spiel.aktSpieler = 0;
    }
    void Setze(std::initializer_list<int> felder, Farbwert farbe) {
        for (int f : felder) spiel.FeldBelegen(f, farbe);
    }
};

// One board and the score expected for one move on it. The pair of cow and schritte picks the
// target list, and ziel is looked up in that list.
struct Wertfall {
    const char* name;
    std::vector<int> rot, orange, fladen;
    int fladenwert;
    int cow; // index of the moving cow in ascending field order
    int schritte;
    int ziel;
    int punkte;
};

TEST(Computer, MoveScoresFollowTheWeights) {
    // Free 39 from 29 in two steps: 20 * (412 - 343) + 412.
    constexpr int frei39 = 20 * (412 - 343) + 412;
    // A free target scores 20 times the gain in Abstand plus the Abstand of the target: 20 * 69 +
    // 412 = 1792 for 29 to 39. The other rows add to that: 2060 (5 * 412) for the other player's
    // cow, -6000 for an own one. The event field adds 800, which turns -180 + 127 = -53 into 747,
    // while its neighbour 71 stays at -74.
    const std::vector<Wertfall> faelle{
        {"sack from 49", {49}, {}, {}, 0, 0, 1, Sack, 15960},
        {"free field", {29}, {}, {}, 0, 0, 2, 39, frei39},
        {"other player's cow at Abstand 412", {29}, {39}, {}, 0, 0, 2, 39, frei39 + 2060},
        {"own cow", {29, 39}, {}, {}, 0, 0, 2, 39, frei39 - 6000},
        {"pat, Fladenwert 123", {29}, {}, {39}, 123, 0, 2, 39, frei39 + 480},
        {"pat, Fladenwert -7", {29}, {}, {39}, -7, 0, 2, 39, frei39 - 20},
        {"event field", {60}, {}, {}, 0, 0, 1, Ereignisfeld, 20 * (127 - 136) + 127 + 800},
        {"free field beside the event field", {60}, {}, {}, 0, 0, 1, 71, 20 * (126 - 136) + 126},
    };
    for (const Wertfall& f : faelle) {
        SCOPED_TRACE(f.name);
        // A new program for each row, so no cow, pat or forced draw carries over to the next.
        Leer p;
        for (int x : f.rot) p.spiel.FeldBelegen(x, clRed);
        for (int x : f.orange) p.spiel.FeldBelegen(x, clGreen);
        for (int x : f.fladen) p.spiel.FeldBelegen(x, clWhite);
        // Must be set before ZieleBerechnen, which works the value into the score of a target with
        // a pat.
        p.spiel.Fladenwert = f.fladenwert;
        OhneZufall(p);
        p.spiel.ZieleBerechnen();
        // Drops the forced zeros the search did not use; they would otherwise feed later draws.
        ZufallFrei(p);
        // A target missing from the list gives -1'000'000, so it fails here instead of passing for
        // a low score.
        EXPECT_EQ(Punkte(p, f.cow, f.schritte, f.ziel), f.punkte);
    }
}

TEST(Computer, ChanceAddsZeroToNineteen) {
    Leer p;
    p.spiel.FeldBelegen(49, clRed);
    for (int zufall : {0, 7, 19}) {
        SCOPED_TRACE(zufall);
        // The number of draws depends on how many targets the search scores, so far more than
        // needed are queued. The same value each time makes the result independent of which draw
        // belongs to the sack: 7 gives 15967.
        for (int i = 0; i < 200; ++i) p.spiel.Zufall.Erzwingen(zufall);
        p.spiel.ZieleBerechnen();
        ZufallFrei(p);
        EXPECT_EQ(Punkte(p, 0, 1, Sack), 15960 + zufall);
    }
}

TEST(Computer, ZugwahlTakesTheBestScoreAndLeavesTheBoard) {
    Leer p;
    p.Setze({29}, clRed);
    p.Setze({39}, clGreen);
    // Zugwahl looks at the targets for this number of steps; here 39 is two steps from 29 and
    // holds the enemy cow, worth 1792 + 2060 = 3852.
    p.spiel.Augenzahl = 2;
    OhneZufall(p);
    p.spiel.ZieleBerechnen();
    ZufallFrei(p);
    // Taken after the search and before the choice. Zugwahl only records start, target and the
    // target's occupant and starts the blink timer; the cow itself must not have moved yet.
    const auto vorher = Brett(p.spiel);
    p.spiel.Zugwahl();
    EXPECT_EQ(p.spiel.Zugstart, 29);
    EXPECT_EQ(p.spiel.Zugziel, 39);
    EXPECT_EQ(p.spiel.Zielfeld, 39);
    EXPECT_EQ(p.spiel.Zielinhalt, clGreen);
    EXPECT_TRUE(p.spiel.zeitgeber(Zeitgeber::zgPCBlink).aktiv);
    EXPECT_EQ(Brett(p.spiel), vorher);
}

TEST(Computer, TiesGoToTheLowerCowThenTheEarlierListPosition) {
    // Cows on the corners 0 and 10: all four one-step targets score alike.
    Leer p;
    // Placed in descending order on purpose: cow 0 is still the one on field 0, since cows are
    // numbered by field and not by when they were placed.
    p.Setze({10, 0}, clRed);
    p.spiel.Augenzahl = 1;
    OhneZufall(p);
    p.spiel.ZieleBerechnen();
    ZufallFrei(p);
    // These asserts make sure there is a tie at all, between the two cows and between two targets
    // of one cow. Without it the choice below would say nothing about tie-breaking.
    ASSERT_EQ(Punkte(p, 0, 1, 1), Punkte(p, 1, 1, 9));
    ASSERT_EQ(Punkte(p, 0, 1, 1), Punkte(p, 0, 1, 11));
    p.spiel.Zugwahl();
    EXPECT_EQ(p.spiel.Zugstart, 0);
    EXPECT_EQ(p.spiel.Zugziel, p.spiel.Zielfelder[0][1][0]);
    EXPECT_EQ(p.spiel.Zugziel, 1);
}

TEST(Computer, WithoutAScoreAboveTheFloorTheFirstReachableTargetIsTaken) {
    Leer p;
    p.Setze({5, 30}, clRed);
    p.spiel.Augenzahl = 2;
    // The lists are written by hand, so the search is not run. -1 ends a list; filling everything
    // with it leaves only the targets entered below. Index 0 of the steps holds the cow's own
    // field.
    for (auto& z : p.spiel.Zielfelder)
        for (auto& s : z) s.fill(-1);
    p.spiel.Zielfelder[0][0][0] = 5;
    p.spiel.Zielfelder[0][2][0] = 7;
    p.spiel.Zielfelder[0][2][1] = 27;
    // No score is above -10000, so the scores do not decide. Field 7 wins as the first target of
    // the first cow, although its -12000 is the worst of the three.
    p.spiel.Zugwert[0][2][0] = -12000;
    p.spiel.Zugwert[0][2][1] = -10001;
    p.spiel.Zielfelder[1][0][0] = 30;
    p.spiel.Zielfelder[1][2][0] = 52;
    p.spiel.Zugwert[1][2][0] = -10000; // equal to the floor is not above it
    p.spiel.Zugwahl();
    EXPECT_EQ(p.spiel.Zugstart, 5);
    EXPECT_EQ(p.spiel.Zugziel, 7);
    EXPECT_EQ(p.spiel.Zielfeld, 7);
}

// ---- cow pats --------------------------------------------------------------

struct Platzfall {
    const char* name;
    std::vector<int> rot, orange;
    int feld;
    int wert;
};

// Platzwert is asked directly, so neither the mode nor a search plays a part. In the rows with a
// cow on 24, the differences are taken against 70. For an enemy there, 35 gives 77 / 10 + 10 * 7 =
// 7 + 70 = 77 by integer division, and 13 gives 2 * (64 - 70) = -12. An own cow turns the signs
// round: 35 drops to -105 and 13 rises to 18.
TEST(Computer, PlacementValuesFollowTheNeighbourRules) {
    const std::vector<Platzfall> faelle{
        {"frame corner", {}, {}, 0, -1000},
        {"frame side", {}, {}, 44, -1000},
        {"event field", {}, {}, Ereignisfeld, -1000},
        {"nothing near", {}, {}, 12, 0},
        {"before an enemy", {}, {24}, 35, 77 / 10 + 10 * 7},
        {"behind an enemy", {}, {24}, 13, 2 * (64 - 70)},
        {"two before an enemy", {}, {24}, 46, 3 * (85 - 70)},
        {"two behind an enemy", {}, {24}, 12, 0},
        {"before an own cow", {24}, {}, 35, -15 * 7},
        {"behind an own cow", {24}, {}, 13, -3 * (64 - 70)},
        {"two before an own cow", {24}, {}, 46, -6 * (85 - 70)},
        {"two behind an own cow", {24}, {}, 12, -(56 - 70)},
        {"beside an enemy on the event field", {}, {Ereignisfeld}, 60, 0},
        {"two from an enemy on the event field", {}, {Ereignisfeld}, 59, 3 * (151 - 127)},
    };
    for (const Platzfall& f : faelle) {
        SCOPED_TRACE(f.name);
        Leer p;
        for (int x : f.rot) p.spiel.FeldBelegen(x, clRed);
        for (int x : f.orange) p.spiel.FeldBelegen(x, clGreen);
        EXPECT_EQ(p.spiel.Platzwert(f.feld), f.wert);
    }
}

TEST(Computer, PlacementChoosesTheBestFreeFieldLowestOnTies) {
    struct Fall {
        const char* name;
        Farbwert farbe;
        int platz;
        int wert;
    };
    // With the enemy on 24, field 35 (77) beats 46 (45). With the own cow there, 13 (18) beats 12
    // (14). On the empty pasture the free inner fields tie at 0 and the lowest, 12, is taken.
    // clBlack stands for "no cow".
    for (const Fall& f :
         {Fall{"enemy on 24", clGreen, 35, 77}, Fall{"own cow on 24", clRed, 13, 18},
          Fall{"empty pasture", clBlack, 12, 0}}) {
        SCOPED_TRACE(f.name);
        Leer p;
        if (f.farbe != clBlack) p.spiel.FeldBelegen(24, f.farbe);
        // The mode decides what Fladensuche does: here it looks for a place, in Modus::Ereignis it
        // takes a pat away.
        p.spiel.Modus_ = Modus::Wuerfeln;
        const auto vorher = Brett(p.spiel);
        p.spiel.Fladensuche();
        EXPECT_EQ(p.spiel.Fladenplatz, f.platz);
        EXPECT_EQ(p.spiel.Fladenwert, f.wert);
        EXPECT_EQ(Brett(p.spiel), vorher); // placing is the blinking's job
    }
}

TEST(Computer, PlacementSkipsTakenFields) {
    Leer p;
    p.spiel.FeldBelegen(24, clGreen);
    p.spiel.FeldBelegen(35, clWhite);
    p.spiel.Fladensuche();
    // Field 35 would be worth 77 but already has a pat, so the next best one wins: 46 with 3 * (85
    // - 70) = 45.
    EXPECT_EQ(p.spiel.Fladenplatz, 46);
    EXPECT_EQ(p.spiel.Fladenwert, 45);
}

// Every inner field but 50 is taken; own cows on 39 and 40 push 50 below -1000.
struct NurRahmenFrei : Leer {
    // The frame stays empty, yet its fields are worth exactly -1000 and so do not get above the
    // threshold. Field 50 is the only free inner field left.
    NurRahmenFrei() {
        for (int f = 0; f <= LetztesWeidefeld; ++f) {
            if (!AmRahmen(f) && f != Sack && f != Ereignisfeld && f != 39 && f != 40 && f != 50)
                spiel.FeldBelegen(f, clWhite);
        }
        Setze({39, 40}, clRed);
    }
};

TEST(Computer, WithNoFreeFieldAboveTheThresholdFladenwertStaysAndTheBestInnerFieldIsTaken) {
    NurRahmenFrei p;
    // Pins the premise: -1056 is below -1000, so no free field passes the threshold.
    ASSERT_EQ(p.spiel.Platzwert(50), -600 - 456);
    // Arbitrary marks that the search would not produce here: Fladenwert must come out untouched,
    // while Fladenplatz must change from 77 to 50. The frame's -1000 is higher than -1056, but the
    // fallback considers inner fields only.
    p.spiel.Fladenwert = 4711;
    p.spiel.Fladenplatz = 77;
    p.spiel.Fladensuche();
    EXPECT_EQ(p.spiel.Fladenwert, 4711);
    EXPECT_EQ(p.spiel.Fladenplatz, 50);
}

TEST(Computer, RemovalTakesThePatOfLowestValueLowestOnTies) {
    struct Fall {
        const char* name;
        std::vector<int> fladen;
        int weg;
    };
    // With an enemy on 24 the pats on 35, 46 and 13 are worth 77, 45 and -12, so 13 goes. In the
    // tie the pat on 14 is placed first, to show that the field number decides and not the order
    // of placing.
    for (const Fall& f : {Fall{"lowest value", {35, 46, 13}, 13}, Fall{"tie", {14, 12}, 12}}) {
        SCOPED_TRACE(f.name);
        Leer p;
        p.spiel.FeldBelegen(24, clGreen);
        for (int x : f.fladen) p.spiel.FeldBelegen(x, clWhite);
        p.spiel.Modus_ = Modus::Ereignis;
        p.spiel.Fladensuche();
        EXPECT_EQ(p.spiel.Fladenplatz, f.weg);
        EXPECT_EQ(p.spiel.Belegung(f.weg), clBlack);
        // Exactly one pat goes; the others stay.
        EXPECT_EQ(Zaehle(p.spiel, clWhite), static_cast<int>(f.fladen.size()) - 1);
    }
}

TEST(Computer, RemovalOutsideTheEventStateTakesNothing) {
    Leer p;
    p.spiel.FeldBelegen(13, clWhite);
    p.spiel.Modus_ = Modus::Wuerfeln;
    p.spiel.Fladensuche();
    EXPECT_EQ(p.spiel.Belegung(13), clWhite);
}

TEST(Computer, RemovalWithNoPatBelowTheThresholdTakesTheLowestPatNotField0) {
    Leer p;
    // Open gate: enemies on 39, 40 and 60 make a pat on 50 worth more than 1000.
    p.spiel.Weide[Ereignisfeld].Nachbar[1] = 50;
    p.spiel.Weide[50].Nachbar[2] = Ereignisfeld;
    p.spiel.Weide[Ereignisfeld].Abstand = 290;
    p.Setze({39, 40, 60}, clGreen);
    // A witness on field 0: if the search fell back to 0 for want of a candidate, this cow would
    // be cleared.
    p.Setze({0}, clRed);
    p.spiel.FeldBelegen(50, clWhite);
    // The sum is 1621, above the limit of 1000, so the ordinary search for the lowest value finds
    // nothing and the fallback has to pick the pat.
    ASSERT_EQ(p.spiel.Platzwert(50), 445 + 228 + 948);
    p.spiel.Modus_ = Modus::Ereignis;
    p.spiel.Fladensuche();
    EXPECT_EQ(p.spiel.Belegung(0), clRed);
    EXPECT_EQ(p.spiel.Belegung(50), clBlack);
    EXPECT_EQ(p.spiel.Fladenplatz, 50);
}

} // namespace
} // namespace weidefehde::test
