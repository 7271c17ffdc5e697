// What the game says in words, in the program's language: the names of the
// fields and of the die as a screen reader says them, the roll and the chosen
// cow, the text of each event card, and a sentence for what happened. The
// announcer, the network's lines and a log all take their words from here.
#pragma once

#include "geschehen.h"

#include <string>
#include <string_view>
#include <vector>

namespace weidefehde {

class Spiel;

// The German text of event card e (0..10), lines joined by blanks; empty for others.
std::string_view Kartentext(int e);
// The same in the program's language, as one line.
std::string Kartensatz(int e);

// "Feld 38: Sack mit Tiermehl", or "Feld 22: Ziel" while it is a target of the
// chosen cow. A blinking field keeps its name: the name tells what really stands there.
std::string Feldname(const Spiel& spiel, int n);
// "Würfel: 4", or "Würfel: leer" while the die shows no pips.
std::string Wuerfelname(const Spiel& spiel);
// The roll and the chosen cow while the player is to move, which only the
// blinking shows a seeing player, e.g. "Gewürfelt: 3. Gewählte Kuh: Feld 100.".
std::string Statusbeschreibung(const Spiel& spiel);
// "Ziehen können die Kühe auf Feld 28 und Feld 101."; empty for no cow.
std::string BeweglicheKueheSatz(const std::vector<int>& kuehe);

// The sentence for what happened, as the board shows it: "Rausgeworfen: die
// rote Kuh von Anna muss zurück auf ihr Startfeld.", "Bert zieht von Feld 59
// auf Feld 27, auf einen Kuhfladen.", "Tipp: …", "Ereignis für Anna: …",
// "Anna ist Sieger!". Empty for what has no sentence of its own (a roll, a turn).
std::string Satz(const Spiel& spiel, const Geschehen& g);

} // namespace weidefehde
