// The game's pictures, painted in code (vector), so they stay sharp at any
// screen scale. Every function caches its result; call them from the GUI thread.
#pragma once

#include <QIcon>
#include <QPixmap>

#include <functional>

namespace weidefehde::kunst {

// The nine 34 x 46 field pictures on a transparent background:
// 0/1 red cow looking right/left, 2/3 orange, 4/5 yellow, 6/7 blue, 8 a steaming cow pat.
QPixmap Kuh(int index);

// The 800 x 600 pasture: sky with sun, clouds and the title lettering (rows 0..92),
// brown hills (93..~119), green grass with an oval for every grid field, wooden
// fences between neighbouring grid fields that `verbunden` says are not linked,
// the sack at field 38, the yellow event field 61 with a question mark, the
// lanes out to the home fields and the quarantine pen with its label.
// Grid field (r, c) has its 34 x 46 top left at (158 + 45 c, 125 + 51 r).
using Verbindung = std::function<bool(int a, int b)>;
QPixmap Weide(const Verbindung& verbunden);

QPixmap Titel();                // 300 x 150, the splash window's title picture
QPixmap Zaun();                 // 46 x 28, the trampled fence over the gate 50/61
QPixmap Quarantaene();          // 120 x 93, the destroyed quarantine pen
QPixmap Ereigniskarte(int n);   // 320 x 200, card of event n (0..10), corners transparent
QPixmap OKBalken();             // 320 x 35, white bar with round ends, black outline
QPixmap SiegHintergrund();      // 480 x 400
QPixmap SpeedHintergrund();     // 200 x 320
QPixmap AnleitungHintergrund(); // 640 x 480
QIcon Symbol();                 // the program's icon, a cow's head

} // namespace weidefehde::kunst
