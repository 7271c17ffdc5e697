// What the engine tells of a game: each thing that happens, once, when it
// happens, in the order it happens; nothing for what did not happen.
#include "brett.h"
#include "fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace weidefehde::test {
namespace {

using enum Geschehen::Art;

std::string Text(const std::vector<Geschehen>& l) {
    std::string t;
    for (const Geschehen& g : l)
        t += std::string(Name(g.art)) + "(sitz " + std::to_string(g.sitz) + ", zahl " +
             std::to_string(g.zahl) + ", " + std::to_string(g.von) + " -> " +
             std::to_string(g.nach) + ", opfer " + std::to_string(g.opfer) +
             (g.fladen ? ", fladen" : "") + (g.start ? ", start" : "") + ") ";
    return t;
}

// The one home field of `farbe` that was free before and holds its cow now.
int Heimgekehrt(const std::vector<Farbwert>& vorher, const Spiel& s, std::size_t sitz) {
    for (const int f : Heimfelder[sitz])
        if (vorher[static_cast<std::size_t>(f)] == clBlack && s.Belegung(f) != clBlack) return f;
    return -1;
}

// Anna (red, seat 0) has rolled `augen` with her only cow outside on `kuh`;
// Bert (blue, seat 1) is at home but for the cows given. What stands on the
// first field her cow can reach is `dort`; she picks the cow and that field.
struct Menschenzug {
    Programm p;
    int kuh = 60;
    int ziel = -1;
    std::vector<Farbwert> vorher;

    Menschenzug(int augen, Farbwert dort, bool ja = true) {
        p.ZweiMenschen();
        p.WeideLeeren();
        p.setze(kuh, clRed);
        for (const int f : {100, 101, 102}) p.setze(f, clRed);
        for (const int f : {104, 105, 106}) p.setze(f, clBlue);
        p.setze(dort == clBlue ? 30 : 103, clBlue);
        p.spiel.ErreichbareFelder(kuh);
        ziel = p.spiel.Schicht[static_cast<std::size_t>(augen)][0];
        if (dort != clBlack) {
            if (dort == clBlue) p.setze(30, clBlack);
            if (dort == clRed) p.setze(100, clBlack);
            p.setze(ziel, dort);
        }
        p.Wuerfeln(augen);
        p.ui.geschehen.clear();
        vorher = Brett(p.spiel);
        p.spiel.FeldKlick(kuh);
        p.ui.Warte(600);
        p.ui.antworten.push_back(ja); // for a cow of her own there
        p.spiel.FeldKlick(ziel);
    }
};

TEST(Geschehen, AMoveToAFreeFieldIsOneMoveAndTheTurnPassing) {
    Menschenzug z(3, clBlack);
    EXPECT_EQ(z.p.ui.geschehen,
              (std::vector<Geschehen>{{.art = Zug, .sitz = 0, .von = z.kuh, .nach = z.ziel},
                                      {.art = AmZug, .sitz = 1}}))
        << Text(z.p.ui.geschehen);
}

TEST(Geschehen, AKickOutFollowsTheMoveAndNamesTheCowItsFieldAndWhereItGoes) {
    Menschenzug z(3, clBlue);
    const int heim = Heimgekehrt(z.vorher, z.p.spiel, 1);
    ASSERT_GE(heim, 0);
    EXPECT_EQ(z.p.ui.geschehen,
              (std::vector<Geschehen>{
                  {.art = Zug, .sitz = 0, .von = z.kuh, .nach = z.ziel},
                  {.art = Rauswurf, .sitz = 0, .von = z.ziel, .nach = heim, .opfer = 1},
                  {.art = AmZug, .sitz = 1}}))
        << Text(z.p.ui.geschehen);
}

TEST(Geschehen, ACowPatTakenUpAndPutDownAreToldWithTheirFields) {
    Menschenzug z(3, clWhite);
    EXPECT_EQ(z.p.ui.geschehen,
              (std::vector<Geschehen>{
                  {.art = Zug, .sitz = 0, .von = z.kuh, .nach = z.ziel, .fladen = true},
                  {.art = FladenAuf, .sitz = 0, .von = z.ziel}}))
        << Text(z.p.ui.geschehen);
    z.p.ui.geschehen.clear();
    z.p.spiel.FeldKlick(3); // the outer frame: refused, nothing happens
    z.p.spiel.FeldKlick(40);
    EXPECT_EQ(z.p.ui.geschehen, (std::vector<Geschehen>{{.art = FladenAb, .sitz = 0, .nach = 40},
                                                        {.art = AmZug, .sitz = 1}}))
        << Text(z.p.ui.geschehen);
}

TEST(Geschehen, LandingOnAnOwnCowHappensOnlyWhenThePlayerSaysYes) {
    Menschenzug nein(3, clRed, false);
    EXPECT_EQ(nein.p.ui.geschehen, std::vector<Geschehen>{}) << Text(nein.p.ui.geschehen);
    Menschenzug ja(3, clRed, true);
    const int heim = Heimgekehrt(ja.vorher, ja.p.spiel, 0);
    ASSERT_GE(heim, 0);
    EXPECT_EQ(ja.p.ui.geschehen,
              (std::vector<Geschehen>{
                  {.art = Zug, .sitz = 0, .von = ja.kuh, .nach = ja.ziel},
                  {.art = Rauswurf, .sitz = 0, .von = ja.ziel, .nach = heim, .opfer = 0},
                  {.art = AmZug, .sitz = 1}}))
        << Text(ja.p.ui.geschehen);
}

TEST(Geschehen, TheCowOnTheSackIsTheMoveAndTheVictory) {
    Menschenzug z(3, clSilver);
    EXPECT_EQ(z.p.ui.geschehen,
              (std::vector<Geschehen>{{.art = Zug, .sitz = 0, .von = z.kuh, .nach = z.ziel},
                                      {.art = Sieg, .sitz = 0}}))
        << Text(z.p.ui.geschehen);
}

// A human's event card on the event field, against the computer: the card,
// then what it does, then the turn passing.
TEST(Geschehen, AnEventCardIsToldWithWhatItDoes) {
    struct Fall {
        int ereignis;
        std::function<void(Programm&)> vorher;
        std::function<std::vector<Geschehen>(const Programm&)> erwartet;
    };
    const std::vector<Fall> faelle{
        {2,
         {},
         [](const Programm&) {
             return std::vector<Geschehen>{{.art = Aussetzen, .sitz = 0, .zahl = 1},
                                           {.art = AmZug, .sitz = 1}};
         }},
        {3,
         {},
         [](const Programm& p) {
             return std::vector<Geschehen>{{.art = Rauswurf,
                                            .sitz = 0,
                                            .von = Ereignisfeld,
                                            .nach = p.spiel.Belegung(99) == clRed ? 99 : -1,
                                            .opfer = 0},
                                           {.art = AmZug, .sitz = 1}};
         }},
        {5,
         {},
         [](const Programm&) {
             return std::vector<Geschehen>{
                 {.art = Eingesperrt, .sitz = 0, .von = Ereignisfeld, .nach = 115, .opfer = 0},
                 {.art = AmZug, .sitz = 1}};
         }},
        {6,
         {},
         [](const Programm&) {
             return std::vector<Geschehen>{{.art = AmZug, .sitz = 0, .zahl = 2}};
         }},
        {9,
         [](Programm& p) {
             p.spiel.Einsperren(103);
             p.spiel.Quarantaenezahl = 1;
         },
         [](const Programm&) {
             return std::vector<Geschehen>{
                 {.art = Zerstoert, .sitz = 0},
                 {.art = Rauswurf, .sitz = 0, .von = 115, .nach = 103, .opfer = 1},
                 {.art = AmZug, .sitz = 1}};
         }},
        {0,
         {},
         [](const Programm&) {
             return std::vector<Geschehen>{
                 {.art = ZaunOffen, .sitz = 0, .von = Zauntor, .nach = Ereignisfeld},
                 {.art = AmZug, .sitz = 1}};
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.ereignis);
        Programm p;
        AmEreignisfeld(p, 'm', 'c');
        if (f.vorher) f.vorher(p);
        p.ui.geschehen.clear();
        Ziehe(p, f.ereignis);
        EXPECT_EQ(p.ui.geschehen,
                  (std::vector<Geschehen>{{.art = Karte, .sitz = 0, .zahl = f.ereignis}}))
            << Text(p.ui.geschehen);
        p.ui.geschehen.clear();
        KarteZu(p);
        // The fence takes its animation; up to the turn passing (the computer's roll follows).
        auto amZug = [&] {
            return std::ranges::find_if(p.ui.geschehen,
                                        [](const Geschehen& g) { return g.art == AmZug; });
        };
        for (int i = 0; i < 40 && amZug() == p.ui.geschehen.end(); ++i) p.ui.Warte(100, 1);
        ASSERT_NE(amZug(), p.ui.geschehen.end()) << Text(p.ui.geschehen);
        p.ui.geschehen.erase(amZug() + 1, p.ui.geschehen.end());
        EXPECT_EQ(p.ui.geschehen, f.erwartet(p)) << Text(p.ui.geschehen);
    }
}

// The computer's turn: the roll, the move once its blinking ends, a cow pat it
// landed on and where it puts it.
TEST(Geschehen, AComputersTurnIsItsRollItsMoveAndItsCowPat) {
    Programm p;
    p.SpielAufstellen({{"Rechner", clRed, 'c'}, {"Bert", clBlue, 'm'}});
    p.spiel.aktSpieler = 1;
    p.spiel.Augenzahl = 0;
    p.ui.geschehen.clear();
    p.spiel.NaechsterZug();
    p.WurfErzwingen(4);
    const auto vorher = Brett(p.spiel);
    while (!std::ranges::any_of(p.ui.geschehen, [](const Geschehen& g) { return g.art == Zug; }))
        p.ui.Warte(50, 1);
    ASSERT_GE(p.ui.geschehen.size(), 4u) << Text(p.ui.geschehen);
    EXPECT_EQ(p.ui.geschehen[0], (Geschehen{.art = AmZug, .sitz = 0}));
    EXPECT_EQ(p.ui.geschehen[1], (Geschehen{.art = Wuerfelt, .sitz = 0}));
    EXPECT_EQ(p.ui.geschehen[2], (Geschehen{.art = Wurf, .sitz = 0, .zahl = 4}));
    const Geschehen zug = p.ui.geschehen[3];
    EXPECT_EQ(zug.art, Zug);
    EXPECT_EQ(vorher[static_cast<std::size_t>(zug.von)], clRed);
    EXPECT_EQ(zug.fladen, vorher[static_cast<std::size_t>(zug.nach)] == clWhite);
    // Told as its blinking begins; the board shows it once the blinking is over.
    EXPECT_TRUE(p.spiel.zeitgeber(Zeitgeber::zgPCBlink).aktiv);
    p.ui.geschehen.clear();
    p.ui.Warte(1600);
    EXPECT_EQ(p.spiel.Belegung(zug.von), clBlack);
    EXPECT_EQ(p.spiel.Belegung(zug.nach), clRed);
    if (zug.fladen) {
        ASSERT_GE(p.ui.geschehen.size(), 2u) << Text(p.ui.geschehen);
        EXPECT_EQ(p.ui.geschehen[0], (Geschehen{.art = FladenAuf, .sitz = 0, .von = zug.nach}));
        EXPECT_EQ(p.ui.geschehen[1],
                  (Geschehen{.art = FladenAb, .sitz = 0, .nach = p.spiel.Fladenplatz}));
    } else {
        EXPECT_EQ(p.ui.geschehen.at(0).art, AmZug) << Text(p.ui.geschehen);
    }
}

// A computer's cow pat, on a pat it landed on: taken up, and put down where
// its blinking begins.
TEST(Geschehen, AComputerOnACowPatTakesItUpAndPutsItDownAnew) {
    for (std::uint32_t saat = 1; saat < 40; ++saat) {
        Programm p;
        p.spiel.Zufall.Saeen(saat);
        p.SpielAufstellen({{"Rechner", clRed, 'c'}, {"Robo", clBlue, 'c'}});
        p.spiel.aktSpieler = -1;
        p.spiel.NaechsterZug();
        for (int i = 0; i < 4000; ++i) {
            p.ui.geschehen.clear();
            p.ui.Warte(50, 1);
            const auto& l = p.ui.geschehen;
            const auto zug = std::ranges::find_if(
                l, [](const Geschehen& g) { return g.art == Zug && g.fladen; });
            if (zug == l.end()) continue;
            const Geschehen z = *zug;
            p.ui.geschehen.clear();
            while (p.spiel.zeitgeber(Zeitgeber::zgPCBlink).aktiv) p.ui.Warte(50, 1);
            ASSERT_EQ(p.ui.geschehen.size(), 2u) << Text(p.ui.geschehen);
            EXPECT_EQ(p.ui.geschehen[0],
                      (Geschehen{.art = FladenAuf, .sitz = z.sitz, .von = z.nach}));
            EXPECT_EQ(p.ui.geschehen[1].art, FladenAb);
            const int platz = p.ui.geschehen[1].nach;
            EXPECT_TRUE(p.spiel.zeitgeber(Zeitgeber::zgSperrBlink).aktiv);
            while (p.spiel.zeitgeber(Zeitgeber::zgSperrBlink).aktiv) p.ui.Warte(50, 1);
            EXPECT_EQ(p.spiel.Belegung(platz), clWhite);
            return;
        }
    }
    FAIL() << "no computer landed on a cow pat";
}

// The hint is told as what it shows, and shows nothing that happens.
TEST(Geschehen, TheHintIsToldAsTheMoveItShowsAndMovesNothing) {
    Programm p;
    p.ZweiMenschen();
    p.Wuerfeln(4);
    ASSERT_TRUE(p.spiel.anzeige.bsTipp);
    p.ui.geschehen.clear();
    const auto vorher = Brett(p.spiel);
    p.spiel.bsTippClick();
    ASSERT_EQ(p.ui.geschehen.size(), 1u) << Text(p.ui.geschehen);
    EXPECT_EQ(
        p.ui.geschehen[0],
        (Geschehen{.art = Tipp, .sitz = 0, .von = p.spiel.Zugstart, .nach = p.spiel.Zugziel}));
    p.ui.Warte(3000);
    EXPECT_EQ(p.ui.geschehen.size(), 1u) << Text(p.ui.geschehen);
    EXPECT_EQ(Brett(p.spiel), vorher);
}

// Everyone rolls for the start: each is told as on turn and with the roll.
TEST(Geschehen, TheStartOrderRollsAreToldAsSuch) {
    Programm p;
    p.spiel.bsNeue_SpielClick();
    for (const Farbwert f : {clRed, clBlue}) {
        p.spiel.FarbeKlick(f);
        p.spiel.tfNameChange(f == clRed ? "Anna" : "Bert");
        p.spiel.bsWeiterClick(f == clBlue);
    }
    p.ui.geschehen.clear();
    p.WurfErzwingen(5);
    p.spiel.bsWuerfelnClick();
    p.ui.Warte(2000);
    ASSERT_GE(p.ui.geschehen.size(), 3u) << Text(p.ui.geschehen);
    EXPECT_EQ(p.ui.geschehen[0], (Geschehen{.art = Wuerfelt, .sitz = 0, .start = true}));
    EXPECT_EQ(p.ui.geschehen[1], (Geschehen{.art = Wurf, .sitz = 0, .zahl = 5, .start = true}));
    EXPECT_EQ(p.ui.geschehen[2], (Geschehen{.art = AmZug, .sitz = 1, .start = true}));
}

// A new game, and a kept game taken up, begin afresh; a computer's die that was
// rolling when the game was kept rolls on.
TEST(Geschehen, ANewGameAndAResumedOneBeginAfresh) {
    Programm p;
    p.ui.geschehen.clear();
    p.spiel.bsNeue_SpielClick();
    EXPECT_EQ(p.ui.geschehen, std::vector<Geschehen>{{.art = Neu}}) << Text(p.ui.geschehen);

    Programm q;
    q.SpielAufstellen({{"Anna", clRed, 'm'}, {"Rechner", clBlue, 'c'}});
    q.spiel.aktSpieler = 0;
    q.spiel.Augenzahl = 0;
    q.spiel.NaechsterZug();
    q.spiel.Ruhepunkt();
    const std::string kept = q.spiel.Gesichert();
    ASSERT_FALSE(kept.empty());
    ASSERT_TRUE(q.spiel.zeitgeber(Zeitgeber::zgWuerfel).aktiv);
    Programm r;
    r.ui.geschehen.clear();
    ASSERT_FALSE(r.spiel.Laden(kept));
    EXPECT_EQ(r.ui.geschehen, (std::vector<Geschehen>{{.art = Neu}, {.art = Wuerfelt, .sitz = 1}}))
        << Text(r.ui.geschehen);
}

} // namespace
} // namespace weidefehde::test
