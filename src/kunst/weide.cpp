/*
 * Paints the 800 x 600 pasture into one image and hands it back as a pixmap. Weide is the only
 * entry point; it passes a single painter, working in logical coordinates, through the helpers
 * from back to front: landscape, lanes, home beds, field ovals, sack and event field, fences,
 * quarantine pen. That order matters, because each layer hides parts of the earlier ones, such as
 * the lane ends under the ovals. The callback decides for each pair of neighbouring fields whether
 * a lane or a fence is drawn. Helpers set their own pen and brush, so they don't depend on what
 * the previous one left.
 */
#include "formen.h"
#include "kuhfigur.h"
#include "kunst.h"
#include "uebersetzen.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLineF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

namespace weidefehde::kunst {

namespace {

// Board geometry: grid field (r, c) has its 34 x 46 box at (158 + 45 c, 125 + 51 r).
constexpr int Links = 158;
constexpr int Oben = 125;
// The step is the box plus a gap: 34 + 11 across, 46 + 5 down. Some drawing code repeats these
// sizes as plain numbers (the straw in Heimfeld, the 45 in Zaeune, the home field positions in
// Weide), so changing a constant here doesn't move everything.
constexpr int SchrittX = 45;
constexpr int SchrittY = 51;
constexpr int FeldB = 34;
constexpr int FeldH = 46;
constexpr int Zeilen = 9;
constexpr int Spalten = 11;

// Cell borders lie halfway between the boxes: 5.5 px left of a box, 2.5 px above it.
constexpr double RandX = (SchrittX - FeldB) / 2.0;
constexpr double RandY = (SchrittY - FeldH) / 2.0;
constexpr double GitterLinks = Links - RandX;
constexpr double GitterRechts = Links + SchrittX * Spalten - RandX;
constexpr double GitterOben = Oben - RandY;
constexpr double GitterUnten = Oben + SchrittY * Zeilen - RandY;

const QColor Himmel(0x5C, 0xC9, 0xFF);
const QColor Huegel(0x94, 0x60, 0x24);
const QColor Gras(0, 200, 0);
const QColor Holz(204, 146, 78);
const QColor HolzDunkel(92, 54, 20);
const QColor Weg(200, 176, 108);
const QColor WegRand(150, 150, 40);

// Row and column count from 0 and aren't checked. Field (3, 5), for example, starts at 158 + 225 =
// 383 and 125 + 153 = 278.
QRectF Feldbox(int r, int c) {
    return QRectF(Links + SchrittX * c, Oben + SchrittY * r, FeldB, FeldH);
}

// A small fixed pseudo-random sequence so the grass looks the same on every run.
class Wuerfelchen {
  public:
    // Returns a value from 0 up to but not including `bis`. The state wraps around at 32 bits,
    // which is well defined for unsigned numbers; 16 of its middle bits are taken, since the
    // lowest bits of such a generator repeat after very few steps.
    double Naechste(double bis) {
        zustand_ = zustand_ * 1103515245u + 12345u;
        return bis * ((zustand_ >> 8) & 0xFFFF) / 65536.0;
    }

  private:
    // Each drawing function creates its own instance and so starts the same sequence again. An
    // extra draw shifts only the later values within that function, not the rest of the picture.
    std::uint32_t zustand_ = 20240611u;
};

void Wolke(QPainter& p, double x, double y, double b) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 235));
    // All parts are fractions of the width, so a cloud scales with `b` alone: a width of 78 gives
    // a height of about 32.8. The puffs and the shaded base together fill exactly the box b x h at
    // (x, y).
    const double h = b * 0.42;
    p.drawEllipse(QRectF(x, y + h * 0.35, b * 0.45, h * 0.65));
    p.drawEllipse(QRectF(x + b * 0.2, y, b * 0.45, h));
    p.drawEllipse(QRectF(x + b * 0.45, y + h * 0.15, b * 0.4, h * 0.8));
    p.drawEllipse(QRectF(x + b * 0.62, y + h * 0.4, b * 0.38, h * 0.6));
    p.setBrush(QColor(210, 230, 245, 200));
    p.drawRoundedRect(QRectF(x + b * 0.08, y + h * 0.78, b * 0.84, h * 0.22), h * 0.1, h * 0.1);
}

void Sonne(QPainter& p, QPointF m, double r) {
    p.save();
    p.translate(m);
    p.setPen(QPen(QColor(240, 150, 0), 1.2));
    p.setBrush(QColor(255, 215, 40));
    // Twelve rays, 30 degrees apart. Their bases lie 2 px inside the disc's radius and the disc is
    // painted afterwards, so no gap shows between ray and disc.
    for (int i = 0; i < 12; ++i) {
        p.save();
        p.rotate(30.0 * i);
        QPolygonF strahl;
        strahl << QPointF(-4.5, -r + 2) << QPointF(0, -r - 13) << QPointF(4.5, -r + 2);
        p.drawPolygon(strahl);
        p.restore();
    }
    QRadialGradient glanz(QPointF(-r * 0.3, -r * 0.3), r * 1.3);
    glanz.setColorAt(0, QColor(255, 250, 170));
    glanz.setColorAt(1, QColor(255, 200, 20));
    p.setBrush(glanz);
    p.setPen(QPen(QColor(235, 140, 0), 2));
    p.drawEllipse(QPointF(0, 0), r, r);
    // A friendly face suits the game's tone.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 70, 0));
    p.drawEllipse(QPointF(-r * 0.33, -r * 0.2), 2.4, 3.2);
    p.drawEllipse(QPointF(r * 0.33, -r * 0.2), 2.4, 3.2);
    p.setBrush(QColor(255, 140, 90, 150));
    p.drawEllipse(QPointF(-r * 0.55, r * 0.2), 4, 2.5);
    p.drawEllipse(QPointF(r * 0.55, r * 0.2), 4, 2.5);
    p.setPen(QPen(QColor(120, 70, 0), 2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Qt measures arcs in sixteenths of a degree, counterclockwise from three o'clock. From 200
    // degrees over a span of 140 the arc passes the bottom at 270, which makes it a smile.
    p.drawArc(QRectF(-r * 0.45, -r * 0.3, r * 0.9, r * 0.8), 200 * 16, 140 * 16);
    p.restore();
}

void Himmelsteil(QPainter& p) {
    p.fillRect(QRect(0, 0, 800, 93), Himmel);
    // The ray tips reach r + 13 = 35 px from the centre, so the sun spans y 9 to 79 and stays
    // within the 93 sky rows.
    Sonne(p, QPointF(62, 44), 22);
    // The demo caption's box (128, 56, 545 x 65) stays plain sky and hills:
    // the title sits above it and the clouds beside it.
    Wolke(p, 150, 8, 78);
    // A cloud is 0.42 times as high as wide: this one ends at y = 6 + 34.4, above the caption box
    // that starts at 56. Check this when moving or widening a cloud.
    Wolke(p, 572, 6, 82);
    Wolke(p, 735, 58, 56);
    Wolke(p, 2, 70, 40);
    Schriftzug(p, QStringLiteral("Weidefehde"), QPointF(400, 47), 48, QPointF(2, 2.5));
}

void Huegelteil(QPainter& p) {
    p.fillRect(QRect(0, 93, 800, 27), Huegel);
    // Rolling ridges inside the band; its top and bottom rows stay the flat brown
    // the window continues beside the picture.
    QPainterPath hinten;
    // The two sine waves add up to at most 8 px either way, so this ridge stays between y 98 and
    // 114 and never touches the band's top row.
    hinten.moveTo(0, 112);
    for (int x = 0; x <= 800; x += 10)
        hinten.lineTo(x, 106 + 5 * std::sin(x / 47.0) + 3 * std::sin(x / 19.0));
    hinten.lineTo(800, 120);
    hinten.lineTo(0, 120);
    hinten.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x84, 0x54, 0x1C));
    p.drawPath(hinten);
    QPainterPath vorn;
    vorn.moveTo(0, 118);
    for (int x = 0; x <= 800; x += 10)
        vorn.lineTo(x, 114 + 3 * std::sin(x / 31.0 + 1.0) + 2 * std::sin(x / 13.0));
    vorn.lineTo(800, 120);
    vorn.lineTo(0, 120);
    vorn.closeSubpath();
    p.setBrush(QColor(0x74, 0x48, 0x16));
    p.drawPath(vorn);
    // Little trees on the ridge.
    Wuerfelchen w;
    for (int i = 0; i < 16; ++i) {
        const double x = 25 + i * 50 + w.Naechste(20);
        // The same curve as the rear ridge, raised by 2 px; the trunk reaches from y - 2 to y + 2
        // and so ends exactly on the ridge line. Change both formulas together, or the trees will
        // float or sink.
        const double y = 104 + 5 * std::sin(x / 47.0) + 3 * std::sin(x / 19.0);
        p.setBrush(QColor(80, 50, 20));
        p.drawRect(QRectF(x - 0.8, y - 2, 1.6, 4));
        p.setBrush(QColor(30, 110, 30));
        p.drawEllipse(QRectF(x - 3.5, y - 9, 7, 8));
    }
}

void Grasteil(QPainter& p) {
    p.fillRect(QRect(0, 120, 800, 480), Gras);
    Wuerfelchen w;
    // Two blades per tuft are collected first and drawn with a single call, as they all share one
    // pen.
    std::vector<QLineF> halme;
    for (int i = 0; i < 600; ++i) {
        const double x = w.Naechste(800);
        const double y = 124 + w.Naechste(474);
        halme.emplace_back(x, y, x - 2, y - 4);
        halme.emplace_back(x + 1.5, y, x + 2.5, y - 4.5);
    }
    p.setPen(QPen(QColor(0, 165, 0), 1.1, Qt::SolidLine, Qt::RoundCap));
    p.drawLines(halme.data(), static_cast<int>(halme.size()));
    // A few flowers.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 60; ++i) {
        // The flowers go on with the sequence the tufts used, so a different number of tufts also
        // moves every flower.
        const double x = w.Naechste(800);
        const double y = 126 + w.Naechste(470);
        p.setBrush(i % 3 == 0 ? QColor(255, 255, 255) : QColor(255, 240, 90));
        p.drawEllipse(QPointF(x, y), 1.6, 1.6);
    }
}

void WegZiehen(QPainter& p, QPointF a, QPointF b) {
    // The wide stroke first, then a narrower one over it, leaves a 2 px border on each side. The
    // round ends have a radius of 9.5 px and disappear under the field ovals, which are painted
    // later.
    p.setPen(QPen(WegRand, 19, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(a, b);
    p.setPen(QPen(Weg, 15, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(a, b);
}

struct Strecke {
    QPointF a, b;
};

// Rails first, then posts on top, so the joints look nailed.
void Zaeune(QPainter& p, const std::vector<Strecke>& strecken,
            const std::vector<Strecke>& langeStrecken) {
    // Post positions in half pixels, as whole numbers. Rails that meet at a corner yield the same
    // key, so the set keeps one post there; 152.5 is stored as 305 and turns back into 152.5
    // exactly. Comparing raw doubles could leave two posts nearly on top of each other after the
    // divisions below.
    std::set<std::pair<int, int>> pfosten;
    auto merken = [&](QPointF q) {
        pfosten.insert(
            {static_cast<int>(std::lround(q.x() * 2)), static_cast<int>(std::lround(q.y() * 2))});
    };
    auto alle = strecken;
    for (const Strecke& s : langeStrecken) {
        const double laenge = std::hypot(s.b.x() - s.a.x(), s.b.y() - s.a.y());
        // Long stretches are cut into pieces of roughly 45 px, at least one, so that they get
        // posts in between. The 495 px top fence gives 11 pieces, matching the cell corners; a
        // 152.5 px stretch gives 3 pieces of about 50.8 px.
        const int teile = std::max(1, static_cast<int>(std::lround(laenge / 45)));
        for (int i = 0; i < teile; ++i) {
            const QPointF a = s.a + (s.b - s.a) * (double(i) / teile);
            const QPointF b = s.a + (s.b - s.a) * (double(i + 1) / teile);
            alle.push_back({a, b});
        }
    }
    // All dark rails come before any light core. Drawing each rail completely in turn would let
    // the dark edge of a later one cut across the core of an earlier one where they meet.
    for (const Strecke& s : alle) {
        p.setPen(QPen(HolzDunkel, 4.6, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(s.a, s.b);
    }
    for (const Strecke& s : alle) {
        p.setPen(QPen(Holz, 2.4, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(s.a, s.b);
        merken(s.a);
        merken(s.b);
    }
    for (auto [x2, y2] : pfosten) {
        const QPointF m(x2 / 2.0, y2 / 2.0);
        p.setPen(QPen(HolzDunkel, 1.2));
        p.setBrush(QColor(150, 96, 42));
        p.drawRoundedRect(QRectF(m.x() - 3.5, m.y() - 3.5, 7, 7), 1.5, 1.5);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(214, 168, 110));
        p.drawEllipse(QPointF(m.x() - 0.5, m.y() - 0.5), 1.8, 1.8);
    }
}

void Oval(QPainter& p, const QRectF& box, const QColor& fuellung, const QColor& rand) {
    p.setPen(QPen(rand, 1.6));
    p.setBrush(fuellung);
    // The inset of 1 px keeps the 1.6 px outline, half of which lies outside the ellipse, within
    // the field box.
    p.drawEllipse(box.adjusted(1, 1, -1, -1));
}

void Sack(QPainter& p, const QRectF& box) {
    const QPointF m = box.center();
    p.save();
    p.translate(m.x(), m.y());
    QPainterPath sack;
    sack.moveTo(-8, -14);
    sack.cubicTo(-16, -6, -21, 10, -17, 18);
    sack.cubicTo(-12, 24, 12, 24, 17, 18);
    sack.cubicTo(21, 10, 16, -6, 8, -14);
    sack.closeSubpath();
    QLinearGradient jute(QPointF(-18, 0), QPointF(18, 0));
    jute.setColorAt(0, QColor(170, 130, 75));
    jute.setColorAt(0.45, QColor(222, 190, 130));
    jute.setColorAt(1, QColor(160, 118, 65));
    p.setPen(QPen(QColor(90, 60, 25), 1.4));
    p.setBrush(jute);
    p.drawPath(sack);
    // Coarse weave.
    p.save();
    // The weave lines run past the outline and are cut off by this clip. The restore below must
    // come before the neck and the label, because both reach outside the sack's shape.
    p.setClipPath(sack);
    p.setPen(QPen(QColor(140, 100, 50, 90), 0.8));
    for (double y = -14; y < 24; y += 3) p.drawLine(QPointF(-22, y), QPointF(22, y));
    for (double x = -20; x < 22; x += 3) p.drawLine(QPointF(x, -14), QPointF(x, 24));
    p.restore();
    // Neck and tie.
    QPainterPath hals;
    hals.moveTo(-8, -14);
    hals.cubicTo(-10, -19, -7, -22, -4, -21);
    hals.lineTo(4, -21);
    hals.cubicTo(7, -22, 10, -19, 8, -14);
    hals.closeSubpath();
    p.setBrush(QColor(200, 160, 100));
    p.drawPath(hals);
    p.setPen(QPen(QColor(120, 40, 20), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(-7.5, -15.5), QPointF(7.5, -15.5));
    p.drawLine(QPointF(3, -15.5), QPointF(6, -11.5));
    // Label patch.
    p.setPen(QPen(QColor(90, 60, 25), 0.8));
    p.setBrush(QColor(250, 240, 210));
    p.drawRoundedRect(QRectF(-19, -1, 38, 11), 2, 2);
    p.setPen(QColor(140, 20, 10));
    p.setFont(Spielschrift(9));
    // The patch is 38 px wide, slightly more than the field box, and the font size is fixed, so a
    // translation has to be short enough to fit.
    p.drawText(QRectF(-19, -1, 38, 11), Qt::AlignCenter, Tr("Tiermehl"));
    p.restore();
}

void Ereignisfeld(QPainter& p, const QRectF& box) {
    QRadialGradient glanz(box.center() - QPointF(5, 7), 26);
    glanz.setColorAt(0, QColor(255, 250, 150));
    glanz.setColorAt(1, QColor(255, 215, 0));
    p.setPen(QPen(QColor(200, 120, 0), 2));
    p.setBrush(glanz);
    p.drawEllipse(box.adjusted(1, 1, -1, -1));
    QPainterPath frage;
    const QFont schrift = Spielschrift(38);
    const QRectF zeichen = QFontMetricsF(schrift).tightBoundingRect(QStringLiteral("?"));
    // addText places the baseline, not the middle, at the given point. Subtracting the centre of
    // the glyph's tight bounds puts the visible ink in the middle of the box, whatever font is
    // used.
    frage.addText(box.center() - zeichen.center(), schrift, QStringLiteral("?"));
    p.setPen(QPen(QColor(255, 255, 255), 2.5));
    p.setBrush(QColor(170, 40, 0));
    p.drawPath(frage);
    p.setPen(Qt::NoPen);
    // The white stroke is centred on the outline and also covers the glyph's edge inside. Filling
    // again without a pen restores the full shape and leaves a white rim of about 1.25 px outside.
    p.drawPath(frage);
}

void Heimfeld(QPainter& p, const QRectF& box) {
    // Straw bedding: neutral, the cows standing on it show whose home it is.
    p.setPen(QPen(QColor(170, 130, 60), 1.4));
    p.setBrush(QColor(238, 214, 140));
    p.drawEllipse(box.adjusted(1.5, 2, -1.5, -2));
    p.save();
    QPainterPath innen;
    innen.addEllipse(box.adjusted(2, 2.5, -2, -2.5));
    // Straws start anywhere in the box and may reach up to 5 px further, so they are clipped to
    // the bed. Since the random sequence restarts here, all beds get the same straw.
    p.setClipPath(innen);
    p.setPen(QPen(QColor(200, 165, 80), 0.9, Qt::SolidLine, Qt::RoundCap));
    Wuerfelchen w;
    for (int i = 0; i < 14; ++i) {
        const QPointF a = box.topLeft() + QPointF(w.Naechste(34), w.Naechste(46));
        p.drawLine(a, a + QPointF(w.Naechste(10) - 5, w.Naechste(6) - 3));
    }
    p.restore();
}

void Quarantaenepferch(QPainter& p) {
    // Kept inside the 120 x 93 box at (10, 404) that the destroyed pen's picture covers.
    const QRectF pferch(14, 408, 112, 84);
    // Trodden ground inside.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 175, 60));
    p.drawRoundedRect(pferch.adjusted(2, 2, -2, -2), 6, 6);
    Wuerfelchen w;
    p.setBrush(QColor(130, 110, 50, 120));
    for (int i = 0; i < 9; ++i)
        p.drawEllipse(QPointF(22 + w.Naechste(96), 414 + w.Naechste(72)), 5 + w.Naechste(6),
                      3 + w.Naechste(3));
    // Barbed wire, two strands, on wooden posts.
    const std::vector<QPointF> ecken{pferch.topLeft(), pferch.topRight(), pferch.bottomRight(),
                                     pferch.bottomLeft(), pferch.topLeft()};
    for (double versatz : {-1.5, 1.5}) {
        for (std::size_t i = 0; i + 1 < ecken.size(); ++i) {
            const QPointF a = ecken[i], b = ecken[i + 1];
            // Shifts each strand across its side's direction: vertical sides move in x, horizontal
            // ones in y. The exact comparison is fine, as both corners come from the same
            // rectangle.
            const QPointF quer = (a.x() == b.x()) ? QPointF(versatz, 0) : QPointF(0, versatz);
            p.setPen(QPen(QColor(70, 70, 75), 1.0));
            p.drawLine(a + quer, b + quer);
        }
    }
    p.setPen(QPen(QColor(50, 50, 55), 0.9));
    for (std::size_t i = 0; i + 1 < ecken.size(); ++i) {
        const QPointF a = ecken[i], b = ecken[i + 1];
        const int stacheln = 12;
        // Starts at 1 and stops before 12, leaving out the corners, where posts are drawn.
        for (int k = 1; k < stacheln; ++k) {
            const QPointF q = a + (b - a) * (double(k) / stacheln);
            p.drawLine(q + QPointF(-2, -2), q + QPointF(2, 2));
            p.drawLine(q + QPointF(-2, 2), q + QPointF(2, -2));
        }
    }
    for (std::size_t i = 0; i + 1 < ecken.size(); ++i) {
        const QPointF a = ecken[i], b = ecken[i + 1];
        // Each side sets its starting corner and two posts in between; its end is the next side's
        // start. That makes 12 posts without duplicates.
        for (int k = 0; k < 3; ++k) {
            const QPointF q = a + (b - a) * (k / 3.0);
            p.setPen(QPen(HolzDunkel, 1.2));
            p.setBrush(QColor(150, 96, 42));
            p.drawRoundedRect(QRectF(q.x() - 3, q.y() - 3, 6, 6), 1.5, 1.5);
        }
    }
    // The sign hangs on the lower fence.
    const QRectF schild(35, 480, 70, 13);
    p.setPen(QPen(HolzDunkel, 1.0));
    p.setBrush(QColor(235, 220, 180));
    p.drawRoundedRect(schild, 2.5, 2.5);
    p.setPen(QColor(160, 20, 10));
    p.setFont(Spielschrift(11));
    p.drawText(schild, Qt::AlignCenter, Tr("Quarantäne"));
}

} // namespace

QPixmap Weide(const Verbindung& verbunden, qreal skala) {
    // A scale of zero or less gives a null pixmap.
    if (skala <= 0) return {};
    // An opaque format suffices because the three landscape parts fill every row: 0 to 92, 93 to
    // 119 and 120 to 599.
    QImage bild = intern::Leinwand(800, 600, skala, QImage::Format_RGB32);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    Himmelsteil(p);
    Huegelteil(p);
    Grasteil(p);

    auto nummer = [](int r, int c) { return c + Spalten * r; };
    // An empty callback counts as "not linked", so every inner border gets a fence; calling it
    // unchecked would throw. Pairs are asked with the smaller number first, and twice, once for
    // lanes and once for fences, so the callback must give the same answer both times.
    auto offen = [&](int a, int b) { return verbunden && verbunden(a, b); };

    // Lanes under everything else of the pasture.
    for (int r = 0; r < Zeilen; ++r) {
        for (int c = 0; c < Spalten; ++c) {
            const QPointF m = Feldbox(r, c).center();
            // Looking only right and down visits each neighbouring pair once. From field 38 these
            // are 39 and 49.
            if (c + 1 < Spalten && offen(nummer(r, c), nummer(r, c + 1)))
                WegZiehen(p, m, Feldbox(r, c + 1).center());
            if (r + 1 < Zeilen && offen(nummer(r, c), nummer(r + 1, c)))
                WegZiehen(p, m, Feldbox(r + 1, c).center());
        }
    }
    // The top and bottom lanes lead out to the home fields at the borders.
    for (int r : {0, Zeilen - 1}) {
        const double y = Feldbox(r, 0).center().y();
        // The lanes end 12 px outside the picture, so their round ends, 9.5 px in radius, can't be
        // seen at the border.
        WegZiehen(p, QPointF(-12, y), Feldbox(r, 0).center());
        WegZiehen(p, Feldbox(r, Spalten - 1).center(), QPointF(812, y));
        for (double x : {11.0, 45.0, 79.0, 113.0, 653.0, 687.0, 721.0, 755.0})
            Heimfeld(p, QRectF(x, Feldbox(r, 0).top(), FeldB, FeldH));
    }

    for (int r = 0; r < Zeilen; ++r)
        for (int c = 0; c < Spalten; ++c)
            Oval(p, Feldbox(r, c), QColor(0, 160, 0), QColor(0, 118, 0));
    Sack(p, Feldbox(3, 5));
    Ereignisfeld(p, Feldbox(5, 6));

    // Fences between neighbouring cells that have no lane, along the shared cell border.
    std::vector<Strecke> innen;
    for (int r = 0; r < Zeilen; ++r) {
        for (int c = 0; c < Spalten; ++c) {
            const QRectF box = Feldbox(r, c);
            // The right and lower border of this cell: for field (0, 0) that is x = 197.5 and y =
            // 173.5. The last column and row are skipped below, as the outer fence runs there.
            const double rechts = box.left() + SchrittX - RandX;
            const double unten = box.top() + SchrittY - RandY;
            if (c + 1 < Spalten && !offen(nummer(r, c), nummer(r, c + 1)))
                innen.push_back({{rechts, box.top() - RandY}, {rechts, unten}});
            if (r + 1 < Zeilen && !offen(nummer(r, c), nummer(r + 1, c)))
                innen.push_back({{box.left() - RandX, unten}, {rechts, unten}});
        }
    }
    // The outer fence, open where the top and bottom lanes leave for the home fields,
    // and the fences along those lanes out to the borders.
    const double zeile0unten = GitterOben + SchrittY;
    // The side fences run only from y 173.5 to 530.5, which leaves the first and last row open to
    // the home fields.
    const double zeile8oben = GitterUnten - SchrittY;
    const std::vector<Strecke> aussen{
        {{GitterLinks, GitterOben}, {GitterRechts, GitterOben}},
        {{GitterLinks, GitterUnten}, {GitterRechts, GitterUnten}},
        {{GitterLinks, zeile0unten}, {GitterLinks, zeile8oben}},
        {{GitterRechts, zeile0unten}, {GitterRechts, zeile8oben}},
        {{0, GitterOben}, {GitterLinks, GitterOben}},
        {{0, zeile0unten}, {GitterLinks, zeile0unten}},
        {{0, zeile8oben}, {GitterLinks, zeile8oben}},
        {{0, GitterUnten}, {GitterLinks, GitterUnten}},
        {{GitterRechts, GitterOben}, {800, GitterOben}},
        {{GitterRechts, zeile0unten}, {800, zeile0unten}},
        {{GitterRechts, zeile8oben}, {800, zeile8oben}},
        {{GitterRechts, GitterUnten}, {800, GitterUnten}},
    };
    Zaeune(p, innen, aussen);

    Quarantaenepferch(p);
    // Ends painting before the image is converted; the painter's own destructor would run only
    // after the return value has been made.
    p.end();
    return QPixmap::fromImage(bild);
}

} // namespace weidefehde::kunst
