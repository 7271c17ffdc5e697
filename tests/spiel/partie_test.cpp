// Whole games from the first roll to the winner: two humans by mouse clicks,
// and many demo games, each of which must end with a winner while the board
// stays sound at every turn change.
#include "fixture.h"

#include <set>
#include <sstream>

namespace weidefehde::test {
namespace {

// One move of the human on turn: roll, cow, target.
void Zug(Programm& p, int spieler, int augen, int von, int nach) {
    SCOPED_TRACE(testing::Message() << "move " << von << " -> " << nach);
    ASSERT_EQ(p.spiel.aktSpieler, spieler);
    p.Wuerfeln(augen);
    ASSERT_EQ(p.spiel.Modus_, Modus::Startstein);
    p.spiel.FeldKlick(von);
    p.ui.Warte(500);
    ASSERT_EQ(p.spiel.Modus_, Modus::Zielzug);
    p.spiel.FeldKlick(nach);
    ASSERT_EQ(p.spiel.Belegung(nach), p.spiel.Spieler[static_cast<std::size_t>(spieler)].Farbe);
}

// A move onto a cow pat, which is put down again at once on `fladen`.
void FladenZug(Programm& p, int spieler, int augen, int von, int nach, int fladen) {
    Zug(p, spieler, augen, von, nach);
    ASSERT_EQ(p.spiel.Modus_, Modus::Sperrstein);
    p.spiel.FeldKlick(fladen);
    ASSERT_EQ(p.spiel.Belegung(fladen), clWhite);
}

// Anna and Bert play from "Neues Spiel" until Anna's cow reaches the sack.
void Partie(Programm& p) {
    p.spiel.bsNeue_SpielClick();
    p.spiel.FarbeKlick(clRed);
    p.spiel.tfNameChange("Anna");
    p.spiel.bsWeiterClick(false);
    p.spiel.FarbeKlick(clBlue);
    p.spiel.tfNameChange("Bert");
    p.spiel.ofMenschClick(true);
    p.spiel.bsWeiterClick(true);
    p.Wuerfeln(5);
    p.Wuerfeln(2);
    ASSERT_EQ(p.spiel.Spielmodus_, Spielmodus::Spiel);

    FladenZug(p, 0, 6, 99, 45, 14); // a 6: Anna rolls again
    Zug(p, 0, 5, 45, 24);
    p.ui.Warte(500);
    Zug(p, 1, 1, 103, 10);
    p.ui.Warte(500);
    FladenZug(p, 0, 3, 24, 47, 23);
    p.ui.Warte(500);
    Zug(p, 1, 1, 10, 21);
    p.ui.Warte(500);
    Zug(p, 0, 6, 47, 59);
    p.ui.Warte(500);
    Zug(p, 0, 6, 59, 27);
    p.ui.Warte(500);
    FladenZug(p, 0, 6, 27, 49, 12);
    p.ui.Warte(500);
    Zug(p, 0, 1, 49, Sack);
}

TEST(Partie, TwoHumansPlayFromNewGameToTheVictoryWindow) {
    Programm p;
    Partie(p);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(p.ui.fehler.empty()) << p.ui.fehler;
    EXPECT_TRUE(p.spiel.Zufall.Fehler().empty()) << p.spiel.Zufall.Fehler();
    EXPECT_TRUE(p.spiel.Sichtbar(Fenster::fmSieg));
    EXPECT_EQ(p.spiel.Spielmodus_, Spielmodus::NICHTS);
    const SiegAnzeige& s = p.spiel.anzeige.sieg;
    EXPECT_EQ(s.bfName, "Anna");
    EXPECT_EQ(s.werte[0][1], "7"); // Spielzuege
    EXPECT_EQ(s.werte[0][2], "2");
    EXPECT_EQ(s.werte[0][0], "9");
    EXPECT_EQ(s.werte[1][1], "3"); // cow pats put down again
    EXPECT_EQ(s.werte[2][0], "0");
    EXPECT_EQ(s.imgSpieler[0], 1);
    EXPECT_EQ(s.imgSpieler[1], 7);
    EXPECT_EQ(s.bfZeitAusgabe, Spielzeit(p.ui.Sekunden() - p.spiel.Spielbeginn));
    p.ui.Warte(1000); // the last blink tick

    const std::set<int> rot{Sack, 100, 101, 102};
    const std::set<int> blau{21, 104, 105, 106};
    const std::set<int> fladen{12, 14, 16, 23, 51, 53, 82};
    for (int f = 0; f < FeldAnzahl; ++f) {
        SCOPED_TRACE(f);
        Farbwert erwartet = clBlack;
        if (rot.contains(f)) erwartet = clRed;
        if (blau.contains(f)) erwartet = clBlue;
        if (fladen.contains(f)) erwartet = clWhite;
        EXPECT_EQ(p.spiel.Belegung(f), erwartet);
    }
}

TEST(Partie, ReplayingTheScriptGivesTheSameBoardAndStatistics) {
    Programm a;
    Partie(a);
    ASSERT_FALSE(HasFatalFailure());
    Programm b;
    Partie(b);
    ASSERT_FALSE(HasFatalFailure());
    for (int f = 0; f < FeldAnzahl; ++f) {
        EXPECT_EQ(a.spiel.Belegung(f), b.spiel.Belegung(f)) << f;
        EXPECT_EQ(a.spiel.Weide[static_cast<std::size_t>(f)].bild,
                  b.spiel.Weide[static_cast<std::size_t>(f)].bild)
            << f;
    }
    EXPECT_EQ(a.spiel.anzeige.sieg.werte, b.spiel.anzeige.sieg.werte);
    EXPECT_EQ(a.spiel.anzeige.sieg.bfZeitAusgabe, b.spiel.anzeige.sieg.bfZeitAusgabe);
    EXPECT_EQ(a.ui.JetztMs(), b.ui.JetztMs());
    EXPECT_EQ(a.Texte(), b.Texte());
}

// Many demo games on the virtual clock; all events must come up.
struct Dauerlauf {
    Beobachter ui;
    Spiel spiel{ui};
    int siege = 0;
    int zugwechsel = 0;
    std::array<int, 11> ereignisse{};
    std::vector<std::string> fehler;

    explicit Dauerlauf(std::uint32_t saat) {
        ui.Verbinden(spiel);
        spiel.Zufall.Saeen(saat);
        spiel.FormCreate(false);
        spiel.SplashBeendet();
        ui.spiel = &spiel;
        ui.zugwechsel = [this] { Pruefen(); };
        ui.demoTimer = [this] { Sieg(); };
        ui.ereignis = [this](int e) {
            if (e >= 0 && e <= 10) ++ereignisse[static_cast<std::size_t>(e)];
        };
    }

    void Melde(const std::string& text) {
        if (fehler.size() < 20) fehler.push_back(text);
    }

    void Pruefen() {
        ++zugwechsel;
        for (int i = 0; i < spiel.SpielerZahl; ++i) {
            const Farbwert f = spiel.Spieler[static_cast<std::size_t>(i)].Farbe;
            const int n = Zaehle(spiel, f);
            if (n != 4) {
                std::ostringstream s;
                s << "turn change " << zugwechsel << ": "
                  << spiel.Spieler[static_cast<std::size_t>(i)].Name << " has " << n << " cows";
                Melde(s.str());
            }
        }
        const int fladen = Zaehle(spiel, clWhite);
        if (fladen != spiel.Fladenzahl - 2) {
            std::ostringstream s;
            s << "turn change " << zugwechsel << ": " << fladen << " pats, Fladenzahl "
              << spiel.Fladenzahl << ", last event " << spiel.LetztesEreignis;
            Melde(s.str());
        }
        if (spiel.Belegung(Sack) != clSilver) Melde("the sack is covered at a turn change");
    }

    // Called when the demo timer fires; the finished game is still on the board.
    void Sieg() {
        const Farbwert s = spiel.Belegung(Sack);
        if (s == clSilver && spiel.Spielmodus_ == Spielmodus::NICHTS && siege == 0 &&
            zugwechsel == 0)
            return; // the first demo after program start
        ++siege;
        std::string name;
        for (const auto& sp : spiel.Spieler)
            if (sp.Farbe == s) name = sp.Name;
        if (name.empty() || spiel.anzeige.bfStatus != name + " hat gewonnen!")
            Melde("a demo ended without a winner on the sack: " + spiel.anzeige.bfStatus);
    }

    // Runs until `n` demos are won; false when a game does not end in two virtual hours.
    bool Spiele(int n) {
        while (siege < n) {
            const int vorher = siege;
            for (int minute = 0; minute < 120 && siege == vorher; ++minute) ui.Warte(60000);
            if (siege == vorher) return false;
        }
        return true;
    }
};

TEST(Dauerlauf, TwoHundredDemoGamesEndWithAWinnerAndKeepTheBoardSound) {
    std::array<int, 11> alle{};
    for (std::uint32_t saat : {1u, 7u, 2024u, 99991u}) {
        SCOPED_TRACE(saat);
        Dauerlauf d(saat);
        ASSERT_TRUE(d.Spiele(50)) << "a demo game did not end";
        EXPECT_GT(d.zugwechsel, 50 * 20);
        EXPECT_TRUE(d.fehler.empty()) << d.fehler.front();
        EXPECT_TRUE(d.ui.meldungen.empty()) << d.ui.meldungen.front().text;
        EXPECT_TRUE(d.ui.fehler.empty()) << d.ui.fehler;
        for (std::size_t e = 0; e < 11; ++e) alle[e] += d.ereignisse[e];
    }
    for (std::size_t e = 0; e < 11; ++e) EXPECT_GT(alle[e], 0) << "event " << e << " never drawn";
}

} // namespace
} // namespace weidefehde::test
