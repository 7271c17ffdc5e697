/*
 * Pins down which fields a cow can reach in one to six steps and how each target is scored.
 * ErreichbareFelder searches from one field into Schicht, while ZieleBerechnen does so for the
 * cows of the player on turn and fills Zielfelder with the targets and Zugwert with their scores.
 * Both work on the board as it stands, so a test places its cows and pats first. The lists are
 * compared in order, which ties the tests to the order in which the search visits neighbours.
 */
#include "fixture.h"

namespace weidefehde::test {
namespace {

using Liste = std::vector<int>;

// A list ends at its first -1; whatever lies behind it is ignored.
Liste Schichtliste(const std::array<int, 31>& s) {
    Liste l;
    for (int e : s) {
        if (e == -1) break;
        l.push_back(e);
    }
    return l;
}

// The index is the number of steps, so layer 0 holds just the start field.
std::array<Liste, 7> Schichten(const Spiel::Schichten& s) {
    std::array<Liste, 7> a;
    for (std::size_t i = 0; i < 7; ++i) a[i] = Schichtliste(s[i]);
    return a;
}

// The step from home onto field 0 uses up one of the six, so the way splits only from layer 2 on.
TEST(Erreichbar, ExampleFromHome99WithTheStartLayout) {
    Programm p;
    p.spiel.ErreichbareFelder(99);
    const std::array<Liste, 7> erwartet{Liste{99},    Liste{0},     Liste{1, 11},    Liste{2, 22},
                                        Liste{3, 33}, Liste{4, 44}, Liste{5, 45, 55}};
    EXPECT_EQ(Schichten(p.spiel.Schicht), erwartet);
}

TEST(Erreichbar, ExampleFromField60StopsAtThePatsOn47And51) {
    Programm p;
    p.spiel.ErreichbareFelder(60);
    // The pats on 47 and 51 are listed as targets in layer 5, but nothing is reached through them,
    // which leaves 26 alone in layer 6.
    const std::array<Liste, 7> erwartet{Liste{60},         Liste{59, 61, 71}, Liste{48, 70, 72},
                                        Liste{37, 69, 73}, Liste{36, 58, 62}, Liste{25, 47, 51},
                                        Liste{26}};
    EXPECT_EQ(Schichten(p.spiel.Schicht), erwartet);
}

TEST(Erreichbar, SackAndEventFieldAreDeadEnds) {
    Programm p;
    p.WeideLeeren();
    p.spiel.ErreichbareFelder(59);
    // The event field 61 is itself a target here, yet the way does not go on from it: 70 and 72 in
    // the next layer are neighbours of 71.
    EXPECT_EQ(Schichtliste(p.spiel.Schicht[2]), (Liste{37, 61, 71}));
    EXPECT_EQ(Schichtliste(p.spiel.Schicht[3]), (Liste{36, 70, 72}));
    p.spiel.ErreichbareFelder(39);
    EXPECT_EQ(Schichtliste(p.spiel.Schicht[1]), (Liste{50, 40}));
    EXPECT_EQ(Schichtliste(p.spiel.Schicht[2]), (Liste{49, 29}));
    EXPECT_EQ(Schichtliste(p.spiel.Schicht[3]), (Liste{38, 28}));
    EXPECT_EQ(Schichtliste(p.spiel.Schicht[4]), (Liste{27}));
}

TEST(Erreichbar, PatOneStepAwayCanBeLandedOnButNotWalkedThrough) {
    Programm p;
    p.WeideLeeren();
    p.setze(59, clWhite);
    p.spiel.ErreichbareFelder(60);
    EXPECT_EQ(Schichtliste(p.spiel.Schicht[1]), (Liste{59, 61, 71}));
    // On the open board 48 is reached through 59. The loop below checks that no longer detour
    // brings it back either.
    EXPECT_EQ(Schichtliste(p.spiel.Schicht[2]), (Liste{70, 72}));
    for (std::size_t l = 2; l <= 6; ++l)
        for (int e : Schichtliste(p.spiel.Schicht[l])) EXPECT_NE(e, 48) << "layer " << l;
}

TEST(Erreichbar, CowsOwnOrEnemyNeverShortenTheTargets) {
    for (int start : {60, 0, 13, 99, 111}) {
        SCOPED_TRACE(start);
        Programm p;
        p.SpielAufstellen({{"Anna", clRed, 'm'}, {"Bert", clBlue, 'm'}});
        p.WeideLeeren();
        p.spiel.ErreichbareFelder(start);
        // The search on the empty board is the reference for the one with cows.
        const auto leer = Schichten(p.spiel.Schicht);
        // Cows on every other field of each layer.
        for (std::size_t l = 1; l <= 6; ++l)
            for (std::size_t j = 0; j < leer[l].size(); ++j)
                p.setze(leer[l][j], j % 2 ? clRed : clBlue);
        p.spiel.ErreichbareFelder(start);
        EXPECT_EQ(Schichten(p.spiel.Schicht), leer);
    }
}

TEST(Erreichbar, NoTargetIsReachedByASingleStepBack) {
    Programm p;
    p.WeideLeeren();
    for (int start = 0; start <= 114; ++start) {
        SCOPED_TRACE(start);
        p.spiel.ErreichbareFelder(start);
        const auto s = Schichten(p.spiel.Schicht);
        // Here l is the layer in between: at 1 the layers 0 and 2 are compared, at 5 the layers 4
        // and 6.
        for (std::size_t l = 1; l < 6; ++l)
            for (int e : s[l + 1])
                EXPECT_EQ(std::count(s[l - 1].begin(), s[l - 1].end(), e), 0)
                    << e << " in layers " << l - 1 << " and " << l + 1;
    }
    p.spiel.ErreichbareFelder(0);
    EXPECT_EQ(Schichtliste(p.spiel.Schicht[2]), (Liste{2, 22}));
}

TEST(Erreichbar, CowInQuarantineHasNoTargetsAndLeavesThePlayerStuck) {
    Programm p;
    p.ZweiMenschen();
    p.WeideLeeren();
    for (int q : {115, 116, 117, 118}) p.setze(q, clRed);
    p.spiel.ZieleBerechnen();
    for (std::size_t c = 0; c < 4; ++c) {
        const auto s = Schichten(p.spiel.Zielfelder[c]);
        // A locked-up cow still has its own field in layer 0; only the layers of real steps are
        // empty.
        EXPECT_EQ(s[0], Liste{static_cast<int>(115 + c)});
        for (std::size_t l = 1; l <= 6; ++l) EXPECT_TRUE(s[l].empty());
    }
}

TEST(Erreichbar, ZieleBerechnenNumbersCowsByAscendingField) {
    Programm p;
    p.ZweiMenschen();
    p.WeideLeeren();
    // Placed out of order on purpose, so numbering by order of placement would fail.
    for (int f : {102, 7, 115, 60}) p.setze(f, clRed);
    p.spiel.ZieleBerechnen();
    EXPECT_EQ(p.spiel.Zielfelder[0][0][0], 7);
    EXPECT_EQ(p.spiel.Zielfelder[1][0][0], 60);
    EXPECT_EQ(p.spiel.Zielfelder[2][0][0], 102);
    EXPECT_EQ(p.spiel.Zielfelder[3][0][0], 115);
}

TEST(Erreichbar, ScoresFollowWeightOccupantAndEventBonus) {
    Programm p;
    p.ZweiMenschen();
    p.WeideLeeren();
    // Anna's cow 0 on 71 (weight 126); her cow on 72 is cow 1, two more locked up.
    for (int f : {71, 72, 115, 116}) p.setze(f, clRed);
    p.setze(60, clBlue);
    p.setze(69, clWhite);
    // With -12 the rounding matters: a fifth is -2 when cut toward zero but would be -3 when
    // rounded down, and the factor 20 turns that into 20 points.
    p.spiel.Fladenwert = -12;
    // Draws for the first seven entries of cow 0: 70, 72, 60, then 69, 73, 59, 61.
    p.Zufall({0, 5, 10, 1, 2, 3, 4});
    p.spiel.ZieleBerechnen();
    const auto& z = p.spiel.Zielfelder[0];
    const auto& w = p.spiel.Zugwert[0];
    ASSERT_EQ(Schichtliste(z[1]), (Liste{70, 72, 60}));
    ASSERT_EQ(Schichtliste(z[2]), (Liste{69, 73, 59, 61}));
    // A score is the draw, plus 20 times the gain in weight including any bonus, plus the target's
    // weight. For the free field 70 this gives 0 - 180 + 117 = -63.
    EXPECT_EQ(w[1][0], 0 + 20 * (117 - 126) + 117);            // free
    EXPECT_EQ(w[1][1], 5 + 20 * (117 - 126 - 300) + 117);      // own cow
    EXPECT_EQ(w[1][2], 10 + 20 * (136 - 126 + 136 / 4) + 136); // enemy cow
    EXPECT_EQ(w[2][0], 1 + 20 * (109 - 126 - 2) + 109);        // pat, -12 / 5 cut toward zero
    EXPECT_EQ(w[2][1], 2 + 20 * (109 - 126) + 109);            // free
    EXPECT_EQ(w[2][2], 3 + 20 * (151 - 126) + 151);            // free
    EXPECT_EQ(w[2][3], 4 + 20 * (127 - 126 + 40) + 127);       // event field
    // Landing on an own cow scores about 6000 below a free field of the same weight.
    EXPECT_NEAR(w[1][0] - w[1][1], 6000, 20);
}

TEST(Erreichbar, ScoringDrawsOneNumberPerEntryAndTheSingleSearchNone) {
    Programm p;
    p.ZweiMenschen();
    p.WeideLeeren();
    // The three cows in quarantine have no targets and so cost no draws, which lets the entries
    // counted from 60 alone stand for the whole calculation.
    for (int f : {115, 116, 117, 60}) p.setze(f, clRed);
    p.spiel.Zufall.ZuegeZuruecksetzen();
    p.spiel.ErreichbareFelder(60);
    EXPECT_EQ(p.spiel.Zufall.Zuege(), 0);
    std::size_t eintraege = 0;
    for (std::size_t l = 1; l <= 6; ++l) eintraege += Schichtliste(p.spiel.Schicht[l]).size();
    p.spiel.ZieleBerechnen();
    EXPECT_EQ(p.spiel.Zufall.Zuege(), static_cast<long>(eintraege));
}

} // namespace
} // namespace weidefehde::test
