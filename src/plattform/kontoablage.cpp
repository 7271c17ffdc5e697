#include "kontoablage.h"

#include "ordner.h"
#include "protokoll.h"
#include "uebersetzen.h"

#include <qt6keychain/keychain.h>

#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QSettings>
#include <QTemporaryFile>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace weidefehde {

namespace {

// The keyring's service name; the key is the address.
const QString Dienst = QStringLiteral("weidefehde");

} // namespace

netz::Konto KontoAus(const Kontodaten& d, const QString& passwort) {
    netz::Konto k;
    k.jid = d.adresse.toStdString();
    k.passwort = passwort.toStdString();
    k.server = d.server.toStdString();
    k.port = static_cast<unsigned short>(d.port);
    // The CA stays empty: the system's authorities (SSL_CERT_FILE in tests).
    return k;
}

QString Kontoablage::Datei() {
    const QString basis = XdgOrdner("XDG_CONFIG_HOME", QStringLiteral(".config"));
    return basis.isEmpty() ? QString()
                           : QDir::cleanPath(basis + QStringLiteral("/weidefehde/konto.conf"));
}

namespace {

// The keys of the account file, each once with its default and range: the
// length of a text in UTF-8 bytes, the value of a number. The default is what
// an absent key means and is never itself checked against the range.
enum class Art { Adresse, Server, Port };
struct Schluessel {
    const char* name;
    Art art;
    const char* vorgabe;
    qsizetype von, bis;
};
constexpr Schluessel Schluessel_[] = {
    {"adresse", Art::Adresse, "", 3, static_cast<qsizetype>(netz::AdresseHoechstens)},
    {"server", Art::Server, "", 1, 253}, // empty: found from the address
    {"port", Art::Port, "0", 1, 65535},  // 0: the server's own
};

// Text that came from outside: no broken UTF-8 (read as U+FFFD), no lone
// surrogates from an escape, no control characters.
bool SaubererText(const QString& t) {
    if (!t.isValidUtf16() || t.contains(QChar::ReplacementCharacter)) return false;
    return std::none_of(t.begin(), t.end(), [](QChar c) {
        return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format;
    });
}

// A host name (labels of letters, digits and hyphens, international ones in
// their ASCII form) or an IP address.
bool IstRechnername(const QString& name) {
    if (!QHostAddress(name).isNull()) return true;
    const QByteArray ace = QUrl::toAce(name, QUrl::AceTransitionalProcessing);
    if (ace.isEmpty() || ace.size() > 253) return false;
    const QList<QByteArray> teile = ace.endsWith('.') ? ace.chopped(1).split('.') : ace.split('.');
    return std::all_of(teile.begin(), teile.end(), [](const QByteArray& l) {
        return !l.isEmpty() && l.size() <= 63 && !l.startsWith('-') && !l.endsWith('-') &&
               std::all_of(l.begin(), l.end(), [](char c) {
                   return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                          (c >= '0' && c <= '9') || c == '-';
               });
    });
}

QString Kurz(const QString& text) {
    // A value is named in the window, but never at any length.
    return text.size() > 40 ? text.left(40) + QStringLiteral("…") : text;
}

// The file's bytes, at most the limit, from a regular file opened without
// following a link and without waiting on a FIFO; an error line instead.
std::pair<std::optional<QByteArray>, QString> Inhalt(const QString& datei) {
    const QByteArray pfad = QFile::encodeName(datei);
    struct stat vorher {};
    if (::lstat(pfad.constData(), &vorher) != 0)
        return {std::nullopt, errno == ENOENT ? QString()
                                              : Tr("Die Kontodatei {datei} lässt sich nicht lesen.",
                                                   {{"datei", datei}})};
    const QString keine = Tr("Die Kontodatei {datei} ist keine gewöhnliche Datei und wird nicht "
                             "gelesen.",
                             {{"datei", datei}});
    const QString gross =
        Tr("Die Kontodatei {datei} ist größer als {kib} KiB und wird nicht "
           "gelesen.",
           {{"datei", datei}, {"kib", QString::number(Kontoablage::HoechstensBytes / 1024)}});
    if (!S_ISREG(vorher.st_mode)) return {std::nullopt, keine};
    if (vorher.st_size > Kontoablage::HoechstensBytes) return {std::nullopt, gross};
    const int fd = ::open(pfad.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {std::nullopt, errno == ELOOP ? keine
                                             : Tr("Die Kontodatei {datei} lässt sich nicht lesen.",
                                                  {{"datei", datei}})};
    QFile f;
    struct stat offen {};
    if (::fstat(fd, &offen) != 0 || !S_ISREG(offen.st_mode) ||
        !f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {std::nullopt, keine};
    }
    // One byte more than allowed tells a file that grew since.
    const QByteArray bytes = f.read(Kontoablage::HoechstensBytes + 1);
    if (bytes.size() > Kontoablage::HoechstensBytes) return {std::nullopt, gross};
    return {bytes, {}};
}

} // namespace

QString AdresseFehler(const QString& adresse) {
    const QString domain = adresse.section(QLatin1Char('@'), 1);
    if (!SaubererText(adresse) || !netz::IstAdresse(adresse.toStdString()) ||
        !IstRechnername(domain))
        return Tr("Das ist keine gültige Adresse im Netz.");
    return {};
}

QString ServerFehler(const QString& server) {
    if (server.isEmpty() || (SaubererText(server) && IstRechnername(server))) return {};
    return Tr("Der Server ist kein gültiger Rechnername.");
}

Kontolesung Kontoablage::Laden() {
    Kontolesung l;
    const QString datei = Datei();
    if (datei.isEmpty()) return l;
    auto [bytes, fehler] = Inhalt(datei);
    if (!bytes) {
        if (!fehler.isEmpty()) l.fehler << fehler;
        return l;
    }
    // QSettings reads a file by its name: it is given a private copy of the
    // bytes checked above, so what it parses is what was bounded.
    QTemporaryFile kopie;
    if (!kopie.open() || kopie.write(*bytes) != bytes->size() || !kopie.flush()) {
        l.fehler << Tr("Die Kontodatei {datei} lässt sich nicht lesen.", {{"datei", datei}});
        return l;
    }
    QSettings s(kopie.fileName(), QSettings::IniFormat);
    if (s.status() != QSettings::NoError) {
        l.fehler << Tr("Die Kontodatei {datei} ist keine INI-Datei.", {{"datei", datei}});
        return l;
    }
    for (const Schluessel& k : Schluessel_) {
        const QString name = QString::fromLatin1(k.name);
        const QVariant roh = s.value(name, QString::fromLatin1(k.vorgabe));
        // A list ("a, b") or a @Variant(...) is no value of this file.
        const bool text = roh.typeId() == QMetaType::QString;
        const QString wert = text ? roh.toString().trimmed() : QString();
        const auto melden = [&](const char* grund) {
            l.fehler << Tr("In der Kontodatei ist „{schluessel}“ ungültig ({wert}): {grund}",
                           {{"schluessel", name},
                            {"wert", text && SaubererText(wert) ? Kurz(wert) : Tr("unlesbar")},
                            {"grund", Tr(grund)}});
        };
        const qsizetype bytes = wert.toUtf8().size();
        if (!text) {
            melden(N_("kein einzelner Text."));
            continue;
        }
        switch (k.art) {
        case Art::Adresse:
            if (wert.isEmpty()) break; // no account saved
            if (bytes < k.von || bytes > k.bis || !AdresseFehler(wert).isEmpty())
                melden(N_("keine gültige Adresse im Netz."));
            else
                l.daten.adresse = wert;
            break;
        case Art::Server:
            if (wert.isEmpty()) break;
            if (bytes < k.von || bytes > k.bis || !ServerFehler(wert).isEmpty())
                melden(N_("kein gültiger Rechnername."));
            else
                l.daten.server = wert;
            break;
        case Art::Port: {
            bool zahl = false;
            const int port = wert.toInt(&zahl);
            if (wert == QLatin1String(k.vorgabe) || wert.isEmpty()) break;
            if (!zahl || port < k.von || port > k.bis)
                melden(N_("keine Zahl von 1 bis 65535."));
            else
                l.daten.port = port;
            break;
        }
        }
    }
    l.konto = l.fehler.isEmpty() && !l.daten.adresse.isEmpty();
    return l;
}

std::optional<Kontodaten> Kontoablage::Lesen() {
    Kontolesung l = Laden();
    if (!l.konto) return std::nullopt;
    return std::move(l.daten);
}

bool Kontoablage::Schreiben(const Kontodaten& daten) {
    const QString datei = Datei();
    if (datei.isEmpty() || !QDir().mkpath(QFileInfo(datei).path())) return false;
    QSettings s(datei, QSettings::IniFormat);
    s.clear();
    s.setValue(QStringLiteral("adresse"), daten.adresse);
    s.setValue(QStringLiteral("server"), daten.server);
    s.setValue(QStringLiteral("port"), daten.port);
    s.sync();
    return s.status() == QSettings::NoError;
}

void Kontoablage::PasswortLesen(const QString& adresse, QObject* kontext,
                                std::function<void(std::optional<QString>)> fertig) {
    // No parent: a job whose owner goes first would be deleted under the
    // keyring's pending answer. It deletes itself once answered.
    auto* job = new QKeychain::ReadPasswordJob(Dienst);
    job->setAutoDelete(true);
    // Never the library's plain settings file instead of a keyring.
    job->setInsecureFallback(false);
    job->setKey(adresse);
    QObject::connect(job, &QKeychain::Job::finished, kontext,
                     [fertig = std::move(fertig)](QKeychain::Job* j) {
                         const auto* lesen = static_cast<QKeychain::ReadPasswordJob*>(j);
                         if (lesen->error() == QKeychain::NoError)
                             fertig(lesen->textData());
                         else
                             fertig(std::nullopt);
                     });
    job->start();
}

void Kontoablage::PasswortSchreiben(const QString& adresse, const QString& passwort,
                                    QObject* kontext, std::function<void(bool)> fertig) {
    auto* job = new QKeychain::WritePasswordJob(Dienst);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(adresse);
    job->setTextData(passwort);
    QObject::connect(job, &QKeychain::Job::finished, kontext,
                     [fertig = std::move(fertig)](QKeychain::Job* j) {
                         fertig(j->error() == QKeychain::NoError);
                     });
    job->start();
}

} // namespace weidefehde
