// The secondary windows as overlays inside the board window, the form they
// take where the platform cannot place windows (Wayland): run here offscreen.
#include "gestartet.h"
#include "neben_fixture.h"
#include "zugang.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <set>

namespace weidefehde {
namespace {

// Drives the overlays with real clicks and key presses and checks where they lie, what they cover
// and who holds the keyboard. The fixture tests share one board, game and set of secondary windows
// from NebenFixture, while the last two tests start the whole program in overlay form. The board
// has to be shown and active first, since Qt reports a focus widget for the active window alone
// and clicks need its native window. Windows are opened through the game or its surface, and the
// tests then compare the widgets with what the game believes. This colour lets the mask test
// recognise bare board.
const QColor Brettfarbe(40, 60, 160);

// Processes the pending events at the end, so that activation and focus have settled before the
// caller looks at them.
void Aktivieren(QWidget* fenster) {
    fenster->show();
    fenster->activateWindow();
    QApplication::setActiveWindow(fenster);
    QCoreApplication::processEvents();
}

// A click where the user would click: delivered to the window, which finds the
// widget under the point (an overlay's mask included).
void Klick(QWidget* fenster, QPoint punkt) {
    // windowHandle() is null until the native window exists, so the window must have been shown
    // before, as Aktivieren does.
    QTest::mouseClick(fenster->windowHandle(), Qt::LeftButton, {}, punkt);
    QCoreApplication::processEvents();
}

// An overlay is no window of its own, so for a widget inside one the result is in board
// coordinates and can go straight to Klick with the board.
QPoint Mitte(const QWidget* w) {
    return w->mapTo(w->window(), w->rect().center());
}

class UeberlagerungTest : public NebenFixture {
  protected:
    // Passing true puts the secondary windows into overlay form. The board fills its background
    // itself, so that bare places show exactly Brettfarbe.
    UeberlagerungTest() : NebenFixture(true) {
        QPalette pal = brett.palette();
        pal.setColor(QPalette::Window, Brettfarbe);
        brett.setPalette(pal);
        brett.setAutoFillBackground(true);
        Aktivieren(&brett);
    }
};

TEST_F(UeberlagerungTest, OverlaysAreChildWidgetsOfTheBoardWithTheirSizesAndDialogNames) {
    BrettZugangEinrichten(); // the program's accessibility, as the board sets it up
    for (const Fensterfall& f : Fensterfaelle()) {
        SCOPED_TRACE(f.titel);
        EXPECT_FALSE(f.w->isWindow());
        EXPECT_TRUE(f.w->Ueberlagert());
        EXPECT_EQ(f.w->parentWidget(), &brett);
        // Qt shows child widgets along with their parent unless they were hidden explicitly, so an
        // overlay has to be kept hidden until it is wanted.
        EXPECT_FALSE(f.w->isVisible()) << "shown with the board before the game asked";
        EXPECT_EQ(f.w->size(), f.groesse);
        // Equal minimum and maximum mean that the size is fixed.
        EXPECT_EQ(f.w->minimumSize(), f.w->maximumSize());
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(f.w);
        ASSERT_NE(i, nullptr);
        EXPECT_EQ(i->role(), QAccessible::Dialog);
        // A child widget has no title bar, so the accessible name is what tells a screen reader
        // which dialog this is.
        EXPECT_EQ(i->text(QAccessible::Name), f.titel);
    }
}

TEST_F(UeberlagerungTest, EveryOverlayIsCentredInTheBoardsClientAreaAndFollowsAResize) {
    // A control made after the overlays lies above them unless they are raised.
    auto* spaeter = new QPushButton("spaeter", &brett);
    // Covers the whole board, so an overlay that is not raised on showing would be hidden behind
    // it at any point.
    spaeter->setGeometry(0, 0, brett.width(), brett.height());
    spaeter->show();
    for (Nebenfenster* w : Alle()) {
        SCOPED_TRACE(w->windowTitle().toStdString());
        // Resized while the overlay is still hidden, so the position has to be right at the moment
        // of showing. The second resize below happens while it is visible.
        brett.resize(816, 616);
        w->show();
        EXPECT_EQ(w->pos(), Mittig(QRect(0, 0, 816, 616), w->size()));
        const QWidget* oben = brett.childAt(w->geometry().center());
        // childAt() returns the deepest widget at the point, which may be a control inside the
        // overlay, so descendants count as well.
        EXPECT_TRUE(oben == w || w->isAncestorOf(oben)) << "the overlay lies above the board";
        brett.resize(1025, 741);
        QCoreApplication::processEvents();
        EXPECT_EQ(w->pos(), Mittig(QRect(0, 0, 1025, 741), w->size()));
        // Hidden again so that it cannot cover the next window in the loop.
        w->hide();
    }
}

TEST_F(UeberlagerungTest, WhatTheMaskCutsAwayShowsTheBoardNotTheKeyGreen) {
    for (Nebenfenster* w : Alle()) {
        SCOPED_TRACE(w->windowTitle().toStdString());
        w->show();
        const QImage bild = brett.grab().toImage();
        const QRegion maske = w->mask();
        // An empty region means that no mask is set. It contains no point, so the loop would
        // otherwise treat the whole panel as cut away.
        ASSERT_FALSE(maske.isEmpty());
        int weg = 0;
        for (int y = 0; y < w->height(); ++y)
            for (int x = 0; x < w->width(); ++x) {
                if (maske.contains(QPoint(x, y))) continue;
                ++weg;
                // The pixel is translated from overlay to board coordinates, since the picture is
                // of the board. The fatal check stops at the first wrong pixel instead of
                // reporting thousands.
                ASSERT_EQ(bild.pixelColor(w->mapTo(&brett, QPoint(x, y))), Brettfarbe)
                    << "at " << x << "," << y;
            }
        // Without a single cut pixel the loop would have compared nothing.
        EXPECT_GT(weg, 0) << "the shape has cut corners";
        // The panel itself shows.
        EXPECT_NE(bild.pixelColor(w->geometry().center()), Brettfarbe);
        w->hide();
    }
}

TEST_F(UeberlagerungTest, KeyboardGoesIntoTheOverlayStaysInItsTabChainAndReturnsToTheBoard) {
    auto* knopf = new QPushButton("Brett", &brett);
    knopf->show();
    struct Fall {
        Nebenfenster* w;
        QWidget* erster; // where the keyboard lands on the show
        std::function<void()> zeigen;
    };
    // Three windows open through the game's own click handlers, run inside ui.Aufruf; the victory
    // window is shown directly.
    const Fall faelle[] = {
        {anleitung, anleitung->mAnleitung, [&] { ui.Aufruf([&] { spiel.bsAnleitungClick(); }); }},
        {credits, credits->bsClose, [&] { ui.Aufruf([&] { spiel.bfCreditsClick(); }); }},
        {speed, speed->stufen[0], [&] { ui.Aufruf([&] { spiel.bsSpeedClick(); }); }},
        {sieg, sieg->bsClose, [&] { sieg->show(); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.w->windowTitle().toStdString());
        // The board's button gets the keyboard first, so that the check after hiding can tell
        // whether it came back to the same place.
        knopf->setFocus();
        f.zeigen();
        ASSERT_TRUE(f.w->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), f.erster);
        std::set<QWidget*> erwartet;
        // Keeps the part of the tab chain that lies in the overlay: these are the widgets the keys
        // must reach, and no others.
        for (QWidget* w : Tabkette(f.erster))
            if (w == f.w || f.w->isAncestorOf(w)) erwartet.insert(w);
        ASSERT_FALSE(erwartet.empty());
        std::set<QWidget*> besucht;
        // The keys go forward, forward, back, which is one step ahead for three presses. With 4
        // widgets that makes 15 presses and 5 steps net, so the walk goes once around and past its
        // start, with both directions tried on the way.
        for (int i = 0; i < 3 * static_cast<int>(erwartet.size()) + 3; ++i) {
            QTest::keyClick(QApplication::focusWidget(),
                            i % 3 == 2 ? Qt::Key_Backtab : Qt::Key_Tab);
            QWidget* jetzt = QApplication::focusWidget();
            ASSERT_TRUE(jetzt == f.w || f.w->isAncestorOf(jetzt)) << "Tab left the overlay";
            besucht.insert(jetzt);
        }
        // Equality asks for both: nothing outside the chain was reached and no widget in it was
        // left out.
        EXPECT_EQ(besucht, erwartet);
        f.w->hide();
        EXPECT_EQ(QApplication::focusWidget(), knopf) << "the keyboard is back on the board";
    }
}

TEST_F(UeberlagerungTest, ModalCardKeepsClicksAndKeysFromTheBoardUntilItHides) {
    int gedrueckt = 0;
    auto* knopf = new QPushButton("Brett", &brett);
    knopf->setGeometry(10, 10, 80, 30); // beside the card
    knopf->show();
    QObject::connect(knopf, &QPushButton::clicked, [&] { ++gedrueckt; });
    knopf->setFocus();
    spiel.Ereignisnummer = 4;
    spiel.anzeige.ereignisOK = true;
    bool gewartet = false;
    // Queued beforehand because Zeigen with true does not return until the card is hidden. The
    // checks run while it waits.
    QTimer::singleShot(0, &brett, [&] {
        gewartet = true;
        EXPECT_TRUE(ereignis->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), ereignis);
        Klick(&brett, Mitte(knopf));
        // Sent straight to the button although it lacks the focus, so it is not enough that the
        // keyboard is elsewhere: the board must refuse the key itself.
        QTest::keyClick(knopf, Qt::Key_Space);
        EXPECT_EQ(gedrueckt, 0);
        EXPECT_EQ(QApplication::focusWidget(), ereignis) << "a click beside the card took the keys";
        QTest::keyClick(ereignis, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), ereignis);
        // Ends the wait, so Zeigen returns to the test.
        ui.Verbergen(Fenster::fmEreignisfeld);
    });
    ui.Zeigen(Fenster::fmEreignisfeld, true);
    // Shows that Zeigen really waited; had it returned at once, the checks in the timer would not
    // have run yet.
    EXPECT_TRUE(gewartet);
    EXPECT_FALSE(ereignis->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), knopf);
    Klick(&brett, Mitte(knopf));
    EXPECT_EQ(gedrueckt, 1) << "the board takes clicks again";
    // Widgets released with deleteLater() may still be pending here, as processEvents() does not
    // handle such deletions. Sending them explicitly makes the search for "Sperre" meaningful.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(brett.findChild<QWidget*>("Sperre"), nullptr);
}

TEST_F(UeberlagerungTest, ComputersCardLeavesTheKeyboardOnTheBoard) {
    auto* knopf = new QPushButton("Brett", &brett);
    knopf->show();
    knopf->setFocus();
    spiel.Ereignisnummer = 2;
    // With ereignisOK false the card does not wait for the player: Zeige returns at once and the
    // keyboard stays where it was.
    spiel.anzeige.ereignisOK = false;
    ui.Aufruf([&] { spiel.Zeige(Fenster::fmEreignisfeld); });
    ASSERT_TRUE(ereignis->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), knopf);
}

// The demo's cards come by themselves: the windows the player opened stay
// above them, whichever of them is open.
TEST_F(UeberlagerungTest, ComputersCardStaysBelowTheWindowsThePlayerOpened) {
    for (Fenster f : {Fenster::fmAnleitung, Fenster::fmCredits, Fenster::fmSpeed}) {
        SCOPED_TRACE(static_cast<int>(f));
        ui.Aufruf([&] { spiel.Zeige(f); });
        QWidget* offen = ui.FensterVon(f);
        ASSERT_TRUE(offen->isVisible());
        // Noted before the card appears, so that the later check shows the card left the keyboard
        // alone.
        QWidget* fokus = QApplication::focusWidget();
        spiel.Ereignisnummer = 2;
        spiel.anzeige.ereignisOK = false;
        ui.Aufruf([&] { spiel.Zeige(Fenster::fmEreignisfeld); });
        ASSERT_TRUE(ereignis->isVisible());
        // Qt stacks sibling widgets in the order of this list, the last one on top, so a higher
        // index means lying above.
        const QObjectList kinder = brett.children();
        EXPECT_GT(kinder.indexOf(offen), kinder.indexOf(ereignis)) << "the card lies above";
        // Where both lie, a click meets the player's window.
        const QPoint mitte = Mitte(offen);
        EXPECT_TRUE(offen->isAncestorOf(brett.childAt(mitte)) || brett.childAt(mitte) == offen);
        EXPECT_EQ(QApplication::focusWidget(), fokus);
        // Both are closed again so that the next round starts from a bare board.
        ui.Aufruf([&] {
            spiel.Verberge(Fenster::fmEreignisfeld);
            spiel.Verberge(f);
        });
    }
}

// ---- on the real board ----------------------------------------------------------

TEST(UeberlagerungBrett, PressOnTheBoardBesideAnOverlayClosesItAPressInsideDoesNot) {
    Gestartet g(0, Aufbau::Sofort, true);
    TfmSpielfeld& b = g.brett();
    Aktivieren(&b);
    Spiel& s = g.p.spiel;
    // click() triggers the button without a mouse press on the board, so the press handling under
    // test is not involved yet.
    b.bsSpeed->click();
    ASSERT_TRUE(g.p.fmSpeed->isVisible());
    ASSERT_FALSE(g.p.fmSpeed->isWindow());

    Klick(&b, Mitte(g.p.fmSpeed->stufen[4]));
    EXPECT_TRUE(g.p.fmSpeed->isVisible()) << "a press inside the overlay";
    EXPECT_TRUE(g.p.fmSpeed->stufen[4]->isChecked());
    // Beside the panel but inside its rectangle: the mask lets the press through to the board.
    const QPoint ecke = g.p.fmSpeed->mapTo(&b, QPoint(0, 0));
    // Makes sure the corner is cut away; otherwise the click would land inside the overlay and
    // test the wrong case.
    ASSERT_FALSE(g.p.fmSpeed->mask().contains(QPoint(0, 0)));
    Klick(&b, ecke);
    EXPECT_FALSE(g.p.fmSpeed->isVisible());
    // The game's own record has to agree with the widget, or it would still take the window for
    // open.
    EXPECT_FALSE(s.Sichtbar(Fenster::fmSpeed));

    // A press on a board button closes the open overlay and does what it does.
    b.bsSpeed->click();
    ASSERT_TRUE(g.p.fmSpeed->isVisible());
    // One press does both: the open window closes and the button then opens its own, so the
    // closing must not swallow the click.
    Klick(&b, Mitte(b.bsAnleitung));
    EXPECT_FALSE(g.p.fmSpeed->isVisible());
    EXPECT_TRUE(g.p.fmAnleitung->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), g.p.fmAnleitung->mAnleitung);
    // The board's activation alone (a message box answered) leaves it open.
    QApplication::setActiveWindow(nullptr);
    Aktivieren(&b);
    EXPECT_TRUE(g.p.fmAnleitung->isVisible());
}

TEST(UeberlagerungBrett, SetupOverlayTakesTheNameFieldAndTheBoardCannotTakeTheKeysMeanwhile) {
    Gestartet g(0, Aufbau::Sofort, true);
    TfmSpielfeld& b = g.brett();
    Aktivieren(&b);
    // Gives the board a focus widget other than bsBeenden, so that the last check can tell a
    // remembered request from a plain return to the old place.
    b.bsAnleitung->setFocus();
    Klick(&b, Mitte(b.bsNeue_Spiel));
    TfmSpielerfarbe* setup = g.p.fmSpielerfarbe;
    ASSERT_TRUE(setup->isVisible());
    EXPECT_EQ(setup->pos(), Mittig(b.rect(), setup->size()));
    EXPECT_EQ(QApplication::focusWidget(), setup->tfName);
    QTest::keyClicks(setup->tfName, "Berta");
    // Typed text reaches the game's setup state as it is entered, without a confirming button.
    EXPECT_EQ(g.p.spiel.anzeige.setup.tfName, "Berta");
    // The board moves its keyboard while the overlay has it: it gets it afterwards.
    BrettFokus(b.bsBeenden);
    EXPECT_EQ(QApplication::focusWidget(), setup->tfName);
    g.p.ui.Aufruf([&] { g.p.spiel.FormActivate(); });
    EXPECT_FALSE(setup->isVisible());
    // The request made while the overlay was open wins over bsAnleitung, which held the keyboard
    // before.
    EXPECT_EQ(QApplication::focusWidget(), b.bsBeenden);
}

} // namespace
} // namespace weidefehde
