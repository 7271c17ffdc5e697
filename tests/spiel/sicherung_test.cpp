// The saved game: a game saved at a settled point and loaded goes on exactly
// as the game itself goes on; damaged texts are refused and change nothing.
#include "brett.h"
#include "fixture.h"
#include "sicherung.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <random>

namespace weidefehde::test {
namespace {

// A player's plain choices, a function of the state only: two programs in the
// same state make the same choice.
void Schritt(Programm& p) {
    // One step closes a card or makes at most one click for a human player, offers the state for
    // keeping and lets 450 ms pass. Computer players need no click, as the timers move them.
    Spiel& s = p.spiel;
    // Every question (a cow kicking out its own kind) is answered Yes.
    if (p.ui.antworten.empty()) p.ui.antworten.push_back(true);
    // AktiverGueltig has to come first, because the index of the player on turn can be outside the
    // list, as with the -1 in Partie.
    const bool mensch = s.AktiverGueltig() && s.Aktiver().Typ == 'm';
    // An open card is dealt with before the mode is looked at, and no field is clicked in the same
    // step.
    if (mensch && s.anzeige.ereignisModal) {
        s.EreignisOKClick();
    } else if (mensch) {
        const Farbwert eigene = s.Aktiver().Farbe;
        // Returns the lowest field that passes, or -1 if none does. Stopping at 114 leaves out the
        // quarantine places, so in mode BULL a cow that is already locked up is never chosen.
        auto ersteFeld = [&](auto&& passt) {
            for (int f = 0; f <= 114; ++f)
                if (passt(f)) return f;
            return -1;
        };
        int klick = -1;
        switch (s.Modus_) {
        case Modus::Wuerfeln:
            if (s.anzeige.bsWuerfeln) s.bsWuerfelnClick();
            break;
        case Modus::Startstein: {
            // Each entry of Zielfelder holds a cow's own field in z[0][0] and its first target
            // after a steps in z[a][0], with -1 for none. The first cow that can move the full
            // number thrown is clicked.
            const auto a = static_cast<std::size_t>(s.Augenzahl);
            for (const auto& z : s.Zielfelder)
                if (klick < 0 && z[0][0] >= 0 && z[a][0] >= 0) klick = z[0][0];
            break;
        }
        // The target is the first field of the layer that belongs to the number thrown, so this
        // relies on the tables filled when the cow was chosen.
        case Modus::Zielzug: klick = s.Schicht[static_cast<std::size_t>(s.Augenzahl)][0]; break;
        case Modus::Sperrstein:
        case Modus::Fladen:
            klick = ersteFeld([&](int f) {
                // Cow pats and blocks go only on free pasture, off the edge and not on the event
                // field; other fields would be refused and the game would stand still.
                return f <= 98 && s.Belegung(f) == clBlack && !s.AmRand(f) && f != Ereignisfeld;
            });
            break;
        case Modus::Wegnehmen:
            klick = ersteFeld([&](int f) { return s.Belegung(f) == clWhite; });
            break;
        case Modus::BULL:
            klick = ersteFeld(
                [&](int f) { return IstSpielerfarbe(s.Belegung(f)) && s.Belegung(f) != eigene; });
            break;
        default: break;
        }
        // With -1 there is nothing to click, and the step merely lets time pass.
        if (klick >= 0) s.FeldKlick(klick);
    }
    // The state is kept before time moves on, so the kept text can be older than the state at the
    // end of the step.
    s.Ruhepunkt();
    p.ui.Warte(450);
}

// A real game of the given seats, the first on turn, on a seeded generator.
std::unique_ptr<Programm> Partie(std::uint32_t saat, std::initializer_list<Programm::Sitz> sitze) {
    auto p = std::make_unique<Programm>();
    // Switched on before the game begins, so that ui.datei follows what the game keeps or deletes.
    p->ui.dateiFuehren = true;
    p->spiel.Zufall.Saeen(saat);
    p->SpielAufstellen(sitze);
    p->spiel.Spielbeginn = p->ui.Sekunden();
    // NaechsterZug moves on from the current index, so -1 brings the first seat on turn.
    p->spiel.aktSpieler = -1;
    p->spiel.Augenzahl = 0;
    p->spiel.NaechsterZug();
    // Keeps the opening state at once, so there is something to resume even before the first step.
    p->spiel.Ruhepunkt();
    return p;
}

// What the windows show; the focus requests count per run of the program.
Anzeige OhneFokus(Anzeige a) {
    a.fokusWuerfeln = 0;
    a.setup.fokusName = 0;
    return a;
}

// A second program that goes on from `text`, its clock set to the first one's.
std::unique_ptr<Programm> Fortsetzung(const Programm& von, const std::string& text) {
    auto p = std::make_unique<Programm>();
    // The clock is set before loading because the saved game contains times. With two different
    // clocks the texts compared later would drift apart.
    p->ui.UhrUebernehmen(von.ui);
    const auto fehler = p->spiel.Laden(text);
    EXPECT_FALSE(fehler) << (fehler ? fehler->warum : "");
    return p;
}

// Humans and a computer take turns, and the umlauts in the third name send text beyond ASCII
// through saving and loading.
const std::initializer_list<Programm::Sitz> Gemischt{
    {"Anna", clRed, 'm'}, {"Computer", clGreen, 'c'}, {"Jörg Ößwald", clBlue, 'm'}};
const std::initializer_list<Programm::Sitz> Maschinen{
    {"Eins", clYellow, 'c'}, {"Zwei", clRed, 'c'}, {"Drei", clBlue, 'c'}, {"Vier", clGreen, 'c'}};

// A saved text from the middle of a seeded game.
std::string MitteEinerPartie() {
    auto p = Partie(7, Gemischt);
    // The limit only keeps a stuck game from running forever. Normally the loop ends at the first
    // settled state after step 120, well past the opening.
    for (int i = 0; i < 20000 && p->spiel.Spielmodus_ == Spielmodus::Spiel; ++i) {
        Schritt(*p);
        if (i > 120 && p->spiel.Ruhig()) break;
    }
    // This is the text kept by the last Ruhepunkt, not a new description of the current state. It
    // is empty if nothing was kept, which the check reports.
    const std::string text = p->spiel.Gesichert();
    EXPECT_FALSE(text.empty()) << Wort(p->spiel.Spielmodus_) << " " << Wort(p->spiel.Modus_) << " "
                               << p->spiel.LetztesEreignis << " " << p->ui.sicherungen;
    return text;
}

TEST(Sicherung, SaveLoadAndGoOnEqualsGoingOnAtEverySettledPoint) {
    long punkte = 0;
    for (const std::uint32_t saat : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        // Odd seeds play the mixed table and even seeds the one with computers only.
        auto a = Partie(saat, saat % 2 ? Gemischt : Maschinen);
        long schritte = 0;
        std::string zuletzt;
        while (a->spiel.Spielmodus_ == Spielmodus::Spiel && schritte < 6000) {
            Schritt(*a);
            ++schritte;
            if (!a->spiel.Ruhig()) continue;
            // Load it and go on side by side.
            ++punkte;
            // Describes the state at this very moment, whereas Gesichert returns the text kept
            // earlier.
            const std::string jetzt = a->spiel.SpielstandJetzt();
            auto b = Fortsetzung(*a, jetzt);
            // Loading and writing again must give the same text before any step is taken. That
            // separates a loading error from one that appears only in later play.
            ASSERT_EQ(b->spiel.SpielstandJetzt(), jetzt) << "seed " << saat;
            // The kept text of the settled point loads as well.
            EXPECT_FALSE(b->spiel.SpielstandPruefen(a->spiel.Gesichert()));
            Programm* beide[] = {a.get(), b.get()};
            // Both programs take the same twelve steps and are compared after each, so the message
            // names the first step at which they part. The original moves on as well, and the
            // search for the next settled point continues from there.
            for (int k = 0; k < 12; ++k) {
                for (Programm* p : beide) Schritt(*p);
                ++schritte;
                ASSERT_EQ(b->spiel.SpielstandJetzt(), a->spiel.SpielstandJetzt())
                    << "seed " << saat << ", " << k + 1 << " steps after loading";
                ASSERT_EQ(OhneFokus(b->spiel.anzeige), OhneFokus(a->spiel.anzeige));
            }
        }
        // A finished game goes to NICHTS. One that merely hit the 6000 steps would still be in
        // mode Spiel and fail here.
        EXPECT_EQ(a->spiel.Spielmodus_, Spielmodus::NICHTS) << "seed " << saat << " has no winner";
        // A finished game leaves nothing to resume.
        EXPECT_FALSE(a->ui.datei) << "seed " << saat;
    }
    // Without a minimum the test would also pass if settled states hardly ever occurred and
    // nothing had been compared.
    EXPECT_GT(punkte, 120);
}

TEST(Sicherung, EveryCutAndEveryFlippedByteIsRefusedAndChangesNothing) {
    const std::string text = MitteEinerPartie();
    auto p = Partie(3, Gemischt);
    const std::string vorher = p->spiel.SpielstandJetzt();
    // The undamaged text is accepted by this same program, so the refusals below come from the
    // damage alone.
    ASSERT_FALSE(p->spiel.SpielstandPruefen(text));
    for (std::size_t n = 0; n < text.size(); ++n) {
        const auto f = p->spiel.Laden(std::string_view(text).substr(0, n));
        ASSERT_TRUE(f) << "cut at " << n;
        // A shortened text must not be taken for one from a newer version, as that would give the
        // player the wrong reason.
        ASSERT_NE(f->art, Ladefehler::Art::ZuNeu);
    }
    std::mt19937 zufall(14);
    for (int i = 0; i < 3000; ++i) {
        std::string kaputt = text;
        const auto stelle = std::uniform_int_distribution<std::size_t>(0, text.size() - 1)(zufall);
        // The mask starts at 1 because XOR with 0 would leave the byte unchanged, and the intact
        // text would rightly be accepted.
        const auto wert = static_cast<char>(std::uniform_int_distribution<int>(1, 255)(zufall));
        kaputt[stelle] = static_cast<char>(kaputt[stelle] ^ wert);
        ASSERT_TRUE(p->spiel.Laden(kaputt)) << "byte " << stelle << " flipped";
    }
    // Compared once at the end: had any of the refused texts altered part of the game, it would
    // show here.
    EXPECT_EQ(p->spiel.SpielstandJetzt(), vorher);
}

// A state the rules cannot reach, written with a valid seal.
std::string Versiegelt(std::string text) {
    const std::string siegel = ",\n  \"pruefsumme\": \"";
    // The text must already end in a seal, though its value does not matter. The checksum covers
    // all that stands before the comma of this last member, so the old seal is cut off and a new
    // one written.
    const std::size_t s = text.rfind(siegel);
    // Eight hex digits and the terminating zero.
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", Pruefsumme(text.substr(0, s)));
    return text.substr(0, s) + siegel + hex + "\"\n}\n";
}

std::string Ersetzt(std::string text, const std::string& alt, const std::string& neu) {
    // Only the first occurrence is replaced. If it is missing, the test fails here instead of
    // testing a text that was never changed.
    const std::size_t i = text.find(alt);
    EXPECT_NE(i, std::string::npos) << alt;
    if (i != std::string::npos) text.replace(i, alt.size(), neu);
    return Versiegelt(text);
}

TEST(Sicherung, StatesThatBreakTheBoardsRulesAreRefused) {
    struct Fall {
        const char* was;
        std::function<void(Programm&)> aendern;
        const char* warum;
    };
    // Each case alters a running game directly and names a piece of the expected reason, so a
    // refusal for some other rule does not count. In the first, the four red cows at home plus one
    // on 20 make five.
    const std::vector<Fall> faelle{
        {"five red cows", [](Programm& p) { p.setze(20, clRed); }, "has 5 cows"},
        {"a cow pat on the sack", [](Programm& p) { p.setze(Sack, clWhite); }, "sack"},
        {"a cow pat on the outer frame", [](Programm& p) { p.setze(3, clWhite); },
         "cow pat on field 3"},
        {"a cow pat too many", [](Programm& p) { p.setze(40, clWhite); }, "cow pats"},
        {"a cow of nobody",
         [](Programm& p) {
             // A red cow gives way to the yellow one, so the number of cows stays the same; yellow
             // has no seat in Gemischt.
             p.setze(99, clBlack);
             p.setze(20, clYellow);
         },
         "belongs to no player"},
        {"a cow on another's home field",
         [](Programm& p) {
             p.setze(99, clBlack);
             p.setze(100, clBlack);
             p.setze(101, clBlack);
             p.setze(102, clBlack);
             p.setze(103, clBlack);
             p.setze(20, clRed);
             p.setze(21, clRed);
             p.setze(22, clRed);
             p.setze(23, clRed);
             // Field 103 belongs to green in the second seat, so a blue cow must not stand there.
             p.setze(103, clBlue);
             p.setze(104, clBlack);
             p.setze(30, clGreen);
         },
         "home field"},
        {"a cow in quarantine the counter does not know",
         [](Programm& p) {
             p.setze(99, clBlack);
             // The cow moves to the first quarantine place while Quarantaenezahl stays at 0, so
             // board and counter disagree.
             p.setze(115, clRed);
         },
         "quarantine"},
        {"a demo", [](Programm& p) { p.spiel.Spielmodus_ = Spielmodus::Demo; }, "no game"},
        {"a blinking under way", [](Programm& p) { p.spiel.Starten(Zeitgeber::zgBlinker); },
         "settled"},
        {"a player on turn beyond the players", [](Programm& p) { p.spiel.aktSpieler = 3; },
         "on turn"},
    };
    for (const Fall& f : faelle) {
        auto p = Partie(5, Gemischt);
        f.aendern(*p);
        // SpielstandJetzt writes down even a state that breaks the rules or is not settled, and
        // the seal is valid. The refusal therefore has to come from the check of the contents.
        const auto fehler = p->spiel.SpielstandPruefen(p->spiel.SpielstandJetzt());
        ASSERT_TRUE(fehler) << f.was;
        EXPECT_EQ(fehler->art, Ladefehler::Art::Beschaedigt) << f.was;
        EXPECT_NE(fehler->warum.find(f.warum), std::string::npos) << f.was << ": " << fehler->warum;
    }

    const std::string gut = Partie(5, Gemischt)->spiel.SpielstandJetzt();
    auto p = Partie(6, Gemischt);
    using enum Ladefehler::Art;
    // Texts that are not a saved game are Fremd, a higher version is ZuNeu, and a known format
    // with impossible contents is Beschaedigt. Ersetzt seals each change again, so the checksum
    // does not decide these cases. The long row of brackets would exhaust the stack of a reader
    // that recursed on each one, and the sixteen-letter name exceeds the limit of twelve.
    const std::vector<std::pair<std::string, Ladefehler::Art>> texte{
        {"", Fremd},
        {"{}", Fremd},
        {"\x89PNG\r\n\x1a\n", Fremd},
        {"[" + std::string(100000, '['), Fremd},
        {Ersetzt(gut, "\"version\": 1", "\"version\": 2"), ZuNeu},
        {Ersetzt(gut, "\"version\": 1", "\"version\": 0"), Beschaedigt},
        {Ersetzt(gut, "\"Tempo\": 1", "\"Tempo\": 0"), Beschaedigt},
        {Ersetzt(gut, "\"Name\": \"Anna\"", "\"Name\": \"Annaannaannaanna\""), Beschaedigt},
        {Ersetzt(gut, "\"Modus\": \"Wuerfeln\"", "\"Modus\": \"Fliegen\""), Beschaedigt},
        {Ersetzt(gut, "\"SpielerZahl\": 3", "\"SpielerZahl\": 2"), Beschaedigt},
        {Ersetzt(gut, "\"format\": \"weidefehde-spielstand\"", "\"format\": \"andere\""), Fremd},
    };
    for (const auto& [text, art] : texte) {
        const auto fehler = p->spiel.Laden(text);
        ASSERT_TRUE(fehler) << text.substr(0, 40);
        EXPECT_EQ(fehler->art, art) << text.substr(0, 40) << ": " << fehler->warum;
    }
}

// ---- the start --------------------------------------------------------------

// A program started as after a crash: `datei` holds what the last run kept.
struct Neustart {
    // The window has to be declared before the game, because members are initialised in this order
    // and the game takes a reference to it.
    KopflosOberflaeche ui;
    Spiel spiel{ui};
    explicit Neustart(std::optional<std::string> datei) {
        // The file is in place before FormCreate and SplashBeendet, since the start decides by it
        // whether the demo timer is armed.
        ui.datei = std::move(datei);
        ui.dateiFuehren = true;
        ui.Verbinden(spiel);
        spiel.Zufall.Saeen(99);
        spiel.FormCreate(false);
        spiel.SplashBeendet();
    }
};

// A saved text without the wall clock's start of the game and its seal.
std::string OhneUhr(const std::string& text) {
    std::string aus;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t e = text.find('\n', i);
        // A last line without a line break ends at the end of the text; otherwise the addition
        // below would run on from npos.
        if (e == std::string::npos) e = text.size();
        const std::string_view zeile(text.data() + i, e - i);
        // The two leading spaces tie the match to members of the outermost level, so a deeper one
        // with the same name would stay in the comparison.
        if (!zeile.starts_with("  \"spielbeginn\"") && !zeile.starts_with("  \"pruefsumme\""))
            aus.append(zeile).push_back('\n');
        i = e + 1;
    }
    return aus;
}

constexpr std::string_view Angebot = "Es gibt ein unterbrochenes Spiel. Möchtest du es fortsetzen?";

TEST(Sicherung, TheStartOffersTheInterruptedGameBeforeTheDemoIsArmed) {
    const std::string text = MitteEinerPartie();

    Neustart ja(text);
    // With a file present the demo waits for the answer; it could otherwise start while the
    // question is open and delete the game.
    EXPECT_FALSE(ja.spiel.zeitgeber(Zeitgeber::zgDemo).aktiv);
    ja.ui.antworten.push_back(true);
    ja.spiel.FortsetzenAnbieten();
    ASSERT_EQ(ja.ui.meldungen.size(), 1u);
    EXPECT_EQ(ja.ui.meldungen[0].text, Angebot);
    EXPECT_TRUE(ja.ui.meldungen[0].frage);
    EXPECT_EQ(ja.spiel.Spielmodus_, Spielmodus::Spiel);
    EXPECT_FALSE(ja.spiel.zeitgeber(Zeitgeber::zgDemo).aktiv);
    EXPECT_TRUE(ja.spiel.Sichtbar(Fenster::fmSpielfeld));
    // The same game as kept: board, players with their statistics, status.
    EXPECT_EQ(ja.spiel.Gesichert().empty(), true); // nothing new kept yet
    // Loading alone keeps nothing. Only this call writes the text, which must match the original
    // apart from the start time and the seal that depends on it.
    ja.spiel.Ruhepunkt();
    EXPECT_EQ(OhneUhr(ja.spiel.Gesichert()), OhneUhr(text));

    Neustart nein(text);
    nein.ui.antworten.push_back(false);
    nein.spiel.FortsetzenAnbieten();
    // No deletes the kept game and arms the demo timer, so the program goes on as if there had
    // been no file.
    EXPECT_FALSE(nein.ui.datei);
    EXPECT_EQ(nein.spiel.Spielmodus_, Spielmodus::NICHTS);
    EXPECT_TRUE(nein.spiel.zeitgeber(Zeitgeber::zgDemo).aktiv);

    Neustart ohne(std::nullopt);
    // Without a file the timer is armed by the start itself, and the offer that follows asks
    // nothing.
    EXPECT_TRUE(ohne.spiel.zeitgeber(Zeitgeber::zgDemo).aktiv);
    ohne.spiel.FortsetzenAnbieten();
    EXPECT_TRUE(ohne.ui.meldungen.empty());
}

TEST(Sicherung, ADamagedFileIsPutAsideWithAClearNoticeAndTheStartGoesOn) {
    const std::string text = MitteEinerPartie();
    std::mt19937 zufall(3);
    for (int i = 0; i < 60; ++i) {
        std::string kaputt =
            text.substr(0, std::uniform_int_distribution<std::size_t>(0, text.size() - 1)(zufall));
        // Even rounds use a text cut at a random place, which may even be empty. Odd rounds keep
        // the full length and flip one bit, enough to turn a letter from lower to upper case.
        if (i % 2) {
            kaputt = text;
            kaputt[std::uniform_int_distribution<std::size_t>(0, text.size() - 1)(zufall)] ^= 0x20;
        }
        Neustart n(kaputt);
        n.spiel.FortsetzenAnbieten();
        ASSERT_EQ(n.ui.meldungen.size(), 1u);
        EXPECT_FALSE(n.ui.meldungen[0].frage);
        EXPECT_NE(n.ui.meldungen[0].text.find("kann nicht fortgesetzt werden"), std::string::npos);
        EXPECT_NE(n.ui.meldungen[0].text.find("spielstand.json.defekt"), std::string::npos);
        // The damaged text is set aside byte for byte and the normal place is cleared, so the next
        // start does not meet it again.
        EXPECT_EQ(n.ui.beiseite, kaputt);
        EXPECT_FALSE(n.ui.datei);
        EXPECT_TRUE(n.spiel.zeitgeber(Zeitgeber::zgDemo).aktiv);
        EXPECT_EQ(n.spiel.Spielmodus_, Spielmodus::NICHTS);
    }
}

TEST(Sicherung, NewGameAnsweredYesAndADemoLeaveNothingToResume) {
    auto p = Partie(2, Gemischt);
    ASSERT_TRUE(p->ui.datei);
    // assign replaces the whole queue, so no unused answer can reach the next question.
    p->ui.antworten.assign({false});
    p->spiel.bsNeue_SpielClick();
    EXPECT_TRUE(p->ui.datei) << "No keeps the game";
    p->ui.antworten.assign({true});
    p->spiel.bsNeue_SpielClick();
    EXPECT_FALSE(p->ui.datei);

    Neustart d(std::nullopt);
    // The file is planted after the start, so nothing is offered and the demo timer is already
    // running. At 10000 ms the demo begins and removes it.
    d.ui.datei = "etwas";
    d.ui.Warte(10000);
    EXPECT_EQ(d.spiel.Spielmodus_, Spielmodus::Demo);
    EXPECT_FALSE(d.ui.datei);
    d.ui.Warte(60000);
    EXPECT_FALSE(d.ui.datei) << "a demo is never kept";
    EXPECT_EQ(d.ui.sicherungen, 0);
}

} // namespace
} // namespace weidefehde::test

// ---- files as version 1 writes them, and crafted ones ----------------------

namespace weidefehde::test {
namespace {

std::string Datei(const std::string& name) {
    std::ifstream ein(std::string(WEIDEFEHDE_TESTDATEN) + "/spielstaende/" + name,
                      std::ios::binary);
    EXPECT_TRUE(ein) << name;
    return {std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>()};
}

const std::array<std::string, 7> Spielstaende{
    "Wuerfeln-m.json",      "Wuerfeln-c.json",      "Startstein-m.json",        "Sperrstein-m.json",
    "Wuerfeln-c-quar.json", "Wuerfeln-c-zaun.json", "Wuerfeln-c-zaun-quar.json"};

// Goes on until the state is settled again, or the game is over.
void BisRuhig(Programm& p) {
    // Waits at most 200 times 100 ms, or 20 simulated seconds, and checks the invariants after
    // each wait. If the state has not settled by then, it returns without a failure.
    for (int i = 0; i < 200; ++i) {
        p.ui.Warte(100);
        ASSERT_FALSE(p.spiel.Verstoss()) << *p.spiel.Verstoss();
        if (p.spiel.Ruhig() || p.spiel.Spielmodus_ != Spielmodus::Spiel) return;
    }
}

TEST(Sicherung, FilesThatVersionOneWroteLoadAndAreWrittenAgainAsTheyWere) {
    for (const std::string& name : Spielstaende) {
        const std::string text = Datei(name);
        Programm p;
        p.ui.dateiFuehren = true;
        const auto fehler = p.spiel.Laden(text);
        // The text after << is evaluated only when the assertion fails, so fehler is not
        // dereferenced while it is empty.
        ASSERT_FALSE(fehler) << name << ": " << fehler->warum;
        p.spiel.Ruhepunkt();
        // Loading and keeping again must reproduce the stored file, which guards the format
        // against changes that version 1 files would not survive.
        EXPECT_EQ(OhneUhr(p.spiel.Gesichert()), OhneUhr(text)) << name;
    }
}

TEST(Sicherung, ACowMovedInACraftedFileLeavesNoFifthCowAfterTipp) {
    // The first move of Anna (red, human): a cow taken from its home field to a
    // free one, the kept move tables left as they were, the text sealed again.
    Programm q;
    ASSERT_FALSE(q.spiel.Laden(Datei("Startstein-m.json")));
    ASSERT_EQ(q.spiel.Belegung(99), clRed);
    // The search starts at 12 and skips the frame, so the cow lands on an ordinary free field.
    int frei = 12;
    while (q.spiel.Belegung(frei) != clBlack || AmRahmen(frei)) ++frei;
    q.setze(99, clBlack);
    q.setze(frei, clRed);
    // The state is written without recomputing the moves, so the tables in the text still place
    // the cow on 99.
    const std::string gefaelscht = Versiegelt(q.spiel.SpielstandJetzt());

    Programm p;
    const auto fehler = p.spiel.Laden(gefaelscht);
    if (fehler) return; // refused: as good as a consistent game
    // The cows are listed by ascending field. With 99 empty, the first is either the moved cow or
    // the one on 100, whichever has the lower number.
    EXPECT_EQ(p.spiel.Zielfelder[0][0][0], std::min(frei, 100))
        << "the move tables follow the board";
    ASSERT_TRUE(p.spiel.anzeige.bsTipp);
    p.spiel.bsTippClick();
    BisRuhig(p);
    int rote = 0;
    // Counts over all fields, quarantine included. With stale tables the move would start from the
    // empty field 99, and the cow on its new field would stay as a fifth.
    for (int f = 0; f < FeldAnzahl; ++f) rote += p.spiel.Belegung(f) == clRed ? 1 : 0;
    EXPECT_EQ(rote, 4);
}

TEST(Sicherung, FlagsOfTheWindowsAreDerivedFromTheStateNotTakenFromTheFile) {
    const std::string computer = Datei("Wuerfeln-c.json");
    const std::string mensch = Datei("Wuerfeln-m.json");
    struct Fall {
        const std::string& text;
        const char* alt;
        const char* neu;
    };
    // Each case flips one flag so that it contradicts the rest of the state, such as an enabled
    // dice button while a computer is on turn.
    const std::vector<Fall> faelle{
        {computer, "\"bsWuerfeln\": false", "\"bsWuerfeln\": true"},
        {computer, "\"bsTipp\": false", "\"bsTipp\": true"},
        {mensch, "\"bsWuerfeln\": true", "\"bsWuerfeln\": false"},
        {mensch, "\"bfDemo\": false", "\"bfDemo\": true"},
        {mensch, "\"ereignisModal\": false", "\"ereignisModal\": true"},
    };
    for (const Fall& f : faelle) {
        Programm p;
        const auto fehler = p.spiel.Laden(Ersetzt(f.text, f.alt, f.neu));
        // Such a file is accepted and not refused; the wrong flag must simply have no effect.
        ASSERT_FALSE(fehler) << f.neu << ": " << fehler->warum;
        EXPECT_FALSE(p.spiel.Verstoss()) << f.neu << ": " << *p.spiel.Verstoss();
        Programm q;
        ASSERT_FALSE(q.spiel.Laden(f.text));
        // The untouched file is the standard: both programs must show the same windows, whatever
        // the changed flag said.
        EXPECT_EQ(OhneFokus(p.spiel.anzeige), OhneFokus(q.spiel.anzeige)) << f.neu;
    }
}

TEST(Sicherung, ForcedDrawsUnknownMembersAndTheDemoCaptionAreRefused) {
    const std::string gut = Datei("Wuerfeln-m.json");
    // The changed texts are sealed again, so each is refused for its content. Unknown members are
    // tried at the outermost level, in a player and in a timer, since each level has to reject
    // them itself.
    const std::vector<std::pair<std::string, std::string>> faelle{
        {Ersetzt(gut, "\"erzwungen\": []", "\"erzwungen\": [6, 6, 6]"), "erzwungen"},
        {Ersetzt(gut, "\"spieldauer\"", "\"schummeln\": 1,\n  \"spieldauer\""), "not part"},
        {Ersetzt(gut, "\"Wurf\": 4,", "\"Wurf\": 4,\n      \"Joker\": true,"), "not part"},
        {Ersetzt(gut, "\"aktiv\": false\n", "\"aktiv\": false,\n      \"rest\": 5\n"), "not part"},
        {Ersetzt(gut, "\"caption\": \"Weidefehde\"",
                 "\"caption\": \"" + std::string(DemoTitel) + "\""),
         "demo caption"},
    };
    Programm p;
    for (const auto& [text, warum] : faelle) {
        const auto fehler = p.spiel.Laden(text);
        ASSERT_TRUE(fehler) << warum;
        EXPECT_EQ(fehler->art, Ladefehler::Art::Beschaedigt);
        EXPECT_NE(fehler->warum.find(warum), std::string::npos) << fehler->warum;
    }
    // The seal is read first: text that is no JSON at all fails it, and goes no further.
    std::string kaputt = gut;
    // This change is left unsealed on purpose. The expected reason is the checksum, not a syntax
    // error, which shows that the seal is checked before the text is parsed.
    kaputt[kaputt.find("\"Modus\"")] = '{';
    const auto fehler = p.spiel.Laden(kaputt);
    ASSERT_TRUE(fehler);
    EXPECT_EQ(fehler->warum, "the checksum does not match");
}

// Numbers and truth values of real files changed within what the reader
// accepts, one to three at a time, sealed again: each file is refused, or
// loaded into a game that keeps every invariant as it goes on.
TEST(Sicherung, CraftedValuesWithAValidSealAreRefusedOrGoOnAsAConsistentGame) {
    std::mt19937 zufall(2024);
    int geladen = 0;
    for (int i = 0; i < 600; ++i) {
        std::string text = Datei(Spielstaende[static_cast<std::size_t>(i) % Spielstaende.size()]);
        // The seal is removed first so that the random changes cannot land in it; a new one
        // follows after the last change.
        text = text.substr(0, text.rfind(",\n  \"pruefsumme\""));
        const int aenderungen = std::uniform_int_distribution<int>(1, 3)(zufall);
        for (int k = 0; k < aenderungen; ++k) {
            // A value after ": " or in a list: a number or true/false.
            std::size_t stelle =
                std::uniform_int_distribution<std::size_t>(0, text.size() - 1)(zufall);
            // From the random place the search moves on to the next character that can begin a
            // value. If there is none, this change is dropped, so a text can end up with fewer
            // changes than drawn.
            stelle = text.find_first_of("-0123456789tf", stelle);
            if (stelle == std::string::npos) continue;
            const char vor = stelle > 0 ? text[stelle - 1] : ' ';
            // A value follows a space or an opening bracket. This skips places inside a number,
            // such as the 2 in 12, and letters within names.
            if (vor != ' ' && vor != '[') continue;
            if (text.compare(stelle, 4, "true") == 0) {
                text.replace(stelle, 4, "false");
            } else if (text.compare(stelle, 5, "false") == 0) {
                text.replace(stelle, 5, "true");
            } else if (text[stelle] == '-' ||
                       std::isdigit(static_cast<unsigned char>(text[stelle]))) {
                std::size_t ende = stelle + 1;
                // Only the whole-number part is taken, so the digits after a decimal point stay.
                while (ende < text.size() && std::isdigit(static_cast<unsigned char>(text[ende])))
                    ++ende;
                const long alt = std::stol(text.substr(stelle, ende - stelle));
                // The choices lie close to the old value or at typical limits: a 4 becomes 5, 3,
                // 0, -1, 1 or 11.
                const std::array<long, 6> neu{alt + 1, alt - 1, 0, -1, 1, alt + 7};
                text.replace(
                    stelle, ende - stelle,
                    std::to_string(neu[std::uniform_int_distribution<std::size_t>(0, 5)(zufall)]));
            }
        }
        // Versiegelt needs a seal to replace, so one made of zeros is added first.
        text = Versiegelt(text + ",\n  \"pruefsumme\": \"00000000\"\n}\n");
        Programm p;
        p.ui.antworten.assign(50, true);
        // A refusal is a good result here; only a file that was accepted has to prove itself.
        if (p.spiel.Laden(text)) continue;
        ++geladen;
        ASSERT_FALSE(p.spiel.Verstoss()) << "file " << i << ": " << *p.spiel.Verstoss();
        for (int s = 0; s < 60 && p.spiel.Spielmodus_ == Spielmodus::Spiel; ++s) {
            if (p.ui.antworten.empty()) p.ui.antworten.push_back(true);
            // Every third step also takes the hint when it is offered, so moves are made from the
            // loaded tables and not only from the choices of Schritt.
            if (p.spiel.anzeige.bsTipp && s % 3 == 0) p.spiel.bsTippClick();
            Schritt(p);
            const auto v = p.spiel.Verstoss();
            ASSERT_FALSE(v) << "file " << i << ", step " << s << ": " << *v;
        }
    }
    // If nearly all files were refused, the invariants would hardly have been tested, so more than
    // 50 of the 600 must load.
    EXPECT_GT(geladen, 50);
}

// ---- every kind of settled point, and what hostile hands make of it ------------

// The kind of a settled point: its state word, the event on a card, a placement
// run interrupted by the hint, and who rolls.
std::string Art(Spiel& s) {
    std::string a(Wort(s.Modus_));
    if (s.Modus_ == Modus::Ereignis) a += "-" + std::to_string(s.Ereignisnummer);
    if (s.Modus_ == Modus::Sperrstein && s.Fladenrest > 0) a += "-lauf";
    if (s.Modus_ == Modus::Wuerfeln) a += s.Aktiver().Typ == 'm' ? "-m" : "-c";
    return a;
}

const std::vector<std::string> AlleArten{
    "Wuerfeln-m", "Wuerfeln-c", "Startstein", "Sperrstein", "Sperrstein-lauf",
    "Fladen",     "Wegnehmen",  "BULL",       "Ereignis-0", "Ereignis-1",
    "Ereignis-2", "Ereignis-3", "Ereignis-4", "Ereignis-5", "Ereignis-6",
    "Ereignis-7", "Ereignis-8", "Ereignis-9", "Ereignis-10"};

// A human's card of event e, drawn on the event field in a game of two
// against the computer; `weiter` goes on from it (OK, the hint, ...).
std::string Karte(int e, const std::function<void(Programm&)>& weiter = {}) {
    Programm p;
    AmEreignisfeld(p, 'm', 'c');
    if (e == 1) { // the three pats need a counter of at most 8: one pat fewer
        int f = 0;
        while (p.spiel.Belegung(f) != clWhite) ++f;
        p.setze(f, clBlack);
        p.spiel.Fladenzahl = 8;
    }
    if (e == 9) { // the quarantine to destroy holds a cow
        p.spiel.Einsperren(103);
        p.spiel.Quarantaenezahl = 1;
    }
    Ziehe(p, e);
    EXPECT_EQ(p.spiel.Ereignisnummer, e);
    if (weiter) weiter(p);
    p.spiel.Ruhepunkt();
    return p.spiel.Gesichert();
}

// A kept game of each kind of settled point. With WEIDEFEHDE_SPIELSTAENDE_AUS
// set to a folder they are also written there (the loader's fuzz seeds in
// tests/fuzz/spielstand were made so).
const std::map<std::string, std::string>& Sammlung() {
    static const std::map<std::string, std::string> sammlung = [] {
        std::map<std::string, std::string> m{
            {"Wuerfeln-m", Datei("Wuerfeln-m.json")},
            {"Wuerfeln-c", Datei("Wuerfeln-c.json")},
            {"Startstein", Datei("Startstein-m.json")},
            {"Sperrstein", Datei("Sperrstein-m.json")},
            {"Fladen", Karte(1, KarteZu)},
            {"Sperrstein-lauf", Karte(1,
                                      [](Programm& p) {
                                          KarteZu(p);
                                          p.spiel.FeldKlick(40);
                                          p.spiel.bsTippClick();
                                          BisRuhig(p);
                                      })},
            {"Wegnehmen", Karte(4, KarteZu)},
            {"BULL", Karte(10, KarteZu)},
        };
        for (int e = 0; e <= 10; ++e) m["Ereignis-" + std::to_string(e)] = Karte(e);
        if (const char* aus = std::getenv("WEIDEFEHDE_SPIELSTAENDE_AUS"))
            for (const auto& [art, text] : m)
                std::ofstream(std::string(aus) + "/" + art + ".json", std::ios::binary) << text;
        return m;
    }();
    return sammlung;
}

const std::string& Von(const std::string& art) {
    static const std::string keiner;
    const auto i = Sammlung().find(art);
    EXPECT_NE(i, Sammlung().end()) << "no kept game of the kind " << art;
    return i == Sammlung().end() ? keiner : i->second;
}

TEST(Sicherung, EveryKindOfSettledPointIsKeptAndLoads) {
    for (const std::string& art : AlleArten) {
        const std::string& text = Von(art);
        ASSERT_FALSE(text.empty()) << art;
        Programm p;
        const auto fehler = p.spiel.Laden(text);
        ASSERT_FALSE(fehler) << art << ": " << fehler->warum;
        EXPECT_EQ(Art(p.spiel), art);
    }
}

// The hint during the three cow pats of an event leaves the run in "Sperrstein"
// with its pats still owed: kept, resumed, the run ends and the turn passes.
TEST(Sicherung, AHintInTheRunOfThreeCowPatsIsKeptResumedAndTheRunGoesOn) {
    Programm p;
    AmEreignisfeld(p, 'm', 'c');
    int f = 0;
    while (p.spiel.Belegung(f) != clWhite) ++f;
    p.setze(f, clBlack);
    p.spiel.Fladenzahl = 8;
    Ziehe(p, 1);
    KarteZu(p);
    ASSERT_EQ(p.spiel.Modus_, Modus::Fladen);
    const int pats = Zaehle(p.spiel, clWhite);
    p.spiel.FeldKlick(40);
    ASSERT_EQ(p.spiel.Fladenrest, 2);
    p.spiel.bsTippClick();
    BisRuhig(p);
    p.spiel.Ruhepunkt();
    ASSERT_EQ(p.spiel.Modus_, Modus::Sperrstein);
    EXPECT_FALSE(p.spiel.Verstoss()) << *p.spiel.Verstoss();
    const std::string kept = p.spiel.Gesichert();
    const auto fehler = p.spiel.SpielstandPruefen(kept);
    ASSERT_FALSE(fehler) << fehler->warum;

    auto q = Fortsetzung(p, kept);
    EXPECT_EQ(q->spiel.Fladenrest, 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(q->spiel.aktSpieler, 0);
        int f = 12;
        while (q->spiel.Belegung(f) != clBlack || AmRahmen(f) || f == Ereignisfeld) ++f;
        q->spiel.FeldKlick(f);
        q->spiel.Ruhepunkt();
        ASSERT_FALSE(q->spiel.Verstoss()) << *q->spiel.Verstoss();
    }
    EXPECT_EQ(Zaehle(q->spiel, clWhite), pats + 3);
    EXPECT_EQ(q->spiel.Modus_, Modus::Wuerfeln);
    EXPECT_EQ(q->spiel.aktSpieler, 1) << "the turn has passed to the computer";
    BisRuhig(*q);
    EXPECT_EQ(q->spiel.Spielmodus_, Spielmodus::Spiel);
}

// Every kind of settled point, loaded and played on with random input of every
// kind, keeps every invariant at every step.
TEST(Sicherung, EveryKindOfKeptGamePlayedOnAtRandomKeepsEveryInvariant) {
    for (const auto& [art, text] : Sammlung()) {
        for (std::uint32_t saat = 0; saat < 4; ++saat) {
            Programm p;
            ASSERT_FALSE(p.spiel.Laden(text)) << art;
            std::mt19937 zufall(saat);
            for (int schritt = 0; schritt < 400; ++schritt) {
                p.ui.antworten.assign(1, zufall() % 2 == 0);
                switch (zufall() % 8) {
                case 0: p.spiel.bsWuerfelnClick(); break;
                case 1: p.spiel.bsTippClick(); break;
                case 2: p.spiel.EreignisOKClick(); break;
                default: p.spiel.FeldKlick(static_cast<int>(zufall() % FeldAnzahl)); break;
                }
                p.spiel.Ruhepunkt();
                p.ui.Warte(static_cast<int>(zufall() % 1500));
                const auto v = p.spiel.Verstoss();
                ASSERT_FALSE(v) << art << ", seed " << saat << ", step " << schritt << ": " << *v;
                ASSERT_TRUE(p.ui.fehler.empty()) << art << ": " << p.ui.fehler;
            }
        }
    }
}

// Members that go with each other, each changed alone in a real kept game and
// sealed again: the card acts on the cow on the event field and on a board that
// allows its event, a run of pats belongs to its event, the timers fit the speed,
// the status stays the size of a status.
TEST(Sicherung, KeptGamesWhoseCoupledMembersDisagreeAreRefusedWithTheReason) {
    struct Fall {
        const char* was;
        std::string art;
        std::vector<std::pair<std::string, std::string>> ersetzen;
        const char* warum;
    };
    const std::string lang(600, 'W');
    const std::vector<Fall> faelle{
        {"the card of the crash aimed at the sack",
         "Ereignis-3",
         {{"\"Zielfeld\": 61", "\"Zielfeld\": 38"}},
         "where the cow on turn does not stand"},
        {"the prison card aimed at a home field",
         "Ereignis-5",
         {{"\"Zielfeld\": 61", "\"Zielfeld\": 100"}},
         "where the cow on turn does not stand"},
        {"a card that is not the event drawn",
         "Ereignis-3",
         {{"\"LetztesEreignis\": 3", "\"LetztesEreignis\": 2"}},
         "the last event drawn"},
        {"the destruction of an empty quarantine",
         "Ereignis-2",
         {{"\"Ereignisnummer\": 2", "\"Ereignisnummer\": 9"},
          {"\"LetztesEreignis\": 2", "\"LetztesEreignis\": 9"}},
         "cannot be drawn"},
        {"a cow to lock up after another event",
         "BULL",
         {{"\"Ereignisnummer\": 10", "\"Ereignisnummer\": 2"},
          {"\"LetztesEreignis\": 10", "\"LetztesEreignis\": 2"}},
         "a cow to lock up"},
        {"a run of three pats after the auction",
         "Sperrstein-lauf",
         {{"\"Ereignisnummer\": 1", "\"Ereignisnummer\": 7"},
          {"\"LetztesEreignis\": 1", "\"LetztesEreignis\": 7"}},
         "cow pats to place after event 7"},
        {"a die that rolls for ten minutes",
         "Wuerfeln-c",
         {{"\"zgWuerfel\": {\n      \"intervall\": 20,",
           "\"zgWuerfel\": {\n      \"intervall\": 1000000,"}},
         "interval of zgWuerfel"},
        {"a blinking slower than the speed",
         "Wuerfeln-m",
         {{"\"intervall\": 500,", "\"intervall\": 900000,"}},
         "interval of zgBlinker"},
        {"a status that repeats a long name",
         "Wuerfeln-m",
         {{"\"bfName\":",
           "\"bfStatusVorlage\": {\"vorlage\": \"{x}{x}{x}{x}\", \"werte\": {\"x\": \"" + lang +
               "\"}},\n    \"bfName\":"}},
         "expands to a text that is too long"},
    };
    for (const Fall& f : faelle) {
        std::string text = Von(f.art);
        if (text.empty()) continue;
        for (const auto& [alt, neu] : f.ersetzen) text = Ersetzt(text, alt, neu);
        ASSERT_FALSE(Programm().spiel.Laden(Von(f.art))) << f.was << ": the original loads";
        Programm p;
        const std::string vorher = p.spiel.SpielstandJetzt();
        const auto fehler = p.spiel.Laden(text);
        ASSERT_TRUE(fehler) << f.was;
        EXPECT_EQ(fehler->art, Ladefehler::Art::Beschaedigt) << f.was;
        EXPECT_NE(fehler->warum.find(f.warum), std::string::npos) << f.was << ": " << fehler->warum;
        EXPECT_EQ(p.spiel.SpielstandJetzt(), vorher) << f.was;
    }
}

// Kept games of reported faults: what each one did to a player's game, and
// what it does now.
TEST(Sicherung, KeptGamesOfReportedFaultsResumeFaithfullyOrAreRefusedWithTheReason) {
    struct Fall {
        const char* datei;
        const char* warum; // empty: it loads and plays on
    };
    const std::vector<Fall> faelle{
        // The hint asked for while the three pats of an event were placed.
        {"tipp_im_fladenlauf.json", ""},
        // The sack taken away and a fifth cow given by the card of the crash.
        {"ereignis3_sack.json", "event"},
        // Every timer at a thousand seconds: no move for ten minutes.
        {"pc_intervalle_max.json", "the interval of"},
        // A status that repeats itself into a file larger than any kept game.
        {"vorlage_rekursiv.json", "expands to a text that is too long"},
        // Markup in the names is text to the engine, shown as such by the windows.
        {"html_labels.json", ""},
    };
    for (const Fall& f : faelle) {
        std::ifstream ein(std::string(WEIDEFEHDE_TESTDATEN) + "/faelle/" + f.datei,
                          std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(ein), {}};
        ASSERT_FALSE(text.empty()) << f.datei;
        Programm p;
        p.ui.dateiFuehren = true;
        const auto fehler = p.spiel.Laden(text);
        if (*f.warum) {
            ASSERT_TRUE(fehler) << f.datei;
            EXPECT_EQ(fehler->art, Ladefehler::Art::Beschaedigt) << f.datei;
            EXPECT_NE(fehler->warum.find(f.warum), std::string::npos)
                << f.datei << ": " << fehler->warum;
            continue;
        }
        ASSERT_FALSE(fehler) << f.datei << ": " << fehler->warum;
        for (int i = 0; i < 300 && p.spiel.Spielmodus_ == Spielmodus::Spiel; ++i) {
            Schritt(p);
            const auto v = p.spiel.Verstoss();
            ASSERT_FALSE(v) << f.datei << ", step " << i << ": " << *v;
            const std::string kept = p.spiel.Gesichert();
            ASSERT_LT(kept.size(), SpielstandMaxGroesse / 8) << f.datei;
            if (!kept.empty()) {
                EXPECT_FALSE(p.spiel.SpielstandPruefen(kept)) << f.datei << ", step " << i;
            }
        }
    }
}

TEST(Sicherung, AFileFarTooLargeIsToldAsTooLargeNotAsAForeignFile) {
    const std::string riesig = Von("Wuerfeln-m") + std::string(SpielstandMaxGroesse, ' ');
    Programm p;
    const auto fehler = p.spiel.Laden(riesig);
    ASSERT_TRUE(fehler);
    EXPECT_EQ(fehler->art, Ladefehler::Art::ZuGross);
    EXPECT_NE(Ladehinweis(*fehler, "").find("größer"), std::string::npos);
    EXPECT_EQ(Ladehinweis(*fehler, "").find("kein Spielstand"), std::string::npos);
}

// The seats played at another computer are part of the one kept text: a
// local game's text has no such member, a network game's keeps them through a
// load, they leave the fingerprint alone, and a bad value is refused.
TEST(Sicherung, TheSeatsPlayedElsewhereAreKeptInTheOneSealedText) {
    auto p = Partie(5, Gemischt);
    p->spiel.Ruhepunkt();
    const std::string lokal = p->spiel.Gesichert();
    EXPECT_EQ(lokal.find("\"fern\""), std::string::npos);
    const std::uint64_t pruefwert = p->spiel.Pruefwert();

    p->spiel.SitzeFernSetzen({false, false, true, false});
    EXPECT_EQ(p->spiel.Pruefwert(), pruefwert) << "each machine plays other seats";
    p->spiel.Ruhepunkt();
    const std::string netz = p->spiel.Gesichert();
    ASSERT_NE(netz.find("\"fern\""), std::string::npos);
    auto q = Fortsetzung(*p, netz);
    EXPECT_EQ(q->spiel.SitzeFern(), (std::array<bool, 4>{false, false, true, false}));
    auto r = Fortsetzung(*p, lokal);
    EXPECT_EQ(r->spiel.SitzeFern(), (std::array<bool, 4>{}));

    Programm s;
    const auto fehler = s.spiel.Laden(Ersetzt(netz, "\"fern\": [", "\"fern\": [\"ja\", "));
    ASSERT_TRUE(fehler);
    EXPECT_NE(fehler->warum.find("fern"), std::string::npos) << fehler->warum;
    // A new game is played here until the network says otherwise.
    q->spiel.Neustart();
    EXPECT_EQ(q->spiel.SitzeFern(), (std::array<bool, 4>{}));
}

} // namespace
} // namespace weidefehde::test

namespace weidefehde::test {
namespace {

TEST(Sicherung, TheFormatPageShowsTheFormatAsTheDescriptionMakesIt) {
    std::ifstream ein(WEIDEFEHDE_SPIELSTAND_DOKU);
    ASSERT_TRUE(ein);
    const std::string seite{std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>()};
    const std::string anfang = "<!-- Spielstandformat: made by Formatbeschreibung() -->\n";
    const std::size_t a = seite.find(anfang);
    const std::size_t b = seite.find("<!-- Spielstandformat: end -->");
    ASSERT_NE(a, std::string::npos);
    ASSERT_NE(b, std::string::npos);
    EXPECT_EQ(seite.substr(a + anfang.size(), b - a - anfang.size()), Formatbeschreibung())
        << "paste the expected text into docs/spielstand.md";
}

} // namespace
} // namespace weidefehde::test
