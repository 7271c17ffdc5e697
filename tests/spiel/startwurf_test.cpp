#include "fixture.h"

namespace weidefehde::test {
namespace {

struct Sitz {
    std::string name;
    Farbwert farbe;
    bool mensch;
};

// Enters the players through the setup window and starts the roll-off.
void Eintragen(Programm& p, const std::vector<Sitz>& sitze) {
    p.spiel.bsNeue_SpielClick();
    for (std::size_t i = 0; i < sitze.size(); ++i) {
        p.spiel.FarbeKlick(sitze[i].farbe);
        p.spiel.tfNameChange(sitze[i].name);
        p.spiel.ofMenschClick(sitze[i].mensch);
        p.spiel.bsWeiterClick(i + 1 == sitze.size());
    }
}

// Status text and board state while each notice is open.
struct Augenblick {
    std::string status;
    std::array<std::string, 4> wuerfel;
    std::string text;
    std::int64_t sekunden;
};

void Mitschreiben(Programm& p, std::vector<Augenblick>& log) {
    p.ui.beiMeldung = [&p, &log](const KopflosOberflaeche::Nachricht& m) {
        log.push_back(
            {p.spiel.anzeige.bfStatus, p.spiel.anzeige.bfWuerfel, m.text, p.ui.Sekunden()});
    };
}

// A roll-off of humans: who rolls each time, the notices in their order and who
// begins. Ties roll again among the tied players alone, as often as they tie.
struct Stechen {
    const char* name;
    std::size_t spieler;
    std::vector<int> wuerfe;
    std::vector<int> wer;               // who rolls each of `wuerfe`
    std::vector<std::string> meldungen; // after the first, which explains the roll-off
    int beginner;
    std::vector<int> ausgeschieden; // out of the roll-off after a tie: no roll kept
};

std::string Gleichstand(int augen, int mal) {
    return "Die höchste Augenzahl " + std::to_string(augen) + ", wurde " + std::to_string(mal) +
           " mal gewürfelt. Die betreffenden Spieler müssen nochmal würfeln!!!";
}

std::string Beginnt(const std::string& name, int augen) {
    return name + " hat mit " + std::to_string(augen) +
           " die höchste Zahl gewürfelt und beginnt das Spiel.";
}

TEST(Startwurf, HighestRollBeginsAndTiesRollAgainAmongThemselves) {
    const std::vector<Sitz> sitze{
        {"Anna", clRed, true}, {"Bert", clBlue, true}, {"Cleo", clYellow, true}};
    const std::vector<Stechen> faelle{
        {"two players", 2, {3, 5}, {0, 1}, {Beginnt("Bert", 5)}, 1, {}},
        {"three without a tie", 3, {1, 5, 3}, {0, 1, 2}, {Beginnt("Bert", 5)}, 1, {}},
        {"players one and three tie, two is out",
         3,
         {6, 2, 6, 3, 4},
         {0, 1, 2, 0, 2},
         {Gleichstand(6, 2), Beginnt("Cleo", 4)},
         2,
         {1}},
        // Anna begins with a 6, and Cleo's last roll is no roll of the game.
        {"a tie in the tie round",
         3,
         {6, 2, 6, 4, 4, 6, 1},
         {0, 1, 2, 0, 2, 0, 2},
         {Gleichstand(6, 2), Gleichstand(4, 2), Beginnt("Anna", 6)},
         0,
         {1}},
    };
    for (const Stechen& f : faelle) {
        SCOPED_TRACE(f.name);
        Programm p;
        std::vector<Augenblick> log;
        Mitschreiben(p, log);
        Eintragen(p, std::vector<Sitz>(sitze.begin(), sitze.begin() + f.spieler));
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(p.ui.meldungen[0].titel, "Info");
        EXPECT_EQ(log[0].status, "Der Spieler mit der höchsten Augenzahl beginnt das Spiel !!!");
        EXPECT_EQ(log[0].text, "Zunächst würfelt jeder Spieler einmal. Der Spieler mit der "
                               "höchsten Augenzahl beginnt.");
        for (std::size_t i = 0; i < f.wuerfe.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "roll " << i + 1);
            const auto& name = sitze[static_cast<std::size_t>(f.wer[i])].name;
            ASSERT_EQ(p.spiel.Spielmodus_, Spielmodus::Vorbereiten);
            EXPECT_EQ(p.spiel.aktSpieler, f.wer[i]);
            EXPECT_EQ(p.spiel.anzeige.bfStatus, name + ", bitte würfeln!");
            const std::size_t vorher = log.size();
            // The game's start time is the moment of the last roll.
            if (i + 1 == f.wuerfe.size()) p.ui.ZeitSetzen(5000);
            p.Wuerfeln(f.wuerfe[i]);
            if (log.size() == vorher) {
                EXPECT_EQ(p.spiel.anzeige.bfWuerfel[static_cast<std::size_t>(f.wer[i])],
                          std::to_string(f.wuerfe[i]));
            } else if (log.back().text.starts_with("Die höchste Augenzahl")) {
                EXPECT_EQ(p.ui.meldungen.back().titel, AnwendungsTitel);
                EXPECT_EQ(log.back().status,
                          std::to_string(f.wuerfe[i]) +
                              ", wurde mehrmals gewürfelt, es muss gestochen werden!");
                EXPECT_EQ(p.spiel.anzeige.bfWuerfel, (std::array<std::string, 4>{}));
            }
        }
        ASSERT_EQ(log.size(), f.meldungen.size() + 1);
        for (std::size_t i = 0; i < f.meldungen.size(); ++i)
            EXPECT_EQ(log[i + 1].text, f.meldungen[i]);
        const auto& name = sitze[static_cast<std::size_t>(f.beginner)].name;
        EXPECT_EQ(log.back().status, name + " beginnt das Spiel.");
        int info = 0;
        for (const auto& m : p.ui.meldungen) info += m.titel == "Info";
        EXPECT_EQ(info, 1);
        EXPECT_EQ(p.spiel.Spielmodus_, Spielmodus::Spiel);
        EXPECT_EQ(p.spiel.Startspieler, f.beginner);
        EXPECT_EQ(p.spiel.aktSpieler, f.beginner);
        EXPECT_EQ(p.spiel.Modus_, Modus::Wuerfeln);
        // No roll of the roll-off counts as a roll of the game, a 6 least of all.
        EXPECT_EQ(p.spiel.Augenzahl, 1);
        EXPECT_EQ(p.spiel.anzeige.bfStatus, name + ", bitte würfeln!");
        EXPECT_TRUE(p.spiel.anzeige.bsWuerfeln);
        EXPECT_EQ(p.spiel.Spielbeginn, log.back().sekunden);
        EXPECT_GE(p.spiel.Spielbeginn, 5001);
        for (int s : f.ausgeschieden)
            EXPECT_EQ(p.spiel.Spieler[static_cast<std::size_t>(s)].Wurf, -1) << s;
    }
}

TEST(Startwurf, ComputerStarterKeepsTheStartTextUntilHisRoll) {
    Programm p;
    Eintragen(p, {{"Anna", clRed, true}, {"Bert", clBlue, false}});
    p.WurfErzwingen(2);
    p.spiel.bsWuerfelnClick();
    while (!p.spiel.zeitgeber(Zeitgeber::zgAusblenden).aktiv) p.ui.Warte(1);
    p.WurfErzwingen(4);
    // Bert's roll runs by itself; look right after the start of the game.
    for (int ms = 0; ms < 3000 && p.spiel.Spielmodus_ != Spielmodus::Spiel; ++ms) p.ui.Warte(1);
    EXPECT_EQ(p.spiel.Spielmodus_, Spielmodus::Spiel);
    EXPECT_EQ(p.spiel.aktSpieler, 1);
    EXPECT_EQ(p.spiel.anzeige.bfStatus, "Bert beginnt das Spiel.");
    EXPECT_TRUE(p.spiel.zeitgeber(Zeitgeber::zgWuerfel).aktiv);
}

} // namespace
} // namespace weidefehde::test
