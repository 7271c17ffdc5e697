// "Neues Spiel", the full reset, and the demo of four computer players.
#include "fixture.h"

namespace weidefehde::test {
namespace {

using enum Zeitgeber;

// Sixteen blanks after the name, three between the words.
const std::string DemoTitel =
    std::string("WEIDEFEHDE") + std::string(16, ' ') + "D E M O   M O D U S";

// Compares the whole board with the starting layout: the sack silver, pats on seven fields,
// everything else black. The home fields have to be empty too, so this holds after a reset but not
// once players are seated.
bool Grundaufstellung(const Spiel& s) {
    for (int f = 0; f < FeldAnzahl; ++f) {
        const bool fladen =
            f == 16 || f == 45 || f == 49 || f == 53 || f == 47 || f == 82 || f == 51;
        const Farbwert soll = f == Sack ? clSilver : (fladen ? clWhite : clBlack);
        if (s.Belegung(f) != soll) return false;
    }
    return true;
}

// Waiting 9999 ms and then 1 ms pins the start to the very millisecond at which the ten seconds
// are over.
TEST(Demo, StartsTenSecondsAfterTheProgramWithFourComputersAndRedFirst) {
    Programm p;
    p.ui.Warte(9999);
    EXPECT_EQ(p.spiel.Spielmodus_, Spielmodus::NICHTS);
    EXPECT_FALSE(p.spiel.anzeige.bfDemo);
    p.ui.Warte(1);
    EXPECT_EQ(p.spiel.Spielmodus_, Spielmodus::Demo);
    EXPECT_EQ(p.spiel.SpielerZahl, 4);
    // heim is the first of a seat's four home fields. Homes go with the seat, not with the colour:
    // the third seat has 111 to 114 and the fourth 107 to 110, whatever colours sit there.
    struct Sitz {
        const char* name;
        Farbwert farbe;
        int heim;
    };
    const std::array<Sitz, 4> sitze{{{"Rot", clRed, 99},
                                     {"Orange", clGreen, 103},
                                     {"Blau", clBlue, 111},
                                     {"Gelb", clYellow, 107}}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(sitze[i].name);
        EXPECT_EQ(p.spiel.Spieler[i].Name, sitze[i].name);
        EXPECT_EQ(p.spiel.Spieler[i].Farbe, sitze[i].farbe);
        EXPECT_EQ(p.spiel.Spieler[i].Typ, 'c');
        EXPECT_EQ(p.spiel.anzeige.bfSpieler[i], sitze[i].name);
        EXPECT_EQ(Zaehle(p.spiel, sitze[i].farbe, sitze[i].heim, sitze[i].heim + 3), 4);
        // Four cows at home and four on the whole board mean that none stands anywhere else.
        EXPECT_EQ(Zaehle(p.spiel, sitze[i].farbe), 4);
    }
    EXPECT_TRUE(p.spiel.anzeige.bfDemo);
    EXPECT_EQ(p.spiel.anzeige.caption, DemoTitel);
    EXPECT_EQ(p.spiel.aktSpieler, 0);
    EXPECT_EQ(p.spiel.anzeige.bfName, "Rot");
    EXPECT_TRUE(p.spiel.zeitgeber(zgWuerfel).aktiv); // red rolls by himself
    EXPECT_FALSE(p.spiel.zeitgeber(zgDemo).aktiv);
    EXPECT_TRUE(p.spiel.zeitgeber(zgSchrift).aktiv);
    EXPECT_EQ(Zaehle(p.spiel, clWhite), 7);
}

// Forces the random draws to show how zgSchriftTimer picks a colour: it draws until the number
// differs from Schriftfarbe, which then selects one of six colours. From Schriftfarbe 0, the draws
// 0, 0, 3 end in 3, which is blue.
TEST(Demo, TheLabelColourNeverRepeatsAndIsNeverBlackFirst) {
    Programm p;
    ASSERT_EQ(p.spiel.Schriftfarbe, 0);
    p.Zufall({0, 0, 3}); // black is drawn again until another colour comes
    p.spiel.zgSchriftTimer();
    EXPECT_EQ(p.spiel.Schriftfarbe, 3);
    EXPECT_EQ(p.spiel.anzeige.bfDemoFarbe, clBlue);
    // Now 3 is the current colour, so the 3 is drawn again; the 0 after it is accepted, and black
    // can come up from here on.
    p.Zufall({3, 0});
    p.spiel.zgSchriftTimer();
    EXPECT_EQ(p.spiel.anzeige.bfDemoFarbe, clBlack);
    const std::array<Farbwert, 6> farben{clBlack, clWhite, clRed, clBlue, clGreen, clYellow};
    // Going up from 0, each number differs from the one before, so one draw per tick is enough.
    for (int c = 1; c < 6; ++c) {
        p.Zufall({c});
        p.spiel.zgSchriftTimer();
        EXPECT_EQ(p.spiel.anzeige.bfDemoFarbe, farben[static_cast<std::size_t>(c)]);
    }
    // All forced numbers are used up. Had a repeat been accepted, at least one would be left over.
    EXPECT_EQ(p.spiel.Zufall.ErzwungeneOffen(), 0u);
}

TEST(Demo, TheLabelChangesColourEveryFiveSeconds) {
    Programm p;
    p.ui.Warte(10000);
    int farbe = p.spiel.Schriftfarbe;
    ASSERT_EQ(farbe, 0);
    p.ui.Warte(4999);
    // The label starts yellow although Schriftfarbe is 0, the index of black; the first tick
    // brings the two together.
    EXPECT_EQ(p.spiel.anzeige.bfDemoFarbe, clYellow);
    p.ui.Warte(1);
    // Each round begins just after a tick: the colour must have changed and then hold for 4999 ms,
    // and the last millisecond brings the next tick.
    for (int tick = 1; tick <= 30; ++tick) {
        SCOPED_TRACE(tick);
        EXPECT_NE(p.spiel.Schriftfarbe, farbe);
        farbe = p.spiel.Schriftfarbe;
        p.ui.Warte(4999);
        EXPECT_EQ(p.spiel.Schriftfarbe, farbe);
        p.ui.Warte(1);
    }
}

TEST(Demo, ADemoIsPlayedToItsWinnerAndTheNextFollowsTenSecondsLater) {
    Programm p;
    p.ui.Warte(10000);
    ASSERT_EQ(p.spiel.Spielmodus_, Spielmodus::Demo);
    // The two loops allow 600 virtual minutes, each of 600 steps of 100 ms, so a demo that does
    // not end fails the check below instead of hanging the test.
    for (int minute = 0; minute < 600 && p.spiel.Spielmodus_ == Spielmodus::Demo; ++minute) {
        // Advance in small steps so that the end is caught before the next demo.
        for (int s = 0; s < 600 && p.spiel.Spielmodus_ == Spielmodus::Demo; ++s) p.ui.Warte(100);
    }
    ASSERT_EQ(p.spiel.Spielmodus_, Spielmodus::NICHTS);
    const Farbwert sieger = p.spiel.Belegung(Sack);
    ASSERT_TRUE(IstSpielerfarbe(sieger));
    std::string name;
    for (const auto& s : p.spiel.Spieler)
        if (s.Farbe == sieger) name = s.Name;
    EXPECT_EQ(p.spiel.anzeige.bfStatus, name + " hat gewonnen!");
    EXPECT_FALSE(p.spiel.Sichtbar(Fenster::fmSieg));
    EXPECT_TRUE(p.ui.meldungen.empty()); // a demo shows no message box
    EXPECT_TRUE(p.ui.fehler.empty());
    EXPECT_GE(Anzahl(p.ui, Klang::RES_FANFARE), 1);
    ASSERT_TRUE(p.spiel.zeitgeber(zgDemo).aktiv);

    // The end is noticed up to 100 ms after it happened, so between 9900 and 10000 ms remain until
    // the next demo. The lower bound below leaves some room.
    const std::int64_t ende = p.ui.JetztMs();
    while (p.spiel.Spielmodus_ != Spielmodus::Demo && p.ui.JetztMs() - ende < 20000) p.ui.Warte(1);
    EXPECT_LE(p.ui.JetztMs() - ende, 10000);
    EXPECT_GT(p.ui.JetztMs() - ende, 9800);
    EXPECT_EQ(p.spiel.Spielmodus_, Spielmodus::Demo);
    EXPECT_EQ(p.spiel.aktSpieler, 0);
    EXPECT_EQ(p.spiel.Belegung(Sack), clSilver);
}

TEST(Demo, NeuesSpielDuringADemoAsksNothingAndOpensTheSetup) {
    Programm p;
    // Ten seconds until the demo starts, then thirty seconds of play, so that the click interrupts
    // a game under way.
    p.ui.Warte(10000 + 30000);
    ASSERT_EQ(p.spiel.Spielmodus_, Spielmodus::Demo);
    p.ui.meldungen.clear();
    p.spiel.bsNeue_SpielClick();
    EXPECT_TRUE(p.ui.meldungen.empty());
    EXPECT_FALSE(p.spiel.anzeige.bfDemo);
    EXPECT_TRUE(Grundaufstellung(p.spiel));
    EXPECT_TRUE(p.spiel.Sichtbar(Fenster::fmSpielerfarbe));
    EXPECT_EQ(p.spiel.anzeige.caption, "Rinderwutgame");
    EXPECT_EQ(p.spiel.Spielmodus_, Spielmodus::Vorbereiten);
    EXPECT_EQ(p.spiel.Modus_, Modus::NICHTS);
    // No demo starts while the game is set up.
    p.ui.Warte(60000);
    // Sixty seconds is six times the delay after which an idle program starts a demo.
    EXPECT_EQ(p.spiel.Spielmodus_, Spielmodus::Vorbereiten);
    EXPECT_TRUE(Grundaufstellung(p.spiel));
}

TEST(Demo, NeuesSpielDuringARealGameAsksAndNoChangesNothing) {
    Programm p;
    p.SpielAufstellen({{"Anna", clRed, 'm'}, {"Bernd", clGreen, 'm'}});
    p.spiel.NaechsterZug();
    // Moves a red cow out of its home, so that an untouched board can be told from one that was
    // set up anew.
    p.spiel.FeldBelegen(99, clBlack);
    p.spiel.FeldBelegen(30, clRed);
    const auto brett = Brett(p.spiel);
    const auto anzeige = p.spiel.anzeige;

    p.ui.antworten = {false};
    p.spiel.bsNeue_SpielClick();
    ASSERT_EQ(p.ui.meldungen.size(), 1u);
    EXPECT_TRUE(p.ui.meldungen[0].frage);
    EXPECT_EQ(p.ui.meldungen[0].text, "Soll das laufende Spiel wirklich abgebrochen werden?");
    EXPECT_EQ(p.ui.meldungen[0].titel, "Neues Spiel");
    EXPECT_EQ(Brett(p.spiel), brett);
    EXPECT_EQ(p.spiel.Spielmodus_, Spielmodus::Spiel);
    EXPECT_EQ(p.spiel.Modus_, Modus::Wuerfeln);
    EXPECT_EQ(p.spiel.anzeige.bfStatus, anzeige.bfStatus);
    EXPECT_EQ(p.spiel.anzeige.caption, anzeige.caption);
    EXPECT_EQ(p.spiel.SpielerZahl, 2);
    EXPECT_FALSE(p.spiel.Sichtbar(Fenster::fmSpielerfarbe));

    p.ui.antworten = {true};
    p.spiel.bsNeue_SpielClick();
    // The log is not cleared between the clicks, so the second question brings it to two.
    EXPECT_EQ(p.ui.meldungen.size(), 2u);
    EXPECT_TRUE(Grundaufstellung(p.spiel));
    EXPECT_EQ(p.spiel.Spielmodus_, Spielmodus::Vorbereiten);
    EXPECT_TRUE(p.spiel.Sichtbar(Fenster::fmSpielerfarbe));
    EXPECT_EQ(p.spiel.anzeige.caption, "Rinderwutgame");
    EXPECT_TRUE(p.ui.fehler.empty());
}

// Plants values that differ from the starting state, presses "Neues Spiel" during a demo and
// checks what became of them. The last two events, Fladenwert and Schriftfarbe have to keep their
// planted values, while board, counters, display and turn go back to the start.
TEST(Demo, TheResetClearsTheGameAndKeepsWhatOutlivesIt) {
    Programm p;
    p.ui.Warte(10000);
    Spiel& s = p.spiel;
    // A game in full swing.
    s.Weide[Ereignisfeld].Nachbar[1] = 50;
    // The link between the two fields is stored at both ends, so the reset has to cut both, each
    // back to -1.
    s.Weide[50].Nachbar[2] = Ereignisfeld;
    s.Weide[Ereignisfeld].Abstand = 290;
    s.anzeige.imgZaun = true;
    s.anzeige.imgQuarantaene = true;
    s.anzeige.bsTipp = true;
    s.anzeige.augen.fill(true);
    s.anzeige.bfWuerfel = {"1", "2", "3", "4"};
    s.Fladenzahl = 12;
    s.Quarantaenezahl = 3;
    s.Fladenrest = 2;
    s.Aussetzen = {1, 1, 0, 1};
    s.Augenzahl = 6;
    s.Zielfeld = Ereignisfeld;
    s.LetztesEreignis = 4;
    s.VorletztesEreignis = 7;
    s.Fladenwert = 55;
    s.Schriftfarbe = 2;
    s.Blinkphase = true;
    s.Blinkzaehler = 3;
    // With 5 in each counter, one that the reset left alone would keep the sum checked below from
    // being 0.
    for (auto& sp : s.Spieler)
        sp.Rauswuerfe = sp.Deaths = sp.Steine = sp.Spielzuege = sp.Ereignisse = 5;
    s.FeldBelegen(115, clRed);
    s.Zeige(Fenster::fmSieg);
    // Starts every timer, since one that was already stopped would pass the check below without
    // the reset having done anything. zgSchrift and zgFies are the two that run on.
    for (int i = 0; i < ZeitgeberAnzahl; ++i) s.Starten(static_cast<Zeitgeber>(i));

    // A demo is running, so the click goes straight to the reset and no answer has to be prepared.
    s.bsNeue_SpielClick();

    EXPECT_EQ(s.anzeige.bfStatus, "Neues Spiel");
    EXPECT_EQ(s.anzeige.augen, (std::array<bool, 7>{}));
    EXPECT_EQ(s.anzeige.rahmenFarbe, clBlack);
    EXPECT_FALSE(s.anzeige.bsWuerfeln);
    EXPECT_FALSE(s.anzeige.bsTipp);
    EXPECT_FALSE(s.anzeige.bfDemo);
    EXPECT_EQ(s.anzeige.bfName, "");
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(s.anzeige.bfWuerfel[i], "");
        EXPECT_EQ(s.anzeige.bfSpieler[i], "");
        EXPECT_EQ(s.Spieler[i].Name, "");
        EXPECT_EQ(s.Spieler[i].Farbe, 0u);
        EXPECT_EQ(s.Spieler[i].Wurf, 0);
        EXPECT_EQ(s.Spieler[i].Typ, 'c'); // the type outlives the reset
        EXPECT_EQ(s.Spieler[i].Rauswuerfe + s.Spieler[i].Deaths + s.Spieler[i].Steine +
                      s.Spieler[i].Spielzuege + s.Spieler[i].Ereignisse,
                  0);
        EXPECT_EQ(s.Aussetzen[i], 0);
    }
    EXPECT_TRUE(AlleAndernGestoppt(s, {zgSchrift, zgFies}));
    EXPECT_TRUE(s.zeitgeber(zgSchrift).aktiv);
    EXPECT_TRUE(s.zeitgeber(zgFies).aktiv);
    EXPECT_FALSE(s.Blinkphase);
    EXPECT_EQ(s.Blinkzaehler, 0);
    EXPECT_EQ(s.Weide[Ereignisfeld].Nachbar[1], -1);
    EXPECT_EQ(s.Weide[50].Nachbar[2], -1);
    EXPECT_EQ(s.Abstand(Ereignisfeld), 127);
    EXPECT_FALSE(s.anzeige.imgZaun);
    EXPECT_FALSE(s.anzeige.imgQuarantaene);
    EXPECT_FALSE(s.Sichtbar(Fenster::fmSieg));
    EXPECT_FALSE(s.Sichtbar(Fenster::fmEreignisfeld));
    EXPECT_TRUE(Grundaufstellung(s));
    // Fladenzahl is two higher than the number of pats on the board: 9 for the seven of the
    // starting layout.
    EXPECT_EQ(s.Fladenzahl, 9);
    EXPECT_EQ(s.Quarantaenezahl, 0);
    EXPECT_EQ(s.Fladenrest, 0);
    EXPECT_EQ(s.Augenzahl, 0);
    EXPECT_EQ(s.SpielerZahl, 0);
    EXPECT_EQ(s.aktSpieler, 0);
    EXPECT_EQ(s.Zielfeld, 0);
    EXPECT_EQ(s.Modus_, Modus::NICHTS);
    // Kept.
    EXPECT_EQ(s.LetztesEreignis, 4);
    EXPECT_EQ(s.VorletztesEreignis, 7);
    EXPECT_EQ(s.Fladenwert, 55);
    EXPECT_EQ(s.Schriftfarbe, 2);
    // The setup window starts over.
    EXPECT_EQ(s.anzeige.setup.bfSpielerzahl, "1");
    EXPECT_EQ(s.anzeige.setup.tfName, "Name");
    EXPECT_TRUE(s.anzeige.setup.ofMensch);
    EXPECT_FALSE(s.anzeige.setup.bsWeiter);
    EXPECT_FALSE(s.anzeige.setup.bfStarten);
    EXPECT_EQ(s.anzeige.setup.bilder, (std::array<bool, 4>{true, true, true, true}));
    EXPECT_EQ(s.Farbwahl, "WEIß");
}

} // namespace
} // namespace weidefehde::test
