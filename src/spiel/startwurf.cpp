// Who begins: every player rolls once, ties roll again among themselves.
#include "spiel.h"

namespace weidefehde {

// AnzahlHoechster tells the two cases apart: 0 opens the first round, any other count is a tie to
// be played off. StartwurfAuswerten comes back here for as long as the highest roll is shared.
void Spiel::WurfrundeStarten() {
    if (AnzahlHoechster == 0) {
        Status("Der Spieler mit der höchsten Augenzahl beginnt das Spiel !!!");
        Meldung(Uebersetzt("Zunächst würfelt jeder Spieler einmal. Der Spieler mit der höchsten "
                           "Augenzahl beginnt."),
                Uebersetzt("Info"));
    } else {
        // Platzhalter holds string views, so the number needs a named string that lives through
        // both calls.
        const std::string h = std::to_string(HoechsterWurf);
        Status("{zahl}, wurde mehrmals gewürfelt, es muss gestochen werden!", {{"zahl", h}});
        Meldung(Formatiert(Uebersetzt("Die höchste Augenzahl {zahl}, wurde {anzahl} mal gewürfelt. "
                                      "Die betreffenden Spieler müssen nochmal würfeln!!!"),
                           {{"zahl", h}, {"anzahl", std::to_string(AnzahlHoechster)}}));
        WuerfelLeeren();
    }
    // Marks those below the highest roll with -1, which NaechsterStartwurf skips. Rolls of 5, 3,
    // 5, 2 with HoechsterWurf 5 become 5, -1, 5, -1, so players 0 and 2 are asked again.
    for (int i = 0; i < SpielerZahl; ++i) {
        SpielerDaten& s = Spieler[static_cast<std::size_t>(i)];
        if (s.Wurf < HoechsterWurf) s.Wurf = -1;
    }
    aktSpieler = 0;
    NaechsterStartwurf();
}

void Spiel::NaechsterStartwurf() {
    // Skipped players lead straight on to the next one; a loop keeps the stack flat.
    while (Spieler[static_cast<std::size_t>(aktSpieler)].Wurf < 0) {
        ++aktSpieler;
        if (aktSpieler >= SpielerZahl) {
            // Steps back because StartwurfAuswerten adds one first: with four players, 4 goes to 3
            // and then to 4 again, which gets past its bounds test and into the count.
            --aktSpieler;
            StartwurfAuswerten();
            return;
        }
    }
    Status("{name}, bitte würfeln!", {{"name", Aktiver().Name}});
    Berichten({.art = Geschehen::Art::AmZug, .sitz = aktSpieler, .start = true});
    SpielerAnzeigen();
}

void Spiel::StartwurfAuswerten() {
    ++aktSpieler;
    if (aktSpieler < SpielerZahl) {
        NaechsterStartwurf();
        return;
    }
    aktSpieler = 0;
    // The search starts at 0, so a player marked -1 can't be counted among the highest.
    HoechsterWurf = 0;
    for (int i = 0; i < SpielerZahl; ++i)
        HoechsterWurf = std::max(HoechsterWurf, Spieler[static_cast<std::size_t>(i)].Wurf);
    AnzahlHoechster = 0;
    for (int i = 0; i < SpielerZahl; ++i)
        if (Spieler[static_cast<std::size_t>(i)].Wurf == HoechsterWurf) ++AnzahlHoechster;
    if (AnzahlHoechster > 1) {
        WurfrundeStarten();
        return;
    }
    for (int i = 0; i < SpielerZahl; ++i)
        if (Spieler[static_cast<std::size_t>(i)].Wurf == HoechsterWurf) Startspieler = i;
    const SpielerDaten& s = Spieler[static_cast<std::size_t>(Startspieler)];
    Status("{name} beginnt das Spiel.", {{"name", s.Name}});
    Meldung(Formatiert(Uebersetzt("{name} hat mit {zahl} die höchste Zahl gewürfelt und beginnt "
                                  "das Spiel."),
                       {{"name", s.Name}, {"zahl", std::to_string(s.Wurf)}}));
    // A "Neues Spiel" while the notice was open has reset everything.
    if (Spielmodus_ != Spielmodus::Vorbereiten || SpielerZahl == 0) return;
    Spielbeginn = ui.Sekunden();
    Spielmodus_ = Spielmodus::Spiel;
    // One place before the starter: when player 0 begins, aktSpieler is -1 until ZugAbschliessen
    // runs.
    aktSpieler = Startspieler - 1;
    Augenzahl = 1;
    ZugAbschliessen();
}

} // namespace weidefehde
