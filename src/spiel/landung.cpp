// Where a move ends: a cow kicked home, a cow pat put down anew, or the sack won.
#include "brett.h"
#include "spiel.h"

namespace weidefehde {

// Settles what follows when a move ends on a cow, a cow pat or the winning field, and hands the
// turn on or ends the game. A kicked cow goes back to a home place of its owner at once, while a
// cow pat that was hit needs another click: FladenGetroffen sets the mode and FladenSetzen takes
// the field. FladenSetzen also serves a series of pats, with Fladenrest and Modus_ telling the two
// uses apart. A refused field changes neither, so the player can click again.
void Spiel::Rauswerfen(int f) {
    ++Aktiver().Rauswuerfe;
    // If no seat has the colour in Zielinhalt, k ends at 4 and no cow is put back, but the kick
    // still counts.
    int k = 0;
    while (k < 4 && Spieler[static_cast<std::size_t>(k)].Farbe != Zielinhalt) ++k;
    if (k < 4) {
        SpielerDaten& besitzer = Spieler[static_cast<std::size_t>(k)];
        ++besitzer.Deaths;
        Spielen(Klang::RES_RAUSWURF);
        if (Abstand(f) > 126) Starten(Zeitgeber::zgFies);
        const auto heim = static_cast<std::size_t>(k);
        // Place 3 is the fallback and is not tested: it is used when places 0 to 2 are all taken.
        int ziel = Rauswurffeld(heim, 3);
        for (std::size_t i = 0; i < 3; ++i) {
            if (Belegung(Rauswurffeld(heim, i)) == clBlack) {
                ziel = Rauswurffeld(heim, i);
                break;
            }
        }
        FeldBelegen(ziel, besitzer.Farbe);
        Berichten({.art = Geschehen::Art::Rauswurf,
                   .sitz = aktSpieler,
                   .von = f,
                   .nach = ziel,
                   .opfer = k});
    }
    // For event numbers 9 and 3 the turn stays open when this returns.
    if (Ereignisnummer != 9 && Ereignisnummer != 3) ZugAbschliessen();
}

void Spiel::FladenGetroffen() {
    Berichten({.art = Geschehen::Art::FladenAuf, .sitz = aktSpieler, .von = Zielfeld});
    Status("Wohin willst du den Kuhfladen setzen?");
    Modus_ = Modus::Sperrstein;
}

void Spiel::FladenSetzen(int f) {
    const bool rand = AmRand(f);
    const bool frei = Belegung(f) == clBlack;
    if (frei && !rand && f != Ereignisfeld && f <= LetztesHeimfeld) {
        // In a series, 3 drops to 2 and the mode stays Fladen. A single pat entered with 0 drops
        // to -1, so neither test on Fladenrest changes the mode and Sperrstein leads to
        // NaechsterZug.
        --Fladenrest;
        if (Fladenrest == 2) Status("Setze den zweiten der drei Kufladen!");
        if (Fladenrest == 1) Status("Setze den dritten Kufladen!");
        FeldBelegen(f, clWhite);
        Berichten({.art = Geschehen::Art::FladenAb, .sitz = aktSpieler, .nach = f});
        if (Fladenrest == 0) Modus_ = Modus::NICHTS;
        Spielen(Klang::RES_SPERRSTEIN);
        if (Fladenrest > 0) Modus_ = Modus::Fladen;
        if (Modus_ != Modus::Fladen) anzeige.bsTipp = false;
        ++Aktiver().Steine;
        if (Modus_ != Modus::Fladen) {
            Modus_ = Modus::NICHTS;
            NaechsterZug();
        }
        return;
    }
    Spielen(Klang::RES_O_OH);
    // The order matters: once rim and event field are ruled out, a number up to LetztesHeimfeld
    // can only mean an occupied field.
    if (rand)
        Meldung(Uebersetzt("Kuhfladen dürfen nicht auf den äußersten Rahmen gesetzt werden!"));
    else if (f == Ereignisfeld)
        Meldung(Uebersetzt("Kuhfladen dürfen nicht auf das Ereignisfeld gestetzt werden!!"));
    else if (f <= LetztesHeimfeld)
        Meldung(Uebersetzt("Kuhfladen dürfen nur auf freie Felder gesetzt werden!"));
    else
        Meldung(Uebersetzt("Du kannst den Fladen nicht einsperren!!!"));
    Status("Bitte nochmal den Kuhfladen setzen!");
}

void Spiel::SpielGewonnen() {
    Spielen(Klang::RES_FANFARE);
    Berichten({.art = Geschehen::Art::Sieg, .sitz = aktSpieler});
    if (Spielmodus_ == Spielmodus::Spiel) {
        SpielstandVerwerfen();
        SiegFormShow();
        Zeige(Fenster::fmSieg);
    } else {
        Starten(Zeitgeber::zgDemo);
        Status("{name} hat gewonnen!", {{"name", Aktiver().Name}});
    }
    Modus_ = Modus::NICHTS;
    // Cleared last because the branch above reads it; zgDemoTimer starts a new demo only in
    // NICHTS.
    Spielmodus_ = Spielmodus::NICHTS;
}

} // namespace weidefehde
