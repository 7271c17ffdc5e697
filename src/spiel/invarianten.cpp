// What holds of a game after every call into the engine: the soak checks it
// after each action, and a loaded game must pass it before it goes on.
#include "brett.h"
#include "spiel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace weidefehde {

namespace {

std::size_t Zeichenzahl(const std::string& s) {
    std::size_t n = 0;
    for (const char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

// Members that go with each other: what an event card, a placement run or a
// pick acts on belongs to the event drawn and to the field the cow stands on.
std::optional<std::string> Gekoppelt(const Spiel& s, bool karte, Farbwert eigene) {
    const int e = s.Ereignisnummer;
    const std::string ereignis = "event " + std::to_string(e);
    if (s.Fladenrest > 0 && ((e != 1 && e != 7) || s.Fladenrest > (e == 1 ? 3 : 1)))
        return std::to_string(s.Fladenrest) + " cow pats to place after " + ereignis;
    switch (s.Modus_) {
    case Modus::Ereignis:
        if (e < 0 || e != s.LetztesEreignis)
            return "the card of " + ereignis + ", but the last event drawn is " +
                   std::to_string(s.LetztesEreignis);
        if (s.Zielfeld != Ereignisfeld || s.Belegung(Ereignisfeld) != eigene)
            return "an event card for field " + std::to_string(s.Zielfeld) +
                   ", where the cow on turn does not stand";
        // Until the card is closed the board is the one it was drawn on.
        if (karte && !s.EreignisMoeglich(e)) return ereignis + " cannot be drawn on this board";
        return std::nullopt;
    case Modus::Fladen:
        if (e != 1 && e != 7) return "cow pats to place after " + ereignis;
        return std::nullopt;
    case Modus::Wegnehmen:
        if (e != 4) return "a cow pat to take away after " + ereignis;
        return std::nullopt;
    case Modus::BULL:
        if (e != 10 || !s.EreignisMoeglich(10))
            return "a cow to lock up after " + ereignis + " with " +
                   std::to_string(s.Quarantaenezahl) + " cows in quarantine";
        return std::nullopt;
    case Modus::Startstein:
        if (e != -1) return "a cow to choose with " + ereignis + " drawn";
        return std::nullopt;
    default: return std::nullopt;
    }
}

// The intervals of the board timers are those the speed gives them (the
// designed ones until a speed is first chosen); the die slows down within
// the speed's bounds.
std::optional<std::string> Intervalle(const Spiel& s) {
    const int prozent = static_cast<int>(std::lround(s.Tempo * 100));
    for (std::size_t i = 0; i < ZeitgeberAnzahl; ++i) {
        const auto z = static_cast<Zeitgeber>(i);
        const int iv = s.zeitgeber(z).intervall;
        bool passt =
            iv == Tempointervall(z, prozent) || (prozent == 100 && iv == Entwurfsintervalle[i]);
        if (z == Zeitgeber::zgWuerfel) passt = iv >= 1 && iv <= static_cast<int>(1000 / s.Tempo);
        if (!passt)
            return "the interval of " + std::string(Name(z)) + " is " + std::to_string(iv) +
                   " ms at the speed of " + std::to_string(prozent) + " percent";
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> Spiel::Verstoss() const {
    const Spiel& s = *this;
    auto an = [&](Zeitgeber z) { return s.zeitgeber(z).aktiv; };
    using enum Zeitgeber;
    const Spielmodus sm = s.Spielmodus_;
    const Modus m = s.Modus_;
    const bool imSpiel = sm == Spielmodus::Spiel || sm == Spielmodus::Demo;
    const bool gueltig = s.AktiverGueltig();
    const Farbwert eigene = gueltig ? s.Spieler[static_cast<std::size_t>(s.aktSpieler)].Farbe : 0;
    const bool mensch =
        gueltig && s.Spieler[static_cast<std::size_t>(s.aktSpieler)].Typ == TypMensch;
    // A move, a hint or a placement is under way: the board shows it half done.
    const bool bewegt = an(zgBlinker) || an(zgPCBlink) || an(zgSperrBlink) || m == Modus::Zielzug;
    const auto zustand = [&] {
        return " (Modus " + std::string(Wort(m)) + ", Spielmodus " + std::string(Wort(sm)) + ")";
    };

    // What may stand where.
    std::array<int, 4> kuehe{};
    int fladen = 0;
    int eingesperrt = 0;
    for (int f = 0; f < FeldAnzahl; ++f) {
        const Farbwert b = s.Belegung(f);
        const int bild = s.Weide[static_cast<std::size_t>(f)].bild;
        const bool team = IstSpielerfarbe(b);
        if (!team && b != clBlack && b != clWhite && b != clSilver)
            return "field " + std::to_string(f) + " holds the colour " + std::to_string(b) +
                   ", which is no board colour";
        if (b == clSilver && f != Sack) return "the sack stands on field " + std::to_string(f);
        if (b == clWhite && (f > LetztesWeidefeld || AmRahmen(f) || f == Ereignisfeld))
            return "a cow pat on field " + std::to_string(f);
        if (b == clWhite) ++fladen;
        if (f >= ErstesQuarantaenefeld && team) ++eingesperrt;
        if (!bewegt && b == clWhite && bild != 8)
            return "field " + std::to_string(f) + " shows no cow pat";
        if (!bewegt && b == clBlack && bild != -1)
            return "field " + std::to_string(f) + " shows a picture but is empty";
        if (!team) continue;
        std::size_t i = 0;
        while (i < 4 && s.Spieler[i].Farbe != b) ++i;
        if (i == 4)
            return "field " + std::to_string(f) + " holds a " + std::string(FarbWort(b)) +
                   " cow, but no player has that colour (a cow that belongs to no player)";
        if (!bewegt && bild != ErstesBild(b) && bild != ErstesBild(b) + 1)
            return "field " + std::to_string(f) + " shows the wrong cow";
        ++kuehe[i];
    }
    for (std::size_t i = 0; i < 4; ++i) {
        if (Zeichenzahl(s.Spieler[i].Name) > NamenLaenge)
            return "a player's name is longer than 12 characters";
        for (std::size_t k = i + 1; k < 4; ++k)
            if (s.Spieler[i].Farbe != 0 && s.Spieler[i].Farbe == s.Spieler[k].Farbe)
                return "players " + std::to_string(i) + " and " + std::to_string(k) +
                       " share a colour";
    }

    const int q = s.Quarantaenezahl;
    if (q < -1 || q > 6 || eingesperrt != (q < 0 ? 0 : q))
        return std::to_string(eingesperrt) + " cows in quarantine, but Quarantaenezahl is " +
               std::to_string(q);

    if (!bewegt) {
        for (std::size_t i = 0; i < 4; ++i)
            for (const int f : Heimfelder[i]) {
                const Farbwert b = s.Belegung(f);
                if (b != clBlack && (s.Spieler[i].Farbe == 0 || b != s.Spieler[i].Farbe))
                    return "home field " + std::to_string(f) + " of player " + std::to_string(i) +
                           " holds " + std::string(FarbWort(b));
            }
        if (sm == Spielmodus::Vorbereiten) {
            // Before the setup ends no cow stands; after it every team has four.
            for (std::size_t i = 0; i < 4; ++i)
                if (s.Spieler[i].Farbe != 0 && kuehe[i] != kuehe[0])
                    return "during the setup player " + std::to_string(i) + " has " +
                           std::to_string(kuehe[i]) + " cows and player 0 has " +
                           std::to_string(kuehe[0]);
        }
        for (std::size_t i = 0; i < 4; ++i) {
            if (s.Spieler[i].Farbe == 0) continue;
            if (kuehe[i] != 4 && (sm != Spielmodus::Vorbereiten || kuehe[i] != 0))
                return "player " + std::to_string(i) + " (" +
                       std::string(FarbWort(s.Spieler[i].Farbe)) + ") has " +
                       std::to_string(kuehe[i]) + " cows on the board" + zustand();
        }
    }

    // The sack stays unless a game was just won or a blinking shows a cow on it.
    {
        const Farbwert b = s.Belegung(Sack);
        // The closing tick of a target blinking may still be due after the
        // turn has passed on: then the cow shown is the previous player's.
        const std::vector<int> ziele = Blinkziele(s);
        const bool blinkt = IstSpielerfarbe(b) &&
                            ((an(zgBlinker) && std::ranges::find(ziele, Sack) != ziele.end()) ||
                             (an(zgPCBlink) && s.Zugziel == Sack && b == eigene));
        if (b != clSilver && !(sm == Spielmodus::NICHTS && IstSpielerfarbe(b)) && !blinkt)
            return "field 38 holds " + std::string(FarbWort(b)) + " instead of the sack" +
                   zustand();
    }

    // The cow pats on the board are Fladenzahl - 2 at every turn change: the
    // board starts with 7 pats and the counter with 9, and only events 1, 7
    // and 4 change the counter, each together with the pats it places or takes.
    // It holds while Modus is "Wuerfeln" in a running game (from NaechsterZug
    // until the roll ends) and none of the three blinkings runs: a pending
    // closing tick of the target blinking may still show the player's cow on
    // a pat, and a placement blinking shows a pat that is not yet placed. In
    // that state no placement run is pending (Fladenrest <= 0), and a pat a
    // cow landed on has been put down again.
    if (imSpiel && m == Modus::Wuerfeln && !an(zgBlinker) && !an(zgPCBlink) && !an(zgSperrBlink)) {
        if (s.Fladenrest > 0)
            return "turn change with " + std::to_string(s.Fladenrest) + " cow pats still to place";
        if (fladen != s.Fladenzahl - 2)
            return std::to_string(fladen) + " cow pats on the board at a turn change, but " +
                   "Fladenzahl is " + std::to_string(s.Fladenzahl);
    }
    // At a settled point of the other kinds a placement run or a pat under a
    // cow is still owed. A hint asked for during a placement run leaves the
    // run in "Sperrstein" with its pats still owed.
    if (Ruhig()) {
        int erwartet = s.Fladenzahl - 2;
        if (m == Modus::Fladen) erwartet -= s.Fladenrest;
        if (m == Modus::Sperrstein) erwartet -= std::max(1, s.Fladenrest);
        if (m == Modus::Wegnehmen) erwartet += 1;
        if (fladen != erwartet)
            return std::to_string(fladen) + " cow pats on the board, but the counters ask for " +
                   std::to_string(erwartet);
        if (m == Modus::Fladen && s.Fladenrest < 1)
            return "a placement run with no cow pat to place";
    }

    // States that go together.
    if (!imSpiel && m != Modus::NICHTS) return "no game runs, yet" + zustand();
    if (imSpiel) {
        const int n = s.SpielerZahl;
        if (n < 2 || n > 4 || (sm == Spielmodus::Demo && n != 4))
            return "a game of " + std::to_string(n) + " players" + zustand();
        if (!gueltig || s.aktSpieler >= n)
            return "aktSpieler " + std::to_string(s.aktSpieler) + " is on turn in a game of " +
                   std::to_string(n) + zustand();
        for (int i = 0; i < 4; ++i) {
            const SpielerDaten& p = s.Spieler[static_cast<std::size_t>(i)];
            if ((i < n) != IstSpielerfarbe(p.Farbe))
                return "player record " + std::to_string(i) + " has the colour " +
                       std::to_string(p.Farbe) + " and does not fit a game of " + std::to_string(n);
            if (sm == Spielmodus::Demo && p.Typ != TypComputer)
                return "a human in the demo (record " + std::to_string(i) + ")";
        }
        if (sm == Spielmodus::Spiel &&
            (s.anzeige.caption == DemoTitel || s.anzeige.caption == Uebersetzt(DemoTitel.data())))
            return "the demo caption shows during a game";
    }
    const bool nurMensch = m == Modus::Startstein || m == Modus::Zielzug ||
                           m == Modus::Sperrstein || m == Modus::Wegnehmen || m == Modus::BULL;
    if (nurMensch && !mensch) return "a computer player on turn" + zustand();
    if ((m == Modus::Startstein || m == Modus::Zielzug) && (s.Augenzahl < 1 || s.Augenzahl > 6))
        return "a cow to choose with no roll" + zustand();
    if (m == Modus::Zielzug && !an(zgBlinker)) return "no blinking" + zustand();
    if ((s.anzeige.bsWuerfeln || s.anzeige.bsTipp) && !mensch)
        return std::string(s.anzeige.bsWuerfeln ? "\"Würfeln\"" : "\"Tipp\"") +
               " is enabled for no human on turn" + zustand();
    // Only the closing tick may still be due when the turn has passed on.
    if (an(zgBlinker) && s.Blinkmodus_ != Blinkmodus::BEENDEN && !mensch)
        return "the target blinking runs for no human" + zustand();
    if (m == Modus::Wuerfeln && (s.Zielfeld != 0 || s.Ereignisnummer != -1))
        return "Zielfeld " + std::to_string(s.Zielfeld) + " and Ereignisnummer " +
               std::to_string(s.Ereignisnummer) + " at a turn change" + zustand();
    if (s.Augenzahl < 0 || s.Augenzahl > 7)
        return "Augenzahl " + std::to_string(s.Augenzahl) + zustand();
    for (const int a : s.Aussetzen)
        if (a < 0 || a > 1) return "Aussetzen " + std::to_string(a) + zustand();
    const bool karte = s.Sichtbar(Fenster::fmEreignisfeld);
    if (s.anzeige.ereignisModal && !karte) return "a modal event card that is not shown";
    if (karte && (m != Modus::Ereignis || !(s.anzeige.ereignisModal || an(zgEreignis_Aus))))
        return "an event card that nothing closes" + zustand();
    if (imSpiel)
        if (auto v = Gekoppelt(s, karte, eigene)) return *v + zustand();
    if (auto v = Intervalle(s)) return *v;
    if (s.Sichtbar(Fenster::fmSieg) && sm != Spielmodus::NICHTS)
        return "the victory window shows during a game" + zustand();
    if (s.Sichtbar(Fenster::fmSpielerfarbe) && sm != Spielmodus::Vorbereiten)
        return "the setup window shows outside the setup" + zustand();
    if (sm == Spielmodus::Spiel &&
        (!s.Sichtbar(Fenster::fmSpielfeld) || s.Sichtbar(Fenster::fmStart)))
        return "the windows do not fit a running game";
    if (s.anzeige.bfDemo && sm != Spielmodus::Demo && sm != Spielmodus::NICHTS)
        return "the demo caption shows" + zustand();
    if ((q == -1) != s.anzeige.imgQuarantaene)
        return "Quarantaenezahl " + std::to_string(q) + " and the picture of the destroyed " +
               "quarantine disagree";
    if (!an(zgZaun)) {
        const bool offen = s.ZaunOffen();
        if (offen != (s.Weide[Zauntor].Nachbar[2] == Ereignisfeld) || offen != s.anzeige.imgZaun ||
            s.Abstand(Ereignisfeld) != (offen ? AbstandZaunOffen : AbstandZaunZu))
            return "the fence picture, the links of fields 50 and 61 and the weight of field 61 "
                   "disagree";
    }
    if (sm == Spielmodus::NICHTS && !an(zgDemo) && !s.Sichtbar(Fenster::fmSieg))
        return "no game, no demo to come and no victory window" + zustand();

    // A running game, or a running start-order roll, always has a way on: a
    // timer that will fire, or an input the human on turn can give.
    const bool wurfrunde = sm == Spielmodus::Vorbereiten && kuehe[0] == 4;
    if (imSpiel || wurfrunde) {
        bool weiter = false;
        for (const Zeitgeber z : {zgWuerfel, zgAusblenden, zgBlinker, zgNochmal, zgPCBlink,
                                  zgSperrBlink, zgEreignis_Aus, zgZaun})
            weiter = weiter || an(z);
        if (mensch && !weiter) {
            switch (m) {
            case Modus::Startstein:
            case Modus::Sperrstein:
            case Modus::Fladen:
            case Modus::Wegnehmen:
            case Modus::BULL: weiter = true; break;
            case Modus::Ereignis: weiter = s.anzeige.ereignisModal && s.anzeige.ereignisOK; break;
            default: weiter = s.anzeige.bsWuerfeln; break;
            }
        }
        if (!weiter) return "the game is stuck: no timer runs and no input is expected" + zustand();
    }
    return std::nullopt;
}

} // namespace weidefehde
