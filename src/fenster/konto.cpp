/*
 * Asks for the network account, tests it against its server, stores it and hands it to a caller as
 * one value. Kontodialog is the base: it runs a form as its own window or as an overlay in the
 * board's window, where focus, shielding and centring are its own work. In TfmKonto the test,
 * saving and the finished account start from the same check of the fields. A test goes through
 * name lookup, port probe and login without blocking, and `versuch_` with `testet_` decides
 * whether a late answer still counts. KontoHolen takes stored data first, else the form, and
 * prompts for a missing password.
 */
#include "konto.h"

#include "eingabefeld.h"
#include "nebenfenster.h"
#include "netztakt.h"
#include "protokoll.h"
#include "qtoberflaeche.h"
#include "uebersetzen.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHostAddress>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpSocket>
#include <QVBoxLayout>

#include <QAccessible>
#include <QPainter>
#include <QStyle>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace weidefehde {

namespace {

// Qt's line edit hands the typed characters themselves to the accessibility
// bridge in its text events, even in a password field, and a screen reader
// speaks them. Every text event of a password field goes on masked, with the
// field's own mask character; its accessible text is masked already.
QAccessible::UpdateHandler vorigerHandler = nullptr;
// Declared ahead because the two functions need each other: Weiterreichen puts this handler back
// after each event it sends to the platform.
void Verbergen(QAccessibleEvent* e);

void Weiterreichen(QAccessibleEvent* e) {
    if (vorigerHandler) {
        vorigerHandler(e);
        return;
    }
    // Without a handler Qt hands the event to the platform's bridge.
    QAccessible::installUpdateHandler(nullptr);
    // The handler has to be out while this runs: Qt would otherwise call Verbergen again with the
    // same event, and the two would recurse without end.
    QAccessible::updateAccessibility(e);
    QAccessible::installUpdateHandler(&Verbergen);
}

void Verbergen(QAccessibleEvent* e) {
    const auto* feld = qobject_cast<const QLineEdit*>(e->object());
    // Any echo mode other than Normal counts as secret, so hidden and echo-while-editing fields
    // are masked too. Events of other objects pass unchanged.
    if (!feld || feld->echoMode() == QLineEdit::Normal) {
        Weiterreichen(e);
        return;
    }
    const QChar zeichen(
        feld->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, feld));
    // The mask keeps the length: "abc" becomes three mask characters, so the positions and cursor
    // in the event still fit the text.
    const auto maske = [&](const QString& t) { return QString(t.size(), zeichen); };
    QObject* o = e->object();
    switch (e->type()) {
    case QAccessible::TextInserted: {
        const auto* t = static_cast<QAccessibleTextInsertEvent*>(e);
        QAccessibleTextInsertEvent m(o, t->changePosition(), maske(t->textInserted()));
        // The constructor derives a cursor position from the change itself; the field's real one
        // is copied over it.
        m.setCursorPosition(t->cursorPosition());
        Weiterreichen(&m);
        return;
    }
    case QAccessible::TextRemoved: {
        const auto* t = static_cast<QAccessibleTextRemoveEvent*>(e);
        QAccessibleTextRemoveEvent m(o, t->changePosition(), maske(t->textRemoved()));
        m.setCursorPosition(t->cursorPosition());
        Weiterreichen(&m);
        return;
    }
    case QAccessible::TextUpdated: {
        const auto* t = static_cast<QAccessibleTextUpdateEvent*>(e);
        QAccessibleTextUpdateEvent m(o, t->changePosition(), maske(t->textRemoved()),
                                     maske(t->textInserted()));
        m.setCursorPosition(t->cursorPosition());
        Weiterreichen(&m);
        return;
    }
    case QAccessible::ValueChanged: {
        // The value is rebuilt from what the field displays, not taken from the incoming event.
        QAccessibleValueChangeEvent m(o, feld->displayText());
        Weiterreichen(&m);
        return;
    }
    default: Weiterreichen(e);
    }
}

void PasswoerterVerbergen() {
    // The static makes the installation happen once per process, however many dialogs are built. A
    // second one would return Verbergen itself as the previous handler, and Weiterreichen would
    // then call it forever.
    static const bool einmal = [] {
        vorigerHandler = QAccessible::installUpdateHandler(&Verbergen);
        return true;
    }();
    (void)einmal;
}

// The shield's clicks end on it: the board under an overlay takes none.
class Schirm : public QWidget {
  public:
    explicit Schirm(QWidget* brett) : QWidget(brett) {
        // The shield paints nothing, so the board stays visible through it. It starts hidden and
        // appears with the dialog in showEvent.
        setAttribute(Qt::WA_NoSystemBackground);
        hide();
    }

  protected:
    // An empty override leaves the event accepted. QWidget's own handler would ignore it, and Qt
    // would then offer the click to the parent, which is the board.
    void mousePressEvent(QMouseEvent*) override {}
    void mouseReleaseEvent(QMouseEvent*) override {}
    void mouseDoubleClickEvent(QMouseEvent*) override {}
};

} // namespace

Kontodialog::Kontodialog(QWidget* eltern) : QDialog(eltern) {
    PasswoerterVerbergen();
    EingabefelderSichern();
    Weiss(this);
    // A Wayland client cannot place its own windows: there it lies on the board.
    if (eltern && QtOberflaeche::PlattformUeberlagert()) {
        QWidget* brett = eltern->window();
        // The plain Widget flag takes the dialog's window status away and makes it a child of the
        // board's window. The event filter below lets it follow that window's size.
        setParent(brett, Qt::Widget);
        hide();
        schirm_ = new Schirm(brett);
        brett->installEventFilter(this);
    }
}

Kontodialog::~Kontodialog() {
    // The shield is a child of the board, not of the dialog, so it would stay behind if it were
    // not deleted here.
    if (schirm_) schirm_->deleteLater();
}

void Kontodialog::Zentrieren() {
    if (Ueberlagert()) move(Mittig(parentWidget()->rect(), size()));
}

bool Kontodialog::eventFilter(QObject* objekt, QEvent* ereignis) {
    // While the dialog is hidden nothing needs to move: showEvent sets both places anew. The event
    // is watched, not consumed, so the board still handles its own resize.
    if (objekt == parentWidget() && ereignis->type() == QEvent::Resize && isVisible()) {
        Zentrieren();
        if (schirm_) schirm_->setGeometry(parentWidget()->rect());
    }
    return QDialog::eventFilter(objekt, ereignis);
}

namespace {

// Visibility is judged relative to `in`, so a control counts even while the dialog itself is not
// on the screen yet. The dialog is no stop of its own.
bool Tabstopp(const QWidget* w, const QWidget* in) {
    return w != in && in->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) &&
           w->isVisibleTo(in) && w->isEnabled();
}

} // namespace

void Kontodialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!Ueberlagert()) return;
    // Only a window is named by its title.
    setAccessibleName(windowTitle());
    // The size must be settled before centring, which computes the place from it. The shield is
    // raised next and the dialog last, giving the order board, shield, dialog.
    adjustSize();
    Zentrieren();
    if (schirm_) {
        schirm_->setGeometry(parentWidget()->rect());
        schirm_->show();
        schirm_->raise();
    }
    raise();
    // The keyboard comes in; where it was on the board is where it goes back.
    QWidget* jetzt = window()->focusWidget();
    // Focus already inside the dialog is not noted, or hideEvent would hand the keyboard back to a
    // control that is just vanishing.
    if (jetzt && jetzt != this && !isAncestorOf(jetzt)) rueckFokus_ = jetzt;
    QWidget* ziel = focusWidget();
    // The control that last had the focus in the dialog is kept if it can still take it. Otherwise
    // the focus chain is walked to the first usable one; reaching the dialog again ends the
    // search, and the dialog itself takes the focus.
    if (!ziel || !Tabstopp(ziel, this)) {
        ziel = nextInFocusChain();
        while (ziel != this && !Tabstopp(ziel, this)) ziel = ziel->nextInFocusChain();
    }
    ziel->setFocus(Qt::ActiveWindowFocusReason);
}

void Kontodialog::hideEvent(QHideEvent* e) {
    QDialog::hideEvent(e);
    // A hide event also comes when the board's window is hidden around the dialog. isHidden() is
    // false then, and shield and focus stay as they are for the return.
    if (!Ueberlagert() || !isHidden()) return;
    if (schirm_) schirm_->hide();
    QWidget* jetzt = window()->focusWidget();
    // The keyboard is moved only if it is still in the overlay; if something else has taken it
    // meanwhile, it stays there.
    if (jetzt && (jetzt == this || isAncestorOf(jetzt)))
        (rueckFokus_ ? rueckFokus_.data() : parentWidget())->setFocus(Qt::OtherFocusReason);
}

void Kontodialog::paintEvent(QPaintEvent* e) {
    QDialog::paintEvent(e);
    if (!Ueberlagert()) return;
    // Without a frame of its own the overlay needs an edge on the board.
    QPainter p(this);
    p.setPen(QPen(Qt::black, 2));
    // The pen is two wide and centred on the line, so the rectangle is inset by one. At a width of
    // 100 the edges lie at 1 and 99 and cover 0 to 2 and 98 to 100, with nothing cut off.
    p.drawRect(rect().adjusted(1, 1, -1, -1));
}

bool Kontodialog::focusNextPrevChild(bool vor) {
    if (!Ueberlagert()) return QDialog::focusNextPrevChild(vor);
    // Tab stays among the overlay's own controls, as in a window of its own.
    QWidget* von = window()->focusWidget();
    if (!von || !isAncestorOf(von)) von = this;
    QWidget* w = von;
    // The chain belongs to the whole window and also runs through the board's controls; Tabstopp
    // skips those. One full round without a hit ends the loop.
    do {
        w = vor ? w->nextInFocusChain() : w->previousInFocusChain();
        if (Tabstopp(w, this)) {
            w->setFocus(vor ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    } while (w != von);
    // True even when no stop was found: false would tell Qt that the key was not used here.
    return true;
}

// Blocks in an event loop of its own until answered, so callers must expect objects to vanish
// meanwhile. Cancelling and an empty field both give nullopt.
std::optional<QString> PasswortErfragen(QWidget* eltern, const QString& adresse) {
    Kontodialog d(eltern);
    d.setWindowTitle(Tr("Konto im Netz"));
    auto* frage = new QLabel(Tr("Passwort für {adresse}:", {{"adresse", adresse}}), &d);
    frage->setFont(Schrift(Schriftart::Verdana, 11));
    // The address is text from outside; as plain text, any markup in it is shown and not
    // interpreted.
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

// Why the test failed, by its kind; `grund` is the system's words for a lost connection.
QString Verbindungsfehler(netz::Verbindungsfehler art, const std::string& grund) {
    using enum netz::Verbindungsfehler;
    switch (art) {
    case Passwort: return Tr("Adresse oder Passwort stimmt nicht.");
    case ServerUnbekannt: return Tr("Der Server wurde nicht gefunden.");
    case Zertifikat: return Tr("Dem Zertifikat des Servers wird nicht vertraut.");
    case Abgerissen:
        // The system's reason: "Connection refused", "Network is unreachable", ...
        if (!grund.empty() && grund != "disconnected")
            return Tr("Keine Verbindung zum Server: {grund}",
                      {{"grund", QString::fromStdString(grund)}});
        // An empty reason or the bare word "disconnected" adds nothing for the player, so the
        // sentence stands without it.
        return Tr("Keine Verbindung zum Server.");
    default: return Tr("Keine Verbindung zum Server.");
    }
}

TfmKonto::TfmKonto(QWidget* eltern) : Kontodialog(eltern) {
    setObjectName(QStringLiteral("fmKonto"));
    setWindowTitle(Tr("Konto im Netz"));
    const QFont text = Schrift(Schriftart::Verdana, 11);
    const QFont knopf = Schrift(Schriftart::Verdana, 11, true);

    auto* kopf = new QLabel(Tr("Konto im Netz"), this);
    kopf->setFont(Schrift(Schriftart::ComicSans, 26, true));
    QPalette rot = kopf->palette();
    rot.setColor(QPalette::WindowText, Qt::red);
    kopf->setPalette(rot);
    kopf->setAlignment(Qt::AlignHCenter);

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
    edServer->setMaxLength(253);
    edPort = feld(N_("Port"), QStringLiteral("5222"));
    // The validator hinders typing but does not vouch for the result: an empty field or "0" can
    // still stand there as unfinished input. Felder therefore checks the port again.
    edPort->setValidator(new QIntValidator(1, 65535, edPort));
    edPort->setMaxLength(5);

    auto* formular = new QFormLayout;
    formular->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (auto* e : {edAdresse, edPasswort, edServer, edPort}) {
        // The label takes its words from the accessible name, so what is seen and what is spoken
        // cannot differ.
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
    // Room for three lines is kept from the start, so that short messages do not shift the
    // buttons.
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
    // The attempt's number is read when the time runs out, not now. TestBeenden stops the clock,
    // so it speaks for the test then running.
    connect(&uhr_, &QTimer::timeout, this,
            [this] { Ergebnis(versuch_, Tr("Der Server antwortet nicht.")); });

    // What is good in the file is shown, and what is wrong is said.
    const Kontolesung gelesen = Kontoablage::Laden();
    const Kontodaten& d = gelesen.daten;
    edAdresse->setText(d.adresse);
    edServer->setText(d.server);
    if (d.port != 0) edPort->setText(QString::number(d.port));
    // Set directly and not through Melden: during construction nobody can be connected to the
    // signals yet.
    if (!gelesen.fehler.isEmpty()) lbStatus->setText(gelesen.fehler.join(QLatin1Char('\n')));
    if (!d.adresse.isEmpty()) {
        // The address is copied into the callback because `d` refers to a local of this
        // constructor, which a later answer would outlive.
        Kontoablage::PasswortLesen(d.adresse, this, [this, a = d.adresse](auto passwort) {
            // Only into the field it belongs to, and never over what was typed.
            if (passwort && edPasswort->text().isEmpty() && edAdresse->text().trimmed() == a)
                edPasswort->setText(*passwort);
        });
    }
}

TfmKonto::~TfmKonto() {
    // Stops clock, probe and driver while the dialog is still whole, so that none of them calls
    // into it during its destruction.
    TestBeenden();
}

QString TfmKonto::Status() const {
    return lbStatus->text();
}

void TfmKonto::Melden(const QString& text) {
    // Said again when it is the same: the answer to a second press.
    lbStatus->setText(text);
    // The board's speaker reaches a screen reader where a label's change would not.
    emit ansagen(text);
    emit statusGeaendert(text);
}

// Gives the data together with the first error, in the order address, server, port; an empty error
// means all is good. It reports nothing, so it can also be called without disturbing the player.
std::pair<Kontodaten, QString> TfmKonto::Felder() const {
    Kontodaten d;
    d.adresse = edAdresse->text().trimmed();
    d.server = edServer->text().trimmed();
    if (const QString f = AdresseFehler(d.adresse); !f.isEmpty()) return {d, f};
    if (const QString f = ServerFehler(d.server); !f.isEmpty()) return {d, f};
    const QString port = edPort->text().trimmed();
    bool zahl = true;
    d.port = port.isEmpty() ? 0 : port.toInt(&zahl);
    // Port 0 in the data means that none was given. An empty field yields it and passes, while a
    // typed "0" is refused because the text is not empty; "abc" fails in toInt.
    if (!zahl || d.port > 65535 || (!port.isEmpty() && d.port < 1))
        return {d, Tr("Der Port ist eine Zahl von 1 bis 65535.")};
    return {d, {}};
}

std::optional<Kontodaten> TfmKonto::Pruefen() {
    const auto [d, fehler] = Felder();
    if (fehler.isEmpty()) return d;
    // Reports the error and moves the focus to its field. The choice below repeats the order of
    // Felder, so the field matches the message; if address and server are good, it is the port.
    Melden(fehler);
    (!AdresseFehler(d.adresse).isEmpty() ? edAdresse
     : !ServerFehler(d.server).isEmpty() ? edServer
                                         : edPort)
        ->setFocus();
    return std::nullopt;
}

// Reads the fields, not the stored file, and stays silent on errors. The password may be empty;
// KontoHolen asks for it then.
std::optional<netz::Konto> TfmKonto::Konto() const {
    const auto [d, fehler] = Felder();
    if (!fehler.isEmpty()) return std::nullopt;
    return KontoAus(d, edPasswort->text());
}

void TfmKonto::Testen() {
    TestBeenden();
    // TestBeenden has already raised the number once. From 4 it goes to 5 there and to 6 here;
    // ending this test makes it 7, and an answer still carrying 6 is dropped.
    const int versuch = ++versuch_;
    const auto daten = Pruefen();
    if (!daten) return;
    Melden(Tr("Verbinde …"));
    bfTesten->setEnabled(false);
    // Set before the lookup starts, because its callback gives up when no test is marked as
    // running. The one clock started next covers lookup, probe and login together.
    testet_ = true;
    uhr_.start(frist_);
    ServerAufloesen(
        KontoAus(*daten, edPasswort->text()), this,
        [this, versuch](const netz::Konto& konto, const QString& fehler) {
            // An answer for an earlier or ended test must not start the next step of the current
            // one.
            if (versuch != versuch_ || !testet_) return;
            if (!fehler.isEmpty())
                Ergebnis(versuch, Verbindungsfehler(netz::Verbindungsfehler::ServerUnbekannt, {}));
            else
                Erreichen(versuch, konto);
        });
}

// libstrophe reports a connection that was never made like a refused login
// (no error number): so the server's port is tried first, which also gives
// the system's reason.
void TfmKonto::Erreichen(int versuch, const netz::Konto& konto) {
    probe_ = new QTcpSocket(this);
    QTcpSocket* probe = probe_;
    connect(probe, &QTcpSocket::connected, this, [this, versuch, konto, probe] {
        // Detached before the abort, so that closing the probe cannot come back as an error. The
        // probe has done its work once the port answers; the login uses a connection of its own.
        probe->disconnect(this);
        probe->abort();
        probe->deleteLater();
        if (versuch == versuch_ && testet_) Anmelden(versuch, konto);
    });
    connect(probe, &QTcpSocket::errorOccurred, this, [this, versuch, probe] {
        probe->disconnect(this);
        // Deletion waits for the event loop, so the error text can still be read from the socket
        // below.
        probe->deleteLater();
        Ergebnis(versuch,
                 Tr("Keine Verbindung zum Server: {grund}", {{"grund", probe->errorString()}}));
    });
    // The server must be a numeric address by now: QHostAddress does not look up names. The lookup
    // in Testen comes first for that reason.
    probe->connectToHost(QHostAddress(QString::fromStdString(konto.server)), konto.port);
}

void TfmKonto::Anmelden(int versuch, const netz::Konto& konto) {
    auto v = std::make_shared<netz::Verbindung>();
    v->ereignisse.verbunden = [this, versuch] { Ergebnis(versuch, Tr("Die Verbindung steht.")); };
    // The callback holds a bare pointer to its own connection. A shared one would make the
    // connection own itself, and it would never be freed.
    v->ereignisse.getrennt = [this, versuch, v = v.get()](const std::string& grund) {
        Ergebnis(versuch, Verbindungsfehler(v->Fehler(), grund));
    };
    // The connection lives as long as what drives it: it goes with the
    // driver, never under its own callback.
    takt_ = new Netztakt(
        [v] {
            v->Verarbeiten();
            return true;
        },
        [v] { return v->Socket(); }, this);
    // Connecting comes after both callbacks and the driver are in place, so that no early outcome
    // is missed.
    v->Verbinden(konto);
    takt_->Anstossen();
}

void TfmKonto::Ergebnis(int versuch, const QString& text) {
    // The first result wins. TestBeenden then raises the number, so a disconnect that follows a
    // successful login does not overwrite its message.
    if (versuch != versuch_ || !testet_) return;
    TestBeenden();
    Melden(text);
}

// May be called at any time, also when no test runs. Raising the number devalues all answers still
// under way, including that of a password being saved.
void TfmKonto::TestBeenden() {
    uhr_.stop();
    testet_ = false;
    ++versuch_;
    if (probe_) {
        probe_->disconnect(this);
        probe_->abort();
        probe_->deleteLater();
    }
    if (takt_) {
        takt_->Anhalten();
        // A result can arrive from inside the driver's own call to Verarbeiten. Deleting it at
        // once would pull driver and connection away beneath that call.
        takt_->deleteLater();
        takt_ = nullptr;
    }
    bfTesten->setEnabled(true);
}

void TfmKonto::Speichern() {
    // While the password is still being written, a second press or Enter does nothing.
    if (speichert_) return;
    const auto daten = Pruefen();
    if (!daten) return;
    // The account file is written first; if that fails, the password is not touched and the dialog
    // stays open with the entries.
    if (!Kontoablage::Schreiben(*daten)) {
        Melden(
            Tr("Das Konto lässt sich nicht speichern: {datei}", {{"datei", Kontoablage::Datei()}}));
        return;
    }
    const QString passwort = edPasswort->text();
    // Without a password there is nothing more to store: the dialog closes as accepted, and what
    // the password store holds is left alone.
    if (passwort.isEmpty()) {
        accept();
        return;
    }
    speichert_ = true;
    bfSpeichern->setEnabled(false);
    const int versuch = versuch_;
    Kontoablage::PasswortSchreiben(daten->adresse, passwort, this, [this, versuch](bool ok) {
        speichert_ = false;
        bfSpeichern->setEnabled(true);
        if (versuch != versuch_) return; // closed or tested meanwhile
        // A failed password is told but does not keep the dialog open: the account itself is
        // already saved, and the typed password still reaches the caller through Konto.
        if (!ok)
            Melden(Tr("Das Passwort wird nicht gespeichert (kein Schlüsselbund); es wird bei "
                      "jedem Verbinden erfragt."));
        accept();
    });
}

void TfmKonto::done(int ergebnis) {
    // Accepting and rejecting both end here. Raising the number keeps a password answer that is
    // still to come from accepting the dialog again.
    TestBeenden();
    speichert_ = false;
    bfSpeichern->setEnabled(true);
    Kontodialog::done(ergebnis);
}

void KontoHolen(QWidget* eltern, QObject* kontext,
                std::function<void(std::optional<netz::Konto>)> fertig,
                std::function<void(const QString&)> ansagen) {
    // One of the two must be given: `fertig` is called only while this object lives. With nothing
    // stored, the function returns before the answer is there.
    if (!kontext) kontext = eltern;
    QPointer<QWidget> fenster(eltern);
    QPointer<QObject> wache(kontext);
    const auto daten = Kontoablage::Lesen();
    if (!daten) {
        auto* d = new TfmKonto(eltern);
        d->setAttribute(Qt::WA_DeleteOnClose);
        // An empty function would throw when called, so it is connected only if the caller gave
        // one.
        if (ansagen) QObject::connect(d, &TfmKonto::ansagen, kontext, ansagen);
        QObject::connect(d, &QDialog::finished, kontext, [d, fenster, wache, fertig](int e) {
            std::optional<netz::Konto> konto;
            // Anything but acceptance leaves the account empty, and `fertig` then gets nullopt.
            // The account is taken before the password prompt, whose loop may see the dialog go.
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
        d->open();
        return;
    }
    Kontoablage::PasswortLesen(
        daten->adresse, kontext, [d = *daten, fenster, wache, fertig](auto passwort) {
            // A stored password that is empty counts as none, so the player is asked. If the
            // window is gone, the prompt opens without a parent.
            if (!passwort || passwort->isEmpty()) passwort = PasswortErfragen(fenster, d.adresse);
            // The prompt's own loop may have outlived the one who asked.
            if (!wache) return;
            fertig(passwort ? std::optional(KontoAus(d, *passwort)) : std::nullopt);
        });
}

} // namespace weidefehde
