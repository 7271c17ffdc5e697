// The engine's side of a game over the network: a call as text, the
// fingerprint, the seats that pass between a human and the computer, and the
// stand-in that presses for a human who is away.
#include "brett.h"
#include "paar.h"
#include "sprache.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace weidefehde::test {
namespace {

using enum Aufruf::Art;
using namespace std::string_literals;

// ---- calls as text ------------------------------------------------------------

TEST(NetzAufruf, EveryArtRoundTripsThroughItsTextAtItsBounds) {
    std::vector<Aufruf> alle{{Tick, 0},
                             {Tick, ZeitgeberAnzahl - 1},
                             {Klick, 0},
                             {Klick, 57},
                             {Klick, FeldAnzahl - 1},
                             {Wuerfeln, 0},
                             {Tipp, 0},
                             {OK, 0},
                             {Computer, 0},
                             {Computer, 3},
                             {Mensch, 0},
                             {Mensch, 3},
                             {Uhr, 0},
                             {Uhr, 1765843200},
                             {Uhr, std::int64_t{1} << 50}};
    // Every speed level of the speed window, the fastest too.
    for (const Tempowahl& t : Tempowahlen) alle.push_back({Tempo, t.prozent});
    std::set<std::string> texte;
    for (const Aufruf& a : alle) {
        const std::string text = AufrufText(a);
        SCOPED_TRACE(text);
        EXPECT_TRUE(texte.insert(text).second) << "two calls, one text";
        const auto b = AufrufLesen(text);
        ASSERT_TRUE(b.has_value());
        EXPECT_EQ(*b, a);
    }
    EXPECT_EQ(AufrufText({Klick, 57}), "k57");
    EXPECT_EQ(AufrufText({Wuerfeln, 0}), "w");
    EXPECT_EQ(AufrufText({Tick, 3}), "t3");
}

TEST(NetzAufruf, TextsOutOfRangeOrFormAreRefused) {
    const std::vector<std::string> falsch{
        "",   // empty
        "k",  // a value missing
        "w0", // a value where none belongs
        "o1",
        "h ",
        "k121", // beyond the last field
        "t11",  // beyond the last timer
        "c4",
        "m4", // a fifth seat
        "k-1",
        "k+5", // signs
        "k057",
        "t00", // leading zeros: two texts of one call
        "k 5",
        " k5",
        "k5 ",
        "k5x",
        "k5\n",
        "k5\0"s,
        "x5",
        "K5",
        "W",                     // unknown or wrongly cased arts
        "z1125899906842625",     // the clock beyond its range
        "z99999999999999999999", // beyond int64, and too long
        "k12345678901234567890", // too long
        "g0",                    // no speed
        "g1000",                 // not a level of the speed window
        "g2001",
        "g49",
        "\xc3\xa4", // not ASCII
    };
    for (const std::string& t : falsch) {
        SCOPED_TRACE(testing::Message() << '"' << t << '"');
        EXPECT_FALSE(AufrufLesen(t).has_value());
    }
}

TEST(NetzAufruf, OnlyPressesAreInput) {
    const std::vector<std::pair<Aufruf, bool>> faelle{
        {{Klick, 5}, true},     {{Wuerfeln, 0}, true}, {{Tipp, 0}, true},
        {{OK, 0}, true},        {{Tick, 1}, false},    {{Tempo, 100}, false},
        {{Computer, 1}, false}, {{Mensch, 1}, false},  {{Uhr, 5}, false},
    };
    for (const auto& [a, eingabe] : faelle) EXPECT_EQ(IstEingabe(a), eingabe) << AufrufText(a);
}

// ---- the fingerprint ------------------------------------------------------------

// Two humans, Anna on turn before her roll.
struct Ruhig : Programm {
    Ruhig() {
        ZweiMenschen();
        spiel.Ruhepunkt();
    }
};

TEST(NetzPruefwert, IgnoresWhatIsOnlyThisMachines) {
    Ruhig p;
    ASSERT_TRUE(p.spiel.Ruhig());
    ASSERT_TRUE(p.spiel.anzeige.cbSoundSichtbar);
    const std::uint64_t vorher = p.spiel.Pruefwert();
    const std::vector<std::pair<const char*, std::function<void(Spiel&)>>> lokal{
        {"sound on", [](Spiel& s) { s.cbSoundClick(true); }},
        {"no sound box", [](Spiel& s) { s.Soundtest(0); }},
        {"instructions", [](Spiel& s) { s.bsAnleitungClick(); }},
        {"credits", [](Spiel& s) { s.bfCreditsClick(); }},
        {"speed window", [](Spiel& s) { s.bsSpeedClick(); }},
        {"focus", [](Spiel& s) { ++s.anzeige.fokusWuerfeln; }},
        {"name focus", [](Spiel& s) { ++s.anzeige.setup.fokusName; }},
    };
    for (const auto& [was, tun] : lokal) {
        tun(p.spiel);
        EXPECT_EQ(p.spiel.Pruefwert(), vorher) << was;
    }
    EXPECT_TRUE(p.spiel.Sichtbar(Fenster::fmAnleitung));
    EXPECT_TRUE(p.spiel.Sichtbar(Fenster::fmSpeed));
}

TEST(NetzPruefwert, SeesEveryPartOfTheGame) {
    const std::vector<std::pair<const char*, std::function<void(Programm&)>>> spiel{
        {"a cow moved", [](Programm& p) { p.setze(99, clBlack), p.setze(45, clRed); }},
        {"a cow pat", [](Programm& p) { p.setze(46, clWhite); }},
        {"the die", [](Programm& p) { p.spiel.AugenZeigen(4); }},
        {"the roll", [](Programm& p) { p.spiel.Augenzahl = 5; }},
        {"a draw", [](Programm& p) { p.spiel.Zufall(6); }},
        {"the speed", [](Programm& p) { p.spiel.SpeedOKClick(400); }},
        {"a seat", [](Programm& p) { p.spiel.SitzWechseln(1, 'c'); }},
        {"a timer", [](Programm& p) { p.spiel.Starten(Zeitgeber::zgFies); }},
        {"the status", [](Programm& p) { p.spiel.Status("Hallo"); }},
        {"the event card", [](Programm& p) { p.spiel.Zeige(Fenster::fmEreignisfeld); }},
        {"the roll button", [](Programm& p) { p.spiel.bsWuerfelnClick(); }},
    };
    std::set<std::uint64_t> gesehen;
    for (const auto& [was, tun] : spiel) {
        Ruhig p;
        const std::uint64_t vorher = p.spiel.Pruefwert();
        gesehen.insert(vorher);
        tun(p);
        const std::uint64_t nachher = p.spiel.Pruefwert();
        EXPECT_NE(nachher, vorher) << was;
        EXPECT_TRUE(gesehen.insert(nachher).second) << was << " looks like another change";
    }
}

// A player's machine loads the host's game at a settled point: the same
// fingerprint whatever this machine's sound, windows and chance were before.
TEST(NetzPruefwert, AGameLoadedOnAnotherMachineHasTheHostsFingerprint) {
    Ruhig host;
    host.spiel.bsAnleitungClick();
    host.spiel.cbSoundClick(true);
    host.spiel.Ruhepunkt();
    Programm gast;
    gast.ui.audioGeraete = 0;
    gast.spiel.Soundtest(0);
    gast.spiel.Zufall.Saeen(77);
    gast.ui.ZeitSetzen(host.ui.Sekunden());
    ASSERT_FALSE(gast.spiel.Laden(host.spiel.Gesichert()));
    EXPECT_EQ(gast.spiel.Pruefwert(), host.spiel.Pruefwert());
}

// A player who comes while the host's human thinks gets the settled point as it
// was kept, with the clock of its keeping, and the time played comes out as the
// host's. The same text with the clock of now would start the game seconds
// later on that machine: another fingerprint.
TEST(NetzPruefwert, AGameSentWhileTheHostWaitsLoadsWithTheHostsFingerprint) {
    Ruhig host;
    const std::string gesichert = host.spiel.Gesichert();
    host.ui.Warte(5000);
    ASSERT_TRUE(host.spiel.Ruhig());
    ASSERT_EQ(host.spiel.Gesichert(), gesichert) << "nothing happened in the game";
    ASSERT_EQ(host.spiel.GesichertUm() + 5, host.ui.Sekunden());
    for (const bool damals : {true, false}) {
        Programm gast;
        gast.ui.ZeitSetzen(damals ? host.spiel.GesichertUm() : host.ui.Sekunden());
        ASSERT_FALSE(gast.spiel.Laden(gesichert));
        EXPECT_EQ(gast.spiel.Pruefwert() == host.spiel.Pruefwert(), damals);
        EXPECT_EQ(gast.spiel.Spielbeginn == host.spiel.Spielbeginn, damals);
    }
}

// Players whose desktops speak other languages play one game: what a machine
// shows in its own language is no part of the fingerprint, the game is.
TEST(NetzPruefwert, AMachineInAnotherLanguageHasTheHostsFingerprint) {
    Ruhig host;
    const std::string stand = host.spiel.SpielstandJetzt();
    const std::int64_t uhr = host.ui.Sekunden();
    const std::uint64_t pruefwert = host.spiel.Pruefwert();
    host.WurfErzwingen(4);
    host.spiel.bsWuerfelnClick();
    host.ui.Warte(2000);
    ASSERT_EQ(host.spiel.Modus_, Modus::Startstein);

    const std::string ordner = Katalogordner("/proc/self/exe");
    const char* vorher = std::getenv("LANGUAGE");
    const std::string sprache = vorher && *vorher && std::string(vorher) != "de" ? vorher : "de_DE";
    ASSERT_TRUE(SpracheWaehlen("en", ordner));
    const bool englisch = std::string(Uebersetzt("de")) == "en";
    std::string status[2];
    std::uint64_t gast[2] = {0, 0};
    if (englisch) {
        Programm p;
        p.ui.ZeitSetzen(uhr);
        if (!p.spiel.Laden(stand)) {
            status[0] = p.spiel.anzeige.bfStatus;
            gast[0] = p.spiel.Pruefwert();
            p.WurfErzwingen(4);
            p.spiel.bsWuerfelnClick();
            p.ui.Warte(2000);
            status[1] = p.spiel.anzeige.bfStatus;
            gast[1] = p.spiel.Pruefwert();
        }
    }
    // Back to the language of the other tests (no catalog: the German originals).
    SpracheWaehlen(sprache, ordner);
    ASSERT_TRUE(englisch) << "no English catalog beside the test in " << ordner;
    EXPECT_EQ(status[0], "Anna, roll the die!");
    EXPECT_EQ(status[1], "Anna, which cow do you want to move?");
    EXPECT_NE(status[1], host.spiel.anzeige.bfStatus);
    EXPECT_EQ(gast[0], pruefwert);
    EXPECT_EQ(gast[1], host.spiel.Pruefwert());
}

// ---- seats ----------------------------------------------------------------------

TEST(NetzSitz, TheSeatOnTurnChangesHandsOnlyBeforeItsRoll) {
    Ruhig p;
    // Not in a game, not a seat of this game.
    EXPECT_FALSE(p.spiel.SitzWechselbar(2));
    EXPECT_FALSE(p.spiel.SitzWechselbar(-1));
    EXPECT_FALSE(p.spiel.SitzWechselbar(4));
    EXPECT_FALSE(p.spiel.SitzWechseln(0, 'x'));
    EXPECT_TRUE(p.spiel.SitzWechselbar(0));
    EXPECT_TRUE(p.spiel.SitzWechselbar(1));

    // Anna rolls: until the die shows its first face she may still pass her
    // seat; from then on it stays hers until the move is done. Bert's may go.
    p.WurfErzwingen(3);
    p.spiel.bsWuerfelnClick();
    EXPECT_TRUE(p.spiel.SitzWechselbar(0));
    p.ui.Warte(p.spiel.zeitgeber(Zeitgeber::zgWuerfel).intervall);
    const std::uint64_t mitten = p.spiel.Pruefwert();
    EXPECT_FALSE(p.spiel.SitzWechselbar(0));
    EXPECT_FALSE(p.spiel.SitzWechseln(0, 'c'));
    EXPECT_EQ(p.spiel.Spieler[0].Typ, 'm');
    EXPECT_EQ(p.spiel.Pruefwert(), mitten);
    p.ui.Warte(2000);
    ASSERT_EQ(p.spiel.Modus_, Modus::Startstein);
    EXPECT_FALSE(p.spiel.SitzWechseln(0, 'c'));
    EXPECT_TRUE(p.spiel.SitzWechseln(1, 'c'));
    EXPECT_EQ(p.spiel.Spieler[1].Typ, 'c');
    EXPECT_TRUE(p.spiel.SitzWechseln(1, 'c')) << "a seat already the computer's";
}

// Anna's seat passes to the computer at her roll: the computer rolls and moves
// for her without a press, and at Bert's roll her seat is hers again.
TEST(NetzSitz, AHumanSeatPassedToTheComputerAtItsRollIsPlayedWithoutInputAndComesBack) {
    Ruhig p;
    const std::uint64_t vorher = p.spiel.Pruefwert();
    ASSERT_TRUE(p.spiel.SitzWechseln(0, 'c'));
    EXPECT_EQ(p.spiel.Spieler[0].Typ, 'c');
    EXPECT_FALSE(p.spiel.anzeige.bsWuerfeln);
    EXPECT_TRUE(p.spiel.zeitgeber(Zeitgeber::zgWuerfel).aktiv);
    EXPECT_FALSE(p.spiel.Vertretung().has_value()) << "nothing to press for the computer";
    // A computer's die about to roll is a settled point: the seat may go back at once.
    ASSERT_TRUE(p.spiel.Ruhig());
    ASSERT_TRUE(p.spiel.SitzWechseln(0, 'm'));
    EXPECT_TRUE(p.spiel.anzeige.bsWuerfeln);
    EXPECT_FALSE(p.spiel.zeitgeber(Zeitgeber::zgWuerfel).aktiv);
    EXPECT_EQ(p.spiel.Pruefwert(), vorher);
    ASSERT_TRUE(p.spiel.SitzWechseln(0, 'c'));

    // Only the clock: no press at all until Bert is to roll.
    for (int i = 0; i < 2000 && !(p.spiel.aktSpieler == 1 && p.spiel.Ruhig()); ++i)
        ASSERT_TRUE(p.ui.Warte(1000, 1) || true);
    ASSERT_EQ(p.spiel.aktSpieler, 1);
    ASSERT_TRUE(p.spiel.Ruhig());
    EXPECT_EQ(p.spiel.Modus_, Modus::Wuerfeln);
    EXPECT_LT(Zaehle(p.spiel, clRed, 99, 102), 4) << "Anna's cow left home";
    EXPECT_GE(p.spiel.Spieler[0].Spielzuege, 1);

    ASSERT_TRUE(p.spiel.SitzWechseln(0, 'm'));
    EXPECT_EQ(p.spiel.Spieler[0].Typ, 'm');
    const auto bert = p.spiel.Vertretung();
    ASSERT_TRUE(bert.has_value());
    EXPECT_EQ(*bert, (Aufruf{Wuerfeln, 0}));
}

// ---- the stand-in --------------------------------------------------------------

// Plays the human on turn by the stand-in alone until `fertig` holds: every
// press of the stand-in and the clock, nothing else. Returns the points at
// which it pressed, as the modes they were in.
std::set<Modus> Vertreten(Programm& p, const std::function<bool()>& fertig, int hoechstens) {
    std::set<Modus> gedrueckt;
    for (int i = 0; i < hoechstens && !fertig(); ++i) {
        if (const auto a = p.spiel.Vertretung()) {
            gedrueckt.insert(p.spiel.Modus_);
            p.spiel.Ausfuehren(*a);
            p.spiel.Ruhepunkt();
        } else {
            p.ui.Warte(1000, 1);
        }
    }
    return gedrueckt;
}

// Every event that waits for a human: the card's OK, then the pats to put
// down, the pat to take away, the cow to lock up; the stand-in gets the game
// to the next player.
TEST(NetzVertretung, PlaysAHumanThroughEveryEventToTheNextTurn) {
    struct Fall {
        int ereignis;
        std::set<Modus> punkte; // where the stand-in pressed, at least
    };
    const std::vector<Fall> faelle{
        {0, {Modus::Ereignis}},
        {1, {Modus::Ereignis, Modus::Fladen}},
        {2, {Modus::Ereignis}},
        {3, {Modus::Ereignis}},
        {4, {Modus::Ereignis, Modus::Wegnehmen}},
        {5, {Modus::Ereignis}},
        {6, {Modus::Ereignis, Modus::Wuerfeln}}, // Anna rolls again
        {7, {Modus::Ereignis, Modus::Fladen}},
        {8, {Modus::Ereignis}},
        {10, {Modus::Ereignis, Modus::BULL}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << "event " << f.ereignis);
        Programm p;
        AmEreignisfeld(p, 'm', 'c');
        if (f.ereignis == 1) {
            // Three new pats only while there are few on the board.
            p.setze(Zaehle(p.spiel, clWhite) > 0 ? [&] {
                int w = 0;
                while (p.spiel.Belegung(w) != clWhite) ++w;
                return w;
            }() : 0, clBlack);
            p.spiel.Fladenzahl = 8;
        }
        Ziehe(p, f.ereignis);
        p.spiel.Ruhepunkt();
        ASSERT_EQ(p.spiel.Ereignisnummer, f.ereignis);
        ASSERT_TRUE(p.spiel.Ruhig());
        const int weiss = Zaehle(p.spiel, clWhite);
        const auto gedrueckt = Vertreten(
            p, [&] { return p.spiel.aktSpieler != 0; }, 3000);
        EXPECT_NE(p.spiel.aktSpieler, 0) << "the game did not go on";
        for (const Modus m : f.punkte) EXPECT_TRUE(gedrueckt.contains(m)) << Wort(m);
        if (f.ereignis != 6) { EXPECT_EQ(gedrueckt.size(), f.punkte.size()); }
        EXPECT_TRUE(p.ui.fehler.empty()) << p.ui.fehler;
        EXPECT_FALSE(p.spiel.Verstoss().has_value()) << *p.spiel.Verstoss();
        if (f.ereignis == 1) {
            EXPECT_EQ(Zaehle(p.spiel, clWhite), weiss + 3);
        } else if (f.ereignis == 4) {
            EXPECT_EQ(Zaehle(p.spiel, clWhite), weiss - 1);
        } else if (f.ereignis == 10) {
            EXPECT_EQ(Zaehle(p.spiel, clGreen, ErstesQuarantaenefeld, LetztesQuarantaenefeld), 1);
        }
    }
}

// Anna's cow lands on a cow pat: the stand-in puts it down again where the
// rules take it, and the game goes on to Bert.
TEST(NetzVertretung, PutsThePatDownOfAMoveOntoACowPat) {
    Programm p;
    p.ZweiMenschen();
    p.Wuerfeln(6);
    ASSERT_EQ(p.spiel.Modus_, Modus::Startstein);
    int kuh = -1;
    int fladen = -1;
    for (std::size_t c = 0; c < 4 && fladen < 0; ++c)
        for (std::size_t j = 0; j < 31 && p.spiel.Zielfelder[c][6][j] >= 0 && fladen < 0; ++j)
            if (p.spiel.Belegung(p.spiel.Zielfelder[c][6][j]) == clWhite) {
                kuh = p.spiel.Zielfelder[c][0][0];
                fladen = p.spiel.Zielfelder[c][6][j];
            }
    ASSERT_GE(fladen, 0) << "no pat in reach of a 6";
    p.spiel.FeldKlick(kuh);
    p.ui.Warte(500);
    p.spiel.FeldKlick(fladen);
    ASSERT_EQ(p.spiel.Modus_, Modus::Sperrstein);
    p.spiel.Ruhepunkt();
    const int weiss = Zaehle(p.spiel, clWhite);
    const auto gedrueckt = Vertreten(
        p, [&] { return p.spiel.Modus_ != Modus::Sperrstein; }, 100);
    EXPECT_EQ(gedrueckt, std::set<Modus>{Modus::Sperrstein});
    EXPECT_EQ(Zaehle(p.spiel, clWhite), weiss + 1);
    EXPECT_EQ(p.spiel.Spieler[0].Steine, 1);
    EXPECT_TRUE(p.ui.meldungen.empty()) << p.ui.meldungen.front().text;
    EXPECT_FALSE(p.spiel.Verstoss().has_value()) << *p.spiel.Verstoss();
}

// Where the first target would throw out one of the player's own cows, the
// stand-in moves another way: it never asks its player anything.
TEST(NetzVertretung, MovesWithoutThrowingOutAnOwnCowWhereThereIsAnotherWay) {
    Programm p;
    p.ZweiMenschen();
    p.WeideLeeren();
    p.setze(0, clRed);
    p.spiel.ErreichbareFelder(0);
    const int eigene = p.spiel.Schicht[3][0];
    ASSERT_GT(eigene, 0);
    p.setze(eigene, clRed);
    p.setze(103, clBlue);
    p.spiel.Ruhepunkt();
    p.Wuerfeln(3);
    ASSERT_EQ(p.spiel.Modus_, Modus::Startstein);
    p.spiel.Ruhepunkt();
    Vertreten(
        p, [&] { return p.spiel.aktSpieler == 1 && p.spiel.Ruhig(); }, 3000);
    EXPECT_EQ(p.spiel.aktSpieler, 1);
    EXPECT_EQ(Zaehle(p.spiel, clRed), 2);
    for (const auto& m : p.ui.meldungen) EXPECT_FALSE(m.frage) << m.text;
    EXPECT_TRUE(p.ui.fehler.empty()) << p.ui.fehler;
}

// Two humans, both played by the stand-in alone, from the start-order roll to
// the victory window.
TEST(NetzVertretung, PlaysTwoHumansToTheVictory) {
    for (const std::uint32_t saat : {1U, 2U, 3U}) {
        SCOPED_TRACE(testing::Message() << "seed " << saat);
        Programm p;
        p.spiel.Zufall.Saeen(saat);
        Aufstellen(p, {{"Anna", clRed, 'm'}, {"Bert", clBlue, 'm'}});
        for (int i = 0; i < 1000 && p.spiel.Spielmodus_ == Spielmodus::Vorbereiten; ++i) {
            if (p.spiel.anzeige.bsWuerfeln) p.spiel.bsWuerfelnClick();
            p.ui.Warte(1000, 1);
        }
        ASSERT_EQ(p.spiel.Spielmodus_, Spielmodus::Spiel);
        const auto gedrueckt = Vertreten(
            p, [&] { return p.spiel.Sichtbar(Fenster::fmSieg); }, 300000);
        ASSERT_TRUE(p.spiel.Sichtbar(Fenster::fmSieg));
        for (const Modus m : {Modus::Wuerfeln, Modus::Startstein, Modus::Zielzug})
            EXPECT_TRUE(gedrueckt.contains(m)) << Wort(m);
        EXPECT_TRUE(p.ui.fehler.empty()) << p.ui.fehler;
    }
}

} // namespace
} // namespace weidefehde::test
