#include "ablage.h"

#include "sicherung.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QtGlobal>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace weidefehde {

namespace {

std::string Pfad(const QString& pfad) {
    return QDir::toNativeSeparators(pfad).toStdString();
}

// Why a file operation failed, in the player's words.
std::string Grund(int fehler) {
    switch (fehler) {
    case EROFS: return "Der Ordner ist schreibgeschützt.";
    case EACCES:
    case EPERM: return "Die Berechtigung fehlt.";
    case ENOSPC:
    case EDQUOT: return "Der Speicherplatz ist voll.";
    case ENOTDIR: return "Ein Teil des Pfads ist kein Ordner.";
    case EISDIR: return "An seiner Stelle liegt ein Ordner.";
    case ELOOP: return "An seiner Stelle liegt eine Verknüpfung.";
    case EIO: return "Beim Schreiben auf den Datenträger trat ein Fehler auf.";
    case 0: return "Der Grund ist unbekannt.";
    default: return "Systemfehler " + std::to_string(fehler) + " (" + std::strerror(fehler) + ").";
    }
}

// Creates the folder and its parents (mode 0700, as XDG asks for state);
// 0 or the errno of the failure.
int OrdnerAnlegen(const QByteArray& pfad) {
    for (qsizetype i = 1; i <= pfad.size(); ++i) {
        if (i < pfad.size() && pfad[i] != '/') continue;
        const QByteArray teil = pfad.left(i);
        if (::mkdir(teil.constData(), 0700) == 0) continue;
        const int e = errno;
        struct stat st {};
        if (::stat(teil.constData(), &st) == 0) {
            if (S_ISDIR(st.st_mode)) continue;
            return ENOTDIR;
        }
        return e;
    }
    return 0;
}

// Writes a new file, syncs it and renames it over the old one: an interruption
// at any moment leaves the old text or the new one, never a broken one. The
// new file is made afresh (a stale one, or a link planted in its place, is
// removed first, and a link is never followed). 0 or the errno of the failure.
int SicherSchreiben(const QByteArray& ziel, const std::string& text) {
    const QByteArray neu = ziel + ".neu";
    if (::unlink(neu.constData()) != 0 && errno != ENOENT) return errno;
    const int fd =
        ::open(neu.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return errno;
    int fehler = 0;
    std::size_t geschrieben = 0;
    while (fehler == 0 && geschrieben < text.size()) {
        const ssize_t n = ::write(fd, text.data() + geschrieben, text.size() - geschrieben);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            fehler = n < 0 ? errno : EIO;
        else
            geschrieben += static_cast<std::size_t>(n);
    }
    if (fehler == 0 && ::fsync(fd) != 0) fehler = errno;
    if (::close(fd) != 0 && fehler == 0) fehler = errno;
    if (fehler == 0 && ::rename(neu.constData(), ziel.constData()) != 0) fehler = errno;
    if (fehler != 0) {
        ::unlink(neu.constData());
        return fehler;
    }
    // The rename itself reaches the disk with the folder.
    const QByteArray ordner = QFile::encodeName(QFileInfo(QFile::decodeName(ziel)).absolutePath());
    const int dfd = ::open(ordner.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return 0;
}

// Why a folder that could not be locked cannot be written.
int Schreibhindernis(const QByteArray& ordner) {
    if (::access(ordner.constData(), W_OK) != 0) return errno;
    struct statvfs platz {};
    if (::statvfs(ordner.constData(), &platz) == 0 && platz.f_bavail == 0) return ENOSPC;
    return 0;
}

} // namespace

Ablage::Ablage() = default;

Ablage::~Ablage() = default;

void Ablage::OrdnerSetzen(const QString& ordner) {
    sperre_.reset();
    zugang_ = Zugang::Offen;
    ordner_ = ordner;
}

QString Ablage::Datei() const {
    return ordner_.isEmpty() ? QString() : ordner_ + QStringLiteral("/spielstand.json");
}

QString Ablage::StandardOrdner() {
    QString basis = qEnvironmentVariable("XDG_STATE_HOME");
    // XDG says a relative XDG_STATE_HOME is to be ignored.
    if (basis.isEmpty() || QDir::isRelativePath(basis)) {
        QString heim = qEnvironmentVariable("HOME");
        // Without HOME, Qt would answer the root folder.
        if (heim.isEmpty() || QDir::isRelativePath(heim)) {
            const passwd* pw = ::getpwuid(::getuid());
            heim = pw && pw->pw_dir ? QFile::decodeName(pw->pw_dir) : QString();
        }
        if (heim.isEmpty() || QDir::isRelativePath(heim)) return {};
        basis = heim + QStringLiteral("/.local/state");
    }
    return QDir::cleanPath(basis + QStringLiteral("/weidefehde"));
}

Ablage::Zugang Ablage::Sperren() {
    if (zugang_ != Zugang::Offen || ordner_.isEmpty()) return zugang_;
    const QByteArray ordner = QFile::encodeName(ordner_);
    if (const int e = OrdnerAnlegen(ordner)) {
        zugang_ = Zugang::Ohne;
        sperrFehler_ = e;
        return zugang_;
    }
    sperre_ = std::make_unique<QLockFile>(ordner_ + QStringLiteral("/weidefehde.lock"));
    // Only a lock whose program has ended is stale, however old it is.
    sperre_->setStaleLockTime(0);
    if (sperre_->tryLock(0)) {
        zugang_ = Zugang::Eigen;
    } else if (sperre_->error() == QLockFile::LockFailedError) {
        zugang_ = Zugang::Anderswo;
        nachricht_ = "Weidefehde ist schon in einem anderen Fenster geöffnet. Ein unterbrochenes "
                     "Spiel bleibt dort: Es wird hier weder angeboten noch gelöscht, und die "
                     "Spiele in diesem Fenster werden nicht gesichert.";
    } else {
        zugang_ = Zugang::Ohne;
        sperrFehler_ = Schreibhindernis(ordner);
    }
    if (zugang_ != Zugang::Eigen) sperre_.reset();
    return zugang_;
}

bool Ablage::Anderswo() {
    return Sperren() == Zugang::Anderswo;
}

bool Ablage::Schreiben(const std::string& text) {
    if (ordner_.isEmpty()) return false;
    // A folder that could not be locked is tried again: the fault may be gone.
    if (zugang_ == Zugang::Ohne) zugang_ = Zugang::Offen;
    const Zugang zugang = Sperren();
    if (zugang == Zugang::Anderswo) return false;
    const QByteArray datei = QFile::encodeName(Datei());
    int fehler = zugang == Zugang::Ohne ? sperrFehler_ : 0;
    if (zugang == Zugang::Eigen || fehler == 0) fehler = SicherSchreiben(datei, text);
    if (fehler == 0) {
        Gelungen();
        return true;
    }
    qWarning("weidefehde: cannot keep the running game in %s: %s", datei.constData(),
             std::strerror(fehler));
    // An older settled point left there would be offered at the next start as if
    // it were the last one.
    const bool altBleibt = ::unlink(datei.constData()) != 0 && errno != ENOENT && errno != ENOTDIR;
    std::string text2 = "Das Spiel kann nicht gesichert werden.\n\nOrt: " + Pfad(Datei()) +
                        "\nGrund: " + Grund(fehler) +
                        "\n\nDas Spiel läuft weiter, und es wird weiter versucht, es zu sichern.";
    if (altBleibt)
        text2 += " Ein älterer Stand dieses Spiels liegt noch dort und lässt sich nicht "
                 "entfernen; der nächste Start bietet ihn nur mit einem Hinweis darauf an.";
    Gescheitert(text2);
    return false;
}

void Ablage::Loeschen() {
    if (ordner_.isEmpty() || Sperren() == Zugang::Anderswo) return;
    const QByteArray datei = QFile::encodeName(Datei());
    if (::unlink(datei.constData()) == 0 || errno == ENOENT || errno == ENOTDIR) return;
    const int fehler = errno;
    qWarning("weidefehde: cannot remove %s: %s", datei.constData(), std::strerror(fehler));
    Gescheitert("Das unterbrochene Spiel lässt sich nicht entfernen.\n\nOrt: " + Pfad(Datei()) +
                "\nGrund: " + Grund(fehler) +
                "\n\nDer nächste Start bietet es wieder an, mit einem Hinweis darauf.");
}

std::optional<std::string> Ablage::Lesen() {
    if (ordner_.isEmpty() || Sperren() == Zugang::Anderswo) return std::nullopt;
    const QByteArray datei = QFile::encodeName(Datei());
    // Never waits (a FIFO would, for a writer) and never follows a link.
    const int fd = ::open(datei.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
        return std::string(); // a link, or a file that cannot be read: put aside
    }
    std::string inhalt;
    struct stat st {};
    bool gut = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    // A kept game is far below the limit; one byte more shows that a file is not one.
    char puffer[16384];
    while (gut && inhalt.size() <= SpielstandMaxGroesse) {
        const ssize_t n = ::read(fd, puffer, sizeof puffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            gut = n == 0;
            break;
        }
        inhalt.append(puffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (!gut) return std::string();
    return inhalt;
}

std::string Ablage::Beiseite() {
    if (ordner_.isEmpty() || Sperren() == Zugang::Anderswo) return {};
    const QString datei = Datei();
    const QByteArray alt = QFile::encodeName(datei);
    // Every damaged file is kept: the first as .defekt, later ones numbered.
    for (int n = 1; n <= 1000; ++n) {
        const QString beiseite =
            datei + QStringLiteral(".defekt") + (n == 1 ? QString() : QStringLiteral("-%1").arg(n));
        const QByteArray neu = QFile::encodeName(beiseite);
        if (::renameat2(AT_FDCWD, alt.constData(), AT_FDCWD, neu.constData(), RENAME_NOREPLACE) ==
            0)
            return Pfad(beiseite);
        int fehler = errno;
        if (fehler == EINVAL) {
            // A file system without RENAME_NOREPLACE: a name not yet taken is taken now.
            struct stat st {};
            if (::lstat(neu.constData(), &st) == 0) continue;
            if (::rename(alt.constData(), neu.constData()) == 0) return Pfad(beiseite);
            fehler = errno;
        }
        if (fehler != EEXIST) break;
    }
    // It cannot be moved: then at least it must not be offered again.
    ::unlink(alt.constData());
    return {};
}

std::string Ablage::Nachricht() {
    return std::exchange(nachricht_, {});
}

std::string Ablage::Vorbehalt() const {
    if (zugang_ != Zugang::Ohne) return {};
    const QFileInfo datei(Datei());
    if (!datei.exists()) return {};
    return "Es ist vielleicht nicht der letzte Stand, denn der Ordner " + Pfad(ordner_) +
           " kann nicht beschrieben werden: " + Grund(sperrFehler_) + " Gesichert wurde es am " +
           datei.lastModified()
               .toString(QStringLiteral("dd.MM.yyyy 'um' hh:mm 'Uhr'"))
               .toStdString() +
           ".";
}

void Ablage::Gescheitert(const std::string& text) {
    if (gemeldet_) return;
    gemeldet_ = true;
    nachricht_ = text;
}

} // namespace weidefehde
