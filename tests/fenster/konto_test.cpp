// The account window and its keeping: what it says for each way a connection
// fails, the settings file that never holds the password, and a missing
// keyring that answers at once. Built twice: the fast tests, and (with
// WEIDEFEHDE_KONTO_NETZ) those that start a private Prosody or D-Bus daemon.
#include "konto.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

namespace weidefehde {
namespace {

// Runs the event loop until `bedingung` holds; false after `ms`.
bool Warten(const std::function<bool()>& bedingung, int ms) {
    // The condition is tested before the clock, so one that already holds gives true at once, and
    // it is always tested at least once. Between tests qWait runs the event loop for 10 ms; that
    // is when the callbacks that set the awaited flags get to run.
    QElapsedTimer uhr;
    uhr.start();
    while (!bedingung()) {
        if (uhr.elapsed() > ms) return false;
        QTest::qWait(10);
    }
    return true;
}

// The status while an attempt is running. Waiting for an answer means waiting until the status is
// something else, so this text must match the window's to the letter.
const QString Verbinde = QStringLiteral("Verbinde …");

// A home of its own (settings, and wherever a library might write), and no
// session bus: no keyring of the machine running the test is read or written.
class KontoUmgebung {
  public:
    // Saves the old values first, then points the process at the temporary folder. It has to be
    // constructed before the first use of the session bus and before any path of the account file
    // is asked for.
    KontoUmgebung() {
        // qgetenv gives an empty value both for an empty and for an absent variable, so a flag
        // records which it was; without it the destructor could not tell whether to set or to
        // remove.
        for (const char* n : {"HOME", "XDG_CONFIG_HOME", "DBUS_SESSION_BUS_ADDRESS", "DISPLAY"})
            alt_.emplace_back(n, qgetenv(n), qEnvironmentVariableIsSet(n));
        qputenv("HOME", heim.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (heim.path() + QStringLiteral("/konfig")).toUtf8());
        // The path lies in a freshly made folder where no socket exists, so a connection to this
        // address fails instead of reaching the bus of the desktop.
        qputenv("DBUS_SESSION_BUS_ADDRESS",
                ("unix:path=" + heim.path() + QStringLiteral("/kein-bus")).toUtf8());
        qunsetenv("DISPLAY");
    }
    ~KontoUmgebung() {
        // Runs before the members are destroyed, so the environment no longer names the temporary
        // folder when that folder is deleted.
        for (const auto& [n, w, gesetzt] : alt_) gesetzt ? qputenv(n, w) : qunsetenv(n);
    }
    // Whether this process runs without a session bus (its bus is chosen at
    // the first use, for the whole process).
    static bool OhneBus() { return !QDBusConnection::sessionBus().isConnected(); }
    // Every file below the home that holds `text`.
    QStringList DateienMit(const QString& text) const {
        // Compares raw bytes with the UTF-8 form of the text, so it finds plain text only, not an
        // encoded or encrypted form. Hidden files count as well; a file that cannot be opened is
        // passed over.
        QStringList treffer;
        QDirIterator i(heim.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (i.hasNext()) {
            QFile f(i.next());
            if (f.open(QIODevice::ReadOnly) && f.readAll().contains(text.toUtf8()))
                treffer << f.fileName();
        }
        return treffer;
    }
    QTemporaryDir heim;

  private:
    // Name, old value, and whether it was set at all. The names are kept as pointers, which is
    // enough for string literals.
    std::vector<std::tuple<const char*, QByteArray, bool>> alt_;
};

// Acts on the next modal window as soon as it shows, from the event loop.
void AmNaechstenFenster(std::function<void(QWidget*)> tun) {
    // Must be called before whatever opens the window: a modal window may keep its caller waiting,
    // and then only a timer in the event loop can still act. The timer repeats because the window
    // need not be there at the first tick.
    auto* uhr = new QTimer;
    QObject::connect(uhr, &QTimer::timeout, [uhr, tun] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            // The timer is stopped before the action, so an action that runs the event loop again
            // is not started twice. It is deleted later and not here, because its own signal is
            // still being handled and the connected lambda holds the action.
            uhr->deleteLater();
            uhr->stop();
            tun(w);
        }
    });
    uhr->start(20);
}

// The flag tells an answer of "no account" from no answer yet; in both cases the account is empty.
// A test for cancelling must therefore check the flag too.
struct Geholt {
    bool fertig = false;
    std::optional<netz::Konto> konto;
};

// Turns the callback of KontoHolen into a return value by running the event loop until it comes,
// for 10 seconds at most. A test that expects a window has to call AmNaechstenFenster first, as
// nothing else would answer it.
Geholt Holen(QObject& kontext) {
    Geholt g;
    KontoHolen(nullptr, &kontext, [&](std::optional<netz::Konto> k) {
        g.fertig = true;
        g.konto = std::move(k);
    });
    Warten([&] { return g.fertig; }, 10000);
    return g;
}

#ifdef WEIDEFEHDE_KONTO_NETZ

// Only the exact text "true" counts; with CI=1 or no CI at all a missing server leads to a skip.
bool UnterCI() {
    return qEnvironmentVariable("CI") == QLatin1String("true");
}

// Under CI a server that cannot start fails the test; elsewhere it is skipped.
#define SERVER_FEHLT(grund)                                                                        \
    do {                                                                                           \
        if (UnterCI()) FAIL() << (grund);                                                          \
        GTEST_SKIP() << (grund);                                                                   \
    } while (false)

// Presses "Verbindung testen" and waits for the window's answer.
QString Testen(TfmKonto& f) {
    // A message set during the click itself ends the wait at once. If nothing comes within 30
    // seconds the running status is returned, which equals none of the expected answers, so the
    // calling test fails on the comparison.
    f.bfTesten->click();
    Warten([&] { return f.Status() != Verbinde; }, 30000);
    return f.Status();
}

// A session bus of its own that starts nothing by itself: what is on it is
// what the test put there, whatever this machine has installed.
class PrivaterBus {
  public:
    // Any failure leaves its reason in the error text and returns early with the address still
    // empty. Callers must look at the error before they use the address or call Nehmen.
    explicit PrivaterBus(const QString& ordner) {
        // The session bus's own configuration, without the folders of the
        // services it would start on demand.
        QFile session(QStringLiteral("/usr/share/dbus-1/session.conf"));
        if (!session.open(QIODevice::ReadOnly)) {
            fehler = "dbus is not installed";
            return;
        }
        QByteArray text = session.readAll();
        text.replace("<standard_session_servicedirs />", "");
        // For the folder /tmp/x the line becomes unix:path=/tmp/x/bus, so the socket lies in the
        // test's own home and goes with it.
        text.replace("<listen>unix:tmpdir=/tmp</listen>",
                     "<listen>unix:path=" + ordner.toUtf8() + "/bus</listen>");
        const QString konfig = ordner + QStringLiteral("/bus.conf");
        QFile f(konfig);
        // A replacement that finds nothing changes nothing silently, so the new listen line is
        // looked for before anything is written. The comparison of sizes catches a short write.
        if (!text.contains("/bus</listen>") || !f.open(QIODevice::WriteOnly) ||
            f.write(text) != text.size()) {
            fehler = "cannot write " + konfig.toStdString();
            return;
        }
        // Closing flushes the text to disk; the daemon started next would otherwise read an
        // unfinished file.
        f.close();
        // With --nofork the daemon stays the child that this object can end; one that went to the
        // background would outlive the test. --print-address=1 sends the address to standard
        // output, where it is read below.
        prozess.start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--config-file=") + konfig, QStringLiteral("--nofork"),
                       QStringLiteral("--print-address=1")});
        // Waits for a whole line and not just for some output, so the address cannot be cut off in
        // the middle.
        if (!prozess.waitForStarted(5000) ||
            !Warten([&] { return prozess.canReadLine(); }, 10000)) {
            fehler = "dbus-daemon did not start: " + prozess.readAllStandardError().toStdString();
            return;
        }
        adresse = QString::fromUtf8(prozess.readLine().trimmed());
    }
    ~PrivaterBus() {
        // Asks first and kills after 5 seconds. The last wait collects the ended process, so the
        // QProcess is not destroyed while its daemon still runs.
        prozess.terminate();
        if (!prozess.waitForFinished(5000)) prozess.kill();
        prozess.waitForFinished(5000);
    }
    // Makes it this process's session bus; false when the process chose one before.
    bool Nehmen() {
        // Qt keeps one session bus connection for the whole process, so the flag is shared by all
        // objects of this class. The second KontoBus test in one process gets false here and
        // skips, even though its own daemon runs.
        static bool genommen = false;
        if (genommen) return false;
        genommen = true;
        // The address has to be in place before sessionBus is called, since the first call decides
        // the connection. KontoUmgebung puts the old value back later.
        qputenv("DBUS_SESSION_BUS_ADDRESS", adresse.toUtf8());
        return QDBusConnection::sessionBus().isConnected();
    }
    QProcess prozess;
    QString adresse;
    std::string fehler;
};

// A bus without any keyring on it (a bare desktop session) answers as fast.
TEST(KontoBus, ASessionBusWithoutKeyringGivesNoPasswordAtOnce) {
    // The home is declared before the bus, so the daemon is ended before the folder with its
    // socket is removed.
    KontoUmgebung u;
    PrivaterBus bus(u.heim.path());
    if (!bus.fehler.empty()) SERVER_FEHLT(bus.fehler);
    if (!bus.Nehmen()) GTEST_SKIP() << "this process chose its session bus earlier";
    QObject kontext;
    // The outer optional says whether an answer came, the inner one whether it held a password.
    // The same pair is used wherever a password is read.
    std::optional<std::optional<QString>> gelesen;
    Kontoablage::PasswortLesen(QStringLiteral("anna@weide.test"), &kontext,
                               [&](std::optional<QString> p) { gelesen = p; });
    EXPECT_TRUE(Warten([&] { return gelesen.has_value(); }, 10000));
    // If no answer came, the fallback "?" counts as a password and the check fails, so silence
    // cannot pass for an absent password.
    EXPECT_FALSE(gelesen.value_or(QStringLiteral("?")));
}

// The desktop's keyring (gnome-keyring's Secret Service on the private bus,
// unlocked at its start) keeps the password; the window and KontoHolen find it.
TEST(KontoBus, AKeyringOnTheBusKeepsThePasswordForTheWindowAndForConnecting) {
    KontoUmgebung u;
    PrivaterBus bus(u.heim.path());
    if (!bus.fehler.empty()) SERVER_FEHLT(bus.fehler);
    QDir().mkpath(u.heim.path() + QStringLiteral("/lauf"));
    // A runtime folder is meant to be open to its owner alone, so the rights are set explicitly
    // and not left to the umask.
    QFile::setPermissions(u.heim.path() + QStringLiteral("/lauf"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcess schluesselbund;
    // The keyring daemon gets its own copy of the environment. The bus address must be given here
    // because Nehmen has not run yet and the process still names the socket that does not exist.
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.adresse);
    umgebung.insert(QStringLiteral("HOME"), u.heim.path());
    umgebung.insert(QStringLiteral("XDG_DATA_HOME"), u.heim.path() + QStringLiteral("/daten"));
    umgebung.insert(QStringLiteral("XDG_RUNTIME_DIR"), u.heim.path() + QStringLiteral("/lauf"));
    umgebung.remove(QStringLiteral("DISPLAY"));
    schluesselbund.setProcessEnvironment(umgebung);
    schluesselbund.start(QStringLiteral("gnome-keyring-daemon"),
                         {QStringLiteral("--foreground"), QStringLiteral("--unlock"),
                          QStringLiteral("--components=secrets")});
    if (!schluesselbund.waitForStarted(5000))
        SERVER_FEHLT("gnome-keyring-daemon did not start (is gnome-keyring installed?)");
    // --unlock reads the login keyring's password up to the end of input.
    schluesselbund.write("Weidezaun");
    // Closing the channel is the end of input the daemon waits for; without it the password would
    // never be complete.
    schluesselbund.closeWriteChannel();
    // Set up right after the start, so that every later skip or failed ASSERT also ends the
    // daemon. Being declared after the bus, it runs before the bus is taken down.
    const auto beenden = qScopeGuard([&] {
        schluesselbund.terminate();
        if (!schluesselbund.waitForFinished(5000)) schluesselbund.kill();
        schluesselbund.waitForFinished(5000);
    });
    if (!bus.Nehmen()) GTEST_SKIP() << "this process chose its session bus earlier";
    // A started process is not yet a service: its name appears on the bus some time later. Asking
    // for the name avoids a race with the first write. The bus must have been taken by then, or
    // this would ask the wrong connection.
    if (!Warten(
            [] {
                return QDBusConnection::sessionBus().interface()->isServiceRegistered(
                    QStringLiteral("org.freedesktop.secrets"));
            },
            10000))
        SERVER_FEHLT("gnome-keyring-daemon did not offer the Secret Service: " +
                     schluesselbund.readAllStandardError().toStdString());

    QObject kontext;
    std::optional<bool> gespeichert;
    // The result arrives through the callback, so the test has to wait for it before it reads
    // anything; otherwise the reading below could overtake the writing.
    Kontoablage::PasswortSchreiben(QStringLiteral("anna@weide.test"),
                                   QStringLiteral("Kuhglocke-17"), &kontext,
                                   [&](bool ok) { gespeichert = ok; });
    ASSERT_TRUE(Warten([&] { return gespeichert.has_value(); }, 10000));
    ASSERT_TRUE(*gespeichert);
    std::optional<std::optional<QString>> gelesen;
    // Another address on the same keyring must give nothing, which shows that the password is
    // filed under its account.
    Kontoablage::PasswortLesen(QStringLiteral("niemand@weide.test"), &kontext,
                               [&](std::optional<QString> p) { gelesen = p; });
    ASSERT_TRUE(Warten([&] { return gelesen.has_value(); }, 10000));
    EXPECT_FALSE(*gelesen);

    // Saves the account without the window and without a password, so whatever password turns up
    // below can only come from the keyring.
    ASSERT_TRUE(Kontoablage::Schreiben({QStringLiteral("anna@weide.test"), {}, 0}));
    {
        TfmKonto f;
        // The field is filled when the keyring answers, not when the window is made, hence the
        // wait.
        EXPECT_TRUE(Warten([&] { return !f.edPasswort->text().isEmpty(); }, 10000));
        EXPECT_EQ(f.edPasswort->text(), QStringLiteral("Kuhglocke-17"));
    }
    bool gefragt = false;
    // Should a password question appear after all, Escape closes it, so the test fails on the flag
    // and does not hang in the window.
    AmNaechstenFenster([&](QWidget* w) {
        gefragt = true;
        QTest::keyClick(w, Qt::Key_Escape);
    });
    const Geholt g = Holen(kontext);
    ASSERT_TRUE(g.konto);
    EXPECT_FALSE(gefragt);
    EXPECT_EQ(g.konto->passwort, "Kuhglocke-17");
    // The keyring's files are encrypted: the password is in no file as text.
    EXPECT_EQ(u.DateienMit(QStringLiteral("Kuhglocke-17")), QStringList());
}

// The window's answer for each way a test of the connection ends. The server
// is a private Prosody (weide.test on 127.0.0.1) with a test authority.
struct Fall {
    const char* name;
    const char* passwort;
    // Prosody is the private server, Unbekannt a name that does not resolve, Niemand a local port
    // on which nobody listens.
    enum Ziel { Prosody, Unbekannt, Niemand } ziel;
    bool vertraut;       // SSL_CERT_FILE names the test authority
    const char* antwort; // the status, or its beginning ending with ": "
};

// Sets (or removes) an environment variable for its own lifetime.
class Umgebungswert {
  public:
    // The old value is saved in the initialisers, before the body changes it. No value means the
    // variable is removed. The name is kept as a pointer and has to outlive the object.
    Umgebungswert(const char* name, const std::optional<QString>& wert)
        : name_(name), alt_(qgetenv(name)), gesetzt_(qEnvironmentVariableIsSet(name)) {
        wert ? qputenv(name, wert->toUtf8()) : qunsetenv(name);
    }
    ~Umgebungswert() { gesetzt_ ? qputenv(name_, alt_) : qunsetenv(name_); }

  private:
    const char* name_;
    QByteArray alt_;
    bool gesetzt_;
};

class KontoNetz : public ::testing::TestWithParam<Fall> {};

// Prepares the one target of the case, sets the trust, and only then fills in the window and
// presses the button. The spy proves that the running status came first and that the last signal
// carried the same text as the window.
TEST_P(KontoNetz, TheWindowSaysHowTheConnectionEnded) {
    const Fall& fall = GetParam();
    KontoUmgebung u;
    QProcess dienst;
    int port = 0;
    QString server = QStringLiteral("127.0.0.1");
    QString ca;
    if (fall.ziel == Fall::Prosody) {
        // Standard error goes straight to the test's own output, which is where the message "see
        // above" sends the reader.
        dienst.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        dienst.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral(WEIDEFEHDE_QUELLEN "/tests/netz/fenster/prosody_dienst.py"),
                      u.heim.path() + QStringLiteral("/prosody"),
                      QStringLiteral("anna:geheim-anna")});
        if (!dienst.waitForStarted(5000)) SERVER_FEHLT("python3 did not start");
        // One line "PORT CA-FILE MUC", or an end with the reason on standard error.
        Warten([&] { return dienst.canReadLine() || dienst.state() == QProcess::NotRunning; },
               60000);
        // An ended helper or one that stayed silent for a minute gives an empty line, which splits
        // into one part and not three, so both land in the same branch.
        const QStringList zeile = QString::fromUtf8(dienst.readLine()).trimmed().split(' ');
        if (zeile.size() != 3) SERVER_FEHLT("Prosody did not start (see above)");
        port = zeile.value(0).toInt();
        ca = zeile.value(1);
    } else if (fall.ziel == Fall::Unbekannt) {
        // The ending .invalid is reserved and never assigned, so the lookup fails on any network.
        // The port stays 0 and its field empty.
        server = QStringLiteral("kein-server.weide.invalid");
    } else {
        // A port that was free a moment ago: nothing listens there.
        QTcpServer frei;
        // Listening without a port lets the system choose a free one. The server object ends with
        // this block, so the port is closed again before the window tries it.
        ASSERT_TRUE(frei.listen(QHostAddress::LocalHost));
        port = frei.serverPort();
    }
    // The system's authorities alone do not know the test's.
    const Umgebungswert zertifikate("SSL_CERT_FILE",
                                    fall.vertraut ? std::optional(ca) : std::nullopt);

    TfmKonto f;
    f.edAdresse->setText(QStringLiteral("anna@weide.test"));
    f.edPasswort->setText(QString::fromUtf8(fall.passwort));
    f.edServer->setText(server);
    if (port) f.edPort->setText(QString::number(port));
    // Attached after the fields are filled, so it records only what the test of the connection
    // says.
    QSignalSpy gesagt(&f, &TfmKonto::statusGeaendert);
    const QString antwort = Testen(f);
    const QString erwartet = QString::fromUtf8(fall.antwort);
    // An expected text ending in ": " is a beginning only, because the reason after it depends on
    // the system. The comparison of lengths demands that some reason does follow.
    if (erwartet.endsWith(QStringLiteral(": ")))
        EXPECT_TRUE(antwort.startsWith(erwartet) && antwort.size() > erwartet.size())
            << antwort.toStdString();
    else
        EXPECT_EQ(antwort, erwartet);
    // At least two signals: the running status and the answer. The check also protects the calls
    // to first and last, which need a list that is not empty.
    ASSERT_GE(gesagt.count(), 2);
    EXPECT_EQ(gesagt.first().first().toString(), Verbinde);
    EXPECT_EQ(gesagt.last().first().toString(), antwort);
    EXPECT_TRUE(f.bfTesten->isEnabled());

    // The closed standard input comes first, and the helper has 15 seconds to end by itself before
    // it is killed. Cases that started no helper skip this.
    if (dienst.state() != QProcess::NotRunning) {
        dienst.closeWriteChannel();
        if (!dienst.waitForFinished(15000)) {
            dienst.kill();
            dienst.waitForFinished(5000);
        }
    }
}

// The cases differ from the first in one point each where they can: the untrusted one uses the
// right password and the same server, so only the missing authority explains its answer. The names
// become part of the test names and must be unique, made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Faelle, KontoNetz,
    ::testing::Values(
        Fall{"RightPassword", "geheim-anna", Fall::Prosody, true, "Die Verbindung steht."},
        Fall{"WrongPassword", "falsch", Fall::Prosody, true, "Adresse oder Passwort stimmt nicht."},
        Fall{"UntrustedCertificate", "geheim-anna", Fall::Prosody, false,
             "Dem Zertifikat des Servers wird nicht vertraut."},
        Fall{"UnknownServerName", "geheim-anna", Fall::Unbekannt, false,
             "Der Server wurde nicht gefunden."},
        Fall{"NothingListensOnThePort", "geheim-anna", Fall::Niemand, false,
             "Keine Verbindung zum Server: "}),
    [](const ::testing::TestParamInfo<Fall>& i) { return std::string(i.param.name); });

#else

TEST(Konto, SavedAccountComesBackWithoutItsPasswordInAnyFile) {
    KontoUmgebung u;
    // The question itself makes the first use of the bus if there was none yet, and does so under
    // the address that leads nowhere. From then on the process stays without a bus.
    if (!KontoUmgebung::OhneBus()) GTEST_SKIP() << "this process has a session bus already";
    {
        TfmKonto f;
        // The blanks around the address are deliberate: the file is expected to hold it without
        // them.
        f.edAdresse->setText(QStringLiteral(" anna@weide.test "));
        f.edPasswort->setText(QStringLiteral("Kuhglocke-17"));
        f.edServer->setText(QStringLiteral("xmpp.weide.test"));
        f.edPort->setText(QStringLiteral("5223"));
        // The window closes only after the attempt to store the password has been answered, so the
        // test waits for the signal and does not look right after the click.
        QSignalSpy fertig(&f, &QDialog::finished);
        f.bfSpeichern->click();
        ASSERT_TRUE(Warten([&] { return fertig.count() == 1; }, 10000));
        EXPECT_EQ(f.result(), QDialog::Accepted);
        EXPECT_EQ(f.Status(), QStringLiteral("Das Passwort wird nicht gespeichert (kein "
                                             "Schlüsselbund); es wird bei jedem Verbinden "
                                             "erfragt."));
    }
    EXPECT_EQ(Kontoablage::Datei(),
              u.heim.path() + QStringLiteral("/konfig/weidefehde/konto.conf"));
    const auto d = Kontoablage::Lesen();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->adresse, QStringLiteral("anna@weide.test"));
    EXPECT_EQ(d->server, QStringLiteral("xmpp.weide.test"));
    EXPECT_EQ(d->port, 5223);
    EXPECT_EQ(u.DateienMit(QStringLiteral("Kuhglocke-17")), QStringList());

    // Opened again it shows what was saved, with an empty password field.
    TfmKonto wieder;
    EXPECT_EQ(wieder.edAdresse->text(), QStringLiteral("anna@weide.test"));
    EXPECT_EQ(wieder.edServer->text(), QStringLiteral("xmpp.weide.test"));
    EXPECT_EQ(wieder.edPort->text(), QStringLiteral("5223"));
    QTest::qWait(200); // the keyring's answer, had it one
    EXPECT_EQ(wieder.edPasswort->text(), QString());
}

TEST(Konto, ASettingsFileThatHoldsNoAccountIsNoAccount) {
    KontoUmgebung u;
    struct Fall {
        const char* adresse;
        const char* port;
    };
    // From the third case on just one value is bad: the port is no number, the port is above
    // 65535, or the address has two at signs beside a good port.
    for (const Fall& fall : {Fall{"", "0"}, Fall{"ohne-at", ""}, Fall{"anna@weide.test", "x"},
                             Fall{"anna@weide.test", "70000"}, Fall{"a@b@c", "5222"}}) {
        QDir().mkpath(QFileInfo(Kontoablage::Datei()).path());
        {
            // The inner block matters: QSettings writes the file at the latest when it is
            // destroyed, which has to happen before Lesen looks at it.
            QSettings s(Kontoablage::Datei(), QSettings::IniFormat);
            s.setValue(QStringLiteral("adresse"), QString::fromUtf8(fall.adresse));
            s.setValue(QStringLiteral("port"), QString::fromUtf8(fall.port));
        }
        EXPECT_FALSE(Kontoablage::Lesen()) << fall.adresse << " " << fall.port;
    }
    QFile::remove(Kontoablage::Datei());
    EXPECT_FALSE(Kontoablage::Lesen());
}

TEST(Konto, AnUnwritableSettingsFolderIsSaidAndTheWindowStaysOpen) {
    KontoUmgebung u;
    // A file where the folder would be.
    QFile sperre(u.heim.path() + QStringLiteral("/konfig"));
    // A plain file in the folder's place stops the creation of konfig/weidefehde for every user.
    // Withdrawn write permission would not stop root.
    ASSERT_TRUE(sperre.open(QIODevice::WriteOnly));
    sperre.close();
    EXPECT_FALSE(Kontoablage::Schreiben({QStringLiteral("anna@weide.test"), {}, 0}));
    TfmKonto f;
    f.edAdresse->setText(QStringLiteral("anna@weide.test"));
    QSignalSpy fertig(&f, &QDialog::finished);
    f.bfSpeichern->click();
    EXPECT_TRUE(f.Status().startsWith(QStringLiteral("Das Konto lässt sich nicht speichern: ")))
        << f.Status().toStdString();
    // Looked at right after the click without running the event loop: the failed save must be
    // reported within the click, with no finishing signal.
    EXPECT_EQ(fertig.count(), 0);
}

// Without a keyring the jobs answer at once, never from a plain file.
TEST(Konto, WithoutAKeyringThePasswordIsNeitherReadNorWrittenAndNothingWaits) {
    KontoUmgebung u;
    if (!KontoUmgebung::OhneBus()) GTEST_SKIP() << "this process has a session bus already";
    QObject kontext;
    std::optional<bool> gespeichert;
    Kontoablage::PasswortSchreiben(QStringLiteral("anna@weide.test"),
                                   QStringLiteral("Heu-und-Stroh"), &kontext,
                                   [&](bool ok) { gespeichert = ok; });
    ASSERT_TRUE(Warten([&] { return gespeichert.has_value(); }, 5000));
    // The answer must be a plain no, and the search of the home below shows that the library did
    // not fall back to a file of its own.
    EXPECT_FALSE(*gespeichert);
    std::optional<std::optional<QString>> gelesen;
    Kontoablage::PasswortLesen(QStringLiteral("anna@weide.test"), &kontext,
                               [&](std::optional<QString> p) { gelesen = p; });
    ASSERT_TRUE(Warten([&] { return gelesen.has_value(); }, 5000));
    EXPECT_FALSE(*gelesen);
    EXPECT_EQ(u.DateienMit(QStringLiteral("Heu-und-Stroh")), QStringList());

    // An owner that is gone hears nothing.
    bool gehoert = false;
    {
        // The context object dies before the event loop runs again, so the answer finds no owner.
        // The flag lies outside the block and would still be there if the callback ran.
        QObject kurz;
        Kontoablage::PasswortLesen(QStringLiteral("anna@weide.test"), &kurz,
                                   [&](std::optional<QString>) { gehoert = true; });
    }
    // Gives a late answer time to arrive; without this wait the check would pass merely because
    // nothing had run yet.
    QTest::qWait(300);
    EXPECT_FALSE(gehoert);
}

TEST(Konto, ABadAddressOrServerIsSaidBeforeAnythingIsSentOrSaved) {
    KontoUmgebung u;
    struct Fall {
        const char* adresse;
        const char* server;
        const char* meldung;
    };
    const char* adresse = "Das ist keine gültige Adresse im Netz.";
    const char* server = "Der Server ist kein gültiger Rechnername.";
    // Every case has a single fault: the bad addresses come with an empty server, which is
    // allowed, and the bad servers with a good address. So the message shows which check spoke.
    for (const Fall& fall :
         {Fall{"", "", adresse}, Fall{"anna", "", adresse}, Fall{"@weide.test", "", adresse},
          Fall{"anna@", "", adresse}, Fall{"anna@weide.test/x", "", adresse},
          Fall{"an na@weide.test", "", adresse}, Fall{"a@b@weide.test", "", adresse},
          Fall{"anna@weide..test", "", adresse}, Fall{"anna@weide.test", "weide test", server},
          Fall{"anna@weide.test", "-weide.test", server},
          Fall{"anna@weide.test", "<b>.test", server}, Fall{"anna@weide.test", "a..b", server}}) {
        SCOPED_TRACE(std::string(fall.adresse) + " " + fall.server);
        TfmKonto f;
        f.edAdresse->setText(QString::fromUtf8(fall.adresse));
        f.edPasswort->setText(QStringLiteral("geheim"));
        f.edServer->setText(QString::fromUtf8(fall.server));
        QSignalSpy gesagt(&f, &TfmKonto::statusGeaendert);
        QSignalSpy fertig(&f, &QDialog::finished);
        f.bfTesten->click();
        EXPECT_EQ(f.Status(), QString::fromUtf8(fall.meldung));
        // A second signal would mean that an attempt was started despite the bad input.
        EXPECT_EQ(gesagt.count(), 1); // never "Verbinde …"
        // Saving has to pass the same checks as testing: the window stays open and no file
        // appears.
        f.bfSpeichern->click();
        EXPECT_EQ(fertig.count(), 0);
        EXPECT_FALSE(QFile::exists(Kontoablage::Datei()));
    }
    TfmKonto f;
    // 253 characters is the longest a host name can be in its written form.
    EXPECT_EQ(f.edServer->maxLength(), 253);
}

TEST(Konto, APortOutsideItsRangeIsSaid) {
    KontoUmgebung u;
    // "00" is refused like "0", so it is the number that counts and not the text. Values set by
    // setText bypass the filter for typed keys, so the check on the buttons has to catch them.
    for (const char* port : {"0", "00", "70000", "-1"}) {
        TfmKonto f;
        f.edAdresse->setText(QStringLiteral("anna@weide.test"));
        f.edPort->setText(QString::fromUtf8(port));
        f.bfTesten->click();
        EXPECT_EQ(f.Status(), QStringLiteral("Der Port ist eine Zahl von 1 bis 65535.")) << port;
        f.bfSpeichern->click();
        EXPECT_FALSE(QFile::exists(Kontoablage::Datei())) << port;
    }
    // Typed, the field takes digits only.
    TfmKonto f;
    // The letters are dropped one by one as they are typed: from 52a2x the digits 5, 2 and 2
    // remain.
    QTest::keyClicks(f.edPort, QStringLiteral("52a2x"));
    EXPECT_EQ(f.edPort->text(), QStringLiteral("522"));
}

// A server that takes the connection and never answers.
TEST(Konto, ASilentServerIsGivenUpAfterTheWait) {
    KontoUmgebung u;
    QTcpServer stumm;
    ASSERT_TRUE(stumm.listen(QHostAddress::LocalHost));
    // Keeps the accepted sockets open, so the window sees neither an answer nor an end of the
    // connection. Declared after the server, which is their parent, they are destroyed first and
    // not deleted twice.
    std::vector<std::unique_ptr<QTcpSocket>> angenommen;
    QObject::connect(&stumm, &QTcpServer::newConnection, [&] {
        while (stumm.hasPendingConnections())
            angenommen.emplace_back(stumm.nextPendingConnection());
    });
    TfmKonto f;
    // A short wait of 1.5 seconds keeps the test quick. It is set before the click that starts the
    // attempt.
    f.FristSetzen(1500);
    f.edAdresse->setText(QStringLiteral("anna@weide.test"));
    f.edPasswort->setText(QStringLiteral("geheim"));
    f.edServer->setText(QStringLiteral("127.0.0.1"));
    f.edPort->setText(QString::number(stumm.serverPort()));
    f.bfTesten->click();
    // Both are true as soon as the click returns: the status has changed and the button is locked
    // against a second attempt.
    EXPECT_EQ(f.Status(), Verbinde);
    EXPECT_FALSE(f.bfTesten->isEnabled());
    EXPECT_TRUE(Warten([&] { return f.Status() != Verbinde; }, 20000));
    EXPECT_EQ(f.Status(), QStringLiteral("Der Server antwortet nicht."));
    // Shows that the connection really was taken, so the message comes from the silence and not
    // from a refused connection.
    EXPECT_FALSE(angenommen.empty());
    EXPECT_TRUE(f.bfTesten->isEnabled());
}

TEST(Konto, EnterSavesEscapeCancelsAndTabWalksFieldsThenButtons) {
    KontoUmgebung u;
    TfmKonto f;
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.activateWindow();
    f.edAdresse->setFocus();
    // The expected order of the Tab key. The first entry already has the focus, so the loop starts
    // at 1, and each key goes to whichever widget has the focus at that moment.
    std::vector<QWidget*> folge{f.edAdresse, f.edPasswort,  f.edServer,   f.edPort,
                                f.bfTesten,  f.bfSpeichern, f.bfAbbrechen};
    for (std::size_t i = 1; i < folge.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), folge[i]) << i;
    }
    EXPECT_EQ(f.edAdresse->accessibleName(), QStringLiteral("Adresse im Netz"));
    EXPECT_EQ(f.edPasswort->accessibleName(), QStringLiteral("Passwort"));
    EXPECT_EQ(f.edPasswort->echoMode(), QLineEdit::Password);
    EXPECT_EQ(f.edServer->accessibleName(), QStringLiteral("Server"));
    EXPECT_EQ(f.edPort->accessibleName(), QStringLiteral("Port"));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Konto im Netz"));

    f.edAdresse->setFocus();
    f.edAdresse->setText(QStringLiteral("anna@weide.test"));
    // No password was entered, and the window must have been accepted by the time the key returns,
    // with the account already in the file.
    QTest::keyClick(f.edAdresse, Qt::Key_Return);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_TRUE(Kontoablage::Lesen());

    TfmKonto g;
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    g.edServer->setFocus();
    QTest::keyClick(g.edServer, Qt::Key_Escape);
    // The telling check is the visibility: the result of a fresh dialog is already Rejected, so
    // the line after it alone would prove little.
    EXPECT_FALSE(g.isVisible());
    EXPECT_EQ(g.result(), QDialog::Rejected);
}

TEST(Konto, ASavedAccountWithoutKeyringAsksThePasswordAndCancelGivesNone) {
    KontoUmgebung u;
    if (!KontoUmgebung::OhneBus()) GTEST_SKIP() << "this process has a session bus already";
    ASSERT_TRUE(Kontoablage::Schreiben(
        {QStringLiteral("anna@weide.test"), QStringLiteral("127.0.0.1"), 5333}));
    QObject kontext;
    QString frage;
    // Installed before Holen, because it must answer the question while Holen is still waiting.
    AmNaechstenFenster([&](QWidget* w) {
        frage = w->findChild<QLabel*>()->text();
        auto* feld = w->findChild<QLineEdit*>();
        EXPECT_EQ(feld->echoMode(), QLineEdit::Password);
        QTest::keyClicks(feld, QStringLiteral("Kuhglocke"));
        QTest::keyClick(feld, Qt::Key_Return);
    });
    const Geholt g = Holen(kontext);
    ASSERT_TRUE(g.fertig);
    EXPECT_EQ(frage, QStringLiteral("Passwort für anna@weide.test:"));
    ASSERT_TRUE(g.konto);
    EXPECT_EQ(g.konto->jid, "anna@weide.test");
    EXPECT_EQ(g.konto->passwort, "Kuhglocke");
    EXPECT_EQ(g.konto->server, "127.0.0.1");
    EXPECT_EQ(g.konto->port, 5333);
    EXPECT_EQ(g.konto->ca, "");

    // Cancelling is an answer too: the callback comes, but with no account.
    AmNaechstenFenster([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    const Geholt abgebrochen = Holen(kontext);
    ASSERT_TRUE(abgebrochen.fertig);
    EXPECT_FALSE(abgebrochen.konto);
}

TEST(Konto, WithoutASavedAccountTheAccountWindowOpensAndGivesWhatWasEntered) {
    KontoUmgebung u;
    if (!KontoUmgebung::OhneBus()) GTEST_SKIP() << "this process has a session bus already";
    QObject kontext;
    AmNaechstenFenster([](QWidget* w) {
        auto* f = qobject_cast<TfmKonto*>(w);
        // The cast tells the account window from the mere question for a password, which would be
        // no TfmKonto.
        ASSERT_TRUE(f);
        f->edAdresse->setText(QStringLiteral("berta@alm.test"));
        f->edPasswort->setText(QStringLiteral("Almrausch"));
        f->bfSpeichern->click();
    });
    const Geholt g = Holen(kontext);
    ASSERT_TRUE(g.fertig);
    ASSERT_TRUE(g.konto);
    EXPECT_EQ(g.konto->jid, "berta@alm.test");
    EXPECT_EQ(g.konto->passwort, "Almrausch");
    // Fields left empty come through as an empty name and port 0, the same values the file uses
    // for "not given".
    EXPECT_EQ(g.konto->server, "");
    EXPECT_EQ(g.konto->port, 0);
    ASSERT_TRUE(Kontoablage::Lesen());
    EXPECT_EQ(Kontoablage::Lesen()->adresse, QStringLiteral("berta@alm.test"));
    // The password reached the caller directly from the window; without a keyring it must not be
    // written anywhere on the way.
    EXPECT_EQ(u.DateienMit(QStringLiteral("Almrausch")), QStringList());

    // The first half saved an account. Without removing it the second call would ask for the
    // password and not open the account window.
    QFile::remove(Kontoablage::Datei());
    AmNaechstenFenster([](QWidget* w) { qobject_cast<TfmKonto*>(w)->bfAbbrechen->click(); });
    const Geholt abgebrochen = Holen(kontext);
    ASSERT_TRUE(abgebrochen.fertig);
    EXPECT_FALSE(abgebrochen.konto);
}

// Writes the account file as bytes, the way a hand or another program might.
void DateiSchreiben(const QByteArray& inhalt) {
    // Written as bytes and not through QSettings, so that a test can put in duplicates, broken
    // UTF-8 or odd escapes. An ASSERT in here ends only this function; the calling test goes on
    // with the failure recorded.
    QDir().mkpath(QFileInfo(Kontoablage::Datei()).path());
    QFile f(Kontoablage::Datei());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(inhalt), inhalt.size());
}

// A file the earlier writer wrote (QSettings' [General] group) is still read.
TEST(Konto, AFileAsTheWriterWritesItIsAnAccount) {
    KontoUmgebung u;
    // An empty server and port 0 mean "not given" and are no errors, although port 0 is refused
    // when entered in the window.
    DateiSchreiben("[General]\nadresse=anna@weide.test\nserver=\nport=0\n");
    auto d = Kontoablage::Lesen();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->adresse, QStringLiteral("anna@weide.test"));
    EXPECT_EQ(d->server, QString());
    EXPECT_EQ(d->port, 0);
    DateiSchreiben("[General]\nadresse=anna@weide.test\nserver=xmpp.weide.test\nport=5223\n");
    d = Kontoablage::Lesen();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->server, QStringLiteral("xmpp.weide.test"));
    EXPECT_EQ(d->port, 5223);
    TfmKonto f;
    // A good file leaves the status empty; any text here would be a complaint.
    EXPECT_EQ(f.Status(), QString());
}

// Each bad value is told in the window, naming its key; the good ones show.
TEST(Konto, EachBadValueOfTheFileIsToldInTheWindowAndTheGoodOnesShow) {
    KontoUmgebung u;
    struct Fall {
        const char* name;
        QByteArray inhalt;
        const char* schluessel;
        const char* grund;
    };
    const QByteArray gut = "adresse=anna@weide.test\nserver=xmpp.weide.test\nport=5223\n";
    // Each file has one bad key. Some depend on how the INI format is read: \x1 is an escape in
    // the file that becomes a control character, the comma in "5222, 5223" makes a list, and of
    // the two ports 5223 and -1 the bad later one must be told. The long server name has 305
    // characters.
    const Fall faelle[] = {
        {"markup in the address", "adresse=<b>anna</b>@weide.test\nserver=xmpp.weide.test\n",
         "adresse", "keine gültige Adresse im Netz."},
        {"broken UTF-8 in the address", "adresse=anna\xff\xfe@weide.test\nserver=xmpp.weide.test\n",
         "adresse", "keine gültige Adresse im Netz."},
        {"a control character", "adresse=anna\\x1@weide.test\nserver=xmpp.weide.test\n", "adresse",
         "keine gültige Adresse im Netz."},
        {"port 70000", "adresse=anna@weide.test\nserver=xmpp.weide.test\nport=70000\n", "port",
         "keine Zahl von 1 bis 65535."},
        {"a port of letters", "adresse=anna@weide.test\nserver=xmpp.weide.test\nport=zwei\n",
         "port", "keine Zahl von 1 bis 65535."},
        {"a port list", "adresse=anna@weide.test\nserver=xmpp.weide.test\nport=5222, 5223\n",
         "port", "kein einzelner Text."},
        {"a bad duplicate", gut + "port=-1\n", "port", "keine Zahl von 1 bis 65535."},
        {"a server name too long",
         "adresse=anna@weide.test\nserver=" + QByteArray(300, 'a') + ".test\n", "server",
         "kein gültiger Rechnername."},
        {"a server that is no host name", "adresse=anna@weide.test\nserver=weide test!\n", "server",
         "kein gültiger Rechnername."},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        DateiSchreiben(fall.inhalt);
        EXPECT_FALSE(Kontoablage::Lesen());
        // Lesen says only that there is no account; Laden also gives the reasons. Exactly one is
        // expected, so a single fault must not bring further messages with it.
        const Kontolesung l = Kontoablage::Laden();
        ASSERT_EQ(l.fehler.size(), 1) << l.fehler.join('\n').toStdString();
        TfmKonto f;
        const QString status = f.Status();
        // For the key port the status has to begin with: In der Kontodatei ist „port“ ungültig (
        // and to end with the reason.
        EXPECT_TRUE(status.startsWith(QStringLiteral("In der Kontodatei ist „%1“ ungültig (")
                                          .arg(QString::fromUtf8(fall.schluessel))))
            << status.toStdString();
        EXPECT_TRUE(status.endsWith(QString::fromUtf8(fall.grund))) << status.toStdString();
        // Plain text keeps markup such as <b> from being interpreted if part of the file ever
        // appears in the message.
        EXPECT_EQ(f.lbStatus->textFormat(), Qt::PlainText);
        // What is good is shown for mending.
        if (QByteArray(fall.schluessel) != "adresse")
            EXPECT_EQ(f.edAdresse->text(), QStringLiteral("anna@weide.test"));
        if (QByteArray(fall.schluessel) != "server")
            EXPECT_EQ(f.edServer->text(), QStringLiteral("xmpp.weide.test"));
        else
            EXPECT_EQ(f.edServer->text(), QString());
    }
}

// Too large, a link or a FIFO: refused without reading, and said.
TEST(Konto, AFileTooLargeALinkOrAFifoIsRefusedUnreadAndSaid) {
    KontoUmgebung u;
    const QString datei = Kontoablage::Datei();
    QDir().mkpath(QFileInfo(datei).path());
    {
        // A sparse gigabyte: read at all, it would take that memory.
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("adresse=anna@weide.test\nserver=");
        // The file grows to 1,073,741,824 bytes without filling the disk. It begins with a good
        // address, so the refusal can only come from the size, and an empty address field shows
        // that not even the beginning was used.
        ASSERT_TRUE(f.resize(qint64(1) << 30));
    }
    EXPECT_FALSE(Kontoablage::Lesen());
    {
        TfmKonto f;
        EXPECT_EQ(f.Status(), QStringLiteral("Die Kontodatei %1 ist größer als 64 KiB und wird "
                                             "nicht gelesen.")
                                  .arg(datei));
        EXPECT_EQ(f.edAdresse->text(), QString());
    }
    // Just over the limit counts too; just under is read.
    QFile::remove(datei);
    // The text before the filler has 25 bytes and the line end adds one, so the file is 25 +
    // (limit - 25) + 1, one byte over the limit.
    DateiSchreiben("adresse=anna@weide.test\n#" +
                   QByteArray(Kontoablage::HoechstensBytes - 25, 'x') + "\n");
    EXPECT_EQ(QFileInfo(datei).size(), Kontoablage::HoechstensBytes + 1);
    EXPECT_FALSE(Kontoablage::Lesen());
    // One filler byte less makes the file exactly as large as the limit, which is still read.
    DateiSchreiben("adresse=anna@weide.test\n#" +
                   QByteArray(Kontoablage::HoechstensBytes - 26, 'x') + "\n");
    EXPECT_TRUE(Kontoablage::Lesen());

    const QString keine = QStringLiteral("Die Kontodatei %1 ist keine gewöhnliche Datei und wird "
                                         "nicht gelesen.")
                              .arg(datei);
    const QString ziel = u.heim.path() + QStringLiteral("/anderswo.conf");
    // The file just read without complaint is moved aside and linked back, so the link itself is
    // the only thing left to refuse.
    QFile::rename(datei, ziel);
    ASSERT_TRUE(QFile::link(ziel, datei));
    EXPECT_FALSE(Kontoablage::Lesen());
    EXPECT_EQ(Kontoablage::Laden().fehler, QStringList{keine});
    // Removes the link and not its target, and frees the name for the FIFO.
    QFile::remove(datei);
    // A FIFO with no writer would block a plain open for good.
    ASSERT_EQ(::mkfifo(QFile::encodeName(datei).constData(), 0600), 0);
    // That this call returns at all is part of the test: the kind of file has to be found out
    // without waiting for a writer.
    EXPECT_FALSE(Kontoablage::Lesen());
    {
        TfmKonto f;
        EXPECT_EQ(f.Status(), keine);
    }
    QFile::remove(datei);
}

#endif

} // namespace
} // namespace weidefehde
