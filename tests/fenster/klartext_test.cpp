// Names are what the players typed, a kept file or the network says: every
// window shows them letter for letter and never reads them as markup.
#include "ereignisfeld.h"
#include "gestartet.h"
#include "klartext.h"
#include "mitspieler.h"
#include "sieg.h"
#include "spielerfarbe.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace weidefehde {
namespace {

using Z = Zeitgeber;

// A game set up in the real setup window by two players whose names are
// markup, the test as its clock: the Qt timers never fire.
struct Markuppartie : Gestartet {
    // The base builds the board before `draht` exists, so the working folder changes only once the
    // program is up, and changes back before the program is torn down.
    Markuppartie() : Gestartet(0) {
        // Blocked timers still run but emit no timeout, so the game advances only where Laufen
        // calls tick. Timers created after this point are not covered.
        for (QTimer* t : p.ui.findChildren<QTimer*>()) t->blockSignals(true);
        // Answers every dialog with false and keeps its text, so that no modal box stops the
        // setup.
        p.ui.DialogSetzen([this](std::string_view text, std::string_view, bool) {
            meldungen.emplace_back(text);
            return false;
        });
        // A fixed seed gives the same throws on every run.
        p.spiel.Zufall.Saeen(5);
    }
    Spiel& s() { return p.spiel; }

    // Runs the board's timers until only the waiting for a player is left.
    void Laufen() {
        // The limit ends the loop even if timers keep starting each other. Running into it is not
        // reported here, so callers check the state they need.
        for (int runde = 0; runde < 3000; ++runde) {
            bool lief = false;
            for (int i = 0; i < ZeitgeberAnzahl; ++i) {
                const auto z = static_cast<Z>(i);
                // `aktiv` is read at the visit: a timer started by a lower-numbered one still
                // ticks in this round, one started by a higher-numbered one waits for the next.
                // The four named timers are passed over even when active; if one stayed active, it
                // would use up all the rounds.
                if (z == Z::zgDemo || z == Z::zgSchrift || z == Z::zgBlinker || z == Z::zgFies ||
                    !s().zeitgeber(z).aktiv)
                    continue;
                p.ui.Aufruf([&] { s().tick(z); });
                lief = true;
            }
            if (!lief) return;
        }
    }

    // The name, cow and kind must be set before `knopf` is clicked, which hands in the entry. For
    // a human the kind is left as the window offers it.
    void Spieler(const char* name, QWidget* kuh, bool computer, QPushButton* knopf) {
        TfmSpielerfarbe* setup = p.fmSpielerfarbe;
        setup->tfName->setText(QString::fromUtf8(name));
        QTest::mouseClick(kuh, Qt::LeftButton);
        if (computer) setup->ofComputer->click();
        QTest::mouseClick(knopf, Qt::LeftButton);
    }

    // Two players typed in the setup window, then a few rolls.
    void Aufstellen() {
        QTest::mouseClick(brett().bsNeue_Spiel, Qt::LeftButton);
        TfmSpielerfarbe* setup = p.fmSpielerfarbe;
        // A failed ASSERT leaves only this method, which is why the tests wrap the call in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(setup && setup->isVisible());
        Spieler(BildName, setup->imgRot, false, setup->bsWeiter);
        // Checked between the two entries, when the first markup name has already been handed in.
        LabelsSindKlartext(setup, "setup");
        Spieler(FettName, setup->imgBlau, true, setup->bfStarten);
        ASSERT_EQ(s().SpielerZahl, 2);
        // A name cut short or altered on the way in might no longer be markup, and the checks that
        // follow would prove nothing.
        ASSERT_EQ(s().Spieler[0].Name, BildName);
        ASSERT_EQ(s().Spieler[1].Name, FettName);
        // Eight passes, not necessarily eight throws: while the button is disabled, as when a
        // player has to act first, a pass only runs the timers.
        for (int wurf = 0; wurf < 8; ++wurf) {
            Laufen();
            if (brett().bsWuerfeln->isEnabled())
                QTest::mouseClick(brett().bsWuerfeln, Qt::LeftButton);
        }
        // Settles what the last click started before the mode is checked.
        Laufen();
        ASSERT_EQ(s().Spielmodus_, Spielmodus::Spiel);
    }

    std::vector<std::string> meldungen;
    Stolperdraht draht;
};

// Finds `text` as part of a label, at any depth and hidden or not, but does not look at `fenster`
// itself.
bool ZeigtIrgendwo(QWidget* fenster, const QString& text) {
    QList<QLabel*> labels = fenster->findChildren<QLabel*>();
    return std::any_of(labels.begin(), labels.end(),
                       [&](const QLabel* l) { return l->text().contains(text); });
}

// Each window brought to show a name (or a text from outside) where it can.
struct Fensterfall {
    const char* wo;
    std::function<QWidget*(Markuppartie&)> zeigen;
    // What one of its labels then shows; empty where the window has no label for a name.
    QString gesucht;
};

// The cases share one game and run in this order, so each meets what the earlier ones left behind.
// The board comes first, while it still shows the game as set up.
const std::vector<Fensterfall>& Fensterfaelle() {
    static const std::vector<Fensterfall> faelle{
        {"board", [](Markuppartie& m) -> QWidget* { return &m.brett(); }, BildName},
        {"status hint",
         [](Markuppartie& m) -> QWidget* {
             m.brett().Hinweisen(QStringLiteral("<b>x</b> ist gegangen"));
             return &m.brett();
         },
         QStringLiteral("<b>x</b> ist gegangen")},
        {"network note in the status",
         [](Markuppartie& m) -> QWidget* {
             m.brett().NetzZusatzSetzen(QStringLiteral("<img src=w> ist am Zug"));
             return &m.brett();
         },
         QStringLiteral("<img src=w> ist am Zug")},
        {"setup",
         [](Markuppartie& m) -> QWidget* {
             m.p.ui.Aufruf([&] { m.s().Zeige(Fenster::fmSpielerfarbe); });
             return m.p.fmSpielerfarbe;
         },
         {}},
        {"victory",
         [](Markuppartie& m) -> QWidget* {
             m.p.ui.Aufruf([&] {
                 m.s().SiegFormShow();
                 m.s().Zeige(Fenster::fmSieg);
             });
             return m.p.fmSieg;
         },
         // Both names are markup: whoever is on turn wins.
         QStringLiteral("<")},
        {"event card",
         [](Markuppartie& m) -> QWidget* {
             m.p.ui.Aufruf([&] { m.s().Zeige(Fenster::fmEreignisfeld); });
             return m.p.fmEreignisfeld;
         },
         {}},
        {"players in the network",
         [](Markuppartie& m) -> QWidget* {
             // The board is the parent and deletes the window with itself.
             auto* w = new TfmMitspieler(&m.brett());
             w->SitzSetzen(1, FettName, QStringLiteral("<img src=w>@weide.example"));
             w->MeldungSetzen(QStringLiteral("<b>x</b> hat abgesagt"));
             w->show();
             return w;
         },
         QStringLiteral("<img src=w>@weide.example")},
    };
    return faelle;
}

TEST(Klartext, EveryWindowShowsMarkupNamesLetterForLetterAndLoadsNothing) {
    Markuppartie m;
    ASSERT_NO_FATAL_FAILURE(m.Aufstellen());
    for (const Fensterfall& f : Fensterfaelle()) {
        SCOPED_TRACE(f.wo);
        QWidget* w = f.zeigen(m);
        ASSERT_NE(w, nullptr);
        QCoreApplication::processEvents();
        // The count is ignored, since some windows have no label for a name. The call also paints
        // the window, which is when a name taken for markup would load its picture.
        LabelsSindKlartext(w, f.wo);
        // Searches from the top-level window, even if the case returned a widget inside it.
        if (!f.gesucht.isEmpty()) { EXPECT_TRUE(ZeigtIrgendwo(w->window(), f.gesucht)); }
    }
    // One look at the end covers the setup and all the windows, as the watch queues its events
    // until they are read.
    EXPECT_FALSE(m.draht.Beruehrt()) << "a name was read as markup and its picture loaded";
}

TEST(Klartext, ANameLabelTellsAScreenReaderTheNameAsTyped) {
    Markuppartie m;
    ASSERT_NO_FATAL_FAILURE(m.Aufstellen());
    for (QLabel* l : {m.brett().bfSpieler[0], m.brett().bfSpieler[1]}) {
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(l);
        ASSERT_NE(i, nullptr);
        EXPECT_EQ(i->text(QAccessible::Name), l->text());
    }
    // Fixes the label text itself; the loop above would also accept a label and a reader that
    // agree on a wrong name.
    EXPECT_EQ(m.brett().bfSpieler[0]->text(), BildName);
    EXPECT_EQ(m.brett().bfSpieler[1]->text(), FettName);
}

TEST(Klartext, TheNetworkButtonsTooltipShowsTheAddressAsItIs) {
    Markuppartie m;
    const QString beschreibung = QStringLiteral("Verbunden als <b>x</b>@weide.example.");
    m.brett().NetzZeigen(QStringLiteral("Netz: verbunden"), beschreibung, Qt::green);
    EXPECT_EQ(TippAngezeigt(m.brett().bsNetz->toolTip()), beschreibung);
    // Compared directly, so escaping meant for the tooltip must not end up here.
    EXPECT_EQ(m.brett().bsNetz->accessibleDescription(), beschreibung);
}

// Each kind of message box the game opens, with a text that names a player.
struct Boxfall {
    const char* wo;
    std::function<void(QtOberflaeche&, const std::string&)> oeffnen;
};

TEST(Klartext, EveryMessageBoxShowsItsTextAsItIs) {
    const std::vector<Boxfall> faelle{
        {"notice", [](QtOberflaeche& ui, const std::string& t) { ui.Meldung(t, "Weidefehde"); }},
        {"question", [](QtOberflaeche& ui, const std::string& t) { ui.Frage(t, "Weidefehde"); }},
        {"invitation",
         [](QtOberflaeche& ui, const std::string& t) { ui.FrageVorgabeJa(t, "Weidefehde"); }},
    };
    Markuppartie m;
    // Removes the handler set in the constructor, so that real message boxes open.
    m.p.ui.DialogSetzen({});
    const std::string text = std::string(BildName) + " lädt dich zu einem Spiel ein.";
    for (const Boxfall& f : faelle) {
        SCOPED_TRACE(f.wo);
        bool gesehen = false;
        // Must be queued before the box opens: `oeffnen` returns only once the box is closed, and
        // this runs inside the box's own event loop. The captured locals are therefore still
        // alive.
        QTimer::singleShot(0, &m.brett(), [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(w);
                if (!box || !box->isVisible()) continue;
                gesehen = true;
                EXPECT_EQ(box->text().toStdString(), text);
                // Exactly one label, the message, contains "<".
                EXPECT_EQ(LabelsSindKlartext(box, f.wo), 1);
                // Closes the box; otherwise `oeffnen` would wait forever.
                box->reject();
            }
        });
        f.oeffnen(m.p.ui, text);
        // Without this, a call that opened no box would pass unnoticed.
        EXPECT_TRUE(gesehen);
    }
    EXPECT_FALSE(m.draht.Beruehrt());
}

} // namespace
} // namespace weidefehde
