// Two whole programs in one process, each with its own account on a private
// Prosody: the host sets up a game with a seat "im Netz", the invited player
// says yes, and both play it through their windows.
#include "../../fenster/gestartet.h"
#include "brett.h"
#include "mitspieler.h"
#include "netzanbindung.h"
#include "spielerfarbe.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace weidefehde {
namespace {

constexpr int Frist = 30000;

// The private server, as long as the test runs.
struct Server {
    Server() {
        prozess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        prozess.start(QStringLiteral("/usr/bin/python3"),
                      {QStringLiteral(WEIDEFEHDE_QUELLEN "/tests/netz/fenster/prosody_dienst.py"),
                       ordner.path(), QStringLiteral("anna:anna-geheim"),
                       QStringLiteral("bert:bert-geheim")});
        if (!prozess.waitForReadyRead(Frist)) return;
        const QStringList teile = QString::fromUtf8(prozess.readLine()).trimmed().split(' ');
        if (teile.size() != 3) return;
        port = static_cast<unsigned short>(teile[0].toInt());
        ca = teile[1];
    }
    ~Server() {
        prozess.closeWriteChannel();
        if (!prozess.waitForFinished(10000)) prozess.kill();
    }
    netz::Konto Konto(const char* name, const char* passwort) const {
        netz::Konto k;
        k.jid = std::string(name) + "@weide.test";
        k.passwort = passwort;
        k.server = "127.0.0.1";
        k.port = port;
        k.ca = ca.toStdString();
        return k;
    }
    bool Befehl(const char* befehl) {
        prozess.write(QByteArray(befehl) + '\n');
        return prozess.waitForReadyRead(Frist) && prozess.readLine().trimmed() == "ok";
    }
    QTemporaryDir ordner;
    QProcess prozess;
    unsigned short port = 0;
    QString ca;
};

bool Warten(const std::function<bool()>& fertig, int ms = Frist) {
    QElapsedTimer uhr;
    uhr.start();
    while (!fertig()) {
        if (uhr.elapsed() > ms) return false;
        QTest::qWait(20);
    }
    return true;
}

struct ZweiProgramme : ::testing::Test {
    void SetUp() override {
        if (server.port == 0) {
            if (qEnvironmentVariable("CI") == QStringLiteral("true"))
                FAIL() << "the private Prosody did not start";
            GTEST_SKIP() << "no Prosody here";
        }
        // Questions are answered yes (the invitation); notices need no answer.
        for (Gestartet* g : {&a, &b}) g->p.ui.DialogSetzen([](auto, auto, bool) { return true; });
        a.p.netz->KontoSetzen(server.Konto("anna", "anna-geheim"));
        b.p.netz->KontoSetzen(server.Konto("bert", "bert-geheim"));
        b.p.netz->Anmelden();
        ASSERT_TRUE(Warten([&] {
            return b.p.netz->Sitzung() &&
                   b.p.netz->Sitzung()->netz() == netz::Netzspiel::Netz::Verbunden;
        })) << "bert cannot connect";
    }

    // Anna (red, here) and Bert (blue, at the other program) set up on Anna's
    // machine; Bert is invited and says yes; Anna starts.
    void Aufbauen() {
        Spiel& s = a.p.spiel;
        a.p.ui.Aufruf([&] {
            // The fastest speed, so that the dice and moves go quickly.
            s.SpeedOKClick(Tempowahlen.back().prozent);
            s.bsNeue_SpielClick();
        });
        TfmSpielerfarbe& f = *a.p.fmSpielerfarbe;
        ASSERT_TRUE(f.isVisible());
        f.tfName->setText(QStringLiteral("Anna"));
        emit f.imgRot->geklickt();
        f.ofMensch->setChecked(true);
        f.bsWeiter->click();
        ASSERT_EQ(s.SpielerZahl, 1);
        f.ofNetz->setChecked(true);
        EXPECT_EQ(f.tfName->accessibleName(), QStringLiteral("Adresse im Netz"));
        f.tfName->setText(QStringLiteral("bert@weide.test"));
        emit f.imgBlau->geklickt();
        ASSERT_TRUE(f.bfStarten->isEnabled());
        f.bfStarten->click();
        auto runde = [&] { return a.brett().findChild<TfmMitspieler*>(); };
        ASSERT_TRUE(runde()) << "no window of the invited players";
        ASSERT_TRUE(Warten([&] {
            return runde() && runde()->StandVon(1) == TfmMitspieler::Stand::Da;
        })) << "bert did not come";
        // Bert's machine now follows the host: its own timers stand still.
        EXPECT_EQ(b.p.netz->Sitzung()->rolle(), netz::Netzspiel::Rolle::Gast);
        auto* starten = runde()->findChild<QPushButton*>(QString(), Qt::FindChildrenRecursively);
        (void)starten;
        for (QPushButton* k : runde()->findChildren<QPushButton*>())
            if (k->text() == QStringLiteral("Spiel starten")) k->click();
        ASSERT_FALSE(f.isVisible()) << "the game did not start";
        EXPECT_EQ(s.Spieler[1].Name, "Bert");
    }

    // Each program presses for its own human when the game waits for him, until `fertig`.
    bool Spielen(const std::function<bool()>& fertig, int ms = 90000) {
        return Warten(
            [&] {
                if (fertig()) return true;
                for (Gestartet* g : {&a, &b}) {
                    Spiel& s = g->p.spiel;
                    netz::Netzspiel* n = g->p.netz->Sitzung();
                    if (s.Spielmodus_ == Spielmodus::Vorbereiten && s.anzeige.bsWuerfeln &&
                        s.AktiverGueltig() && s.Aktiver().Typ == 'm' && g == &a)
                        g->p.ui.Druecken(Aufruf{Aufruf::Art::Wuerfeln});
                    else if (n && s.AktiverGueltig() && n->SitzHier(s.aktSpieler))
                        if (const auto v = s.Vertretung()) g->p.ui.Druecken(*v);
                }
                return false;
            },
            ms);
    }

    // Both boards the same: the host's and the player's fingerprint at the same step.
    bool Gleich() {
        netz::Netzspiel* n = b.p.netz->Sitzung();
        return n && n->Synchron() && n->Nr() == a.p.netz->Sitzung()->Nr() &&
               a.p.spiel.Pruefwert() == b.p.spiel.Pruefwert();
    }

    Server server;
    Gestartet a, b;
};

TEST_F(ZweiProgramme, EinGeladenerSpielerSpieltSeinenSitzAmEigenenBrett) {
    Aufbauen();
    if (HasFatalFailure()) return;
    Spiel& s = a.p.spiel;
    // The start-order roll is over and Bert's seat is his own again.
    ASSERT_TRUE(
        Spielen([&] { return s.Spielmodus_ == Spielmodus::Spiel && s.Spieler[1].Typ == 'm'; }));
    ASSERT_TRUE(Warten([&] { return b.p.spiel.Spielmodus_ == Spielmodus::Spiel && Gleich(); }))
        << "bert's board never showed the host's game";
    EXPECT_EQ(b.p.netz->Sitzung()->EigenerSitz(), 1);
    EXPECT_EQ(b.p.spiel.Spieler[0].Name, "Anna");

    // A few moves of each; after every one both boards agree.
    const long zuegeVorher = s.Spieler[0].Spielzuege + s.Spieler[1].Spielzuege;
    ASSERT_TRUE(Spielen([&] {
        return s.Spieler[0].Spielzuege + s.Spieler[1].Spielzuege >= zuegeVorher + 4 && s.Ruhig() &&
               Gleich();
    })) << "the game did not go on over the network";
    EXPECT_EQ(b.p.netz->Sitzung()->Abgleiche(), 0);

    // Only the seat on turn at that machine presses: Anna's program refuses a press for Bert.
    ASSERT_TRUE(
        Spielen([&] { return s.aktSpieler == 1 && s.Vertretung().has_value() && Gleich(); }));
    const Modus modus = s.Modus_;
    const auto zuege = s.Spieler[1].Spielzuege;
    std::vector<Farbwert> weide;
    for (int f = 0; f < FeldAnzahl; ++f) weide.push_back(WahreBelegung(s, f));
    a.p.ui.Druecken(*s.Vertretung());
    QTest::qWait(300);
    EXPECT_EQ(s.Modus_, modus) << "the host pressed for a distant player";
    EXPECT_EQ(s.Spieler[1].Spielzuege, zuege);
    EXPECT_EQ(s.aktSpieler, 1);
    for (int f = 0; f < FeldAnzahl; ++f)
        EXPECT_EQ(WahreBelegung(s, f), weide[static_cast<std::size_t>(f)]) << f;
    EXPECT_EQ(a.brett().bfStatus->text(), QStringLiteral("Bert spielt an einem anderen Computer."));
}

TEST_F(ZweiProgramme, NeuesSpielDesGastgebersBeendetDasSpielImNetzBeimGast) {
    Aufbauen();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Spielen([&] { return b.p.spiel.Spielmodus_ == Spielmodus::Spiel && Gleich(); }));
    a.p.ui.Aufruf([&] { a.p.spiel.bsNeue_SpielClick(); });
    ASSERT_TRUE(Warten([&] { return b.p.netz->Sitzung() && b.p.netz->Sitzung()->Beendet(); }));
    EXPECT_TRUE(b.brett().bfStatus->text().contains(QStringLiteral("beendet")));
    // The host is free for the next game and its machine runs its own timers again.
    EXPECT_FALSE(a.p.netz->ImSpiel());
}

} // namespace
} // namespace weidefehde
