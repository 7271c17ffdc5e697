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
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace weidefehde {
namespace {

std::string Name(QAccessibleInterface* i) {
    return i ? i->text(QAccessible::Name).toStdString() : "<keine Schnittstelle>";
}

TEST(ZugangLeser, JedesFeldHatEinKindMitNamePlatzUndDruckaktion) {
    Gestartet g(1);
    TfmSpielfeld& b = g.brett();
    Spiel& s = g.p.spiel;
    QAccessibleInterface* brett = QAccessible::queryAccessibleInterface(&b);
    ASSERT_NE(brett, nullptr);
    ASSERT_GE(brett->childCount(), FeldAnzahl + 1);

    struct Fall {
        int feld;
        Farbwert belegung; // clBlack: as built
        const char* name;
    };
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
        if (f.belegung != clBlack) g.p.ui.Aufruf([&] { s.FeldBelegen(f.feld, f.belegung); });
        QAccessibleInterface* feld = brett->child(f.feld);
        ASSERT_NE(feld, nullptr) << f.feld;
        EXPECT_EQ(Name(feld), f.name);
        EXPECT_EQ(brett->indexOfChild(feld), f.feld);
        EXPECT_EQ(feld->parent(), brett);
        EXPECT_EQ(feld->role(), QAccessible::Button);
        const QRect platz = feld->rect();
        EXPECT_EQ(platz, QRect(b.mapToGlobal(b.Feldflaeche(f.feld).topLeft()), QSize(34, 46)));
        EXPECT_EQ(brett->childAt(platz.center().x(), platz.center().y()), feld) << f.feld;
    }
    // Every field has a name of its own.
    for (int n = 0; n < FeldAnzahl; ++n)
        EXPECT_EQ(Name(brett->child(n)).rfind("Feld " + std::to_string(n) + ": ", 0), 0u) << n;

    // The press action does what a click does: the own cow starts its targets blinking.
    g.AnnaMussZiehen();
    QAccessibleActionInterface* aktion = brett->child(100)->actionInterface();
    ASSERT_NE(aktion, nullptr);
    EXPECT_EQ(aktion->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    aktion->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(s.zeitgeber(Zeitgeber::zgBlinker).aktiv);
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
    EXPECT_GT(geprueft, 60);
}

} // namespace
} // namespace weidefehde
