/*
 * Plays clicks on the pasture and on the hint button through a human's turn and checks board,
 * state, status line, sounds and messages after them. A turn runs from Wuerfeln to Startstein;
 * choosing a cow leads through NICHTS to Zielzug at the first blink tick, and the target then
 * passes the turn on, asks for a pat's new place (Sperrstein) or goes back to Startstein. Time
 * moves only through ui.Warte, in milliseconds. While targets blink, Belegung returns the blinking
 * cow, and a closing tick is still pending after the target click, so several tests act before
 * that tick and compare the board after it.
 */
#include "fixture.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace weidefehde::test {
namespace {

// Anna (red) has rolled `augen` and is to choose a cow; the board holds only
// the sack and the cows and pats given.
void Bereit(Programm& p, const std::vector<int>& rot, const std::vector<int>& blau,
            const std::vector<int>& fladen, int augen) {
    // The logs are emptied last, so a test sees just the messages and sounds its own clicks cause.
    // A failed ASSERT_EQ in here ends this function and not the test that called it.
    p.ZweiMenschen();
    p.WeideLeeren();
    for (int f : rot) p.setze(f, clRed);
    for (int f : blau) p.setze(f, clBlue);
    for (int f : fladen) p.setze(f, clWhite);
    p.Wuerfeln(augen);
    ASSERT_EQ(p.spiel.Modus_, Modus::Startstein);
    p.LogsLeeren();
}

// A click that is refused while a cow is to be chosen, with the one sound and the one message it
// must cause.
struct Ablehnung {
    int feld;
    Klang klang;
    const char* text;
};

TEST(Eingabe, WrongCowChoicesAreRefusedWithTheirSoundAndText) {
    // In order: bare grass, a pat, the sack, a cow of the other player, and a cow of Anna's own
    // that has no move with a 1. The last differs from the others in that the colour is right and
    // the move is what fails.
    const std::vector<Ablehnung> faelle{
        {59, Klang::RES_O_OH,
         "Mit der Weide kannst du nicht ziehen!\nZieh mit einer DEINER Kühe !!!"},
        {48, Klang::RES_O_OH,
         "Mit einem Fladen kannst du nicht ziehen!!!\nZieh mit einer DEINER Kühe!!!"},
        {38, Klang::RES_LACHE, "Da wärst du wohl gerne!!! :)\nZieh mit einer DEINER Kühe!!!"},
        {103, Klang::RES_O_OH, "Falsche Kuh!!!\nZiehe mit deiner eigenen Kuh!!!"},
        {115, Klang::RES_O_OH, "Mit dieser Kuh kannst du nicht ziehen!"},
    };
    for (const Ablehnung& a : faelle) {
        SCOPED_TRACE(a.feld);
        Programm p;
        Bereit(p, {60, 115, 99, 100}, {103, 104, 105, 106}, {48}, 1);
        const auto vorher = Brett(p.spiel);
        p.spiel.FeldKlick(a.feld);
        EXPECT_EQ(p.Texte(), std::vector<std::string>{a.text});
        EXPECT_EQ(p.ui.klaenge, std::vector<Klang>{a.klang});
        // A refusal leaves the state as it was, so the player can click another cow at once; no
        // blinking starts and no field changes.
        EXPECT_EQ(p.spiel.Modus_, Modus::Startstein);
        EXPECT_FALSE(p.spiel.zeitgeber(Zeitgeber::zgBlinker).aktiv);
        EXPECT_EQ(Brett(p.spiel), vorher);
    }
}

TEST(Eingabe, ClicksAreIgnoredWhileNothingOrTheRollIsExpected) {
    Programm p;
    p.ZweiMenschen();
    const auto vorher = Brett(p.spiel);
    p.spiel.FeldKlick(99); // Modus "Wuerfeln"
    // The states are set by hand, since the click has to be ignored whatever led to them. Ignored
    // means no message window, no change on the board and no blinking; the spoken hints are
    // checked in the next test.
    p.spiel.Modus_ = Modus::NICHTS;
    p.spiel.FeldKlick(99);
    p.spiel.Modus_ = Modus::Ereignis;
    p.spiel.FeldKlick(99);
    EXPECT_TRUE(p.Texte().empty());
    EXPECT_EQ(Brett(p.spiel), vorher);
    EXPECT_FALSE(p.spiel.zeitgeber(Zeitgeber::zgBlinker).aktiv);
}

TEST(Eingabe, APressTheTurnCannotTakeYetIsToldToScreenReadersAndLeavesTheStatusAsItWas) {
    Programm p;
    p.ZweiMenschen();
    const auto vorher = Brett(p.spiel);
    // Both are references and follow the live values through the test. The copy taken further
    // down, while the die rolls, is what later values are compared with.
    const std::string& status = p.spiel.anzeige.bfStatus;
    const std::vector<std::string>& gesagt = p.ui.ansagen;
    p.spiel.FeldKlick(99);
    EXPECT_EQ(status, "Anna, bitte würfeln!");
    EXPECT_EQ(gesagt, std::vector<std::string>{"Anna, bitte zuerst würfeln!"});
    // The throw has to be forced before the button is pressed, as the texts below name the 3.
    p.WurfErzwingen(3);
    p.spiel.bsWuerfelnClick();
    p.ui.Warte(1);
    // A copy of the status during the roll, to show that the click changes nothing in it.
    const std::string rollt = status;
    p.spiel.FeldKlick(99);
    EXPECT_EQ(status, rollt) << "while the die rolls";
    EXPECT_EQ(gesagt.back(), "Einen Moment bitte!");
    while (!p.spiel.zeitgeber(Zeitgeber::zgAusblenden).aktiv) p.ui.Warte(10);
    p.spiel.FeldKlick(99);
    EXPECT_EQ(status, "Anna hat eine 3 gewürfelt.") << "the roll stays in sight";
    // Once the roll is known, the announcement repeats it before asking for patience, while the
    // status line keeps the bare result. This lasts as long as zgAusblenden runs.
    EXPECT_EQ(gesagt.back(), "Anna hat eine 3 gewürfelt. Einen Moment bitte!");
    // Three clicks, three announcements: one before the roll, one during it and one in the pause
    // after it.
    EXPECT_EQ(gesagt.size(), 3U);
    EXPECT_EQ(p.spiel.Modus_, Modus::Wuerfeln);
    EXPECT_EQ(Brett(p.spiel), vorher);
    EXPECT_TRUE(p.Texte().empty());
    // The pause ends as it always does, with the prompt for a cow.
    p.ui.Warte(1000);
    // The ignored clicks neither shorten the pause nor stop it: the state moves on to the choice
    // of a cow by itself.
    EXPECT_EQ(p.spiel.Modus_, Modus::Startstein);
    EXPECT_EQ(status, "Anna, mit welcher Kuh möchtest du ziehen?");

    // On a computer's turn the human hears whose turn it is; the roll stays in sight.
    Programm c;
    c.SpielAufstellen({{"Anna", clRed, 'm'}, {"Bert", clBlue, 'c'}});
    // Anna's turn is ended by hand, so that NaechsterZug hands over to Bert, the computer, who
    // then rolls without a click.
    c.spiel.aktSpieler = 0;
    c.spiel.Augenzahl = 1;
    c.spiel.NaechsterZug();
    ASSERT_EQ(c.spiel.aktSpieler, 1);
    while (!c.spiel.zeitgeber(Zeitgeber::zgAusblenden).aktiv) c.ui.Warte(10);
    const std::string wurf = c.spiel.anzeige.bfStatus;
    // Bert's throw is not forced, so just the beginning of the text is compared; rfind with
    // position 0 gives 0 exactly when the text starts with these words.
    ASSERT_EQ(wurf.rfind("Bert hat eine ", 0), 0U) << wurf;
    c.spiel.FeldKlick(99);
    EXPECT_EQ(c.spiel.anzeige.bfStatus, wurf);
    EXPECT_EQ(c.ui.ansagen, std::vector<std::string>{"Bert ist am Zug. Bitte warten!"});

    // Outside a game nobody waits for a turn: nothing is said.
    Programm d;
    // No game has been set up here, so the status is compared with whatever it was at the start.
    const std::string leer = d.spiel.anzeige.bfStatus;
    d.spiel.FeldKlick(99);
    EXPECT_EQ(d.spiel.anzeige.bfStatus, leer);
    EXPECT_TRUE(d.ui.ansagen.empty());
}

TEST(Eingabe, APressWhileAHintBlinksIsToldToScreenReadersAndMovesNothing) {
    Programm p;
    Bereit(p, {60, 99, 100, 101}, {103, 104, 105, 106}, {}, 1);
    const std::string status = p.spiel.anzeige.bfStatus;
    p.spiel.bsTippClick();
    // The hint blinks on its own timer, zgPCBlink, while a chosen cow blinks on zgBlinker. The
    // click on 60, a cow that could move, must not start the second one while the first runs.
    ASSERT_TRUE(p.spiel.zeitgeber(Zeitgeber::zgPCBlink).aktiv);
    p.spiel.FeldKlick(60);
    EXPECT_EQ(p.ui.ansagen, std::vector<std::string>{"Einen Moment bitte!"});
    EXPECT_EQ(p.spiel.anzeige.bfStatus, status);
    EXPECT_FALSE(p.spiel.zeitgeber(Zeitgeber::zgBlinker).aktiv) << "no cow was chosen";
}

TEST(Eingabe, TargetClickBeforeTheFirstBlinkTickDoesNothing) {
    Programm p;
    Bereit(p, {60, 99, 100, 101}, {103, 104, 105, 106}, {}, 1);
    p.spiel.FeldKlick(60);
    // Choosing a cow closes the board until the first blink tick, and the hint button goes off
    // with it.
    EXPECT_EQ(p.spiel.Modus_, Modus::NICHTS);
    EXPECT_FALSE(p.spiel.anzeige.bsTipp);
    // Field 59 is a valid target, as the blinking shows later, but the click comes before the
    // state is Zielzug and is dropped without a message.
    p.spiel.FeldKlick(59);
    EXPECT_EQ(p.spiel.Belegung(60), clRed);
    EXPECT_EQ(p.spiel.Belegung(59), clBlack);
    EXPECT_TRUE(p.Texte().empty());
    p.ui.Warte(500);
    EXPECT_EQ(p.spiel.Modus_, Modus::Zielzug);
    EXPECT_EQ(p.spiel.anzeige.bfStatus, "Wohin möchtest du deine Kuh setzen?");
    // Half of the time Belegung returns the blinking cow instead of the true content. Code that
    // reads the board during the blinking has to allow for that.
    for (int z : {59, 61, 71}) EXPECT_EQ(p.spiel.Belegung(z), clRed) << "blinking cow on " << z;
    p.ui.Warte(500);
    for (int z : {59, 61, 71}) EXPECT_EQ(p.spiel.Belegung(z), clBlack) << "true content of " << z;
}

TEST(Eingabe, NoTargetLocksTheBoardForASecondThenAsksForACowAgain) {
    Programm p;
    Bereit(p, {60, 99, 100, 101}, {103, 104, 105, 106}, {}, 1);
    p.spiel.FeldKlick(60);
    p.ui.Warte(500);
    // Field 70 is not among the targets 59, 61 and 71, so the choice is given up and the cow stays
    // on 60.
    p.spiel.FeldKlick(70);
    EXPECT_EQ(p.Texte(), std::vector<std::string>{"Kein gültiges Zielfed!!!\n\nNochmal!!\nMit "
                                                  "welcher Kuh möchtest du ziehen?"});
    EXPECT_EQ(p.ui.klaenge, std::vector<Klang>{Klang::RES_O_OH});
    EXPECT_EQ(p.spiel.anzeige.bfStatus, "Nochmal!!\nMit welcher Kuh möchtest du ziehen?");
    EXPECT_TRUE(p.spiel.anzeige.bsTipp);
    EXPECT_EQ(p.spiel.Modus_, Modus::NICHTS);
    p.spiel.FeldKlick(60); // locked
    // One millisecond short of the full second the board is still closed, and the click on 60 just
    // before has left no trace. The blinking is over by then and the targets show their true
    // content again.
    p.ui.Warte(999);
    EXPECT_FALSE(p.spiel.zeitgeber(Zeitgeber::zgBlinker).aktiv);
    EXPECT_EQ(p.spiel.Modus_, Modus::NICHTS);
    for (int z : {59, 61, 71, 70}) EXPECT_EQ(p.spiel.Belegung(z), clBlack) << z;
    EXPECT_EQ(p.spiel.Belegung(60), clRed);
    p.ui.Warte(1);
    EXPECT_EQ(p.spiel.Modus_, Modus::Startstein);
    EXPECT_EQ(p.spiel.anzeige.bfStatus, "Nochmal!!\nMit welcher Kuh möchtest du ziehen?");
    // A blinking cow left behind on a target would raise this count above four.
    EXPECT_EQ(Zaehle(p.spiel, clRed), 4);
}

// Anna's cow on 60 moves one step onto the target clicked; what stands there
// decides the rest. `danach`: the fields that change, right after the click and
// still after the closing tick; every other field ends as it was.
struct Landung {
    // The defaults let a case name just what matters to it. Designated initialisers must keep the
    // order of these members, so a new member has to be placed with the cases below in mind.
    const char* name = "";
    std::vector<int> rot = {}, blau = {}, fladen = {};
    int ziel = 0;
    // Left empty, it also means that no question may appear at all.
    std::optional<bool> antwort = {}; // to the question whether to kick her own cow
    std::vector<std::pair<int, Farbwert>> danach = {};
    std::vector<Klang> klaenge = {};
    int aktSpieler = 0;
    Modus modus = Modus::NICHTS;
    const char* status = nullptr; // nullptr: the next player's
    // All three are expected totals after the click: cows kicked out by Anna, then cows lost by
    // Anna and by Bert.
    int rauswuerfe = 0, deathsRot = 0, deathsBlau = 0;
};

TEST(Eingabe, LandingOnTheTargetMovesKicksOrAsksAsWhatStandsThere) {
    const std::vector<int> rot{60, 99, 100, 101}, zweiRot{60, 71, 99, 100},
        blau{103, 104, 105, 106};
    // A kicked cow goes to the first free home field of its colour. With blue on 103, 104 and 105
    // that is 106; with red on 99 and 100 it is 101. Kicking her own cow counts for Anna as a kick
    // and as a loss, so both numbers become 1.
    const std::vector<Landung> faelle{
        {.name = "free field: moves, the next player rolls",
         .rot = rot,
         .blau = blau,
         .ziel = 59,
         .danach = {{60, clBlack}, {59, clRed}},
         .klaenge = {Klang::RES_ZUG},
         .aktSpieler = 1,
         .modus = Modus::Wuerfeln},
        {.name = "enemy: kicked to its first free home field",
         .rot = rot,
         .blau = {71, 103, 104, 105},
         .ziel = 71,
         .danach = {{60, clBlack}, {71, clRed}, {106, clBlue}},
         .klaenge = {Klang::RES_RAUSWURF},
         .aktSpieler = 1,
         .modus = Modus::Wuerfeln,
         .rauswuerfe = 1,
         .deathsBlau = 1},
        {.name = "own cow, answered Yes: kicked home, counted both ways",
         .rot = zweiRot,
         .blau = blau,
         .ziel = 71,
         .antwort = true,
         .danach = {{60, clBlack}, {71, clRed}, {101, clRed}},
         .klaenge = {Klang::RES_O_OH, Klang::RES_RAUSWURF},
         .aktSpieler = 1,
         .modus = Modus::Wuerfeln,
         .rauswuerfe = 1,
         .deathsRot = 1},
        {.name = "own cow, answered No: the board as it was, a cow is asked for",
         .rot = zweiRot,
         .blau = blau,
         .ziel = 71,
         .antwort = false,
         .klaenge = {Klang::RES_O_OH},
         .aktSpieler = 0,
         .modus = Modus::Startstein,
         .status = "OK nochmal !! \nMit welcher Kuh möchtest du ziehen?"},
        {.name = "cow pat: asks where to put it",
         .rot = rot,
         .blau = blau,
         .fladen = {59},
         .ziel = 59,
         .danach = {{60, clBlack}, {59, clRed}},
         .klaenge = {Klang::RES_ZUG},
         .aktSpieler = 0,
         .modus = Modus::Sperrstein,
         .status = "Wohin willst du den Kuhfladen setzen?"},
    };
    for (const Landung& l : faelle) {
        SCOPED_TRACE(l.name);
        Programm p;
        Bereit(p, l.rot, l.blau, l.fladen, 1);
        // The expected board is the one before the first click with the changes of the case
        // written in. With an empty danach, as after No, it is the starting board itself.
        auto erwartet = Brett(p.spiel);
        for (const auto& [f, farbe] : l.danach) erwartet[static_cast<std::size_t>(f)] = farbe;

        p.spiel.FeldKlick(60);
        p.ui.Warte(500);
        // The answer has to be queued before the click, because the question is asked and answered
        // while FeldKlick runs.
        if (l.antwort) p.ui.antworten = {*l.antwort};
        p.spiel.FeldKlick(l.ziel);
        if (l.antwort) {
            ASSERT_EQ(p.ui.meldungen.size(), 1u);
            EXPECT_EQ(p.ui.meldungen[0].titel, "Achtung!!!");
            EXPECT_EQ(p.ui.meldungen[0].text, "Willst du dich wirklich selbst rausschmeissen?");
            EXPECT_TRUE(p.ui.meldungen[0].frage);
        } else {
            EXPECT_TRUE(p.ui.meldungen.empty());
        }
        // Right after the click just the changed fields are compared; the other targets may still
        // show the blinking cow until the closing tick, and then the whole board is checked.
        for (const auto& [f, farbe] : l.danach) EXPECT_EQ(p.spiel.Belegung(f), farbe) << f;
        EXPECT_EQ(p.ui.klaenge, l.klaenge);
        EXPECT_EQ(p.spiel.aktSpieler, l.aktSpieler);
        EXPECT_EQ(p.spiel.Modus_, l.modus);
        EXPECT_EQ(p.spiel.anzeige.bfStatus, l.status ? l.status : "Bert, bitte würfeln!");
        // A human still to act may ask for a hint.
        if (l.aktSpieler == 0) { EXPECT_TRUE(p.spiel.anzeige.bsTipp); }
        EXPECT_EQ(p.spiel.Spieler[0].Rauswuerfe, l.rauswuerfe);
        EXPECT_EQ(p.spiel.Spieler[0].Deaths, l.deathsRot);
        EXPECT_EQ(p.spiel.Spieler[1].Deaths, l.deathsBlau);

        // The closing tick puts the other targets back and undoes nothing of the move.
        p.ui.Warte(1000);
        EXPECT_FALSE(p.spiel.zeitgeber(Zeitgeber::zgBlinker).aktiv);
        EXPECT_EQ(Brett(p.spiel), erwartet);
        // The closing tick must not touch the state either, since the next player may already be
        // on turn.
        EXPECT_EQ(p.spiel.Modus_, l.modus);
        EXPECT_EQ(Zaehle(p.spiel, clRed), 4);
        EXPECT_EQ(Zaehle(p.spiel, clBlue), 4);
    }
}

TEST(Eingabe, NewCowRightAfterAnsweringNoIsNotUndoneByThePendingTick) {
    Programm p;
    Bereit(p, {60, 71, 99, 100}, {103, 104, 105, 106}, {}, 1);
    const auto vorher = Brett(p.spiel);
    p.spiel.FeldKlick(60);
    p.ui.Warte(500);
    p.ui.antworten = {false};
    p.spiel.FeldKlick(71);
    // The first click on 71 named it as a target and was answered with No. As that puts the state
    // back to Startstein at once, the second click chooses the cow on 71, while the tick of the
    // first blinking is still pending.
    p.spiel.FeldKlick(71); // at once: the other cow
    EXPECT_EQ(Brett(p.spiel), vorher);
    p.ui.Warte(500);
    ASSERT_EQ(p.spiel.Modus_, Modus::Zielzug);
    // The new cow blinks on its own neighbours 70 and 72, so the old tick has not ended the new
    // blinking.
    for (int z : {70, 72}) EXPECT_EQ(p.spiel.Belegung(z), clRed) << z;
    p.spiel.FeldKlick(70);
    p.ui.Warte(1000);
    auto nachher = vorher;
    nachher[71] = clBlack;
    nachher[70] = clRed;
    EXPECT_EQ(Brett(p.spiel), nachher);
    EXPECT_EQ(p.spiel.aktSpieler, 1);
}

// After No the tick of the cow's blinking is still pending when the hint starts its own. Three
// seconds let both run out; then no shown cow may remain on the board and Anna is still to choose.
TEST(Eingabe, HintRightAfterAnsweringNoLeavesTheBoardAsItWas) {
    Programm p;
    Bereit(p, {60, 71, 99, 100}, {103, 104, 105, 106}, {}, 1);
    const auto vorher = Brett(p.spiel);
    p.spiel.FeldKlick(60);
    p.ui.Warte(500);
    p.ui.antworten = {false};
    p.spiel.FeldKlick(71);
    p.spiel.bsTippClick();
    p.ui.Warte(3000);
    EXPECT_EQ(p.spiel.Modus_, Modus::Startstein);
    EXPECT_EQ(Brett(p.spiel), vorher);
}

TEST(Eingabe, LandingOnAPatAsksWhereToPutIt) {
    Programm p;
    Bereit(p, {60, 99, 100, 101}, {103, 104, 105, 106}, {59}, 1);
    p.spiel.FeldKlick(60);
    p.ui.Warte(500);
    p.spiel.FeldKlick(59);
    // Just the moment right after the click is checked here, with no wait for the closing tick:
    // the cow already stands on 59, but the turn stays with Anna until the pat has a new place.
    EXPECT_EQ(p.spiel.Belegung(59), clRed);
    EXPECT_EQ(p.spiel.anzeige.bfStatus, "Wohin willst du den Kuhfladen setzen?");
    EXPECT_EQ(p.spiel.Modus_, Modus::Sperrstein);
    EXPECT_TRUE(p.spiel.anzeige.bsTipp);
    EXPECT_EQ(p.ui.klaenge, std::vector<Klang>{Klang::RES_ZUG});
    EXPECT_EQ(p.spiel.aktSpieler, 0);
}

TEST(Eingabe, PatRefusalsComeInTheirOrderThenTheFirstFreeInnerFieldTakesIt) {
    Programm p;
    Bereit(p, {60, 99, 100, 101}, {103, 104, 105, 106}, {59}, 1);
    p.spiel.FeldKlick(60);
    p.ui.Warte(500);
    p.spiel.FeldKlick(59);
    p.ui.Warte(1000);
    // The frame text also covers 99 and 107, which lie outside the grid of 0 to 98, while 116 has
    // a text of its own. Field 61 is empty and still refused, for being the event field; 59 is
    // refused because Anna's cow now stands there.
    const std::vector<std::pair<int, const char*>> ablehnungen{
        {0, "Kuhfladen dürfen nicht auf den äußersten Rahmen gesetzt werden!"},
        {99, "Kuhfladen dürfen nicht auf den äußersten Rahmen gesetzt werden!"},
        {107, "Kuhfladen dürfen nicht auf den äußersten Rahmen gesetzt werden!"},
        {61, "Kuhfladen dürfen nicht auf das Ereignisfeld gestetzt werden!!"},
        {38, "Kuhfladen dürfen nur auf freie Felder gesetzt werden!"},
        {59, "Kuhfladen dürfen nur auf freie Felder gesetzt werden!"},
        {116, "Du kannst den Fladen nicht einsperren!!!"},
    };
    for (const auto& [feld, text] : ablehnungen) {
        SCOPED_TRACE(feld);
        p.LogsLeeren();
        p.spiel.FeldKlick(feld);
        EXPECT_EQ(p.Texte(), std::vector<std::string>{text});
        EXPECT_EQ(p.ui.klaenge, std::vector<Klang>{Klang::RES_O_OH});
        EXPECT_EQ(p.spiel.anzeige.bfStatus, "Bitte nochmal den Kuhfladen setzen!");
        EXPECT_EQ(p.spiel.Modus_, Modus::Sperrstein);
    }
    // Between landing and placing, the pat is on no field, and the refused clicks have not put it
    // anywhere.
    EXPECT_EQ(Zaehle(p.spiel, clWhite), 0);
    p.LogsLeeren();
    p.spiel.FeldKlick(70);
    EXPECT_EQ(p.spiel.Belegung(70), clWhite);
    EXPECT_EQ(p.ui.klaenge, std::vector<Klang>{Klang::RES_SPERRSTEIN});
    // Placing the pat counts for Anna and ends her turn, which none of the refusals did.
    EXPECT_EQ(p.spiel.Spieler[0].Steine, 1);
    EXPECT_FALSE(p.spiel.anzeige.bsTipp);
    EXPECT_EQ(p.spiel.aktSpieler, 1);
    EXPECT_EQ(p.spiel.Modus_, Modus::Wuerfeln);
    EXPECT_EQ(Zaehle(p.spiel, clWhite), 1);
}

TEST(Eingabe, PatPutAtOnceOnABlinkingTargetIsNotUndoneByThePendingTick) {
    Programm p;
    Bereit(p, {60, 99, 100, 101}, {103, 104, 105, 106}, {59}, 1);
    p.spiel.FeldKlick(60);
    p.ui.Warte(500);
    ASSERT_EQ(p.spiel.Belegung(71), clRed); // the blinking cow shows on the targets
    p.spiel.FeldKlick(59);
    // Belegung shows red on 71 at this moment, but the field is free in truth, so the pat is
    // accepted. The pending tick must then leave 71 alone and still clear 61, the other target.
    p.spiel.FeldKlick(71); // at once, on another target
    EXPECT_EQ(p.spiel.Belegung(71), clWhite);
    EXPECT_EQ(p.spiel.Spieler[0].Steine, 1);
    EXPECT_EQ(p.spiel.aktSpieler, 1);
    p.ui.Warte(1000);
    EXPECT_EQ(p.spiel.Belegung(71), clWhite);
    EXPECT_EQ(p.spiel.Belegung(61), clBlack);
    EXPECT_EQ(p.spiel.Belegung(59), clRed);
    EXPECT_EQ(Zaehle(p.spiel, clRed), 4);
    EXPECT_EQ(Zaehle(p.spiel, clWhite), 1);
}

TEST(Eingabe, HintRightAfterLandingOnAPatLeavesTheBoardSettled) {
    Programm p;
    Bereit(p, {60, 99, 100, 101}, {103, 104, 105, 106}, {59}, 1);
    p.spiel.FeldKlick(60);
    p.ui.Warte(500);
    p.spiel.FeldKlick(59);
    // The hint is asked for with the closing tick still pending. It may show a place but must not
    // put the pat there: three seconds later no pat is on the board, and Anna's own click on 71
    // places it.
    p.spiel.bsTippClick();
    p.ui.Warte(3000);
    EXPECT_EQ(p.spiel.Modus_, Modus::Sperrstein);
    EXPECT_EQ(Zaehle(p.spiel, clRed), 4);
    EXPECT_EQ(Zaehle(p.spiel, clWhite), 0);
    for (int z : {61, 71}) EXPECT_EQ(p.spiel.Belegung(z), clBlack) << z;
    p.spiel.FeldKlick(71);
    EXPECT_EQ(p.spiel.Belegung(71), clWhite);
    EXPECT_EQ(p.spiel.aktSpieler, 1);
}

TEST(Eingabe, RemovingAPatNeedsAClickOnAPat) {
    Programm p;
    Bereit(p, {60, 99, 100, 101}, {103, 104, 105, 106}, {48}, 1);
    // The state is set by hand in place of the event that leads to it. A click beside the pats
    // gives a message without a sound and leaves the state, so the player can try again; a click
    // on a pat removes it and passes the turn.
    p.spiel.Modus_ = Modus::Wegnehmen;
    p.spiel.FeldKlick(59);
    EXPECT_EQ(p.Texte(), std::vector<std::string>{"Falsches Feld!\nBitte klicke auf einen Fladen"});
    EXPECT_TRUE(p.ui.klaenge.empty());
    EXPECT_EQ(p.spiel.Modus_, Modus::Wegnehmen);
    p.spiel.FeldKlick(48);
    EXPECT_EQ(p.spiel.Belegung(48), clBlack);
    EXPECT_EQ(p.spiel.aktSpieler, 1);
}

} // namespace
} // namespace weidefehde::test

namespace weidefehde::test {
namespace {

// A computer places an event's cow pat by blinking under "Fladen"; a click on
// the board meanwhile must not place a pat for him and pass the turn twice.
TEST(Eingabe, ClickDuringComputersCowPatRunDoesNothing) {
    Programm p;
    p.SpielAufstellen({{"Rot", clRed, 'c'}, {"Orange", clGreen, 'c'}});
    Spiel& s = p.spiel;
    s.aktSpieler = 0;
    s.Modus_ = Modus::Ereignis;
    // The event is chosen by number and carried out directly; the check below makes sure that it
    // leads to the state Fladen, with the computer's place already in Fladenplatz.
    s.Ereignisnummer = 7;
    s.Ereigniswirkung();
    ASSERT_EQ(s.Modus_, Modus::Fladen);
    // The clicked field must differ from the computer's own choice, or a pat on it would not tell
    // who had put it there.
    const int frei = s.Fladenplatz == 24 ? 25 : 24;
    ASSERT_EQ(s.Belegung(frei), clBlack);

    s.FeldKlick(frei);
    EXPECT_EQ(s.Belegung(frei), clBlack);
    // The pat still to be placed must not be used up by the click.
    EXPECT_EQ(s.Fladenrest, 1);
    EXPECT_EQ(s.Modus_, Modus::Fladen);

    p.ui.Warte(5 * 300);
    int fladen = 0;
    for (int f = 0; f <= 98; ++f)
        if (s.Belegung(f) == clWhite) ++fladen;
    // The computer's pat is included in this number; one more from the click would make it nine.
    EXPECT_EQ(fladen, 8);
    EXPECT_EQ(s.Modus_, Modus::Wuerfeln);
    // With two players a turn passed on twice would come back to 0, so 1 shows that it was passed
    // on once.
    EXPECT_EQ(s.aktSpieler, 1);
}

} // namespace
} // namespace weidefehde::test
