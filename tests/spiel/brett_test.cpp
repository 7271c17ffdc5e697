// The pasture's facts and what a blinking shows, without any window: the
// targets of a chosen cow, the chosen cow, the true occupant of a blinking
// field, and where the arrow keys lead.
#include "brett.h"
#include "fixture.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace weidefehde::test {
namespace {

TEST(Brett, HomeFieldsBelongToTheirPlayerAndTheFrameHoldsNoInnerField) {
    for (std::size_t i = 0; i < Heimfelder.size(); ++i)
        for (const int f : Heimfelder[i]) EXPECT_EQ(Heimspieler(f), static_cast<int>(i) + 1) << f;
    for (const int f : {0, 38, 61, 98, 115, 120}) EXPECT_EQ(Heimspieler(f), 0) << f;
    for (const int f : {0, 5, 10, 11, 21, 88, 98}) EXPECT_TRUE(AmRahmen(f)) << f;
    for (const int f : {12, 38, 61, 86}) EXPECT_FALSE(AmRahmen(f)) << f;
}

TEST(Brett, ABlinkingTargetKeepsItsTrueOccupantAndTheChosenCowIsKnown) {
    Programm p;
    p.ZweiMenschen();
    Spiel& s = p.spiel;
    p.setze(2, clBlue); // an enemy cow on a target
    p.Wuerfeln(3);
    ASSERT_EQ(s.Modus_, Modus::Startstein);
    EXPECT_EQ(GewaehlteKuh(s), -1);
    s.FeldKlick(100); // Anna's cow with a 3: 100 -> 0 -> 1 -> 2, or 0 -> 11 -> 22
    std::vector<int> ziele;
    for (int n = 0; n < FeldAnzahl; ++n)
        if (IstZiel(s, n)) ziele.push_back(n);
    ASSERT_EQ(ziele, (std::vector<int>{2, 22}));
    EXPECT_EQ(GewaehlteKuh(s), 100);
    bool gezeigt = false;
    for (int tick = 0; tick < 5; ++tick) {
        s.tick(Zeitgeber::zgBlinker);
        gezeigt = gezeigt || s.Belegung(22) != clBlack;
        EXPECT_EQ(WahreBelegung(s, 2), clBlue) << tick;
        EXPECT_EQ(WahreBelegung(s, 22), clBlack) << tick;
        EXPECT_EQ(WahreBelegung(s, 100), clRed) << tick;
    }
    EXPECT_TRUE(gezeigt) << "the blinking shows the cow on the targets";
    // The choice ends the marks: the free target gets the cow.
    s.FeldKlick(22);
    s.BlinkenAbschliessen();
    for (const int n : ziele) EXPECT_FALSE(IstZiel(s, n));
    EXPECT_EQ(GewaehlteKuh(s), -1);
    EXPECT_EQ(WahreBelegung(s, 22), clRed);
    EXPECT_EQ(WahreBelegung(s, 2), clBlue);
}

TEST(Brett, ArrowsLeadAlongTheLanesAndAcrossTheGridToEveryField) {
    Programm p;
    const Spiel& s = p.spiel;
    const struct {
        int von;
        Pfeil pfeil;
        int nach;
    } faelle[] = {
        {0, Pfeil::Rechts, 1}, {0, Pfeil::Runter, 11},   {1, Pfeil::Links, 0},
        {12, Pfeil::Hoch, 1},  {0, Pfeil::Links, 102},   {99, Pfeil::Rechts, 0},
        {61, Pfeil::Hoch, 50}, {99, Pfeil::Runter, 116}, {0, Pfeil::Hoch, 0},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(FeldInRichtung(s, f.von, f.pfeil), f.nach)
            << f.von << " " << static_cast<int>(f.pfeil);
    std::set<int> erreicht{Sack};
    std::vector<int> offen{Sack};
    while (!offen.empty()) {
        const int f = offen.back();
        offen.pop_back();
        for (const Pfeil r : {Pfeil::Links, Pfeil::Rechts, Pfeil::Hoch, Pfeil::Runter})
            if (const int n = FeldInRichtung(s, f, r); erreicht.insert(n).second)
                offen.push_back(n);
    }
    EXPECT_EQ(erreicht.size(), static_cast<std::size_t>(FeldAnzahl));
}

} // namespace
} // namespace weidefehde::test
