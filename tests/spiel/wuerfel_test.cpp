/*
 * Tests the roll of the die by moving the headless clock forward and watching timers, random draws
 * and displays. A click starts zgWuerfel, whose steps show new faces at growing intervals; the
 * last step stops it and starts zgAusblenden, and when that runs out the turn goes on to choosing
 * a cow. The final test needs no clock: it takes the pip positions from the window layout and
 * checks the pattern of each face by geometry.
 */
#include "fixture.h"
#include "layout.h"

#include <cmath>

namespace weidefehde::test {
namespace {

// Times (ms after the click) at which the die showed a new face, found by the
// draws the steps make; only the die draws while it rolls.
std::vector<std::int64_t> Schritte(Programm& p, std::int64_t dauer) {
    std::vector<std::int64_t> t;
    const std::int64_t start = p.ui.JetztMs();
    long zuege = p.spiel.Zufall.Zuege();
    // The duration is just an upper limit. Normally the loop ends when the timer stops, so the
    // last entry is the time of the final face.
    while (p.ui.JetztMs() - start < dauer && p.spiel.zeitgeber(Zeitgeber::zgWuerfel).aktiv) {
        p.ui.Warte(1);
        // Looks at whether the counter moved, not by how much, so a step that draws again after a
        // repeated face is still listed once.
        if (p.spiel.Zufall.Zuege() != zuege) t.push_back(p.ui.JetztMs() - start);
        zuege = p.spiel.Zufall.Zuege();
    }
    return t;
}

TEST(Wuerfel, FirstRollAfterStartShowsSixFacesFromInterval100) {
    Programm p;
    p.ZweiMenschen();
    ASSERT_TRUE(p.spiel.anzeige.bsWuerfeln);
    p.spiel.bsWuerfelnClick();
    EXPECT_FALSE(p.spiel.anzeige.bsWuerfeln);
    // The gaps grow by 22 ms: 100, 122, 144, 166, 188, 210.
    EXPECT_EQ(Schritte(p, 3000), (std::vector<std::int64_t>{100, 222, 366, 532, 720, 930}));
    // The end of a roll sets the interval to 20, so later rolls start faster and show ten faces
    // instead of six.
    EXPECT_EQ(p.spiel.zeitgeber(Zeitgeber::zgWuerfel).intervall, 20);
}

TEST(Wuerfel, LaterRollsStepAtTheSlowingTimesAndCountAfter700ms) {
    Programm p;
    p.ZweiMenschen();
    p.Wuerfeln(3);
    p.spiel.Augenzahl = 1;
    p.spiel.NaechsterZug(); // Bert
    p.spiel.bsWuerfelnClick();
    const std::int64_t start = p.ui.JetztMs();
    EXPECT_EQ(Schritte(p, 3000),
              (std::vector<std::int64_t>{20, 62, 126, 212, 320, 450, 602, 776, 972, 1190}));
    EXPECT_TRUE(p.spiel.zeitgeber(Zeitgeber::zgAusblenden).aktiv);
    // Goes to one millisecond before the end of the pause: the last face came at 1190, and 1190 +
    // 700 = 1890.
    p.ui.Warte(start + 1889 - p.ui.JetztMs());
    EXPECT_EQ(p.spiel.Modus_, Modus::Wuerfeln);
    p.ui.Warte(1);
    EXPECT_EQ(p.spiel.Modus_, Modus::Startstein);
    EXPECT_FALSE(p.spiel.zeitgeber(Zeitgeber::zgAusblenden).aktiv);
}

TEST(Wuerfel, ResultGoesToWurfAugenzahlDiceLabelAndStatus) {
    for (int sitz = 0; sitz < 4; ++sitz) {
        SCOPED_TRACE(sitz);
        Programm p;
        p.SpielAufstellen({{"Anna", clRed, 'm'},
                           {"Bert", clBlue, 'm'},
                           {"Cleo", clYellow, 'm'},
                           {"Dora", clGreen, 'm'}});
        // NaechsterZug moves on by one seat, so it has to start one before the wanted seat; for
        // seat 0 that is -1.
        p.spiel.aktSpieler = sitz - 1;
        p.spiel.NaechsterZug();
        const std::string name = p.spiel.Spieler[static_cast<std::size_t>(sitz)].Name;
        p.WurfErzwingen(5);
        p.spiel.bsWuerfelnClick();
        // The first roll shows its last face at 930 ms, so it is still running at 500 and finished
        // at 1000.
        p.ui.Warte(500);
        EXPECT_EQ(p.spiel.anzeige.bfStatus, name + " würfelt.");
        p.ui.Warte(500);
        EXPECT_EQ(p.spiel.anzeige.bfStatus, name + " hat eine 5 gewürfelt.");
        EXPECT_EQ(p.spiel.Augenzahl, 5);
        EXPECT_EQ(p.spiel.Spieler[static_cast<std::size_t>(sitz)].Wurf, 5);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(p.spiel.anzeige.bfWuerfel[static_cast<std::size_t>(i)], i == sitz ? "5" : "");
        // The roll must use up the forced draws exactly; one left over would fall into a later
        // draw.
        EXPECT_EQ(p.spiel.Zufall.ErzwungeneOffen(), 0u);
    }
}

TEST(Wuerfel, AFaceEqualToTheOneShownIsDrawnAgainAlsoAcrossRolls) {
    Programm p;
    p.ZweiMenschen();
    p.Wuerfeln(4);
    ASSERT_EQ(p.spiel.Wurfanzeige, 4);
    p.spiel.Augenzahl = 1;
    p.spiel.NaechsterZug();
    // Draws count from 0, so 3 means face 4, which is still showing from Anna's roll. It is
    // refused twice, then 1 gives face 2, all within the first step at 20 ms.
    p.Zufall({3, 3, 1});
    p.spiel.Zufall.ZuegeZuruecksetzen();
    p.spiel.bsWuerfelnClick();
    p.ui.Warte(20);
    EXPECT_EQ(p.spiel.Zufall.Zuege(), 3);
    EXPECT_EQ(p.spiel.Wurfanzeige, 2);
}

TEST(Wuerfel, ConsecutiveFacesNeverRepeatInADemo) {
    Programm p;
    p.ui.Warte(10000); // the demo starts
    ASSERT_EQ(p.spiel.Spielmodus_, Spielmodus::Demo);
    int intervall = p.spiel.zeitgeber(Zeitgeber::zgWuerfel).intervall;
    int vorher = p.spiel.Wurfanzeige;
    int schritte = 0;
    for (int ms = 0; ms < 60000 && p.spiel.Spielmodus_ == Spielmodus::Demo; ++ms) {
        p.ui.Warte(1);
        const int jetzt = p.spiel.zeitgeber(Zeitgeber::zgWuerfel).intervall;
        // A step changes the interval, by 22 ms or back to 20 at the end, so a change marks a new
        // face. The draw counter would not do here, because placing cows draws too.
        if (jetzt == intervall) continue;
        intervall = jetzt;
        ++schritte;
        ASSERT_NE(p.spiel.Wurfanzeige, vorher) << "step " << schritte;
        vorher = p.spiel.Wurfanzeige;
    }
    // Makes sure that the loop saw enough steps; without any, the check for repeats would pass
    // unused.
    EXPECT_GT(schritte, 100);
}

TEST(Wuerfel, RollDoesNotEndWhileTargetsBlink) {
    Programm p;
    p.ZweiMenschen();
    p.Wuerfeln(1);
    p.spiel.FeldKlick(99);
    p.ui.Warte(500);
    ASSERT_EQ(p.spiel.Modus_, Modus::Zielzug);
    // A roll that starts while the targets blink, as a computer's roll would.
    p.spiel.Starten(Zeitgeber::zgWuerfel);
    // Far longer than a whole roll takes, so a timer still active shows that the blinking holds
    // the roll open.
    p.ui.Warte(5000);
    EXPECT_TRUE(p.spiel.zeitgeber(Zeitgeber::zgWuerfel).aktiv);
    EXPECT_FALSE(p.spiel.zeitgeber(Zeitgeber::zgAusblenden).aktiv);
    EXPECT_EQ(p.spiel.anzeige.bfStatus, "Anna würfelt.");
    p.spiel.FeldKlick(0);
    while (p.spiel.zeitgeber(Zeitgeber::zgBlinker).aktiv) {
        ASSERT_TRUE(p.spiel.zeitgeber(Zeitgeber::zgWuerfel).aktiv);
        p.ui.Warte(1);
    }
    const int rest = p.spiel.zeitgeber(Zeitgeber::zgWuerfel).intervall;
    // One full interval reaches the next step however much of it has already passed, and with the
    // blinking over that step ends the roll.
    p.ui.Warte(rest);
    EXPECT_FALSE(p.spiel.zeitgeber(Zeitgeber::zgWuerfel).aktiv);
    EXPECT_TRUE(p.spiel.zeitgeber(Zeitgeber::zgAusblenden).aktiv);
    // The board was settled before the roll ended: Anna's cow stands on 0 only.
    EXPECT_EQ(p.spiel.Belegung(0), clRed);
    EXPECT_EQ(p.spiel.Belegung(99), clBlack);
}

// Centres of the pips shAuge1..shAuge7 where the board window draws them.
struct Punkt {
    double x, y;
};
std::array<Punkt, 7> Pipmitten() {
    const Rechteck bild = BildPlatz(EntwurfBreite, EntwurfHoehe, true);
    std::array<Punkt, 7> m{};
    for (std::size_t i = 0; i < m.size(); ++i) {
        const auto k =
            static_cast<Kontrolle>(static_cast<int>(Kontrolle::shAuge1) + static_cast<int>(i));
        const Rechteck r = KontrollPlatz(k, bild, EntwurfBreite);
        m[i] = {r.links + r.breite / 2.0, r.oben + r.hoehe / 2.0};
    }
    return m;
}

// Gives the pip nearest to a point, with no limit on the distance; on a tie the lower index wins.
std::size_t NaechsterPip(const std::array<Punkt, 7>& m, Punkt p) {
    std::size_t best = 0;
    for (std::size_t i = 1; i < m.size(); ++i)
        if (std::hypot(m[i].x - p.x, m[i].y - p.y) < std::hypot(m[best].x - p.x, m[best].y - p.y))
            best = i;
    return best;
}

TEST(Wuerfel, EachFaceShowsAsManyPipsAsItsValueInTheDesignedSymmetricPattern) {
    Programm p;
    const auto m = Pipmitten();
    // The centre pip is found as the one nearest the midpoint between the first and the last pip.
    const std::size_t mitte = NaechsterPip(m, {(m[0].x + m[6].x) / 2, (m[0].y + m[6].y) / 2});
    ASSERT_EQ(mitte, 3u) << "shAuge4 is the centre pip";
    std::array<std::array<bool, 7>, 7> bild{};
    for (int w = 1; w <= 6; ++w) {
        SCOPED_TRACE(w);
        p.spiel.AugenZeigen(w);
        const auto& a = p.spiel.anzeige.augen;
        // Indexed by face value, so row 0 stays unused and an odd face can be compared with the
        // even one stored just before.
        bild[static_cast<std::size_t>(w)] = a;
        EXPECT_EQ(std::count(a.begin(), a.end(), true), w);
        EXPECT_EQ(a[mitte], w % 2 == 1) << "the centre shows on the odd faces only";
        for (std::size_t i = 0; i < 7; ++i) {
            if (!a[i]) continue;
            // Mirrors the pip through the centre: with the centre at 50, a pip at 30 has its
            // partner at 70.
            const Punkt gegenueber{2 * m[mitte].x - m[i].x, 2 * m[mitte].y - m[i].y};
            EXPECT_TRUE(a[NaechsterPip(m, gegenueber)]) << "pip " << i + 1 << " has no partner";
            // Pips less than two pixels from the centre's height count as the middle row.
            const bool seite = i != mitte && std::abs(m[i].y - m[mitte].y) < 2;
            if (seite) { EXPECT_EQ(w, 6) << "the middle row's sides show on the six only"; }
        }
        if (w % 2 == 1 && w > 1) {
            auto ohneMitte = a;
            ohneMitte[mitte] = false;
            EXPECT_EQ(ohneMitte, bild[static_cast<std::size_t>(w - 1)])
                << "odd = even below + centre";
        }
    }
    // Two (and so three) run from top right to bottom left.
    for (std::size_t i = 0; i < 7; ++i) {
        if (bild[2][i]) {
            // y grows downward, so the pip right of the centre must have the smaller y and the
            // other one the larger.
            EXPECT_TRUE(m[i].x > m[mitte].x ? m[i].y < m[mitte].y : m[i].y > m[mitte].y) << i + 1;
        }
    }
    // Outside 1..6 (the turn change clears the die with 0) no pip shows.
    for (int w : {0, 7, -1}) {
        p.spiel.AugenZeigen(w);
        EXPECT_EQ(std::count(p.spiel.anzeige.augen.begin(), p.spiel.anzeige.augen.end(), true), 0)
            << w;
    }
}

} // namespace
} // namespace weidefehde::test
