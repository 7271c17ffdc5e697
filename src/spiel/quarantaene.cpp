// Quarantine places, the lock-up click, the broken fence and the delayed laugh.
#include "brett.h"
#include "spiel.h"

namespace weidefehde {

// Moves cows into quarantine and runs two timed effects, the fence that blinks before it opens and
// the laugh after a kick. BullKlick judges the clicked field and passes an accepted one to
// Einsperren, which only moves the cow; the count in Quarantaenezahl and the end of the turn are
// the caller's part. The opened fence ends its turn through NaechsterZug as well.
void Spiel::Einsperren(int n) {
    int q = ErstesQuarantaenefeld;
    while (q <= LetztesQuarantaenefeld && Belegung(q) != clBlack) ++q;
    if (q > LetztesQuarantaenefeld) return; // the draw rules keep a place free
    // Read before the field is emptied, as the report below still needs the colour to find the
    // owner's seat.
    const Farbwert kuh = Belegung(n);
    FeldBelegen(q, kuh);
    FeldBelegen(n, clBlack);
    Berichten({.art = Geschehen::Art::Eingesperrt,
               .sitz = aktSpieler,
               .von = n,
               .nach = q,
               .opfer = SitzVon(kuh)});
}

void Spiel::BullKlick(int n) {
    const Farbwert b = Belegung(n);
    const char* ablehnung = nullptr;
    // The player's own colour is tested first, so an own cow in quarantine gets this answer and
    // the last test meets only other cows.
    if (b == Aktiver().Farbe)
        ablehnung = N_("Du kannst dich nicht selbst einsperren!\nKlick auf eine gegnerisch Kuh!!!");
    else if (b == clBlack)
        ablehnung = N_("Die Weide kannst du nicht einsperren!\nKlick auf eine gegnerische Kuh!!!");
    else if (b == clWhite)
        ablehnung =
            N_("Einen Fladen kannst du nicht einsperren!!\nKlick auf eine gegnerische Kuh!!!");
    else if (b == clSilver)
        ablehnung = N_("Nee, nee, das Tiermehl bleibt hier!!!!\nKlick auf eine gegnerische Kuh!!!");
    else if (n > LetztesHeimfeld)
        ablehnung =
            N_("Diese Kuh ist doch schon eingesperrt!!!!\nKlick auf eine gegnerische Kuh!!!");
    // A refusal changes neither count nor turn, so the player can click again.
    if (ablehnung) {
        Spielen(Klang::RES_O_OH);
        Meldung(Uebersetzt(ablehnung));
        return;
    }
    ++Quarantaenezahl;
    Einsperren(n);
    NaechsterZug();
}

void Spiel::zgZaunTimer() {
    // Starting from 0 and AUS, ticks 1, 3 and 5 show the fence and 2 and 4 hide it. Tick 5 then
    // overwrites the mode with BEENDEN, and tick 6 stops the timer and opens the fence.
    ++Zaunzaehler;
    if (Zaunmodus_ == Zaunmodus::BEENDEN) {
        Stoppen(Zeitgeber::zgZaun);
        ZaunOeffnen();
        Berichten({.art = Geschehen::Art::ZaunOffen,
                   .sitz = aktSpieler,
                   .von = Zauntor,
                   .nach = Ereignisfeld});
        NaechsterZug();
        return;
    }
    if (Zaunmodus_ == Zaunmodus::AUS) {
        anzeige.imgZaun = true;
        Zaunmodus_ = Zaunmodus::AN;
    } else {
        anzeige.imgZaun = false;
        Zaunmodus_ = Zaunmodus::AUS;
    }
    if (Zaunzaehler == 5) Zaunmodus_ = Zaunmodus::BEENDEN;
}

void Spiel::zgFiesTimer() {
    // Stopped first, so one start gives one laugh.
    Stoppen(Zeitgeber::zgFies);
    Spielen(Klang::RES_LACHE);
}

} // namespace weidefehde
