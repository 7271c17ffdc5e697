#include "komponente.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

namespace weidefehde {

bool UnterCI() {
    return qEnvironmentVariable("CI") == QStringLiteral("true");
}

bool Warten(const std::function<bool()>& bedingung, int ms) {
    QDeadlineTimer frist(ms);
    while (!bedingung()) {
        if (frist.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    return true;
}

Dienst::~Dienst() {
    Beenden();
}

bool Dienst::Starten(bool gemischt, const QString& programm, const QStringList& argumente,
                     const QProcessEnvironment& umgebung) {
    const QString pfad = QStandardPaths::findExecutable(programm);
    if (pfad.isEmpty()) return false;
    p_ = std::make_unique<QProcess>();
    p_->setProcessChannelMode(gemischt ? QProcess::MergedChannels
                                       : QProcess::ForwardedErrorChannel);
    p_->setProcessEnvironment(umgebung);
    p_->start(pfad, argumente);
    return p_->waitForStarted(10000);
}

bool Dienst::Laeuft() const {
    return p_ && p_->state() != QProcess::NotRunning;
}

QString Dienst::Ausgabe() {
    if (p_) ausgabe_ += p_->readAll();
    return QString::fromUtf8(ausgabe_);
}

void Dienst::Beenden() {
    if (!p_) return;
    if (p_->state() != QProcess::NotRunning) {
        p_->terminate();
        if (!p_->waitForFinished(5000)) {
            p_->kill();
            p_->waitForFinished(5000);
        }
    }
    Ausgabe();
    p_.reset();
}

PulseServer::PulseServer() {
    if (!dir_.isValid()) {
        fehler = QStringLiteral("no temporary directory");
        return;
    }
    const QDir d(dir_.path());
    socket_ = d.filePath(QStringLiteral("pulse.sock"));
    const QString konfiguration = d.filePath(QStringLiteral("default.pa"));
    QFile k(konfiguration);
    if (!k.open(QIODevice::WriteOnly)) {
        fehler = QStringLiteral("cannot write the server configuration");
        return;
    }
    k.write(QStringLiteral("load-module module-native-protocol-unix auth-anonymous=1 socket=%1\n"
                           "load-module module-null-sink sink_name=senke\n"
                           "set-default-sink senke\n")
                .arg(socket_)
                .toUtf8());
    k.close();
    d.mkpath(QStringLiteral("run"));
    QFile::setPermissions(d.filePath(QStringLiteral("run")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), d.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), d.filePath(QStringLiteral("run")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), d.path());
    env.remove(QStringLiteral("PULSE_SERVER"));
    if (!server_.Starten(QStringLiteral("pulseaudio"),
                         {QStringLiteral("--daemonize=no"), QStringLiteral("-n"),
                          QStringLiteral("-F"), konfiguration,
                          QStringLiteral("--exit-idle-time=-1"),
                          QStringLiteral("--use-pid-file=false"), QStringLiteral("--system=false"),
                          QStringLiteral("--log-target=stderr")},
                         env)) {
        fehler = QStringLiteral("pulseaudio cannot be started (not installed?)");
        return;
    }
    if (!Warten([&] { return QFileInfo::exists(socket_) || !server_.Laeuft(); }, 10000) ||
        !server_.Laeuft())
        fehler = QStringLiteral("pulseaudio did not start: ") + server_.Ausgabe();
}

} // namespace weidefehde
