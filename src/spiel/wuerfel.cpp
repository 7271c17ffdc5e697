// The die: a run of random faces that slows down, then a pause before the result counts.
#include "spiel.h"

namespace weidefehde {

namespace {

// Visible pips shAuge1..shAuge7 for each face.
constexpr std::array<std::array<bool, 7>, 7> Augenbild{{
    {false, false, false, false, false, false, false},
    {false, false, false, true, false, false, false},
    {false, true, false, false, false, true, false},
    {false, true, false, true, false, true, false},
    {true, true, false, false, false, true, true},
    {true, true, false, true, false, true, true},
    {true, true, true, false, true, true, true},
}};

} // namespace

// Any value outside 0..6 shows the empty face 0, so the table index stays in range.
void Spiel::AugenZeigen(int wert) {
    anzeige.augen = Augenbild[static_cast<std::size_t>(wert < 0 || wert > 6 ? 0 : wert)];
}

// Calls that come while the button is off or input is locked are dropped before Mitschreiben, so
// only accepted clicks are recorded. The roll itself happens in zgWuerfelTimer, tick by tick.
void Spiel::bsWuerfelnClick() {
    if (!anzeige.bsWuerfeln || EingabeGesperrt()) return;
    Mitschreiben(Aufruf::Art::Wuerfeln);
    Starten(Zeitgeber::zgWuerfel);
    anzeige.bsWuerfeln = false;
    Berichten({.art = Geschehen::Art::Wuerfelt,
               .sitz = aktSpieler,
               .start = Spielmodus_ == Spielmodus::Vorbereiten});
}

void Spiel::zgWuerfelTimer() {
    if (!AktiverGueltig()) {
        Stoppen(Zeitgeber::zgWuerfel);
        return;
    }
    Status("{name} würfelt.", {{"name", Aktiver().Name}});
    // Draws again until the face differs from the one on show, so that each tick visibly changes
    // the die.
    int w = Zufall(6) + 1;
    while (w == Wurfanzeige) w = Zufall(6) + 1;
    Wurfanzeige = w;
    AugenZeigen(w);
    // Each tick lengthens the next one. At Tempo 1, starting from 20 ms, the interval grows by 22
    // to 42, 64 and so on; the tenth tick reaches 240, passes 230 and ends the roll. The extra 2
    // keeps it growing even where 20 / Tempo truncates to 0.
    const int intervall =
        zeitgeber(Zeitgeber::zgWuerfel).intervall + static_cast<int>(20 / Tempo) + 2;
    IntervallSetzen(Zeitgeber::zgWuerfel, intervall);
    // While zgBlinker runs the die keeps rolling, however long the interval has become.
    if (static_cast<int>(230 / Tempo) < intervall && !zeitgeber(Zeitgeber::zgBlinker).aktiv) {
        Stoppen(Zeitgeber::zgWuerfel);
        // Back to the short interval, or the next roll would start as slowly as this one ended.
        IntervallSetzen(Zeitgeber::zgWuerfel, static_cast<int>(20 / Tempo));
        Starten(Zeitgeber::zgAusblenden);
        Aktiver().Wurf = w;
        const char ziffer = static_cast<char>('0' + w);
        Status("{name} hat eine {zahl} gewürfelt.",
               {{"name", Aktiver().Name}, {"zahl", {&ziffer, 1}}});
        anzeige.bfWuerfel[static_cast<std::size_t>(aktSpieler)].assign(1, ziffer);
        // ZugBeginnen reads this once the pause is over.
        Augenzahl = w;
        Berichten({.art = Geschehen::Art::Wurf,
                   .sitz = aktSpieler,
                   .zahl = w,
                   .start = Spielmodus_ == Spielmodus::Vorbereiten});
    }
}

// Stops its own timer first, so the pause ends once per roll.
void Spiel::zgAusblendenTimer() {
    Stoppen(Zeitgeber::zgAusblenden);
    if (Spielmodus_ == Spielmodus::Vorbereiten)
        StartwurfAuswerten();
    else
        ZugBeginnen();
}

} // namespace weidefehde
