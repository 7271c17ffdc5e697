#include "fixture.h"

namespace weidefehde::test {
namespace {

struct Ort {
    int links, oben;
};

Ort Platz(const Spiel& s, int f) {
    const Feld& feld = s.Weide[static_cast<std::size_t>(f)];
    return {feld.links, feld.oben};
}

Ort Kontrollort(Kontrolle k, int breite, int hoehe) {
    const Rechteck r = KontrollPlatz(k, BildPlatz(breite, hoehe, true), breite);
    return {r.links, r.oben};
}

bool operator==(const Ort& a, const Ort& b) {
    return a.links == b.links && a.oben == b.oben;
}
std::ostream& operator<<(std::ostream& o, const Ort& a) {
    return o << "(" << a.links << ", " << a.oben << ")";
}

TEST(Layout, DesignClientPlacesPictureBoardAndControlsAtTheirDesignPlaces) {
    Programm p;
    const Rechteck client = p.spiel.FormResize(816, 616);
    EXPECT_EQ(client.breite, 816);
    EXPECT_EQ(client.hoehe, 616);
    const Rechteck bild = BildPlatz(816, 616, true);
    EXPECT_EQ(bild.links, 8);
    EXPECT_EQ(bild.oben, 8);
    EXPECT_EQ(p.spiel.WeideOben, 133);
    EXPECT_EQ(p.spiel.WeideLinks, 166);
    EXPECT_EQ(Platz(p.spiel, 0), (Ort{166, 133}));
    EXPECT_EQ(Platz(p.spiel, 98), (Ort{616, 541}));

    // Designed left, top and size of every control at the design client size.
    struct Entwurf {
        Kontrolle k;
        int links, oben, breite, hoehe;
    };
    const std::vector<Entwurf> entwurf{
        {Kontrolle::imgHintergrund, 8, 8, 801, 601},   {Kontrolle::bfSpieler4, 10, 515, 130, 25},
        {Kontrolle::bfSpieler3, 674, 515, 130, 25},    {Kontrolle::bfSpieler2, 669, 195, 130, 25},
        {Kontrolle::bfSpieler1, 15, 195, 130, 25},     {Kontrolle::bfStatus, 664, 392, 137, 97},
        {Kontrolle::bfWuerfel1, 144, 195, 17, 25},     {Kontrolle::bfWuerfel2, 659, 195, 19, 25},
        {Kontrolle::bfWuerfel3, 659, 515, 19, 25},     {Kontrolle::bfWuerfel4, 144, 515, 18, 25},
        {Kontrolle::bfName, 14, 349, 137, 28},         {Kontrolle::shAuge1, 45, 250, 20, 25},
        {Kontrolle::shAuge2, 99, 250, 20, 25},         {Kontrolle::shAuge3, 45, 280, 20, 26},
        {Kontrolle::shAuge4, 72, 280, 20, 26},         {Kontrolle::shAuge5, 99, 280, 20, 26},
        {Kontrolle::shAuge6, 45, 310, 20, 25},         {Kontrolle::shAuge7, 99, 310, 20, 25},
        {Kontrolle::shli1, 32, 240, 4, 100},           {Kontrolle::shli2, 128, 240, 4, 100},
        {Kontrolle::shli3, 32, 240, 100, 4},           {Kontrolle::shli4, 32, 339, 100, 4},
        {Kontrolle::bfDemo, 136, 64, 545, 65},         {Kontrolle::shliinfo1, 664, 392, 137, 2},
        {Kontrolle::shliinfo2, 664, 392, 2, 97},       {Kontrolle::shliinfo3, 800, 392, 2, 97},
        {Kontrolle::shliinfo4, 664, 488, 137, 2},      {Kontrolle::bfCredits, 720, 33, 42, 16},
        {Kontrolle::imgZaun, 426, 386, 46, 28},        {Kontrolle::bfKuhportal, 664, 492, 137, 25},
        {Kontrolle::imgQuarantaene, 18, 412, 120, 93}, {Kontrolle::bsNeue_Spiel, 688, 264, 96, 19},
        {Kontrolle::bsTipp, 688, 288, 96, 19},         {Kontrolle::bsAnleitung, 688, 312, 96, 19},
        {Kontrolle::bsSpeed, 688, 336, 96, 19},        {Kontrolle::bsBeenden, 688, 360, 96, 19},
        {Kontrolle::bsWuerfeln, 32, 376, 100, 19},     {Kontrolle::cbSound, 688, 240, 96, 19},
        {Kontrolle::shBlau, 0, 0, 816, 101},           {Kontrolle::shBraun, 0, 100, 816, 29},
    };
    for (const Entwurf& e : entwurf) {
        SCOPED_TRACE(static_cast<int>(e.k));
        const Rechteck r = KontrollPlatz(e.k, bild, 816);
        EXPECT_EQ(r.links, e.links);
        EXPECT_EQ(r.oben, e.oben);
        EXPECT_EQ(r.breite, e.breite);
        EXPECT_EQ(r.hoehe, e.hoehe);
    }
}

TEST(Layout, LargerClientCentresPictureAndMovesBoardAndControls) {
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
        EXPECT_EQ(braun.oben, 162);
        EXPECT_EQ(braun.breite, w);
        EXPECT_EQ(braun.hoehe, 29);
    }
}

TEST(Layout, TooSmallClientSnapsBackToTheMinimum) {
    Programm p;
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
    for (const auto& [w, h] : {std::pair{1024, 740}, std::pair{600, 400}, std::pair{1921, 1081},
                               std::pair{801, 5000}, std::pair{816, 616}, std::pair{799, 599}}) {
        SCOPED_TRACE(testing::Message() << w << " x " << h);
        p.spiel.FormResize(w, h);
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
