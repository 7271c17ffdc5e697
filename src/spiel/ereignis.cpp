// The event field: drawing one of eleven events and applying it.
#include "brett.h"
#include "spiel.h"

namespace weidefehde {

namespace {
// The draw always ends on this board; the bound only guards against a board
// state the rules cannot reach.
constexpr int MaxVersuche = 100000;
} // namespace

// Refuses the last two events drawn, so an event can return at the earliest on the third draw.
bool Spiel::EreignisAbgelehnt(int e) {
    if (e == LetztesEreignis || e == VorletztesEreignis) return true;
    return !EreignisMoeglich(e);
}

// Also asked by Verstoss while a card is open, so no effect may touch the board before the card
// closes.
bool Spiel::EreignisMoeglich(int e) const {
    // A count of -1 means the quarantine is destroyed, which rules out 5, 8, 9 and 10.
    const int q = Quarantaenezahl;
    const bool wenige = SpielerZahl < 3;
    switch (e) {
    case 0: return !anzeige.imgZaun;
    // Events 1 and 7 share a ceiling: 8 + 3 and 10 + 1 both end at 11, which is 9 pats on the
    // board.
    case 1: return Fladenzahl <= 8;
    case 2: return Augenzahl <= 5;
    case 3: return true;
    case 4: return Fladenzahl >= 6;
    // With two players at most 3 cows end up locked in, otherwise 6; event 8 adds two, so its
    // limits are one lower.
    case 5: return !(q > 5 || (q > 2 && wenige) || q < 0);
    case 6: return Augenzahl <= 5;
    case 7: return Fladenzahl <= 10;
    case 8: return !(q > 4 || (q > 1 && wenige) || q < 0);
    case 9: return q >= 1;
    case 10: return !(q > 5 || (q > 2 && wenige) || q < 0);
    default: return false;
    }
}

void Spiel::Ereignisziehung() {
    int e = -1;
    for (int versuch = 0; versuch < MaxVersuche && e < 0; ++versuch) {
        const int z = Zufall(11);
        bool abgelehnt = EreignisAbgelehnt(z);
        // Events 3 and 5 must also win a coin toss, halving their weight. Zufall stands left of
        // the || so that it is drawn even for a refused z; swapping the operands changes the
        // random sequence.
        if (z == 3 || z == 5) abgelehnt = Zufall(2) == 1 || abgelehnt;
        if (!abgelehnt) e = z;
    }
    for (int z = 0; z <= 10 && e < 0; ++z)
        if (!EreignisAbgelehnt(z)) e = z;
    // Event 3 is possible on every board, so it serves even if it was drawn recently.
    if (e < 0) e = 3;

    Spielen(Klang::RES_EREIGNIS);
    Ereignisnummer = e;
    // Shift the history before overwriting it, or both entries would hold e.
    VorletztesEreignis = LetztesEreignis;
    LetztesEreignis = e;
    ++Aktiver().Ereignisse;
    Berichten({.art = Geschehen::Art::Karte, .sitz = aktSpieler, .zahl = e});
    // A human closes the card with OK, a computer's card is closed by the timer; both ways end in
    // Ereigniswirkung.
    if (Aktiver().Typ == TypMensch) {
        anzeige.ereignisOK = true;
        anzeige.ereignisModal = true;
        Zeige(Fenster::fmEreignisfeld, true);
    } else {
        anzeige.ereignisOK = false;
        Starten(Zeitgeber::zgEreignis_Aus);
        Zeige(Fenster::fmEreignisfeld, false);
    }
}

void Spiel::EreignisOKClick() {
    if (!Sichtbar(Fenster::fmEreignisfeld) || !anzeige.ereignisOK) return;
    Mitschreiben(Aufruf::Art::OK);
    anzeige.ereignisModal = false;
    Verberge(Fenster::fmEreignisfeld);
    Ereigniswirkung();
}

void Spiel::zgEreignis_AusTimer() {
    Stoppen(Zeitgeber::zgEreignis_Aus);
    anzeige.ereignisModal = false;
    Verberge(Fenster::fmEreignisfeld);
    Ereigniswirkung();
}

void Spiel::Ereigniswirkung() {
    if (!AktiverGueltig() || Modus_ != Modus::Ereignis) return;
    BlinkenAbschliessen();
    const bool mensch = Aktiver().Typ == TypMensch;
    switch (Ereignisnummer) {
    case 0:
        Zaunmodus_ = Zaunmodus::AUS;
        Zaunzaehler = 0;
        Starten(Zeitgeber::zgZaun);
        break;
    case 1:
    case 7:
        Modus_ = Modus::Fladen;
        Fladenrest = Ereignisnummer == 1 ? 3 : 1;
        // The whole run is counted at once: with 8 the counter goes to 11 while 6 pats lie, and
        // Verstoss subtracts Fladenrest until they are placed.
        Fladenzahl += Fladenrest;
        if (mensch) {
            anzeige.bsTipp = true;
            Status(Ereignisnummer == 1 ? N_("Setze den ersten der drei Fladen!")
                                       : N_("Setze den ersteigerten Fladen!"));
        } else {
            FladenBlinken();
        }
        break;
    case 2:
        Aussetzen[static_cast<std::size_t>(aktSpieler)] = 1;
        Berichten({.art = Geschehen::Art::Aussetzen, .sitz = aktSpieler, .zahl = 1});
        NaechsterZug();
        break;
    case 3:
        FeldBelegen(Zielfeld, clBlack);
        Zielinhalt = Aktiver().Farbe;
        Rauswerfen(Zielfeld);
        NaechsterZug();
        break;
    case 4:
        --Fladenzahl;
        if (mensch) {
            Status("Nimm einen Fladen weg!!");
            Modus_ = Modus::Wegnehmen;
        } else {
            Fladensuche();
            NaechsterZug();
        }
        break;
    case 5:
        ++Quarantaenezahl;
        Einsperren(Zielfeld);
        NaechsterZug();
        break;
    case 6:
        // No die shows 7; it also keeps events 2 and 6 from being drawn while it stands.
        Augenzahl = 7;
        NaechsterZug();
        break;
    case 8:
        for (int i = 0; i < 2; ++i) {
            int r = -1;
            for (int versuch = 0; versuch < MaxVersuche && r < 0; ++versuch) {
                const int z = Zufall(LetztesHeimfeld + 1);
                if (IstSpielerfarbe(Belegung(z))) r = z;
            }
            for (int z = 0; z <= LetztesHeimfeld && r < 0; ++z)
                if (IstSpielerfarbe(Belegung(z))) r = z;
            if (r < 0) break;
            ++Quarantaenezahl;
            Einsperren(r);
        }
        NaechsterZug();
        break;
    case 9:
        anzeige.imgQuarantaene = true;
        Berichten({.art = Geschehen::Art::Zerstoert, .sitz = aktSpieler});
        for (int q = ErstesQuarantaenefeld; q <= LetztesQuarantaenefeld; ++q) {
            if (Belegung(q) == clBlack) continue;
            // Keep the colour before the field is cleared, since Belegung then only yields black.
            Zielinhalt = Belegung(q);
            FeldBelegen(q, clBlack);
            Rauswerfen(q);
        }
        Ereignisnummer = -1;
        Quarantaenezahl = -1;
        NaechsterZug();
        break;
    case 10:
        Status("Welche Kuh möchtest du einsperren?");
        if (mensch) {
            // Quarantaenezahl stays unraised while the human chooses, as Verstoss still expects
            // event 10 to be possible in this mode.
            Modus_ = Modus::BULL;
        } else {
            const Farbwert eigene = Aktiver().Farbe;
            int best = 0;
            int gewaehlt = 0;
            for (int n = 0; n <= LetztesHeimfeld; ++n) {
                const Farbwert b = Belegung(n);
                // Picks the opposing cow with the highest Abstand; on a tie the lower field number
                // wins, as only a greater value replaces it.
                if (IstSpielerfarbe(b) && b != eigene && Abstand(n) > best) {
                    best = Abstand(n);
                    gewaehlt = n;
                }
            }
            ++Quarantaenezahl;
            Einsperren(gewaehlt);
            NaechsterZug();
        }
        break;
    default: NaechsterZug(); break;
    }
}

} // namespace weidefehde
