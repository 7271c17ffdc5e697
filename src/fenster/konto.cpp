/*
 * Keeps one network account in a settings file and its password in the keyring, and puts a window
 * on top that edits, tests and saves them. KontoHolen is the way in for a caller: it takes the
 * saved account or opens the window, fills in a missing password by prompt, and hands the result
 * to a callback. A test in the window runs in stages, from server lookup over a bare TCP probe to
 * the real login, under one deadline. The stages answer asynchronously, so each carries the
 * attempt number it was started with, and an answer counts only while that number is current and a
 * test is running.
 */
#include "konto.h"

#include "nebenfenster.h"
#include "netztakt.h"
#include "protokoll.h"
#include "uebersetzen.h"
#include "zugang.h"

#include <qt6keychain/keychain.h>

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHostAddress>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTcpSocket>
#include <QVBoxLayout>

#include <memory>

#include <pwd.h>
#include <unistd.h>

namespace weidefehde {

namespace {

// The keyring's service name; the key is the address.
const QString Dienst = QStringLiteral("weidefehde");

// Falls back to the user database when HOME is unset or relative, and returns an empty string when
// that gives no absolute path either. Callers must treat empty as having no place for the file.
QString Heim() {
    QString heim = qEnvironmentVariable("HOME");
    // Without HOME, Qt would answer the root folder.
    if (heim.isEmpty() || QDir::isRelativePath(heim)) {
        const passwd* pw = ::getpwuid(::getuid());
        heim = pw && pw->pw_dir ? QFile::decodeName(pw->pw_dir) : QString();
    }
    return heim.isEmpty() || QDir::isRelativePath(heim) ? QString() : heim;
}

} // namespace

// The port must already lie in 0 to 65535, which Lesen and Felder both check: the cast would
// silently turn 70000 into 4464. An empty server and port 0 pass through unchanged and mean that
// they come from the address.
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
    QString basis = qEnvironmentVariable("XDG_CONFIG_HOME");
    // XDG says a relative XDG_CONFIG_HOME is to be ignored.
    if (basis.isEmpty() || QDir::isRelativePath(basis)) {
        const QString heim = Heim();
        if (heim.isEmpty()) return {};
        basis = heim + QStringLiteral("/.config");
    }
    // cleanPath folds a doubled slash, so a base of /tmp/x/ gives /tmp/x/weidefehde/konto.conf.
    return QDir::cleanPath(basis + QStringLiteral("/weidefehde/konto.conf"));
}

std::optional<Kontodaten> Kontoablage::Lesen() {
    const QString datei = Datei();
    // QSettings reports no error for a file that does not exist, so its absence has to be checked
    // here.
    if (datei.isEmpty() || !QFileInfo(datei).isFile()) return std::nullopt;
    QSettings s(datei, QSettings::IniFormat);
    if (s.status() != QSettings::NoError) return std::nullopt;
    Kontodaten d;
    d.adresse = s.value(QStringLiteral("adresse")).toString().trimmed();
    d.server = s.value(QStringLiteral("server")).toString().trimmed();
    // Starts true because an empty port never reaches toInt: it means 0, the server's own port.
    // Text such as "abc" sets it false and the whole account is rejected.
    bool zahl = true;
    const QString port = s.value(QStringLiteral("port")).toString().trimmed();
    d.port = port.isEmpty() ? 0 : port.toInt(&zahl);
    // A file edited by hand is read only as far as it makes an account.
    if (!netz::IstAdresse(d.adresse.toStdString()) || !zahl || d.port < 0 || d.port > 65535)
        return std::nullopt;
    return d;
}

bool Kontoablage::Schreiben(const Kontodaten& daten) {
    const QString datei = Datei();
    if (datei.isEmpty() || !QDir().mkpath(QFileInfo(datei).path())) return false;
    QSettings s(datei, QSettings::IniFormat);
    // Drops whatever keys the file held before, so that only the three written below remain.
    s.clear();
    s.setValue(QStringLiteral("adresse"), daten.adresse);
    s.setValue(QStringLiteral("server"), daten.server);
    s.setValue(QStringLiteral("port"), daten.port);
    // Writes the file now. Left to the destructor, the write would come after status() had been
    // asked, and a full disk or a read-only folder would pass for success.
    s.sync();
    return s.status() == QSettings::NoError;
}

void Kontoablage::PasswortLesen(const QString& adresse, QObject* kontext,
                                std::function<void(std::optional<QString>)> fertig) {
    // No parent: a job whose owner goes first would be deleted under the
    // keyring's pending answer. It deletes itself once answered.
    auto* job = new QKeychain::ReadPasswordJob(Dienst);
    // The job deletes itself after its finished signal, so nobody may keep the pointer or delete
    // it.
    job->setAutoDelete(true);
    // Never the library's plain settings file instead of a keyring.
    job->setInsecureFallback(false);
    job->setKey(adresse);
    // With kontext as the receiver, Qt cuts the connection when that object dies: the job still
    // runs to its end, but fertig is not called. It is connected before start() so that no answer
    // can be missed.
    QObject::connect(job, &QKeychain::Job::finished, kontext,
                     [fertig = std::move(fertig)](QKeychain::Job* j) {
                         // The signal carries only the base class. The cast holds because this
                         // lambda is connected to nothing but the ReadPasswordJob made above.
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
    // The same lifetime rule as for reading: once kontext is gone the password may still be
    // stored, but nobody hears of it.
    QObject::connect(job, &QKeychain::Job::finished, kontext,
                     [fertig = std::move(fertig)](QKeychain::Job* j) {
                         fertig(j->error() == QKeychain::NoError);
                     });
    job->start();
}

// Blocks in an event loop of its own until the prompt is closed. Other events run meanwhile, so
// callers have to check afterwards that the objects they rely on still exist.
std::optional<QString> PasswortErfragen(QWidget* eltern, const QString& adresse) {
    QDialog d(eltern);
    d.setWindowTitle(Tr("Konto im Netz"));
    Weiss(&d);
    auto* frage = new QLabel(Tr("Passwort für {adresse}:", {{"adresse", adresse}}), &d);
    frage->setFont(Schrift(Schriftart::Verdana, 11));
    // The address is put into the text, so it must not be taken for rich text.
    frage->setTextFormat(Qt::PlainText);
    auto* feld = new QLineEdit(&d);
    feld->setFont(Schrift(Schriftart::Verdana, 11));
    feld->setEchoMode(QLineEdit::Password);
    feld->setAccessibleName(Tr("Passwort"));
    frage->setBuddy(feld);
    auto* knoepfe = new QDialogButtonBox(&d);
    auto* ok = knoepfe->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    auto* abbrechen = knoepfe->addButton(Tr("Abbrechen"), QDialogButtonBox::RejectRole);
    for (auto* k : {ok, abbrechen}) k->setFont(Schrift(Schriftart::Verdana, 11, true));
    ok->setDefault(true);
    // An empty password is no answer: the server would only refuse it.
    ok->setEnabled(false);
    QObject::connect(feld, &QLineEdit::textChanged, ok,
                     [ok](const QString& t) { ok->setEnabled(!t.isEmpty()); });
    QObject::connect(knoepfe, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(knoepfe, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    auto* spalte = new QVBoxLayout(&d);
    spalte->addWidget(frage);
    spalte->addWidget(feld);
    spalte->addWidget(knoepfe);
    feld->setFocus();
    if (d.exec() != QDialog::Accepted || feld->text().isEmpty()) return std::nullopt;
    return feld->text();
}

// Matches the English reasons word for word, so a changed wording there falls through to the last
// line and is shown untranslated after the German text. The two prefixes are compared with
// starts_with because details may follow them.
QString Verbindungsfehler(const std::string& grund) {
    if (grund == "login refused") return Tr("Adresse oder Passwort stimmt nicht.");
    if (grund == "the server's address cannot be found")
        return Tr("Der Server wurde nicht gefunden.");
    if (grund.starts_with("certificate not trusted") || grund.starts_with("the TLS handshake"))
        return Tr("Dem Zertifikat des Servers wird nicht vertraut.");
    if (grund.empty() || grund == "disconnected" || grund == "the server does not answer")
        return Tr("Keine Verbindung zum Server.");
    // The system's reason: "Connection refused", "Network is unreachable", ...
    return Tr("Keine Verbindung zum Server: {grund}", {{"grund", QString::fromStdString(grund)}});
}

TfmKonto::TfmKonto(QWidget* eltern) : QDialog(eltern) {
    setObjectName(QStringLiteral("fmKonto"));
    setWindowTitle(Tr("Konto im Netz"));
    Weiss(this);
    const QFont text = Schrift(Schriftart::Verdana, 11);
    const QFont knopf = Schrift(Schriftart::Verdana, 11, true);

    auto* kopf = new QLabel(Tr("Konto im Netz"), this);
    kopf->setFont(Schrift(Schriftart::ComicSans, 26, true));
    QPalette rot = kopf->palette();
    rot.setColor(QPalette::WindowText, Qt::red);
    kopf->setPalette(rot);
    kopf->setAlignment(Qt::AlignHCenter);

    // The translated name is stored as the accessible name, and the row labels below take their
    // text from there, so the screen reader and the eye get the same word.
    auto feld = [&](const char* name, const QString& hinweis) {
        auto* e = new QLineEdit(this);
        e->setFont(text);
        e->setAccessibleName(Tr(name));
        e->setPlaceholderText(hinweis);
        return e;
    };
    edAdresse = feld(N_("Adresse im Netz"), QStringLiteral("anna@weide.example"));
    edAdresse->setMaxLength(static_cast<int>(netz::AdresseHoechstens));
    edPasswort = feld(N_("Passwort"), {});
    edPasswort->setEchoMode(QLineEdit::Password);
    edServer = feld(N_("Server"), Tr("leer: aus der Adresse"));
    edPort = feld(N_("Port"), QStringLiteral("5222"));
    // The validator still lets unfinished input such as 0 stand in the field, so Felder checks the
    // range again.
    edPort->setValidator(new QIntValidator(1, 65535, edPort));
    edPort->setMaxLength(5);

    auto* formular = new QFormLayout;
    formular->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (auto* e : {edAdresse, edPasswort, edServer, edPort}) {
        auto* l = new QLabel(e->accessibleName(), this);
        l->setFont(text);
        l->setBuddy(e);
        formular->addRow(l, e);
    }
    // Wide enough for a long address, whatever the font's size.
    edAdresse->setMinimumWidth(QFontMetrics(text).horizontalAdvance(QLatin1Char('m')) * 22);

    lbStatus = new QLabel(this);
    lbStatus->setObjectName(QStringLiteral("lbStatus"));
    lbStatus->setFont(text);
    lbStatus->setWordWrap(true);
    lbStatus->setTextFormat(Qt::PlainText);
    lbStatus->setMinimumHeight(QFontMetrics(text).lineSpacing() * 3);
    lbStatus->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbStatus->setAccessibleDescription(Tr("Status"));

    bfTesten = new QPushButton(Tr("Verbindung testen"), this);
    bfSpeichern = new QPushButton(Tr("Speichern"), this);
    bfAbbrechen = new QPushButton(Tr("Abbrechen"), this);
    auto* reihe = new QHBoxLayout;
    for (auto* k : {bfTesten, bfSpeichern, bfAbbrechen}) {
        k->setFont(knopf);
        reihe->addWidget(k);
    }
    // Enter in a field saves; a focused button still answers its own Enter.
    bfSpeichern->setDefault(true);
    connect(bfTesten, &QPushButton::clicked, this, &TfmKonto::Testen);
    connect(bfSpeichern, &QPushButton::clicked, this, &TfmKonto::Speichern);
    connect(bfAbbrechen, &QPushButton::clicked, this, &QDialog::reject);

    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(kopf);
    spalte->addLayout(formular);
    spalte->addWidget(lbStatus);
    spalte->addLayout(reihe);

    QWidget::setTabOrder(edAdresse, edPasswort);
    QWidget::setTabOrder(edPasswort, edServer);
    QWidget::setTabOrder(edServer, edPort);
    QWidget::setTabOrder(edPort, bfTesten);
    QWidget::setTabOrder(bfTesten, bfSpeichern);
    QWidget::setTabOrder(bfSpeichern, bfAbbrechen);
    edAdresse->setFocus();

    uhr_.setSingleShot(true);
    // versuch_ is read when the timer fires, not when it is set up. That is the running test's
    // number, because TestBeenden stops the timer whenever a test ends.
    connect(&uhr_, &QTimer::timeout, this,
            [this] { Ergebnis(versuch_, Tr("Der Server antwortet nicht.")); });

    if (const auto d = Kontoablage::Lesen()) {
        edAdresse->setText(d->adresse);
        edServer->setText(d->server);
        if (d->port != 0) edPort->setText(QString::number(d->port));
        // The keyring answers later, when the player may already have typed. The address asked for
        // is therefore captured and compared with the field again.
        Kontoablage::PasswortLesen(d->adresse, this, [this, a = d->adresse](auto passwort) {
            // Only into the field it belongs to, and never over what was typed.
            if (passwort && edPasswort->text().isEmpty() && edAdresse->text().trimmed() == a)
                edPasswort->setText(*passwort);
        });
    }
}

// Ends the test while the timer, the counter and the buttons still exist: the base class deletes
// the child widgets only after this destructor.
TfmKonto::~TfmKonto() {
    TestBeenden();
}

QString TfmKonto::Status() const {
    return lbStatus->text();
}

void TfmKonto::Melden(const QString& text) {
    // Said again when it is the same: the answer to a second press.
    lbStatus->setText(text);
    // The board's speaker reaches a screen reader where a label's change would not.
    ZugangAnsagen(parentWidget() ? parentWidget()->window() : nullptr, text);
    emit statusGeaendert(text);
}

// Returns the data even when there is an error, so that Pruefen can tell which field is to blame.
// An empty port gives 0 and is fine, while a typed 0 is refused: only 1 to 65535 may be written
// out.
std::pair<Kontodaten, QString> TfmKonto::Felder() const {
    Kontodaten d;
    d.adresse = edAdresse->text().trimmed();
    d.server = edServer->text().trimmed();
    if (!netz::IstAdresse(d.adresse.toStdString()))
        return {d, Tr("Das ist keine gültige Adresse im Netz.")};
    const QString port = edPort->text().trimmed();
    bool zahl = true;
    d.port = port.isEmpty() ? 0 : port.toInt(&zahl);
    if (!zahl || d.port > 65535 || (!port.isEmpty() && d.port < 1))
        return {d, Tr("Der Port ist eine Zahl von 1 bis 65535.")};
    return {d, {}};
}

// Felder looks at the address first, so if the address is valid the error must be the port's, and
// the focus goes there.
std::optional<Kontodaten> TfmKonto::Pruefen() {
    const auto [d, fehler] = Felder();
    if (fehler.isEmpty()) return d;
    Melden(fehler);
    (netz::IstAdresse(d.adresse.toStdString()) ? edPort : edAdresse)->setFocus();
    return std::nullopt;
}

std::optional<netz::Konto> TfmKonto::Konto() const {
    const auto [d, fehler] = Felder();
    if (!fehler.isEmpty()) return std::nullopt;
    return KontoAus(d, edPasswort->text());
}

// The answer goes through ServerAufloesen, Erreichen and Anmelden, and each failure or success on
// the way ends in Ergebnis.
void TfmKonto::Testen() {
    TestBeenden();
    // TestBeenden has already raised the counter once. From 0 the first test thus gets number 2,
    // and its end raises it to 3, so a late answer carrying 2 is ignored.
    const int versuch = ++versuch_;
    const auto daten = Pruefen();
    if (!daten) return;
    Melden(Tr("Verbinde …"));
    bfTesten->setEnabled(false);
    // Set before the lookup starts, since Ergebnis drops every answer while it is false.
    testet_ = true;
    // One deadline covers lookup, probe and login together; no stage starts it anew.
    uhr_.start(frist_);
    ServerAufloesen(KontoAus(*daten, edPasswort->text()), this,
                    [this, versuch](const netz::Konto& konto, const QString& fehler) {
                        if (versuch != versuch_ || !testet_) return;
                        if (!fehler.isEmpty())
                            Ergebnis(versuch, Verbindungsfehler(fehler.toStdString()));
                        else
                            Erreichen(versuch, konto);
                    });
}

// libstrophe reports a connection that was never made like a refused login
// (no error number): so the server's port is tried first, which also gives
// the system's reason.
void TfmKonto::Erreichen(int versuch, const netz::Konto& konto) {
    probe_ = new QTcpSocket(this);
    // The callbacks hold their own pointer, because probe_ may belong to a later test by the time
    // they run.
    QTcpSocket* probe = probe_;
    connect(probe, &QTcpSocket::connected, this, [this, versuch, konto, probe] {
        // Disconnected before abort(), so that closing the socket cannot call back in here.
        // deleteLater is needed because the socket is still in the middle of emitting its signal.
        probe->disconnect(this);
        probe->abort();
        probe->deleteLater();
        if (versuch == versuch_ && testet_) Anmelden(versuch, konto);
    });
    connect(probe, &QTcpSocket::errorOccurred, this, [this, versuch, probe] {
        probe->disconnect(this);
        probe->deleteLater();
        Ergebnis(versuch,
                 Tr("Keine Verbindung zum Server: {grund}", {{"grund", probe->errorString()}}));
    });
    // QHostAddress parses numeric addresses only and does no lookup, so konto.server must hold an
    // IP address by now.
    probe->connectToHost(QHostAddress(QString::fromStdString(konto.server)), konto.port);
}

void TfmKonto::Anmelden(int versuch, const netz::Konto& konto) {
    // Both of the driver's lambdas share the connection. The event callbacks capture only this and
    // not v, otherwise the connection would hold itself alive in a cycle.
    auto v = std::make_shared<netz::Verbindung>();
    v->ereignisse.verbunden = [this, versuch] { Ergebnis(versuch, Tr("Die Verbindung steht.")); };
    v->ereignisse.getrennt = [this, versuch](const std::string& grund) {
        Ergebnis(versuch, Verbindungsfehler(grund));
    };
    // The connection lives as long as what drives it: it goes with the
    // driver, never under its own callback.
    takt_ = new Netztakt(
        [v] {
            v->Verarbeiten();
            return true;
        },
        [v] { return v->Socket(); }, this);
    v->Verbinden(konto);
    takt_->Anstossen();
}

void TfmKonto::Ergebnis(int versuch, const QString& text) {
    if (versuch != versuch_ || !testet_) return;
    // Cleans up before reporting, so whoever hears statusGeaendert finds the test button enabled
    // and can start the next test. It also makes the first result the only one.
    TestBeenden();
    Melden(text);
}

// Harmless when no test is running, which the destructor, done() and Testen rely on. Even then it
// raises the counter, and that also outdates a password save still waiting for its answer.
void TfmKonto::TestBeenden() {
    uhr_.stop();
    testet_ = false;
    ++versuch_;
    if (probe_) {
        // Cut off first, so that aborting does not arrive as a connection error.
        probe_->disconnect(this);
        probe_->abort();
        probe_->deleteLater();
    }
    if (takt_) {
        takt_->Anhalten();
        // This may run inside a callback of the very connection the driver owns, so the driver is
        // deleted only once control is back in the event loop.
        takt_->deleteLater();
        takt_ = nullptr;
    }
    bfTesten->setEnabled(true);
}

void TfmKonto::Speichern() {
    if (speichert_) return;
    const auto daten = Pruefen();
    if (!daten) return;
    // The file comes first: if it cannot be written, the keyring stays untouched and the window
    // stays open.
    if (!Kontoablage::Schreiben(*daten)) {
        Melden(
            Tr("Das Konto lässt sich nicht speichern: {datei}", {{"datei", Kontoablage::Datei()}}));
        return;
    }
    const QString passwort = edPasswort->text();
    // An empty field leaves an entry already in the keyring as it is; it does not delete it.
    if (passwort.isEmpty()) {
        accept();
        return;
    }
    speichert_ = true;
    bfSpeichern->setEnabled(false);
    const int versuch = versuch_;
    Kontoablage::PasswortSchreiben(daten->adresse, passwort, this, [this, versuch](bool ok) {
        // Reset before the number is compared, so that the button comes back even when the answer
        // is outdated.
        speichert_ = false;
        bfSpeichern->setEnabled(true);
        if (versuch != versuch_) return; // closed or tested meanwhile
        if (!ok)
            Melden(Tr("Das Passwort wird nicht gespeichert (kein Schlüsselbund); es wird bei "
                      "jedem Verbinden erfragt."));
        // Reached after a keyring failure too: the account itself is already in the file, and only
        // the password will be asked for again.
        accept();
    });
}

// accept(), reject() and closing the window all pass through here, so no test outlives the visible
// window. Raising the counter also keeps a late keyring answer from closing a window that has been
// opened again.
void TfmKonto::done(int ergebnis) {
    TestBeenden();
    speichert_ = false;
    bfSpeichern->setEnabled(true);
    QDialog::done(ergebnis);
}

void KontoHolen(QWidget* eltern, QObject* kontext,
                std::function<void(std::optional<netz::Konto>)> fertig) {
    if (!kontext) kontext = eltern;
    // Guarded pointers, since both objects may die while a window, the keyring or the prompt is
    // waiting. A vanished parent turns into null, and a vanished context means that fertig is not
    // called.
    QPointer<QWidget> fenster(eltern);
    QPointer<QObject> wache(kontext);
    const auto daten = Kontoablage::Lesen();
    if (!daten) {
        auto* d = new TfmKonto(eltern);
        d->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(d, &QDialog::finished, kontext, [d, fenster, wache, fertig](int e) {
            std::optional<netz::Konto> konto;
            // Read from the window before the prompt opens; afterwards only the copy in konto is
            // used.
            if (e == QDialog::Accepted) konto = d->Konto();
            if (konto && konto->passwort.empty()) {
                const auto passwort = PasswortErfragen(fenster, QString::fromStdString(konto->jid));
                if (passwort)
                    konto->passwort = passwort->toStdString();
                else
                    konto.reset();
            }
            if (wache) fertig(konto);
        });
        // open() returns at once, so the result arrives through finished and not from this call.
        d->open();
        return;
    }
    Kontoablage::PasswortLesen(
        daten->adresse, kontext, [d = *daten, fenster, wache, fertig](auto passwort) {
            // An empty entry in the keyring counts as none, because an empty password is no answer
            // in the prompt either.
            if (!passwort || passwort->isEmpty()) passwort = PasswortErfragen(fenster, d.adresse);
            // The prompt's own loop may have outlived the one who asked.
            if (!wache) return;
            fertig(passwort ? std::optional(KontoAus(d, *passwort)) : std::nullopt);
        });
}

} // namespace weidefehde
