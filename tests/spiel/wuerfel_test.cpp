#include "fixture.h"

namespace weidefehde::test {
namespace {

// Times (ms after the click) at which the die showed a new face, found by the
// draws the steps make; only the die draws while it rolls.
std::vector<std::int64_t> Schritte(Programm& p, std::int64_t dauer) {
    std::vector<std::int64_t> t;
    const std::int64_t start = p.ui.JetztMs();
    long zuege = p.spiel.Zufall.Zuege();
    while (p.ui.JetztMs() - start < dauer && p.spiel.zeitgeber(Zeitgeber::zgWuerfel).aktiv) {
        p.ui.Warte(1);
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
    EXPECT_EQ(Schritte(p, 3000), (std::vector<std::int64_t>{100, 222, 366, 532, 720, 930}));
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
        p.spiel.aktSpieler = sitz - 1;
        p.spiel.NaechsterZug();
        const std::string name = p.spiel.Spieler[static_cast<std::size_t>(sitz)].Name;
        p.WurfErzwingen(5);
        p.spiel.bsWuerfelnClick();
        p.ui.Warte(500);
        EXPECT_EQ(p.spiel.anzeige.bfStatus, name + " würfelt.");
        p.ui.Warte(500);
        EXPECT_EQ(p.spiel.anzeige.bfStatus, name + " hat eine 5 gewürfelt.");
        EXPECT_EQ(p.spiel.Augenzahl, 5);
        EXPECT_EQ(p.spiel.Spieler[static_cast<std::size_t>(sitz)].Wurf, 5);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(p.spiel.anzeige.bfWuerfel[static_cast<std::size_t>(i)], i == sitz ? "5" : "");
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
        if (jetzt == intervall) continue;
        intervall = jetzt;
        ++schritte;
        ASSERT_NE(p.spiel.Wurfanzeige, vorher) << "step " << schritte;
        vorher = p.spiel.Wurfanzeige;
    }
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
    p.ui.Warte(rest);
    EXPECT_FALSE(p.spiel.zeitgeber(Zeitgeber::zgWuerfel).aktiv);
    EXPECT_TRUE(p.spiel.zeitgeber(Zeitgeber::zgAusblenden).aktiv);
    // The board was settled before the roll ended: Anna's cow stands on 0 only.
    EXPECT_EQ(p.spiel.Belegung(0), clRed);
    EXPECT_EQ(p.spiel.Belegung(99), clBlack);
}

TEST(Wuerfel, EachFaceShowsItsPips) {
    Programm p;
    const std::array<std::array<bool, 7>, 7> bild{{
        {false, false, false, false, false, false, false},
        {false, false, false, true, false, false, false},
        {false, true, false, false, false, true, false},
        {false, true, false, true, false, true, false},
        {true, true, false, false, false, true, true},
        {true, true, false, true, false, true, true},
        {true, true, true, false, true, true, true},
    }};
    for (int w = 1; w <= 6; ++w) {
        p.spiel.AugenZeigen(w);
        EXPECT_EQ(p.spiel.anzeige.augen, bild[static_cast<std::size_t>(w)]) << w;
    }
}

} // namespace
} // namespace weidefehde::test
