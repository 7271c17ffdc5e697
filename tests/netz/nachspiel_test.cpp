// A game over the network is the host's calls run again on another machine:
// the replay must be exact to the last bit of the game, a machine that drifts
// must show it in its fingerprint, and a fresh copy of the game must bring it
// back in step.
#include "paar.h"
#include "protokoll.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace weidefehde::test {
namespace {

struct Partie {
    std::uint32_t saat;
    std::vector<Mitspieler> spieler;
};

// Players of every count, humans (played by the stand-in) and computers.
const std::vector<Partie>& Partien() {
    static const std::vector<Partie> p{
        {1, {{"Anna", clRed, 'm'}, {"Bert", clBlue, 'c'}}},
        {2, {{"Anna", clGreen, 'c'}, {"Bert", clYellow, 'm'}, {"Cleo", clRed, 'm'}}},
        {3,
         {{"Anna", clBlue, 'm'},
          {"Bert", clRed, 'c'},
          {"Cleo", clYellow, 'm'},
          {"Dora", clGreen, 'c'}}},
        {7, {{"Anna", clRed, 'm'}, {"Bert", clGreen, 'm'}}},
    };
    return p;
}

constexpr long Hoechstens = 200000; // calls of one game; a real game needs far fewer

TEST(NetzNachspiel, EveryStepOfWholeGamesGivesTheHostsFingerprint) {
    std::set<Aufruf::Art> arten;
    for (const Partie& partie : Partien()) {
        SCOPED_TRACE(testing::Message() << "seed " << partie.saat);
        Netzpaar n(partie.saat);
        n.tippAlle = 5;
        Aufstellen(n.gastgeber, partie.spieler);
        const int zahl = static_cast<int>(partie.spieler.size());
        long ruhepunkte = 0;
        bool tempo = false;
        long wechsel = 0;
        long i = 0;
        for (; i < Hoechstens && !n.Sieg(); ++i) {
            n.Weiter();
            ASSERT_FALSE(HasFatalFailure());
            Spiel& s = n.gastgeber.spiel;
            if (!n.verbunden || !s.Ruhig()) continue;
            ++ruhepunkte;
            // In the middle of the game: the speed changes, and seats pass to
            // the computer and back, the one on turn too when it may.
            if (ruhepunkte == 15 && !tempo) {
                s.SpeedOKClick(2000);
                tempo = true;
                n.Nachher();
            }
            if (ruhepunkte % 23 == 0 && ruhepunkte < 400) {
                const int sitz = static_cast<int>(ruhepunkte / 23) % zahl;
                const char typ = s.Spieler[static_cast<std::size_t>(sitz)].Typ == 'm' ? 'c' : 'm';
                if (s.SitzWechseln(sitz, typ)) {
                    ++wechsel;
                    s.Ruhepunkt();
                    n.Nachher();
                }
            }
        }
        ASSERT_TRUE(n.Sieg()) << "no winner after " << i << " calls";
        n.Abschicken();
        EXPECT_EQ(n.abweichungen, 0) << "of " << n.schritte << " steps";
        EXPECT_TRUE(n.gast.spiel.Sichtbar(Fenster::fmSieg));
        EXPECT_EQ(n.gast.spiel.anzeige.sieg, n.gastgeber.spiel.anzeige.sieg);
        EXPECT_EQ(Brett(n.gast.spiel), Brett(n.gastgeber.spiel));
        EXPECT_TRUE(tempo);
        EXPECT_GE(wechsel, 2);
        EXPECT_GT(n.schritte, 50);
        EXPECT_TRUE(n.gastgeber.ui.fehler.empty()) << n.gastgeber.ui.fehler;
        EXPECT_TRUE(n.gast.ui.fehler.empty()) << n.gast.ui.fehler;
        arten.insert(n.arten.begin(), n.arten.end());
    }
    using enum Aufruf::Art;
    for (const Aufruf::Art a : {Tick, Klick, Wuerfeln, Tipp, OK, Tempo, Computer, Mensch, Uhr})
        EXPECT_TRUE(arten.contains(a)) << "no call " << static_cast<char>(a) << " was replayed";
}

// What happens in the game is told on the machine that follows exactly as on
// the host's, one by one, since it replays the host's calls: the screen reader
// and the lines of a follower need no guessing.
TEST(NetzNachspiel, TheFollowerIsToldEveryThingThatHappensAsTheHostIs) {
    Netzpaar n(5);
    n.tippAlle = 3;
    Aufstellen(n.gastgeber, {{"Anna", clRed, 'm'}, {"Bert", clYellow, 'c'}, {"Cleo", clBlue, 'm'}});
    long i = 0;
    bool geleert = false;
    for (; i < Hoechstens && !n.Sieg(); ++i) {
        n.Weiter();
        ASSERT_FALSE(HasFatalFailure());
        if (n.verbunden && !geleert) {
            n.gastgeber.ui.geschehen.clear();
            n.gast.ui.geschehen.clear();
            geleert = true;
        }
    }
    ASSERT_TRUE(n.Sieg());
    n.Abschicken();
    const auto& host = n.gastgeber.ui.geschehen;
    ASSERT_GT(host.size(), 100u);
    EXPECT_EQ(host.back().art, Geschehen::Art::Sieg);
    ASSERT_EQ(n.gast.ui.geschehen.size(), host.size());
    for (std::size_t k = 0; k < host.size(); ++k)
        ASSERT_EQ(n.gast.ui.geschehen[k], host[k]) << "the " << k << "th thing that happened";
    for (const Geschehen::Art a :
         {Geschehen::Art::Wurf, Geschehen::Art::Zug, Geschehen::Art::AmZug, Geschehen::Art::Tipp})
        EXPECT_TRUE(std::ranges::any_of(host, [a](const Geschehen& g) { return g.art == a; }))
            << Name(a);
}

// A machine that joins at any moment, in the middle of a move too, gets the
// last kept point with its clock and the calls since, inside one message, and
// has the host's game at once.
TEST(NetzNachspiel, AMachineJoiningAtAnyMomentHasTheHostsGame) {
    Programm host;
    host.spiel.Zufall.Saeen(11);
    // The calls since the last kept point, each with the host's clock, as the host keeps them.
    long gesehen = -1;
    std::vector<std::pair<Aufruf, std::int64_t>> seit;
    host.spiel.mitschrift = [&](const Aufruf& a) {
        if (host.spiel.Sicherungen() != gesehen) {
            gesehen = host.spiel.Sicherungen();
            seit.clear();
        }
        seit.emplace_back(a, host.ui.Sekunden());
    };
    Aufstellen(host, {{"Anna", clRed, 'm'}, {"Bert", clYellow, 'c'}, {"Cleo", clBlue, 'm'}});
    Netzpaar n(0); // only its driving of the host
    long geprueft = 0;
    long mitten = 0;
    for (long i = 0; i < 4000 && !host.spiel.Sichtbar(Fenster::fmSieg); ++i) {
        Spiel& s = host.spiel;
        if (s.Spielmodus_ == Spielmodus::Vorbereiten && s.anzeige.bsWuerfeln &&
            !s.Sichtbar(Fenster::fmSpielerfarbe)) {
            s.bsWuerfelnClick();
            s.Ruhepunkt();
        } else if (const auto a = s.Vertretung()) {
            s.Ausfuehren(*a);
            s.Ruhepunkt();
        } else {
            host.ui.Warte(1000, 1);
        }
        if (s.Gesichert().empty() || i % 3 != 0) continue;

        netz::Nachricht stand{netz::Nachricht::Typ::Stand};
        stand.stand = s.Gesichert();
        stand.uhr = s.GesichertUm();
        stand.pruefwert = s.Pruefwert();
        if (s.Sicherungen() != gesehen) seit.clear(); // a point kept by the last call
        std::int64_t uhr = stand.uhr;
        for (const auto& [a, sekunden] : seit) {
            if (sekunden != uhr) stand.aufrufe.push_back(Aufruf{Aufruf::Art::Uhr, uhr = sekunden});
            stand.aufrufe.push_back(a);
        }
        const auto gelesen = netz::NachrichtLesen(netz::NachrichtSchreiben(stand));
        ASSERT_TRUE(std::holds_alternative<netz::Nachricht>(gelesen))
            << std::get<std::string>(gelesen);
        const netz::Nachricht& m = std::get<netz::Nachricht>(gelesen);

        Programm gast;
        gast.ui.ZeitSetzen(m.uhr);
        const auto f = gast.spiel.Laden(m.stand);
        ASSERT_FALSE(f) << f->warum;
        for (const Aufruf& a : m.aufrufe) {
            if (a.art == Aufruf::Art::Uhr) {
                gast.ui.ZeitSetzen(a.wert);
            } else {
                gast.spiel.Ausfuehren(a);
                gast.spiel.Ruhepunkt();
            }
        }
        ASSERT_EQ(gast.spiel.Pruefwert(), m.pruefwert)
            << "after call " << i << ", " << m.aufrufe.size() << " calls since the kept point";
        ++geprueft;
        if (!s.Ruhig()) ++mitten;
    }
    EXPECT_TRUE(host.spiel.Sichtbar(Fenster::fmSieg));
    EXPECT_GT(mitten, 100) << "of " << geprueft << " joins";
}

// The resync case: one forced draw on the player's machine only makes its
// game another one, which the fingerprint shows; the host's whole game loaded
// again brings it back in step.
TEST(NetzNachspiel, ADrawOnOneMachineOnlyShowsInTheFingerprintAndTheHostsGameHealsIt) {
    Netzpaar n(5);
    Aufstellen(n.gastgeber, {{"Anna", clRed, 'c'}, {"Bert", clBlue, 'c'}});
    for (long i = 0; i < 10000 && !n.verbunden; ++i) n.Weiter();
    ASSERT_TRUE(n.verbunden);
    ASSERT_EQ(n.gastgeber.spiel.Pruefwert(), n.gast.spiel.Pruefwert());
    // Run until the forced draw is spent on the player's machine: the next
    // face of the die, one the die takes (not the face it shows now).
    ASSERT_TRUE(n.gastgeber.spiel.zeitgeber(Zeitgeber::zgWuerfel).aktiv);
    n.gast.spiel.Zufall.Erzwingen(n.gast.spiel.Wurfanzeige % 6);
    for (long i = 0; i < 10000 && n.gast.spiel.Zufall.ErzwungeneOffen() > 0; ++i) n.Weiter();
    n.Abschicken();
    ASSERT_EQ(n.gast.spiel.Zufall.ErzwungeneOffen(), 0u);
    EXPECT_NE(n.gastgeber.spiel.Pruefwert(), n.gast.spiel.Pruefwert());
    EXPECT_GT(n.abweichungen, 0);

    // The next settled point of the host, and its game loaded anew.
    for (long i = 0; i < 10000; ++i) {
        n.Weiter();
        if (n.gastgeber.spiel.Ruhig()) break;
    }
    ASSERT_TRUE(n.gastgeber.spiel.Ruhig());
    n.Stand();
    EXPECT_EQ(n.gastgeber.spiel.Pruefwert(), n.gast.spiel.Pruefwert());
    const long vorher = n.abweichungen;
    for (long i = 0; i < 3000 && !n.Sieg(); ++i) n.Weiter();
    n.Abschicken();
    EXPECT_EQ(n.abweichungen, vorher);
}

// Anna's target click would kick out her own cow, which asks her first. The
// answer travels in the host's step right after the click, and the other
// machine takes it from there: only the one who pressed is asked, and both
// machines play the same move, for Yes and for No. A remote player's press
// comes with its answer, so nobody is asked at the host either.
struct Selbstrauswurf {
    const char* name;
    bool ja;
    bool fern; // the press came from a remote player with its answer
};

TEST(NetzNachspiel, TheAnswerToKickingOutOnesOwnCowTravelsWithTheClickAndAsksOnlyThePresser) {
    const std::vector<Selbstrauswurf> faelle{
        {"host's player answers Yes", true, false},
        {"host's player answers No", false, false},
        {"remote press with Yes", true, true},
        {"remote press with No", false, true},
    };
    for (const Selbstrauswurf& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Netzpaar n(21);
        Programm& host = n.gastgeber;
        Programm& gast = n.gast;
        // Anna (red) has rolled a 1: her cow on 60 may step onto her own on 71.
        // The board of a new game (the loaded game is checked against its rules),
        // two of her cows taken from home onto the pasture.
        host.ZweiMenschen();
        for (int f : {60, 61, 70, 71, 72}) ASSERT_EQ(host.spiel.Belegung(f), clBlack) << f;
        ASSERT_EQ(host.spiel.Belegung(101), clRed);
        ASSERT_EQ(host.spiel.Belegung(102), clRed);
        host.setze(101, clBlack);
        host.setze(102, clBlack);
        host.setze(60, clRed);
        host.setze(71, clRed);
        host.Wuerfeln(1);
        ASSERT_EQ(host.spiel.Modus_, Modus::Startstein);
        host.spiel.Ruhepunkt();
        n.Stand();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(host.spiel.Pruefwert(), gast.spiel.Pruefwert());

        host.spiel.FeldKlick(60);
        host.ui.Warte(500);
        n.Abschicken();
        ASSERT_EQ(host.spiel.Modus_, Modus::Zielzug);
        ASSERT_EQ(gast.spiel.Modus_, Modus::Zielzug);
        host.LogsLeeren();
        gast.LogsLeeren();

        if (fall.fern) {
            host.spiel.antworten = {fall.ja};
            host.spiel.Ausfuehren(Aufruf{Aufruf::Art::Klick, 71});
        } else {
            host.ui.antworten = {fall.ja};
            host.spiel.FeldKlick(71);
        }
        host.spiel.Ruhepunkt();
        const std::vector<Aufruf> schritt{{Aufruf::Art::Klick, 71},
                                          {Aufruf::Art::Antwort, fall.ja ? 1 : 0}};
        std::vector<Aufruf> ohneUhr;
        for (const Aufruf& a : n.stapel)
            if (a.art != Aufruf::Art::Uhr) ohneUhr.push_back(a);
        EXPECT_EQ(ohneUhr, schritt);
        n.Abschicken();

        auto fragen = [](const KopflosOberflaeche& ui) {
            return std::ranges::count_if(
                ui.meldungen, [](const KopflosOberflaeche::Nachricht& m) { return m.frage; });
        };
        // Asked once at the host, by its own box, unless the answer came with the press.
        EXPECT_EQ(fragen(host.ui), fall.fern ? 0 : 1);
        if (!fall.fern && !host.ui.meldungen.empty()) {
            EXPECT_EQ(host.ui.meldungen[0].text, "Willst du dich wirklich selbst rausschmeissen?");
        }
        EXPECT_TRUE(host.ui.antworten.empty());
        EXPECT_TRUE(host.spiel.antworten.empty());
        EXPECT_TRUE(host.ui.fehler.empty()) << host.ui.fehler;
        // Never asked on the other machine.
        EXPECT_EQ(fragen(gast.ui), 0);
        EXPECT_TRUE(gast.ui.fehler.empty()) << gast.ui.fehler;
        EXPECT_TRUE(gast.spiel.antworten.empty());
        EXPECT_EQ(host.spiel.Pruefwert(), gast.spiel.Pruefwert());

        for (Programm* p : {&host, &gast}) {
            SCOPED_TRACE(p == &host ? "host" : "other machine");
            if (fall.ja) {
                EXPECT_EQ(p->spiel.Belegung(60), clBlack);
                EXPECT_EQ(p->spiel.Belegung(71), clRed);
                EXPECT_EQ(p->spiel.Belegung(101), clRed);
                EXPECT_EQ(p->spiel.Spieler[0].Deaths, 1);
                EXPECT_EQ(p->spiel.aktSpieler, 1);
            } else {
                EXPECT_EQ(p->spiel.Belegung(60), clRed);
                EXPECT_EQ(p->spiel.Belegung(71), clRed);
                EXPECT_EQ(p->spiel.Spieler[0].Deaths, 0);
                EXPECT_EQ(p->spiel.aktSpieler, 0);
                EXPECT_EQ(p->spiel.Modus_, Modus::Startstein);
                EXPECT_EQ(p->spiel.anzeige.bfStatus,
                          "OK nochmal !! \nMit welcher Kuh möchtest du ziehen?");
            }
        }

        if (!fall.ja) {
            // She chooses again: the cow on 71 steps onto the free 70.
            host.spiel.FeldKlick(71);
            host.ui.Warte(500);
            n.Abschicken();
            host.spiel.FeldKlick(70);
            host.spiel.Ruhepunkt();
            n.Abschicken();
            for (Programm* p : {&host, &gast}) {
                EXPECT_EQ(p->spiel.Belegung(70), clRed);
                EXPECT_EQ(p->spiel.Belegung(71), clBlack);
                EXPECT_EQ(p->spiel.Belegung(60), clRed);
            }
        }
        // The move closes alike on both machines.
        host.ui.Warte(1000);
        host.spiel.Ruhepunkt();
        n.Abschicken();
        EXPECT_EQ(host.spiel.Pruefwert(), gast.spiel.Pruefwert());
        EXPECT_EQ(Brett(host.spiel), Brett(gast.spiel));
        EXPECT_EQ(n.abweichungen, 0) << "of " << n.schritte << " steps";
        EXPECT_EQ(fragen(gast.ui), 0);
        EXPECT_TRUE(gast.ui.fehler.empty()) << gast.ui.fehler;
    }
}

} // namespace
} // namespace weidefehde::test
