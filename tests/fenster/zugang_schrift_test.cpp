// Bold Comic Neue, the stand-in for Comic Sans MS, must really be drawn bold.
#include "anleitung.h"
#include "credits.h"
#include "gestartet.h"
#include "speed.h"
#include "spielerfarbe.h"

#include <QFontInfo>
#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

#include <cstdlib>

namespace weidefehde {
namespace {

// Pixels that differ clearly from the label's background (its top left pixel).
int Tinte(QWidget* w) {
    const QImage bild = w->grab().toImage();
    const QRgb grund = bild.pixel(0, 0);
    int n = 0;
    for (int y = 0; y < bild.height(); ++y) {
        for (int x = 0; x < bild.width(); ++x) {
            const QRgb p = bild.pixel(x, y);
            if (std::abs(qRed(p) - qRed(grund)) + std::abs(qGreen(p) - qGreen(grund)) +
                    std::abs(qBlue(p) - qBlue(grund)) >
                150)
                ++n;
        }
    }
    return n;
}

TEST(ZugangSchrift, FetteComicBeschriftungenHabenSichtbarMehrTinteAlsNormale) {
    Gestartet g(1);
    const std::vector<QLabel*> beschriftungen{
        g.p.fmSpielerfarbe->bfSpieler, g.p.fmSpielerfarbe->bfName,
        g.p.fmSpielerfarbe->bfFarbe,   g.p.fmSpielerfarbe->bfSpielertyp,
        g.p.fmSpeed->bfSpeed,          g.p.fmAnleitung->bfAnleitung,
        g.brett().bfCredits,           g.brett().bfKuhportal,
        g.p.fmCredits->bfVersion,      g.p.fmCredits->bfLink_Kuhportal};
    for (QLabel* l : beschriftungen) {
        SCOPED_TRACE(l->text().toStdString());
        const QFont fett = l->font();
        ASSERT_TRUE(fett.bold());
        ASSERT_EQ(QFontInfo(fett).family(), "Comic Neue");
        const int mitFett = Tinte(l);
        QFont normal = fett;
        normal.setBold(false);
        l->setFont(normal);
        const int ohneFett = Tinte(l);
        l->setFont(fett);
        // Comic Neue Bold has strokes about half again as wide as the regular cut.
        EXPECT_GT(mitFett * 10, ohneFett * 11) << mitFett << " vs " << ohneFett;
    }
}

} // namespace
} // namespace weidefehde
