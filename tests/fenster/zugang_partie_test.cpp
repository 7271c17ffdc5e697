// A whole game between a human and a computer, played by key events alone:
// from "Neues Spiel" through the setup, the roll-off, moves with kick-outs, a
// cow pat and an event card, to the victory window.
#include "ereignisfeld.h"
#include "gestartet.h"
#include "sieg.h"
#include "spielerfarbe.h"
#include "zugang.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace weidefehde {
namespace {

using Z = Zeitgeber;

// The program with the test as its clock: the Qt timers never fire, the test
// runs the board timers in the order in which they fall due.
struct Tastenpartie : Gestartet {
    Tastenpartie() : Gestartet(0) {
        for (QTimer* t : p.ui.findChildren<QTimer*>()) t->blockSignals(true);
        // Message boxes are answered as a player would: OK, and "Nein" to kicking out his own cow.
        p.ui.DialogSetzen([this](std::string_view text, std::string_view, bool frage) {
            meldungen.emplace_back(text);
            return !frage;
        });
        p.spiel.Zufall.Saeen(11);
        faellig_.fill(-1);
    }

    Spiel& s() { return p.spiel; }
    QWidget* Fokus() const { return QApplication::focusWidget(); }

    void Aktivieren(QWidget* fenster) {
        fenster->activateWindow();
        QApplication::setActiveWindow(fenster);
        QCoreApplication::processEvents();
    }

    void Taste(Qt::Key k) {
        ASSERT_NE(Fokus(), nullptr);
        QTest::keyClick(Fokus(), k);
    }

    // The keys that lead the focus mark from where it is to field `ziel`, found
    // as a player finds them: by looking where each arrow leads.
    std::vector<Qt::Key> Weg(int ziel) {
        const std::array<std::pair<Pfeil, Qt::Key>, 4> pfeile{{{Pfeil::Links, Qt::Key_Left},
                                                               {Pfeil::Rechts, Qt::Key_Right},
                                                               {Pfeil::Hoch, Qt::Key_Up},
                                                               {Pfeil::Runter, Qt::Key_Down}}};
        const int start = brett().FokusFeld();
        std::map<int, std::pair<int, Qt::Key>> vorher{{start, {-1, Qt::Key_unknown}}};
        std::deque<int> offen{start};
        while (!offen.empty() && !vorher.count(ziel)) {
            const int f = offen.front();
            offen.pop_front();
            for (auto [pfeil, taste] : pfeile) {
                const int n = FeldInRichtung(s(), f, pfeil);
                if (vorher.emplace(n, std::pair{f, taste}).second) offen.push_back(n);
            }
        }
        std::vector<Qt::Key> weg;
        if (!vorher.count(ziel)) return weg;
        for (int f = ziel; f != start; f = vorher[f].first)
            weg.insert(weg.begin(), vorher[f].second);
        return weg;
    }

    // Moves the mark to field n with the arrow keys and presses Enter there.
    void FeldDruecken(int n) {
        ASSERT_EQ(Fokus(), brett().Weide()) << "the pasture has the keyboard";
        for (Qt::Key k : Weg(n)) Taste(k);
        ASSERT_EQ(brett().FokusFeld(), n);
        Taste(Qt::Key_Return);
    }

    // ---- the clock ---------------------------------------------------------
    static bool Animation(Z z) {
        return z != Z::zgDemo && z != Z::zgSchrift && z != Z::zgBlinker && z != Z::zgFies;
    }
    bool Laeuft(Z z) { return s().zeitgeber(z).aktiv; }
    bool WartetAufEingabe() {
        if (p.fmSieg && p.fmSieg->isVisible()) return true;
        for (int i = 0; i < ZeitgeberAnzahl; ++i)
            if (Animation(static_cast<Z>(i)) && Laeuft(static_cast<Z>(i))) return false;
        if (Laeuft(Z::zgBlinker)) return s().Modus_ == Modus::Zielzug;
        return true;
    }
    // Runs due timers until the game waits for the human (or for nothing at all).
    void Laufen() {
        for (int schritt = 0; schritt < 5000 && !WartetAufEingabe(); ++schritt) {
            int naechster = -1;
            for (int i = 0; i < ZeitgeberAnzahl; ++i) {
                const Z z = static_cast<Z>(i);
                if (z == Z::zgDemo || z == Z::zgSchrift || !Laeuft(z)) {
                    faellig_[i] = -1;
                    continue;
                }
                if (faellig_[i] < 0 || intervall_[i] != s().zeitgeber(z).intervall)
                    faellig_[i] = jetzt_ + s().zeitgeber(z).intervall;
                intervall_[i] = s().zeitgeber(z).intervall;
                if (naechster < 0 || faellig_[i] < faellig_[naechster]) naechster = i;
            }
            if (naechster < 0) return;
            const Z z = static_cast<Z>(naechster);
            jetzt_ = faellig_[naechster];
            faellig_[naechster] = jetzt_ + intervall_[naechster];
            if (z == Z::zgWuerfel && !wurfErzwungen_) {
                WurfErzwingen(Wurfwahl());
                wurfErzwungen_ = true;
            }
            p.ui.Aufruf([&] { s().tick(z); });
            if (!Laeuft(Z::zgWuerfel)) wurfErzwungen_ = false;
        }
    }

    // ---- chance ------------------------------------------------------------
    // Forces the faces of the roll that starts now so that it ends on `augen`.
    void WurfErzwingen(int augen) {
        const int faces = s().zeitgeber(Z::zgWuerfel).intervall >= 100 ? 6 : 10;
        int vorher = s().Wurfanzeige;
        for (int i = 1; i < faces; ++i) {
            int v = 1;
            while (v == vorher || v == augen) ++v;
            s().Zufall.Erzwingen(v - 1);
            vorher = v;
        }
        s().Zufall.Erzwingen(augen - 1);
    }

    // Anna's best move for each face: the target, the cow, and how much it is worth to the test.
    struct Zug {
        int augen = 0, kuh = -1, ziel = -1, wert = -1;
    };
    // What a target is worth: first one of each kind the game must show, then the sack, then
    // progress.
    int Wert(int ziel) {
        const Farbwert da = s().Belegung(ziel);
        const bool allesGezeigt = rausgeworfen && fladen && ereignis;
        if (ziel == Sack) return allesGezeigt ? 100000 : 0;
        if (da == s().Spieler[0].Farbe) return -1; // no self-kick questions
        if (!rausgeworfen && da == s().Spieler[1].Farbe) return 50000;
        if (!fladen && da == clWhite) return 40000;
        if (!ereignis && ziel == Ereignisfeld) return 30000;
        return s().Abstand(ziel);
    }
    Zug BesterZug(int nurAugen = 0) {
        s().ZieleBerechnen();
        Zug bester;
        for (int augen = 1; augen <= 6; ++augen) {
            if (nurAugen > 0 && augen != nurAugen) continue;
            for (const auto& kuh : s().Zielfelder) {
                const auto& ziele = kuh[static_cast<std::size_t>(augen)];
                for (std::size_t j = 0; j < ziele.size() && ziele[j] != -1; ++j) {
                    const int w = Wert(ziele[j]);
                    if (w > bester.wert) bester = {augen, kuh[0][0], ziele[j], w};
                }
            }
        }
        return bester;
    }
    // The face of the roll that starts: Anna's best, and for Bert one that cannot reach the sack.
    int Wurfwahl() {
        if (s().Spielmodus_ == Spielmodus::Vorbereiten) return s().aktSpieler == 0 ? 6 : 2;
        if (s().aktSpieler == 0) {
            geplant_ = BesterZug();
            return geplant_.wert >= 0 ? geplant_.augen : 1;
        }
        s().ZieleBerechnen();
        for (int augen : {3, 2, 4, 1, 5}) {
            bool sack = false;
            for (const auto& kuh : s().Zielfelder)
                for (int z : kuh[static_cast<std::size_t>(augen)]) sack = sack || z == Sack;
            if (!sack) return augen;
        }
        return 1;
    }

    // A field where a cow pat may go: free, inside the frame, not the event field.
    int Fladenplatz() {
        for (int n = 12; n <= 86; ++n)
            if (s().Belegung(n) == clBlack && !s().AmRand(n) && n != Ereignisfeld) return n;
        return -1;
    }

    std::vector<std::string> meldungen;
    bool rausgeworfen = false, fladen = false, ereignis = false;
    Zug geplant_;
    long jetzt_ = 0;
    std::array<long, ZeitgeberAnzahl> faellig_{};
    std::array<int, ZeitgeberAnzahl> intervall_{};
    bool wurfErzwungen_ = false;
};

TEST(ZugangPartie, EinGanzesSpielGegenDenComputerAllesMitDerTastatur) {
    Tastenpartie t;
    TfmSpielfeld& b = t.brett();
    Spiel& s = t.s();
    t.Aktivieren(&b);

    // "Neues Spiel" is the first stop of the Tab chain.
    for (int i = 0; i < 10 && t.Fokus() != b.bsNeue_Spiel; ++i) t.Taste(Qt::Key_Tab);
    ASSERT_EQ(t.Fokus(), b.bsNeue_Spiel);
    t.Taste(Qt::Key_Space);
    TfmSpielerfarbe* setup = t.p.fmSpielerfarbe;
    ASSERT_TRUE(setup && setup->isVisible());
    t.Aktivieren(setup);

    // Anna, red, human; then Bert, blue, computer (the default for a second player).
    auto Spieler = [&](const char* name, QWidget* kuh, QPushButton* knopf) {
        ASSERT_EQ(t.Fokus(), setup->tfName);
        QTest::keyClicks(setup->tfName, name);
        for (int i = 0; i < 10 && t.Fokus() != kuh; ++i) t.Taste(Qt::Key_Tab);
        ASSERT_EQ(t.Fokus(), kuh);
        t.Taste(Qt::Key_Space);
        for (int i = 0; i < 10 && t.Fokus() != knopf; ++i) t.Taste(Qt::Key_Tab);
        ASSERT_EQ(t.Fokus(), knopf);
        t.Taste(Qt::Key_Space);
    };
    Spieler("Anna", setup->imgRot, setup->bsWeiter);
    ASSERT_EQ(s.SpielerZahl, 1);
    Spieler("Bert", setup->imgBlau, setup->bfStarten);
    ASSERT_FALSE(setup->isVisible());
    ASSERT_EQ(s.SpielerZahl, 2);
    EXPECT_EQ(s.Spieler[0].Name, "Anna");
    EXPECT_EQ(s.Spieler[0].Typ, 'm');
    EXPECT_EQ(s.Spieler[1].Farbe, clBlue);
    EXPECT_EQ(s.Spieler[1].Typ, 'c');
    t.Aktivieren(&b);

    int zuege = 0, gewuerfelt = 0;
    for (int runde = 0; runde < 400 && !(t.p.fmSieg && t.p.fmSieg->isVisible()); ++runde) {
        t.Laufen();
        if (t.p.fmSieg && t.p.fmSieg->isVisible()) break;
        ASSERT_TRUE(s.AktiverGueltig());
        ASSERT_EQ(s.Spieler[static_cast<std::size_t>(s.aktSpieler)].Typ, 'm') << runde;
        if (s.anzeige.bsWuerfeln) {
            // The roll-off and every turn of Anna's start on "Würfeln".
            ASSERT_EQ(t.Fokus(), b.bsWuerfeln) << runde;
            t.Taste(Qt::Key_Space);
            ++gewuerfelt;
            // The keyboard stays where the next choice is made, never on "Speed".
            ASSERT_EQ(t.Fokus(), b.Weide()) << runde;
            continue;
        }
        switch (s.Modus_) {
        case Modus::Startstein: {
            t.geplant_ = t.BesterZug(s.Augenzahl);
            ASSERT_GE(t.geplant_.kuh, 0) << runde;
            // The mark waits on one of Anna's cows.
            EXPECT_EQ(s.Belegung(b.FokusFeld()), s.Spieler[0].Farbe);
            const int ziel = t.geplant_.ziel;
            const Farbwert da = s.Belegung(ziel);
            t.FeldDruecken(t.geplant_.kuh);
            t.Laufen(); // the first blink tick makes the targets choosable
            ASSERT_EQ(s.Modus_, Modus::Zielzug);
            EXPECT_TRUE(IstZiel(s, ziel));
            if (ziel == Ereignisfeld) {
                // The card is modal: a nested loop waits for its OK, given by Enter.
                s.Zufall.Erzwingen(7); // one cow pat to place
                QTimer::singleShot(0, [&t] {
                    ASSERT_TRUE(t.p.fmEreignisfeld->isVisible());
                    t.Aktivieren(t.p.fmEreignisfeld);
                    t.Taste(Qt::Key_Return);
                });
            }
            t.FeldDruecken(ziel);
            ++zuege;
            if (da == s.Spieler[1].Farbe) t.rausgeworfen = true;
            if (da == clWhite) t.fladen = true;
            if (ziel == Ereignisfeld) {
                t.ereignis = true;
                t.Aktivieren(&b);
            }
            t.geplant_ = {};
            break;
        }
        case Modus::Sperrstein:
        case Modus::Fladen: {
            const int platz = t.Fladenplatz();
            ASSERT_GE(platz, 0);
            t.FeldDruecken(platz);
            EXPECT_EQ(s.Belegung(platz), clWhite);
            break;
        }
        case Modus::Wegnehmen: {
            int fladen = -1;
            for (int n = 0; n < FeldAnzahl && fladen < 0; ++n)
                if (s.Belegung(n) == clWhite) fladen = n;
            t.FeldDruecken(fladen);
            break;
        }
        case Modus::BULL: {
            int kuh = -1;
            for (int n = 0; n <= 114 && kuh < 0; ++n)
                if (s.Belegung(n) == s.Spieler[1].Farbe) kuh = n;
            t.FeldDruecken(kuh);
            break;
        }
        default: FAIL() << "waiting in " << Wort(s.Modus_) << " at round " << runde;
        }
        if (::testing::Test::HasFatalFailure()) return;
    }

    ASSERT_TRUE(t.p.fmSieg && t.p.fmSieg->isVisible()) << "no victory";
    EXPECT_EQ(s.anzeige.sieg.bfName, "Anna");
    EXPECT_EQ(s.Belegung(Sack), s.Spieler[0].Farbe);
    EXPECT_TRUE(t.rausgeworfen && t.fladen && t.ereignis);
    EXPECT_GE(s.Spieler[0].Rauswuerfe, 1);
    EXPECT_GE(s.Spieler[1].Deaths, 1);
    EXPECT_GE(s.Spieler[0].Steine, 2) << "the pat landed on and the pat of the event card";
    EXPECT_GE(s.Spieler[0].Ereignisse, 1);
    EXPECT_GT(zuege, 5);
    EXPECT_GT(gewuerfelt, zuege - 1);
    // The victory window closes by keyboard too.
    t.Aktivieren(t.p.fmSieg);
    for (int i = 0; i < 10 && t.Fokus() != t.p.fmSieg->bsClose; ++i) t.Taste(Qt::Key_Tab);
    ASSERT_EQ(t.Fokus(), t.p.fmSieg->bsClose);
    t.Taste(Qt::Key_Space);
    EXPECT_FALSE(t.p.fmSieg->isVisible());
}

} // namespace
} // namespace weidefehde
