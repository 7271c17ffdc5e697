// On a dense screen the art is painted for the screen's pixels, not scaled up.
#include "kunst.h"

#include <QImage>

#include <gtest/gtest.h>

#include <functional>

namespace weidefehde {
namespace {

// Pixels whose colour differs from both neighbours' average: edges that an
// upscaled picture blurs away.
int Kanten(const QImage& bild) {
    int n = 0;
    for (int y = 0; y < bild.height(); ++y) {
        for (int x = 1; x + 1 < bild.width(); x += 2) {
            const QRgb a = bild.pixel(x - 1, y), b = bild.pixel(x, y);
            if (std::abs(qGray(a) - qGray(b)) > 60) ++n;
        }
    }
    return n;
}

TEST(ZugangSkala, JedesBildGibtEsInDoppelterPixeldichteMitGleicherGroesse) {
    struct Fall {
        const char* name;
        std::function<QPixmap(qreal)> bild;
        QSize groesse;
    };
    const Fall faelle[] = {
        {"Kuh 0", [](qreal s) { return kunst::Kuh(0, s); }, {34, 46}},
        {"Kuh 7", [](qreal s) { return kunst::Kuh(7, s); }, {34, 46}},
        {"Fladen", [](qreal s) { return kunst::Kuh(8, s); }, {34, 46}},
        {"Weide", [](qreal s) { return kunst::Weide({}, s); }, {800, 600}},
        {"Zaun", [](qreal s) { return kunst::Zaun(s); }, {46, 28}},
        {"Quarantaene", [](qreal s) { return kunst::Quarantaene(s); }, {120, 93}},
        {"Titel", [](qreal s) { return kunst::Titel(s); }, {300, 150}},
        {"Karte", [](qreal s) { return kunst::Ereigniskarte(4, s); }, {320, 200}},
        {"OK", [](qreal s) { return kunst::OKBalken(s); }, {320, 35}},
        {"Sieg", [](qreal s) { return kunst::SiegHintergrund(s); }, {480, 400}},
        {"Speed", [](qreal s) { return kunst::SpeedHintergrund(s); }, {200, 320}},
        {"Anleitung", [](qreal s) { return kunst::AnleitungHintergrund(s); }, {640, 480}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QPixmap einfach = f.bild(1);
        const QPixmap doppelt = f.bild(2);
        EXPECT_EQ(einfach.size(), f.groesse);
        EXPECT_EQ(einfach.devicePixelRatio(), 1.0);
        EXPECT_EQ(doppelt.size(), f.groesse * 2);
        EXPECT_EQ(doppelt.devicePixelRatio(), 2.0);
        EXPECT_EQ(doppelt.deviceIndependentSize(), QSizeF(f.groesse));
        // Painted anew, not blown up: the sharp picture has hard edges the
        // smoothly upscaled one lacks.
        const QImage hoch = einfach.toImage().scaled(f.groesse * 2, Qt::IgnoreAspectRatio,
                                                     Qt::SmoothTransformation);
        EXPECT_GT(Kanten(doppelt.toImage()), Kanten(hoch)) << "upscaled";
    }
}

} // namespace
} // namespace weidefehde
