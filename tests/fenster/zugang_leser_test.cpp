// What a screen reader learns about the board through Qt's accessibility interfaces.
#include "anleitung.h"
#include "credits.h"
#include "ereignisfeld.h"
#include "gestartet.h"
#include "sieg.h"
#include "speed.h"
#include "spielerfarbe.h"
#include "zugang.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextEdit>
#include <QWindow>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace weidefehde {
namespace {

// Turns an element's accessible name into a std::string that gtest can print. A null interface
// yields a placeholder text, so a missing element fails the comparison with a readable message
// instead of crashing the test.
std::string Name(QAccessibleInterface* i) {
    return i ? i->text(QAccessible::Name).toStdString() : "<keine Schnittstelle>";
}

// Reads each field as a child of the board's interface, where the child index is the field number.
// A table of situations is checked for name, place and role, then the numbering of all fields,
// then one press through the action interface.
TEST(ZugangLeser, JedesFeldHatEinKindMitNamePlatzUndDruckaktion) {
    Gestartet g(1);
    TfmSpielfeld& b = g.brett();
    Spiel& s = g.p.spiel;
    QAccessibleInterface* brett = QAccessible::queryAccessibleInterface(&b);
    ASSERT_NE(brett, nullptr);
    // At least one child more than there are fields, because the die is a child of the board as
    // well (see WuerfelKind in a later test).
    ASSERT_GE(brett->childCount(), FeldAnzahl + 1);

    struct Fall {
        int feld;
        Farbwert belegung; // clBlack: as built
        const char* name;
    };
    // The rows run in order on one game, so their order matters: 99 and 61 are read as free first
    // and occupied by a later row. The value clGreen is spoken as orange.
    const Fall faelle[] = {
        {38, clBlack, "Feld 38: Sack mit Tiermehl"},
        {16, clBlack, "Feld 16: Kuhfladen"},
        {61, clBlack, "Feld 61: Ereignisfeld, frei"},
        {5, clBlack, "Feld 5: frei"},
        {115, clBlack, "Feld 115: Quarantäne, frei"},
        {99, clBlack, "Feld 99: Startfeld von Spieler 1, frei"},
        {0, clRed, "Feld 0: rote Kuh"},
        {99, clRed, "Feld 99: Startfeld von Spieler 1, rote Kuh"},
        {104, clBlue, "Feld 104: Startfeld von Spieler 2, blaue Kuh"},
        {112, clYellow, "Feld 112: Startfeld von Spieler 3, gelbe Kuh"},
        {108, clGreen, "Feld 108: Startfeld von Spieler 4, orange Kuh"},
        {61, clGreen, "Feld 61: Ereignisfeld, orange Kuh"},
        {120, clBlue, "Feld 120: Quarantäne, blaue Kuh"},
    };
    for (const Fall& f : faelle) {
        // clBlack serves as "leave the field alone", so such rows test what the fresh board holds.
        // Any other colour is set inside Aufruf, and the name is read right after it.
        if (f.belegung != clBlack) g.p.ui.Aufruf([&] { s.FeldBelegen(f.feld, f.belegung); });
        QAccessibleInterface* feld = brett->child(f.feld);
        ASSERT_NE(feld, nullptr) << f.feld;
        EXPECT_EQ(Name(feld), f.name);
        EXPECT_EQ(brett->indexOfChild(feld), f.feld);
        EXPECT_EQ(feld->parent(), brett);
        EXPECT_EQ(feld->role(), QAccessible::Button);
        const QRect platz = feld->rect();
        // The accessible rectangle is in screen coordinates, so the top left corner of the field's
        // area is mapped from the board to the screen, while the size stays 34 by 46.
        EXPECT_EQ(platz, QRect(b.mapToGlobal(b.Feldflaeche(f.feld).topLeft()), QSize(34, 46)));
        // Hit testing has to lead back to the same field. The comparison is between pointers, so
        // child and childAt must hand out the same interface object for a field, not a new one per
        // call.
        EXPECT_EQ(brett->childAt(platz.center().x(), platz.center().y()), feld) << f.feld;
    }
    // Every field has a name of its own.
    for (int n = 0; n < FeldAnzahl; ++n)
        EXPECT_EQ(Name(brett->child(n)).rfind("Feld " + std::to_string(n) + ": ", 0), 0u) << n;

    // The press action does what a click does: the own cow starts its targets blinking.
    g.AnnaMussZiehen();
    QAccessibleActionInterface* aktion = brett->child(100)->actionInterface();
    ASSERT_NE(aktion, nullptr);
    // The whole list is compared: press is the one action a field offers, and a second action
    // would fail here.
    EXPECT_EQ(aktion->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    aktion->doAction(QAccessibleActionInterface::pressAction());
    // Queued, like a button's press: the screen reader's call returns first.
    EXPECT_FALSE(s.zeitgeber(Zeitgeber::zgBlinker).aktiv);
    QCoreApplication::processEvents();
    EXPECT_TRUE(s.zeitgeber(Zeitgeber::zgBlinker).aktiv);
}

// What the screen reader is told as the game goes: one announcement for a
// computer's roll and move, one for a human's roll, its prompt and the cows
// that can move; the status bar holds them as notifications.
TEST(ZugangLeser, EinZugDesComputersUndEinWurfWerdenJeInEinemSatzGesagt) {
    Gestartet g(0);
    TfmSpielfeld& b = g.brett();
    Spiel& s = g.p.spiel;
    auto* sprecher = g.p.sprecher;
    ASSERT_NE(sprecher, nullptr);
    std::vector<std::string> gesagt;
    // Connected before the game is set up, so the list holds the announcements from the first turn
    // on, in the order they were made.
    QObject::connect(sprecher, &Sprecher::gesagt,
                     [&](const QString& t) { gesagt.push_back(t.toStdString()); });
    // A computer's move takes about 5 s; a loaded machine gets 30.
    auto Gesagt = [&](const std::string& anfang) {
        // 1500 rounds of 20 ms make the 30 s. Each round searches the list from its start, so a
        // sentence that was already said is found at once. The wait runs the event loop, without
        // which the game's timers would stand still.
        for (int i = 0; i < 1500; ++i) {
            for (const std::string& t : gesagt)
                if (t.rfind(anfang, 0) == 0) return t;
            QTest::qWait(20);
        }
        // The empty string means that the time ran out. It matches none of the patterns below, so
        // a timeout shows up as a failed expectation.
        return std::string();
    };
    g.p.ui.Aufruf([&] {
        s.Neustart();
        s.Spielmodus_ = Spielmodus::Spiel;
        s.Spieler[0] = {.Name = "Anna", .Farbe = clRed, .Typ = 'm'};
        s.Spieler[1] = {.Name = "Bert", .Farbe = clBlue, .Typ = 'c'};
        s.SpielerZahl = 2;
        s.KueheAufstellen(clRed, clBlue, 0, 0);
        // Anna is entered as the current player so that NaechsterZug passes the turn on to Bert.
        // The computer's move is therefore the first thing to wait for.
        s.aktSpieler = 0;
        s.Augenzahl = 1;
        s.NaechsterZug();
    });
    const std::string bert = Gesagt("Bert hat eine ");
    EXPECT_TRUE(QString::fromStdString(bert).contains(
        QRegularExpression(QStringLiteral("^Bert hat eine \\d gewürfelt\\. Bert zieht vo[nm] "))))
        << bert;
    // The status of a roll still under way must not be announced by itself; the roll is told only
    // together with its result.
    for (const std::string& t : gesagt) EXPECT_EQ(t.find(" würfelt."), std::string::npos) << t;

    // Waiting for the prompt makes sure that it is Anna's turn before the roll is clicked. The
    // assertion ends the test if the prompt never comes.
    ASSERT_FALSE(Gesagt("Anna, bitte würfeln!").empty());
    g.p.ui.Aufruf([&] { s.bsWuerfelnClick(); });
    const std::string anna = Gesagt("Anna hat eine ");
    EXPECT_TRUE(QString::fromStdString(anna).contains(QRegularExpression(QStringLiteral(
        "^Anna hat eine \\d gewürfelt\\. Anna, mit welcher Kuh möchtest du ziehen\\? "
        "Ziehen k(ann|önnen) die Kühe? auf Feld \\d+"))))
        << anna;

    // The announcements live in the status bar, as notifications.
    QAccessibleInterface* status = QAccessible::queryAccessibleInterface(b.bfStatus);
    EXPECT_EQ(status->role(), QAccessible::StatusBar);
    // Several announcements have been made by now, yet there is exactly one child: the status bar
    // keeps the latest sentence, not a history.
    ASSERT_EQ(status->childCount(), 1);
    EXPECT_EQ(status->child(0)->role(), QAccessible::Notification);
    EXPECT_EQ(status->child(0)->text(QAccessible::Name).toStdString(), gesagt.back());
}

TEST(ZugangLeser, StatusUndWuerfelSagenWasDasBrettZeigt) {
    Gestartet g(1);
    TfmSpielfeld& b = g.brett();
    Spiel& s = g.p.spiel;
    QAccessibleInterface* brett = QAccessible::queryAccessibleInterface(&b);
    QAccessibleInterface* status = QAccessible::queryAccessibleInterface(b.bfStatus);
    QAccessibleInterface* wuerfel = brett->child(WuerfelKind);
    ASSERT_NE(wuerfel, nullptr);
    EXPECT_EQ(Name(wuerfel), "Würfel: leer");
    EXPECT_EQ(Name(status), s.anzeige.bfStatus);

    // Qt passes events on only to a running screen reader; the board says what it told.
    std::vector<std::string> angesagt;
    QObject::connect(&b, &TfmSpielfeld::angesagt,
                     [&](const QString& n) { angesagt.push_back(n.toStdString()); });
    // Counts exact matches since the list was last cleared, so a text told twice is seen as 2 and
    // not just as present.
    auto Mal = [&](const std::string& n) {
        return std::count(angesagt.begin(), angesagt.end(), n);
    };
    const struct {
        int augen;
        const char* status;
        const char* wuerfel;
    } faelle[] = {{4, "Anna hat eine 4 gewürfelt.", "Würfel: 4"},
                  {6, "Bert hat eine 6 gewürfelt.", "Würfel: 6"},
                  {0, "Anna ist am Zug.", "Würfel: leer"}};
    for (const auto& f : faelle) {
        // Cleared for every row, so the counts below belong to the one Aufruf that follows. Die
        // and status change together in it, and each must be told exactly once.
        angesagt.clear();
        g.p.ui.Aufruf([&] {
            s.AugenZeigen(f.augen);
            s.anzeige.bfStatus = f.status;
        });
        EXPECT_EQ(Name(status), f.status);
        EXPECT_EQ(Name(wuerfel), f.wuerfel);
        EXPECT_EQ(Mal(f.status), 1) << "each new status is told once";
        EXPECT_EQ(Mal(f.wuerfel), 1) << "the die is told with its result";
    }
    // Nothing changed, nothing told.
    angesagt.clear();
    g.p.ui.Aufruf([] {});
    EXPECT_TRUE(angesagt.empty());
    // A rolling die is told only when it stops.
    g.p.ui.Aufruf([&] {
        // While zgWuerfel runs, the die's name follows the value at once but the announcement is
        // held back. Stopping the timer releases it, once, with the 2 that is showing then.
        s.Starten(Zeitgeber::zgWuerfel);
        s.AugenZeigen(2);
    });
    EXPECT_EQ(Mal("Würfel: 2"), 0);
    EXPECT_EQ(Name(wuerfel), "Würfel: 2");
    g.p.ui.Aufruf([&] { s.Stoppen(Zeitgeber::zgWuerfel); });
    EXPECT_EQ(Mal("Würfel: 2"), 1);
}

TEST(ZugangLeser, JedesBedienelementJedesFenstersHatEinenNamen) {
    Gestartet g(1);
    const std::vector<QWidget*> fenster{g.p.fmStart.get(),
                                        g.p.fmSpielfeld.get(),
                                        static_cast<QWidget*>(g.p.fmSpielerfarbe),
                                        static_cast<QWidget*>(g.p.fmSieg),
                                        static_cast<QWidget*>(g.p.fmAnleitung),
                                        static_cast<QWidget*>(g.p.fmEreignisfeld),
                                        static_cast<QWidget*>(g.p.fmCredits),
                                        static_cast<QWidget*>(g.p.fmSpeed)};
    int geprueft = 0;
    for (QWidget* f : fenster) {
        for (QWidget* w : f->findChildren<QWidget*>()) {
            // findChildren descends the whole tree and also returns windows that have f as parent.
            // Only direct children that are not windows themselves pass.
            if (w->window() != f || w->parentWidget() != f) continue; // inner parts of composites
            auto* l = qobject_cast<QLabel*>(w);
            // Labels are named by their text; an empty label has nothing to say yet.
            if (l && l->text().isEmpty() && l->pixmap().isNull()) continue;
            if (l && !l->pixmap().isNull() && l->text().isEmpty()) continue; // card halves: below
            QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
            ASSERT_NE(i, nullptr);
            EXPECT_FALSE(i->text(QAccessible::Name).isEmpty())
                << f->objectName().toStdString() << " / " << w->metaObject()->className() << " "
                << w->objectName().toStdString();
            ++geprueft;
        }
    }
    // Guards against an empty success: if the filters above skipped nearly everything, no name
    // would be checked and the loop would still pass.
    EXPECT_GT(geprueft, 60);
}

TEST(ZugangLeser, ZieleHeissenZielSolangeSieBlinkenUndJedeAenderungKommtEinmal) {
    Gestartet g(1);
    TfmSpielfeld& b = g.brett();
    Spiel& s = g.p.spiel;
    QAccessibleInterface* brett = QAccessible::queryAccessibleInterface(&b);
    g.AnnaMussZiehen();
    g.p.ui.Aufruf([&] {
        s.AugenZeigen(3);
        s.FeldBelegen(2, clBlue); // an enemy cow on a target: the move would kick it out
    });
    std::map<std::string, int> angesagt;
    QObject::connect(&b, &TfmSpielfeld::angesagt,
                     [&](const QString& n) { ++angesagt[n.toStdString()]; });
    g.p.ui.Aufruf([] {}); // the board learns the names as they are, and tells nothing
    EXPECT_TRUE(angesagt.empty());

    b.FeldDruecken(100); // Anna's cow with a 3: 100 -> 0 -> 1 -> 2, or 0 -> 11 -> 22
    // Collected in ascending field order, which the comparison with {2, 22} relies on.
    const std::vector<int> ziele = [&] {
        std::vector<int> z;
        for (int n = 0; n < FeldAnzahl; ++n)
            if (IstZiel(s, n)) z.push_back(n);
        return z;
    }();
    ASSERT_EQ(ziele, (std::vector<int>{2, 22}));
    std::map<int, std::string> namen;
    for (int n : ziele) namen[n] = Name(brett->child(n));
    for (const auto& [n, name] : namen) {
        // A target with an enemy cow keeps the cow in its name, so the listener knows what would
        // be kicked out. On a free target the word "Ziel" takes the place of "frei".
        const std::string soll = n == 2 ? "Feld 2: Ziel, blaue Kuh" : "Feld 22: Ziel";
        EXPECT_EQ(name, soll);
    }
    EXPECT_EQ(Name(brett->child(100)), "Feld 100: Startfeld von Spieler 1, rote Kuh, gewählt");
    EXPECT_EQ(b.bfStatus->accessibleDescription(), "Gewürfelt: 3. Gewählte Kuh: Feld 100.");

    // Five ticks: the targets blink, and their names stand still.
    for (int tick = 0; tick < 5; ++tick) {
        g.p.ui.Aufruf([&] { s.tick(Zeitgeber::zgBlinker); });
        for (const auto& [n, name] : namen) EXPECT_EQ(Name(brett->child(n)), name) << tick;
    }
    // Shows that the display really differs from the true occupation at this moment. Otherwise the
    // steady names above would prove nothing about blinking.
    EXPECT_NE(s.Belegung(ziele.front()), WahreBelegung(s, ziele.front())) << "mid-blink";
    // One announcement per target, made when it became one. Five ticks without a change of name
    // add none.
    for (const auto& [n, name] : namen) EXPECT_EQ(angesagt[name], 1) << name;
    EXPECT_EQ(angesagt["Wohin möchtest du deine Kuh setzen?"], 1);

    // The choice ends the marks: the free target gets the cow, the others are free again.
    const int frei = 22;
    b.FeldDruecken(frei);
    EXPECT_EQ(Name(brett->child(2)), "Feld 2: blaue Kuh") << "before the closing tick too";
    g.p.ui.Aufruf([&] { s.tick(Zeitgeber::zgBlinker); });
    for (int n : ziele) EXPECT_FALSE(IstZiel(s, n));
    EXPECT_EQ(Name(brett->child(frei)), "Feld " + std::to_string(frei) + ": rote Kuh");
    EXPECT_EQ(Name(brett->child(2)), "Feld 2: blaue Kuh");
    // Told once, when the field stopped being a target. The closing tick must not repeat it.
    EXPECT_EQ(angesagt["Feld 2: blaue Kuh"], 1);
    EXPECT_EQ(Name(brett->child(100)), "Feld 100: Startfeld von Spieler 1, frei");
    EXPECT_EQ(angesagt["Feld " + std::to_string(frei) + ": rote Kuh"], 1);
}

// A screen reader's press, and the events that carry it out.
void Druecken(QAccessibleInterface* i) {
    // The element must have an action interface; it is not checked here. Presses may be queued, so
    // the events are processed before the caller looks at the result.
    i->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::processEvents();
}

TEST(ZugangLeser, DerTippSagtKuhUndZielSolangeErBlinkt) {
    Gestartet g(1);
    TfmSpielfeld& b = g.brett();
    Spiel& s = g.p.spiel;
    QAccessibleInterface* brett = QAccessible::queryAccessibleInterface(&b);
    g.AnnaMussZiehen();
    g.p.ui.Aufruf([&] {
        s.Fladensuche();
        s.ZieleBerechnen();
        s.anzeige.bsTipp = true;
    });
    g.p.ui.Aufruf([&] { s.bsTippClick(); });
    ASSERT_TRUE(s.zeitgeber(Zeitgeber::zgPCBlink).aktiv);
    // Which cow and target the hint picks is not fixed by the test, so both are read from the game
    // once and the expected names are built from them.
    const int kuh = s.Zugstart;
    const int ziel = s.Zugziel;
    // The names are checked before each tick, that is after 0, 1, 2 and 3 ticks. The fourth tick
    // ends the loop and the fifth, below, ends the hint.
    for (int tick = 0; tick < 4; ++tick) {
        EXPECT_EQ(Name(brett->child(kuh)), "Feld " + std::to_string(kuh) +
                                               ": Startfeld von Spieler 1, rote Kuh, Tipp: mit "
                                               "dieser Kuh")
            << tick;
        EXPECT_EQ(Name(brett->child(ziel)),
                  "Feld " + std::to_string(ziel) + ": frei, Tipp: hierher")
            << tick;
        g.p.ui.Aufruf([&] { s.tick(Zeitgeber::zgPCBlink); });
    }
    g.p.ui.Aufruf([&] { s.tick(Zeitgeber::zgPCBlink); });
    EXPECT_EQ(s.Modus_, Modus::Startstein) << "the hint moved nothing";
    EXPECT_EQ(Name(brett->child(ziel)), "Feld " + std::to_string(ziel) + ": frei");
}

TEST(ZugangLeser, SetupKueheSindAuswahlknoepfeUndDerNameAusDerSchnittstelleZaehlt) {
    Gestartet g(1);
    Spiel& s = g.p.spiel;
    g.p.ui.Aufruf([&] { s.bsNeue_SpielClick(); });
    TfmSpielerfarbe* setup = g.p.fmSpielerfarbe;
    ASSERT_NE(setup, nullptr);
    QAccessibleInterface* rot = QAccessible::queryAccessibleInterface(setup->imgRot);
    QAccessibleInterface* blau = QAccessible::queryAccessibleInterface(setup->imgBlau);
    ASSERT_TRUE(rot && blau);
    EXPECT_EQ(rot->role(), QAccessible::RadioButton);
    EXPECT_TRUE(rot->state().checkable);
    EXPECT_FALSE(rot->state().checked);
    ASSERT_NE(rot->actionInterface(), nullptr);
    EXPECT_TRUE(
        rot->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));

    // The name as a screen reader sets it, then a colour: the name stays.
    QAccessibleInterface* name = QAccessible::queryAccessibleInterface(setup->tfName);
    ASSERT_NE(name, nullptr);
    // The name is entered without key events: through the editable text interface if the field
    // offers one, replacing everything from 0 to the current length, otherwise as the element's
    // value.
    if (QAccessibleEditableTextInterface* e = name->editableTextInterface())
        e->replaceText(0, static_cast<int>(setup->tfName->text().size()), QStringLiteral("Anna"));
    else
        name->setText(QAccessible::Value, QStringLiteral("Anna"));
    // The text must have reached the game's own state, because choosing a colour next refreshes
    // the window and would otherwise lose the name.
    EXPECT_EQ(s.anzeige.setup.tfName, "Anna");
    EXPECT_TRUE(setup->bsWeiter->isEnabled());
    Druecken(rot);
    EXPECT_EQ(s.Farbwahl, "ROT");
    EXPECT_EQ(setup->tfName->text(), "Anna");
    EXPECT_TRUE(rot->state().checked);
    EXPECT_FALSE(blau->state().checked);
    Druecken(blau);
    EXPECT_FALSE(rot->state().checked);
    EXPECT_TRUE(blau->state().checked);
    // Back to red, so that Anna is entered with red and the checks for a taken colour below apply
    // to it.
    Druecken(rot);

    QAccessibleInterface* weiter = QAccessible::queryAccessibleInterface(setup->bsWeiter);
    weiter->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // A button pressed this way shows itself pressed for a moment, then clicks.
    for (int i = 0; i < 50 && s.SpielerZahl == 0; ++i) QTest::qWait(20);
    ASSERT_EQ(s.SpielerZahl, 1);
    EXPECT_EQ(s.Spieler[0].Name, "Anna");
    // Red is taken now: unavailable, and pressing it does nothing.
    EXPECT_TRUE(rot->state().disabled);
    EXPECT_EQ(rot->text(QAccessible::Description), "vergeben");
    Druecken(rot);
    // The press on the taken colour leaves the choice at "WEIß" and does not turn it into "ROT".
    EXPECT_EQ(s.Farbwahl, "WEIß");
}

TEST(ZugangLeser, SpielertypAusDerSchnittstelleErreichtDasSpiel) {
    Gestartet g(1);
    Spiel& s = g.p.spiel;
    g.p.ui.Aufruf([&] { s.bsNeue_SpielClick(); });
    TfmSpielerfarbe* setup = g.p.fmSpielerfarbe;
    ASSERT_NE(setup, nullptr);
    // A screen reader offers a radio button's toggle action, which does not click.
    const auto umschalten = [](QWidget* w) {
        // A failed assertion in here leaves only the lambda, not the test. The checks after each
        // call then report that the switch did not happen.
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
        ASSERT_TRUE(i && i->actionInterface());
        ASSERT_TRUE(i->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::toggleAction()));
        i->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    };
    // The human must be preselected, or switching to the computer would not be a change and the
    // next check would prove nothing.
    ASSERT_TRUE(s.anzeige.setup.ofMensch);
    umschalten(setup->ofComputer);
    EXPECT_FALSE(s.anzeige.setup.ofMensch);
    EXPECT_TRUE(setup->ofComputer->isChecked());
    umschalten(setup->ofMensch);
    EXPECT_TRUE(s.anzeige.setup.ofMensch);
    EXPECT_TRUE(setup->ofMensch->isChecked());
    EXPECT_FALSE(setup->ofComputer->isChecked());
}

TEST(ZugangLeser, NebenfensterSindDialogeUndVomStartbildBleibtNichts) {
    Gestartet g(1);
    // The list type is spelled out because the windows have different pointer types, from which a
    // braced list could not deduce a common one.
    for (QWidget* w :
         std::initializer_list<QWidget*>{g.p.fmSpielerfarbe, g.p.fmSieg, g.p.fmAnleitung,
                                         g.p.fmEreignisfeld, g.p.fmCredits, g.p.fmSpeed}) {
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
        ASSERT_NE(i, nullptr);
        EXPECT_EQ(i->role(), QAccessible::Dialog) << w->windowTitle().toStdString();
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&g.brett())->role(), QAccessible::Window);
    // The splash has handed over: its window is gone from the application's windows.
    EXPECT_FALSE(g.p.fmStart->isVisible());
    // Hiding a widget normally keeps its native window alive. A null handle shows that it was
    // destroyed, so it cannot linger in the application's window list.
    EXPECT_EQ(g.p.fmStart->windowHandle(), nullptr);
    for (QWindow* w : QGuiApplication::topLevelWindows())
        EXPECT_NE(w->title(), QStringLiteral("Rinderwutgame"));
}

} // namespace
} // namespace weidefehde
