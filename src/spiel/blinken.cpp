// Computer moves and cow-pat placements are carried out by five blink ticks;
// the same blinking shows a human the hint and then puts the board back.
#include "spiel.h"

namespace weidefehde {

// Ticks 1, 3 and 5 show the cow on Zugziel, ticks 2 and 4 put both fields back. As the count ends
// odd, the fifth tick leaves the cow on its target: for a computer that picture is the move
// itself, and no further write follows here.
void Spiel::zgPCBlinkTimer() {
    if (Spielmodus_ == Spielmodus::Vorbereiten || !AktiverGueltig()) {
        Modus_ = Modus::NICHTS;
        Stoppen(Zeitgeber::zgPCBlink);
        Blinkphase = false;
        Blinkzaehler = 0;
        return;
    }
    const Farbwert eigene = Aktiver().Farbe;
    if (!Blinkphase) {
        FeldBelegen(Zugstart, clBlack);
        FeldBelegen(Zugziel, eigene);
        Blinkphase = true;
    } else {
        FeldBelegen(Zugstart, eigene);
        FeldBelegen(Zugziel, Zielinhalt);
        Blinkphase = false;
    }
    if (++Blinkzaehler < 5) return;
    Stoppen(Zeitgeber::zgPCBlink);
    // Both blink timers share these two fields, so they are cleared before Zugfolge: on a cow pat
    // it calls FladenBlinken, whose blinking has to start from 0 and false.
    Blinkphase = false;
    Blinkzaehler = 0;
    if (Aktiver().Typ == TypComputer) {
        if (Zielinhalt == clBlack || Zielinhalt == clWhite) Spielen(Klang::RES_ZUG);
        Zugfolge();
    } else {
        // A hint must not move anything, so the fifth tick's picture is undone before the player
        // may pick a cow.
        FeldBelegen(Zugstart, eigene);
        FeldBelegen(Zugziel, Zielinhalt);
        Modus_ = Modus::Startstein;
    }
}

void Spiel::zgSperrBlinkTimer() {
    if (Spielmodus_ == Spielmodus::Vorbereiten || !AktiverGueltig()) {
        Modus_ = Modus::NICHTS;
        Stoppen(Zeitgeber::zgSperrBlink);
        Blinkphase = false;
        Blinkzaehler = 0;
        return;
    }
    FeldBelegen(Fladenplatz, Blinkphase ? clBlack : clWhite);
    Blinkphase = !Blinkphase;
    if (++Blinkzaehler < 5) return;
    Stoppen(Zeitgeber::zgSperrBlink);
    Blinkphase = false;
    Blinkzaehler = 0;
    if (Aktiver().Typ != TypComputer) {
        FeldBelegen(Fladenplatz, clBlack);
        if (Modus_ == Modus::NICHTS) Modus_ = Modus::Sperrstein;
        return;
    }
    // The fifth tick painted clWhite, so the pat already lies on Fladenplatz and only the
    // bookkeeping is left.
    ++Aktiver().Steine;
    Spielen(Klang::RES_SPERRSTEIN);
    if (Modus_ != Modus::Fladen) {
        ZugAbschliessen();
    } else {
        --Fladenrest;
        // With Fladenrest at 3, two more rounds follow before NaechsterZug. Each new search sees
        // the pat just laid and skips its field, since it picks a place only among clBlack ones.
        if (Fladenrest > 0) {
            FladenBlinken();
        } else {
            NaechsterZug();
        }
    }
}

void Spiel::FladenBlinken() {
    Fladensuche();
    Starten(Zeitgeber::zgSperrBlink);
    // The computer's cow pat is put down by its blinking, told as it begins.
    Berichten({.art = Geschehen::Art::FladenAb, .sitz = aktSpieler, .nach = Fladenplatz});
}

void Spiel::bsTippClick() {
    if (!anzeige.bsTipp || EingabeGesperrt()) return;
    Mitschreiben(Aufruf::Art::Tipp);
    Spielen(Klang::RES_CHEATER);
    if (Modus_ == Modus::Sperrstein || Modus_ == Modus::Fladen) {
        // The closing tick still due runs first, so that the search reads real contents and not
        // blinking colours. Modus_ then goes to NICHTS, which keeps board clicks from acting
        // during the hint.
        BlinkenAbschliessen();
        Modus_ = Modus::NICHTS;
        Fladensuche();
        Starten(Zeitgeber::zgSperrBlink);
        Berichten({.art = Geschehen::Art::Tipp, .sitz = aktSpieler, .nach = Fladenplatz});
    } else if (Modus_ == Modus::Startstein) {
        BlinkenAbschliessen();
        Modus_ = Modus::NICHTS;
        Zugwahl();
        // Zugwahl starts this timer only when it found a target, so a running timer means Zugstart
        // and Zugziel belong to this hint.
        if (zeitgeber(Zeitgeber::zgPCBlink).aktiv)
            Berichten({.art = Geschehen::Art::Tipp,
                       .sitz = aktSpieler,
                       .von = Zugstart,
                       .nach = Zugziel});
    }
}

} // namespace weidefehde
