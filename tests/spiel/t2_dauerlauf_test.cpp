// Many demo games on the virtual clock: each must end with a winner, all
// events must come up, and the board must stay sound at every turn change.
#include "t2_hilfen.h"

#include <set>
#include <sstream>

namespace weidefehde::test {
namespace {

using namespace t2;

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
