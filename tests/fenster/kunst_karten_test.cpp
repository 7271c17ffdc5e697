// The event cards, the OK bar and the window backgrounds: sizes, see-through
// corners, and that every card is a picture of its own.
#include "kunst.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace weidefehde::kunst;

constexpr int Karten = 11;

struct Bild {
    std::string name;
    std::function<QPixmap()> malen;
    QSize groesse;
};

std::vector<Bild> AlleBilder() {
    std::vector<Bild> bilder;
    for (int n = 0; n < Karten; ++n)
        bilder.push_back({"Ereigniskarte" + std::to_string(n), [n] { return Ereigniskarte(n); },
                          QSize(320, 200)});
    bilder.push_back({"OKBalken", [] { return OKBalken(); }, QSize(320, 35)});
    bilder.push_back({"SiegHintergrund", [] { return SiegHintergrund(); }, QSize(480, 400)});
    bilder.push_back({"SpeedHintergrund", [] { return SpeedHintergrund(); }, QSize(200, 320)});
    bilder.push_back(
        {"AnleitungHintergrund", [] { return AnleitungHintergrund(); }, QSize(640, 480)});
    return bilder;
}

QImage Argb(const QPixmap& p) {
    return p.toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST(KunstKarten, EveryPictureHasItsSizeAndOnlyItsRoundedShapeIsOpaque) {
    for (const Bild& b : AlleBilder()) {
        SCOPED_TRACE(b.name);
        const QImage bild = Argb(b.malen());
        ASSERT_EQ(bild.size(), b.groesse);
        const int r = bild.width() - 1, u = bild.height() - 1;
        for (const QPoint ecke : {QPoint(0, 0), QPoint(r, 0), QPoint(0, u), QPoint(r, u)})
            EXPECT_EQ(qAlpha(bild.pixel(ecke)), 0) << ecke.x() << "," << ecke.y();
        EXPECT_EQ(qAlpha(bild.pixel(bild.width() / 2, bild.height() / 2)), 255);
        // the outline is drawn: the middle of the left edge is not see-through
        EXPECT_GT(qAlpha(bild.pixel(2, bild.height() / 2)), 128);
    }
}

TEST(KunstKarten, CrashCardIsDarkBlueWhereTheOthersAreWhite) {
    // a spot of bare card between the title and the text, away from every picture
    const QPoint grund(8, 80);
    for (int n = 0; n < Karten; ++n) {
        SCOPED_TRACE(n);
        const QColor c = QColor::fromRgba(Argb(Ereigniskarte(n)).pixel(grund));
        if (n == 3) {
            EXPECT_LT(c.lightness(), 100);
            EXPECT_GT(c.blue(), c.red() + 80);
        } else {
            EXPECT_EQ(c, QColor(Qt::white));
        }
    }
}

TEST(KunstKarten, NoTwoCardsLookAlikeAndTheirTextAndPictureAreaIsPainted) {
    std::vector<QImage> karten;
    for (int n = 0; n < Karten; ++n) karten.push_back(Argb(Ereigniskarte(n)));
    for (int a = 0; a < Karten; ++a) {
        for (int b = a + 1; b < Karten; ++b) EXPECT_NE(karten[a], karten[b]) << a << " / " << b;
        // text and picture leave marks: the lower and the upper right part are not blank
        const QImage text = karten[a].copy(16, 104, 288, 88);
        const QImage bild = karten[a].copy(200, 6, 110, 94);
        for (const QImage& teil : {text, bild}) {
            const QRgb grund = teil.pixel(0, 0);
            int anders = 0;
            for (int y = 0; y < teil.height(); ++y)
                for (int x = 0; x < teil.width(); ++x) anders += teil.pixel(x, y) != grund;
            EXPECT_GT(anders, 300) << "card " << a;
        }
    }
}

TEST(KunstKarten, OkBarIsWhiteInsideWithSeeThroughRoundEnds) {
    const QImage balken = Argb(OKBalken());
    EXPECT_EQ(QColor::fromRgba(balken.pixel(160, 17)), QColor(Qt::white));
    // round ends: just inside the bounding box at the top and bottom corners
    for (const QPoint ende : {QPoint(3, 3), QPoint(316, 3), QPoint(3, 31), QPoint(316, 31)})
        EXPECT_EQ(qAlpha(balken.pixel(ende)), 0) << ende.x() << "," << ende.y();
    for (const QPoint rund : {QPoint(2, 6), QPoint(317, 28)})
        EXPECT_EQ(qAlpha(balken.pixel(rund)), 0) << "ends are round, not square";
    EXPECT_GT(qAlpha(balken.pixel(2, 17)), 128) << "outline at the left end";
}

TEST(KunstKarten, PicturesAreCachedAndUnknownCardsAreEmpty) {
    EXPECT_EQ(Ereigniskarte(4).cacheKey(), Ereigniskarte(4).cacheKey());
    EXPECT_EQ(OKBalken().cacheKey(), OKBalken().cacheKey());
    EXPECT_EQ(SiegHintergrund().cacheKey(), SiegHintergrund().cacheKey());
    for (int n : {-1, Karten}) {
        const QImage leer = Argb(Ereigniskarte(n));
        ASSERT_EQ(leer.size(), QSize(320, 200));
        EXPECT_EQ(qAlpha(leer.pixel(160, 100)), 0);
    }
}

// Writes docs/ereigniskarten.png: all cards in a 4 x 3 grid, the OK bar in
// the last cell. Runs only when WEIDEFEHDE_DOCS names the output directory.
TEST(KunstKarten, DocsSheetOfAllCards) {
    const QString ziel = qEnvironmentVariable("WEIDEFEHDE_DOCS");
    if (ziel.isEmpty()) GTEST_SKIP() << "set WEIDEFEHDE_DOCS to write the picture";
    constexpr int luecke = 10;
    QImage blatt(4 * 320 + 5 * luecke, 3 * 200 + 4 * luecke, QImage::Format_ARGB32);
    blatt.fill(QColor(70, 150, 60));
    QPainter p(&blatt);
    for (int i = 0; i < 12; ++i) {
        const QPoint ort(luecke + (i % 4) * (320 + luecke), luecke + (i / 4) * (200 + luecke));
        if (i < Karten)
            p.drawPixmap(ort, Ereigniskarte(i));
        else
            p.drawPixmap(ort + QPoint(0, (200 - 35) / 2), OKBalken());
    }
    p.end();
    ASSERT_TRUE(QDir().mkpath(ziel));
    EXPECT_TRUE(blatt.save(QDir(ziel).filePath("ereigniskarten.png")));
}

} // namespace
