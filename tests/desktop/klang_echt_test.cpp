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
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtEndian>

#include <cstdlib>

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
