// Until the account window lands: the kept account, the password asked each time.
#include "verbindung.h"

#include <QDir>
#include <QInputDialog>
#include <QLineEdit>
#include <QSettings>
#include <QStandardPaths>
#include <QWidget>

#include <functional>
#include <optional>

namespace weidefehde {

// Defines the same function as konto.cpp, so a program can link only one of the two. Everything
// happens within the call: fertig has already run when it returns, and kontext is not needed.
void KontoHolen(QWidget* eltern, QObject* /*kontext*/,
                std::function<void(std::optional<netz::Konto>)> fertig) {
    QString ordner = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (ordner.isEmpty()) ordner = QDir::homePath() + QStringLiteral("/.config");
    QSettings ablage(ordner + QStringLiteral("/weidefehde/konto.conf"), QSettings::IniFormat);
    const QString adresse = ablage.value(QStringLiteral("adresse")).toString();
    if (adresse.isEmpty()) {
        fertig(std::nullopt);
        return;
    }
    // Tells a cancelled prompt from an empty password: both return empty text, but only cancelling
    // leaves this false. An empty password that was confirmed is passed on.
    bool ok = false;
    const QString passwort = QInputDialog::getText(eltern, QStringLiteral("Passwort"),
                                                   QStringLiteral("Passwort für %1:").arg(adresse),
                                                   QLineEdit::Password, {}, &ok);
    if (!ok) {
        fertig(std::nullopt);
        return;
    }
    netz::Konto k;
    k.jid = adresse.toStdString();
    k.passwort = passwort.toStdString();
    k.server = ablage.value(QStringLiteral("server")).toString().toStdString();
    // A missing or unreadable port becomes 0, as toInt returns that on failure.
    k.port = static_cast<unsigned short>(ablage.value(QStringLiteral("port")).toInt());
    fertig(k);
}

} // namespace weidefehde
