// A human's move: a click on a cow, the targets blink, a click on a target.
#include "spiel.h"

#include "brett.h"

#include <algorithm>
#include <string>

namespace weidefehde {

// A click is recorded once it is on the board and input is open, even if it then only earns a
// waiting message. What it does depends on Modus_ alone, so each handler must leave the mode that
// fits the next click.
void Spiel::FeldKlick(int f) {
    if (f < 0 || f >= FeldAnzahl || EingabeGesperrt()) return;
    Mitschreiben(Aufruf::Art::Klick, f);
    // Board clicks belong to the human on turn; a computer's cow-pat run also runs under "Fladen".
    if (!AktiverGueltig() || Aktiver().Typ != TypMensch) {
        WartenMelden();
        return;
    }
    // The handlers below read the board, so leftover target colours must be gone first. The three
    // modes left out end in WartenMelden, which does not look at the fields.
    if (Modus_ != Modus::NICHTS && Modus_ != Modus::Wuerfeln && Modus_ != Modus::Ereignis)
        BlinkenAbschliessen();
    switch (Modus_) {
    case Modus::Startstein: KuhWaehlen(f); break;
    case Modus::Zielzug: ZielWaehlen(f); break;
    case Modus::Sperrstein:
    case Modus::Fladen: FladenSetzen(f); break;
    case Modus::Wegnehmen:
        if (Belegung(f) == clWhite) {
            FeldBelegen(f, clBlack);
            Berichten({.art = Geschehen::Art::FladenAuf, .sitz = aktSpieler, .von = f});
            Modus_ = Modus::NICHTS;
            NaechsterZug();
        } else {
            Meldung(Uebersetzt("Falsches Feld!\nBitte klicke auf einen Fladen"));
        }
        break;
    case Modus::BULL: BullKlick(f); break;
    default: WartenMelden(); break;
    }
}

void Spiel::WartenMelden() {
    // Only a game in progress has a player who may wait for his turn. A seeing
    // player sees why a press does nothing; a screen reader is told, and the
    // status keeps the game's own text.
    if (Spielmodus_ != Spielmodus::Spiel || !AktiverGueltig()) return;
    const std::string& name = Aktiver().Name;
    if (Aktiver().Typ != TypMensch) {
        ui.Ansagen(Formatiert(Uebersetzt("{name} ist am Zug. Bitte warten!"), {{"name", name}}));
    } else if (Modus_ == Modus::Wuerfeln && zeitgeber(Zeitgeber::zgAusblenden).aktiv) {
        ui.Ansagen(Formatiert(Uebersetzt("{name} hat eine {zahl} gewürfelt. Einen Moment bitte!"),
                              {{"name", name}, {"zahl", std::to_string(Augenzahl)}}));
    } else if (Modus_ == Modus::Wuerfeln && !zeitgeber(Zeitgeber::zgWuerfel).aktiv) {
        ui.Ansagen(Formatiert(Uebersetzt("{name}, bitte zuerst würfeln!"), {{"name", name}}));
    } else if (Modus_ == Modus::Wuerfeln ||
               (Modus_ == Modus::NICHTS && zeitgeber(Zeitgeber::zgBlinker).aktiv &&
                Blinkmodus_ != Blinkmodus::BEENDEN) ||
               (Modus_ == Modus::NICHTS && (zeitgeber(Zeitgeber::zgPCBlink).aktiv ||
                                            zeitgeber(Zeitgeber::zgSperrBlink).aktiv))) {
        // This covers a running zgWuerfel, the gap between choosing a cow and its first blink
        // tick, and a move, hint or cow pat that is blinking. In other states nothing is
        // announced.
        ui.Ansagen(Uebersetzt("Einen Moment bitte!"));
    }
}

// Runs the closing tick early instead of waiting for the timer. Blinkmodus_ keeps the value
// BEENDEN after that tick, so only the active timer shows that it is still due; targets that are
// still blinking are left alone.
void Spiel::BlinkenAbschliessen() {
    if (zeitgeber(Zeitgeber::zgBlinker).aktiv && Blinkmodus_ == Blinkmodus::BEENDEN)
        zgBlinkerTimer();
}

void Spiel::KuhWaehlen(int f) {
    const Farbwert inhalt = Belegung(f);
    if (inhalt == Aktiver().Farbe) {
        // Modus_ stays NICHTS until the first tick of zgBlinker turns it into Zielzug, so no
        // target can be clicked before its contents are saved. Starting with AUS makes that tick
        // save before it paints.
        Modus_ = Modus::NICHTS;
        Blinkmodus_ = Blinkmodus::AUS;
        ErreichbareFelder(f);
        // Each layer of Schicht ends at its first -1, so a -1 in slot 0 means this cow reaches no
        // field with the roll in Augenzahl.
        if (Schicht[static_cast<std::size_t>(Augenzahl)][0] == -1) {
            Spielen(Klang::RES_O_OH);
            Meldung(Uebersetzt("Mit dieser Kuh kannst du nicht ziehen!"));
            Modus_ = Modus::Startstein;
        } else {
            Starten(Zeitgeber::zgBlinker);
            anzeige.bsTipp = false;
        }
    } else if (inhalt == clBlack) {
        Spielen(Klang::RES_O_OH);
        Meldung(
            Uebersetzt("Mit der Weide kannst du nicht ziehen!\nZieh mit einer DEINER Kühe !!!"));
    } else if (inhalt == clWhite) {
        Spielen(Klang::RES_O_OH);
        Meldung(Uebersetzt(
            "Mit einem Fladen kannst du nicht ziehen!!!\nZieh mit einer DEINER Kühe!!!"));
    } else if (inhalt == clSilver) {
        Spielen(Klang::RES_LACHE);
        Meldung(Uebersetzt("Da wärst du wohl gerne!!! :)\nZieh mit einer DEINER Kühe!!!"));
    } else {
        Spielen(Klang::RES_O_OH);
        Meldung(Uebersetzt("Falsche Kuh!!!\nZiehe mit deiner eigenen Kuh!!!"));
    }
}

// Asks WahreBelegung, not Belegung, because every other tick all targets show the player's own
// colour and would look like own cows.
bool Spiel::FragtSelbstRauswurf(int f) const {
    if (EingabeGesperrt() || Modus_ != Modus::Zielzug || !AktiverGueltig()) return false;
    const SpielerDaten& s = Spieler[static_cast<std::size_t>(aktSpieler)];
    const std::vector<int> ziele = Blinkziele(*this);
    return s.Typ == TypMensch && std::ranges::find(ziele, f) != ziele.end() &&
           WahreBelegung(*this, f) == s.Farbe;
}

void Spiel::ZielWaehlen(int f) {
    // Must be asked before anything below changes: it returns false once Modus_ has left Zielzug,
    // and the loop overwrites the saved colour it relies on.
    const bool fragt = FragtSelbstRauswurf(f);
    Zielfeld = f;
    Modus_ = Modus::NICHTS;
    const Farbwert eigene = Aktiver().Farbe;
    auto& ziele = Schicht[static_cast<std::size_t>(Augenzahl)];
    bool istZiel = false;
    for (std::size_t j = 0; j < ziele.size(); ++j) {
        if (ziele[j] == f) {
            // The closing tick writes Blinkfarbe back to all targets, so the chosen slot now gets
            // the cow. With targets 12, 20 and 31 saved as black, white and black, a click on 20
            // gives Zielinhalt white, and the tick leaves 12 and 31 black and the cow on 20.
            Zielinhalt = Blinkfarbe[j];
            Blinkfarbe[j] = eigene;
            istZiel = true;
        }
    }
    if (!istZiel) {
        // No slot was changed, so the closing tick restores every target as it was. Modus_ stays
        // NICHTS until zgNochmal sets Startstein.
        Blinkmodus_ = Blinkmodus::BEENDEN;
        Modus_ = Modus::NICHTS;
        Starten(Zeitgeber::zgNochmal);
        Spielen(Klang::RES_O_OH);
        Meldung(Uebersetzt(
            "Kein gültiges Zielfed!!!\n\nNochmal!!\nMit welcher Kuh möchtest du ziehen?"));
        Status("Nochmal!!\nMit welcher Kuh möchtest du ziehen?");
        anzeige.bsTipp = true;
        return;
    }
    Blinkmodus_ = Blinkmodus::BEENDEN;
    if (Zielinhalt == clBlack || Zielinhalt == clWhite) Spielen(Klang::RES_ZUG);
    // Layer 0 holds the chosen cow's own field. Both ends of the move are written at once, because
    // the code below goes on without waiting for the closing tick.
    const int start = Schicht[0][0];
    FeldBelegen(start, clBlack);
    FeldBelegen(f, eigene);
    const Geschehen zug{.art = Geschehen::Art::Zug,
                        .sitz = aktSpieler,
                        .von = start,
                        .nach = f,
                        .fladen = Zielinhalt == clWhite};
    // A cow landing on one of its own goes only once its player says so.
    if (!fragt) Berichten(zug);
    // The branches go by Zielinhalt, since the field itself already shows the moved cow. Whatever
    // reaches the last one is another player's cow.
    if (Zielinhalt == clSilver) {
        SpielGewonnen();
    } else if (Zielinhalt == clWhite) {
        FladenGetroffen();
        anzeige.bsTipp = true;
    } else if (fragt) {
        Spielen(Klang::RES_O_OH);
        if (Frage(Uebersetzt("Willst du dich wirklich selbst rausschmeissen?"),
                  Uebersetzt("Achtung!!!"))) {
            Berichten(zug);
            Rauswerfen(f);
        } else {
            // Only the start needs restoring: the target held a cow of the same colour, so it
            // already looks right. The move was not reported, so there is nothing to take back.
            FeldBelegen(start, eigene);
            Status("OK nochmal !! \nMit welcher Kuh möchtest du ziehen?");
            Modus_ = Modus::Startstein;
            anzeige.bsTipp = true;
        }
    } else if (Zielinhalt == clBlack) {
        ZugAbschliessen();
    } else {
        Rauswerfen(f);
    }
}

void Spiel::zgBlinkerTimer() {
    if (Spielmodus_ == Spielmodus::Vorbereiten) {
        Modus_ = Modus::NICHTS;
        Stoppen(Zeitgeber::zgBlinker);
        return;
    }
    // The first tick after a cow was chosen opens the choice of target. The closing tick is
    // excluded, as it may come when the move is already done and must not reopen it.
    if (Modus_ == Modus::NICHTS && Blinkmodus_ != Blinkmodus::BEENDEN) {
        Modus_ = Modus::Zielzug;
        if (Aktiver().Typ == TypMensch) Status("Wohin möchtest du deine Kuh setzen?");
    }
    auto& ziele = Schicht[static_cast<std::size_t>(Augenzahl)];
    for (std::size_t j = 0; j < ziele.size() && ziele[j] != -1; ++j) {
        // AUS saves what stands on each target and the switch then paints the player's colour over
        // it; AN writes the saved contents back. Saving anew in each AUS tick is sound because the
        // AN tick before it restored the fields.
        if (Blinkmodus_ == Blinkmodus::AUS)
            Blinkfarbe[j] = Belegung(ziele[j]);
        else
            FeldBelegen(ziele[j], Blinkfarbe[j]);
    }
    switch (Blinkmodus_) {
    case Blinkmodus::AN: Blinkmodus_ = Blinkmodus::AUS; break;
    case Blinkmodus::AUS:
        for (std::size_t j = 0; j < ziele.size() && ziele[j] != -1; ++j)
            FeldBelegen(ziele[j], Aktiver().Farbe);
        Blinkmodus_ = Blinkmodus::AN;
        break;
    case Blinkmodus::BEENDEN: Stoppen(Zeitgeber::zgBlinker); break;
    case Blinkmodus::Leer: Stoppen(Zeitgeber::zgBlinker); break;
    }
}

// Fires once and stops itself; it ends the pause after a wrong target by letting the player choose
// a cow again.
void Spiel::zgNochmalTimer() {
    Modus_ = Spielmodus_ == Spielmodus::Vorbereiten ? Modus::NICHTS : Modus::Startstein;
    Stoppen(Zeitgeber::zgNochmal);
}

} // namespace weidefehde
