/*
 * Plays the setup of a new game through the same handlers that clicks and typing would reach, and
 * checks what the window shows against what the game has stored. A test builds its own Programm
 * and opens the setup with SetupOffen; Eintragen then enters a whole player and leaves the window
 * ready for the next one. The state under test is shared by two views: anzeige.setup holds the
 * entry still being made, while Spieler and SpielerZahl hold the players already accepted. An
 * entry moves from the first to the second when bsWeiterClick accepts it, with true also starting
 * the game.
 */
#include "fixture.h"

namespace weidefehde::test {
namespace {

// "Neues Spiel" with no game running: the setup window is open.
void SetupOffen(Programm& p) {
    p.spiel.bsNeue_SpielClick();
    ASSERT_TRUE(p.spiel.Sichtbar(Fenster::fmSpielerfarbe));
    // Empties the logs once the window is open, so that a test counting messages sees only those
    // its own steps cause.
    p.LogsLeeren();
}

// One player accepted with "weiterer Spieler".
void Eintragen(Programm& p, Farbwert farbe, const std::string& name, bool mensch) {
    // The colour comes before the name: a colour click may fill in a default name, and the name
    // typed afterwards replaces it.
    p.spiel.FarbeKlick(farbe);
    p.spiel.tfNameChange(name);
    p.spiel.ofMenschClick(mensch);
    p.spiel.bsWeiterClick(false);
}

// A player entered before may be given to the computer or a human here while
// the setup is open (the invited one said no); nothing else changes a type.
TEST(Setup, AnEnteredPlayersTypeChangesOnlyInTheOpenSetupAndOnlyToAType) {
    Programm p;
    SetupOffen(p);
    Eintragen(p, clRed, "Anna", true);
    Eintragen(p, clBlue, "Bert", true);
    // Seat 2 has not been entered, so its type is read beforehand and compared with itself later
    // instead of with a fixed letter.
    const char dritter = p.spiel.Spieler[2].Typ;
    p.spiel.EingetragenenTypSetzen(1, 'c');
    EXPECT_EQ(p.spiel.Spieler[1].Typ, 'c');
    p.spiel.EingetragenenTypSetzen(1, 'x'); // no type
    p.spiel.EingetragenenTypSetzen(2, 'c'); // not entered yet
    p.spiel.EingetragenenTypSetzen(-1, 'c');
    EXPECT_EQ(p.spiel.Spieler[1].Typ, 'c');
    EXPECT_EQ(p.spiel.Spieler[2].Typ, dritter);
    EXPECT_EQ(p.spiel.Spieler[0].Typ, 'm');
    Programm q;
    q.ZweiMenschen(); // a running game: seats change hands only by the rules of play
    q.spiel.EingetragenenTypSetzen(1, 'c');
    EXPECT_EQ(q.spiel.Spieler[1].Typ, 'm');
}

TEST(Setup, FreshWindowShowsPlayerOneNameHumanAndDisabledButtons) {
    Programm p;
    SetupOffen(p);
    // A reference, so the checks read the window's present state, not a copy.
    const SetupAnzeige& s = p.spiel.anzeige.setup;
    EXPECT_EQ(s.bfSpielerzahl, "1");
    EXPECT_EQ(s.tfName, "Name");
    EXPECT_TRUE(s.ofMensch);
    EXPECT_FALSE(s.bsWeiter);
    EXPECT_FALSE(s.bfStarten);
    EXPECT_EQ(s.bilder, (std::array<bool, 4>{true, true, true, true}));
    EXPECT_EQ(s.imgAktuell, -1);
    EXPECT_EQ(p.spiel.Spielmodus_, Spielmodus::Vorbereiten);
    EXPECT_EQ(p.spiel.Modus_, Modus::NICHTS);
    EXPECT_EQ(p.spiel.SpielerZahl, 0);
    EXPECT_EQ(p.spiel.Farbwahl, "WEIß");
}

TEST(Setup, ColourClickFillsTheDefaultNameUntilTheUserTypesOne) {
    Programm p;
    SetupOffen(p);
    const std::string& name = p.spiel.anzeige.setup.tfName;
    p.spiel.FarbeKlick(clGreen);
    EXPECT_EQ(name, "Orange");
    EXPECT_EQ(p.spiel.Farbwahl, "ORANGE");
    EXPECT_TRUE(p.spiel.anzeige.setup.bsWeiter);
    EXPECT_FALSE(p.spiel.anzeige.setup.bfStarten);
    p.spiel.FarbeKlick(clBlue);
    EXPECT_EQ(name, "Blau");
    // An emptied name counts as not typed: the next colour click fills in a default again, here
    // "Gelb" and then "Rot". "Hugo" below survives the change to clGreen.
    p.spiel.tfNameChange("");
    p.spiel.FarbeKlick(clYellow);
    EXPECT_EQ(name, "Gelb");
    p.spiel.FarbeKlick(clRed);
    EXPECT_EQ(name, "Rot");
    EXPECT_EQ(p.spiel.Farbwahl, "ROT");
    p.spiel.tfNameChange("Hugo");
    p.spiel.FarbeKlick(clGreen);
    EXPECT_EQ(name, "Hugo");
    EXPECT_EQ(p.spiel.Farbwahl, "ORANGE");
}

TEST(Setup, ButtonWithoutColourIsRefusedAndKeepsTheEntry) {
    Programm p;
    SetupOffen(p);
    // A name alone enables the button, so the click below gets as far as the refusal for the
    // missing colour.
    p.spiel.tfNameChange("Hugo");
    ASSERT_TRUE(p.spiel.anzeige.setup.bsWeiter);
    p.spiel.bsWeiterClick(false);
    ASSERT_EQ(p.ui.meldungen.size(), 1u);
    EXPECT_EQ(p.ui.meldungen[0].text, "Such dir eine Spielerfarbe aus.");
    EXPECT_EQ(p.ui.meldungen[0].titel, "!!!SPIELERFARBE!!!");
    EXPECT_EQ(p.spiel.SpielerZahl, 0);
    EXPECT_EQ(p.spiel.anzeige.setup.tfName, "Hugo");
    EXPECT_EQ(p.spiel.anzeige.setup.bfSpielerzahl, "1");
    EXPECT_TRUE(p.spiel.anzeige.setup.bsWeiter);
}

TEST(Setup, AfterPlayerOneTheWindowAsksForAComputerPlayerTwo) {
    Programm p;
    SetupOffen(p);
    Eintragen(p, clRed, "Anna", true);
    const SetupAnzeige& s = p.spiel.anzeige.setup;
    EXPECT_EQ(s.bfSpielerzahl, "2");
    EXPECT_EQ(s.bilder, (std::array<bool, 4>{false, true, true, true}));
    EXPECT_EQ(s.tfName, "Name");
    EXPECT_FALSE(s.ofMensch);
    EXPECT_FALSE(s.bsWeiter);
    EXPECT_FALSE(s.bfStarten);
    EXPECT_EQ(s.imgAktuell, -1);
    EXPECT_EQ(p.spiel.SpielerZahl, 1);
    EXPECT_EQ(p.spiel.Spieler[0].Name, "Anna");
    EXPECT_EQ(p.spiel.Spieler[0].Farbe, clRed);
    EXPECT_EQ(p.spiel.Spieler[0].Typ, 'm');
    EXPECT_EQ(p.spiel.Farbwahl, "WEIß");
    // A taken colour cannot be picked again.
    p.spiel.FarbeKlick(clRed);
    // Still the value of a window with no colour chosen, so the click on the taken red had no
    // effect.
    EXPECT_EQ(p.spiel.Farbwahl, "WEIß");
}

TEST(Setup, NameEnablesOnlyTheButtonsThePlayerCountAllows) {
    Programm p;
    SetupOffen(p);
    const SetupAnzeige& s = p.spiel.anzeige.setup;
    p.spiel.tfNameChange("A");
    EXPECT_TRUE(s.bsWeiter);
    EXPECT_FALSE(s.bfStarten);
    p.spiel.tfNameChange("Name");
    EXPECT_TRUE(s.bsWeiter); // never disabled by the name
    Eintragen(p, clRed, "Anna", true);
    // With one player accepted, the one being entered would be the second, which is enough to
    // start. After three, the entry is the fourth and last: starting stays possible, adding
    // another does not.
    p.spiel.tfNameChange("B");
    EXPECT_TRUE(s.bsWeiter);
    EXPECT_TRUE(s.bfStarten);
    Eintragen(p, clGreen, "Bert", false);
    Eintragen(p, clYellow, "Cleo", false);
    ASSERT_EQ(p.spiel.SpielerZahl, 3);
    p.spiel.tfNameChange("D");
    EXPECT_FALSE(s.bsWeiter);
    EXPECT_TRUE(s.bfStarten);
    EXPECT_EQ(p.spiel.Spieler[1].Farbe, 0x008000u);
    EXPECT_EQ(p.spiel.Spieler[1].Typ, 'c');
}

TEST(Setup, StartingWithTwoPlayersLeavesTheLowerSeatsAndHomesEmpty) {
    Programm p;
    SetupOffen(p);
    Eintragen(p, clGreen, "Anna", true);
    p.spiel.FarbeKlick(clBlue);
    // From the second player on the window is preset to the computer, so a human has to be chosen
    // explicitly. No name is typed, which is why the seat ends up as "Blau".
    p.spiel.ofMenschClick(true);
    p.spiel.bsWeiterClick(true);
    EXPECT_FALSE(p.spiel.Sichtbar(Fenster::fmSpielerfarbe));
    EXPECT_EQ(p.spiel.SpielerZahl, 2);
    EXPECT_EQ(p.spiel.Spieler[1].Name, "Blau");
    EXPECT_EQ(p.spiel.Spieler[1].Typ, 'm');
    EXPECT_EQ(p.spiel.anzeige.bfSpieler, (std::array<std::string, 4>{"Anna", "Blau", "", ""}));
    // Each seat owns four home fields in a row from 99 on: seat 0 has 99 to 102, seat 1 has 103 to
    // 106, and the two unused seats leave 107 to 114 empty.
    for (int f = 99; f <= 102; ++f) EXPECT_EQ(p.spiel.Belegung(f), clGreen);
    for (int f = 103; f <= 106; ++f) EXPECT_EQ(p.spiel.Belegung(f), clBlue);
    for (int f = 107; f <= 114; ++f) EXPECT_EQ(p.spiel.Belegung(f), clBlack) << f;
    // The start-order roll begins.
    EXPECT_EQ(p.spiel.anzeige.bfStatus, "Anna, bitte würfeln!");
    EXPECT_TRUE(p.spiel.anzeige.bsWuerfeln);
}

TEST(Setup, NamesAreCutToTwelveCharacters) {
    Programm p;
    SetupOffen(p);
    p.spiel.tfNameChange("Wilhelmine-Luise");
    EXPECT_EQ(p.spiel.anzeige.setup.tfName, "Wilhelmine-L");
    // Exactly twelve characters, but eighteen bytes in UTF-8, as six of them take two bytes each.
    // The limit must therefore count characters; a cut at twelve bytes would shorten this name.
    p.spiel.tfNameChange("Ölgemüseäöüß");
    EXPECT_EQ(p.spiel.anzeige.setup.tfName, "Ölgemüseäöüß");
    p.spiel.tfNameChange("Ölgemüseäöüßx");
    EXPECT_EQ(p.spiel.anzeige.setup.tfName, "Ölgemüseäöüß");
}

} // namespace
} // namespace weidefehde::test
