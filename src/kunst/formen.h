// Small shapes that several pictures share.
#pragma once

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QString>

#include <cmath>
#include <numbers>

namespace weidefehde::kunst {

// A star with `zacken` points around `m`, its first point straight up.
inline QPainterPath Stern(QPointF m, qreal aussen, qreal innen, int zacken) {
    QPainterPath pfad;
    for (int i = 0; i < 2 * zacken; ++i) {
        const qreal r = (i % 2 == 0) ? aussen : innen;
        const qreal w = -std::numbers::pi / 2 + i * std::numbers::pi / zacken;
        const QPointF q(m.x() + r * std::cos(w), m.y() + r * std::sin(w));
        if (i == 0)
            pfad.moveTo(q);
        else
            pfad.lineTo(q);
    }
    pfad.closeSubpath();
    return pfad;
}

// The playful font of the game's lettering.
QFont Spielschrift(double pixel, bool fett = true);

// The game's name in hopping yellow letters with an outline and a drop shadow.
void Schriftzug(QPainter& p, const QString& text, QPointF mitte, double pixel, QPointF schatten);

} // namespace weidefehde::kunst
