/*
 * Checks the freshly built board field by field, then what happens to a field's picture and to the
 * random generator when pieces are put on it. The expected values come partly from fixed tables
 * and partly from small reckonings made here out of links, weights and pixel positions. Neighbour
 * lists feed a search for walking distances, which in turn supports the checks of connection and
 * weight. Each test builds its own game, so a piece placed or a draw forced in one cannot reach
 * another.
 */
#include "brett.h"
#include "fixture.h"

#include <algorithm>
#include <deque>
#include <set>
#include <utility>

namespace weidefehde::test {
namespace {

// Grid fields are numbered from 0 in rows of eleven, so f / 11 is the row and f % 11 the column.
// The sack and the event field belong to the grid; homes and quarantine have higher numbers and do
// not follow this arithmetic.
bool IstGitter(int f) {
    return f >= 0 && f <= LetztesWeidefeld;
}

// A field has three link slots, and -1 marks an unused one. Slot order is kept, and a field
// without links gives an empty list.
std::vector<int> Nachbarn(const Spiel& s, int f) {
    std::vector<int> n;
    for (int x : s.Weide[static_cast<std::size_t>(f)].Nachbar)
        if (x != -1) n.push_back(x);
    return n;
}

// Walking distance of every grid field to the sack.
std::array<int, WeidefeldAnzahl> DistanzZumSack(const Spiel& s) {
    // Breadth-first search outward from the sack. It follows links away from the sack, which gives
    // the walking distance toward it only because grid links are mutual. A field that cannot be
    // reached keeps -1.
    std::array<int, WeidefeldAnzahl> d;
    d.fill(-1);
    std::deque<int> offen{Sack};
    d[Sack] = 0;
    while (!offen.empty()) {
        const int f = offen.front();
        offen.pop_front();
        for (int n : Nachbarn(s, f)) {
            // The grid test must come first, since a higher number would index past the array. A
            // distance already set is the shortest one, and skipping it also ends the search on
            // loops.
            if (!IstGitter(n) || d[static_cast<std::size_t>(n)] != -1) continue;
            d[static_cast<std::size_t>(n)] = d[static_cast<std::size_t>(f)] + 1;
            offen.push_back(n);
        }
    }
    return d;
}

TEST(Weide, FreshBoardHoldsSackAndSevenCowPats) {
    Programm p;
    int fladen = 0;
    for (int f = 0; f < FeldAnzahl; ++f) {
        if (p.spiel.Belegung(f) == clWhite) ++fladen;
    }
    EXPECT_EQ(fladen, 7);
    EXPECT_EQ(p.spiel.Belegung(Sack), clSilver);
    EXPECT_EQ(p.spiel.Belegung(Ereignisfeld), clBlack);
}

TEST(Weide, InitialLayoutIsSackAndPatsOnTheirFieldsEverythingElseFree) {
    Programm p;
    const std::set<int> fladen{16, 45, 47, 49, 51, 53, 82};
    EXPECT_EQ(p.spiel.WeideGebaut, 1);
    for (int f = 0; f < FeldAnzahl; ++f) {
        SCOPED_TRACE(f);
        const Feld& feld = p.spiel.Weide[static_cast<std::size_t>(f)];
        EXPECT_EQ(feld.Nummer, f);
        // The sack has a colour of its own but no picture, so -1 in `bild` does not by itself mean
        // that a field is free.
        if (f == Sack) {
            EXPECT_EQ(feld.belegung, clSilver);
            EXPECT_EQ(feld.bild, -1);
        } else if (fladen.contains(f)) {
            EXPECT_EQ(feld.belegung, clWhite);
            EXPECT_EQ(feld.bild, 8);
        } else {
            EXPECT_EQ(feld.belegung, clBlack);
            EXPECT_EQ(feld.bild, -1);
        }
    }
}

// The directions (0 right, 2 left) a cow walks on field f toward the sack,
// where the weight rises: along each link in f's row, and for a link up or down
// from a lighter field, the directions it walked there.
std::set<int> Wegrichtungen(const Spiel& s, int f) {
    std::set<int> r;
    const Feld& hier = s.Weide[static_cast<std::size_t>(f)];
    for (int g = 0; g < FeldAnzahl; ++g) {
        const Feld& dort = s.Weide[static_cast<std::size_t>(g)];
        // Home links run one way: the entry field does not name its home. Looking from both ends
        // lets an entry field still find the cows' way in from home.
        const auto verbindet = [](const Feld& a, int b) {
            return std::find(a.Nachbar.begin(), a.Nachbar.end(), b) != a.Nachbar.end();
        };
        if (g == f || !(verbindet(hier, g) || verbindet(dort, f))) continue;
        // The lighter end is where the cow comes from, whichever end is f. Take 50 and 49: 49 is
        // nearer to the sack and heavier, so the walk goes from x 436 to x 391 and both fields get
        // direction 2.
        const bool vonDort = dort.Abstand < hier.Abstand;
        if (dort.oben == hier.oben) {
            const int vonX = vonDort ? dort.links : hier.links;
            const int nachX = vonDort ? hier.links : dort.links;
            r.insert(nachX > vonX ? 0 : 2);
        } else if (vonDort) {
            // An up or down step has no left or right, so the cow keeps the way it faced before.
            // The recursion enters strictly lighter fields only and therefore ends.
            const auto davor = Wegrichtungen(s, g);
            r.insert(davor.begin(), davor.end());
        }
    }
    return r;
}

TEST(Weide, CowsFaceTheWayTheyWalkTowardTheSack) {
    Programm p;
    const int mitte = p.spiel.Weide[Sack].links;
    for (int f = 0; f < FeldAnzahl; ++f) {
        SCOPED_TRACE(f);
        const Feld& feld = p.spiel.Weide[static_cast<std::size_t>(f)];
        // In quarantine and on the sack a cow may look either way.
        int erwartet = 1;
        if (f <= LetztesHeimfeld && f != Sack) {
            // One direction in the set decides. With two, or none, the side of the middle column
            // does: left of it gives 0, right of it 2, and in the column itself 1, which leaves
            // both ways open.
            const auto r = Wegrichtungen(p.spiel, f);
            // Where ways from both sides meet, the cow faces the middle column.
            const int zurMitte = feld.links < mitte ? 0 : (feld.links == mitte ? 1 : 2);
            erwartet = r.size() == 1 ? *r.begin() : zurMitte;
        }
        EXPECT_EQ(feld.Blickrichtung, erwartet);
    }
}

TEST(Weide, GridHas106MutualLinksBetweenRowOrColumnNeighboursAndIsConnected) {
    Programm p;
    std::set<std::pair<int, int>> links;
    for (int f = 0; f <= LetztesWeidefeld; ++f) {
        for (int n : Nachbarn(p.spiel, f)) {
            SCOPED_TRACE(testing::Message() << f << " -> " << n);
            // Stops the test here, because the row and column arithmetic below holds for grid
            // numbers only.
            ASSERT_TRUE(IstGitter(n));
            const auto rueck = Nachbarn(p.spiel, n);
            EXPECT_NE(std::find(rueck.begin(), rueck.end(), f), rueck.end()) << "not mutual";
            // Consecutive numbers need not be neighbours: 10 and 11 lie one row and ten columns
            // apart, a sum of 11.
            const int dr = std::abs(f / 11 - n / 11);
            const int dc = std::abs(f % 11 - n % 11);
            EXPECT_EQ(dr + dc, 1) << "not next to each other";
            // Stored with the smaller number first, so a link seen from both ends counts once.
            links.insert({std::min(f, n), std::max(f, n)});
        }
    }
    EXPECT_EQ(links.size(), 106u);
    const auto d = DistanzZumSack(p.spiel);
    for (int f = 0; f <= LetztesWeidefeld; ++f) EXPECT_NE(d[static_cast<std::size_t>(f)], -1) << f;
}

// These counts agree with the 106 links: 16 fields with three, 81 with two and 2 with one make 212
// link ends, two for each link.
TEST(Weide, ExactlyTheListedFieldsHaveThreeNeighboursAllOtherGridFieldsTwo) {
    Programm p;
    const std::set<int> drei{5, 13, 16, 19, 44, 45, 46, 52, 53, 54, 60, 71, 79, 82, 85, 93};
    for (int f = 0; f <= LetztesWeidefeld; ++f) {
        SCOPED_TRACE(f);
        std::size_t erwartet = drei.contains(f) ? 3 : 2;
        if (f == Sack || f == Ereignisfeld) erwartet = 1;
        EXPECT_EQ(Nachbarn(p.spiel, f).size(), erwartet);
    }
    EXPECT_EQ(Nachbarn(p.spiel, Sack), std::vector<int>{49});
    EXPECT_EQ(Nachbarn(p.spiel, Ereignisfeld), std::vector<int>{60});
}

TEST(Weide, WeightFallsStrictlyWithWalkingDistanceToTheSack) {
    Programm p;
    const auto d = DistanzZumSack(p.spiel);
    for (int a = 0; a <= LetztesWeidefeld; ++a) {
        for (int b = 0; b <= LetztesWeidefeld; ++b) {
            // Compares all fields one step apart in distance, linked or not. The lightest field at
            // one distance must therefore outweigh the heaviest at the next, as 49 at distance 25
            // does 48 at distance 26.
            if (d[static_cast<std::size_t>(a)] + 1 != d[static_cast<std::size_t>(b)]) continue;
            EXPECT_GT(p.spiel.Abstand(a), p.spiel.Abstand(b)) << a << " vs " << b;
        }
    }
    // Spot checks of the weights by distance.
    const std::vector<std::pair<int, std::set<int>>> nachDistanz{
        {0, {1000}},    {1, {502}},     {14, {136}},    {15, {127, 126}}, {24, {56}},
        {25, {51, 49}}, {26, {48, 44}}, {27, {41, 40}}, {32, {15}}};
    for (const auto& [dist, gewichte] : nachDistanz) {
        // A set, so it shows which weights occur at a distance but not how many fields share one.
        std::set<int> gefunden;
        for (int f = 0; f <= LetztesWeidefeld; ++f)
            if (d[static_cast<std::size_t>(f)] == dist) gefunden.insert(p.spiel.Abstand(f));
        EXPECT_EQ(gefunden, gewichte) << "distance " << dist;
    }
}

TEST(Weide, HomeLinksRunOneWayAndQuarantineIsUnlinked) {
    Programm p;
    // First field of each home and the corner where it enters the grid. All four fields of a home
    // link straight to that corner, not to one another.
    const std::array<std::pair<int, int>, 4> heim{{{99, 0}, {103, 10}, {107, 88}, {111, 98}}};
    for (const auto& [erstes, eingang] : heim) {
        for (int f = erstes; f < erstes + 4; ++f) {
            SCOPED_TRACE(f);
            EXPECT_EQ(p.spiel.Weide[static_cast<std::size_t>(f)].Nachbar,
                      (std::array<int, 3>{eingang, -1, -1}));
        }
    }
    for (int q = ErstesQuarantaenefeld; q <= LetztesQuarantaenefeld; ++q) {
        EXPECT_EQ(p.spiel.Weide[static_cast<std::size_t>(q)].Nachbar,
                  (std::array<int, 3>{-1, -1, -1}));
        EXPECT_EQ(p.spiel.Abstand(q), 0);
    }
    // No field names a home or quarantine place, so following links never leads into one.
    for (int f = 0; f < FeldAnzahl; ++f)
        for (int n : Nachbarn(p.spiel, f)) EXPECT_LE(n, LetztesWeidefeld) << f << " names " << n;
    // Nearest home field to the entry weighs 7, the farthest 10.
    EXPECT_EQ(p.spiel.Abstand(99), 10);
    EXPECT_EQ(p.spiel.Abstand(102), 7);
    EXPECT_EQ(p.spiel.Abstand(103), 7);
    EXPECT_EQ(p.spiel.Abstand(106), 10);
}

// Neither field names the other. The weight shows the closed gate too: 127 occurs only at distance
// 15, although 50 is just two steps from the sack.
TEST(Weide, GateBetween50And61IsClosedAsBuilt) {
    Programm p;
    EXPECT_EQ(p.spiel.Weide[Ereignisfeld].Nachbar, (std::array<int, 3>{60, -1, -1}));
    EXPECT_EQ(p.spiel.Weide[50].Nachbar, (std::array<int, 3>{49, 39, -1}));
    EXPECT_EQ(p.spiel.Abstand(Ereignisfeld), 127);
}

TEST(Weide, FieldsStandAtTheOriginPlusTheirTabledOffsets) {
    Programm p;
    struct Platz {
        int feld, oben, links;
    };
    // Quarantine rows do not read in number order: 115 and 118 stand in the middle, with 116 and
    // 119 to their left.
    const std::vector<Platz> plaetze{
        {0, 0, 0},        {10, 0, 450},     {38, 153, 225},   {98, 408, 450},   {99, 0, -147},
        {102, 0, -45},    {103, 0, 495},    {106, 0, 597},    {107, 408, -147}, {110, 408, -45},
        {111, 408, 495},  {114, 408, 597},  {116, 278, -139}, {115, 278, -105}, {117, 278, -71},
        {119, 310, -139}, {118, 310, -105}, {120, 310, -71}};
    for (const Platz& pl : plaetze) {
        SCOPED_TRACE(pl.feld);
        const Feld& f = p.spiel.Weide[static_cast<std::size_t>(pl.feld)];
        EXPECT_EQ(f.oben, 133 + pl.oben);
        EXPECT_EQ(f.links, 166 + pl.links);
    }
}

// The pasture is a grid read like text: its 99 fields stand on 9 rows 51 pixels
// apart and 11 columns 45 pixels apart, one field on each crossing, numbered
// left to right, then top to bottom.
TEST(Weide, GridFieldsFillNineRowsOfElevenInReadingOrder) {
    Programm p;
    std::set<int> zeilen, spalten;
    std::vector<std::pair<int, int>> plaetze;
    for (int f = 0; f <= LetztesWeidefeld; ++f) {
        const Feld& feld = p.spiel.Weide[static_cast<std::size_t>(f)];
        zeilen.insert(feld.oben);
        spalten.insert(feld.links);
        plaetze.push_back({feld.oben, feld.links});
    }
    // A set runs in ascending order, so each value must be exactly one step above the last. A
    // shorter run would pass as well, which is why the sizes are checked separately.
    const auto gleichAbstaendig = [](const std::set<int>& werte, int erster, int schritt) {
        int erwartet = erster;
        for (int w : werte) {
            if (w != erwartet) return false;
            erwartet += schritt;
        }
        return true;
    };
    EXPECT_EQ(zeilen.size(), 9u);
    EXPECT_EQ(spalten.size(), 11u);
    EXPECT_TRUE(gleichAbstaendig(zeilen, 133, 51));
    EXPECT_TRUE(gleichAbstaendig(spalten, 166, 45));
    // Pairs sort by row first, then column. Sorting admits equal neighbours, so the next check is
    // needed: 99 different places on 9 by 11 crossings leave none empty.
    EXPECT_TRUE(std::is_sorted(plaetze.begin(), plaetze.end()));
    EXPECT_EQ(std::set(plaetze.begin(), plaetze.end()).size(), 99u) << "two fields on one place";
}

// The outer frame is the grid's edge, the 36 grid fields that lack a grid field
// on one of their four sides, and the 16 home fields beside it; no inner field
// and no quarantine place.
TEST(Weide, OuterFrameIsTheGridsEdgeAndTheHomesButNoInnerFieldOrQuarantinePlace) {
    Programm p;
    std::set<std::pair<int, int>> gitter;
    for (int f = 0; f <= LetztesWeidefeld; ++f)
        gitter.insert({p.spiel.Weide[static_cast<std::size_t>(f)].oben,
                       p.spiel.Weide[static_cast<std::size_t>(f)].links});
    int rand = 0;
    for (int f = 0; f < FeldAnzahl; ++f) {
        SCOPED_TRACE(f);
        const Feld& feld = p.spiel.Weide[static_cast<std::size_t>(f)];
        bool erwartet = f >= ErstesHeimfeld && f <= LetztesHeimfeld;
        if (f <= LetztesWeidefeld) {
            // A step of one row or one column that meets no grid field marks the edge. Field 0 has
            // nothing 51 pixels above it, for example.
            for (const auto& [dy, dx] : {std::pair{51, 0}, {-51, 0}, {0, 45}, {0, -45}})
                if (!gitter.contains({feld.oben + dy, feld.links + dx})) erwartet = true;
            rand += erwartet;
        }
        EXPECT_EQ(p.spiel.AmRand(f), erwartet);
    }
    // Two rows of 11 and two columns of 9 share four corners: 22 + 18 - 4 = 36. The count covers
    // the expectation worked out above, not the answers of `AmRand`.
    EXPECT_EQ(rand, 36);
}

// Each colour has a pair of pictures, red 0 and 1, green 2 and 3, yellow 4 and 5, blue 6 and 7;
// the even one looks right, the odd one left. `zufall` is the forced draw, which matters only
// where the field leaves the direction open: red on 93 shows 0 or 1, green on 15 shows 3 either
// way.
struct BildFall {
    int feld;
    Farbwert farbe;
    int zufall;
    int bild;
};

TEST(FeldBelegen, CowPictureFollowsTheFieldsOrientation) {
    const std::vector<BildFall> faelle{
        {3, clRed, 0, 0},      {3, clRed, 1, 0},      {7, clRed, 0, 1},    {7, clRed, 1, 1},
        {27, clRed, 0, 0},     {27, clRed, 1, 0},     {15, clGreen, 0, 3}, {15, clGreen, 1, 3},
        {93, clRed, 0, 0},     {93, clRed, 1, 1},     {38, clBlue, 0, 6},  {38, clBlue, 1, 7},
        {115, clYellow, 0, 4}, {115, clYellow, 1, 5}, {61, clBlue, 0, 7},  {101, clGreen, 1, 2},
    };
    for (const BildFall& f : faelle) {
        SCOPED_TRACE(testing::Message() << "field " << f.feld << " draw " << f.zufall);
        Programm p;
        p.Zufall({f.zufall});
        p.spiel.Zufall.ZuegeZuruecksetzen();
        p.setze(f.feld, f.farbe);
        EXPECT_EQ(p.spiel.Belegung(f.feld), f.farbe);
        EXPECT_EQ(p.spiel.Weide[static_cast<std::size_t>(f.feld)].bild, f.bild);
        // One number is drawn even where the field fixes the picture, so placing a cow moves the
        // random sequence on by the same amount on each of these fields.
        EXPECT_EQ(p.spiel.Zufall.Zuege(), 1);
    }
}

TEST(FeldBelegen, PatFreeAndSackDrawNothingAndShowPat8OrNothing) {
    Programm p;
    // A cow first, so that the pat has a cow's picture to replace. Its own draw is cleared from
    // the count afterwards.
    p.setze(16, clRed);
    p.spiel.Zufall.ZuegeZuruecksetzen();
    p.setze(16, clWhite);
    EXPECT_EQ(p.spiel.Weide[16].bild, 8);
    p.setze(38, clSilver);
    EXPECT_EQ(p.spiel.Weide[38].bild, -1);
    p.setze(16, clBlack);
    EXPECT_EQ(p.spiel.Weide[16].bild, -1);
    EXPECT_EQ(p.spiel.Belegung(16), clBlack);
    EXPECT_EQ(p.spiel.Zufall.Zuege(), 0);
}

TEST(FeldBelegen, MiddleColumnCowIsDrawnAnewEachTime) {
    Programm p;
    std::set<int> gesehen;
    // Nothing is forced here. With a fair draw, 40 cows would all look the same way with a chance
    // of only 2 in 2^40.
    for (int i = 0; i < 40; ++i) {
        p.setze(93, clBlue);
        gesehen.insert(p.spiel.Weide[93].bild);
    }
    EXPECT_EQ(gesehen, (std::set<int>{6, 7}));
}

TEST(KueheAufstellen, PutsEachTeamOnItsHomeFieldsLookingInward) {
    Programm p;
    // Teams are given clockwise from the upper left, not by field number: the third goes to the
    // lower right at 111, the fourth to the lower left at 107.
    p.spiel.KueheAufstellen(clRed, clGreen, clYellow, clBlue);
    struct Heim {
        int von;
        Farbwert farbe;
        int bild;
    };
    for (const Heim& h : {Heim{99, clRed, 0}, Heim{103, clGreen, 3}, Heim{107, clBlue, 6},
                          Heim{111, clYellow, 5}}) {
        for (int f = h.von; f < h.von + 4; ++f) {
            SCOPED_TRACE(f);
            EXPECT_EQ(p.spiel.Belegung(f), h.farbe);
            EXPECT_EQ(p.spiel.Weide[static_cast<std::size_t>(f)].bild, h.bild);
        }
    }
}

TEST(KueheAufstellen, TwoPlayersLeaveLowerHomesFreeAndDrawExactlyEightNumbers) {
    Programm p;
    p.spiel.Zufall.ZuegeZuruecksetzen();
    // Black as a team colour means an empty seat. It leaves the home free and costs no draw, so
    // two teams of four cows take 8.
    p.spiel.KueheAufstellen(clRed, clBlue, clBlack, clBlack);
    EXPECT_EQ(p.spiel.Zufall.Zuege(), 8);
    for (int f = 107; f <= 114; ++f) {
        EXPECT_EQ(p.spiel.Belegung(f), clBlack) << f;
        EXPECT_EQ(p.spiel.Weide[static_cast<std::size_t>(f)].bild, -1) << f;
    }
    for (int f = 99; f <= 102; ++f) EXPECT_EQ(p.spiel.Belegung(f), clRed);
    for (int f = 103; f <= 106; ++f) EXPECT_EQ(p.spiel.Belegung(f), clBlue);
}

} // namespace
} // namespace weidefehde::test
