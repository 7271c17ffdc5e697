// What `weidefehde --help` prints; the manual page weidefehde(6) is made from it.
#pragma once

#include "sprache.h"

namespace weidefehde {

// A single string literal that main() passes through Uebersetzt() and writes with fputs() when the
// sole argument is --help or -h, before a QApplication exists. As it initialises a char array, N_
// has to leave a plain literal, and the translation happens at the call. The text ends in its own
// newline because fputs() adds none.
inline constexpr char Hilfe[] =
    N_("Aufruf: weidefehde [--help]\n"
       "\n"
       "Weidefehde ist ein Würfelspiel für zwei bis vier Spieler an einem Rechner,\n"
       "Menschen und Computergegner. Jeder Spieler führt vier Kühe über eine\n"
       "eingezäunte Weide zum Sack mit Tiermehl. Die Würfelzahl zieht eine Kuh genau\n"
       "so viele Schritte; eine Sechs würfelt noch einmal. Wer genau auf eine Kuh\n"
       "trifft, wirft sie raus. Kuhfladen versperren die Wege und werden neu gesetzt,\n"
       "und das gelbe Ereignisfeld zieht eines von elf Ereignissen. Die erste Kuh\n"
       "genau auf dem Sack gewinnt.\n"
       "\n"
       "Ohne Klick beginnt nach zehn Sekunden ein Demospiel von vier\n"
       "Computerspielern. \"Neues Spiel\" stellt die Spieler auf, \"Tipp\" zeigt den\n"
       "Zug des Computers, \"Speed\" stellt das Tempo ein, und \"Anleitung\" zeigt die\n"
       "Regeln und druckt sie.\n"
       "\n"
       "Optionen:\n"
       "  -h, --help     zeigt diese Hilfe und endet\n");

} // namespace weidefehde
