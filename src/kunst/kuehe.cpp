/*
 * Draws small cows in four team colours and a steaming pile with vector shapes, and hands them out
 * as pixmaps by index and scale. A request is checked, turned into a key of scale step and index,
 * and looked up in a static map; only on a miss is the picture painted. Painting happens on a
 * transparent image whose device pixel ratio carries the scale, so the drawing code works in fixed
 * logical units on a 34 by 46 canvas. Within each picture the order of the draw calls is the depth
 * order, since later shapes cover earlier ones.
 */
#include "kuhfigur.h"
#include "kunst.h"

#include <QImage>
#include <QPainterPath>

#include <array>
#include <map>
#include <optional>

namespace weidefehde::kunst {

namespace intern {

// The mask wraps the team number into the four table entries, so 5 gives the colour of team 1 and
// no value can index out of range.
QColor Teamfarbe(int t) {
    static constexpr std::array<QRgb, 4> farben{0xF01010, 0xFF8C00, 0xFFE000, 0x1850FF};
    return QColor::fromRgb(farben[static_cast<std::size_t>(t & 3)]);
}

QColor Teamschatten(int t) {
    static constexpr std::array<QRgb, 4> farben{0xA80000, 0xC05A00, 0xC8A000, 0x0830B0};
    return QColor::fromRgb(farben[static_cast<std::size_t>(t & 3)]);
}

// Paints one cow facing right in logical units at the painter's current origin. The outer save and
// restore pair gives the caller its pen, brush and render hints back.
void KuhMalen(QPainter& p, int team) {
    const QColor farbe = Teamfarbe(team);
    const QColor schatten = Teamschatten(team);
    const QColor kontur(45, 28, 18);
    const QColor rosa(255, 170, 185);
    const QPen stift(kontur, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);

    p.save();
    p.setRenderHint(QPainter::Antialiasing);

    // Tail first so the body overlaps its root.
    QPainterPath schwanz;
    schwanz.moveTo(5, 22);
    schwanz.cubicTo(1, 24, 2.5, 30, 2.2, 34);
    // The same path is stroked twice: the 2.4 wide dark stroke shows about 0.55 on either side of
    // the 1.3 wide coloured one and so becomes the outline.
    p.setPen(QPen(kontur, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(schwanz);
    p.setPen(QPen(schatten, 1.3, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(schwanz);
    p.setPen(stift);
    p.setBrush(QColor(70, 40, 20));
    p.drawEllipse(QPointF(2.4, 35.2), 1.7, 2.3);

    // Far legs darker, near legs in the team colour; hooves dark.
    auto bein = [&](double x, const QColor& c) {
        // Legs start at y 31 while the body reaches down to 35.5, so the body painted later hides
        // their upper ends.
        p.setPen(stift);
        p.setBrush(c);
        p.drawRoundedRect(QRectF(x, 31, 4, 12.5), 1.5, 1.5);
        p.setBrush(QColor(60, 50, 45));
        p.drawRoundedRect(QRectF(x - 0.2, 41.5, 4.4, 3), 1.0, 1.0);
    };
    bein(9.5, schatten);
    bein(24, schatten);
    bein(5.5, farbe);
    bein(19.5, farbe);

    // Udder between the hind legs.
    p.setPen(stift);
    p.setBrush(rosa);
    p.drawEllipse(QRectF(10, 33, 7, 5.5));
    p.drawLine(QPointF(11.8, 38.2), QPointF(11.8, 39.6));
    p.drawLine(QPointF(15.2, 38.2), QPointF(15.2, 39.6));

    // Body with white patches; the team colour keeps the larger share.
    const QRectF rumpf(3, 18, 25, 17.5);
    QPainterPath koerper;
    koerper.addRoundedRect(rumpf, 7.5, 7.5);
    p.setPen(stift);
    p.setBrush(farbe);
    p.drawPath(koerper);
    p.save();
    // The clip is needed because the belly shade reaches y 41 and would otherwise spill over the
    // legs and udder. The restore below lifts it again.
    p.setClipPath(koerper);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 250));
    QPainterPath fleck1;
    fleck1.moveTo(7, 21);
    fleck1.cubicTo(11, 19, 14, 22, 13, 25);
    fleck1.cubicTo(12, 28, 8, 28.5, 7, 26.5);
    fleck1.cubicTo(5.5, 25, 5, 22, 7, 21);
    p.drawPath(fleck1);
    QPainterPath fleck2;
    fleck2.moveTo(18, 28);
    fleck2.cubicTo(21, 26.5, 24, 28, 23.5, 30.5);
    fleck2.cubicTo(23, 33, 19, 33.5, 17.5, 31.5);
    fleck2.cubicTo(16.5, 30, 16.5, 28.5, 18, 28);
    p.drawPath(fleck2);
    // A soft shade along the belly gives the body some volume.
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawEllipse(QRectF(1, 31, 29, 10));
    p.restore();
    // Patches and shade have covered the inner half of the outline, so it is stroked once more
    // without a fill.
    p.setBrush(Qt::NoBrush);
    p.drawPath(koerper);

    // Horns behind the head.
    p.setPen(stift);
    p.setBrush(QColor(250, 238, 200));
    QPainterPath horn1;
    horn1.moveTo(23, 10);
    horn1.cubicTo(21, 8, 20.5, 5, 22, 2.5);
    horn1.cubicTo(22.8, 5, 24, 7, 25.5, 8.5);
    horn1.closeSubpath();
    p.drawPath(horn1);
    QPainterPath horn2;
    horn2.moveTo(28.5, 8.5);
    horn2.cubicTo(30, 7, 31, 5, 30.8, 2.5);
    horn2.cubicTo(32.5, 5, 32.5, 8, 30.5, 10.5);
    horn2.closeSubpath();
    p.drawPath(horn2);

    // Ear pointing backwards.
    p.save();
    // Moves the origin to the ear's root, so both ellipses extend to negative x and turn together.
    // With y pointing down, the -20 degrees lower the tip slightly.
    p.translate(20.5, 12);
    p.rotate(-20);
    p.setBrush(farbe);
    p.drawEllipse(QRectF(-4, -1.8, 6, 3.6));
    p.setPen(Qt::NoPen);
    p.setBrush(rosa);
    p.drawEllipse(QRectF(-3, -0.9, 3.8, 1.8));
    p.restore();

    // Head with a pink muzzle.
    p.setPen(stift);
    p.setBrush(farbe);
    p.drawEllipse(QRectF(20.5, 7.5, 11.5, 14));
    p.setBrush(rosa);
    p.drawEllipse(QRectF(24.5, 15, 9, 7.5));
    p.setPen(Qt::NoPen);
    p.setBrush(kontur);
    p.drawEllipse(QPointF(30.6, 17.8), 0.8, 1.0);
    p.drawEllipse(QPointF(27.9, 18.1), 0.7, 0.9);
    // Eye.
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(26.8, 12.2), 1.9, 2.0);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(27.4, 12.4), 1.0, 1.1);
    p.restore();
}

// Allocates b by h logical units in physical pixels: 34 by 46 at scale 1.5 becomes 51 by 69. The
// fill is required, as a new QImage holds uninitialised pixels.
QImage Leinwand(int b, int h, qreal skala, QImage::Format format) {
    QImage bild(qRound(b * skala), qRound(h * skala), format);
    bild.setDevicePixelRatio(skala);
    bild.fill(Qt::transparent);
    return bild;
}

QPixmap Pixmapleinwand(QSize groesse, qreal skala) {
    QPixmap bild(groesse * skala);
    bild.setDevicePixelRatio(skala);
    bild.fill(Qt::transparent);
    return bild;
}

// Turns the scale into whole percent, 1.25 into 125, so that map keys compare as integers rather
// than as floating-point values.
int Stufe(qreal skala) {
    return qRound(skala * 100);
}

} // namespace intern

namespace {

QImage KuhfladenMalen(qreal skala) {
    QImage bild = intern::Leinwand(34, 46, skala);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    const QPen kontur(QColor(50, 28, 10), 1.0);

    // Three coils, the lowest widest, each with a light rim on top.
    const std::array<QRectF, 4> ringe{QRectF(3, 35, 28, 9.5), QRectF(6.5, 30, 21, 8.5),
                                      QRectF(10, 25.5, 14, 7.5), QRectF(14, 22, 6.5, 5.5)};
    for (const QRectF& r : ringe) {
        p.setPen(kontur);
        p.setBrush(QColor(115, 70, 28));
        p.drawEllipse(r);
        p.setPen(QPen(QColor(170, 115, 55), 1.2, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arc angles in sixteenths of a degree from three o'clock, anticlockwise.
        // Starting at 40 and spanning 100 ends at 140, which centres the rim on the top at 90.
        p.drawArc(r.adjusted(2, 1, -2, -1), 40 * 16, 100 * 16);
    }

    // Steam rising in three wobbly wisps.
    for (int i = 0; i < 3; ++i) {
        const double x = 10 + 7 * i;
        // The middle wisp starts higher because the top coil below it already reaches up to y 22.
        const double unten = i == 1 ? 19 : 23;
        QPainterPath dampf;
        dampf.moveTo(x, unten);
        dampf.cubicTo(x - 3, unten - 4, x + 3, unten - 7, x, unten - 11);
        dampf.cubicTo(x - 3, unten - 14, x + 2.5, unten - 17, x, unten - 20);
        p.setPen(QPen(QColor(255, 255, 255, 230), 1.8, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(dampf);
    }
    return bild;
}

QImage KuhBild(int index, qreal skala) {
    if (index == 8) return KuhfladenMalen(skala);
    QImage bild = intern::Leinwand(34, 46, skala);
    {
        // The inner block ends the painter before the image is mirrored or returned.
        QPainter p(&bild);
        intern::KuhMalen(p, index / 2);
    }
    // Even indices face right, odd ones left: index 5 is team 2, mirrored.
    return index % 2 == 1 ? bild.mirrored(true, false) : bild;
}

} // namespace

QPixmap Kuh(int index, qreal skala) {
    // Indices 0 to 7 are cows, 8 is the pile; anything else, or a scale that isn't positive,
    // yields a null pixmap.
    if (index < 0 || index > 8 || skala <= 0) return {};
    // Images, not pixmaps, are kept: they may outlive the application object.
    static std::map<std::pair<int, int>, QImage> ablage;
    const auto schluessel = std::make_pair(intern::Stufe(skala), index);
    auto it = ablage.find(schluessel);
    if (it == ablage.end()) it = ablage.emplace(schluessel, KuhBild(index, skala)).first;
    return QPixmap::fromImage(it->second);
}

} // namespace weidefehde::kunst
