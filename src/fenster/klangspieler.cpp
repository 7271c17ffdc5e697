#include "klangspieler.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QPointer>
#include <QProcess>

namespace weidefehde {

namespace {

// Beside the program (build tree), else where the installation puts it.
QString Modulpfad() {
    const QString name = QStringLiteral(WEIDEFEHDE_KLANGMODUL);
    const QDir hier(QCoreApplication::applicationDirPath());
    for (const QString& ort :
         {hier.filePath(name), hier.filePath(QStringLiteral(WEIDEFEHDE_KLANGMODUL_ORT "/") + name)})
        if (QFileInfo::exists(ort)) return QDir::cleanPath(ort);
    return {};
}

QPointer<QProcess>& Zaehlung() {
    static QPointer<QProcess> prozess;
    return prozess;
}

// A hanging audio service must not keep the board from showing.
constexpr int ZaehlungGeduld = 5000;

} // namespace

QFunctionPointer Klangfunktion(const char* name) {
    static const QString pfad = Modulpfad();
    if (pfad.isEmpty()) return nullptr;
    // Never unloaded: the audio system keeps threads running in it.
    return QLibrary::resolve(pfad, name);
}

int AudioAusgaengeHier() {
    const auto zaehlen = reinterpret_cast<AudioAusgaengeZaehler>(Klangfunktion(AudioAusgaengeName));
    return zaehlen ? zaehlen() : 0;
}

void AudioZaehlungStarten() {
    if (Zaehlung()) return;
    auto* p = new QProcess(QCoreApplication::instance());
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(AudioZaehlenArgument)});
    Zaehlung() = p;
}

QProcess* AudioZaehlungLaeuft() {
    QProcess* p = Zaehlung();
    return p && p->state() != QProcess::NotRunning ? p : nullptr;
}

std::optional<int> AudioZaehlungErgebnis() {
    QProcess* p = Zaehlung();
    if (!p) return std::nullopt;
    std::optional<int> anzahl;
    if (p->waitForFinished(ZaehlungGeduld) && p->exitStatus() == QProcess::NormalExit &&
        p->exitCode() == 0) {
        bool gut = false;
        const int n = p->readAllStandardOutput().trimmed().toInt(&gut);
        if (gut) anzahl = n;
    } else if (p->error() == QProcess::FailedToStart) {
        anzahl = AudioAusgaengeHier(); // no child possible: ask here after all
    } else {
        p->kill();
        p->waitForFinished(500);
    }
    p->deleteLater();
    Zaehlung() = nullptr;
    return anzahl.value_or(0);
}

} // namespace weidefehde
