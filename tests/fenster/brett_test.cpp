// The board window and the Qt platform, built as the program builds them.
#include "ereignisfeld.h"
#include "gestartet.h"
#include "speed.h"
#include "spielerfarbe.h"
#include "start.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace weidefehde {
namespace {

// Both types hold left, top, width and height, so the values pass straight through; QRect's own
// right edge is then left + width - 1.
QRect Eckig(const Rechteck& r) {
    return {r.links, r.oben, r.breite, r.hoehe};
}

TEST(Brett, SplashZaehltInViererschrittenUndZeigtDasBrettGenauEinmal) {
    Programm p(0);
    // With the timer stopped, the direct calls below are the ticks that count, and the bar's value
    // follows from the loop counter alone.
    p.fmStart->zgProgress->stop();
    p.fmStart->show();
    int gezeigt = 0;
    // Tick 24 puts the bar at 96 with the splash still up; tick 25 reaches 100 and swaps the
    // windows. Five more ticks check that the bar stays at 100 and the board is not shown again.
    for (int schritt = 1; schritt <= 30; ++schritt) {
        const bool vorher = p.fmSpielfeld->isVisible();
        p.fmStart->zgProgressTimer();
        EXPECT_EQ(p.fmStart->pgBalken->value(), std::min(100, 4 * schritt)) << schritt;
        // Counts changes from hidden to visible within one tick, so a board that is merely still
        // visible adds nothing.
        if (!vorher && p.fmSpielfeld->isVisible()) ++gezeigt;
        EXPECT_EQ(p.fmSpielfeld->isVisible(), schritt >= 25) << schritt;
        EXPECT_EQ(p.fmStart->isVisible(), schritt < 25) << schritt;
    }
    EXPECT_EQ(gezeigt, 1);
    EXPECT_EQ(p.fmSpielfeld->y(), 2);
    EXPECT_FALSE(p.fmStart->zgProgress->isActive());
}

// The program as main() starts it: only the splash exists at first.
TEST(Brett, NachBedarfEntstehtDasBrettNachDemErstenBildDesSplash) {
    Programm p(0, Aufbau::NachBedarf);
    p.fmStart->zgProgress->stop();
    EXPECT_EQ(p.fmSpielfeld, nullptr);
    p.fmStart->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(p.fmStart.get()));
    // qWait runs the event loop, which the deferred building needs. The wait ends as soon as the
    // board exists and gives up after 100 rounds of 10 ms, about a second; the assertion below
    // then stops the test before the null pointer is used.
    for (int i = 0; i < 100 && !p.fmSpielfeld; ++i) QTest::qWait(10);
    ASSERT_NE(p.fmSpielfeld, nullptr);
    EXPECT_FALSE(p.fmSpielfeld->isVisible());
    EXPECT_TRUE(p.fmStart->isVisible());
    EXPECT_EQ(p.spiel.WeideGebaut, 1);
    EXPECT_TRUE(p.spiel.zeitgeber(Zeitgeber::zgDemo).aktiv);
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    for (int i = 0; i < 25; ++i) p.fmStart->zgProgressTimer();
    EXPECT_TRUE(p.fmSpielfeld->isVisible());
    EXPECT_FALSE(p.fmStart->isVisible());
}

TEST(Brett, NachBedarfStehtDasBrettSpaetestensBeiDerUebergabe) {
    Programm p(0, Aufbau::NachBedarf);
    p.fmStart->zgProgress->stop();
    // The splash is not shown here and the test runs no event loop of its own, so nothing has
    // prompted the early building. After 24 ticks the bar stands at 96; the 25th has to build the
    // board as well as show it.
    for (int i = 0; i < 24; ++i) p.fmStart->zgProgressTimer();
    EXPECT_EQ(p.fmSpielfeld, nullptr);
    p.fmStart->zgProgressTimer();
    ASSERT_NE(p.fmSpielfeld, nullptr);
    EXPECT_TRUE(p.fmSpielfeld->isVisible());
    EXPECT_EQ(p.fmSpielfeld->y(), 2);
}

TEST(Brett, NachBedarfEntstehtEinNebenfensterBeimErstenZeigenAufDemStandDerEngine) {
    Gestartet g(0, Aufbau::NachBedarf);
    Programm& p = g.p;
    EXPECT_EQ(p.fmSpielerfarbe, nullptr);
    EXPECT_EQ(p.fmSpeed, nullptr);
    EXPECT_EQ(p.ui.FensterVon(Fenster::fmSpeed), nullptr);
    p.spiel.FormActivate(); // hides every secondary window: builds none
    EXPECT_EQ(p.fmSpeed, nullptr);

    p.fmSpielfeld->bsSpeed->click();
    ASSERT_NE(p.fmSpeed, nullptr);
    EXPECT_EQ(p.ui.FensterVon(Fenster::fmSpeed), static_cast<QWidget*>(p.fmSpeed));
    EXPECT_TRUE(p.fmSpeed->isVisible());
    EXPECT_EQ(p.fmSpeed->parentWidget(), p.fmSpielfeld.get());
    EXPECT_EQ(p.fmSpielerfarbe, nullptr);

    p.fmSpielfeld->bsNeue_Spiel->click();
    ASSERT_NE(p.fmSpielerfarbe, nullptr);
    EXPECT_TRUE(p.fmSpielerfarbe->isVisible());
    // The window was built after the engine had already set this text, so it must fetch the
    // current state when built instead of waiting for the next change.
    EXPECT_EQ(p.fmSpielerfarbe->bfSpielerzahl->text().toStdString(),
              p.spiel.anzeige.setup.bfSpielerzahl);
    // Without this check the comparison above would also pass with two empty texts.
    EXPECT_FALSE(p.spiel.anzeige.setup.bfSpielerzahl.empty());

    // A card shown modally is built first and then waited for.
    bool warModal = false;
    // Queued before the modal call, because that call does not return until the card is hidden.
    // The timer fires inside its wait, looks at the card and hides it; without the hiding the test
    // would hang.
    QTimer::singleShot(0, p.fmSpielfeld.get(), [&] {
        QWidget* karte = p.ui.FensterVon(Fenster::fmEreignisfeld);
        warModal = karte && karte->isVisible() && karte->isModal();
        p.ui.Verbergen(Fenster::fmEreignisfeld);
    });
    p.ui.Zeigen(Fenster::fmEreignisfeld, true);
    EXPECT_TRUE(warModal);
    ASSERT_NE(p.fmEreignisfeld, nullptr);
    EXPECT_FALSE(p.fmEreignisfeld->isVisible());
}

TEST(Brett, SteuerelementeStehenAnIhremPlatzFuerJedeFenstergroesse) {
    struct Fall {
        int breite, hoehe;         // dragged to
        int sollBreite, sollHoehe; // client size kept
        QPoint neueSpiel;          // where "Neues Spiel" must stand
        QPoint feld0;
    };
    // Places move by half the size difference, rounded down. From 816 to 1024 wide is 208 more, so
    // x goes from 688 to 792; at 1025 the half pixel is dropped and x stays 792. The last case is
    // dragged below the minimum and kept at 800 x 600, which moves everything 8 pixels left and
    // up.
    const Fall faelle[] = {
        {816, 616, 816, 616, {688, 264}, {166, 133}},
        {1024, 740, 1024, 740, {792, 326}, {270, 195}},
        {1025, 741, 1025, 741, {792, 326}, {270, 195}},
        {600, 400, 800, 600, {680, 256}, {158, 125}},
    };
    Gestartet g;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.breite) + "x" + std::to_string(f.hoehe));
        g.Groesse(f.breite, f.hoehe);
        ASSERT_EQ(g.brett().size(), QSize(f.sollBreite, f.sollHoehe));
        EXPECT_EQ(g.brett().bsNeue_Spiel->pos(), f.neueSpiel);
        EXPECT_EQ(QPoint(g.p.spiel.Weide[0].links, g.p.spiel.Weide[0].oben), f.feld0);
        const Rechteck bild = BildPlatz(f.sollBreite, f.sollHoehe, true);
        for (int i = 0; i < KontrollAnzahl; ++i) {
            const auto k = static_cast<Kontrolle>(i);
            // Some entries of the enumeration may have no widget of their own; those are skipped.
            if (QWidget* w = g.brett().Steuerelement(k)) {
                EXPECT_EQ(w->geometry(), Eckig(KontrollPlatz(k, bild, f.sollBreite)))
                    << w->objectName().toStdString();
            }
        }
    }
}

TEST(Brett, EinPunktTrifftDasOberstFeldUnterIhm) {
    Gestartet g;
    for (QSize groesse : {QSize(816, 616), QSize(1024, 740)}) {
        g.Groesse(groesse.width(), groesse.height());
        for (int n = 0; n < FeldAnzahl; ++n) {
            // The quarantine rows overlap; their middles lie outside the overlap.
            EXPECT_EQ(g.brett().FeldAn(g.Mitte(n)), n) << n;
        }
        const Feld& oben = g.p.spiel.Weide[116];
        const Feld& unten = g.p.spiel.Weide[119];
        // Guards the two checks below: the lower field must begin close enough under the top of
        // the upper one for the rows to overlap.
        ASSERT_LT(unten.oben, oben.oben + 46);
        // Two pixels below the top edge of 119 the point lies in the overlap, and 119 must win.
        // Two pixels below the top edge of 116 it is 116's own.
        EXPECT_EQ(g.brett().FeldAn({oben.links + 17, unten.oben + 2}), 119);
        EXPECT_EQ(g.brett().FeldAn({oben.links + 17, oben.oben + 2}), 116);
        const Rechteck bild = BildPlatz(groesse.width(), groesse.height(), true);
        EXPECT_EQ(g.brett().FeldAn({bild.links + 400, bild.oben + 40}), -1); // the sky
    }
}

TEST(Brett, KlickAufDieEigeneKuhLaesstIhreZieleBlinken) {
    for (Qt::MouseButton taste : {Qt::LeftButton, Qt::RightButton}) {
        // A fresh game for each button, so that blinking started by the left click cannot make the
        // right click pass.
        Gestartet g;
        g.Groesse(1024, 740);
        Spiel& s = g.p.spiel;
        g.AnnaMussZiehen();
        ASSERT_FALSE(g.p.ui.TimerLaeuft(Zeitgeber::zgBlinker));
        QTest::mouseClick(&g.brett(), taste, {}, g.Mitte(100));
        // The engine's timer table and the real Qt timer are checked separately, since one could
        // be set without the other.
        EXPECT_TRUE(s.zeitgeber(Zeitgeber::zgBlinker).aktiv);
        EXPECT_TRUE(g.p.ui.TimerLaeuft(Zeitgeber::zgBlinker));
        EXPECT_NE(s.Modus_, Modus::Startstein);
    }
}

TEST(Brett, TabulatorGehtDurchDieKnoepfeInDerEntworfenenFolge) {
    Gestartet g(1);
    TfmSpielfeld& b = g.brett();
    // The pasture is one stop, after "Würfeln", where the next choice is made;
    // the network's mark comes last.
    const std::vector<QWidget*> soll{b.bsNeue_Spiel, b.bsTipp,     b.bsBeenden,
                                     b.bsAnleitung,  b.bsWuerfeln, b.Weide(),
                                     b.cbSound,      b.bsSpeed,    b.bsNetz};
    std::vector<QWidget*> ist;
    QWidget* w = b.bsNeue_Spiel;
    // The focus chain is a ring through the whole window, including the inner parts of controls,
    // so direct children of the board that accept Tab are kept. The body runs before the test
    // because the walk starts on the widget that also ends it; the limit of 20 stops a ring that
    // never returns there.
    do {
        if (w->focusPolicy() & Qt::TabFocus && w->parentWidget() == &b) ist.push_back(w);
        w = w->nextInFocusChain();
    } while (w != b.bsNeue_Spiel && ist.size() < 20);
    EXPECT_EQ(ist, soll);
}

TEST(Brett, SoundSchalterNurMitAudioausgang) {
    struct Fall {
        int geraete;
        bool sichtbar;
    };
    // None, one and several devices: what matters is whether there is an output, not how many.
    // Visibility, check mark and the engine's own flag must all agree.
    for (const Fall f : {Fall{0, false}, Fall{1, true}, Fall{3, true}}) {
        Gestartet g(f.geraete);
        EXPECT_EQ(g.brett().cbSound->isVisible(), f.sichtbar) << f.geraete;
        EXPECT_EQ(g.brett().cbSound->isChecked(), f.sichtbar) << f.geraete;
        EXPECT_EQ(g.p.spiel.anzeige.cbSound, f.sichtbar) << f.geraete;
    }
}

TEST(Brett, QtZeitgeberFolgenDerTabelleDerEngine) {
    Gestartet g;
    Spiel& s = g.p.spiel;
    const Zeitgeber z = Zeitgeber::zgFies;
    ASSERT_FALSE(g.p.ui.TimerLaeuft(z));
    s.Starten(z);
    EXPECT_TRUE(g.p.ui.TimerLaeuft(z));
    EXPECT_EQ(g.p.ui.TimerIntervall(z), 350);
    // Set while the timer runs: the new interval must reach the Qt timer without stopping it.
    s.IntervallSetzen(z, 500);
    EXPECT_TRUE(g.p.ui.TimerLaeuft(z));
    EXPECT_EQ(g.p.ui.TimerIntervall(z), 500);
    s.Stoppen(z);
    EXPECT_FALSE(g.p.ui.TimerLaeuft(z));
    // The demo countdown runs from the start.
    EXPECT_TRUE(g.p.ui.TimerLaeuft(Zeitgeber::zgDemo));
    EXPECT_EQ(g.p.ui.TimerIntervall(Zeitgeber::zgDemo), 10000);
}

TEST(Brett, ModalGezeigtesFensterWartetBisEsVerborgenWird) {
    Gestartet g;
    QWidget* karte = g.p.ui.FensterVon(Fenster::fmEreignisfeld);
    bool warSichtbar = false;
    // Has to be queued first, as the modal call below blocks until this callback hides the card.
    QTimer::singleShot(0, karte, [&] {
        warSichtbar = karte->isVisible() && karte->isModal();
        g.p.ui.Verbergen(Fenster::fmEreignisfeld);
    });
    g.p.ui.Zeigen(Fenster::fmEreignisfeld, true);
    EXPECT_TRUE(warSichtbar);
    EXPECT_FALSE(karte->isVisible());
    // Hiding must also clear the modality, or a later plain showing would still block the other
    // windows.
    EXPECT_FALSE(karte->isModal());
}

TEST(Brett, BeendenMitNeinLaesstAllesWieEsWar) {
    Gestartet g;
    std::vector<std::string> fragen;
    // Stands in for the dialogs and answers each with false, the "Nein" of this test. Questions
    // are recorded, plain notices are not.
    g.p.ui.DialogSetzen([&](std::string_view text, std::string_view, bool frage) {
        if (frage) fragen.emplace_back(text);
        return false;
    });
    QTest::mouseClick(g.brett().bsBeenden, Qt::LeftButton);
    // Comparing the whole list also catches a second question or none at all.
    ASSERT_EQ(fragen, std::vector<std::string>{"Möchtest du die Weidefehde wirklich beenden??"});
    EXPECT_TRUE(g.brett().isVisible());
    EXPECT_TRUE(g.p.ui.TimerLaeuft(Zeitgeber::zgDemo));
}

TEST(Brett, JederKlangLiegtAlsWaveInDenRessourcen) {
    Programm p(1);
    for (int k = 0; k < KlangAnzahl; ++k) {
        const auto name = Name(static_cast<Klang>(k));
        // The name is passed on with its length, so it need not end in a zero byte.
        const QString pfad = QStringLiteral(":/klaenge/") +
                             QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())) +
                             QStringLiteral(".wav");
        QFile datei(pfad);
        ASSERT_TRUE(datei.open(QIODevice::ReadOnly)) << pfad.toStdString();
        // A WAVE file begins with these four bytes; an empty or wrongly packed resource fails
        // here.
        EXPECT_EQ(datei.read(4), QByteArray("RIFF")) << pfad.toStdString();
    }
}

// The pips are circles as wide as their shapes (20 x 25 or 26), centred in them.
TEST(Brett, WuerfelaugenSindKreiseMittigInIhrenFormen) {
    Gestartet g;
    TfmSpielfeld& b = g.brett();
    g.p.ui.Aufruf([&] {
        g.p.spiel.anzeige.augen.fill(true);
        // Red is the low byte of this colour value, the reverse of Qt's QRgb, where 0x0000FF would
        // be blue.
        g.p.spiel.anzeige.augenFarbe = 0x0000FF; // red
    });
    for (int i = 0; i < 7; ++i) {
        // Relies on the seven pips following one another in the enumeration, starting at shAuge1.
        const auto k = static_cast<Kontrolle>(static_cast<int>(Kontrolle::shAuge1) + i);
        const QRect form =
            Eckig(KontrollPlatz(k, BildPlatz(b.width(), b.height(), true), b.width()));
        SCOPED_TRACE(i + 1);
        ASSERT_EQ(form.width(), 20);
        ASSERT_GE(form.height(), 25);
        // Three pixels more on each side, so that ink spilling out of the shape is seen: a 20 x 25
        // form is grabbed as 26 x 31.
        const QRect umher = form.adjusted(-3, -3, 3, 3);
        const QImage bild = b.grab(umher).toImage();
        QRect tinte;
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x) {
                const QColor c = bild.pixelColor(x, y);
                // Clearly red pixels count; edge pixels blended with the background may drop out,
                // hence the tolerances below. Each hit is moved back to board coordinates and
                // joined to the bounding box, which begins as a null rectangle and so takes on the
                // first pixel unchanged.
                if (c.red() > 180 && c.green() < 80 && c.blue() < 80)
                    tinte |= QRect(x + umher.x(), y + umher.y(), 1, 1);
            }
        // Without any ink the width is 0 and fails here.
        EXPECT_GE(tinte.width(), 19);
        EXPECT_LE(tinte.width(), 21);
        // A pip stretched to fill its shape would be 20 x 25 and miss this by far.
        EXPECT_LE(std::abs(tinte.height() - tinte.width()), 1)
            << tinte.width() << " x " << tinte.height();
        // A circle 20 high in a shape 25 high leaves 2.5 pixels above and below, so whole pixels
        // cannot centre it exactly.
        EXPECT_LE(std::abs(tinte.center().y() - form.center().y()), 1);
        EXPECT_LE(std::abs(tinte.center().x() - form.center().x()), 1);
    }
}

} // namespace
} // namespace weidefehde
