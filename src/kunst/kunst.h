// The game's pictures, painted in code (vector), so they stay sharp at any
// screen scale. Every function caches its result; call them from the GUI thread.
// `skala` is the device pixel ratio to paint for: the picture then has
// `skala` times the pixels and that ratio set, so it keeps its logical size.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

#include <functional>

namespace weidefehde::kunst {

// The nine 34 x 46 field pictures on a transparent background:
// 0/1 red cow looking right/left, 2/3 orange, 4/5 yellow, 6/7 blue, 8 a steaming cow pat.
QPixmap Kuh(int index, qreal skala = 1);

// The 800 x 600 pasture: sky with sun, clouds and the title lettering (rows 0..92),
// brown hills (93..~119), green grass with an oval for every grid field, wooden
// fences between neighbouring grid fields that `verbunden` says are not linked,
// the sack at field 38, the yellow event field 61 with a question mark, the
// lanes out to the home fields and the quarantine pen with its label.
// Grid field (r, c) has its 34 x 46 top left at (158 + 45 c, 125 + 51 r).
using Verbindung = std::function<bool(int a, int b)>;
QPixmap Weide(const Verbindung& verbunden, qreal skala = 1);

QPixmap Titel(qreal skala = 1);                // 300 x 150, the splash window's title picture
QPixmap Zaun(qreal skala = 1);                 // 46 x 28, the trampled fence over the gate 50/61
QPixmap Quarantaene(qreal skala = 1);          // 120 x 93, the destroyed quarantine pen
QPixmap Ereigniskarte(int n, qreal skala = 1); // 320 x 200, card of event n (0..10)
QPixmap OKBalken(qreal skala = 1);             // 320 x 35, white bar with round ends
QPixmap SiegHintergrund(qreal skala = 1);      // 480 x 400
QPixmap SpeedHintergrund(qreal skala = 1);     // 200 x 320
QPixmap AnleitungHintergrund(qreal skala = 1); // 640 x 480
// The text printed on card n, on one line, for screen readers; empty for no card.
QString Ereignistext(int n);
QIcon Symbol(); // the program's icon, a cow's head

} // namespace weidefehde::kunst
