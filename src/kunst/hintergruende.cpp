// Backgrounds of the victory, speed and instructions windows. Each one is a
// rounded panel on a transparent ground; the windows cut themselves to it and
// draw their own labels on top, so the places of those labels stay calm.
#include "formen.h"
#include "kuhfigur.h"
#include "kunst.h"

#include <QConicalGradient>
#include <QCoreApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <random>

namespace weidefehde::kunst {

namespace {

const QColor Umriss(30, 24, 20);

QPen Stift(const QColor& c, qreal breite) {
    return QPen(c, breite, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Gives the panel's outline as a path, inset by rand on each side, for use as fill, clip and
// border. For 480 x 400 and rand 2 it starts at (2, 2) and measures 476 x 396. A pen spreads half
// its width to either side, so rand must be at least half the border's width.
QPainterPath Tafel(QSizeF groesse, qreal rand, qreal radius) {
    QPainterPath pfad;
    pfad.addRoundedRect(QRectF(QPointF(rand, rand), groesse - QSizeF(2 * rand, 2 * rand)), radius,
                        radius);
    return pfad;
}

qreal Bogen(qreal grad) {
    return grad * std::numbers::pi / 180;
}

// A black-and-white cow's head facing the viewer, in a box of about 60 x 52
// around its centre (scaled by the caller).
void KuhKopf(QPainter& p) {
    // Horns and ears come first, so that the head laid over them hides their roots. s is -1 for
    // the left side and 1 for the right; multiplying x and the angles by it mirrors the shape
    // about x = 0.
    p.setPen(Stift(Umriss, 1.5));
    p.setBrush(QColor(236, 222, 180));
    for (int s : {-1, 1}) {
        QPainterPath horn;
        horn.moveTo(s * 10, -20);
        horn.quadTo(s * 22, -22, s * 24, -32);
        horn.quadTo(s * 18, -24, s * 8, -14);
        horn.closeSubpath();
        p.drawPath(horn);
        p.save();
        p.translate(s * 22, -10);
        p.rotate(s * 20);
        p.setBrush(QColor(245, 185, 185));
        p.drawEllipse(QRectF(-9, -4.5, 18, 9));
        p.restore();
        p.setBrush(QColor(236, 222, 180));
    }
    QPainterPath kopf;
    kopf.addRoundedRect(QRectF(-17, -24, 34, 44), 15, 17);
    p.setBrush(Qt::white);
    p.drawPath(kopf);
    // The spots reach past the head and are cut to its shape. setClipPath replaces the clip the
    // caller had set, so save and restore are needed to hand that one back.
    p.save();
    p.setClipPath(kopf);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(35, 35, 40));
    p.drawEllipse(QRectF(2, -30, 22, 18));
    p.drawEllipse(QRectF(-24, -2, 14, 14));
    p.restore();
    // The spots have covered the inner half of the head's outline, so it is drawn again without a
    // fill.
    p.setBrush(Qt::NoBrush);
    p.drawPath(kopf);
    p.setBrush(QColor(250, 185, 195));
    p.drawEllipse(QRectF(-16, 4, 32, 20));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(190, 90, 110));
    p.drawEllipse(QRectF(-9, 10, 4, 4));
    p.drawEllipse(QRectF(5, 10, 4, 4));
    for (int s : {-1, 1}) {
        p.setBrush(Qt::white);
        p.setPen(Stift(Umriss, 1.0));
        p.drawEllipse(QPointF(s * 8, -8), 4.5, 5);
        p.setPen(Qt::NoPen);
        p.setBrush(Umriss);
        p.drawEllipse(QPointF(s * 7, -7), 2.2, 2.6);
    }
}

// Stacks three ellipses upwards from fuss, the bottom centre, with b as the full width. They reach
// h, 1.75 h and 2.4 h above the foot, and each upper one dips 0.2 h into the one below, so no gap
// shows. With b = 40, h is 10.4 and the heap is about 25 high.
void Fladen(QPainter& p, QPointF fuss, qreal b) {
    const qreal h = b * 0.26;
    p.setPen(Stift(QColor(50, 30, 12), 1.2));
    p.setBrush(QColor(92, 58, 26));
    p.drawEllipse(QRectF(fuss.x() - b / 2, fuss.y() - h, b, h));
    p.setBrush(QColor(112, 72, 34));
    p.drawEllipse(QRectF(fuss.x() - b * 0.36, fuss.y() - h * 1.75, b * 0.72, h * 0.95));
    p.setBrush(QColor(128, 86, 42));
    p.drawEllipse(QRectF(fuss.x() - b * 0.21, fuss.y() - h * 2.4, b * 0.42, h * 0.85));
}

// Sets a blade every 3.5 units while x stays below bis, so 14 to 160 gives 42 blades. The
// generator is taken by reference: a second strip continues its number sequence instead of
// repeating the first.
void Gras(QPainter& p, qreal von, qreal bis, qreal boden, std::minstd_rand& zufall) {
    std::uniform_real_distribution<qreal> hoehe(6, 14), neigung(-4, 4);
    for (qreal x = von; x < bis; x += 3.5) {
        p.setPen(Stift(QColor(50 + static_cast<int>(x) % 40, 130, 40), 1.4));
        p.drawLine(QPointF(x, boden), QPointF(x + neigung(zufall), boden - hoehe(zufall)));
    }
}

// Petals and centre cover the upper end of the stem, which starts at m. Neighbouring petals are
// about 0.77 r apart and 1.1 r wide, so they overlap into a closed ring.
void Gaensebluemchen(QPainter& p, QPointF m, qreal r) {
    p.setPen(Stift(QColor(60, 140, 50), 1.2));
    p.drawLine(m, m + QPointF(0, r * 3));
    p.setPen(Stift(QColor(200, 200, 200), 0.6));
    p.setBrush(Qt::white);
    for (int i = 0; i < 8; ++i) {
        const qreal w = i * std::numbers::pi / 4;
        p.drawEllipse(m + QPointF(r * std::cos(w), r * std::sin(w)), r * 0.55, r * 0.55);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 200, 30));
    p.drawEllipse(m, r * 0.6, r * 0.6);
}

// Index 0 victory, 1 speed, 2 instructions. Emptied before the application
// goes, since pixmaps must not outlive it.
std::map<int, std::array<QPixmap, 3>>& Vorrat() {
    // Indexing with a new scale step creates three null pixmaps, and null means "not painted yet"
    // to the functions at the end. References into a std::map survive the adding of other entries,
    // so a caller can hold one while it paints.
    static std::map<int, std::array<QPixmap, 3>> vorrat;
    // The static initialiser registers the cleanup once, on the first call; Qt runs it while the
    // application object is being destroyed. The inner lambda must stay without captures, because
    // qAddPostRoutine takes a plain function pointer.
    static const bool aufraeumen = [] {
        qAddPostRoutine([] { Vorrat().clear(); });
        return true;
    }();
    (void)aufraeumen;
    return vorrat;
}

// ---- victory ----------------------------------------------------------------

void Pokal(QPainter& p, QPointF m) {
    QLinearGradient gold(m.x() - 30, 0, m.x() + 30, 0);
    gold.setColorAt(0, QColor(200, 140, 20));
    gold.setColorAt(0.4, QColor(255, 230, 120));
    gold.setColorAt(1, QColor(180, 120, 10));
    p.setPen(Stift(QColor(120, 70, 0), 1.8));
    p.setBrush(Qt::NoBrush);
    // handles
    p.setPen(Stift(QColor(120, 70, 0), 6));
    p.drawArc(QRectF(m.x() - 40, m.y() - 36, 24, 26), 90 * 16, 180 * 16);
    p.drawArc(QRectF(m.x() + 16, m.y() - 36, 24, 26), 270 * 16, 180 * 16);
    p.setPen(Stift(QColor(240, 200, 80), 3));
    p.drawArc(QRectF(m.x() - 40, m.y() - 36, 24, 26), 90 * 16, 180 * 16);
    p.drawArc(QRectF(m.x() + 16, m.y() - 36, 24, 26), 270 * 16, 180 * 16);
    // cup, stem and base
    QPainterPath becher;
    becher.moveTo(m.x() - 30, m.y() - 42);
    becher.lineTo(m.x() + 30, m.y() - 42);
    becher.cubicTo(m.x() + 30, m.y() - 8, m.x() + 14, m.y() + 2, m.x() + 5, m.y() + 4);
    becher.lineTo(m.x() + 5, m.y() + 16);
    becher.lineTo(m.x() + 16, m.y() + 24);
    becher.lineTo(m.x() - 16, m.y() + 24);
    becher.lineTo(m.x() - 5, m.y() + 16);
    becher.lineTo(m.x() - 5, m.y() + 4);
    becher.cubicTo(m.x() - 14, m.y() + 2, m.x() - 30, m.y() - 8, m.x() - 30, m.y() - 42);
    p.setPen(Stift(QColor(120, 70, 0), 1.8));
    p.setBrush(gold);
    p.drawPath(becher);
    p.setBrush(QColor(120, 60, 30));
    p.drawRoundedRect(QRectF(m.x() - 22, m.y() + 24, 44, 12), 3, 3);
    p.setBrush(QColor(255, 220, 110));
    p.drawRoundedRect(QRectF(m.x() - 12, m.y() + 27, 24, 6), 2, 2);
    p.setBrush(QColor(255, 250, 200));
    p.setPen(Stift(QColor(150, 90, 0), 1.2));
    p.drawPath(Stern(QPointF(m.x(), m.y() - 24), 11, 5, 5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 150));
    p.drawEllipse(QRectF(m.x() - 22, m.y() - 38, 7, 22));
}

void Rosette(QPainter& p, QPointF m, qreal r) {
    // two ribbon tails, then a pleated ring, then the calm centre for the cow
    p.setPen(Stift(QColor(120, 20, 30), 1.2));
    p.setBrush(QColor(210, 40, 50));
    for (int s : {-1, 1}) {
        p.drawPolygon(QPolygonF({m + QPointF(s * 6, r * 0.6), m + QPointF(s * 20, r + 20),
                                 m + QPointF(s * 12, r + 14), m + QPointF(s * 4, r + 22),
                                 m + QPointF(-s * 4, r * 0.6)}));
    }
    QPainterPath falten;
    const int n = 28;
    // Even steps lie at r - 5 and odd ones at r, which makes 14 pleats. n must stay even, or the
    // last point, i = n, would miss the radius of the first and leave a jag in the ring.
    for (int i = 0; i <= n; ++i) {
        const qreal w = i * 2 * std::numbers::pi / n;
        const qreal rr = (i % 2) ? r : r - 5;
        const QPointF q = m + QPointF(rr * std::cos(w), rr * std::sin(w));
        if (i == 0)
            falten.moveTo(q);
        else
            falten.lineTo(q);
    }
    p.setBrush(QColor(240, 190, 40));
    p.setPen(Stift(QColor(150, 100, 0), 1.2));
    p.drawPath(falten);
    QRadialGradient innen(m, r - 6);
    innen.setColorAt(0, QColor(255, 255, 245));
    innen.setColorAt(1, QColor(255, 240, 190));
    p.setBrush(innen);
    p.drawEllipse(m, r - 7, r - 7);
}

// Works in base units of 480 x 400; skala goes to Pixmapleinwand and nowhere else. The layers go
// from back to front: ground, rays, streamers, confetti, sheet, cup and rosette, border.
QPixmap SiegMalen(qreal skala) {
    const QSize groesse(480, 400);
    QPixmap bild = intern::Pixmapleinwand(groesse, skala);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath tafel = Tafel(groesse, 2, 26);
    QLinearGradient grund(0, 0, 0, 400);
    grund.setColorAt(0, QColor(255, 244, 196));
    grund.setColorAt(1, QColor(255, 220, 140));
    p.setPen(Qt::NoPen);
    p.setBrush(grund);
    p.drawPath(tafel);
    // The clip cuts rays and confetti at the rounded corners. The border waits until after the
    // restore, because the clip would cut off the outer half of its pen, which is 4 wide on a path
    // 2 units from the edge.
    p.save();
    p.setClipPath(tafel);

    // faint rays from the cup
    const QPointF mitte(86, 62);
    p.setBrush(QColor(255, 255, 255, 90));
    // Steps of two leave every second 15 degree sector empty, which gives 12 rays. Their length of
    // 700 exceeds the distance to the farthest corner, about 519, so their ends lie outside the
    // panel.
    for (int i = 0; i < 24; i += 2) {
        const qreal a = Bogen(i * 15.0), b = Bogen((i + 1) * 15.0);
        p.drawPolygon(QPolygonF({mitte, mitte + QPointF(700 * std::cos(a), 700 * std::sin(a)),
                                 mitte + QPointF(700 * std::cos(b), 700 * std::sin(b))}));
    }

    // the light sheet under the statistics and the game time
    const QRectF blatt(14, 110, 452, 280);
    // The confetti loop drops pieces that touch rosette or pokal and makes those touching titel
    // faint. Cup and rosette are painted at fixed points further down; moving one there means
    // moving its rectangle here.
    const QRectF titel(160, 16, 228, 92);
    const QRectF rosette(374, 8, 86, 102);
    const QRectF pokal(36, 10, 104, 98);
    std::minstd_rand zufall(7);
    std::uniform_real_distribution<qreal> x(4, 476), y(4, 396), winkel(0, 180), laenge(4, 9);
    const std::array<QColor, 6> bunt{QColor(230, 40, 60),  QColor(40, 120, 230),
                                     QColor(40, 180, 80),  QColor(250, 170, 0),
                                     QColor(180, 60, 200), QColor(0, 190, 200)};
    // curly streamers in the upper corners
    for (int k = 0; k < 4; ++k) {
        QPainterPath band;
        // Two bands hang at x 10 and 22, two at 448 and 462. Eight bows of 13 units end at y 104,
        // just above the sheet at 110. A quadratic curve reaches half the offset of its control
        // point, so the 9 gives a swing of 4.5.
        const qreal x0 = (k < 2) ? 10 + k * 12 : 448 + (k - 2) * 14;
        band.moveTo(x0, 0);
        for (int i = 1; i <= 8; ++i) {
            const qreal yy = i * 13.0;
            band.quadTo(x0 + ((i % 2) ? 9 : -9), yy - 6.5, x0, yy);
        }
        p.setBrush(Qt::NoBrush);
        p.setPen(Stift(bunt[(k + 2) % bunt.size()], 3));
        p.drawPath(band);
    }
    // confetti everywhere; only a breath of it where the window writes, and the
    // sheet laid over the table lets it show through just faintly
    for (int i = 0; i < 420; ++i) {
        // All four numbers are drawn before the continue, so a dropped piece uses up as many as a
        // painted one, and changing a reserved area leaves the other pieces where they were.
        const QPointF q(x(zufall), y(zufall));
        const qreal w = winkel(zufall), l = laenge(zufall);
        QColor farbe = bunt[i % bunt.size()];
        // A square reaching l each way holds the piece at any angle, since half its diagonal is
        // about 0.54 l.
        const QRectF umfang(q - QPointF(l, l), q + QPointF(l, l));
        if (rosette.intersects(umfang) || pokal.intersects(umfang)) continue;
        if (titel.intersects(umfang)) farbe.setAlpha(60);
        p.save();
        p.translate(q);
        p.rotate(w);
        p.setPen(Qt::NoPen);
        p.setBrush(farbe);
        // As 3 divides the 6 colours, the dots get just bunt[0] and bunt[3], and the strips the
        // other four.
        if (i % 3 == 0)
            p.drawEllipse(QPointF(0, 0), l * 0.35, l * 0.35);
        else
            p.drawRect(QRectF(-l / 2, -l / 5, l, l / 2.5));
        p.restore();
    }
    p.setPen(Stift(QColor(200, 150, 40), 1.5));
    p.setBrush(QColor(255, 253, 245, 225));
    p.drawRoundedRect(blatt, 14, 14);
    p.setPen(Stift(QColor(230, 200, 120), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(blatt.adjusted(4, 4, -4, -4), 11, 11);

    // Cup and rosette follow the sheet: the rosette's ribbon tips reach y 113 and so overlap the
    // sheet's upper edge at 110.
    Pokal(p, QPointF(88, 64));
    Rosette(p, QPointF(417, 55), 36);
    p.restore();

    // festive double border
    p.setBrush(Qt::NoBrush);
    p.setPen(Stift(QColor(170, 30, 40), 4));
    p.drawPath(tafel);
    p.setPen(Stift(QColor(230, 180, 40), 1.5));
    p.drawPath(Tafel(groesse, 7, 22));
    return bild;
}

// ---- speed ------------------------------------------------------------------

void Schnecke(QPainter& p, QPointF fuss) {
    QPainterPath koerper;
    koerper.moveTo(fuss + QPointF(-20, 0));
    koerper.quadTo(fuss + QPointF(-22, -6), fuss + QPointF(-12, -6));
    koerper.lineTo(fuss + QPointF(14, -6));
    koerper.quadTo(fuss + QPointF(20, -8), fuss + QPointF(20, -16));
    koerper.quadTo(fuss + QPointF(26, -16), fuss + QPointF(26, -8));
    koerper.quadTo(fuss + QPointF(26, 0), fuss + QPointF(16, 0));
    koerper.closeSubpath();
    p.setPen(Stift(QColor(120, 90, 40), 1.2));
    p.setBrush(QColor(220, 190, 120));
    p.drawPath(koerper);
    p.drawLine(fuss + QPointF(21, -15), fuss + QPointF(19, -24));
    p.drawLine(fuss + QPointF(24, -15), fuss + QPointF(27, -23));
    p.setBrush(Umriss);
    p.drawEllipse(fuss + QPointF(19, -24), 1.4, 1.4);
    p.drawEllipse(fuss + QPointF(27, -23), 1.4, 1.4);
    // the shell, a spiral
    p.setPen(Stift(QColor(110, 60, 20), 1.4));
    p.setBrush(QColor(200, 120, 50));
    p.drawEllipse(fuss + QPointF(-2, -14), 11, 10);
    QPainterPath spirale;
    // Each step turns 0.45 radians and moves 0.2 inwards, from radius 9 to 1, which makes almost
    // three turns. The factor 0.9 flattens the spiral to suit the 11 x 10 shell.
    for (int i = 0; i <= 40; ++i) {
        const qreal w = i * 0.45;
        const qreal r = 9.0 - i * 0.2;
        const QPointF q = fuss + QPointF(-2 + r * std::cos(w), -14 + r * 0.9 * std::sin(w));
        if (i == 0)
            spirale.moveTo(q);
        else
            spirale.lineTo(q);
    }
    p.setBrush(Qt::NoBrush);
    p.drawPath(spirale);
}

void Stier(QPainter& p, QPointF fuss) {
    // speed lines behind it
    p.setPen(Stift(QColor(80, 110, 170, 160), 1.5));
    for (int i = 0; i < 3; ++i) {
        const qreal y = fuss.y() - 20 + i * 7;
        p.drawLine(QPointF(fuss.x() - 36 + i * 3, y), QPointF(fuss.x() - 26, y));
    }
    // a heavy body with a hump, short strong legs, the head low for charging
    QPainterPath s;
    // The body is put together from overlapping parts around the origin and moved to fuss at the
    // end. The default odd-even rule would turn the overlaps into holes, hence the winding fill.
    // simplified() then merges the parts into one outline, so the pen draws no seams inside the
    // body.
    s.setFillRule(Qt::WindingFill);
    s.addEllipse(QRectF(-26, -27, 32, 17));
    s.addEllipse(QRectF(-10, -32, 20, 20));
    s.addEllipse(QRectF(4, -24, 14, 13));
    s.addRect(QRectF(-23, -16, 5.5, 12));
    s.addRect(QRectF(-15, -15, 5.5, 11));
    s.addRect(QRectF(-5, -16, 5.5, 12));
    s.addRect(QRectF(2, -16, 5.5, 11));
    const QPainterPath umriss = s.simplified().translated(fuss);
    p.setPen(Stift(QColor(60, 20, 10), 1.2));
    p.setBrush(QColor(120, 55, 30));
    p.drawPath(umriss);
    // hooves, tail with its tuft, muzzle
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 25, 15));
    // These offsets and the width 5.5 repeat the leg boxes above; a leg moved there needs its hoof
    // moved here.
    for (qreal hx : {-23.0, -15.0, -5.0, 2.0})
        p.drawRect(QRectF(fuss.x() + hx, fuss.y() - 6, 5.5, 3));
    p.setBrush(Qt::NoBrush);
    p.setPen(Stift(QColor(60, 20, 10), 1.4));
    QPainterPath schwanz;
    schwanz.moveTo(fuss + QPointF(-25, -22));
    schwanz.quadTo(fuss + QPointF(-32, -20), fuss + QPointF(-31, -10));
    p.drawPath(schwanz);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 20, 10));
    p.drawEllipse(fuss + QPointF(-31, -9), 2, 3);
    p.setPen(Stift(QColor(60, 20, 10), 1.0));
    p.setBrush(QColor(210, 150, 130));
    p.drawEllipse(QRectF(fuss.x() + 11, fuss.y() - 19, 9, 8));
    p.setPen(Stift(QColor(230, 190, 60), 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(fuss.x() + 13, fuss.y() - 13, 5, 5), 180 * 16, 180 * 16);
    // two horns pointing forward
    p.setPen(Stift(QColor(90, 80, 60), 1.0));
    p.setBrush(QColor(245, 235, 205));
    for (qreal dx : {0.0, 4.0}) {
        QPainterPath horn;
        horn.moveTo(fuss + QPointF(6 + dx, -22));
        horn.quadTo(fuss + QPointF(12 + dx, -32), fuss + QPointF(19 + dx, -29));
        horn.quadTo(fuss + QPointF(13 + dx, -28), fuss + QPointF(10 + dx, -21));
        horn.closeSubpath();
        p.drawPath(horn);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(fuss + QPointF(10, -20), 2, 2);
    p.setBrush(QColor(200, 0, 0));
    p.drawEllipse(fuss + QPointF(10.5, -20), 1.1, 1.1);
    // snorting
    p.setBrush(QColor(255, 255, 255, 220));
    p.drawEllipse(fuss + QPointF(24, -12), 3, 2);
    p.drawEllipse(fuss + QPointF(28, -15), 2, 1.5);
}

void Tacho(QPainter& p, QPointF m, qreal r) {
    // a faint dial from green (slow) over yellow to red (fast)
    // the conical gradient runs counter-clockwise, so it starts at the red end
    QConicalGradient farbe(m, -30);
    farbe.setColorAt(0, QColor(230, 40, 30, 90));
    farbe.setColorAt(0.33, QColor(240, 220, 40, 90));
    farbe.setColorAt(0.667, QColor(60, 200, 60, 90));
    farbe.setColorAt(1, QColor(60, 200, 60, 90));
    p.setPen(QPen(QBrush(farbe), 14, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    // The negative span runs clockwise, from 210 degrees over the top to -30. The flat cap ends
    // the band exactly at these angles.
    p.drawArc(QRectF(m.x() - r, m.y() - r, 2 * r, 2 * r), 210 * 16, -240 * 16);
    p.setPen(Stift(QColor(40, 60, 120, 90), 2));
    for (int i = 0; i <= 12; ++i) {
        // Thirteen marks stand 20 degrees apart, with longer ones at 210, 150, 90, 30 and -30. The
        // sine is negated because the painter's y grows downwards. Marks end at r - 9, clear of
        // the band, whose inner edge is at r - 7.
        const qreal a = Bogen(210 - i * 20.0);
        const qreal innen = (i % 3 == 0) ? r - 26 : r - 18;
        p.drawLine(m + QPointF(innen * std::cos(a), -innen * std::sin(a)),
                   m + QPointF((r - 9) * std::cos(a), -(r - 9) * std::sin(a)));
    }
    const qreal zeiger = Bogen(25);
    p.setPen(Stift(QColor(200, 20, 20, 90), 4));
    p.drawLine(m, m + QPointF((r - 20) * std::cos(zeiger), -(r - 20) * std::sin(zeiger)));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 60, 120, 90));
    p.drawEllipse(m, 7, 7);
}

QPixmap SpeedMalen(qreal skala) {
    const QSize groesse(200, 320);
    QPixmap bild = intern::Pixmapleinwand(groesse, skala);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath tafel = Tafel(groesse, 2, 20);
    QLinearGradient grund(0, 0, 0, 320);
    grund.setColorAt(0, QColor(235, 245, 255));
    grund.setColorAt(1, QColor(185, 212, 245));
    p.setPen(Qt::NoPen);
    p.setBrush(grund);
    p.drawPath(tafel);
    p.save();
    p.setClipPath(tafel);
    // wind streaks at both sides
    p.setPen(Stift(QColor(255, 255, 255, 200), 2));
    // The remainders stagger the ends of the streaks without random numbers. The right row sits 12
    // lower, half the spacing, and so falls between the streaks on the left.
    for (int i = 0; i < 9; ++i) {
        const qreal y = 64 + i * 24;
        p.drawLine(QPointF(8 + (i % 3) * 3, y), QPointF(26 + (i % 2) * 4, y));
        p.drawLine(QPointF(174 - (i % 2) * 4, y + 12), QPointF(192 - (i % 3) * 3, y + 12));
    }
    Tacho(p, QPointF(100, 168), 92);
    // a track along the bottom, from the snail to the bull
    p.setPen(Stift(QColor(120, 170, 90), 2));
    p.drawLine(QPointF(10, 311), QPointF(190, 311));
    Schnecke(p, QPointF(28, 310));
    Stier(p, QPointF(168, 310));
    p.restore();
    p.setBrush(Qt::NoBrush);
    p.setPen(Stift(QColor(30, 50, 110), 3));
    p.drawPath(tafel);
    p.setPen(Stift(QColor(255, 255, 255, 200), 1.2));
    p.drawPath(Tafel(groesse, 6, 16));
    return bild;
}

// ---- instructions -----------------------------------------------------------

void Feder(QPainter& p, QPointF spitze) {
    // an ink pot with a quill standing in it
    p.setPen(Stift(Umriss, 1.3));
    p.setBrush(QColor(40, 50, 80));
    p.drawRoundedRect(QRectF(spitze.x() - 14, spitze.y() - 18, 28, 20), 5, 5);
    p.setBrush(QColor(20, 25, 40));
    p.drawRect(QRectF(spitze.x() - 8, spitze.y() - 23, 16, 6));
    // The quill is drawn upright with its lower end at the origin, and the turn by -50 leans it to
    // the left: its tip (0, -40) lands about 31 left and 26 up. For the call with (590, 48) it
    // runs from (592, 26) to about (561, 0).
    p.save();
    p.translate(spitze + QPointF(2, -22));
    p.rotate(-50);
    QPainterPath fahne;
    fahne.moveTo(0, 0);
    fahne.cubicTo(-9, -14, -8, -30, 0, -40);
    fahne.cubicTo(6, -28, 8, -14, 0, 0);
    p.setBrush(QColor(250, 250, 245));
    p.setPen(Stift(QColor(120, 110, 100), 1.0));
    p.drawPath(fahne);
    p.drawLine(QPointF(0, 2), QPointF(0, -38));
    for (int i = 1; i < 6; ++i) {
        p.drawLine(QPointF(0, -i * 6.0), QPointF(-5, -i * 6.0 - 5));
        p.drawLine(QPointF(0, -i * 6.0), QPointF(4, -i * 6.0 - 5));
    }
    p.restore();
}

QPixmap AnleitungMalen(qreal skala) {
    const QSize groesse(640, 480);
    QPixmap bild = intern::Pixmapleinwand(groesse, skala);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath tafel = Tafel(groesse, 2, 22);
    QRadialGradient papier(QPointF(320, 240), 420);
    papier.setColorAt(0, QColor(252, 244, 218));
    papier.setColorAt(0.7, QColor(242, 226, 184));
    papier.setColorAt(1, QColor(222, 196, 140));
    p.setPen(Qt::NoPen);
    p.setBrush(papier);
    p.drawPath(tafel);
    p.save();
    p.setClipPath(tafel);
    // paper fibres and two old coffee rings
    std::minstd_rand zufall(11);
    std::uniform_real_distribution<qreal> x(0, 640), y(0, 480), d(-6, 6);
    for (int i = 0; i < 500; ++i) {
        const QPointF q(x(zufall), y(zufall));
        p.setPen(Stift(i % 2 ? QColor(160, 120, 60, 40) : QColor(255, 255, 240, 90), 0.8));
        p.drawLine(q, q + QPointF(d(zufall), d(zufall) * 0.4));
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(Stift(QColor(150, 100, 40, 45), 3));
    p.drawEllipse(QPointF(500, 27), 17, 16);

    // a cow peeking in at the top left, its hoof prints leading to the title
    p.save();
    // These calls act on the head in reverse order: it is turned, shrunk to 0.78 and then moved.
    // Translating first keeps the target point (50, 33) free of scale and turn.
    p.translate(50, 33);
    p.scale(0.78, 0.78);
    p.rotate(-8);
    KuhKopf(p);
    p.restore();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 80, 40, 110));
    for (int i = 0; i < 7; ++i) {
        const QPointF tritt(96 + i * 22, (i % 2) ? 20 : 32);
        p.drawEllipse(tritt + QPointF(-2.6, 0), 2.2, 3.6);
        p.drawEllipse(tritt + QPointF(2.6, 0), 2.2, 3.6);
    }
    Feder(p, QPointF(590, 48));
    // a meadow at the foot of the page, left of the buttons, and a cow pat right of them
    Gras(p, 14, 160, 474, zufall);
    Gaensebluemchen(p, QPointF(40, 452), 4);
    Gaensebluemchen(p, QPointF(96, 458), 3.5);
    Gaensebluemchen(p, QPointF(140, 450), 4);
    Gras(p, 480, 626, 474, zufall);
    Fladen(p, QPointF(560, 470), 40);
    p.setPen(Stift(QColor(120, 120, 130, 170), 1.5));
    for (int i = -1; i <= 1; ++i) {
        QPainterPath dampf;
        dampf.moveTo(560 + i * 8, 450);
        dampf.cubicTo(556 + i * 8, 446, 564 + i * 8, 442, 560 + i * 8, 438);
        p.drawPath(dampf);
    }
    p.restore();

    p.setBrush(Qt::NoBrush);
    p.setPen(Stift(QColor(110, 70, 30), 3));
    p.drawPath(tafel);
    p.setPen(Stift(QColor(150, 100, 50), 1));
    p.drawPath(Tafel(groesse, 7, 18));
    return bild;
}

} // namespace

// A scale of zero or less gives a null pixmap and leaves the cache untouched. Otherwise the
// picture is painted on the first request for its step and taken from the cache afterwards. Scales
// with the same Stufe share one picture, painted with the skala that came first.
QPixmap SiegHintergrund(qreal skala) {
    if (skala <= 0) return {};
    QPixmap& bild = Vorrat()[intern::Stufe(skala)][0];
    if (bild.isNull()) bild = SiegMalen(skala);
    return bild;
}

// Same steps as SiegHintergrund; the slot number must match the list given at Vorrat.
QPixmap SpeedHintergrund(qreal skala) {
    if (skala <= 0) return {};
    QPixmap& bild = Vorrat()[intern::Stufe(skala)][1];
    if (bild.isNull()) bild = SpeedMalen(skala);
    return bild;
}

QPixmap AnleitungHintergrund(qreal skala) {
    if (skala <= 0) return {};
    QPixmap& bild = Vorrat()[intern::Stufe(skala)][2];
    if (bild.isNull()) bild = AnleitungMalen(skala);
    return bild;
}

} // namespace weidefehde::kunst
