/*
 * Starts private desktop servers and the game as child processes, waits until each is usable, and
 * ends them with the object that owns them. A server's constructor does the whole start and blocks
 * meanwhile; it stops at the first failure and leaves the reason in `fehler`, so a caller checks
 * that before using anything else. Dienst holds one process and its collected output, Warten polls
 * for readiness, and Ausfuehren runs the short command line tools that probe a server.
 * Environments tie the parts together: each child gets a copy of the test's own, changed to point
 * at the private server.
 */
#include "komponente.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

namespace weidefehde {

// Only the exact value "true" counts; CI=1 or CI=True is treated like a developer's machine.
bool UnterCI() {
    return qEnvironmentVariable("CI") == QStringLiteral("true");
}

// The condition is tested before the deadline, so it runs at least once even with `ms` 0. The
// deadline is looked at only between two calls: a condition that itself blocks, such as one
// calling Ausfuehren, can stretch the wait well past `ms`.
bool Warten(const std::function<bool()>& bedingung, int ms) {
    QDeadlineTimer frist(ms);
    while (!bedingung()) {
        if (frist.hasExpired()) return false;
        // Handles pending events for at most 20 ms and returns at once when there are none; the
        // sleep after it keeps the loop from spinning.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    return true;
}

Dienst::~Dienst() {
    Beenden();
}

// `p_` is set only once the program has been found, so prozess() must not be used after a failed
// lookup or after Beenden(). `ausgabe_` is not cleared here: output from earlier runs of the same
// Dienst stays in front of the new.
bool Dienst::Starten(bool gemischt, const QString& programm, const QStringList& argumente,
                     const QProcessEnvironment& umgebung) {
    // The lookup uses the PATH of the test process, not the one in `umgebung`.
    const QString pfad = QStandardPaths::findExecutable(programm);
    if (pfad.isEmpty()) return false;
    p_ = std::make_unique<QProcess>();
    // Unmerged, the error output goes straight to the test's own, and Ausgabe() then holds
    // standard output alone. ZugangsBus needs that to read an address from the first line.
    p_->setProcessChannelMode(gemischt ? QProcess::MergedChannels
                                       : QProcess::ForwardedErrorChannel);
    p_->setProcessEnvironment(umgebung);
    p_->start(pfad, argumente);
    return p_->waitForStarted(10000);
}

bool Dienst::Laeuft() const {
    return p_ && p_->state() != QProcess::NotRunning;
}

// Moves what has arrived into `ausgabe_` and returns everything since the first start, also after
// the process is gone. Decoding the whole buffer each time keeps a UTF-8 character intact that was
// split between two reads.
QString Dienst::Ausgabe() {
    if (p_) ausgabe_ += p_->readAll();
    return QString::fromUtf8(ausgabe_);
}

// Asks politely first and kills after 5 s, so the call can block for about 10 s at worst. A second
// call does nothing, which lets the destructor follow an explicit call.
void Dienst::Beenden() {
    if (!p_) return;
    if (p_->state() != QProcess::NotRunning) {
        p_->terminate();
        if (!p_->waitForFinished(5000)) {
            p_->kill();
            p_->waitForFinished(5000);
        }
    }
    // The last output must be fetched before the QProcess goes, or a failure message built
    // afterwards would lack it.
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
    // Closing flushes the text to disk before the server is started to read it.
    k.close();
    d.mkpath(QStringLiteral("run"));
    QFile::setPermissions(d.filePath(QStringLiteral("run")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    konfiguration_ = konfiguration;
    Starten();
}

void PulseServer::Starten() {
    const QDir d(dir_.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), d.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), d.filePath(QStringLiteral("run")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), d.path());
    env.remove(QStringLiteral("PULSE_SERVER"));
    // The server must stay in the foreground, because a daemon would detach and leave Dienst
    // watching a process that has ended. With -n and -F it loads only the modules written above,
    // and without a pid file it can run beside the tester's own server.
    if (!server_.Starten(QStringLiteral("pulseaudio"),
                         {QStringLiteral("--daemonize=no"), QStringLiteral("-n"),
                          QStringLiteral("-F"), konfiguration_,
                          QStringLiteral("--exit-idle-time=-1"),
                          QStringLiteral("--use-pid-file=false"), QStringLiteral("--system=false"),
                          QStringLiteral("--log-target=stderr")},
                         env)) {
        fehler = QStringLiteral("pulseaudio cannot be started (not installed?)");
        return;
    }
    // The wait also ends when the process dies, so a broken start is reported at once instead of
    // after 10 s. Laeuft() is therefore asked again to tell the two outcomes apart.
    if (!Warten([&] { return QFileInfo::exists(socket_) || !server_.Laeuft(); }, 10000) ||
        !server_.Laeuft())
        fehler = QStringLiteral("pulseaudio did not start: ") + server_.Ausgabe();
}

void PulseServer::Neustarten() {
    server_.Beenden();
    // Starten() takes the existing socket file as the sign of readiness; one left by the old
    // server would end its wait too early.
    QFile::remove(socket_);
    Starten();
}

CupsServer::CupsServer() {
    if (!dir_.isValid()) {
        fehler = QStringLiteral("no temporary directory");
        return;
    }
    const QDir d(dir_.path());
    socket_ = d.filePath(QStringLiteral("cups.sock"));
    for (const char* unter : {"spool", "cache", "state", "tmp", "log"})
        d.mkpath(QString::fromLatin1(unter));
    // The filters run as another user (lp) and must reach their files.
    const auto alle = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                      QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                      QFileDevice::ExeOther;
    for (const char* unter : {"", "spool", "cache", "state", "log"})
        QFile::setPermissions(d.filePath(QString::fromLatin1(unter)), alle);
    // The other folders get mode 0755; this one gets 0777, since filters under another user create
    // their temporary files here.
    QFile::setPermissions(d.filePath(QStringLiteral("tmp")),
                          alle | QFileDevice::WriteGroup | QFileDevice::WriteOther);
    QFile cupsd(d.filePath(QStringLiteral("cupsd.conf")));
    QFile dateien(d.filePath(QStringLiteral("cups-files.conf")));
    if (!cupsd.open(QIODevice::WriteOnly) || !dateien.open(QIODevice::WriteOnly)) {
        fehler = QStringLiteral("cannot write the server configuration");
        return;
    }
    // Jobs keep their documents, so the test can read what was sent.
    cupsd.write(QStringLiteral("Listen %1\nLogLevel info\nWebInterface No\nBrowsing No\n"
                               "PreserveJobFiles Yes\nDefaultAuthType None\n"
                               "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                               "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                               "  </Limit>\n</Policy>\n")
                    .arg(socket_)
                    .toUtf8());
    cupsd.close();
    const QString p = dir_.path();
    // arg() replaces every %1 at once, so with the folder /tmp/a the spool is /tmp/a/spool and the
    // error log /tmp/a/log/error_log, where Auftragsdateien() and Fehlerprotokoll() look.
    dateien.write(QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nCacheDir %1/cache\n"
                                 "StateDir %1/state\nTempDir %1/tmp\nAccessLog %1/log/access_log\n"
                                 "ErrorLog %1/log/error_log\nPageLog %1/log/page_log\n"
                                 "Printcap %1/printcap\nServerBin /usr/lib/cups\n"
                                 "DataDir /usr/share/cups\nFileDevice Yes\n")
                      .arg(p)
                      .toUtf8());
    dateien.close();
    if (!QFileInfo::exists(QStringLiteral("/usr/sbin/cupsd")) ||
        !server_.Starten(QStringLiteral("/usr/sbin/cupsd"),
                         {QStringLiteral("-f"), QStringLiteral("-c"), cupsd.fileName(),
                          QStringLiteral("-s"), dateien.fileName()})) {
        fehler = QStringLiteral("cupsd cannot be started (not installed?)");
        return;
    }
    if (!Warten(
            [&] {
                // The text is compared as well as the exit status: "scheduler is not running" does
                // not contain the words looked for.
                const auto aus = Befehl(QStringLiteral("lpstat"), {QStringLiteral("-r")});
                return (aus && aus->contains(QStringLiteral("scheduler is running"))) ||
                       !server_.Laeuft();
            },
            10000) ||
        !server_.Laeuft())
        fehler = QStringLiteral("cupsd did not start: ") + server_.Ausgabe();
}

std::optional<QString> CupsServer::Befehl(const QString& programm,
                                          const QStringList& argumente) const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CUPS_SERVER"), socket_);
    return Ausfuehren(programm, argumente, env);
}

// Copies the cups-pdf description and adds a filter line naming /bin/false, which ends with an
// error status whenever it is run. Without the installed template the result is the template's own
// path, so the caller is handed a file that could not be opened.
QString CupsServer::ScheiterndeTreiberdatei() const {
    QFile vorlage(QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"));
    if (!vorlage.open(QIODevice::ReadOnly)) return vorlage.fileName();
    const QString ziel = QDir(dir_.path()).filePath(QStringLiteral("scheitert.ppd"));
    QFile f(ziel);
    if (f.open(QIODevice::WriteOnly))
        f.write(vorlage.readAll() + "\n*cupsFilter: \"application/vnd.cups-pdf 0 /bin/false\"\n");
    return ziel;
}

QString CupsServer::Fehlerprotokoll() const {
    QFile f(QDir(dir_.path()).filePath(QStringLiteral("log/error_log")));
    // Only the last 3000 bytes, so the text may begin in the middle of a line. It is empty when
    // there is no log to read.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll().right(3000)) : QString();
}

QStringList CupsServer::Auftragsdateien() const {
    QStringList dateien;
    const QDir spool(dir_.filePath(QStringLiteral("spool")));
    // CUPS names spooled documents by job number and document number, as in d00012-001. The number
    // is padded with zeros, so sorting by name gives job order; only the first document of a job
    // matches.
    for (const QString& name : spool.entryList({QStringLiteral("d*-001")}, QDir::Files, QDir::Name))
        dateien << spool.filePath(name);
    return dateien;
}

// Blocks for up to 30 s without running the event loop. A program that cannot start, times out,
// crashes or returns a status other than 0 gives nullopt, while success without output gives an
// empty string, so callers can use has_value() as a plain yes or no. Error output is not part of
// the result.
std::optional<QString> Ausfuehren(const QString& programm, const QStringList& argumente,
                                  const QProcessEnvironment& umgebung) {
    QProcess p;
    p.setProcessEnvironment(umgebung);
    p.start(programm, argumente);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(p.readAllStandardOutput());
}

XServer::XServer() {
    // A free display number: a second server on a taken one ends at once. The
    // range is this helper's own unless WEIDEFEHDE_ANZEIGEN=FROM-TO gives one
    // (as tests/hilfe/anzeige.sh and anzeige.py read it).
    int erste = 140, letzte = 199;
    const QStringList bereich = qEnvironmentVariable("WEIDEFEHDE_ANZEIGEN").split(u'-');
    // "150-160" is taken as given; "150", "0-20" and "160-150" leave the default range, and so
    // does text that is no number, because toInt() makes it 0.
    if (bereich.size() == 2 && bereich[0].toInt() > 0 && bereich[1].toInt() >= bereich[0].toInt()) {
        erste = bereich[0].toInt();
        letzte = bereich[1].toInt();
    }
    for (int n = erste; n <= letzte && anzeige.isEmpty(); ++n) {
        // A lock file marks a display as taken. Another server may still grab the number after
        // this check, which the wait below notices when Xvfb ends.
        if (QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(n))) continue;
        if (!xvfb_.Starten(QStringLiteral("Xvfb"),
                           {QStringLiteral(":%1").arg(n), QStringLiteral("-screen"),
                            QStringLiteral("0"), QStringLiteral("1280x1024x24"),
                            QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                            QStringLiteral("-noreset")})) {
            fehler = QStringLiteral("Xvfb cannot be started (not installed?)");
            return;
        }
        // Up once it answers: a socket may be left over from a server before.
        // (-noreset: the server must not start over when this probe leaves.)
        const QString name = QStringLiteral(":%1").arg(n);
        const auto antwortet = [&] {
            return Ausfuehren(QStringLiteral("xprop"),
                              {QStringLiteral("-display"), name, QStringLiteral("-root")})
                .has_value();
        };
        // An answer alone is not enough: it could come from a foreign server on the same number
        // after ours gave up. The display is accepted only if our own process is still alive after
        // the wait.
        if (Warten([&] { return !xvfb_.Laeuft() || antwortet(); }, 10000) && xvfb_.Laeuft())
            anzeige = name;
        else
            xvfb_.Beenden();
    }
    if (anzeige.isEmpty()) {
        fehler = QStringLiteral("Xvfb did not start: ") + xvfb_.Ausgabe();
        return;
    }
    // Umgebung() reads `anzeige`, so the window manager can start only after a display was chosen.
    // Being declared after `xvfb_`, `wm_` is also destroyed first and ends while its display still
    // exists.
    if (!wm_.Starten(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")}, Umgebung())) {
        fehler = QStringLiteral("openbox cannot be started (not installed?)");
        return;
    }
    // openbox owns the screen's window manager selection once it runs.
    const auto wmLaeuft = [&] {
        const auto aus = Ausfuehren(
            QStringLiteral("xprop"),
            {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")}, Umgebung());
        return aus && aus->contains(QStringLiteral("window id"));
    };
    if (!Warten([&] { return wmLaeuft() || !wm_.Laeuft(); }, 10000) || !wm_.Laeuft())
        fehler = QStringLiteral("openbox did not start: ") + wm_.Ausgabe();
}

// The platform is set explicitly because main() may have put "offscreen" into the environment
// inherited here. Without WAYLAND_DISPLAY a program cannot drift to the tester's own session.
QProcessEnvironment XServer::Umgebung() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), anzeige);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return env;
}

WestonServer::WestonServer() {
    if (!dir_.isValid()) {
        fehler = QStringLiteral("no temporary directory");
        return;
    }
    // Wayland wants its runtime folder private.
    QFile::setPermissions(dir_.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // A fixed name is enough, since the socket lies in this object's own temporary folder. Clients
    // find it only with the same XDG_RUNTIME_DIR, which is why Umgebung() sets both.
    sockel_ = QStringLiteral("weidefehde-test");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_.path());
    env.insert(QStringLiteral("HOME"), dir_.path());
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("DISPLAY"));
    // Headless weston renders nothing by default, and a screenshot then never
    // comes: the pixman renderer draws the output in memory.
    if (!weston_.Starten(QStringLiteral("weston"),
                         {QStringLiteral("--backend=headless-backend.so"),
                          QStringLiteral("--use-pixman"), QStringLiteral("--width=1280"),
                          QStringLiteral("--height=1024"), QStringLiteral("--socket=") + sockel_,
                          QStringLiteral("--debug"), QStringLiteral("--no-config"),
                          QStringLiteral("--idle-time=0")},
                         env)) {
        fehler = QStringLiteral("weston cannot be started (not installed?)");
        return;
    }
    const QString pfad = QDir(dir_.path()).filePath(sockel_);
    if (!Warten([&] { return QFileInfo::exists(pfad) || !weston_.Laeuft(); }, 10000) ||
        !weston_.Laeuft()) {
        fehler = QStringLiteral("weston did not start: ") + weston_.Ausgabe();
        return;
    }
    // The shell has put up its panel once the scene shows it.
    if (!Warten([&] { return Szene().contains(QStringLiteral("panel for output")); }, 10000))
        fehler = QStringLiteral("weston's shell did not come up: ") + weston_.Ausgabe();
}

QProcessEnvironment WestonServer::Umgebung() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_.path());
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), sockel_);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    env.remove(QStringLiteral("DISPLAY"));
    return env;
}

// A failed query gives an empty string, so the constructor's search for the panel simply tries
// again.
QString WestonServer::Szene() const {
    return Ausfuehren(QStringLiteral("weston-debug"), {QStringLiteral("scene-graph")}, Umgebung())
        .value_or(QString());
}

// The order matters: the launcher needs the session bus address, and the registry is started only
// once the accessibility bus answers. The members are destroyed in reverse, so the session bus
// ends last.
ZugangsBus::ZugangsBus(const QProcessEnvironment& basis) {
    if (!bus_.Starten(false, QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--session"), QStringLiteral("--nofork"),
                       QStringLiteral("--print-address")},
                      basis)) {
        fehler = QStringLiteral("dbus-daemon cannot be started (not installed?)");
        return;
    }
    if (!Warten(
            [&] {
                // Runs on each poll and stays empty until the daemon has printed its address as
                // the first line.
                adresse_ = bus_.Ausgabe().section('\n', 0, 0).trimmed();
                return !adresse_.isEmpty() || !bus_.Laeuft();
            },
            10000) ||
        adresse_.isEmpty()) {
        fehler = QStringLiteral("dbus-daemon did not start");
        return;
    }
    QProcessEnvironment env = basis;
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), adresse_);
    if (!starter_.Starten(QStringLiteral("/usr/libexec/at-spi-bus-launcher"),
                          {QStringLiteral("--launch-immediately")}, env)) {
        fehler = QStringLiteral("at-spi-bus-launcher cannot be started (not installed?)");
        return;
    }
    const QStringList frage{QStringLiteral("--session"), QStringLiteral("--dest=org.a11y.Bus"),
                            QStringLiteral("--print-reply"), QStringLiteral("/org/a11y/bus"),
                            QStringLiteral("org.a11y.Bus.GetAddress")};
    // dbus-send waits for the reply and fails without one, so success shows that the launcher is
    // on the bus and answering.
    if (!Warten([&] { return Ausfuehren(QStringLiteral("dbus-send"), frage, env).has_value(); },
                10000)) {
        fehler = QStringLiteral("the accessibility bus did not start: ") + starter_.Ausgabe();
        return;
    }
    // Only the process start is checked here; nothing waits for the registry to be ready.
    if (!register_.Starten(QStringLiteral("/usr/libexec/at-spi2-registryd"), {}, env))
        fehler = QStringLiteral("at-spi2-registryd cannot be started (not installed?)");
}

QProcessEnvironment ZugangsBus::Umgebung(QProcessEnvironment umgebung) const {
    umgebung.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), adresse_);
    umgebung.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    return umgebung;
}

Spielprozess::Spielprozess(QProcessEnvironment umgebung) {
    // No cue may sound from a test.
    umgebung.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:/nonexistent"));
    // A folder named by the caller wins, so several games can share one, as the busy machine test
    // does.
    if (!umgebung.contains(QStringLiteral("XDG_STATE_HOME")))
        umgebung.insert(QStringLiteral("XDG_STATE_HOME"), zustand_.path());
    // An empty `fehler` means only that the process started. Its window appears later, and the
    // tests have to wait for it themselves.
    if (!programm.Starten(QStringLiteral(WEIDEFEHDE_PROGRAMM), {}, umgebung))
        fehler = QStringLiteral("the game does not start");
}

} // namespace weidefehde
