// The secondary windows: wiring to the engine, texts, places, centring and shape.
#include "neben_fixture.h"

#include "kunst.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>

namespace weidefehde {
namespace {

using NebenfensterTest = NebenFixture;

// Pixmaps are compared as images in one fixed format, because QImage counts two images of
// different formats as different even when they look alike. A null pixmap gives a null image, and
// two null images compare equal, so a comparison through here does not by itself show that a
// picture is present.
QImage Bild(const QPixmap& p) {
    return p.toImage().convertToFormat(QImage::Format_ARGB32);
}

// ---- setup window ---------------------------------------------------------------

class SpielerfarbeTest : public NebenFixture {
  protected:
    // GoogleTest calls this after the fixture's constructor, so the windows are already registered
    // with the platform when the engine asks for the setup window. Each test of this class
    // therefore starts at the entry of player 1 with nothing chosen.
    void SetUp() override {
        ui.Aufruf([&] { spiel.bsNeue_SpielClick(); });
    }
};

TEST_F(SpielerfarbeTest, NewGameShowsAFreshWindow) {
    ASSERT_TRUE(setup->isVisible());
    EXPECT_EQ(setup->bfSpielerzahl->text(), "1");
    EXPECT_EQ(setup->tfName->text(), "Name");
    EXPECT_TRUE(setup->ofMensch->isChecked());
    // Both buttons start disabled. Weiter needs a colour or a typed name, and Starten also needs a
    // player already accepted, as the tests below show.
    EXPECT_FALSE(setup->bsWeiter->isEnabled());
    EXPECT_FALSE(setup->bfStarten->isEnabled());
    EXPECT_TRUE(setup->imgAktuell->Bild().isNull());
}

// The name field follows the colour because it still holds the default "Name"; a name typed by
// hand is left alone, which the test with "Berta" covers. Starten stays off here since SpielerZahl
// is still 0.
TEST_F(SpielerfarbeTest, ColourClickOnOrangeNamesThePlayerAndEnablesWeiter) {
    QTest::mouseClick(setup->imgOrange, Qt::LeftButton);
    EXPECT_EQ(setup->tfName->text(), "Orange");
    EXPECT_EQ(spiel.Farbwahl, "ORANGE");
    EXPECT_TRUE(setup->bsWeiter->isEnabled());
    EXPECT_FALSE(setup->bfStarten->isEnabled());
    EXPECT_EQ(Bild(setup->imgAktuell->Bild()), Bild(kunst::Kuh(2)));
    // Without this check the comparison above would also pass if both pictures were null.
    EXPECT_FALSE(setup->imgAktuell->Bild().isNull());
}

TEST_F(SpielerfarbeTest, EachCowPictureSendsItsTeamColour) {
    struct Fall {
        // A pointer to member names the picture, so the table holds no window of its own and is
        // applied to the fixture's window with setup->*f.bild.
        Bildfeld* TfmSpielerfarbe::*bild;
        const char* wort;
        const char* name;
    };
    const Fall faelle[] = {{&TfmSpielerfarbe::imgRot, "ROT", "Rot"},
                           {&TfmSpielerfarbe::imgOrange, "ORANGE", "Orange"},
                           {&TfmSpielerfarbe::imgGelb, "GELB", "Gelb"},
                           {&TfmSpielerfarbe::imgBlau, "BLAU", "Blau"}};
    for (const Fall& f : faelle) {
        // The clicks follow each other without a reset. In the second pass the field holds "Rot"
        // and must become "Orange", so a name filled in by a colour click does not count as typed
        // and is replaced by the next click.
        QTest::mouseClick(setup->*f.bild, Qt::LeftButton);
        EXPECT_EQ(spiel.Farbwahl, f.wort);
        EXPECT_EQ(setup->tfName->text(), f.name);
    }
}

// The cow pictures have to act on keys as well as on the mouse. The test checks both the engine's
// colour word and the name field, so the key must lead to the same result as a click.
TEST_F(SpielerfarbeTest, SpaceOnAFocusedCowPicksItSoTheKeyboardAloneSuffices) {
    setup->imgBlau->setFocus();
    QTest::keyClick(setup->imgBlau, Qt::Key_Space);
    EXPECT_EQ(spiel.Farbwahl, "BLAU");
    EXPECT_EQ(setup->tfName->text(), "Blau");
}

TEST_F(SpielerfarbeTest, NameFieldTakesAtMostTwelveCharacters) {
    // Selecting the default text first makes the typing replace it. Otherwise the letters would be
    // added to "Name" and the limit would cut at another place.
    setup->tfName->selectAll();
    QTest::keyClicks(setup->tfName, "Rosalinde von der Alm");
    // "Rosalinde" has 9 letters, the space is the tenth character and "vo" fills up to 12; the
    // rest of the typing is dropped.
    EXPECT_EQ(setup->tfName->text(), "Rosalinde vo");
    // The engine keeps its own copy of the field, and it must hold the shortened text as well.
    EXPECT_EQ(spiel.anzeige.setup.tfName, "Rosalinde vo");
    // A typed name alone enables Weiter, without a colour. The missing colour is only reported
    // when Weiter is clicked.
    EXPECT_TRUE(setup->bsWeiter->isEnabled());
}

TEST_F(SpielerfarbeTest, TypedNameSurvivesALaterColourClick) {
    setup->tfName->selectAll();
    QTest::keyClicks(setup->tfName, "Berta");
    // The colour comes after the name on purpose: the click must still set Farbwahl but may no
    // longer write the colour's name into the field.
    QTest::mouseClick(setup->imgGelb, Qt::LeftButton);
    EXPECT_EQ(setup->tfName->text(), "Berta");
    EXPECT_EQ(spiel.Farbwahl, "GELB");
}

TEST_F(SpielerfarbeTest, WeiterAcceptsThePlayerAndPreparesTheNext) {
    QTest::mouseClick(setup->imgOrange, Qt::LeftButton);
    QTest::mouseClick(setup->bsWeiter, Qt::LeftButton);
    EXPECT_EQ(spiel.SpielerZahl, 1);
    EXPECT_EQ(spiel.Spieler[0].Name, "Orange");
    // The engine stores the colour chosen as "ORANGE" under the constant clGreen. Code that
    // compares player colours must use that constant, not the word shown in the window.
    EXPECT_EQ(spiel.Spieler[0].Farbe, clGreen);
    EXPECT_EQ(spiel.Spieler[0].Typ, 'm');
    EXPECT_EQ(setup->bfSpielerzahl->text(), "2");
    // A colour already taken disappears for the next player, so no two players can pick the same
    // cow. isVisibleTo asks about the picture itself, relative to its window.
    EXPECT_FALSE(setup->imgOrange->isVisibleTo(setup));
    EXPECT_TRUE(setup->imgRot->isVisibleTo(setup));
    EXPECT_EQ(setup->tfName->text(), "Name");
    // The preset changes from human for player 1 to computer for player 2.
    EXPECT_TRUE(setup->ofComputer->isChecked());
    EXPECT_FALSE(setup->bsWeiter->isEnabled());
    // One accepted player is not enough for Starten. With SpielerZahl at 1 and the field back at
    // "Name" it stays off; the tab order test reaches the enabled state by typing a name on top.
    EXPECT_FALSE(setup->bfStarten->isEnabled());
    EXPECT_TRUE(setup->imgAktuell->Bild().isNull());
}

TEST_F(SpielerfarbeTest, WeiterWithoutAColourAsksForOneAndKeepsTheEntry) {
    setup->tfName->selectAll();
    QTest::keyClicks(setup->tfName, "Berta");
    QTest::mouseClick(setup->bsWeiter, Qt::LeftButton);
    // The fixture's dialog handler records each notice as title, colon and text, so no box waits
    // for a click. The assertion on the size protects the access to the first entry below.
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0], "!!!SPIELERFARBE!!!: Such dir eine Spielerfarbe aus.");
    // The refused click must leave everything as it was: no player counted, the name kept, the
    // number still 1 and Weiter ready for another try.
    EXPECT_EQ(spiel.SpielerZahl, 0);
    EXPECT_EQ(setup->tfName->text(), "Berta");
    EXPECT_EQ(setup->bfSpielerzahl->text(), "1");
    EXPECT_TRUE(setup->bsWeiter->isEnabled());
}

TEST_F(SpielerfarbeTest, RadioClickSetsThePlayerType) {
    // Computer is clicked first because Mensch is already checked in a fresh window; a first click
    // on Mensch would change nothing and prove nothing.
    QTest::mouseClick(setup->ofComputer, Qt::LeftButton);
    EXPECT_FALSE(spiel.anzeige.setup.ofMensch);
    QTest::mouseClick(setup->ofMensch, Qt::LeftButton);
    EXPECT_TRUE(spiel.anzeige.setup.ofMensch);
}

TEST_F(SpielerfarbeTest, TabOrderRunsNameCowsWeiterMenschComputerStarten) {
    // Every control enabled, as during an entry with a name typed.
    spiel.SpielerZahl = 1;
    // SpielerZahl was set directly in the engine, which the window does not notice by itself. The
    // typing that follows brings the buttons up to date.
    setup->tfName->selectAll();
    QTest::keyClicks(setup->tfName, "Berta");
    // Tabkette leaves out disabled widgets, so both buttons must be enabled before the whole order
    // can be compared.
    ASSERT_TRUE(setup->bsWeiter->isEnabled());
    ASSERT_TRUE(setup->bfStarten->isEnabled());
    const std::vector<QWidget*> erwartet{setup->tfName,   setup->imgRot,     setup->imgOrange,
                                         setup->imgGelb,  setup->imgBlau,    setup->bsWeiter,
                                         setup->ofMensch, setup->ofComputer, setup->bfStarten};
    EXPECT_EQ(Tabkette(setup->tfName), erwartet);
}

TEST_F(SpielerfarbeTest, MaskCutsTheCornersAndKeepsThePanel) {
    // The window is 311 by 310, but the panel is only 309 wide, so column 308 is its last one and
    // 310 lies outside. The points at half height show that the edges survive where only the
    // corners are cut.
    const QRegion m = setup->mask();
    EXPECT_FALSE(m.contains(QPoint(0, 0)));
    EXPECT_FALSE(m.contains(QPoint(308, 308)));
    EXPECT_FALSE(m.contains(QPoint(310, 155))); // right of the 309 wide panel
    EXPECT_TRUE(m.contains(QPoint(155, 155)));
    EXPECT_TRUE(m.contains(QPoint(0, 155)));
    EXPECT_TRUE(m.contains(QPoint(308, 155)));
}

// ---- victory window -------------------------------------------------------------

TEST_F(NebenfensterTest, VictoryWindowShowsTheEnginesTextsInTheirLabels) {
    // The winner is the player at aktSpieler. Index 1 is Berta, although Anna stands first in the
    // list.
    spiel.SpielerZahl = 2;
    spiel.aktSpieler = 1;
    spiel.Spieler[0] = {.Name = "Anna",
                        .Farbe = clGreen,
                        .Rauswuerfe = 2,
                        .Deaths = 1,
                        .Spielzuege = 11,
                        .Steine = 3,
                        .Ereignisse = 4};
    spiel.Spieler[1] = {.Name = "Berta",
                        .Farbe = clBlue,
                        .Rauswuerfe = 1,
                        .Deaths = 2,
                        .Spielzuege = 12,
                        .Steine = 5,
                        .Ereignisse = 0};
    // SiegFormShow prepares the texts. The time is then overwritten with a fixed one before the
    // window is shown, so that the label can be compared without depending on how long the test
    // ran.
    spiel.SiegFormShow();
    spiel.anzeige.sieg.bfZeitAusgabe = "1 Minuten und 15 Sekunden.";
    ui.Aufruf([&] { spiel.Zeige(Fenster::fmSieg); });
    ASSERT_TRUE(sieg->isVisible());

    EXPECT_EQ(sieg->bfWinner->text(), "GEWONNEN");
    EXPECT_EQ(sieg->bfName->text(), "Berta");
    EXPECT_EQ(sieg->bfSieger->text(), "ist Sieger!");
    EXPECT_EQ(sieg->bfZeitAusgabe->text(), "1 Minuten und 15 Sekunden.");
    EXPECT_EQ(sieg->bsClose->text(), "Fenster Schließen");

    // Rows Spielzuege, Steine, Rauswuerfe, Deaths, Ereignisse; columns total, 1..4.
    const char* werte[5][5] = {{"23", "11", "12", "", ""},
                               {"8", "3", "5", "", ""},
                               {"3", "2", "1", "", ""},
                               {"3", "1", "2", "", ""},
                               {"4", "4", "0", "", ""}};
    // These are right edges, 45 pixels apart, because the numbers are aligned to the right: a
    // column lines up by its right edge whatever the width of its labels.
    const int rechts[5] = {262, 307, 352, 397, 442};
    const int oben[5] = {182, 215, 248, 281, 314};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) {
            // Column 0 holds the total and columns 1 to 4 the players. In row 0 that is 11 + 12 =
            // 23, and with two players the last two columns must be empty rather than "0".
            const QLabel* l = sieg->bfWerte[r][c];
            SCOPED_TRACE(testing::Message() << "row " << r << " column " << c);
            EXPECT_EQ(l->text(), werte[r][c]);
            EXPECT_EQ(l->x() + l->width(), rechts[c]);
            EXPECT_EQ(l->y(), oben[r]);
            EXPECT_TRUE(l->alignment() & Qt::AlignRight);
        }
    const char* zeilen[5] = {"Spielzüge", "Kuhfladen versetzt", "hat rausgeworfen",
                             "wurde rausgeworfen", "Ereignise"};
    for (int r = 0; r < 5; ++r) EXPECT_EQ(sieg->bfZeilen[r]->text(), QString::fromUtf8(zeilen[r]));

    EXPECT_TRUE(sieg->imgSpieler[0]->isVisibleTo(sieg));
    EXPECT_TRUE(sieg->imgSpieler[1]->isVisibleTo(sieg));
    EXPECT_FALSE(sieg->imgSpieler[2]->isVisibleTo(sieg));
    EXPECT_FALSE(sieg->imgSpieler[3]->isVisibleTo(sieg));
    // Anna's clGreen is shown here as cow 3, whereas the setup window shows cow 2 for the colour
    // that is stored as clGreen. The two pictures are not interchangeable.
    EXPECT_EQ(Bild(sieg->imgSpieler[0]->Bild()), Bild(kunst::Kuh(3)));
}

TEST_F(NebenfensterTest, VictoryCloseButtonHidesTheWindowThroughTheEngine) {
    ui.Aufruf([&] { spiel.Zeige(Fenster::fmSieg); });
    QTest::mouseClick(sieg->bsClose, Qt::LeftButton);
    EXPECT_FALSE(sieg->isVisible());
    // The engine keeps its own record of which windows are open. A button that only hid the widget
    // would leave that record wrong.
    EXPECT_FALSE(spiel.Sichtbar(Fenster::fmSieg));
}

// ---- speed window ---------------------------------------------------------------

TEST_F(NebenfensterTest, SpeedOkAppliesTheCheckedLevelAndHides) {
    struct Fall {
        int stufe;
        int blinker, wuerfel, ereignisAus;
    };
    // The intervals are the normal ones divided by the speed. Level 1 gives 500 / 0.7 = 714.28,
    // 100 / 0.7 = 142.86 and 8000 / 0.7 = 11428.57, each cut to a whole number. The order of the
    // cases also shows that each level starts from the normal values: after the fastest, normal
    // returns to 500, 100 and 8000.
    const Fall faelle[] = {{1, 714, 142, 11428}, // lahme Kuh: truncated, not rounded
                           {6, 25, 5, 400},      // Turbo Rinderwut
                           {2, 500, 100, 8000},  // normal
                           {0, 1000, 200, 16000}};
    for (const Fall& f : faelle) {
        ui.Aufruf([&] { spiel.bsSpeedClick(); });
        ASSERT_TRUE(speed->isVisible());
        QTest::mouseClick(speed->stufen[static_cast<std::size_t>(f.stufe)], Qt::LeftButton);
        QTest::mouseClick(speed->bfOK, Qt::LeftButton);
        SCOPED_TRACE(speed->stufen[static_cast<std::size_t>(f.stufe)]->text().toStdString());
        EXPECT_EQ(spiel.zeitgeber(Zeitgeber::zgBlinker).intervall, f.blinker);
        EXPECT_EQ(spiel.zeitgeber(Zeitgeber::zgWuerfel).intervall, f.wuerfel);
        EXPECT_EQ(spiel.zeitgeber(Zeitgeber::zgEreignis_Aus).intervall, f.ereignisAus);
        EXPECT_FALSE(speed->isVisible());
    }
}

TEST_F(NebenfensterTest, SpeedWindowStartsOnNormalAndKeepsAnUnconfirmedLevel) {
    const char* texte[7] = {"Schnecke", "lahme Kuh", "normal",         "flotte Kuh",
                            "Extacy",   "Rinderwut", "Turbo Rinderwut"};
    for (int i = 0; i < 7; ++i) {
        const QRadioButton* r = speed->stufen[static_cast<std::size_t>(i)];
        EXPECT_EQ(r->text(), texte[i]);
        // The rows are 30 apart from y = 60, so the last one starts at 60 + 30 * 6 = 240.
        EXPECT_EQ(r->pos(), QPoint(36, 60 + 30 * i));
        EXPECT_EQ(r->height(), 26);
        EXPECT_GE(r->width(), 130);
        // The required width is capped at 160, since from x = 36 that reaches 196 in a window 200
        // wide. A style with a wider caption does not fail the test.
        EXPECT_GE(r->width(), std::min(r->sizeHint().width(), 160)) << "caption clipped";
    }
    EXPECT_TRUE(speed->stufen[2]->isChecked());
    EXPECT_EQ(speed->Prozent(), 100);

    ui.Aufruf([&] { spiel.bsSpeedClick(); });
    // The picked level belongs to the window until OK is clicked. The engine's interval stays at
    // 500 while Prozent reports the checked button, here 200, and the pick is still there at the
    // next opening.
    QTest::mouseClick(speed->stufen[4], Qt::LeftButton);
    ui.Aufruf([&] { spiel.FormActivate(); }); // the board hides it without applying
    EXPECT_FALSE(speed->isVisible());
    EXPECT_EQ(spiel.zeitgeber(Zeitgeber::zgBlinker).intervall, 500);
    ui.Aufruf([&] { spiel.bsSpeedClick(); });
    EXPECT_TRUE(speed->stufen[4]->isChecked());
    EXPECT_EQ(speed->Prozent(), 200);
}

// ---- event card -----------------------------------------------------------------

TEST_F(NebenfensterTest, EventCardShowsBothHalvesOfTheCurrentCard) {
    // The first and last valid numbers are included, 0 and 10, with two from between.
    for (int n : {0, 3, 9, 10}) {
        spiel.Ereignisnummer = n;
        ui.Aufruf([&] { spiel.Zeige(Fenster::fmEreignisfeld); });
        const QPixmap karte = kunst::Ereigniskarte(n);
        SCOPED_TRACE(n);
        // The card is 320 wide and shown in two labels of 160, so the right label must hold the
        // part from x = 160 on and sit exactly there; a gap or overlap would show in the picture.
        EXPECT_EQ(Bild(ereignis->imgEreignis_l->pixmap()), Bild(karte.copy(0, 0, 160, 200)));
        EXPECT_EQ(Bild(ereignis->imgEreignis_r->pixmap()), Bild(karte.copy(160, 0, 160, 200)));
        EXPECT_EQ(ereignis->imgEreignis_r->geometry(), QRect(160, 0, 160, 200));
        // The card is hidden after each pass so that the next Zeige opens it anew with the new
        // number.
        ui.Aufruf([&] { spiel.Verberge(Fenster::fmEreignisfeld); });
    }
}

TEST_F(NebenfensterTest, EventCardOutsideTheElevenEventsStaysEmpty) {
    // The valid numbers run from 0 to 10, so these are the nearest ones outside on either side.
    // The window must still open, with null pictures in both halves.
    for (int n : {-1, 11}) {
        spiel.Ereignisnummer = n;
        ui.Aufruf([&] { spiel.Zeige(Fenster::fmEreignisfeld); });
        EXPECT_TRUE(ereignis->imgEreignis_l->pixmap().isNull()) << n;
        EXPECT_TRUE(ereignis->imgEreignis_r->pixmap().isNull()) << n;
        ui.Aufruf([&] { spiel.Verberge(Fenster::fmEreignisfeld); });
    }
}

TEST_F(NebenfensterTest, ComputersCardHidesTheOkBarAndIgnoresEnter) {
    spiel.Ereignisnummer = 2;
    // ereignisOK decides whether a person may close the card. When it is false, the bar is also
    // cut out of the window's mask, while the card above it stays.
    spiel.anzeige.ereignisOK = false;
    ui.Aufruf([&] { spiel.Zeige(Fenster::fmEreignisfeld); });
    EXPECT_FALSE(ereignis->imgOK->isVisibleTo(ereignis));
    EXPECT_FALSE(ereignis->bfOK->isVisibleTo(ereignis));
    EXPECT_FALSE(ereignis->mask().contains(QPoint(160, 222)));
    EXPECT_TRUE(ereignis->mask().contains(QPoint(160, 100)));
    // The key goes to the card window itself, so this checks that the window ignores it and not
    // merely that the button is gone.
    QTest::keyClick(ereignis, Qt::Key_Return);
    EXPECT_TRUE(ereignis->isVisible());
    EXPECT_TRUE(spiel.Sichtbar(Fenster::fmEreignisfeld));
}

TEST_F(NebenfensterTest, HumansCardClosesWithTheOkBarOrTheKeyboard) {
    enum class Weg { Balken, Wort, Enter, Leertaste };
    // Each way gets a freshly opened card, because the one before has closed it.
    for (Weg weg : {Weg::Balken, Weg::Wort, Weg::Enter, Weg::Leertaste}) {
        spiel.Ereignisnummer = 4;
        spiel.anzeige.ereignisOK = true;
        ui.Aufruf([&] { spiel.Zeige(Fenster::fmEreignisfeld); });
        ASSERT_TRUE(ereignis->imgOK->isVisibleTo(ereignis));
        EXPECT_TRUE(ereignis->bfOK->isVisibleTo(ereignis));
        EXPECT_EQ(ereignis->bfOK->text(), "OK");
        EXPECT_TRUE(ereignis->mask().contains(QPoint(20, 222)));
        switch (weg) {
        // The click lands near the left end of the bar and not in its middle, so the bar has to
        // react along its length.
        case Weg::Balken: QTest::mouseClick(ereignis->imgOK, Qt::LeftButton, {}, {20, 17}); break;
        case Weg::Wort: QTest::mouseClick(ereignis->bfOK, Qt::LeftButton); break;
        case Weg::Enter: QTest::keyClick(ereignis, Qt::Key_Return); break;
        case Weg::Leertaste: QTest::keyClick(ereignis, Qt::Key_Space); break;
        }
        EXPECT_FALSE(ereignis->isVisible()) << static_cast<int>(weg);
        EXPECT_FALSE(spiel.Sichtbar(Fenster::fmEreignisfeld));
    }
}

// ---- credits and instructions ---------------------------------------------------

TEST_F(NebenfensterTest, CreditsShowTheCowsInTheirCornersAndTenLines) {
    ui.Aufruf([&] { spiel.bfCreditsClick(); });
    ASSERT_TRUE(credits->isVisible());
    struct Fall {
        Bildfeld* bild;
        QPoint ort;
        int kuh;
    };
    // Each cow is tied to a place and a picture number, so two swapped pictures are noticed even
    // if all four are present.
    for (const Fall& f :
         {Fall{credits->imgBlau, {24, 56}, 6}, Fall{credits->imgGelb, {312, 56}, 5},
          Fall{credits->imgOrange, {24, 140}, 2}, Fall{credits->imgRot, {312, 140}, 1}}) {
        EXPECT_EQ(f.bild->pos(), f.ort);
        EXPECT_EQ(Bild(f.bild->Bild()), Bild(kunst::Kuh(f.kuh)));
    }
    const QStringList zeilen = credits->tfCredits->toPlainText().split('\n');
    ASSERT_EQ(zeilen.size(), 10);
    // Only the beginnings or ends of these lines are compared, so the text between may change as
    // long as the number and order of lines stay.
    EXPECT_TRUE(zeilen[0].startsWith("Idea: "));
    EXPECT_TRUE(zeilen[4].startsWith("Design: "));
    EXPECT_TRUE(zeilen[6].endsWith("!!!"));
    EXPECT_EQ(zeilen[8], "thanks for playing Weidefehde!!!");
    // WebName is read by pointer and length, so the conversion does not rely on a terminating
    // zero.
    EXPECT_EQ(credits->bfLink_Kuhportal->text(), QString::fromUtf8(WebName.data(), WebName.size()));
    QTest::mouseClick(credits->bsClose, Qt::LeftButton);
    EXPECT_FALSE(credits->isVisible());
    EXPECT_FALSE(spiel.Sichtbar(Fenster::fmCredits));
}

TEST_F(NebenfensterTest, InstructionsHoldTheFortyFourLinesAndTakeTheFocusOnShow) {
    // The text is already there before the window is first shown. Blank lines count, and trailing
    // spaces belong to the lines, so the strings must match to the last character.
    const QStringList zeilen = anleitung->mAnleitung->toPlainText().split('\n');
    ASSERT_EQ(zeilen.size(), 44);
    EXPECT_EQ(zeilen[0], "");
    EXPECT_EQ(zeilen[1], "");
    EXPECT_EQ(zeilen[2], "Allgemeines:");
    EXPECT_EQ(zeilen[3], "Weidefehde ist ein kostenloses Würfelspiel von weidefehde.example.org "
                         "für 1 bis 4 Spieler ab 7 Jahren. Jeder ");
    EXPECT_EQ(zeilen[11], "der höchste Augenzahl beginnt das Spiel.  ");
    EXPECT_EQ(zeilen[39], "Nun wünschen wir viel Spaß");
    EXPECT_EQ(zeilen[42], "Hanna Weidemann");
    EXPECT_EQ(zeilen[43], "Jost Kuhlmann");
    EXPECT_TRUE(anleitung->mAnleitung->isReadOnly());

    ui.Aufruf([&] { spiel.bsAnleitungClick(); });
    ASSERT_TRUE(anleitung->isVisible());
    // focusWidget gives the child that has or would get the focus in this window, so the check
    // does not depend on the window being the active one.
    EXPECT_EQ(anleitung->focusWidget(), anleitung->mAnleitung);
    const std::vector<QWidget*> kette{anleitung->bsExit, anleitung->bsDrucken,
                                      anleitung->mAnleitung};
    EXPECT_EQ(Tabkette(anleitung->bsExit), kette);
    QTest::mouseClick(anleitung->bsExit, Qt::LeftButton);
    EXPECT_FALSE(anleitung->isVisible());
    EXPECT_FALSE(spiel.Sichtbar(Fenster::fmAnleitung));
}

// ---- centring -------------------------------------------------------------------

TEST(Mittig, CentresWithHalvesTruncatedTowardZero) {
    struct Fall {
        QRect brett;
        QSize eigen;
        QPoint erwartet;
    };
    const Fall faelle[] = {
        {{100, 80, 816, 616}, {311, 310}, {100 + 408 - 155, 80 + 308 - 155}},
        {{0, 0, 817, 617}, {320, 240}, {408 - 160, 308 - 120}},
        {{-301, -51, 301, 101}, {375, 242}, {-301 + 150 - 187, -51 + 50 - 121}},
    };
    for (const Fall& f : faelle) EXPECT_EQ(Mittig(f.brett, f.eigen), f.erwartet);
}

TEST_F(NebenfensterTest, EveryWindowShownCentresOnTheBoardWindow) {
    brett.show();
    // The second place has an odd width and height, 1025 and 741, and the board moves between the
    // passes, so a position remembered from the first pass would be wrong.
    for (const QRect& platz : {QRect(100, 80, 816, 616), QRect(7, 3, 1025, 741)}) {
        brett.setGeometry(platz);
        for (Nebenfenster* w : Alle()) {
            w->show();
            const QRect b = brett.frameGeometry();
            EXPECT_EQ(w->pos(), QPoint(b.left() + b.width() / 2 - w->width() / 2,
                                       b.top() + b.height() / 2 - w->height() / 2))
                << w->windowTitle().toStdString();
            // Hiding makes the next pass show the window again, which is when it is centred.
            w->hide();
        }
    }
}

TEST_F(NebenfensterTest, WindowsHaveTheirSizesCaptionsAndAreFramelessChildrenOfTheBoard) {
    for (const Fensterfall& f : Fensterfaelle()) {
        EXPECT_EQ(f.w->size(), f.groesse) << f.titel;
        // Equal minimum and maximum sizes mean that the window cannot be resized.
        EXPECT_EQ(f.w->minimumSize(), f.w->maximumSize()) << f.titel;
        EXPECT_EQ(f.w->windowTitle(), f.titel);
        EXPECT_TRUE(f.w->windowFlags() & Qt::FramelessWindowHint) << f.titel;
        // The windows have the board as parent and are still top-level windows. That holds for the
        // fixture's default; built with `ueberlagert` they would be overlays inside the board.
        EXPECT_TRUE(f.w->isWindow()) << f.titel;
        EXPECT_EQ(f.w->parentWidget(), &brett) << f.titel;
    }
}

} // namespace
} // namespace weidefehde
