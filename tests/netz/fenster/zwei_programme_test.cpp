// Two whole programs in one process, each with its own account on a private
// Prosody: the host sets up a game with a seat "im Netz", the invited player
// says yes, and both play it through their windows.
#include "../../fenster/gestartet.h"
#include "brett.h"
#include "mitspieler.h"
#include "netzanbindung.h"
#include "spielerfarbe.h"
#include "zugang.h"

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
        if (!ZeileAbwarten()) return;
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
        return ZeileAbwarten() && prozess.readLine().trimmed() == "ok";
    }
    // A whole line of the server's script, which may come in pieces.
    bool ZeileAbwarten() {
        QElapsedTimer uhr;
        uhr.start();
        while (!prozess.canReadLine()) {
            if (uhr.elapsed() > Frist || prozess.state() == QProcess::NotRunning) return false;
            prozess.waitForReadyRead(200);
        }
        return true;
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

    // Anna's setup up to "Spiel starten": the window of the invited players is open.
    void Einrichten(TfmMitspieler*& runde) {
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
        runde = a.brett().findChild<TfmMitspieler*>();
        ASSERT_TRUE(runde) << "no window of the invited players";
    }

    static void Druecken(QWidget* w, const QString& text) {
        for (QPushButton* k : w->findChildren<QPushButton*>())
            if (k->text() == text && k->isVisible()) return k->click();
        ADD_FAILURE() << "no button " << text.toStdString();
    }

    // Anna (red, here) and Bert (blue, at the other program) set up on Anna's
    // machine; Bert is invited and says yes; Anna starts.
    void Aufbauen() {
        Spiel& s = a.p.spiel;
        TfmSpielerfarbe& f = *a.p.fmSpielerfarbe;
        TfmMitspieler* r = nullptr;
        Einrichten(r);
        if (HasFatalFailure()) return;
        auto runde = [&] { return a.brett().findChild<TfmMitspieler*>(); };
        ASSERT_TRUE(Warten([&] {
            return runde() && runde()->StandVon(1) == TfmMitspieler::Stand::Da;
        })) << "bert did not come";
        // Bert's machine now follows the host: its own timers stand still.
        EXPECT_EQ(b.p.netz->Sitzung()->rolle(), netz::Netzspiel::Rolle::Gast);
        Druecken(runde(), QStringLiteral("Spiel starten"));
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
    // From here on Bert's program asks him nothing: a question of Anna's is hers.
    std::vector<std::string> gefragt;
    b.p.ui.DialogSetzen([&](std::string_view text, auto, bool frage) {
        if (frage) gefragt.emplace_back(text);
        return false;
    });
    EXPECT_EQ(b.p.netz->Sitzung()->EigenerSitz(), 1);
    EXPECT_EQ(b.p.spiel.Spieler[0].Name, "Anna");

    // A few moves of each; after every one both boards agree.
    const long zuegeVorher = s.Spieler[0].Spielzuege + s.Spieler[1].Spielzuege;
    ASSERT_TRUE(Spielen([&] {
        return s.Spieler[0].Spielzuege + s.Spieler[1].Spielzuege >= zuegeVorher + 4 && s.Ruhig() &&
               Gleich();
    })) << "the game did not go on over the network";
    EXPECT_EQ(b.p.netz->Sitzung()->Abgleiche(), 0);
    EXPECT_TRUE(gefragt.empty()) << gefragt.front();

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

TEST_F(ZweiProgramme, EineOffeneFrageDesGastgebersHaeltDasNetzNichtAnUndLaesstKeinenZugHinein) {
    Aufbauen();
    if (HasFatalFailure()) return;
    Spiel& s = a.p.spiel;
    ASSERT_TRUE(
        Spielen([&] { return s.aktSpieler == 1 && s.Vertretung().has_value() && Gleich(); }));
    const auto zuege = s.Spieler[1].Spielzuege;
    const Modus modus = s.Modus_;
    bool gefragt = false;
    long long gelesen = 0;
    // Anna asks whether to quit and thinks it over while Bert presses.
    a.p.ui.DialogSetzen([&](auto, auto, bool) {
        gefragt = true;
        const long long vorher = a.p.netz->Sitzung()->verbindung().empfangen;
        b.p.ui.Druecken(*b.p.spiel.Vertretung());
        QTest::qWait(1500);
        gelesen = a.p.netz->Sitzung()->verbindung().empfangen - vorher;
        EXPECT_EQ(s.Modus_, modus) << "a press ran inside the question";
        EXPECT_EQ(s.aktSpieler, 1);
        return false;
    });
    a.p.ui.Aufruf([&] { s.bsBeendenClick(); });
    ASSERT_TRUE(gefragt);
    EXPECT_GT(gelesen, 0) << "the host did not read the network while asking";
    // Once the question is answered, Bert's press comes in.
    EXPECT_TRUE(Warten([&] { return s.Modus_ != modus || s.Spieler[1].Spielzuege > zuege; }));
}

TEST_F(ZweiProgramme,
       NachEinemNeustartDesServersZeigtDieMarkeDieUnterbrechungUndDasSpielGehtWeiter) {
    Aufbauen();
    if (HasFatalFailure()) return;
    Spiel& s = a.p.spiel;
    ASSERT_TRUE(Spielen(
        [&] { return s.Spieler[0].Spielzuege + s.Spieler[1].Spielzuege >= 2 && Gleich(); }));
    ASSERT_TRUE(server.Befehl("neustart"));
    auto marke = [](Gestartet& g) { return g.brett().bsNetz->text(); };
    ASSERT_TRUE(Warten([&] { return marke(b) == QStringLiteral("Netz: unterbrochen"); }))
        << marke(b).toStdString();
    EXPECT_TRUE(b.brett().bsNetz->accessibleDescription().contains(QStringLiteral("unterbrochen")));
    ASSERT_TRUE(Warten([&] {
        return marke(a) == QStringLiteral("Netz: verbunden") &&
               marke(b) == QStringLiteral("Netz: verbunden");
    })) << marke(a).toStdString()
        << " / " << marke(b).toStdString();
    const long zuege = s.Spieler[0].Spielzuege + s.Spieler[1].Spielzuege;
    ASSERT_TRUE(Spielen([&] {
        return s.Spieler[0].Spielzuege + s.Spieler[1].Spielzuege >= zuege + 3 && s.Ruhig() &&
               Gleich();
    })) << "the game did not go on after the server came back";
}

TEST_F(ZweiProgramme, NeuesSpielDesGastesGibtSeinenSitzDemComputer) {
    Aufbauen();
    if (HasFatalFailure()) return;
    Spiel& s = a.p.spiel;
    ASSERT_TRUE(Spielen([&] { return b.p.spiel.Spielmodus_ == Spielmodus::Spiel && Gleich(); }));
    b.p.ui.Aufruf([&] { b.p.spiel.bsNeue_SpielClick(); });
    EXPECT_TRUE(b.p.fmSpielerfarbe->isVisible()) << "the player's own new game";
    ASSERT_TRUE(Warten([&] { return !b.p.netz->ImSpiel(); }));
    // At the host the computer plays on for Bert; the host's game goes on.
    ASSERT_TRUE(Warten([&] { return a.p.netz->Sitzung()->Abwesend(1); }));
    ASSERT_TRUE(Spielen([&] { return s.Spieler[1].Typ == 'c'; }));
    const long zuege = s.Spieler[1].Spielzuege;
    EXPECT_TRUE(Spielen([&] { return s.Spieler[1].Spielzuege > zuege; }));
}

TEST_F(ZweiProgramme, EinAbsagenderSpielerWirdDurchDenComputerErsetzt) {
    // Bert says no.
    b.p.ui.DialogSetzen([](auto, auto, bool) { return false; });
    // What the players' window has to say reaches the host's screen reader.
    QStringList gesagt;
    QObject::connect(a.p.sprecher, &Sprecher::gesagt, [&](const QString& t) { gesagt << t; });
    TfmMitspieler* runde = nullptr;
    Einrichten(runde);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Warten([&] { return runde->StandVon(1) == TfmMitspieler::Stand::Abgesagt; }));
    ASSERT_TRUE(Warten([&] { return gesagt.join(QLatin1Char(' ')).contains("hat abgesagt"); }))
        << gesagt.join(QStringLiteral(" | ")).toStdString();
    EXPECT_FALSE(runde->Bereit());
    EXPECT_FALSE(b.p.netz->ImSpiel());
    Druecken(runde, QStringLiteral("Computer"));
    ASSERT_TRUE(runde->Bereit());
    Druecken(runde, QStringLiteral("Spiel starten"));
    Spiel& s = a.p.spiel;
    ASSERT_FALSE(a.p.fmSpielerfarbe->isVisible());
    ASSERT_TRUE(Spielen([&] { return s.Spielmodus_ == Spielmodus::Spiel && s.Ruhig(); }));
    EXPECT_EQ(s.Spieler[1].Typ, 'c');
    EXPECT_TRUE(a.p.netz->Sitzung()->Sitze()[1].empty()) << "the seat is no one's elsewhere";
}

TEST_F(ZweiProgramme, WerVorDemStartEinNeuesSpielBeginntIstBeimGastgeberGegangen) {
    TfmMitspieler* runde = nullptr;
    Einrichten(runde);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Warten([&] { return runde->StandVon(1) == TfmMitspieler::Stand::Da; }));
    // Bert waits for the host's game and thinks better of it.
    b.p.ui.Aufruf([&] { b.p.spiel.bsNeue_SpielClick(); });
    ASSERT_TRUE(Warten([&] { return !b.p.netz->ImSpiel(); }));
    EXPECT_TRUE(b.p.fmSpielerfarbe->isVisible());
    ASSERT_TRUE(Warten([&] { return runde->StandVon(1) == TfmMitspieler::Stand::Gegangen; }));
    EXPECT_FALSE(runde->Bereit());
}

TEST_F(ZweiProgramme, EinFalschesPasswortSagtDerMitspielerrundeWarum) {
    a.p.netz->KontoSetzen(server.Konto("anna", "falsch"));
    TfmMitspieler* runde = nullptr;
    Einrichten(runde);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Warten([&] { return !runde->Meldung().isEmpty(); }));
    EXPECT_EQ(runde->Meldung(),
              QStringLiteral("Keine Verbindung zum Server: Adresse oder Passwort stimmt nicht."));
    EXPECT_EQ(a.brett().bsNetz->text(), QStringLiteral("Netz: aus"));
    // The host can still play: the invited seat goes to a human here.
    Druecken(runde, QStringLiteral("Mensch"));
    Druecken(runde, QStringLiteral("Spiel starten"));
    EXPECT_EQ(a.p.spiel.Spieler[1].Typ, 'm');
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
