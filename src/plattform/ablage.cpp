#include "ablage.h"

#include "ordner.h"
#include "sicherung.h"
#include "uebersetzen.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QtGlobal>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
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
    case EROFS: return Uebersetzt("Der Ordner ist schreibgeschützt.");
    case EACCES:
    case EPERM: return Uebersetzt("Die Berechtigung fehlt.");
    case ENOSPC:
    case EDQUOT: return Uebersetzt("Der Speicherplatz ist voll.");
    case ENOTDIR: return Uebersetzt("Ein Teil des Pfads ist kein Ordner.");
    case EISDIR: return Uebersetzt("An seiner Stelle liegt ein Ordner.");
    case ELOOP: return Uebersetzt("An seiner Stelle liegt eine Verknüpfung.");
    case EIO: return Uebersetzt("Beim Schreiben auf den Datenträger trat ein Fehler auf.");
    case 0: return Uebersetzt("Der Grund ist unbekannt.");
    default:
        return Formatiert(Uebersetzt("Systemfehler {nummer} ({grund})."),
                          {{"nummer", std::to_string(fehler)}, {"grund", std::strerror(fehler)}});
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

constexpr const char* DateiName = "spielstand.json";
constexpr const char* NeuName = "spielstand.json.neu";
constexpr const char* SperrName = "weidefehde.lock";

// Writes a new file, syncs it and renames it over the old one: an interruption
// at any moment leaves the old text or the new one, never a broken one. The
// new file is made afresh (a stale one, or a link planted in its place, is
// removed first, and a link is never followed). 0 or the errno of the failure.
int SicherSchreiben(int ordner, const std::string& text) {
    if (::unlinkat(ordner, NeuName, 0) != 0 && errno != ENOENT) return errno;
    const int fd =
        ::openat(ordner, NeuName, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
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
    if (fehler == 0 && ::renameat(ordner, NeuName, ordner, DateiName) != 0) fehler = errno;
    if (fehler != 0) {
        ::unlinkat(ordner, NeuName, 0);
        return fehler;
    }
    // The rename itself reaches the disk with the folder.
    const Deskriptor dfd(::openat(ordner, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dfd.offen()) ::fsync(dfd.fd());
    return 0;
}

// Why a folder cannot be written; 0 when nothing is known to stop it.
int Schreibhindernis(int ordner) {
    if (::faccessat(ordner, ".", W_OK, AT_EACCESS) != 0) return errno;
    struct statvfs platz {};
    if (::fstatvfs(ordner, &platz) == 0 && platz.f_bavail == 0) return ENOSPC;
    return 0;
}

// Removes what stands in the lock file's place (a folder, a FIFO, a link, a
// device) unless it is a regular file. Under the folder's own lock, so that two
// programs starting at once never take away the lock file the other has just
// made. 0 or the errno of the failure.
int Wegraeumen(int ordner) {
    const Deskriptor wache(::openat(ordner, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Held by another program only for as long as it clears the place; never waited on for long.
    for (int i = 0; wache.offen() && i < 200 && ::flock(wache.fd(), LOCK_EX | LOCK_NB) != 0; ++i)
        ::usleep(5000);
    struct stat st {};
    if (::fstatat(ordner, SperrName, &st, AT_SYMLINK_NOFOLLOW) != 0 || S_ISREG(st.st_mode))
        return 0;
    if (::unlinkat(ordner, SperrName, S_ISDIR(st.st_mode) ? AT_REMOVEDIR : 0) == 0 ||
        errno == ENOENT)
        return 0;
    return errno == ENOTEMPTY || errno == EEXIST ? EISDIR : errno;
}

// Opens the lock file, a regular file that nothing but the kernel's lock on it
// means anything: its content, its age and a program that has ended do not
// count. `ordnerFehler`: it failed because the folder cannot be written (no
// lock file is there, so no program holds one). -1 with the errno in `fehler`.
int SperreOeffnen(int ordner, int& fehler, bool& ordnerFehler) {
    fehler = ELOOP;
    ordnerFehler = false;
    for (int versuch = 0; versuch < 4; ++versuch) {
        struct stat st {};
        const bool da = ::fstatat(ordner, SperrName, &st, AT_SYMLINK_NOFOLLOW) == 0;
        if (da && !S_ISREG(st.st_mode)) {
            fehler = Wegraeumen(ordner);
            if (fehler == 0) continue;
            ordnerFehler = fehler == EROFS || fehler == EACCES || fehler == EPERM;
            return -1;
        }
        constexpr int art = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
        int fd = ::openat(ordner, SperrName, O_RDWR | O_CREAT | art, 0600);
        // A lock needs no writing: a lock file we may only read will do.
        if (fd < 0 && errno == EACCES && da) fd = ::openat(ordner, SperrName, O_RDONLY | art);
        if (fd < 0) {
            fehler = errno;
            // Something else took its place meanwhile: cleared at the next turn.
            if (fehler == ELOOP || fehler == EISDIR || fehler == ENXIO) continue;
            ordnerFehler = !da;
            return -1;
        }
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) return fd;
        ::close(fd);
    }
    return -1;
}

} // namespace

void Deskriptor::Schliessen() {
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
}

void Ablage::OrdnerSetzen(const QString& ordner) {
    sperre_.Schliessen();
    ordnerFd_.Schliessen();
    zugang_ = Zugang::Offen;
    ordner_ = ordner;
}

QString Ablage::Datei() const {
    return ordner_.isEmpty() ? QString() : ordner_ + QStringLiteral("/spielstand.json");
}

QString Ablage::StandardOrdner() {
    const QString basis = XdgOrdner("XDG_STATE_HOME", QStringLiteral(".local/state"));
    return basis.isEmpty() ? QString() : QDir::cleanPath(basis + QStringLiteral("/weidefehde"));
}

Ablage::Zugang Ablage::Ohne(int fehler) {
    sperrFehler_ = fehler != 0 ? fehler : EIO;
    return zugang_ = Zugang::Ohne;
}

Ablage::Zugang Ablage::Sperren() {
    if (zugang_ != Zugang::Offen || ordner_.isEmpty()) return zugang_;
    sperre_.Schliessen();
    ordnerFd_.Schliessen();
    const QByteArray ordner = QFile::encodeName(ordner_);
    if (const int e = OrdnerAnlegen(ordner)) return Ohne(e);
    // The folder actually used, after every link: what is checked here holds for
    // every file reached through it.
    Deskriptor dfd(::open(ordner.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    struct stat st {};
    if (!dfd.offen() || ::fstat(dfd.fd(), &st) != 0) return Ohne(errno);
    if (st.st_uid != ::geteuid() || (st.st_mode & 022) != 0) {
        // Another user could plant a game there, or take ours.
        const std::string grund =
            st.st_uid != ::geteuid()
                ? Uebersetzt("Der Ordner gehört einem anderen Benutzer.")
                : Uebersetzt("Andere Benutzer dürfen in den Ordner schreiben.");
        qWarning("weidefehde: not using the state folder %s: owner %u, mode %o", ordner.constData(),
                 static_cast<unsigned>(st.st_uid), static_cast<unsigned>(st.st_mode & 07777));
        nachricht_ = Formatiert(
            Uebersetzt("Der Ordner für unterbrochene Spiele wird nicht benutzt.\n\nOrt: "
                       "{ort}\nGrund: {grund}\n\nEin Spiel dort wird nicht angeboten, und die "
                       "Spiele in diesem Fenster werden nicht gesichert."),
            {{"ort", Pfad(ordner_)}, {"grund", grund}});
        return zugang_ = Zugang::Fremd;
    }
    ordnerFd_ = std::move(dfd);
    int fehler = 0;
    bool ordnerFehler = false;
    Deskriptor sperre(SperreOeffnen(ordnerFd_.fd(), fehler, ordnerFehler));
    if (sperre.offen() && ::flock(sperre.fd(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            nachricht_ =
                Uebersetzt("Weidefehde ist schon in einem anderen Fenster geöffnet. Ein "
                           "unterbrochenes Spiel bleibt dort: Es wird hier weder angeboten "
                           "noch gelöscht, und die Spiele in diesem Fenster werden nicht "
                           "gesichert.");
            return zugang_ = Zugang::Anderswo;
        }
        fehler = errno;
        sperre.Schliessen();
    }
    if (sperre.offen()) {
        sperre_ = std::move(sperre);
        return zugang_ = Zugang::Eigen;
    }
    if (ordnerFehler) return Ohne(fehler);
    // Whether another program runs on the folder cannot be known: its game may
    // be resumed here, but nothing here may overwrite or remove it.
    const QString sperrDatei = ordner_ + QStringLiteral("/weidefehde.lock");
    qWarning("weidefehde: cannot lock %s: %s", QFile::encodeName(sperrDatei).constData(),
             std::strerror(fehler));
    nachricht_ = Formatiert(
        Uebersetzt("Der Ordner für unterbrochene Spiele lässt sich nicht sperren.\n\nOrt: "
                   "{ort}\nGrund: {grund}\n\nEin unterbrochenes Spiel wird angeboten, aber "
                   "nicht gelöscht, und die Spiele in diesem Fenster werden nicht gesichert, "
                   "damit nie zwei Fenster dasselbe Spiel sichern."),
        {{"ort", Pfad(sperrDatei)}, {"grund", Grund(fehler)}});
    return zugang_ = Zugang::Ungesperrt;
}

bool Ablage::Schreiben(const std::string& text) {
    if (ordner_.isEmpty()) return false;
    // A folder that could not be locked is tried again: the fault may be gone.
    if (zugang_ == Zugang::Ohne) zugang_ = Zugang::Offen;
    const Zugang zugang = Sperren();
    if (zugang != Zugang::Eigen && zugang != Zugang::Ohne) return false;
    const int fehler =
        zugang == Zugang::Eigen ? SicherSchreiben(ordnerFd_.fd(), text) : sperrFehler_;
    if (fehler == 0) {
        Gelungen();
        return true;
    }
    const QByteArray datei = QFile::encodeName(Datei());
    qWarning("weidefehde: cannot keep the running game in %s: %s", datei.constData(),
             std::strerror(fehler));
    // An older settled point left there would be offered at the next start as if
    // it were the last one. (Without a lock no lock file exists, so no program runs there.)
    const bool altBleibt = ordnerFd_.offen() && ::unlinkat(ordnerFd_.fd(), DateiName, 0) != 0 &&
                           errno != ENOENT && errno != ENOTDIR;
    std::string text2 = Formatiert(
        Uebersetzt("Das Spiel kann nicht gesichert werden.\n\nOrt: {ort}\nGrund: {grund}\n\nDas "
                   "Spiel läuft weiter, und es wird weiter versucht, es zu sichern."),
        {{"ort", Pfad(Datei())}, {"grund", Grund(fehler)}});
    if (altBleibt)
        text2 += Uebersetzt(" Ein älterer Stand dieses Spiels liegt noch dort und lässt sich nicht "
                            "entfernen; der nächste Start bietet ihn nur mit einem Hinweis darauf "
                            "an.");
    Gescheitert(text2);
    return false;
}

void Ablage::Loeschen() {
    if (ordner_.isEmpty()) return;
    const Zugang zugang = Sperren();
    if ((zugang != Zugang::Eigen && zugang != Zugang::Ohne) || !ordnerFd_.offen()) return;
    if (::unlinkat(ordnerFd_.fd(), DateiName, 0) == 0 || errno == ENOENT || errno == ENOTDIR)
        return;
    const int fehler = errno;
    qWarning("weidefehde: cannot remove %s: %s", QFile::encodeName(Datei()).constData(),
             std::strerror(fehler));
    Gescheitert(Formatiert(Uebersetzt("Das unterbrochene Spiel lässt sich nicht entfernen.\n\nOrt: "
                                      "{ort}\nGrund: {grund}\n\nDer nächste Start bietet es "
                                      "wieder an, mit einem Hinweis darauf."),
                           {{"ort", Pfad(Datei())}, {"grund", Grund(fehler)}}));
}

std::optional<std::string> Ablage::Lesen() {
    if (ordner_.isEmpty()) return std::nullopt;
    const Zugang zugang = Sperren();
    if (zugang == Zugang::Anderswo || zugang == Zugang::Fremd) return std::nullopt;
    if (!ordnerFd_.offen()) {
        // A folder that is there (or may be) but may not be entered.
        struct stat st {};
        if (sperrFehler_ == EACCES &&
            (::stat(QFile::encodeName(ordner_).constData(), &st) == 0 || errno == EACCES))
            Unlesbar();
        return std::nullopt;
    }
    // Never waits (a FIFO would, for a writer) and never follows a link.
    const int fd = ::openat(ordnerFd_.fd(), DateiName,
                            O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
        if (errno == EACCES) {
            Unlesbar();
            return std::nullopt;
        }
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

void Ablage::Unlesbar() {
    // A folder we may not enter: whether there is a game at all is unknown.
    if (!ordnerFd_.offen() || ::faccessat(ordnerFd_.fd(), ".", X_OK, AT_EACCESS) != 0) {
        nachricht_ = Formatiert(
            Uebersetzt("Ob es ein unterbrochenes Spiel gibt, lässt sich nicht feststellen.\n\nOrt: "
                       "{ort}\nGrund: {grund}"),
            {{"ort", Pfad(ordner_)}, {"grund", Grund(EACCES)}});
        return;
    }
    // The file is kept out of the way of the next game kept here.
    const std::string wo = zugang_ == Zugang::Eigen ? Beiseite() : std::string();
    nachricht_ = Formatiert(Uebersetzt("Das unterbrochene Spiel lässt sich nicht lesen und wird "
                                       "nicht angeboten.\n\nOrt: {ort}\nGrund: {grund}"),
                            {{"ort", Pfad(Datei())}, {"grund", Grund(EACCES)}});
    if (!wo.empty()) nachricht_ += Uebersetzt("\n\nDie Datei wurde beiseitegelegt:\n") + wo;
}

std::string Ablage::Beiseite() {
    if (ordner_.isEmpty()) return {};
    const Zugang zugang = Sperren();
    if ((zugang != Zugang::Eigen && zugang != Zugang::Ohne) || !ordnerFd_.offen()) return {};
    const int dfd = ordnerFd_.fd();
    // Every damaged file is kept: the first as .defekt, later ones numbered.
    for (int n = 1; n <= 1000; ++n) {
        const std::string name =
            std::string(DateiName) + ".defekt" + (n == 1 ? std::string() : "-" + std::to_string(n));
        const QString beiseite = ordner_ + QLatin1Char('/') + QString::fromStdString(name);
        if (::renameat2(dfd, DateiName, dfd, name.c_str(), RENAME_NOREPLACE) == 0)
            return Pfad(beiseite);
        int fehler = errno;
        if (fehler == EINVAL) {
            // A file system without RENAME_NOREPLACE: a name not yet taken is taken now.
            struct stat st {};
            if (::fstatat(dfd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) continue;
            if (::renameat(dfd, DateiName, dfd, name.c_str()) == 0) return Pfad(beiseite);
            fehler = errno;
        }
        if (fehler != EEXIST) break;
    }
    // It cannot be moved: then at least it must not be offered again.
    ::unlinkat(dfd, DateiName, 0);
    return {};
}

std::string Ablage::Nachricht() {
    return std::exchange(nachricht_, {});
}

std::string Ablage::Vorbehalt() const {
    if ((zugang_ != Zugang::Eigen && zugang_ != Zugang::Ohne) || !ordnerFd_.offen()) return {};
    struct stat st {};
    if (::fstatat(ordnerFd_.fd(), DateiName, &st, AT_SYMLINK_NOFOLLOW) != 0) return {};
    const int grund = zugang_ == Zugang::Ohne ? sperrFehler_ : Schreibhindernis(ordnerFd_.fd());
    if (grund == 0) return {};
    return Formatiert(
        Uebersetzt("Es ist vielleicht nicht der letzte Stand, denn der Ordner {ordner} kann nicht "
                   "beschrieben werden: {grund} Gesichert wurde es am {zeit}."),
        {{"ordner", Pfad(ordner_)},
         {"grund", Grund(grund)},
         {"zeit", QDateTime::fromSecsSinceEpoch(st.st_mtime)
                      .toString(Tr("dd.MM.yyyy 'um' hh:mm 'Uhr'"))
                      .toStdString()}});
}

void Ablage::Gescheitert(const std::string& text) {
    if (gemeldet_) return;
    gemeldet_ = true;
    nachricht_ = text;
}

} // namespace weidefehde
