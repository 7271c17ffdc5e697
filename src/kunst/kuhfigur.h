// Drawing helpers shared by the picture files of this directory; not part of
// the public interface in kunst.h.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace weidefehde::kunst::intern {

// Main and shaded colour of team t (0 red, 1 orange, 2 yellow, 3 blue).
QColor Teamfarbe(int t);
QColor Teamschatten(int t);

// Paints a cow looking right into the 34 x 46 box at the painter's origin.
void KuhMalen(QPainter& p, int team);

// An empty transparent picture of logical size b x h with `skala` device
// pixels per pixel; a painter on it draws in logical coordinates.
QImage Leinwand(int b, int h, qreal skala,
                QImage::Format format = QImage::Format_ARGB32_Premultiplied);
// The same for pixmaps.
QPixmap Pixmapleinwand(QSize groesse, qreal skala);
// Key of a scale in the per-scale caches: hundredths.
int Stufe(qreal skala);

} // namespace weidefehde::kunst::intern
