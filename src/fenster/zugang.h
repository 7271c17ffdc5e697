// Screen reader and keyboard support for what the board window paints itself:
// the 121 fields and the die get accessible children of the board window, the
// arrow keys walk the pasture, and the windows get their proper roles.
#pragma once

#include "brett.h" // IstZiel, GewaehlteKuh, WahreBelegung, FeldInRichtung
#include "typen.h"

#include <QString>

class QWidget;

namespace weidefehde {

class Spiel;

// What a screen reader says for field n, e.g. "Feld 38: Sack mit Tiermehl", or
// "Feld 22: Ziel" while it is a target of the chosen cow. A blinking field keeps
// its name: the name tells what really stands there.
QString Feldname(const Spiel& spiel, int n);
// "Würfel: 4", or "Würfel: leer" while the die shows no pips.
QString Wuerfelname(const Spiel& spiel);
// The roll and the chosen cow, for the status label's description: what the
// blinking shows a seeing player, e.g. "Gewürfelt: 3. Gewählte Kuh: Feld 100.".
QString Statusbeschreibung(const Spiel& spiel);

// Marks a picture of the setup's colour choice for screen readers: checked
// while chosen, unavailable while another player has the colour.
void WahlSetzen(QWidget* bild, bool gewaehlt, bool vergeben);

// Registers the accessibility interfaces of the board window, of the pictures
// that work as buttons and of the secondary windows (dialogs); safe to call repeatedly.
void BrettZugangEinrichten();

// Index of the die among the board's accessible children; fields come first,
// at their own numbers, the window's widgets after the die.
inline constexpr int WuerfelKind = 121;

} // namespace weidefehde
