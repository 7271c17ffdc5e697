// The eleven event cards and the OK bar. Every card picture is drawn into a
// 112 x 94 box at the top right of the card, in its own function.
#include "formen.h"
#include "kuhfigur.h"
#include "kunst.h"
#include "uebersetzen.h"
#include "worte.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>
#include <cmath>
#include <map>
#include <numbers>

namespace weidefehde::kunst {

namespace {

// Paints the pixmaps for the event cards and the OK bar on demand and keeps them in a store, one
// set per scale step. A request goes through Ereigniskarte, which checks its arguments and looks
// in the store; on a miss KarteMalen lays down frame, title, picture and fitted text in that
// order. One card number selects the picture function, the wording, the crash layout and the store
// slot, so these must stay in step. The picture functions share nothing but the painter, whose pen
// and brush they leave changed.
constexpr int Breite = 320;
constexpr int Hoehe = 200;
// On the 320 x 200 card this box ends at x = 310 and y = 100, two units above the text box. Its
// top left corner is the origin for the pictures; nothing clips them to the box, so a picture may
// reach past it.
const QRectF Bildfeld(198, 6, 112, 94);
const QRectF Textfeld(16, 102, 288, 92);

const QColor Umriss(30, 24, 20);

// Round caps and joins keep sharp corners, such as those of stars and horns, from growing long
// spikes under a thick pen, and give short strokes soft ends.
QPen Stift(const QColor& c, qreal breite) {
    return QPen(c, breite, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Families are tried in the order given, so the later names are fallbacks. The size is set in
// pixels, not points, which keeps the lettering independent of the screen's DPI and gives
// TextEinpassen a valid pixelSize() to count down from.
QFont Schrift(const QStringList& familien, int pixel, bool fett = true) {
    QFont f;
    f.setFamilies(familien);
    f.setPixelSize(pixel);
    f.setBold(fett);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

QFont Comic(int pixel) {
    return Schrift({"Comic Sans MS", "Comic Neue"}, pixel);
}
QFont Verdana(int pixel) {
    return Schrift({"Verdana", "DejaVu Sans"}, pixel);
}
QFont Schreibmaschine(int pixel) {
    return Schrift({"Courier New", "Liberation Mono", "DejaVu Sans Mono"}, pixel);
}

// Shrinks the font until the text fits the box, so no line is ever cut.
void TextEinpassen(QPainter& p, const QRectF& feld, const QString& text, QFont f, int flags) {
    // Tries whole pixel sizes from the font's own downwards and stops at the first that fits. A 19
    // pixel font is tested at 19, 18, 17 and so on; 8 is the last size tried and is then used as
    // it is. The font is a copy, so the caller's stays unchanged.
    for (int px = f.pixelSize(); px > 7; --px) {
        f.setPixelSize(px);
        // Measured with the same flags that drawText gets below, otherwise the measured and the
        // drawn layout could differ. The flags passed in this file hold no word wrap, so lines
        // break just where the text itself has a line break.
        const QRectF noetig = QFontMetricsF(f).boundingRect(feld, flags, text);
        if (noetig.width() <= feld.width() && noetig.height() <= feld.height()) break;
    }
    p.setFont(f);
    p.drawText(feld, flags, text);
}

// A text as one outline path, scaled to fit the box (keeps the aspect).
QPainterPath WortPfad(const QString& wort, const QFont& f, const QRectF& feld) {
    QPainterPath pfad;
    pfad.addText(0, 0, f, wort);
    const QRectF b = pfad.boundingRect();
    // The smaller ratio wins, so the word touches the box in one direction and is centred in the
    // other. A word of 100 x 20 in a box of 84 x 22 gives 0.84 and 1.1, hence 0.84. The word needs
    // visible glyphs, because its width and height are divisors here.
    const qreal s = std::min(feld.width() / b.width(), feld.height() / b.height());
    QTransform t;
    // QTransform applies the call written last first: the word's centre moves to the origin, is
    // scaled there, and then goes to the centre of the box. In another order the scaling would
    // also shift the word.
    t.translate(feld.center().x(), feld.center().y());
    t.scale(s, s);
    t.translate(-b.center().x(), -b.center().y());
    return t.map(pfad);
}

// A four-pointed sparkle whose inner radius is 0.3 of the outer one. It leaves the painter without
// a pen and with c as the brush, so a caller that goes on drawing outlines has to set its pen
// again.
void Funkeln(QPainter& p, QPointF m, qreal r, const QColor& c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(Stern(m, r, r * 0.3, 4));
}

// A steaming heap: three stacked rings, darker at the bottom.
void Fladen(QPainter& p, QPointF fuss, qreal b) {
    // Everything scales with the width b, and fuss is the middle of the bottom edge. For b = 40, h
    // is 10.4 and the curl ends 2.9 h, about 30 units, above the foot; leave that much room when
    // placing a heap.
    const qreal h = b * 0.26;
    // Listed from the bottom up, because a later ring is painted over the one before it.
    // Neighbours overlap by 0.2 h: the middle ring ends 0.8 h above the foot, while the lowest
    // reaches up to 1.0 h.
    const std::array<QRectF, 3> ringe{
        QRectF(fuss.x() - b / 2, fuss.y() - h, b, h),
        QRectF(fuss.x() - b * 0.36, fuss.y() - h * 1.75, b * 0.72, h * 0.95),
        QRectF(fuss.x() - b * 0.21, fuss.y() - h * 2.4, b * 0.42, h * 0.85),
    };
    const std::array<QColor, 3> farben{QColor(92, 58, 26), QColor(112, 72, 34),
                                       QColor(128, 86, 42)};
    p.setPen(Stift(QColor(50, 30, 12), 1.4));
    for (int i = 0; i < 3; ++i) {
        p.setBrush(farben[i]);
        p.drawEllipse(ringe[i]);
    }
    // the little curl on top
    QPainterPath spitze;
    spitze.moveTo(fuss.x() - b * 0.06, fuss.y() - h * 2.3);
    spitze.quadTo(fuss.x() + b * 0.02, fuss.y() - h * 3.2, fuss.x() + b * 0.1, fuss.y() - h * 2.9);
    p.setBrush(Qt::NoBrush);
    p.drawPath(spitze);
    p.setPen(Stift(QColor(190, 150, 100, 170), 1.2));
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. Starting
    // at 100 degrees and running on for 60 puts the highlight on the upper left of the ring.
    p.drawArc(ringe[1].adjusted(4, 2, -4, -2), 100 * 16, 60 * 16);
    p.drawArc(ringe[0].adjusted(5, 2, -5, -2), 100 * 16, 50 * 16);
}

// Three wisps, 8 units apart, rise from unten by hoehe. The two control points lie 5 units to
// either side of the wisp's line, which bends it into an S that ends straight above its start.
void Dampf(QPainter& p, QPointF unten, qreal hoehe) {
    p.setBrush(Qt::NoBrush);
    p.setPen(Stift(QColor(140, 140, 150, 200), 2.0));
    for (int i = -1; i <= 1; ++i) {
        const qreal x = unten.x() + i * 8;
        QPainterPath w;
        w.moveTo(x, unten.y());
        w.cubicTo(x - 5, unten.y() - hoehe * 0.33, x + 5, unten.y() - hoehe * 0.66, x,
                  unten.y() - hoehe);
        p.drawPath(w);
    }
}

// The wings come first so that the body, centred on m, covers their inner ends.
void Fliege(QPainter& p, QPointF m) {
    p.setPen(Stift(QColor(60, 60, 60), 0.8));
    p.setBrush(QColor(200, 220, 255, 200));
    p.drawEllipse(QRectF(m.x() - 4, m.y() - 4, 4, 3));
    p.drawEllipse(QRectF(m.x(), m.y() - 4, 4, 3));
    p.setBrush(QColor(20, 20, 20));
    p.drawEllipse(m, 2.0, 1.6);
}

// ---- the pictures, one per event -------------------------------------------

void BildIrreKuh(QPainter& p) {
    // Painted from back to front: the head hides the inner ends of horns and ears, the muzzle lies
    // over the head, and the tongue hangs over the mouth. Paired parts are mirrored about x = 56,
    // the middle of the 112 wide box, by the factor s of -1 or 1.
    const QColor fell(250, 248, 240);
    const QColor fleck(120, 70, 36);
    // horns
    p.setPen(Stift(Umriss, 1.6));
    p.setBrush(QColor(236, 222, 180));
    for (int s : {-1, 1}) {
        QPainterPath horn;
        horn.moveTo(56 + s * 14, 20);
        horn.quadTo(56 + s * 34, 20, 56 + s * 40, 2);
        horn.quadTo(56 + s * 30, 12, 56 + s * 20, 12);
        horn.closeSubpath();
        p.drawPath(horn);
    }
    // ears
    for (int s : {-1, 1}) {
        // The ear is drawn around its own centre, so the shift and the turn must be undone before
        // the next one, or they would add up. The sign in the angle makes both outer tips droop.
        p.save();
        p.translate(56 + s * 32, 32);
        p.rotate(s * 20);
        p.setBrush(QColor(230, 170, 160));
        p.drawEllipse(QRectF(-11, -5, 22, 10));
        p.restore();
    }
    // head with spots
    QPainterPath kopf;
    kopf.addRoundedRect(QRectF(30, 12, 52, 60), 24, 26);
    p.setBrush(fell);
    p.drawPath(kopf);
    p.save();
    // The spots reach past the head on purpose, the left one starting at x = 24 while the head
    // starts at 30; the clip cuts them off along its edge. The restore that follows lifts the clip
    // and brings back the outline pen.
    p.setClipPath(kopf);
    p.setPen(Qt::NoPen);
    p.setBrush(fleck);
    p.drawEllipse(QRectF(24, 40, 20, 22));
    p.drawEllipse(QRectF(70, 12, 18, 16));
    p.restore();
    p.setBrush(Qt::NoBrush);
    // The head is outlined a second time, without a fill, because the spots have painted over the
    // inner half of the first outline.
    p.drawPath(kopf);
    // wild tuft of hair
    QPainterPath schopf;
    schopf.moveTo(42, 16);
    const std::array<QPointF, 6> zacken{QPointF(40, 2),  QPointF(50, 12), QPointF(54, 0),
                                        QPointF(60, 12), QPointF(70, 3),  QPointF(68, 17)};
    for (const QPointF& z : zacken) schopf.lineTo(z);
    schopf.closeSubpath();
    p.setBrush(fleck);
    p.drawPath(schopf);
    // muzzle with the open mouth
    p.setBrush(QColor(240, 160, 170));
    p.drawEllipse(QRectF(32, 52, 48, 28));
    p.setBrush(QColor(90, 30, 40));
    p.drawEllipse(QRectF(42, 58, 6, 5));
    p.drawEllipse(QRectF(64, 58, 6, 5));
    p.drawEllipse(QRectF(46, 66, 22, 11));
    // the long tongue, hanging out and curling
    QPainterPath zunge;
    zunge.moveTo(50, 72);
    zunge.cubicTo(46, 84, 52, 94, 64, 92);
    zunge.cubicTo(74, 90, 76, 82, 70, 80);
    zunge.cubicTo(66, 80, 66, 86, 62, 85);
    zunge.cubicTo(58, 84, 60, 76, 62, 72);
    zunge.closeSubpath();
    p.setBrush(QColor(226, 30, 40));
    p.drawPath(zunge);
    p.setPen(Stift(QColor(150, 10, 20), 1.0));
    p.drawLine(QPointF(56, 75), QPointF(57, 86));
    // bulging yellow eyes, red veins, pupils looking apart
    const std::array<QPointF, 2> augen{QPointF(44, 38), QPointF(69, 36)};
    const std::array<QPointF, 2> pupillen{QPointF(47, 33), QPointF(65, 42)};
    for (int i = 0; i < 2; ++i) {
        QRadialGradient g(augen[i] - QPointF(3, 3), 14);
        g.setColorAt(0, QColor(255, 255, 170));
        g.setColorAt(1, QColor(240, 200, 0));
        p.setPen(Stift(Umriss, 1.6));
        p.setBrush(g);
        p.drawEllipse(augen[i], 12, 12);
        p.setPen(Stift(QColor(210, 30, 20), 0.9));
        for (int a = 0; a < 360; a += 60) {
            // Six veins per eye, 60 degrees apart, run from radius 11, just inside the rim of 12,
            // to radius 6. The extra 0.3 radians at the inner end slants them, and the shift of 20
            // degrees for the second eye keeps the two patterns from matching.
            const qreal w = (a + 20 * i) * std::numbers::pi / 180;
            const QPointF rand = augen[i] + QPointF(11 * std::cos(w), 11 * std::sin(w));
            const QPointF innen = augen[i] + QPointF(6 * std::cos(w + 0.3), 6 * std::sin(w + 0.3));
            p.drawLine(rand, innen);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawEllipse(pupillen[i], 3.2, 3.2);
        p.setBrush(Qt::white);
        p.drawEllipse(pupillen[i] - QPointF(1, 1), 1.0, 1.0);
    }
    // a drop of drool
    p.setPen(Stift(QColor(80, 130, 200), 0.8));
    p.setBrush(QColor(170, 210, 255));
    p.drawEllipse(QRectF(74, 80, 5, 7));
}

void BildFladen(QPainter& p) {
    // Steam goes down before its heap, so the heap covers the lower ends of the wisps and they
    // seem to rise from behind it.
    Dampf(p, QPointF(58, 30), 22);
    Fladen(p, QPointF(58, 56), 44);
    Dampf(p, QPointF(28, 66), 16);
    Dampf(p, QPointF(86, 66), 16);
    Fladen(p, QPointF(28, 90), 46);
    Fladen(p, QPointF(86, 90), 46);
    Fliege(p, QPointF(14, 34));
    Fliege(p, QPointF(100, 28));
}

void BildZaun(QPainter& p) {
    // grass
    p.setPen(Stift(QColor(40, 120, 30), 1.5));
    for (int x = 2; x < 110; x += 5) {
        // The remainder varies the tip heights without a random source, so a repaint gives the
        // same grass: x = 2 ends at 84 + 14 % 6 = 86, x = 7 at 84 + 49 % 6 = 85.
        p.drawLine(QPointF(x, 93), QPointF(x - 2, 84 + (x * 7) % 6));
        p.drawLine(QPointF(x + 2, 93), QPointF(x + 4, 86 + (x * 5) % 5));
    }
    const QColor holz(170, 118, 62);
    const QColor maserung(120, 78, 38);
    // the rail behind, then the posts
    p.setPen(Stift(Umriss, 1.5));
    p.setBrush(holz);
    p.drawRect(QRectF(8, 26, 96, 11));
    p.setPen(Stift(maserung, 0.8));
    p.drawLine(QPointF(12, 30), QPointF(60, 31));
    p.drawLine(QPointF(40, 34), QPointF(100, 33));
    for (qreal x : {16.0, 82.0}) {
        QPainterPath pfahl;
        pfahl.moveTo(x, 14);
        pfahl.lineTo(x + 7, 6);
        pfahl.lineTo(x + 14, 14);
        pfahl.lineTo(x + 14, 92);
        pfahl.lineTo(x, 92);
        pfahl.closeSubpath();
        // Pen and brush are set anew for each post, since the grain and the nail at the end of the
        // previous round have changed both.
        p.setPen(Stift(Umriss, 1.5));
        p.setBrush(holz);
        p.drawPath(pfahl);
        p.setPen(Stift(maserung, 0.8));
        p.drawLine(QPointF(x + 4, 18), QPointF(x + 4, 88));
        p.drawLine(QPointF(x + 9, 24), QPointF(x + 10, 80));
        p.drawEllipse(QPointF(x + 7, 60), 1.5, 3);
        // nails of the rail
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 60, 60));
        // The nail sits in the middle of the post, which is 14 wide, and at half the height of the
        // rail: 26 + 11 / 2 = 31.5.
        p.drawEllipse(QPointF(x + 7, 31.5), 1.4, 1.4);
    }
    // two sagging barbed wires
    for (qreal y : {54.0, 72.0}) {
        QPainterPath draht;
        draht.moveTo(0, y);
        // The control point lies 7 below the ends, so the wire itself sags by half of that, 3.5
        // units, at its middle.
        draht.quadTo(56, y + 7, 112, y);
        p.setPen(Stift(QColor(90, 90, 100), 1.4));
        p.setBrush(Qt::NoBrush);
        p.drawPath(draht);
        p.setPen(Stift(QColor(70, 70, 80), 1.1));
        // The barbs are placed by their share of the wire's length, so they follow the sag. The
        // steps run 0.08, 0.22 up to 0.92, which makes seven crosses; the next value, 1.06, ends
        // the loop.
        for (qreal t = 0.08; t < 1.0; t += 0.14) {
            const QPointF q = draht.pointAtPercent(t);
            p.drawLine(q + QPointF(-2.5, -2.5), q + QPointF(2.5, 2.5));
            p.drawLine(q + QPointF(-2.5, 2.5), q + QPointF(2.5, -2.5));
        }
    }
    // a tuft of cow hair caught in the wire
    p.setPen(Stift(QColor(110, 70, 40), 1.0));
    // Four hairs start 1 unit apart and end 2 apart, so the tuft fans out. They begin at y = 58,
    // close to the upper wire, whose middle hangs at 54 + 3.5 = 57.5.
    for (int i = 0; i < 4; ++i) p.drawLine(QPointF(50 + i, 58), QPointF(47 + 2 * i, 66));
}

void BildFensterLogo(QPainter& p) {
    const std::array<QColor, 4> farben{QColor(242, 80, 34), QColor(127, 186, 0),
                                       QColor(0, 164, 239), QColor(255, 185, 0)};
    // The wave depends on the x of the whole picture, not on that of a single pane. Panes above
    // and beside each other therefore bend alike, and the gaps between them keep an even width.
    auto welle = [](qreal x) { return 5.0 * std::sin((x - 34) / 72.0 * 1.8 * std::numbers::pi); };
    const qreal x0 = 38, y0 = 16, seite = 31, luecke = 4;
    for (int i = 0; i < 4; ++i) {
        // The remainder gives the column and the integer division the row: i = 3 lands at x = 38 +
        // 35 = 73 and y = 16 + 35 = 51.
        const qreal l = x0 + (i % 2) * (seite + luecke);
        const qreal o = y0 + (i / 2) * (seite + luecke);
        QPainterPath feld;
        // Thirteen points trace the top edge from left to right, and the loop below traces the
        // bottom edge back from right to left. Both must run in opposite directions, or the
        // outline would cross itself. The term with 0.12 lifts the right side, by almost 8 units
        // at x = 104.
        for (int k = 0; k <= 12; ++k) {
            const qreal x = l + seite * k / 12.0;
            const QPointF q(x, o + welle(x) - (x - x0) * 0.12);
            if (k == 0)
                feld.moveTo(q);
            else
                feld.lineTo(q);
        }
        for (int k = 12; k >= 0; --k) {
            const qreal x = l + seite * k / 12.0;
            feld.lineTo(x, o + seite + welle(x) - (x - x0) * 0.12);
        }
        feld.closeSubpath();
        p.setPen(Stift(Qt::white, 1.2));
        p.setBrush(farben[i]);
        p.drawPath(feld);
    }
    // the trail of little panes it leaves behind
    for (int i = 0; i < 3; ++i) {
        // The panes shrink with their distance from the logo: sizes 8, 6 and 4 at x = 24, 13 and
        // 2, with each group 6 units lower than the one before.
        const qreal g = 8 - 2 * i;
        const qreal x = 24 - 11 * i;
        for (int k = 0; k < 4; ++k) {
            p.setPen(Qt::NoPen);
            p.setBrush(farben[k]);
            p.drawRect(QRectF(x + (k % 2) * (g + 1), 30 + 6 * i + (k / 2) * (g + 1), g, g));
        }
    }
}

void BildFladenfee(QPainter& p) {
    // wings
    p.setPen(Stift(QColor(120, 120, 200), 1.0));
    for (int s : {-1, 1}) {
        p.save();
        p.translate(54, 44);
        // The wings are described for the right side alone; scaling by s = -1 flips the whole
        // coordinate system for the left. The second rotate adds to the first, so the lower wing
        // stands at -25 + 60 = 35 degrees.
        p.scale(s, 1);
        p.rotate(-25);
        p.setBrush(QColor(190, 220, 255, 190));
        p.drawEllipse(QRectF(4, -26, 20, 30));
        p.rotate(60);
        p.setBrush(QColor(240, 200, 255, 190));
        p.drawEllipse(QRectF(4, -6, 16, 20));
        p.restore();
    }
    // legs and shoes
    p.setPen(Stift(QColor(230, 180, 150), 2.5));
    p.drawLine(QPointF(49, 78), QPointF(47, 88));
    p.drawLine(QPointF(59, 78), QPointF(61, 88));
    p.setPen(Stift(Umriss, 1.0));
    p.setBrush(QColor(220, 40, 130));
    p.drawEllipse(QRectF(42, 86, 7, 4));
    p.drawEllipse(QRectF(59, 86, 7, 4));
    // dress with a scalloped hem
    QPainterPath kleid;
    kleid.moveTo(50, 44);
    kleid.lineTo(58, 44);
    kleid.lineTo(74, 78);
    // Four scallops, each 9 wide, lead the hem from x = 74 back to 38. Closing the path then draws
    // the left side of the dress up to its start at (50, 44).
    for (int i = 0; i < 4; ++i) {
        const qreal x = 74 - i * 9;
        kleid.quadTo(x - 4.5, 84, x - 9, 78);
    }
    kleid.closeSubpath();
    QLinearGradient rosa(0, 44, 0, 82);
    rosa.setColorAt(0, QColor(255, 150, 210));
    rosa.setColorAt(1, QColor(235, 70, 160));
    p.setPen(Stift(QColor(150, 30, 100), 1.2));
    p.setBrush(rosa);
    p.drawPath(kleid);
    Funkeln(p, QPointF(54, 62), 2.5, Qt::white);
    Funkeln(p, QPointF(62, 72), 2, Qt::white);
    // arms: one on the hip, one raising the wand
    p.setPen(Stift(QColor(230, 180, 150), 2.5));
    p.drawLine(QPointF(50, 47), QPointF(42, 56));
    p.drawLine(QPointF(42, 56), QPointF(48, 60));
    p.drawLine(QPointF(58, 47), QPointF(70, 40));
    p.setPen(Stift(QColor(120, 70, 30), 2.0));
    p.drawLine(QPointF(68, 42), QPointF(90, 16));
    p.setPen(Stift(QColor(200, 140, 0), 1.0));
    p.setBrush(QColor(255, 230, 40));
    p.drawPath(Stern(QPointF(92, 13), 9, 4, 5));
    Funkeln(p, QPointF(104, 26), 4, QColor(255, 200, 0));
    Funkeln(p, QPointF(80, 6), 3, QColor(255, 120, 200));
    Funkeln(p, QPointF(102, 4), 3, QColor(140, 180, 255));
    Funkeln(p, QPointF(14, 70), 3.5, QColor(255, 120, 200));
    // head, hair buns, face, tiara
    p.setPen(Stift(QColor(190, 60, 130), 1.2));
    p.setBrush(QColor(255, 120, 190));
    p.drawEllipse(QPointF(44, 24), 6, 6);
    p.drawEllipse(QPointF(64, 24), 6, 6);
    p.setPen(Stift(Umriss, 1.2));
    p.setBrush(QColor(255, 220, 195));
    p.drawEllipse(QPointF(54, 32), 10, 11);
    p.setPen(Stift(QColor(190, 60, 130), 1.2));
    p.setBrush(QColor(255, 120, 190));
    QPainterPath pony;
    pony.moveTo(44, 30);
    pony.quadTo(46, 18, 54, 20);
    pony.quadTo(63, 18, 64, 30);
    pony.quadTo(58, 24, 54, 27);
    pony.quadTo(49, 24, 44, 30);
    p.drawPath(pony);
    p.setPen(Stift(QColor(200, 150, 0), 0.8));
    p.setBrush(QColor(255, 220, 60));
    p.drawPolygon(QPolygonF(
        {QPointF(49, 20), QPointF(51, 13), QPointF(54, 18), QPointF(57, 13), QPointF(59, 20)}));
    p.setPen(Qt::NoPen);
    p.setBrush(Umriss);
    p.drawEllipse(QPointF(50, 33), 1.5, 2);
    p.drawEllipse(QPointF(58, 33), 1.5, 2);
    p.setBrush(QColor(255, 140, 160, 170));
    p.drawEllipse(QPointF(47, 37), 2.5, 1.6);
    p.drawEllipse(QPointF(61, 37), 2.5, 1.6);
    p.setPen(Stift(QColor(180, 40, 60), 1.0));
    p.setBrush(Qt::NoBrush);
    // From 200 degrees anticlockwise for 140 degrees is the lower part of the ellipse, which reads
    // as a smile. The cow with the wreath and the man with the bag use the same angles.
    p.drawArc(QRectF(51, 34, 6, 4), 200 * 16, 140 * 16);
}

void BildQuarantaeneSchild(QPainter& p) {
    // the post
    p.setPen(Stift(Umriss, 1.4));
    p.setBrush(QColor(150, 150, 155));
    p.drawRect(QRectF(52, 44, 8, 50));
    p.save();
    // The origin moves to the middle of the sign, so the tilt turns it about its own centre and
    // the sign's coordinates are symmetric about zero. The post is already painted, so the sign
    // covers its upper end.
    p.translate(56, 36);
    p.rotate(-12);
    const QRectF schild(-52, -20, 104, 40);
    p.setPen(Stift(Umriss, 2.4));
    p.setBrush(QColor(255, 214, 0));
    p.drawRoundedRect(schild, 6, 6);
    p.setPen(Stift(Umriss, 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(schild.adjusted(4, 4, -4, -4), 4, 4);
    // bolts
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 90, 90));
    p.drawEllipse(QPointF(-46, 0), 1.6, 1.6);
    p.drawEllipse(QPointF(46, 0), 1.6, 1.6);
    p.setBrush(Umriss);
    // The word is fitted as a path into a box of 84 x 22 inside the inner frame, so a longer or
    // shorter translation changes its size but cannot run over the border.
    p.drawPath(WortPfad(Tr("Quarantäne"), Verdana(20), schild.adjusted(10, 9, -10, -9)));
    p.restore();
    // black and yellow stripes at the foot of the post
    p.setPen(Qt::NoPen);
    // Painted after the restore, so the stripes stand upright like the post. Four of 4.5 units
    // start at y = 76 and end at 94, exactly where the post ends.
    for (int i = 0; i < 4; ++i) {
        p.setBrush(i % 2 ? QColor(255, 214, 0) : Umriss);
        p.drawRect(QRectF(52, 76 + i * 4.5, 8, 4.5));
    }
}

// Here r is the distance of the petals from the middle, not the size of the flower: petals have a
// radius of 0.75 r, so the flower reaches 1.75 r, or 7 units for r = 4. The yellow middle comes
// last to cover the place where the petals meet.
void Bluemchen(QPainter& p, QPointF m, qreal r, const QColor& blatt) {
    p.setPen(Stift(blatt.darker(150), 0.8));
    p.setBrush(blatt);
    for (int i = 0; i < 5; ++i) {
        const qreal w = i * 2 * std::numbers::pi / 5;
        p.drawEllipse(m + QPointF(r * std::cos(w), r * std::sin(w)), r * 0.75, r * 0.75);
    }
    p.setBrush(QColor(255, 210, 40));
    p.drawEllipse(m, r * 0.6, r * 0.6);
}

void Schmetterling(QPainter& p, QPointF m) {
    p.setPen(Stift(QColor(60, 30, 80), 0.9));
    for (int s : {-1, 1}) {
        p.setBrush(QColor(150, 80, 230));
        // A rectangle grows to the right from its left edge, so the left wing has to start a full
        // width before m while the right one starts at m. The body, painted last, covers the seam.
        p.drawEllipse(QRectF(m.x() + (s < 0 ? -10 : 0), m.y() - 9, 10, 10));
        p.setBrush(QColor(255, 130, 60));
        p.drawEllipse(QRectF(m.x() + (s < 0 ? -8 : 0), m.y(), 8, 7));
    }
    p.setBrush(QColor(40, 20, 40));
    p.drawEllipse(QRectF(m.x() - 1.3, m.y() - 7, 2.6, 14));
    p.setBrush(Qt::NoBrush);
    p.drawLine(m + QPointF(0, -7), m + QPointF(-3, -12));
    p.drawLine(m + QPointF(0, -7), m + QPointF(3, -12));
}

void BildSchoeneKuh(QPainter& p) {
    // meadow flowers at the bottom
    p.setPen(Stift(QColor(60, 150, 50), 1.5));
    // The stems come first so that the two flowers can sit on top of them.
    for (int x : {8, 14, 100, 106}) p.drawLine(QPointF(x, 94), QPointF(x + 1, 80));
    Bluemchen(p, QPointF(10, 80), 4, QColor(255, 255, 255));
    Bluemchen(p, QPointF(103, 78), 4, QColor(255, 110, 150));
    // ears and little horns
    p.setPen(Stift(Umriss, 1.4));
    p.setBrush(QColor(240, 230, 200));
    p.drawEllipse(QRectF(38, 6, 8, 12));
    p.drawEllipse(QRectF(66, 6, 8, 12));
    for (int s : {-1, 1}) {
        p.save();
        p.translate(56 + s * 30, 30);
        p.rotate(s * 25);
        p.setBrush(QColor(250, 190, 195));
        p.drawEllipse(QRectF(-11, -5, 22, 10));
        p.restore();
    }
    // head with soft black spots
    QPainterPath kopf;
    kopf.addEllipse(QRectF(32, 12, 48, 54));
    p.setBrush(Qt::white);
    p.drawPath(kopf);
    p.save();
    // The clip trims the spots to the head; the ellipse is outlined again afterwards because they
    // cover part of its line.
    p.setClipPath(kopf);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 45));
    p.drawEllipse(QRectF(60, 10, 26, 22));
    p.drawEllipse(QRectF(26, 38, 14, 16));
    p.restore();
    p.setBrush(Qt::NoBrush);
    p.drawPath(kopf);
    // muzzle and smile
    p.setBrush(QColor(255, 190, 200));
    p.drawEllipse(QRectF(36, 48, 40, 28));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 100, 120));
    p.drawEllipse(QRectF(45, 55, 5, 4));
    p.drawEllipse(QRectF(62, 55, 5, 4));
    p.setPen(Stift(QColor(160, 50, 70), 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(46, 58, 20, 12), 200 * 16, 140 * 16);
    // big eyes with long lashes
    for (int s : {-1, 1}) {
        const QPointF auge(56 + s * 11, 36);
        p.setPen(Stift(Umriss, 1.2));
        p.setBrush(Qt::white);
        p.drawEllipse(auge, 6, 7);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 40, 30));
        p.drawEllipse(auge + QPointF(0, 1.5), 4, 4.5);
        p.setBrush(Qt::white);
        p.drawEllipse(auge + QPointF(-1.4, -0.5), 1.4, 1.4);
        p.setPen(Stift(Umriss, 1.2));
        for (int k = 0; k < 3; ++k) {
            // The angles are -150, -120 and -90 degrees, which lie above the eye because y grows
            // downwards. The factor s mirrors the fan for the other eye. With s = 1 the first lash
            // starts about 5.2 left of the eye's centre and 3.5 above it, and is 3 units long.
            const qreal w = (-150 + 30 * k) * std::numbers::pi / 180;
            const QPointF a = auge + QPointF(6 * std::cos(w) * s, 7 * std::sin(w));
            p.drawLine(a, a + QPointF(3 * std::cos(w) * s, 3 * std::sin(w)));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 120, 140, 150));
        p.drawEllipse(auge + QPointF(s * 4, 11), 4, 2.5);
    }
    // a wreath of flowers between the ears
    Bluemchen(p, QPointF(44, 16), 3.5, QColor(255, 80, 90));
    Bluemchen(p, QPointF(56, 12), 3.5, QColor(255, 230, 60));
    Bluemchen(p, QPointF(68, 16), 3.5, QColor(90, 160, 255));
    // bell ribbon
    p.setPen(Stift(Umriss, 1.0));
    p.setBrush(QColor(230, 60, 120));
    p.drawRect(QRectF(44, 76, 24, 4));
    p.setBrush(QColor(250, 200, 40));
    p.drawEllipse(QRectF(50, 79, 12, 12));
    Schmetterling(p, QPointF(98, 20));
}

void BildRinderwutbay(QPainter& p) {
    const std::array<QColor, 4> farben{QColor(229, 50, 56), QColor(0, 100, 210),
                                       QColor(245, 175, 2), QColor(134, 184, 23)};
    const QString wort = Tr("Rinderwutbay");
    const QFont f = Schrift({"Verdana", "DejaVu Sans"}, 30);
    QPainterPath ganz;
    // The whole word is laid out once just to learn its bounds; the visible letters are separate
    // paths, since each takes its own colour.
    ganz.addText(0, 0, f, wort);
    const QRectF b = ganz.boundingRect();
    // stretched a little upwards, so the long word stays big in the narrow box
    const QRectF ziel(-70, 56, 180, 36);
    const qreal sx = ziel.width() / b.width();
    // Width decides the scale; height may be stretched to fill the box, but by no more than 1.7
    // times the horizontal scale. A word of 200 x 20 gives sx = 0.9 and would need 1.8 to fill the
    // height, so it gets 1.53.
    const qreal sy = std::min(ziel.height() / b.height(), sx * 1.7);
    const QFontMetricsF fm(f);
    qreal x = 0;
    for (int i = 0; i < wort.size(); ++i) {
        QPainterPath zeichen;
        // The letters are set alternately 2.5 above and below the baseline, measured before
        // scaling. The loop takes one QChar at a time, so the word should consist of characters
        // that fit into a single one.
        zeichen.addText(x, (i % 2) ? -2.5 : 2.5, f, wort.mid(i, 1));
        x += fm.horizontalAdvance(wort.at(i));
        QTransform t;
        t.translate(ziel.left(), ziel.center().y());
        t.scale(sx, sy);
        // The bounds of the whole word are used for each letter. With its own bounds, a letter
        // would lose its place in the word and all would land on the same spot.
        t.translate(-b.left(), -b.center().y());
        const QPainterPath buchstabe = t.map(zeichen);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 50));
        p.drawPath(buchstabe.translated(1.5, 1.5));
        p.setPen(Stift(Umriss, 1.0));
        p.setBrush(farben[i % 4]);
        p.drawPath(buchstabe);
    }
    // the auction: a gavel coming down on a cow pat
    Fladen(p, QPointF(40, 46), 40);
    p.save();
    p.translate(84, 22);
    p.rotate(-30);
    p.setPen(Stift(Umriss, 1.3));
    p.setBrush(QColor(150, 95, 45));
    // Handle first, then the head over its upper end. The turn by -30 degrees swings the handle
    // down to the right.
    p.drawRoundedRect(QRectF(-3, 0, 6, 30), 2, 2);
    p.setBrush(QColor(120, 70, 30));
    p.drawRoundedRect(QRectF(-14, -8, 28, 11), 3, 3);
    p.restore();
    p.setPen(Stift(QColor(230, 160, 0), 1.5));
    p.drawLine(QPointF(64, 26), QPointF(58, 22));
    p.drawLine(QPointF(64, 32), QPointF(56, 33));
}

void BildTierarzt(QPainter& p) {
    // trousers and shoes
    p.setPen(Stift(Umriss, 1.2));
    p.setBrush(QColor(60, 70, 100));
    p.drawRect(QRectF(38, 80, 8, 10));
    p.drawRect(QRectF(50, 80, 8, 10));
    p.setBrush(QColor(40, 30, 20));
    p.drawEllipse(QRectF(34, 88, 13, 5));
    p.drawEllipse(QRectF(49, 88, 13, 5));
    // the white coat
    QPainterPath kittel;
    kittel.moveTo(36, 34);
    kittel.lineTo(60, 34);
    kittel.lineTo(70, 84);
    kittel.lineTo(26, 84);
    kittel.closeSubpath();
    // The coat reaches down to y = 84 and so covers the tops of the trouser legs, which begin at
    // 80.
    p.setBrush(QColor(252, 252, 252));
    p.drawPath(kittel);
    p.setPen(Stift(QColor(150, 150, 160), 1.0));
    p.drawLine(QPointF(48, 46), QPointF(48, 84));
    p.drawLine(QPointF(42, 34), QPointF(48, 46));
    p.drawLine(QPointF(54, 34), QPointF(48, 46));
    p.drawRect(QRectF(53, 52, 8, 7));
    p.setPen(Stift(QColor(30, 90, 200), 1.5));
    p.drawLine(QPointF(55, 50), QPointF(55, 55));
    p.setPen(Stift(QColor(200, 30, 30), 1.5));
    p.drawLine(QPointF(58, 49), QPointF(58, 55));
    // sleeves: left arm down, right arm holding the bag
    p.setPen(Stift(Umriss, 1.2));
    p.setBrush(QColor(245, 245, 245));
    p.drawPolygon(QPolygonF({QPointF(36, 35), QPointF(28, 62), QPointF(33, 63), QPointF(40, 42)}));
    p.drawPolygon(QPolygonF({QPointF(60, 35), QPointF(74, 56), QPointF(70, 60), QPointF(58, 44)}));
    p.setBrush(QColor(255, 215, 185));
    p.drawEllipse(QPointF(30, 64), 3, 3);
    p.drawEllipse(QPointF(74, 60), 3, 3);
    // the doctor's bag
    p.setBrush(Qt::NoBrush);
    p.setPen(Stift(QColor(70, 40, 20), 2.2));
    p.drawArc(QRectF(74, 54, 16, 14), 0, 180 * 16);
    p.setPen(Stift(Umriss, 1.3));
    QLinearGradient leder(0, 60, 0, 88);
    leder.setColorAt(0, QColor(140, 80, 40));
    leder.setColorAt(1, QColor(90, 50, 25));
    p.setBrush(leder);
    p.drawRoundedRect(QRectF(66, 62, 32, 26), 5, 5);
    p.setBrush(QColor(220, 180, 60));
    p.drawRect(QRectF(79, 61, 6, 4));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(76, 70, 12, 12));
    p.setBrush(QColor(210, 20, 30));
    p.drawRect(QRectF(80, 71, 4, 10));
    p.drawRect(QRectF(77, 74, 10, 4));
    // head: bald top, grey fringe, round glasses, moustache
    p.setPen(Stift(Umriss, 1.2));
    p.setBrush(QColor(255, 215, 185));
    p.drawEllipse(QPointF(48, 22), 11, 12);
    p.setBrush(QColor(190, 190, 195));
    p.drawEllipse(QRectF(35, 16, 6, 11));
    p.drawEllipse(QRectF(55, 16, 6, 11));
    // Half transparent, so the face shows through the glasses; the pupils are painted afterwards
    // to stay dark.
    p.setBrush(QColor(255, 255, 255, 120));
    p.drawEllipse(QPointF(44, 21), 3.6, 3.6);
    p.drawEllipse(QPointF(52.5, 21), 3.6, 3.6);
    p.drawLine(QPointF(47.6, 21), QPointF(48.9, 21));
    p.setPen(Qt::NoPen);
    p.setBrush(Umriss);
    p.drawEllipse(QPointF(44, 21.5), 1.2, 1.2);
    p.drawEllipse(QPointF(52.5, 21.5), 1.2, 1.2);
    p.setBrush(QColor(160, 160, 165));
    p.drawEllipse(QRectF(42, 27, 12, 4));
    p.setPen(Stift(QColor(150, 40, 40), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(44, 28, 8, 5), 200 * 16, 140 * 16);
    // stethoscope round the neck
    p.setPen(Stift(QColor(50, 50, 60), 1.5));
    QPainterPath schlauch;
    schlauch.moveTo(40, 36);
    schlauch.cubicTo(38, 52, 46, 58, 44, 64);
    // This relies on the empty brush set for the mouth. drawPath fills an open path as if it were
    // closed, so with a colour still set the hose would become a solid patch.
    p.drawPath(schlauch);
    p.drawLine(QPointF(56, 36), QPointF(52, 46));
    p.setBrush(QColor(180, 180, 190));
    p.drawEllipse(QPointF(44, 66), 3, 3);
}

void BildKrawallski(QPainter& p) {
    // a pitchfork in his fist
    p.setPen(Stift(QColor(120, 80, 40), 2.5));
    p.drawLine(QPointF(98, 94), QPointF(98, 18));
    p.setPen(Stift(QColor(110, 110, 120), 2.0));
    p.drawLine(QPointF(90, 20), QPointF(106, 20));
    for (int x : {90, 98, 106}) p.drawLine(QPointF(x, 20), QPointF(x, 4));
    // shoulders in a checked shirt
    QPainterPath hemd;
    hemd.moveTo(14, 94);
    hemd.quadTo(18, 70, 56, 68);
    hemd.quadTo(92, 70, 96, 94);
    hemd.closeSubpath();
    p.setPen(Stift(Umriss, 1.4));
    p.setBrush(QColor(200, 40, 40));
    p.drawPath(hemd);
    p.save();
    p.setClipPath(hemd);
    p.setPen(Stift(QColor(120, 10, 10), 1.5));
    // The check pattern is drawn as plain straight lines over a larger area, and the clip cuts it
    // to the shape of the shirt.
    for (int x = 10; x < 100; x += 8) p.drawLine(QPointF(x, 66), QPointF(x, 94));
    for (int y = 72; y < 94; y += 8) p.drawLine(QPointF(10, y), QPointF(100, y));
    p.restore();
    // the fist
    p.setPen(Stift(Umriss, 1.3));
    p.setBrush(QColor(240, 190, 160));
    // Painted after the pitchfork and centred on its handle at x = 98, so the fist appears to
    // close around it.
    p.drawRoundedRect(QRectF(91, 44, 14, 12), 4, 4);
    // ears, face with a big head
    p.drawEllipse(QPointF(28, 40), 5, 7);
    p.drawEllipse(QPointF(82, 40), 5, 7);
    p.drawEllipse(QRectF(30, 14, 50, 52));
    // the huge bushy beard
    QPainterPath bart;
    bart.moveTo(30, 38);
    const std::array<QPointF, 9> locken{QPointF(26, 56), QPointF(30, 72), QPointF(40, 84),
                                        QPointF(50, 90), QPointF(60, 90), QPointF(70, 84),
                                        QPointF(80, 72), QPointF(84, 56), QPointF(80, 38)};
    QPointF vorher(30, 38);
    for (const QPointF& l : locken) {
        // Each curl bulges outwards: the control point is the middle of two neighbouring points,
        // pushed away from (55, 55) by a quarter of its distance. For the first curl the middle is
        // (28, 47), which gives (21.25, 45).
        const QPointF mitte = (vorher + l) / 2;
        const QPointF aus = mitte + (mitte - QPointF(55, 55)) * 0.25;
        bart.quadTo(aus, l);
        vorher = l;
    }
    // The upper edge returns from the right ear to the left one below the eyes, which leaves the
    // face free. The mouth is painted later, on top of the beard.
    bart.quadTo(76, 50, 66, 50);
    bart.quadTo(55, 46, 44, 50);
    bart.quadTo(34, 50, 30, 38);
    p.setBrush(QColor(70, 40, 20));
    p.drawPath(bart);
    p.setPen(Stift(QColor(40, 20, 8), 1.0));
    for (int i = 0; i < 6; ++i) {
        const qreal x = 38 + i * 7;
        p.drawArc(QRectF(x, 66 + (i % 2) * 8, 8, 8), 180 * 16, 180 * 16);
    }
    // shouting mouth
    p.setPen(Stift(Umriss, 1.2));
    p.setBrush(QColor(110, 10, 20));
    p.drawEllipse(QRectF(46, 56, 18, 12));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(49, 57, 12, 3));
    // big red nose, angry eyes and brows
    p.setPen(Stift(Umriss, 1.2));
    p.setBrush(QColor(230, 90, 80));
    p.drawEllipse(QRectF(48, 38, 14, 12));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(45, 35), 4.5, 4);
    p.drawEllipse(QPointF(65, 35), 4.5, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(Umriss);
    p.drawEllipse(QPointF(46, 35.5), 2, 2);
    p.drawEllipse(QPointF(64, 35.5), 2, 2);
    p.setPen(Stift(QColor(50, 25, 10), 3.5));
    p.drawLine(QPointF(38, 26), QPointF(51, 31));
    p.drawLine(QPointF(72, 26), QPointF(59, 31));
    // flat cap
    p.setPen(Stift(Umriss, 1.3));
    p.setBrush(QColor(90, 110, 70));
    QPainterPath muetze;
    muetze.moveTo(28, 24);
    muetze.quadTo(34, 6, 56, 6);
    muetze.quadTo(80, 6, 86, 22);
    muetze.quadTo(56, 18, 28, 24);
    p.drawPath(muetze);
    // the anger mark
    p.setPen(Stift(QColor(220, 20, 20), 1.8));
    // Four quarter arcs from four separate circles, each showing the quarter nearest to the common
    // middle at (15, 17). The start angles 270, 180, 0 and 90 pick that quarter for the upper
    // left, upper right, lower left and lower right circle.
    p.drawArc(QRectF(6, 8, 8, 8), 270 * 16, 90 * 16);
    p.drawArc(QRectF(16, 8, 8, 8), 180 * 16, 90 * 16);
    p.drawArc(QRectF(6, 18, 8, 8), 0, 90 * 16);
    p.drawArc(QRectF(16, 18, 8, 8), 90 * 16, 90 * 16);
}

// The body is pieced together from overlapping shapes. The winding rule keeps the overlaps filled,
// where Qt's default odd-even rule could turn them into holes, and simplified() merges the pieces
// so that a pen follows the outer contour and not the seams inside.
QPainterPath Stier() {
    // a charging bull facing right, head low, tail up, in a 40 x 26 box
    QPainterPath s;
    s.setFillRule(Qt::WindingFill);
    s.addEllipse(QRectF(4, 6, 26, 13));
    s.addEllipse(QRectF(9, 3, 13, 9));
    s.addPolygon(QPolygonF({QPointF(25, 7), QPointF(34, 10), QPointF(39, 17), QPointF(36, 20),
                            QPointF(30, 18), QPointF(25, 14)}));
    s.addPolygon(QPolygonF({QPointF(30, 10), QPointF(36, 1), QPointF(35, 10)}));
    s.addPolygon(QPolygonF({QPointF(7, 15), QPointF(4, 25), QPointF(7.5, 25), QPointF(11, 16)}));
    s.addRect(QRectF(13, 16, 3.5, 9));
    s.addRect(QRectF(20, 16, 3.5, 9));
    s.addPolygon(QPolygonF({QPointF(25, 14), QPointF(31, 24), QPointF(34, 23), QPointF(29, 13)}));
    s.addPolygon(QPolygonF({QPointF(5, 9), QPointF(0, 3), QPointF(1.5, 2), QPointF(6.5, 8)}));
    return s.simplified();
}

void BildMadBull(QPainter& p) {
    // the can: silver top and bottom rims, blue and silver body
    const QRectF dose(14, 8, 84, 84);
    QLinearGradient blech(dose.left(), 0, dose.right(), 0);
    blech.setColorAt(0, QColor(150, 155, 165));
    blech.setColorAt(0.35, QColor(235, 238, 245));
    blech.setColorAt(1, QColor(130, 135, 145));
    p.setPen(Stift(Umriss, 1.4));
    p.setBrush(blech);
    p.drawRoundedRect(dose, 8, 6);
    // The label uses the same span and the same bright stop at 0.35 as the metal beneath it, so
    // the reflection runs straight down the can.
    QLinearGradient blau(dose.left(), 0, dose.right(), 0);
    blau.setColorAt(0, QColor(20, 40, 120));
    blau.setColorAt(0.35, QColor(50, 90, 190));
    blau.setColorAt(1, QColor(15, 30, 100));
    p.setPen(Qt::NoPen);
    p.setBrush(blau);
    QPainterPath etikett;
    etikett.addRect(QRectF(dose.left() + 1, 16, dose.width() - 2, 68));
    p.drawPath(etikett);
    // silver diamonds along the label
    p.setBrush(QColor(210, 215, 225));
    for (int i = 0; i < 7; ++i) {
        // The centres run from x = 21 to 91.2, so the last diamond's tip at 96.2 stays inside the
        // label, which ends at 97.
        const qreal x = dose.left() + 7 + i * 11.7;
        p.drawPolygon(
            QPolygonF({QPointF(x, 16), QPointF(x + 5, 21), QPointF(x, 26), QPointF(x - 5, 21)}));
    }
    p.setPen(Stift(Umriss, 1.0));
    p.drawLine(QPointF(dose.left() + 2, 11), QPointF(dose.right() - 2, 11));
    p.drawLine(QPointF(dose.left() + 2, 88), QPointF(dose.right() - 2, 88));
    // the yellow sun with two red bulls charging before it
    QRadialGradient sonne(QPointF(56, 44), 18);
    sonne.setColorAt(0, QColor(255, 240, 110));
    sonne.setColorAt(1, QColor(250, 190, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(sonne);
    p.drawEllipse(QPointF(56, 44), 17, 17);
    const QPainterPath stier = Stier();
    p.setPen(Stift(QColor(110, 0, 10), 0.7));
    p.setBrush(QColor(225, 20, 40));
    for (int s : {-1, 1}) {
        QTransform t;
        // The two bulls meet at the middle of the sun. The snout is at x = 39 in the bull's own
        // box: for s = 1 it lands at 17 + 39 = 56, and for s = -1 the mirrored one lands at 95 -
        // 39 = 56.
        t.translate(56 - s * 39, 33);
        t.scale(s, 1);
        p.drawPath(t.map(stier));
    }
    // the name
    const QPainterPath name = WortPfad(QStringLiteral("Mad Bull"), Verdana(20),
                                       QRectF(dose.left() + 8, 64, dose.width() - 16, 16));
    // The white stroke goes down first and the red fill over it. The inner half of the stroke
    // disappears under the fill, so the letters keep their full weight and get a thin rim.
    p.setPen(Stift(Qt::white, 2.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(name);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 20, 40));
    p.drawPath(name);
}

using Bildfunktion = void (*)(QPainter&);
// The position in this table is the card number that Kartentext receives too, so reordering the
// pictures would pair them with the wrong wording. Another entry also needs a further slot in
// Vorrat, where the OK bar follows directly after the cards.
constexpr std::array<Bildfunktion, 11> Bilder{
    BildIrreKuh,           BildFladen,     BildZaun,         BildFensterLogo, BildFladenfee,
    BildQuarantaeneSchild, BildSchoeneKuh, BildRinderwutbay, BildTierarzt,    BildKrawallski,
    BildMadBull,
};

// Number of the card painted as a text screen, the one with BildFensterLogo. It switches
// background, title, font and alignment in KarteMalen and has to move along if that picture
// changes its place in the table.
constexpr int Absturz = 3;

// "Ereignis" with bouncing, slightly tilted letters.
void TitelVerspielt(QPainter& p) {
    const QFont f = Comic(44);
    const QFontMetricsF fm(f);
    const QString titel = Tr("Ereignis");
    qreal x = 16;
    for (int i = 0; i < titel.size(); ++i) {
        const QString z = titel.mid(i, 1);
        QPainterPath pfad;
        pfad.addText(0, 0, f, z);
        const qreal breite = fm.horizontalAdvance(z);
        QTransform t;
        // The letter is first centred on its own width, then tilted about the middle of its
        // baseline and moved into place. Even positions sit 2 lower and lean by -6 degrees, odd
        // ones 3 higher and by 7. Without the centring, the tilt would swing wide letters out of
        // line.
        t.translate(x + breite / 2, 52 + ((i % 2) ? -3 : 2));
        t.rotate((i % 2) ? 7 : -6);
        t.translate(-breite / 2, 0);
        const QPainterPath buchstabe = t.map(pfad);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 60));
        p.drawPath(buchstabe.translated(2, 2));
        // The gradient is given in card coordinates, so the colours change at the same height in
        // all letters however they hop.
        QLinearGradient g(0, 14, 0, 56);
        g.setColorAt(0, QColor(255, 200, 30));
        g.setColorAt(1, QColor(230, 60, 20));
        p.setPen(Stift(QColor(110, 20, 10), 1.6));
        p.setBrush(g);
        p.drawPath(buchstabe);
        // Slightly less than the full advance, which closes the gaps that the tilting opens.
        x += breite * 0.98;
    }
}

// The crash card's header: an inverted grey bar, as on a text-mode error screen.
void TitelAbsturz(QPainter& p) {
    const QFont f = Schreibmaschine(30);
    const QFontMetricsF fm(f);
    const QString titel = Tr("Ereignis");
    // The bar takes its size from the measured title, so a translated title gets a bar of its own
    // length with 8 units to spare on either side.
    const QRectF balken(16, 16, fm.horizontalAdvance(titel) + 16, fm.height() + 4);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(170, 170, 170));
    p.drawRect(balken);
    p.setFont(f);
    // The same blue as the card's background, which makes the letters look cut out of the bar.
    p.setPen(QColor(0, 0, 170));
    p.drawText(balken, Qt::AlignCenter, titel);
}

// Expects a valid index into Bilder and a positive scale; Ereigniskarte checks both before
// calling. The painter is not scaled here: skala goes to the canvas, and all drawing uses the 320
// x 200 coordinates.
QPixmap KarteMalen(int n, qreal skala) {
    QPixmap bild = intern::Pixmapleinwand(QSize(Breite, Hoehe), skala);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const bool absturz = n == Absturz;
    p.setPen(Stift(Qt::black, 2.0));
    p.setBrush(absturz ? QColor(0, 0, 170) : QColor(Qt::white));
    // The inset of 1 keeps the frame whole: a pen of width 2 reaches one unit to either side of
    // the line, so it ends exactly at the card's edge.
    p.drawRoundedRect(QRectF(1, 1, Breite - 2, Hoehe - 2), 16, 16);

    if (absturz)
        TitelAbsturz(p);
    else
        TitelVerspielt(p);

    // The pictures count from (0, 0) and leave their own pen and brush behind. Save and restore
    // take back both these and the shift, so the text below is placed in card coordinates again.
    p.save();
    p.translate(Bildfeld.topLeft());
    Bilder[n](p);
    p.restore();

    p.setPen(absturz ? QColor(Qt::white) : QColor(20, 20, 40));
    const QFont f = absturz ? Schreibmaschine(17) : Comic(19);
    // the crash screen reads like a console: flush left
    const int ausrichtung = absturz ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter;
    // Kartentext's result is copied into a std::string to get a terminated character pointer for
    // Tr. That temporary lives until the end of this statement, so the pointer stays valid during
    // the call. The crash text starts 6 units further right, at x = 22.
    TextEinpassen(p, absturz ? Textfeld.adjusted(6, 0, 0, 0) : Textfeld,
                  Tr(std::string(Kartentext(n)).c_str()), f, ausrichtung);
    return bild;
}

QPixmap BalkenMalen(qreal skala) {
    QPixmap bild = intern::Pixmapleinwand(QSize(320, 35), skala);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Stift(Qt::black, 2.0));
    p.setBrush(Qt::white);
    // The radius is half the height of 32, so the bar ends in half circles. The inset of 1.5
    // leaves room for the pen on all four sides. No lettering is painted here.
    p.drawRoundedRect(QRectF(1.5, 1.5, 317, 32), 16, 16);
    return bild;
}

// Index 0..10 the cards, 11 the OK bar. Emptied before the application goes,
// since pixmaps must not outlive it.
std::map<int, std::array<QPixmap, 12>>& Vorrat() {
    static std::map<int, std::array<QPixmap, 12>> vorrat;
    // A static initialiser runs once, so the clean-up is registered a single time however often
    // the store is used. When it runs, both statics already exist and the inner call just returns
    // the map. There is no lock, so the store belongs to one thread.
    static const bool aufraeumen = [] {
        qAddPostRoutine([] { Vorrat().clear(); });
        return true;
    }();
    (void)aufraeumen;
    return vorrat;
}

} // namespace

// A scale of zero or less gives a null pixmap. An unknown number gives a canvas of card size with
// nothing painted on it, so a caller can still rely on the dimensions; that canvas is not stored.
QPixmap Ereigniskarte(int n, qreal skala) {
    if (skala <= 0) return {};
    if (n < 0 || n >= static_cast<int>(Bilder.size()))
        return intern::Pixmapleinwand(QSize(Breite, Hoehe), skala);
    // Looking up a new step creates a row of twelve null pixmaps, and null means not painted yet,
    // so cards are painted one by one as they are asked for. Scales that share a step also share
    // the picture, painted at the scale that came first.
    QPixmap& bild = Vorrat()[intern::Stufe(skala)][static_cast<std::size_t>(n)];
    if (bild.isNull()) bild = KarteMalen(n, skala);
    return bild;
}

QPixmap OKBalken(qreal skala) {
    if (skala <= 0) return {};
    // Slot 11 lies just behind the cards, which take 0 to 10.
    QPixmap& bild = Vorrat()[intern::Stufe(skala)][11];
    if (bild.isNull()) bild = BalkenMalen(skala);
    return bild;
}

// Reads the sentence as UTF-8, as fromStdString does. Unlike Ereigniskarte it checks no range
// itself and hands n straight on to Kartensatz.
QString Ereignistext(int n) {
    return QString::fromStdString(Kartensatz(n));
}

} // namespace weidefehde::kunst
