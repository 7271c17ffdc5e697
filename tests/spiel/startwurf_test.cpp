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

TEST(Startwurf, HigherRollOfTwoBeginsAndGetsTheFirstTurn) {
    Programm p;
    std::vector<Augenblick> log;
    Mitschreiben(p, log);
    Eintragen(p, {{"Anna", clRed, true}, {"Bert", clBlue, true}});
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].status, "Der Spieler mit der höchsten Augenzahl beginnt das Spiel !!!");
    EXPECT_EQ(p.ui.meldungen[0].titel, "Info");
    EXPECT_EQ(log[0].text, "Zunächst würfelt jeder Spieler einmal. Der Spieler mit der höchsten "
                           "Augenzahl beginnt.");
    EXPECT_EQ(p.spiel.anzeige.bfStatus, "Anna, bitte würfeln!");
    p.Wuerfeln(3);
    EXPECT_EQ(p.spiel.anzeige.bfWuerfel[0], "3");
    EXPECT_EQ(p.spiel.anzeige.bfStatus, "Bert, bitte würfeln!");
    EXPECT_EQ(p.spiel.Spielmodus_, Spielmodus::Vorbereiten);
    p.ui.ZeitSetzen(5000);
    p.Wuerfeln(5);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].status, "Bert beginnt das Spiel.");
    EXPECT_EQ(log[1].text, "Bert hat mit 5 die höchste Zahl gewürfelt und beginnt das Spiel.");
    EXPECT_EQ(p.spiel.Spielmodus_, Spielmodus::Spiel);
    EXPECT_EQ(p.spiel.Startspieler, 1);
    EXPECT_EQ(p.spiel.Spielbeginn, log[1].sekunden);
    EXPECT_GE(p.spiel.Spielbeginn, 5001);
    EXPECT_EQ(p.spiel.aktSpieler, 1);
    EXPECT_EQ(p.spiel.Modus_, Modus::Wuerfeln);
    EXPECT_EQ(p.spiel.anzeige.bfStatus, "Bert, bitte würfeln!");
    EXPECT_TRUE(p.spiel.anzeige.bsWuerfeln);
}

TEST(Startwurf, TieOfPlayersOneAndThreeRollsAgainWithoutPlayerTwo) {
    Programm p;
    std::vector<Augenblick> log;
    Mitschreiben(p, log);
    Eintragen(p, {{"Anna", clRed, true}, {"Bert", clBlue, true}, {"Cleo", clYellow, true}});
    p.Wuerfeln(6);
    p.Wuerfeln(2);
    p.Wuerfeln(6);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].status, "6, wurde mehrmals gewürfelt, es muss gestochen werden!");
    EXPECT_EQ(log[1].text, "Die höchste Augenzahl 6, wurde 2 mal gewürfelt. Die betreffenden "
                           "Spieler müssen nochmal würfeln!!!");
    EXPECT_EQ(p.ui.meldungen[1].titel, AnwendungsTitel);
    EXPECT_EQ(p.spiel.anzeige.bfWuerfel, (std::array<std::string, 4>{}));
    EXPECT_EQ(p.spiel.Spieler[1].Wurf, -1);
    EXPECT_EQ(p.spiel.aktSpieler, 0);
    EXPECT_EQ(p.spiel.anzeige.bfStatus, "Anna, bitte würfeln!");
    p.Wuerfeln(3);
    EXPECT_EQ(p.spiel.aktSpieler, 2);
    EXPECT_EQ(p.spiel.anzeige.bfStatus, "Cleo, bitte würfeln!");
    p.Wuerfeln(4);
    EXPECT_EQ(log.back().text, "Cleo hat mit 4 die höchste Zahl gewürfelt und beginnt das Spiel.");
    EXPECT_EQ(p.spiel.aktSpieler, 2);
    EXPECT_EQ(p.spiel.Spielmodus_, Spielmodus::Spiel);
}

TEST(Startwurf, TieInATieRoundRollsAgainAmongTheSamePlayers) {
    Programm p;
    std::vector<Augenblick> log;
    Mitschreiben(p, log);
    Eintragen(p, {{"Anna", clRed, true}, {"Bert", clBlue, true}, {"Cleo", clYellow, true}});
    p.Wuerfeln(6);
    p.Wuerfeln(2);
    p.Wuerfeln(6);
    p.Wuerfeln(4);
    p.Wuerfeln(4);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[2].text, "Die höchste Augenzahl 4, wurde 2 mal gewürfelt. Die betreffenden "
                           "Spieler müssen nochmal würfeln!!!");
    EXPECT_EQ(p.spiel.aktSpieler, 0);
    p.Wuerfeln(6);
    EXPECT_EQ(p.spiel.aktSpieler, 2);
    p.Wuerfeln(1);
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[3].text, "Anna hat mit 6 die höchste Zahl gewürfelt und beginnt das Spiel.");
    // Player 1 begins, and the 6 of the roll-off does not count as a 6 of the game.
    EXPECT_EQ(p.spiel.aktSpieler, 0);
    EXPECT_EQ(p.spiel.Augenzahl, 1);
    EXPECT_EQ(p.spiel.anzeige.bfStatus, "Anna, bitte würfeln!");
    int info = 0;
    for (const auto& m : p.ui.meldungen) info += m.titel == "Info";
    EXPECT_EQ(info, 1);
    EXPECT_EQ(p.spiel.Spieler[1].Wurf, -1);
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
