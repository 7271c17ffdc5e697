// Screen reader support for what the board window paints itself: the 121
// fields and the die get accessible children of the board window.
#pragma once

#include <QString>

namespace weidefehde {

class Spiel;

// What a screen reader says for field n, e.g. "Feld 38: Sack mit Tiermehl".
QString Feldname(const Spiel& spiel, int n);
// "Würfel: 4", or "Würfel: leer" while the die shows no pips.
QString Wuerfelname(const Spiel& spiel);

// Registers the board window's accessibility interface; safe to call repeatedly.
void BrettZugangEinrichten();

// Index of the die among the board's accessible children; fields come first,
// at their own numbers, the window's widgets after the die.
inline constexpr int WuerfelKind = 121;

} // namespace weidefehde
