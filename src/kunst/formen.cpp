/*
 * Builds the lettering font and paints a word in it. Schriftzug turns the text into a single path
 * of separately placed letters, then paints that path three times in a fixed order: shadow,
 * outline, gradient fill. It leaves the painter with no pen and the gradient as brush.
 */
#include "formen.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPen>

namespace weidefehde::kunst {

QFont Spielschrift(double pixel, bool fett) {
    QFont f;
    f.setFamilies({"Comic Sans MS", "Comic Neue", "sans-serif"});
    f.setPixelSize(static_cast<int>(pixel));
    f.setBold(fett);
    return f;
}

void Schriftzug(QPainter& p, const QString& text, QPointF mitte, double pixel, QPointF schatten) {
    const QFont schrift = Spielschrift(pixel);
    const QFontMetricsF mass(schrift);
    const double breite = mass.horizontalAdvance(text);
    QPainterPath pfad;
    double x = mitte.x() - breite / 2;
    // Letters hop up and down a little for a playful look.
    for (int i = 0; i < text.size(); ++i) {
        // The hop is at most 6 percent of the size: at pixel 50, 3 units up or down.
        const double hops = std::sin(i * 1.3) * pixel * 0.06;
        pfad.addText(QPointF(x, mitte.y() + hops), schrift, text.mid(i, 1));
        x += mass.horizontalAdvance(text.at(i));
    }
    const QRectF box = pfad.boundingRect();
    p.save();
    p.translate(schatten);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawPath(pfad);
    p.restore();
    // Outline drawn wide and then covered by the fill, so only its outer half shows.
    p.setPen(QPen(QColor(90, 40, 5), pixel / 12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(pfad);
    // The gradient spans the box of the whole word, so a hopping letter keeps the shared colour
    // range.
    QLinearGradient verlauf(box.topLeft(), box.bottomLeft());
    verlauf.setColorAt(0, QColor(255, 250, 140));
    verlauf.setColorAt(0.5, QColor(255, 215, 30));
    verlauf.setColorAt(1, QColor(255, 140, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(verlauf);
    p.drawPath(pfad);
}

} // namespace weidefehde::kunst
