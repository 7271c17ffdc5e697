// From one roll to the next: who is on turn, whether he can move, and what
// follows a finished move.
#include "spiel.h"

namespace weidefehde {

// Reached after a finished move, and from ZugBeginnen when no cow can move. On the event field the
// turn stays open for the card; otherwise it passes on at once.
void Spiel::ZugAbschliessen() {
    if (Zielfeld == Ereignisfeld) {
        Modus_ = Modus::Ereignis;
        Ereignisziehung();
    } else {
        NaechsterZug();
    }
}

// Decides from the last Augenzahl whether the same player rolls again: 6 or 7 keeps aktSpieler,
// less moves on to the next seat. Augenzahl must therefore still hold the finished turn's value
// here.
void Spiel::NaechsterZug() {
    if (SpielerZahl < 1) return; // no game: nobody to hand the turn to
    Modus_ = Modus::Wuerfeln;
    Ereignisnummer = -1;
    Zielfeld = 0;
    // Reported with AmZug: 0 for an ordinary turn, 1 after a six, 2 after a 7, which the die
    // itself cannot roll.
    const int nochmal = !AktiverGueltig() ? 0 : Augenzahl == 7 ? 2 : Augenzahl == 6 ? 1 : 0;
    if (Augenzahl >= 6 && AktiverGueltig()) {
        if (Augenzahl == 7)
            Status("{name} darf nochmal Wüfeln!!!", {{"name", Aktiver().Name}});
        else
            Status("{name} hatte eine 6 gewürfelt, und darf nochmal!!!",
                   {{"name", Aktiver().Name}});
    } else {
        // Wraps round the table: with four players seat 3 is followed by seat 0. A seat of -1 also
        // leads to 0.
        auto weiter = [this] {
            ++aktSpieler;
            if (aktSpieler >= SpielerZahl || aktSpieler < 0) aktSpieler = 0;
        };
        weiter();
        // Sitting out uses up one count. If seat 0 has finished and seat 1 has a count of 1, that
        // drops to 0 and seat 2 is on turn.
        if (Aussetzen[static_cast<std::size_t>(aktSpieler)] > 0) {
            --Aussetzen[static_cast<std::size_t>(aktSpieler)];
            Berichten({.art = Geschehen::Art::Aussetzen, .sitz = aktSpieler});
            if (Aktiver().Typ == TypMensch)
                Meldung(
                    Formatiert(Uebersetzt("{name} muss aussetzen!!"), {{"name", Aktiver().Name}}));
            // Moves on only now, since the report and the message above need aktSpieler to be the
            // one who sits out.
            weiter();
        }
        if (Aktiver().Typ == TypMensch)
            Status("{name}, bitte würfeln!", {{"name", Aktiver().Name}});
    }
    // Must come before SpielerAnzeigen, which may already start the computer's roll.
    WuerfelLeeren();
    Berichten({.art = Geschehen::Art::AmZug, .sitz = aktSpieler, .zahl = nochmal});
    SpielerAnzeigen();
}

// Colour 0 belongs to nobody and gives -1, as does a colour no seat has. All four seats are
// searched, whatever SpielerZahl is.
int Spiel::SitzVon(Farbwert f) const {
    for (int i = 0; i < 4; ++i)
        if (f != 0 && Spieler[static_cast<std::size_t>(i)].Farbe == f) return i;
    return -1;
}

void Spiel::WuerfelLeeren() {
    for (auto& t : anzeige.bfWuerfel) t.clear();
}

// Needs a valid aktSpieler. Shows the player with a blank die, then either waits for a human's
// bsWuerfelnClick or starts the computer's roll itself, with the same report a click makes.
void Spiel::SpielerAnzeigen() {
    const SpielerDaten& s = Aktiver();
    anzeige.bfName = s.Name;
    anzeige.bfNameFarbe = Anzeigefarbe(s.Farbe);
    anzeige.augenFarbe = Anzeigefarbe(s.Farbe);
    anzeige.rahmenFarbe = Anzeigefarbe(s.Farbe);
    anzeige.augen.fill(false);
    if (s.Typ == TypMensch) {
        anzeige.bsWuerfeln = true;
        // A counter, so it changes even when the same player is on turn twice running.
        ++anzeige.fokusWuerfeln;
    } else {
        Starten(Zeitgeber::zgWuerfel);
        anzeige.bsWuerfeln = false;
        Berichten({.art = Geschehen::Art::Wuerfelt,
                   .sitz = aktSpieler,
                   .start = Spielmodus_ == Spielmodus::Vorbereiten});
    }
}

// Runs when the pause after a roll ends. Augenzahl indexes the target lists below, so anything but
// 1..6 begins no move.
void Spiel::ZugBeginnen() {
    if (!AktiverGueltig() || Augenzahl < 1 || Augenzahl > 6) return;
    Fladensuche();
    ZieleBerechnen();
    const auto a = static_cast<std::size_t>(Augenzahl);
    // A first entry of -1 means that a cow has no target for this roll; one cow with a target is
    // enough.
    bool kannZiehen = false;
    for (const auto& z : Zielfelder)
        if (z[a][0] != -1) kannZiehen = true;
    if (!kannZiehen) {
        if (Spielmodus_ == Spielmodus::Spiel) {
            Spielen(Klang::RES_LACHE);
            Meldung(Formatiert(Uebersetzt("{name} ist eingesperrt und kann nicht ziehen. Der "
                                          "nächste Spieler ist an der Reihe!!"),
                               {{"name", Aktiver().Name}}));
        }
        // A blocked player gets no second roll: with a 6 left standing, NaechsterZug would keep
        // him on turn.
        Augenzahl = 1;
        ZugAbschliessen();
        return;
    }
    // Counted only here, so turns without a possible move do not add to it.
    ++Aktiver().Spielzuege;
    if (Aktiver().Typ == TypMensch) {
        Modus_ = Modus::Startstein;
        anzeige.bsTipp = true;
        Status("{name}, mit welcher Kuh möchtest du ziehen?", {{"name", Aktiver().Name}});
    } else {
        // No field is awaited from the player. Zugwahl must run before the report, which reads the
        // chosen start and target.
        Modus_ = Modus::NICHTS;
        Zugwahl();
        // The computer's move is its blinking, told as it begins.
        if (zeitgeber(Zeitgeber::zgPCBlink).aktiv)
            Berichten({.art = Geschehen::Art::Zug,
                       .sitz = aktSpieler,
                       .von = Zugstart,
                       .nach = Zugziel,
                       .fladen = Zielinhalt == clWhite});
    }
}

} // namespace weidefehde
