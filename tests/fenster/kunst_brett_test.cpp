// The board's pictures: sizes, cow pictures, and fences that follow the link table.
#include "kopflos.h"
#include "kunst.h"
#include "spiel.h"

#include <QColor>
#include <QImage>
#include <QPoint>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using weidefehde::kunst::Verbindung;
namespace kunst = weidefehde::kunst;

// The grid has 9 rows and 11 columns. Cells are numbered row by row, n = c + 11 * r, so they run
// from 0 to 98 and the cell below n is n + 11.
constexpr int Zeilen = 9;
constexpr int Spalten = 11;

QImage Bild(const QPixmap& p) {
    // One common format lets the tests read alpha the same way everywhere and compare whole images
    // with ==.
    return p.toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST(KunstBrett, PicturesHaveTheirSizes) {
    struct Fall {
        std::string name;
        QSize soll;
        QSize ist;
    };
    std::vector<Fall> faelle{
        {"Weide", {800, 600}, kunst::Weide([](int, int) { return true; }).size()},
        {"Titel", {300, 150}, kunst::Titel().size()},
        {"Zaun", {46, 28}, kunst::Zaun().size()},
        {"Quarantaene", {120, 93}, kunst::Quarantaene().size()},
    };
    for (int i = 0; i < 9; ++i)
        faelle.push_back({"Kuh " + std::to_string(i), {34, 46}, kunst::Kuh(i).size()});
    for (const Fall& f : faelle) EXPECT_EQ(f.ist, f.soll) << f.name;
}

TEST(KunstBrett, IconOffersSmallAndLargeSizes) {
    const QList<QSize> groessen = kunst::Symbol().availableSizes();
    for (int g : {16, 32, 256}) EXPECT_TRUE(groessen.contains(QSize(g, g))) << g;
    const QImage gross = kunst::Symbol().pixmap(256, 256).toImage();
    EXPECT_EQ(qAlpha(gross.pixel(0, 0)), 0);
    EXPECT_GT(qAlpha(gross.pixel(128, 128)), 200);
}

TEST(KunstBrett, CowPicturesHaveTransparentCornersAndASolidFigure) {
    for (int i = 0; i < 9; ++i) {
        const QImage b = Bild(kunst::Kuh(i));
        for (QPoint ecke : {QPoint(0, 0), QPoint(33, 0), QPoint(0, 45), QPoint(33, 45)})
            EXPECT_EQ(qAlpha(b.pixel(ecke)), 0)
                << "picture " << i << " corner " << ecke.x() << "," << ecke.y();
        int deckend = 0;
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x) deckend += qAlpha(b.pixel(x, y)) > 200;
        // The threshold is 34 * 46 / 5 = 312 pixels, so a nearly empty picture with clear corners
        // still fails.
        EXPECT_GT(deckend, b.width() * b.height() / 5) << "picture " << i;
    }
}

TEST(KunstBrett, CowLookingLeftIsTheMirrorOfTheCowLookingRight) {
    // Pictures 2k and 2k + 1 form a pair, which covers 0 to 7. Picture 8 has no partner and is
    // left out here.
    for (int k = 0; k < 4; ++k) {
        const QImage rechts = Bild(kunst::Kuh(2 * k));
        const QImage links = Bild(kunst::Kuh(2 * k + 1));
        EXPECT_EQ(links, rechts.mirrored(true, false)) << "team " << k;
        // A symmetrical cow would pass the mirror check as well, so the two pictures must also
        // differ.
        EXPECT_NE(links, rechts) << "team " << k << ": the cow must look one way";
    }
}

// Saturated pixels are sorted by the nearest team hue: red, orange, yellow, blue.
int Teamklasse(QRgb p) {
    const QColor c = QColor::fromRgba(p);
    // Faint, pale or dark pixels are dropped first. This also removes greys, for which Qt reports
    // hue -1.
    if (c.alpha() < 200 || c.hsvSaturation() < 150 || c.value() < 120) return -1;
    static constexpr std::array<int, 4> farbtoene{0, 32, 53, 225};
    int beste = -1;
    int abstand = 1000;
    for (int t = 0; t < 4; ++t) {
        int d = std::abs(c.hsvHue() - farbtoene[static_cast<std::size_t>(t)]);
        // Hue is a circle, so the shorter way round counts: hue 350 is 350 from red's 0 one way
        // but only 10 the other, and goes to class 0.
        d = std::min(d, 360 - d);
        if (d < abstand) abstand = d, beste = t;
    }
    // A hue more than 15 degrees from every team hue belongs to no team. Hue 42 is 10 from orange
    // and 11 from yellow and becomes 1; hue 120 gives -1.
    return abstand <= 15 ? beste : -1;
}

TEST(KunstBrett, EachCowPairIsDominatedByItsOwnTeamColour) {
    for (int k = 0; k < 4; ++k) {
        for (int i : {2 * k, 2 * k + 1}) {
            const QImage b = Bild(kunst::Kuh(i));
            std::array<int, 4> zaehler{};
            int deckend = 0;
            for (int y = 0; y < b.height(); ++y) {
                for (int x = 0; x < b.width(); ++x) {
                    deckend += qAlpha(b.pixel(x, y)) > 200;
                    const int t = Teamklasse(b.pixel(x, y));
                    if (t >= 0) ++zaehler[static_cast<std::size_t>(t)];
                }
            }
            const auto groesste = std::max_element(zaehler.begin(), zaehler.end());
            EXPECT_EQ(groesste - zaehler.begin(), k) << "picture " << i;
            // Being the most frequent team hue is not enough; it must also fill over two fifths of
            // the solid pixels.
            EXPECT_GT(*groesste, deckend * 2 / 5) << "picture " << i;
        }
    }
}

// A neighbouring pair of grid cells and the pixel halfway between their ovals.
struct Paar {
    int a, b;
    QPoint mitte;
};

std::vector<Paar> NachbarPaare() {
    std::vector<Paar> paare;
    for (int r = 0; r < Zeilen; ++r) {
        for (int c = 0; c < Spalten; ++c) {
            // Cells are 45 by 51 pixels apart and their ovals 34 by 46. That leaves gaps of 11
            // pixels sideways and 5 downwards, whose middles lie at x + 39 and y + 48.
            const int x = 158 + 45 * c, y = 125 + 51 * r, n = c + Spalten * r;
            // Looking only right and down yields each pair once, with a < b: 90 sideways and 88
            // downward pairs.
            if (c + 1 < Spalten) paare.push_back({n, n + 1, QPoint(x + 39, y + 23)});
            if (r + 1 < Zeilen) paare.push_back({n, n + Spalten, QPoint(x + 17, y + 48)});
        }
    }
    return paare;
}

// The fence rails are wood: clearly red over green over blue, unlike grass or lane.
bool Holz(const QImage& b, QPoint p) {
    const QColor c = b.pixelColor(p);
    // Both steps must be large: (148, 96, 36) has steps 52 and 60 and counts as wood, while the
    // meadow's (0, 200, 0) fails on the first.
    return c.red() - c.green() >= 45 && c.green() - c.blue() >= 45;
}

Verbindung TafelDes(const weidefehde::Spiel& s) {
    // The lambda holds a reference, so the game must outlive it, and later changes to the table
    // show up in its answers. Only a's list is searched, so a link entered only at b is not found.
    return [&s](int a, int b) {
        const auto& n = s.Weide[static_cast<std::size_t>(a)].Nachbar;
        return std::find(n.begin(), n.end(), b) != n.end();
    };
}

void PruefeZaeune(const Verbindung& verbunden, const std::string& wer) {
    const QImage b = Bild(kunst::Weide(verbunden));
    for (const Paar& p : NachbarPaare()) {
        // The same predicate draws the picture and sets the expectation, so both a missing fence
        // and a surplus one fail.
        const bool offen = verbunden(p.a, p.b);
        EXPECT_EQ(Holz(b, p.mitte), !offen) << wer << ": between " << p.a << " and " << p.b
                                            << (offen ? " a lane" : " a fence") << " was expected";
    }
}

TEST(KunstBrett, PastureFencesEveryNeighbourPairTheLinkTableLeavesUnlinked) {
    weidefehde::KopflosOberflaeche ui;
    weidefehde::Spiel s(ui);
    ui.Verbinden(s);
    // The table is read only after FormCreate, since the check is about the board it builds.
    s.FormCreate(false);
    PruefeZaeune(TafelDes(s), "board as built");
}

TEST(KunstBrett, PastureFencesFollowThePredicateNotAFixedDrawing) {
    struct Fall {
        std::string name;
        Verbindung verbunden;
    };
    const std::vector<Fall> faelle{
        {"everything linked", [](int, int) { return true; }},
        {"nothing linked", [](int, int) { return false; }},
        {"only rows linked", [](int a, int b) { return b == a + 1; }},
    };
    for (const Fall& f : faelle) PruefeZaeune(f.verbunden, f.name);
}

TEST(KunstBrett, OpeningTheGateRemovesTheFenceBetween50And61) {
    weidefehde::KopflosOberflaeche ui;
    weidefehde::Spiel s(ui);
    ui.Verbinden(s);
    s.FormCreate(false);
    const QPoint tor(158 + 45 * 6 + 17, 125 + 51 * 4 + 48);
    EXPECT_TRUE(Holz(Bild(kunst::Weide(TafelDes(s))), tor));
    s.Weide[50].Nachbar[2] = 61;
    s.Weide[61].Nachbar[1] = 50;
    EXPECT_FALSE(Holz(Bild(kunst::Weide(TafelDes(s))), tor));
}

TEST(KunstBrett, PastureBandsMatchTheWindowColoursAtTheEdges) {
    const QImage b = Bild(kunst::Weide([](int, int) { return true; }));
    for (int x : {0, 799}) {
        EXPECT_EQ(b.pixelColor(x, 92), QColor(0x5C, 0xC9, 0xFF)) << x;
        EXPECT_EQ(b.pixelColor(x, 93), QColor(0x94, 0x60, 0x24)) << x;
    }
    // The open meadow right of the grid is mostly the window's own green.
    int gruen = 0, alle = 0;
    for (int y = 200; y < 360; ++y)
        for (int x = 660; x < 790; ++x, ++alle) gruen += b.pixelColor(x, y) == QColor(0, 200, 0);
    EXPECT_GT(gruen, alle * 3 / 4);
}

TEST(KunstBrett, EventFieldIsAYellowOval) {
    const QImage b = Bild(kunst::Weide([](int, int) { return true; }));
    int gelb = 0;
    for (int y = 380; y < 426; ++y) {
        for (int x = 428; x < 462; ++x) {
            const QColor c = b.pixelColor(x, y);
            gelb += c.red() > 220 && c.green() > 180 && c.blue() < 120;
        }
    }
    EXPECT_GT(gelb, 34 * 46 / 3);
}

} // namespace
