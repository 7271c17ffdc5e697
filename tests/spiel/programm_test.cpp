// Program start, the small handlers of the board window, and the speed setting.
#include "fixture.h"

namespace weidefehde::test {
namespace {

using enum Zeitgeber;

// A newly built Programm is already past the splash, so the expectations hold without any call in
// between.
TEST(Programm, AfterTheSplashOnlyTheBoardShowsAndOnlyTheDemoTimerRuns) {
    Programm p;
    EXPECT_TRUE(p.spiel.Sichtbar(Fenster::fmSpielfeld));
    EXPECT_FALSE(p.spiel.Sichtbar(Fenster::fmStart));
    for (Fenster f : {Fenster::fmSpielerfarbe, Fenster::fmSieg, Fenster::fmAnleitung,
                      Fenster::fmEreignisfeld, Fenster::fmCredits, Fenster::fmSpeed})
        EXPECT_FALSE(p.spiel.Sichtbar(f)) << Name(f);
    EXPECT_TRUE(p.spiel.zeitgeber(zgDemo).aktiv);
    EXPECT_EQ(p.spiel.zeitgeber(zgDemo).intervall, 10000);
    // The list names the timers exempt from the check, so a second running timer would fail here.
    EXPECT_TRUE(AlleAndernGestoppt(p.spiel, {zgDemo}));
    EXPECT_TRUE(p.spiel.anzeige.cbSoundSichtbar);
    EXPECT_TRUE(p.spiel.anzeige.cbSound);
    EXPECT_EQ(p.spiel.anzeige.caption, "Weidefehde");
}

TEST(Programm, WithoutAudioDeviceSoundIsHiddenUncheckedAndNoCueEverPlays) {
    // The program is put together by hand because the device count has to be zero before
    // FormCreate runs, while a finished Programm has that step behind it.
    KopflosOberflaeche ui;
    ui.audioGeraete = 0;
    Spiel spiel{ui};
    ui.Verbinden(spiel);
    // The fixed seed gives the demo the same dice and moves on each run, so the silence checked
    // below does not depend on luck.
    spiel.Zufall.Saeen(1);
    spiel.FormCreate(false);
    spiel.SplashBeendet();
    EXPECT_FALSE(spiel.anzeige.cbSoundSichtbar);
    EXPECT_FALSE(spiel.anzeige.cbSound);
    spiel.cbSoundClick(true); // the hidden box cannot be ticked
    EXPECT_FALSE(spiel.anzeige.cbSound);
    // The board is idle, so zgDemo fires after its 10000 ms and the rest of the twenty simulated
    // minutes is played as a demo.
    ui.Warte(20 * 60 * 1000); // a demo with dice, moves and kick-outs
    EXPECT_EQ(spiel.Spielmodus_, Spielmodus::Demo);
    EXPECT_TRUE(ui.klaenge.empty());

    // The same run with a device does sound.
    Programm mitTon;
    // This is the counter-check: without it, an empty list above could simply mean that a demo has
    // no cues.
    mitTon.ui.Warte(20 * 60 * 1000);
    EXPECT_FALSE(mitTon.ui.klaenge.empty());
}

TEST(Programm, AnUncheckedSoundBoxSilencesEveryCue) {
    Programm p;
    p.spiel.cbSoundClick(false);
    EXPECT_FALSE(p.spiel.anzeige.cbSound);
    // The first twenty minutes take in the start of the demo and a long stretch of play, all with
    // the box unchecked.
    p.ui.Warte(20 * 60 * 1000);
    EXPECT_TRUE(p.ui.klaenge.empty());
    p.spiel.cbSoundClick(true);
    // The box is read while the demo goes on, so ticking it again brings the cues back without a
    // restart.
    p.ui.Warte(20 * 60 * 1000);
    EXPECT_FALSE(p.ui.klaenge.empty());
}

TEST(Programm, ActivationHidesTheAuxiliaryWindowsButLeavesTheEventCard) {
    Programm p;
    p.spiel.bsAnleitungClick();
    p.spiel.bsSpeedClick();
    p.spiel.bfCreditsClick();
    p.spiel.bsNeue_SpielClick(); // setup window
    p.spiel.Zeige(Fenster::fmSieg);
    p.spiel.Zeige(Fenster::fmEreignisfeld); // a computer's card
    // ASSERT makes sure that the windows really are open first; otherwise the checks after
    // FormActivate would pass for windows that were never shown.
    for (Fenster f : {Fenster::fmAnleitung, Fenster::fmSpeed, Fenster::fmCredits,
                      Fenster::fmSpielerfarbe, Fenster::fmSieg})
        ASSERT_TRUE(p.spiel.Sichtbar(f)) << Name(f);

    p.spiel.FormActivate();
    for (Fenster f : {Fenster::fmAnleitung, Fenster::fmSpeed, Fenster::fmCredits,
                      Fenster::fmSpielerfarbe, Fenster::fmSieg})
        EXPECT_FALSE(p.spiel.Sichtbar(f)) << Name(f);
    EXPECT_TRUE(p.spiel.Sichtbar(Fenster::fmEreignisfeld));
    EXPECT_TRUE(p.spiel.Sichtbar(Fenster::fmSpielfeld));
}

// FormCreate has not run here, so there is no board yet. FormActivate must then leave an open
// window alone instead of hiding it as in the test above.
TEST(Programm, ActivationBeforeTheBoardIsBuiltChangesNothing) {
    KopflosOberflaeche ui;
    Spiel spiel{ui};
    ui.Verbinden(spiel);
    spiel.Zeige(Fenster::fmAnleitung);
    spiel.FormActivate();
    EXPECT_TRUE(spiel.Sichtbar(Fenster::fmAnleitung));
}

TEST(Programm, BeendenAsksAndOnlyYesEndsTheProgram) {
    Programm p;
    p.SpielAufstellen({{"Anna", clRed, 'm'}, {"Bernd", clGreen, 'm'}});
    p.spiel.NaechsterZug();
    // The board and the status text are recorded before the question, so that a No can be shown to
    // leave the running game as it was.
    const auto vorher = Brett(p.spiel);
    const std::string status = p.spiel.anzeige.bfStatus;

    // The queued false is the answer No to the next question; without a queued answer the test
    // would not control the outcome.
    p.ui.antworten = {false};
    p.spiel.bsBeendenClick();
    ASSERT_EQ(p.ui.meldungen.size(), 1u);
    EXPECT_TRUE(p.ui.meldungen[0].frage);
    EXPECT_EQ(p.ui.meldungen[0].text, "Möchtest du die Weidefehde wirklich beenden??");
    EXPECT_EQ(p.ui.meldungen[0].titel, "Achtung!!!");
    EXPECT_FALSE(p.ui.beendet);
    EXPECT_EQ(Brett(p.spiel), vorher);
    EXPECT_EQ(p.spiel.anzeige.bfStatus, status);
    EXPECT_EQ(p.spiel.Spielmodus_, Spielmodus::Spiel);
    EXPECT_EQ(p.spiel.Modus_, Modus::Wuerfeln);

    p.ui.antworten = {true};
    p.spiel.bsBeendenClick();
    EXPECT_TRUE(p.ui.beendet);
    EXPECT_TRUE(p.ui.fehler.empty());
}

TEST(Programm, TheCloseBoxEndsWithoutAQuestion) {
    Programm p;
    p.spiel.FormCloseQuery();
    EXPECT_TRUE(p.ui.beendet);
    EXPECT_TRUE(p.ui.meldungen.empty());
}

TEST(Programm, AFailingBrowserIsReportedAndAWorkingOneIsNot) {
    Programm p;
    p.ui.browserDa = false;
    p.spiel.bfKuhportalClick();
    ASSERT_EQ(p.ui.geoeffnet.size(), 1u);
    EXPECT_EQ(p.ui.geoeffnet[0], WebAdresse);
    ASSERT_EQ(p.ui.meldungen.size(), 1u);
    EXPECT_EQ(p.ui.meldungen[0].text, "Fehler beim starten Ihres Standart-Browsers");
    EXPECT_EQ(p.ui.meldungen[0].titel, "Fehler");
    EXPECT_FALSE(p.ui.meldungen[0].frage);

    p.ui.browserDa = true;
    p.spiel.bfKuhportalClick();
    EXPECT_EQ(p.ui.geoeffnet.size(), 2u);
    // Messages accumulate over both clicks, so a count that is still 1 means the second click
    // added none, although the address was opened again.
    EXPECT_EQ(p.ui.meldungen.size(), 1u);
}

TEST(Programm, AuxiliaryButtonsShowTheirWindows) {
    Programm p;
    p.spiel.bsAnleitungClick();
    p.spiel.bsSpeedClick();
    p.spiel.bfCreditsClick();
    EXPECT_TRUE(p.spiel.Sichtbar(Fenster::fmAnleitung));
    EXPECT_TRUE(p.spiel.Sichtbar(Fenster::fmSpeed));
    EXPECT_TRUE(p.spiel.Sichtbar(Fenster::fmCredits));
}

// ---- speed ---------------------------------------------------------------

struct Stufe {
    const char* name;
    int prozent;
    // zgAusblenden, zgBlinker, zgPCBlink, zgSperrBlink, zgZaun, zgWuerfel, zgSchrift,
    // zgEreignis_Aus
    std::array<int, 8> intervalle;
};

// The order must match the columns of Stufe::intervalle and the expected list in the first Tempo
// test, because the tests pair them by index alone.
constexpr std::array<Zeitgeber, 8> TempoZeitgeber{
    zgAusblenden, zgBlinker, zgPCBlink, zgSperrBlink, zgZaun, zgWuerfel, zgSchrift, zgEreignis_Aus};

// Each row is the "normal" row divided by prozent / 100 with the fraction dropped. At 140 percent,
// 500 / 1.4 = 357.14 becomes 357 and 8000 / 1.4 = 5714.28 becomes 5714; at 2000 percent, 700 / 20
// is exactly 35.
const std::array<Stufe, 7> Stufen{{
    {"Schnecke", 50, {1400, 1000, 600, 600, 600, 200, 10000, 16000}},
    {"lahme Kuh", 70, {1000, 714, 428, 428, 428, 142, 7142, 11428}},
    {"normal", 100, {700, 500, 300, 300, 300, 100, 5000, 8000}},
    {"flotte Kuh", 140, {500, 357, 214, 214, 214, 71, 3571, 5714}},
    {"Extacy", 200, {350, 250, 150, 150, 150, 50, 2500, 4000}},
    {"Rinderwut", 400, {175, 125, 75, 75, 75, 25, 1250, 2000}},
    {"Turbo Rinderwut", 2000, {35, 25, 15, 15, 15, 5, 250, 400}},
}};

TEST(Tempo, BeforeTheFirstOkTheCardTimerHas6500AndTheRestTheNormalValues) {
    Programm p;
    // Only the last value differs from the "normal" row of Stufen, 6500 against 8000. Confirming
    // "normal" in the speed window therefore still changes the card timer.
    const std::array<int, 8> erwartet{700, 500, 300, 300, 300, 100, 5000, 6500};
    for (std::size_t i = 0; i < TempoZeitgeber.size(); ++i)
        EXPECT_EQ(p.spiel.zeitgeber(TempoZeitgeber[i]).intervall, erwartet[i])
            << Name(TempoZeitgeber[i]);
    EXPECT_EQ(p.spiel.zeitgeber(zgNochmal).intervall, 1000);
    EXPECT_EQ(p.spiel.zeitgeber(zgFies).intervall, 350);
    EXPECT_DOUBLE_EQ(p.spiel.Tempo, 1.0);
}

TEST(Tempo, EveryLevelSetsTheTruncatedIntervalsAndLeavesTheFixedTimers) {
    for (const Stufe& s : Stufen) {
        SCOPED_TRACE(s.name);
        // A new program for each level keeps an interval set by the previous level from hiding one
        // that this level fails to set.
        Programm p;
        p.spiel.bsSpeedClick();
        p.spiel.SpeedOKClick(s.prozent);
        EXPECT_DOUBLE_EQ(p.spiel.Tempo, s.prozent * 0.01);
        for (std::size_t i = 0; i < TempoZeitgeber.size(); ++i)
            EXPECT_EQ(p.spiel.zeitgeber(TempoZeitgeber[i]).intervall, s.intervalle[i])
                << Name(TempoZeitgeber[i]);
        // These three timers do not scale with the speed: they keep the same values at 50 percent
        // as at 2000 percent.
        EXPECT_EQ(p.spiel.zeitgeber(zgDemo).intervall, 10000);
        EXPECT_EQ(p.spiel.zeitgeber(zgNochmal).intervall, 1000);
        EXPECT_EQ(p.spiel.zeitgeber(zgFies).intervall, 350);
        EXPECT_FALSE(p.spiel.Sichtbar(Fenster::fmSpeed));
        // Setting an interval starts nothing.
        EXPECT_TRUE(AlleAndernGestoppt(p.spiel, {zgDemo}));
    }
}

TEST(Tempo, ARunningTimerKeepsRunningWithItsNewInterval) {
    Programm p;
    p.ui.Warte(10000); // demo: zgSchrift runs
    ASSERT_TRUE(p.spiel.zeitgeber(zgSchrift).aktiv);
    // One second of the old 5000 ms interval passes before the speed changes, so the timer is in
    // the middle of a period.
    p.ui.Warte(1000);
    p.spiel.SpeedOKClick(200);
    EXPECT_TRUE(p.spiel.zeitgeber(zgSchrift).aktiv);
    EXPECT_EQ(p.spiel.zeitgeber(zgSchrift).intervall, 2500);
    const int farbe = p.spiel.Schriftfarbe;
    // The new interval counts from the moment it is set: nothing happens until 2499 ms and the
    // colour changes at 2500. Had the second already spent been credited, the change would have
    // come at 1500.
    p.ui.Warte(2499);
    EXPECT_EQ(p.spiel.Schriftfarbe, farbe);
    p.ui.Warte(1);
    EXPECT_NE(p.spiel.Schriftfarbe, farbe);
}

TEST(Tempo, TheDieStartsAtTheSetIntervalOnceThenAtTwentyOverTempo) {
    Programm p;
    p.SpielAufstellen({{"Anna", clRed, 'm'}, {"Bernd", clGreen, 'm'}});
    p.spiel.NaechsterZug();
    // One roll at normal speed leaves the die at 20.
    p.spiel.bsWuerfelnClick();
    while (!p.spiel.zeitgeber(zgAusblenden).aktiv) p.ui.Warte(1);
    EXPECT_EQ(p.spiel.zeitgeber(zgWuerfel).intervall, 20);
    // 700 ms is the interval of zgAusblenden at normal speed, so the roll has fully ended before
    // the speed is changed.
    p.ui.Warte(700);
    ASSERT_FALSE(p.spiel.zeitgeber(zgAusblenden).aktiv);

    // "OK" on normal puts it back to 100, "lahme Kuh" to 142.
    p.spiel.SpeedOKClick(100);
    EXPECT_EQ(p.spiel.zeitgeber(zgWuerfel).intervall, 100);
    p.spiel.SpeedOKClick(70);
    // 100 / 0.7 = 142.86, truncated to 142.
    EXPECT_EQ(p.spiel.zeitgeber(zgWuerfel).intervall, 142);

    // The next roll shows its first face after 142 ms and ends at 20 / 0.7.
    p.spiel.NaechsterZug();
    // The number of random draws serves as the probe for the first face, since the die must draw
    // in order to show one.
    const long zuege = p.spiel.Zufall.Zuege();
    p.spiel.bsWuerfelnClick();
    p.ui.Warte(141);
    EXPECT_EQ(p.spiel.Zufall.Zuege(), zuege);
    p.ui.Warte(1);
    EXPECT_GT(p.spiel.Zufall.Zuege(), zuege);
    while (!p.spiel.zeitgeber(zgAusblenden).aktiv) p.ui.Warte(1);
    // Once rolling, the die runs at 20 / tempo: 20 / 0.7 = 28.57 gives 28, where the roll at tempo
    // 1 gave 20.
    EXPECT_EQ(p.spiel.zeitgeber(zgWuerfel).intervall, 28);
    EXPECT_EQ(p.spiel.zeitgeber(zgAusblenden).intervall, 1000);
}

TEST(Tempo, NeitherANewGameNorADemoChangesTheSpeed) {
    Programm p;
    p.spiel.SpeedOKClick(400);
    p.spiel.bsNeue_SpielClick();
    p.spiel.Neustart();
    EXPECT_DOUBLE_EQ(p.spiel.Tempo, 4.0);
    // At 400 percent the tempo is 4, so 300 / 4 = 75 here and 8000 / 4 = 2000 for the card timer.
    // Neither handler may put the normal values back.
    EXPECT_EQ(p.spiel.zeitgeber(zgPCBlink).intervall, 75);
    EXPECT_EQ(p.spiel.zeitgeber(zgEreignis_Aus).intervall, 2000);
}

} // namespace
} // namespace weidefehde::test
