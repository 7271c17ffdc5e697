#include "formen.h"
#include "kuhfigur.h"
#include "kunst.h"

#include <QByteArray>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <array>
#include <cmath>
#include <map>
#include <optional>

namespace weidefehde::kunst {

namespace {

const QColor Gras(0, 200, 0);
const QColor HolzDunkel(92, 54, 20);
const QColor Holz(204, 146, 78);

QImage Leer(int b, int h) {
    QImage bild(b, h, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    return bild;
}

void Pfosten(QPainter& p, const QRectF& r) {
    p.setPen(QPen(HolzDunkel, 1.1));
    p.setBrush(QColor(150, 96, 42));
    p.drawRoundedRect(r, 1.2, 1.2);
}

// A strand of barbed wire along a path, with little crosses for the barbs.
void Stacheldraht(QPainter& p, const QPainterPath& draht) {
    p.setPen(QPen(QColor(80, 80, 88), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(draht);
    p.setPen(QPen(QColor(50, 50, 55), 0.9));
    const double laenge = draht.length();
    for (double s = 5; s < laenge - 2; s += 9) {
        const QPointF q = draht.pointAtPercent(draht.percentAtLength(s));
        p.drawLine(q + QPointF(-1.8, -1.8), q + QPointF(1.8, 1.8));
        p.drawLine(q + QPointF(-1.8, 1.8), q + QPointF(1.8, -1.8));
    }
}

QImage TitelMalen(qreal skala) {
    QImage bild = intern::Leinwand(300, 150, skala);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient himmel(0, 0, 0, 80);
    himmel.setColorAt(0, QColor(0x3C, 0xA8, 0xF0));
    himmel.setColorAt(1, QColor(0x9C, 0xDC, 0xFF));
    p.fillRect(QRect(0, 0, 300, 80), himmel);
    // Sun peeking in at the corner.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 220, 60));
    p.drawEllipse(QPointF(10, 8), 22, 22);
    // Hills, then the meadow; the band under the progress bar stays plain.
    QPainterPath huegel;
    huegel.moveTo(0, 80);
    for (int x = 0; x <= 300; x += 5) huegel.lineTo(x, 74 - 5 * std::sin(x / 35.0 + 0.7));
    huegel.lineTo(300, 84);
    huegel.lineTo(0, 84);
    p.setBrush(QColor(0x94, 0x60, 0x24));
    p.drawPath(huegel);
    p.fillRect(QRect(0, 82, 300, 68), Gras);
    // A short fence and flowers on the left, below the bar.
    p.setPen(QPen(HolzDunkel, 4, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(0, 118), QPointF(150, 118));
    p.drawLine(QPointF(0, 130), QPointF(150, 130));
    p.setPen(QPen(Holz, 2.2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(0, 118), QPointF(150, 118));
    p.drawLine(QPointF(0, 130), QPointF(150, 130));
    for (double x : {8.0, 53.0, 98.0, 143.0}) Pfosten(p, QRectF(x, 110, 7, 30));
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 12; ++i) {
        const QPointF m(12 + i * 17.5, 143 + 3 * std::sin(i * 2.1));
        p.setBrush(i % 2 ? QColor(255, 255, 255) : QColor(255, 230, 60));
        for (int k = 0; k < 5; ++k)
            p.drawEllipse(m + QPointF(2.2 * std::cos(k * 1.2566), 2.2 * std::sin(k * 1.2566)), 1.5,
                          1.5);
        p.setBrush(QColor(240, 140, 0));
        p.drawEllipse(m, 1.1, 1.1);
    }
    // The cow, twice its field size.
    p.save();
    p.translate(224, 60);
    p.scale(2.0, 2.0);
    intern::KuhMalen(p, 0);
    p.restore();
    Schriftzug(p, QStringLiteral("Weidefehde"), QPointF(140, 55), 46, QPointF(2, 2.5));
    return bild;
}

QImage ZaunMalen(qreal skala) {
    QImage bild = intern::Leinwand(46, 28, skala);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    // A cow on the event field covers all but the top rows and the left strip of
    // this picture (the field starts 10 pixels right of it and 2 below), and lies
    // above it: so the break is drawn there alone, where it shows beside the cow
    // and never across it: splintered rail stubs along the top on both sides of
    // the gap, the torn wire, and the snapped rail hanging down at the left.
    const QPen kante(HolzDunkel, 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(kante);
    p.setBrush(Holz);
    QPainterPath linkerStumpf;
    linkerStumpf.moveTo(0, 0.3);
    linkerStumpf.lineTo(9, 0.3);
    linkerStumpf.lineTo(11.5, 1.6);
    linkerStumpf.lineTo(8.5, 2.2);
    linkerStumpf.lineTo(10, 3.6);
    linkerStumpf.lineTo(6, 3.4);
    linkerStumpf.lineTo(0, 3.6);
    linkerStumpf.closeSubpath();
    p.drawPath(linkerStumpf);
    QPainterPath rechterStumpf;
    rechterStumpf.moveTo(46, 0.3);
    rechterStumpf.lineTo(38, 0.3);
    rechterStumpf.lineTo(35, 2.0);
    rechterStumpf.lineTo(38.5, 2.4);
    rechterStumpf.lineTo(36.5, 3.7);
    rechterStumpf.lineTo(46, 3.6);
    rechterStumpf.closeSubpath();
    p.drawPath(rechterStumpf);
    // The snapped rail, hanging from the left post down past the field's edge.
    QPainterPath latte;
    latte.moveTo(0.6, 2);
    latte.lineTo(4.6, 2.5);
    latte.lineTo(9.2, 22);
    latte.lineTo(7.4, 23.2);
    latte.lineTo(8.6, 26.5);
    latte.lineTo(5.6, 24.6);
    latte.closeSubpath();
    p.drawPath(latte);
    p.setPen(QPen(HolzDunkel.lighter(130), 0.7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(2.8, 5), QPointF(6.4, 20));
    // Splinters beside the field.
    p.setPen(QPen(Holz.darker(140), 1.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(1.5, 17), QPointF(3, 20.5));
    p.drawLine(QPointF(0.8, 25), QPointF(4, 26.5));
    // The torn wire curls across the gap, above the field.
    QPainterPath draht1;
    draht1.moveTo(9, 1.8);
    draht1.cubicTo(13, 0.2, 15, 3.4, 18, 1.8);
    draht1.cubicTo(20, 0.8, 20.5, 3.2, 19, 3.4);
    Stacheldraht(p, draht1);
    QPainterPath draht2;
    draht2.moveTo(37, 1.8);
    draht2.cubicTo(33, 0.4, 31.5, 3.4, 28.5, 2.0);
    Stacheldraht(p, draht2);
    return bild;
}

QImage QuarantaeneMalen(qreal skala) {
    QImage bild = intern::Leinwand(120, 93, skala);
    bild.fill(Gras);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    // Trampled grass where the pen stood.
    p.setPen(QPen(QColor(0, 165, 0), 1.1, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 40; ++i) {
        const double x = std::fmod(i * 37.3, 116) + 2;
        const double y = std::fmod(i * 23.7, 88) + 4;
        p.drawLine(QPointF(x, y), QPointF(x - 2, y - 4));
        p.drawLine(QPointF(x + 1.5, y), QPointF(x + 2.5, y - 4.5));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 150, 40, 110));
    p.drawEllipse(QRectF(20, 30, 40, 14));
    p.drawEllipse(QRectF(62, 52, 34, 12));
    // Posts knocked over, lying in the grass.
    auto liegend = [&](QPointF m, double winkel) {
        p.save();
        p.translate(m);
        p.rotate(winkel);
        Pfosten(p, QRectF(-3, -10, 6, 20));
        p.restore();
    };
    liegend(QPointF(9, 12), 70);
    liegend(QPointF(108, 16), -55);
    liegend(QPointF(12, 78), 110);
    liegend(QPointF(104, 70), 20);
    // A stump still standing.
    Pfosten(p, QRectF(55, 3, 6, 7));
    // Torn barbed wire in loose curls.
    QPainterPath d1;
    d1.moveTo(2, 6);
    d1.cubicTo(20, 2, 30, 14, 45, 8);
    d1.cubicTo(52, 5, 56, 12, 50, 14);
    d1.cubicTo(45, 16, 44, 10, 49, 10);
    Stacheldraht(p, d1);
    QPainterPath d2;
    d2.moveTo(118, 30);
    d2.cubicTo(108, 40, 116, 52, 102, 58);
    d2.cubicTo(96, 60, 94, 52, 100, 52);
    Stacheldraht(p, d2);
    QPainterPath d3;
    d3.moveTo(4, 88);
    d3.cubicTo(20, 80, 30, 92, 44, 86);
    d3.cubicTo(50, 83, 48, 78, 44, 80);
    Stacheldraht(p, d3);
    QPainterPath d4;
    d4.moveTo(70, 90);
    d4.cubicTo(80, 84, 86, 91, 96, 86);
    Stacheldraht(p, d4);
    // The sign fell flat on the ground, slanted.
    p.save();
    p.translate(60, 82);
    p.rotate(-8);
    const QRectF schild(-36, -8, 72, 16);
    p.setPen(QPen(HolzDunkel, 1.0));
    p.setBrush(QColor(0, 0, 0, 50));
    p.drawRoundedRect(schild.translated(2, 2), 2.5, 2.5);
    p.setBrush(QColor(235, 220, 180));
    p.drawRoundedRect(schild, 2.5, 2.5);
    p.setPen(QPen(QColor(140, 110, 70), 0.8));
    p.drawLine(QPointF(20, -8), QPointF(26, 8));
    p.setPen(QColor(160, 20, 10));
    p.setFont(Spielschrift(12));
    p.drawText(schild, Qt::AlignCenter, QStringLiteral("Quarantäne"));
    p.restore();
    return bild;
}

// The program icon, a cow's head on a 64 x 64 grid: the same drawing as
// resources/weidefehde.svg, painted here so the program needs no SVG renderer.
void SymbolMalen(QPainter& p, qreal massstab) {
    const QColor tinte(0x2d, 0x1c, 0x12);
    const QPen linie(tinte, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    auto pfad = [](QPointF start, std::initializer_list<std::array<QPointF, 3>> boegen) {
        QPainterPath q(start);
        for (const auto& b : boegen) q.cubicTo(b[0], b[1], b[2]);
        return q;
    };
    auto malen = [&](const QPainterPath& q, const QBrush& fuellung, bool umrandet) {
        p.setPen(umrandet ? linie : QPen(Qt::NoPen));
        p.setBrush(fuellung);
        p.drawPath(q);
    };
    auto ellipse = [](QPointF m, qreal rx, qreal ry, qreal drehung) {
        QPainterPath q;
        q.addEllipse(m, rx, ry);
        QTransform t;
        t.translate(m.x(), m.y()).rotate(drehung).translate(-m.x(), -m.y());
        return t.map(q);
    };
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(massstab, massstab);

    QPainterPath horn =
        pfad({19, 17}, {{{{11, 16}, {6, 11}, {7, 3}}}, {{{11, 9}, {15, 11}, {23, 12}}}});
    horn.closeSubpath();
    malen(horn, QColor(0xf6, 0xec, 0xc8), true);
    malen(QTransform(-1, 0, 0, 1, 64, 0).map(horn), QColor(0xf6, 0xec, 0xc8), true);
    for (const auto& [x, w] : {std::pair{10.0, 18.0}, std::pair{54.0, -18.0}}) {
        malen(ellipse({x, 27}, 9, 4.5, w), Qt::white, true);
        malen(ellipse({x, 27}, 5.5, 2.2, w), QColor(0xff, 0xaa, 0xb9), false);
    }
    QPainterPath kopf =
        pfad({20, 12}, {{{{27, 8}, {37, 8}, {44, 12}}}, {{{51, 17}, {50, 33}, {47, 44}}}});
    kopf.lineTo(17, 44);
    kopf.cubicTo(14, 33, 13, 17, 20, 12);
    kopf.closeSubpath();
    malen(kopf, Qt::white, true);
    const QColor fleck(0xe0, 0x26, 0x1c);
    QPainterPath fleck1 = pfad({20.5, 12.5}, {{{{25, 10}, {30, 9.5}, {33, 10}}},
                                              {{{31, 15}, {32, 19}, {29, 23}}},
                                              {{{25, 27}, {20, 27}, {15.5, 24}}},
                                              {{{15, 18}, {16.5, 14.5}, {20.5, 12.5}}}});
    fleck1.closeSubpath();
    malen(fleck1, fleck, false);
    QPainterPath fleck2 =
        pfad({46, 30}, {{{{49, 31}, {49.5, 36}, {47.5, 42}}}, {{{44, 40}, {42.5, 35}, {46, 30}}}});
    fleck2.closeSubpath();
    malen(fleck2, fleck, false);
    malen(kopf, Qt::NoBrush, true);
    malen(pfad({27, 10}, {{{{29, 6}, {31, 11}, {32, 6}}}, {{{33, 11}, {35, 6}, {37, 10}}}}),
          Qt::NoBrush, true);
    for (qreal x : {24.0, 40.0}) malen(ellipse({x, 28}, 4.2, 4.2, 0), Qt::white, true);
    malen(ellipse({32, 48}, 17, 12, 0), QColor(0xff, 0xb4, 0xb9), true);

    for (qreal x : {25.0, 41.0}) malen(ellipse({x, 29}, 2.3, 2.3, 0), tinte, false);
    for (qreal x : {25.5, 38.5}) malen(ellipse({x, 48}, 2.8, 3.6, 0), tinte, false);
    p.setPen(QPen(tinte, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(pfad({24, 55}, {{{{29, 58}, {35, 58}, {40, 55}}}}));
}

template <typename Maler> QPixmap Gemerkt(std::map<int, QImage>& ablage, Maler maler, qreal skala) {
    if (skala <= 0) return {};
    // Images, not pixmaps, are kept: they may outlive the application object.
    auto it = ablage.find(intern::Stufe(skala));
    if (it == ablage.end()) it = ablage.emplace(intern::Stufe(skala), maler(skala)).first;
    return QPixmap::fromImage(it->second);
}

} // namespace

QPixmap Titel(qreal skala) {
    static std::map<int, QImage> ablage;
    return Gemerkt(ablage, TitelMalen, skala);
}

QPixmap Zaun(qreal skala) {
    static std::map<int, QImage> ablage;
    return Gemerkt(ablage, ZaunMalen, skala);
}

QPixmap Quarantaene(qreal skala) {
    static std::map<int, QImage> ablage;
    return Gemerkt(ablage, QuarantaeneMalen, skala);
}

QIcon Symbol() {
    QIcon symbol;
    for (int groesse : {16, 24, 32, 48, 64, 128, 256}) {
        QImage bild = Leer(groesse, groesse);
        QPainter p(&bild);
        SymbolMalen(p, groesse / 64.0);
        p.end();
        symbol.addPixmap(QPixmap::fromImage(bild));
    }
    return symbol;
}

} // namespace weidefehde::kunst
