// Drawing helpers shared by the picture files of this directory; not part of
// the public interface in kunst.h.
#pragma once

#include <QColor>
#include <QPainter>

namespace weidefehde::kunst::intern {

// Main and shaded colour of team t (0 red, 1 orange, 2 yellow, 3 blue).
QColor Teamfarbe(int t);
QColor Teamschatten(int t);

// Paints a cow looking right into the 34 x 46 box at the painter's origin.
void KuhMalen(QPainter& p, int team);

} // namespace weidefehde::kunst::intern
