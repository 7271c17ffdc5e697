/*
 * Checks where the picture, the fields and the controls stand for a given client size. FormResize
 * takes the wished size, raises it to at least 800 x 600, moves the fields and returns the size
 * used. BildPlatz centres the picture in a client, and KontrollPlatz places a control from the
 * picture's place and the client width. All of them must work from the same size, or picture and
 * board drift apart: the board's origin lies 158 right of and 125 below the picture's corner.
 */
#include "fixture.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace weidefehde::test {
namespace {

struct Ort {
    int links, oben;
};

Ort Platz(const Spiel& s, int f) {
    const Feld& feld = s.Weide[static_cast<std::size_t>(f)];
    return {feld.links, feld.oben};
}

// The true stands for a board that is already built, so the picture is centred. The width is
// passed a second time because shBlau and shBraun span the client, not the picture.
Ort Kontrollort(Kontrolle k, int breite, int hoehe) {
    const Rechteck r = KontrollPlatz(k, BildPlatz(breite, hoehe, true), breite);
    return {r.links, r.oben};
}

bool operator==(const Ort& a, const Ort& b) {
    return a.links == b.links && a.oben == b.oben;
}
// Lets GoogleTest print the two numbers when a comparison fails, where it would otherwise show raw
// bytes. It is found because it shares the namespace of Ort.
std::ostream& operator<<(std::ostream& o, const Ort& a) {
    return o << "(" << a.links << ", " << a.oben << ")";
}

TEST(Layout, DesignClientPlacesPictureAndBoardAtTheirDesignPlaces) {
    Programm p;
    const Rechteck client = p.spiel.FormResize(816, 616);
    EXPECT_EQ(client.breite, 816);
    EXPECT_EQ(client.hoehe, 616);
    const Rechteck bild = BildPlatz(816, 616, true);
    EXPECT_EQ(bild.links, 8);
    EXPECT_EQ(bild.oben, 8);
    // 8 + 125 = 133 and 8 + 158 = 166; field 0 sits exactly on this origin.
    EXPECT_EQ(p.spiel.WeideOben, 133);
    EXPECT_EQ(p.spiel.WeideLinks, 166);
    EXPECT_EQ(Platz(p.spiel, 0), (Ort{166, 133}));
    EXPECT_EQ(Platz(p.spiel, 98), (Ort{616, 541}));
    EXPECT_EQ(Kontrollort(Kontrolle::bfStatus, 816, 616), (Ort{664, 392}));
}

// The designed places, read from the design table (tests/spiel/daten/entwurf.txt)
// by the controls' names.
struct Entwurf {
    std::string name;
    Rechteck platz;
};

// Reads one control per line: name, left, top, width, height. Blank lines and lines starting with
// # are passed over, and a file that cannot be opened yields an empty list.
std::vector<Entwurf> EntwurfLesen() {
    std::vector<Entwurf> e;
    std::ifstream datei(WEIDEFEHDE_TESTDATEN "/entwurf.txt");
    std::string zeile;
    while (std::getline(datei, zeile)) {
        if (zeile.empty() || zeile[0] == '#') continue;
        std::istringstream z(zeile);
        Entwurf x;
        z >> x.name >> x.platz.links >> x.platz.oben >> x.platz.breite >> x.platz.hoehe;
        // A line without all five values is dropped here without notice; the count check in the
        // test that reads the table brings it to light.
        if (z) e.push_back(x);
    }
    return e;
}

// Every designed control, by name, in the order of the enumeration.
constexpr std::array<const char*, KontrollAnzahl> Namen{
    "shBlau",     "shBraun",     "imgHintergrund", "bfSpieler4",   "bfSpieler3", "bfSpieler2",
    "bfSpieler1", "bfStatus",    "bfWuerfel1",     "bfWuerfel2",   "bfWuerfel3", "bfWuerfel4",
    "bfName",     "shAuge1",     "shAuge2",        "shAuge3",      "shAuge4",    "shAuge5",
    "shAuge6",    "shAuge7",     "shli1",          "shli2",        "shli3",      "shli4",
    "bfDemo",     "shliinfo1",   "shliinfo2",      "shliinfo3",    "shliinfo4",  "bfCredits",
    "imgZaun",    "bfKuhportal", "imgQuarantaene", "bsNeue_Spiel", "bsTipp",     "bsAnleitung",
    "bsSpeed",    "bsBeenden",   "bsWuerfeln",     "cbSound"};

TEST(Layout, DesignClientPlacesEveryControlAsTheDesignTableSays) {
    const std::vector<Entwurf> entwurf = EntwurfLesen();
    ASSERT_EQ(entwurf.size(), static_cast<std::size_t>(KontrollAnzahl));
    const Rechteck bild = BildPlatz(816, 616, true);
    for (const Entwurf& e : entwurf) {
        SCOPED_TRACE(e.name);
        const auto name = std::find(Namen.begin(), Namen.end(), e.name);
        ASSERT_NE(name, Namen.end()) << "no such control";
        // The position in Namen serves as the enumerator, so a control added to Kontrolle needs
        // its name at the same position. bfStatus, for example, has index 7.
        const Rechteck r = KontrollPlatz(static_cast<Kontrolle>(name - Namen.begin()), bild, 816);
        EXPECT_EQ(r.links, e.platz.links);
        EXPECT_EQ(r.oben, e.platz.oben);
        EXPECT_EQ(r.breite, e.platz.breite);
        EXPECT_EQ(r.hoehe, e.platz.hoehe);
    }
}

// The pictures that show a change of the board lie over what they change:
// the broken fence between the gate's fields 50 and 61, the torn-down pen under
// every quarantine place, the status frame round the status; at any client size.
TEST(Layout, FenceAndPenPicturesLieOverTheGateAndTheQuarantinePlaces) {
    for (const auto& [w, h] : {std::pair{816, 616}, std::pair{1025, 741}, std::pair{1920, 1080}}) {
        SCOPED_TRACE(testing::Message() << w << " x " << h);
        Programm p;
        p.spiel.FormResize(w, h);
        const Rechteck bild = BildPlatz(w, h, true);
        const auto feld = [&](int f) {
            const Feld& x = p.spiel.Weide[static_cast<std::size_t>(f)];
            return Rechteck{x.links, x.oben, 34, 46};
        };
        // True when a lies wholly within b; shared edges count as inside.
        const auto innen = [](const Rechteck& a, const Rechteck& b) {
            return a.links >= b.links && a.oben >= b.oben &&
                   a.links + a.breite <= b.links + b.breite && a.oben + a.hoehe <= b.oben + b.hoehe;
        };
        // Field 61 stands right below 50: the fence crosses the gap between
        // them, within their column.
        const Rechteck zaun = KontrollPlatz(Kontrolle::imgZaun, bild, w);
        const Rechteck oben = feld(50), unten = feld(61);
        ASSERT_EQ(oben.links, unten.links);
        EXPECT_LT(zaun.oben, unten.oben);
        EXPECT_GT(zaun.oben + zaun.hoehe, oben.oben + oben.hoehe);
        EXPECT_LT(zaun.links, oben.links + oben.breite);
        EXPECT_GT(zaun.links + zaun.breite, oben.links);
        const Rechteck pferch = KontrollPlatz(Kontrolle::imgQuarantaene, bild, w);
        // Each place's middle lies on the pen (the places reach a pixel beyond it).
        for (int q = 115; q <= 120; ++q) {
            // The middle is tested as a 1 x 1 rectangle, 17 right and 23 down within the 34 x 46
            // field.
            const Rechteck r = feld(q);
            EXPECT_TRUE(innen({r.links + r.breite / 2, r.oben + r.hoehe / 2, 1, 1}, pferch)) << q;
        }
        const Rechteck status = KontrollPlatz(Kontrolle::bfStatus, bild, w);
        // The frame's pieces may reach one pixel past the status at the right and the bottom,
        // hence the larger second rectangle.
        for (Kontrolle k : {Kontrolle::shliinfo1, Kontrolle::shliinfo2, Kontrolle::shliinfo3,
                            Kontrolle::shliinfo4})
            EXPECT_TRUE(innen(KontrollPlatz(k, bild, w), status) ||
                        innen(KontrollPlatz(k, bild, w),
                              {status.links, status.oben, status.breite + 1, status.hoehe + 1}))
                << static_cast<int>(k);
    }
}

TEST(Layout, LargerClientCentresPictureAndMovesBoardAndControls) {
    // Both sizes share one set of numbers because halving drops the remainder: 224 / 2 and 225 / 2
    // give 112, 140 / 2 and 141 / 2 give 70.
    for (const auto& [w, h] : {std::pair{1024, 740}, std::pair{1025, 741}}) {
        SCOPED_TRACE(testing::Message() << w << " x " << h);
        Programm p;
        const Rechteck client = p.spiel.FormResize(w, h);
        EXPECT_EQ(client.breite, w);
        EXPECT_EQ(client.hoehe, h);
        const Rechteck bild = BildPlatz(w, h, true);
        EXPECT_EQ(bild.links, 112);
        EXPECT_EQ(bild.oben, 70);
        EXPECT_EQ(p.spiel.WeideLinks, 270);
        EXPECT_EQ(p.spiel.WeideOben, 195);
        EXPECT_EQ(Platz(p.spiel, 99), (Ort{123, 195}));
        EXPECT_EQ(Platz(p.spiel, 115), (Ort{165, 473}));
        EXPECT_EQ(Kontrollort(Kontrolle::bsNeue_Spiel, w, h), (Ort{792, 326}));
        const Rechteck blau = KontrollPlatz(Kontrolle::shBlau, bild, w);
        EXPECT_EQ(blau.links, 0);
        EXPECT_EQ(blau.oben, 0);
        EXPECT_EQ(blau.breite, w);
        EXPECT_EQ(blau.hoehe, 163);
        const Rechteck braun = KontrollPlatz(Kontrolle::shBraun, bild, w);
        // Brown starts at 162 while blue reaches down to 163, so they overlap by one row and no
        // gap opens between them.
        EXPECT_EQ(braun.oben, 162);
        EXPECT_EQ(braun.breite, w);
        EXPECT_EQ(braun.hoehe, 29);
    }
}

TEST(Layout, TooSmallClientSnapsBackToTheMinimum) {
    Programm p;
    // Both sides are below the minimum, so the client becomes 800 x 600 with no margin left around
    // the picture, and the board's origin is 158, 125.
    const Rechteck client = p.spiel.FormResize(600, 400);
    EXPECT_EQ(client.breite, 800);
    EXPECT_EQ(client.hoehe, 600);
    const Rechteck bild = BildPlatz(client.breite, client.hoehe, true);
    EXPECT_EQ(bild.links, 0);
    EXPECT_EQ(bild.oben, 0);
    EXPECT_EQ(p.spiel.WeideOben, 125);
    EXPECT_EQ(p.spiel.WeideLinks, 158);
    EXPECT_EQ(Platz(p.spiel, 0), (Ort{158, 125}));
}

// With false the client size has no effect on the picture; centring would put it at 200, 150 for
// 1200 x 900.
TEST(Layout, BeforeTheBoardIsBuiltThePictureStaysAtItsDesignPlace) {
    const Rechteck bild = BildPlatz(1200, 900, false);
    EXPECT_EQ(bild.links, 8);
    EXPECT_EQ(bild.oben, 8);
    const Rechteck credits = KontrollPlatz(Kontrolle::bfCredits, bild, 1200);
    EXPECT_EQ(credits.links, 720);
    EXPECT_EQ(credits.oben, 33);
}

TEST(Layout, EveryFieldKeepsItsOffsetAndFrameAfterAnyResizeSequence) {
    Programm p;
    std::array<Ort, FeldAnzahl> versatz{};
    std::array<bool, FeldAnzahl> rand{};
    for (int f = 0; f < FeldAnzahl; ++f) {
        const Ort o = Platz(p.spiel, f);
        versatz[static_cast<std::size_t>(f)] = {o.links - 166, o.oben - 133};
        rand[static_cast<std::size_t>(f)] = p.spiel.AmRand(f);
    }
    // One program goes through all the sizes in turn, so a rounding error carried from one resize
    // to the next would show. For 801 x 5000 the picture stands at 0, 2200.
    for (const auto& [w, h] : {std::pair{1024, 740}, std::pair{600, 400}, std::pair{1921, 1081},
                               std::pair{801, 5000}, std::pair{816, 616}, std::pair{799, 599}}) {
        SCOPED_TRACE(testing::Message() << w << " x " << h);
        p.spiel.FormResize(w, h);
        // Applies the same minimum as FormResize, so 600 x 400 and 799 x 599 are compared with the
        // picture of an 800 x 600 client.
        const Rechteck bild = BildPlatz(std::max(w, 800), std::max(h, 600), true);
        EXPECT_EQ(p.spiel.WeideLinks, bild.links + 158);
        EXPECT_EQ(p.spiel.WeideOben, bild.oben + 125);
        for (int f = 0; f < FeldAnzahl; ++f) {
            const Ort o = Platz(p.spiel, f);
            EXPECT_EQ((Ort{o.links - p.spiel.WeideLinks, o.oben - p.spiel.WeideOben}),
                      versatz[static_cast<std::size_t>(f)])
                << f;
            EXPECT_EQ(p.spiel.AmRand(f), rand[static_cast<std::size_t>(f)]) << f;
        }
    }
}

} // namespace
} // namespace weidefehde::test
