// A host and one player's machine in one process, without a server: the host
// records every call into its engine, the other machine loads the host's
// first settled point and then runs the recorded calls, as text, the way a
// game over the network does. After each batch both fingerprints are taken.
#pragma once

#include "../spiel/fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace weidefehde::test {

// A player of the setup window: name, colour, human ('m') or computer ('c').
struct Mitspieler {
    std::string name;
    Farbwert farbe;
    char typ;
};

// Enters the players through the setup window, as a user or a script does.
inline void Aufstellen(Programm& p, const std::vector<Mitspieler>& spieler) {
    p.spiel.bsNeue_SpielClick();
    for (std::size_t i = 0; i < spieler.size(); ++i) {
        p.spiel.FarbeKlick(spieler[i].farbe);
        p.spiel.tfNameChange(spieler[i].name);
        p.spiel.ofMenschClick(spieler[i].typ == 'm');
        p.spiel.bsWeiterClick(i + 1 == spieler.size());
    }
}

struct Netzpaar {
    Programm gastgeber;
    Programm gast;
    std::vector<Aufruf> stapel;
    std::optional<std::int64_t> uhr;
    bool verbunden = false;
    long schritte = 0;
    long aufrufe = 0;
    // Steps after which the fingerprints differed.
    long abweichungen = 0;
    // The arts of the calls run on the other machine.
    std::set<Aufruf::Art> arten;
    // Every this many times a human chooses a cow, he asks for the hint first.
    int tippAlle = 0;
    int tippZaehler = 0;

    explicit Netzpaar(std::uint32_t saat) {
        gastgeber.spiel.Zufall.Saeen(saat);
        // The second machine's own chance must not matter.
        gast.spiel.Zufall.Saeen(saat + 1000);
        gastgeber.spiel.mitschrift = [this](const Aufruf& a) {
            const std::int64_t s = gastgeber.ui.Sekunden();
            if (!uhr || *uhr != s) {
                uhr = s;
                stapel.push_back(Aufruf{Aufruf::Art::Uhr, s});
            }
            stapel.push_back(a);
        };
    }

    // The whole game at the host's settled point, as a joining machine gets it:
    // with the clock of the moment it was kept (the host's clock may have gone
    // on since, and the time played goes with the clock).
    void Stand() {
        ASSERT_TRUE(gastgeber.spiel.Ruhig());
        const std::string text = gastgeber.spiel.Gesichert();
        ASSERT_FALSE(text.empty());
        gast.ui.ZeitSetzen(gastgeber.spiel.GesichertUm());
        const auto f = gast.spiel.Laden(text);
        ASSERT_FALSE(f) << f->warum;
        stapel.clear();
        uhr = gastgeber.spiel.GesichertUm();
        verbunden = true;
    }

    // The calls since the last step, run on the other machine from their text.
    void Abschicken() {
        std::vector<Aufruf> gelesene;
        for (const Aufruf& a : stapel) {
            const std::string text = AufrufText(a);
            const auto gelesen = AufrufLesen(text);
            ASSERT_TRUE(gelesen) << "the host's call " << text << " is refused";
            ASSERT_EQ(*gelesen, a) << text;
            ++aufrufe;
            arten.insert(gelesen->art);
            gelesene.push_back(*gelesen);
        }
        Nachspielen(gast.spiel, gelesene, [this](std::int64_t s) { gast.ui.ZeitSetzen(s); });
        stapel.clear();
        ++schritte;
        if (gastgeber.spiel.Pruefwert() != gast.spiel.Pruefwert()) ++abweichungen;
    }

    // After every call into the host's engine: a step goes out at every
    // settled point, every moment that waits for a press, and the victory.
    void Nachher() {
        Spiel& s = gastgeber.spiel;
        if (!verbunden) {
            if (s.Ruhig()) Stand();
            return;
        }
        if (!stapel.empty() && (s.Ruhig() || s.Vertretung() || s.Sichtbar(Fenster::fmSieg)))
            Abschicken();
    }

    // One call of the host: the start-order roll for everyone, a press for the
    // human on turn, or the clock runs to the next timer.
    void Weiter() {
        Spiel& s = gastgeber.spiel;
        if (s.Spielmodus_ == Spielmodus::Vorbereiten && s.anzeige.bsWuerfeln &&
            !s.Sichtbar(Fenster::fmSpielerfarbe)) {
            s.bsWuerfelnClick();
            s.Ruhepunkt();
        } else if (const auto a = s.Vertretung()) {
            if (tippAlle > 0 && s.Modus_ == Modus::Startstein && s.anzeige.bsTipp &&
                ++tippZaehler % tippAlle == 0)
                s.Ausfuehren(Aufruf{Aufruf::Art::Tipp});
            else
                s.Ausfuehren(*a);
            s.Ruhepunkt();
        } else {
            gastgeber.ui.Warte(1000, 1);
        }
        Nachher();
    }

    bool Sieg() const { return gastgeber.spiel.Sichtbar(Fenster::fmSieg); }
};

} // namespace weidefehde::test
