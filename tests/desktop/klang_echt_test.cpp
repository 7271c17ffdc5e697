// Sound on a real PulseAudio server: "Sound ON" whenever there is an output,
// every cue reaches the sink whole; without a server the box hides and
// nothing waits.
#include "hauptprogramm.h"
#include "klangspieler.h"
#include "komponente.h"
#include "programm.h"
#include "start.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtEndian>

#include <cstdlib>
#include <utility>

#include <signal.h>

namespace weidefehde {
namespace {

// Samples quieter than this count as silence (about -54 dBFS).
constexpr int Stille = 64;

// Seconds from the first to the last sample above the silence.
double Klingt(const char* daten, qsizetype bytes, int rate) {
    const qsizetype n = bytes / 2;
    qsizetype erstes = -1, letztes = -1;
    for (qsizetype i = 0; i < n; ++i) {
        const auto s = static_cast<qint16>(qFromLittleEndian<quint16>(daten + 2 * i));
        if (std::abs(static_cast<int>(s)) <= Stille) continue;
        if (erstes < 0) erstes = i;
        letztes = i;
    }
    return erstes < 0 ? 0.0 : static_cast<double>(letztes - erstes) / rate;
}

// The program after its splash, with the system's real count of outputs.
struct Programmlauf {
    Programmlauf() : p(std::nullopt, Aufbau::Sofort) {
        p.fmStart->zgProgress->stop();
        p.fmStart->show();
        for (int i = 0; i < 25; ++i) p.fmStart->zgProgressTimer();
        QCoreApplication::processEvents();
    }
    Programm p;
};

TEST(KlangEcht, SoundOnIsCheckedAndEveryCueReachesTheSinkWhole) {
    PulseServer server;
    if (!server.fehler.isEmpty()) KOMPONENTE_FEHLT(server.fehler.toStdString());
    qputenv("PULSE_SERVER", server.adresse().toUtf8());

    Programmlauf lauf;
    TfmSpielfeld& brett = *lauf.p.fmSpielfeld;
    EXPECT_TRUE(brett.cbSound->isVisibleTo(&brett));
    EXPECT_TRUE(brett.cbSound->isChecked());
    EXPECT_TRUE(lauf.p.spiel.anzeige.cbSound);
    // No demo may play its own cues into the recordings.
    lauf.p.ui.Stilllegen();

    constexpr int Rate = 44100;
    for (int i = 0; i < KlangAnzahl; ++i) {
        const auto k = static_cast<Klang>(i);
        const QString name = QString::fromUtf8(Name(k).data(), Name(k).size());
        SCOPED_TRACE(name.toStdString());
        QFile f(QStringLiteral(":/klaenge/") + name + QStringLiteral(".wav"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const auto wave = WaveLesen(f.readAll());
        ASSERT_TRUE(wave);
        const double soll =
            Klingt(wave->daten.constData(), wave->daten.size(), wave->format.sampleRate());

        // Records what the sink plays, from its monitor.
        Dienst aufnahme;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PULSE_SERVER"), server.adresse());
        ASSERT_TRUE(aufnahme.Starten(
            false, QStringLiteral("parec"),
            {QStringLiteral("--device=senke.monitor"), QStringLiteral("--format=s16le"),
             QStringLiteral("--rate=%1").arg(Rate), QStringLiteral("--channels=1"),
             QStringLiteral("--latency-msec=20")},
            env))
            << "parec (pulseaudio-utils) is missing";
        // Until the recording stream runs.
        ASSERT_TRUE(Warten([&] { return aufnahme.prozess().bytesAvailable() > 0; }, 10000));
        lauf.p.ui.KlangSpielen(k);
        QTest::qWait(static_cast<int>(soll * 1000) + 900);
        aufnahme.prozess().terminate();
        ASSERT_TRUE(aufnahme.prozess().waitForFinished(5000));
        const QByteArray pcm = aufnahme.prozess().readAllStandardOutput();
        const double ist = Klingt(pcm.constData(), pcm.size(), Rate);
        EXPECT_GT(ist, 0.0) << "silence";
        // The whole cue, its end included (a resampler may shave a sample or two).
        EXPECT_GE(ist, soll - 0.005) << "played " << ist << " s of " << soll << " s";
        EXPECT_LT(ist, soll + 0.05) << "played " << ist << " s of " << soll << " s";
    }
}

// Stops the server as a hung one would be, and lets it go on at the end.
class Angehalten {
  public:
    explicit Angehalten(qint64 pid) : pid_(static_cast<pid_t>(pid)) { ::kill(pid_, SIGSTOP); }
    ~Angehalten() { Weiter(); }
    void Weiter() {
        if (pid_ > 0) ::kill(std::exchange(pid_, 0), SIGCONT);
    }

  private:
    pid_t pid_;
};

// The longest pause (ms) of the event loop while `ms` pass.
qint64 LaengstePause(int ms) {
    QElapsedTimer uhr, seit;
    uhr.start();
    seit.start();
    qint64 laengste = 0;
    QTimer puls;
    QObject::connect(&puls, &QTimer::timeout,
                     [&] { laengste = std::max(laengste, seit.restart()); });
    puls.start(20);
    while (uhr.elapsed() < ms) QTest::qWait(20);
    return std::max(laengste, seit.elapsed());
}

// Records the sink's monitor until `ms` have passed; the seconds of sound heard.
struct Aufnahme {
    explicit Aufnahme(PulseServer& server) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PULSE_SERVER"), server.adresse());
        laeuft = d.Starten(false, QStringLiteral("parec"),
                           {QStringLiteral("--device=senke.monitor"),
                            QStringLiteral("--format=s16le"), QStringLiteral("--rate=44100"),
                            QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=20")},
                           env) &&
                 Warten([&] { return d.prozess().bytesAvailable() > 0; }, 10000);
    }
    double Gehoert() {
        d.prozess().terminate();
        d.prozess().waitForFinished(5000);
        const QByteArray pcm = d.prozess().readAllStandardOutput();
        return Klingt(pcm.constData(), pcm.size(), 44100);
    }
    Dienst d;
    bool laeuft = false;
};

// The game's cows in a game of four computer players, summed over the moves made.
int Zuege(const Spiel& s) {
    int n = 0;
    for (const auto& sp : s.Spieler) n += sp.Spielzuege;
    return n;
}

TEST(KlangEcht, AServerStoppedBeforeTheStartHoldsUpNeitherBoardNorCuesAndSoundsOnceItAnswers) {
    PulseServer server;
    if (!server.fehler.isEmpty()) KOMPONENTE_FEHLT(server.fehler.toStdString());
    qputenv("PULSE_SERVER", server.adresse().toUtf8());
    Angehalten halt(server.pid());

    QElapsedTimer uhr;
    uhr.start();
    Programmlauf lauf;
    TfmSpielfeld& brett = *lauf.p.fmSpielfeld;
    // Waiting for the server takes 30 s; the board must not.
    EXPECT_LT(uhr.elapsed(), 5000);
    EXPECT_TRUE(brett.isVisible());
    uhr.restart();
    for (int i = 0; i < KlangAnzahl; ++i) lauf.p.ui.KlangSpielen(static_cast<Klang>(i));
    EXPECT_LT(LaengstePause(1000), 500);
    EXPECT_LT(uhr.elapsed(), 2000);

    halt.Weiter();
    // The late answer turns the sound on as the start would have.
    EXPECT_TRUE(Warten([&] { return brett.cbSound->isVisibleTo(&brett); }, 20000));
    EXPECT_TRUE(brett.cbSound->isChecked());
    Aufnahme aufnahme(server);
    ASSERT_TRUE(aufnahme.laeuft) << "parec (pulseaudio-utils) is missing";
    lauf.p.ui.KlangSpielen(Klang::RES_ZUG);
    QTest::qWait(1500);
    EXPECT_GT(aufnahme.Gehoert(), 0.05);
}

TEST(KlangEcht, AServerStoppedMidGameNeitherFreezesNorEndsNorLosesTheGame) {
    PulseServer server;
    if (!server.fehler.isEmpty()) KOMPONENTE_FEHLT(server.fehler.toStdString());
    qputenv("PULSE_SERVER", server.adresse().toUtf8());
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());

    Programmlauf lauf;
    Spiel& s = lauf.p.spiel;
    TfmSpielfeld& brett = *lauf.p.fmSpielfeld;
    ASSERT_TRUE(brett.cbSound->isChecked());
    lauf.p.ui.SpielstandOrdnerSetzen(ordner.path());
    // Four computer players, kept like any game; at full speed every move plays its cue.
    lauf.p.ui.Aufruf([&] {
        s.zgDemoTimer();
        s.Spielmodus_ = Spielmodus::Spiel;
        s.anzeige.bfDemo = false;
        s.SpeedOKClick(400);
    });
    ASSERT_TRUE(Warten([&] { return Zuege(s) >= 2; }, 20000));

    Angehalten halt(server.pid());
    const int vorher = Zuege(s);
    // The window repaints and the game goes on while the server is stopped.
    int gemalt = 0;
    struct Maler : QObject {
        int& n;
        explicit Maler(int& zaehler) : n(zaehler) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) ++n;
            return false;
        }
    } maler(gemalt);
    brett.installEventFilter(&maler);
    EXPECT_LT(LaengstePause(2000), 500);
    brett.update();
    EXPECT_LT(LaengstePause(4000), 500);
    brett.removeEventFilter(&maler);
    EXPECT_GT(gemalt, 0);
    EXPECT_GT(Zuege(s), vorher) << "the game stood still with the server";
    // A press is answered: the speed window opens.
    brett.bsSpeed->click();
    EXPECT_TRUE(Warten([&] { return s.Sichtbar(Fenster::fmSpeed); }, 2000));

    halt.Weiter();
    const int danach = Zuege(s);
    EXPECT_TRUE(
        Warten([&] { return Zuege(s) > danach + 2 || s.Spielmodus_ != Spielmodus::Spiel; }, 30000));
    // The game is kept as it goes on.
    EXPECT_TRUE(QFile::exists(lauf.p.ui.SpielstandDatei()));
    lauf.p.ui.Stilllegen();
    Aufnahme aufnahme(server);
    ASSERT_TRUE(aufnahme.laeuft) << "parec (pulseaudio-utils) is missing";
    // Cues sound again once the server answers.
    ASSERT_TRUE(Warten(
        [&] {
            lauf.p.ui.KlangSpielen(Klang::RES_ZUG);
            QTest::qWait(700);
            return aufnahme.d.prozess().bytesAvailable() > 0 &&
                   Klingt(aufnahme.d.prozess().peek(1 << 24).constData(),
                          aufnahme.d.prozess().bytesAvailable(), 44100) > 0.05;
        },
        20000));
}

TEST(KlangEcht, CuesSoundAgainFromAServerThatWasRestarted) {
    PulseServer server;
    if (!server.fehler.isEmpty()) KOMPONENTE_FEHLT(server.fehler.toStdString());
    qputenv("PULSE_SERVER", server.adresse().toUtf8());
    Programmlauf lauf;
    lauf.p.ui.Stilllegen();
    const auto klingt = [&] {
        Aufnahme aufnahme(server);
        if (!aufnahme.laeuft) return false;
        lauf.p.ui.KlangSpielen(Klang::RES_ZUG);
        QTest::qWait(1200);
        return aufnahme.Gehoert() > 0.05;
    };
    ASSERT_TRUE(klingt());

    server.Neustarten();
    ASSERT_TRUE(server.fehler.isEmpty()) << server.fehler.toStdString();
    // Cues asked for while the server comes back do not stall the game.
    for (int i = 0; i < KlangAnzahl; ++i) lauf.p.ui.KlangSpielen(static_cast<Klang>(i));
    EXPECT_LT(LaengstePause(1000), 500);
    EXPECT_TRUE(Warten(klingt, 20000)) << "no cue reached the new server";
}

TEST(KlangEcht, WithoutAServerTheBoxIsHiddenAndNothingWaits) {
    QTemporaryDir leer;
    ASSERT_TRUE(leer.isValid());
    // A server address where none listens, and no runtime dir with one.
    qputenv("PULSE_SERVER", ("unix:" + QDir(leer.path()).filePath("kein-server")).toUtf8());
    qputenv("XDG_RUNTIME_DIR", leer.path().toUtf8());

    QElapsedTimer uhr;
    uhr.start();
    Programmlauf lauf;
    TfmSpielfeld& brett = *lauf.p.fmSpielfeld;
    EXPECT_FALSE(brett.cbSound->isVisibleTo(&brett));
    EXPECT_FALSE(brett.cbSound->isChecked());
    EXPECT_FALSE(lauf.p.spiel.anzeige.cbSoundSichtbar);
    // Even asked directly, the platform plays into nothing without waiting.
    for (int i = 0; i < KlangAnzahl; ++i) lauf.p.ui.KlangSpielen(static_cast<Klang>(i));
    QCoreApplication::processEvents();
    // A sound service that is asked and waited for takes 30 s to give up.
    EXPECT_LT(uhr.elapsed(), 10000);
}

} // namespace
} // namespace weidefehde
