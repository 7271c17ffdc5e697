/*
 * Runs the engine under Qt: timer ticks and control events become engine calls, and the engine's
 * wishes become windows, dialogs, sounds and a saved game on disk. Ticks go through Aufruf, which
 * calls the engine, lets it reach its rest point and then brings the windows up to date with
 * Abgleichen. Timers do nothing until Verbinden has set the engine. After ProgrammBeenden has set
 * `beendet_`, ticks, dialogs, sounds and window shows are refused. A modal show waits in a local
 * event loop until its window hides or is destroyed, or the program ends.
 */
#include "qtoberflaeche.h"

#include "klangspieler.h"
#include "spiel.h"

#include <QApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <exception>
#include <utility>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace weidefehde {

namespace {

// A string_view need not end in a zero byte, so the length is passed along.
QString Text(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Below this interval the coarse timer's 5 % slack would visibly stretch a die roll.
constexpr int GrenzeGenau = 2000;

} // namespace

// One repeating timer for each Zeitgeber, whose enum value is also the index into `timer_` and
// `rest_`.
QtOberflaeche::QtOberflaeche(QObject* parent) : QObject(parent) {
    for (std::size_t i = 0; i < timer_.size(); ++i) {
        auto* t = new QTimer(this);
        const auto z = static_cast<Zeitgeber>(i);
        connect(t, &QTimer::timeout, this, [this, z, i, t] {
            // A resumed timer runs once for its remainder and then at the full interval: with 300
            // ms left of 1000, the ticks come after 300, 1300 and 2300 ms.
            if (rest_[i]) {
                rest_[i] = false;
                // Restarted before the tick, so that a stop or a new interval the engine sets
                // during the tick has the last word.
                if (spiel_) t->start(std::max(1, spiel_->zeitgeber(z).intervall));
            }
            if (spiel_ && !beendet_) Aufruf([this, z] { spiel_->tick(z); });
        });
        timer_[i] = t;
    }
}

QtOberflaeche::~QtOberflaeche() {
    Stilllegen();
}

void QtOberflaeche::Verbinden(Spiel& spiel) {
    spiel_ = &spiel;
}

void QtOberflaeche::FensterSetzen(Fenster f, QWidget* w) {
    fenster_[static_cast<std::size_t>(f)] = w;
}

void QtOberflaeche::FensterBauerSetzen(Fenster f, std::function<QWidget*()> bauen) {
    bauer_[static_cast<std::size_t>(f)] = std::move(bauen);
}

// Returns the window, building it on the first request, or nullptr when it is neither set nor has
// a builder.
QWidget* QtOberflaeche::FensterHolen(Fenster f) {
    const auto i = static_cast<std::size_t>(f);
    if (!fenster_[i] && bauer_[i]) {
        // The builder is taken out before it runs, so a request made during the building cannot
        // start a second one; it gets nullptr instead.
        const auto bauen = std::exchange(bauer_[i], nullptr);
        fenster_[i] = bauen();
    }
    return fenster_[i];
}

// Called before windows are torn down: no timer fires, no window is built and no refresh reaches a
// control any more. A modal wait is only told to end; Zeigen returns once control is back in its
// loop.
void QtOberflaeche::Stilllegen() {
    for (QTimer* t : timer_) t->stop();
    for (auto& b : bauer_) b = nullptr;
    if (klang_) klang_->Stoppen();
    abgleich_ = nullptr;
    if (modalSchleife_) modalSchleife_->quit();
}

// The way into the engine for events. When `f` throws, the rest point is skipped, but the windows
// are still refreshed, because the engine may have changed before the failure.
void QtOberflaeche::Aufruf(const std::function<void()>& f) {
    try {
        f();
        if (spiel_ && !beendet_) spiel_->Ruhepunkt();
    } catch (const std::exception& e) {
        // A failing handler is reported and the program goes on.
        QMessageBox::critical(DialogEltern(), Text(AnwendungsTitel), QString::fromUtf8(e.what()));
    }
    Abgleichen();
}

void QtOberflaeche::Abgleichen() {
    // Setting a control can feed an event back in; that run only asks for one more pass.
    if (abgleichLaeuft_) {
        abgleichNochmal_ = true;
        return;
    }
    abgleichLaeuft_ = true;
    int runden = 0;
    // Three passes at most, so controls that keep feeding events back cannot hold the program in
    // this loop.
    do {
        abgleichNochmal_ = false;
        if (abgleich_) abgleich_();
    } while (abgleichNochmal_ && ++runden < 3);
    abgleichLaeuft_ = false;
}

// The active window comes first, so that a dialog opens above what the player is using; a board
// that is not visible is no use as a parent.
QWidget* QtOberflaeche::DialogEltern() const {
    if (QWidget* aktiv = QApplication::activeWindow()) return aktiv;
    QWidget* brett = FensterVon(Fenster::fmSpielfeld);
    return brett && brett->isVisible() ? brett : nullptr;
}

void QtOberflaeche::KlangSpielen(Klang k) {
    if (beendet_) return;
    // The player is looked up at the first sound. A failure is remembered in `klangFehlt_`, so
    // later sounds are skipped without another lookup.
    if (!klang_ && !klangFehlt_) {
        const auto neu = reinterpret_cast<KlangspielerNeu>(Klangfunktion(KlangspielerNeuName));
        klang_ = neu ? neu(this) : nullptr;
        klangFehlt_ = !klang_;
    }
    if (klang_)
        klang_->Spielen(
            QUrl(QStringLiteral("qrc:/klaenge/") + Text(Name(k)) + QStringLiteral(".wav")));
}

void QtOberflaeche::Meldung(std::string_view text, std::string_view titel) {
    if (beendet_) return;
    // The windows behind the box must show the current state, since the engine call that led here
    // has not yet reached its own refresh.
    Abgleichen();
    if (dialog_) {
        dialog_(text, titel, false);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, Text(titel), Text(text), QMessageBox::Ok, DialogEltern());
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
}

bool QtOberflaeche::Frage(std::string_view text, std::string_view titel) {
    // Once the program is ending, nobody can answer, and the cautious No is returned without a
    // box.
    if (beendet_) return false;
    Abgleichen();
    if (dialog_) return dialog_(text, titel, true);
    QMessageBox box(QMessageBox::Question, Text(titel), Text(text),
                    QMessageBox::Yes | QMessageBox::No, DialogEltern());
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Ja"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Nein"));
    // Every question would end something (a game, the program, a cow's place):
    // a stray Enter must not answer it with Yes.
    box.setDefaultButton(QMessageBox::No);
    // Escape and closing the box count as No too.
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

// True for the first 400 ms after a secondary window was shown, as long as it is still visible.
bool QtOberflaeche::GeradeGezeigt() const {
    return zuletztGezeigt_ && zuletztGezeigt_->isVisible() && gezeigtUhr_.isValid() &&
           gezeigtUhr_.elapsed() < 400;
}

// Without `modal` this returns at once; with it, only after the window has gone. Events go on
// being handled during the wait, so the engine can be called again before this returns.
void QtOberflaeche::Zeigen(Fenster f, bool modal) {
    if (beendet_) return;
    QWidget* w = FensterHolen(f);
    if (!w) return;
    Abgleichen();
    if (modal && modalSchleife_) modal = false; // never nest a second wait
    if (modal && w->windowModality() != Qt::ApplicationModal) {
        // Modality only takes effect when the window is shown anew.
        if (w->isVisible()) w->hide();
        w->setWindowModality(Qt::ApplicationModal);
    }
    w->show();
    w->raise();
    w->activateWindow();
    // The board and the splash do not count for GeradeGezeigt.
    if (f != Fenster::fmSpielfeld && f != Fenster::fmStart) {
        zuletztGezeigt_ = w;
        gezeigtUhr_.start();
    }
    if (!modal) return;

    QEventLoop schleife;
    // The window can be deleted during the wait; the guarded pointer then turns null, while `w`
    // would dangle.
    QPointer<QWidget> fenster(w);
    modalFenster_ = w;
    modalSchleife_ = &schleife;
    w->installEventFilter(this);
    auto weg = connect(w, &QObject::destroyed, &schleife, &QEventLoop::quit);
    // A window already hidden again while it was being shown sends no further Hide event, and the
    // loop would wait for ever.
    if (w->isVisible()) schleife.exec(QEventLoop::DialogExec);
    disconnect(weg);
    modalSchleife_ = nullptr;
    modalFenster_ = nullptr;
    // The loop may also have been ended by Stilllegen or ProgrammBeenden with the window still
    // open, so it is hidden here. Modality is reset, or a later show without `modal` would still
    // block the other windows.
    if (fenster) {
        fenster->removeEventFilter(this);
        if (fenster->isVisible()) fenster->hide();
        fenster->setWindowModality(Qt::NonModal);
    }
}

// Only watches: the Hide event ends the wait and still reaches the window.
bool QtOberflaeche::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (ereignis->type() == QEvent::Hide && modalSchleife_ && objekt == modalFenster_)
        modalSchleife_->quit();
    return QObject::eventFilter(objekt, ereignis);
}

void QtOberflaeche::Verbergen(Fenster f) {
    if (QWidget* w = FensterVon(f)) w->hide();
}

// Brings the Qt timer in line with the engine's. One that already runs at the right interval is
// left alone, so repeated calls do not push its next tick back.
void QtOberflaeche::ZeitgeberGeaendert(Zeitgeber z) {
    if (!spiel_) return;
    QTimer* t = timer_[static_cast<std::size_t>(z)];
    const ZeitgeberZustand& zustand = spiel_->zeitgeber(z);
    // A Qt timer with interval 0 would fire on every turn of the event loop.
    const int intervall = std::max(1, zustand.intervall);
    if (!zustand.aktiv || beendet_) {
        t->stop();
        return;
    }
    // A new interval restarts the countdown, like starting the timer does.
    if (!t->isActive() || t->interval() != intervall || rest_[static_cast<std::size_t>(z)]) {
        // A full interval now replaces any remainder set by ZeitgeberFortsetzen, so the timeout
        // handler must not treat the next tick as a resumed one.
        rest_[static_cast<std::size_t>(z)] = false;
        t->setTimerType(intervall < GrenzeGenau ? Qt::PreciseTimer : Qt::CoarseTimer);
        t->start(intervall);
    }
}

bool QtOberflaeche::TimerLaeuft(Zeitgeber z) const {
    return timer_[static_cast<std::size_t>(z)]->isActive();
}

int QtOberflaeche::TimerIntervall(Zeitgeber z) const {
    return timer_[static_cast<std::size_t>(z)]->interval();
}

std::int64_t QtOberflaeche::Sekunden() {
    return QDateTime::currentSecsSinceEpoch();
}

// A known number wins, then a finished count; if neither gives one, the outputs are counted here.
int QtOberflaeche::AudioGeraete() {
    if (!audioGeraete_) {
        if (QProcess* zaehlung = AudioZaehlungLaeuft()) {
            // Waiting for the count would hold back the splash: assume an output
            // and correct the check box when the answer comes, long before the
            // board window shows and any cue can play.
            connect(zaehlung, &QProcess::finished, this, [this] {
                // A count that brought no result is taken as no output at all. The number is
                // stored before the engine hears of it, so a question from within Soundtest gets
                // the same answer.
                const int n = AudioZaehlungErgebnis().value_or(0);
                audioGeraete_ = n;
                if (spiel_) Aufruf([this, n] { spiel_->Soundtest(n); });
            });
            // The assumed 1 is not stored, so it cannot pass for a counted result later.
            return 1;
        }
        audioGeraete_ = AudioZaehlungErgebnis();
    }
    if (!audioGeraete_) audioGeraete_ = AudioAusgaengeHier();
    return *audioGeraete_;
}

bool QtOberflaeche::WebseiteOeffnen(std::string_view adresse) {
    return QDesktopServices::openUrl(QUrl(Text(adresse)));
}

// The flag is set first, so whatever still runs while the loops unwind can open nothing new. The
// modal loop is woken as well, so that a waiting Zeigen can return.
void QtOberflaeche::ProgrammBeenden() {
    beendet_ = true;
    for (QTimer* t : timer_) t->stop();
    if (modalSchleife_) modalSchleife_->quit();
    QApplication::quit();
}

} // namespace weidefehde

namespace weidefehde {

namespace {

// Writes a new file, syncs it and renames it over the old one: an interruption
// at any moment leaves the old text or the new one, never a broken one.
bool SicherSchreiben(const QString& pfad, const std::string& text) {
    const QByteArray ziel = QFile::encodeName(pfad);
    // The new file lies in the same folder, because a rename replaces the old file in one step
    // only within one file system.
    const QByteArray neu = ziel + ".neu";
    // Readable by the owner alone; a leftover from an interrupted attempt is emptied and used
    // again.
    const int fd = ::open(neu.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    std::size_t geschrieben = 0;
    bool gut = true;
    while (gut && geschrieben < text.size()) {
        // A write may take only part of the text: if 4096 of 10000 bytes went out, the next round
        // starts at 4096 with 5904 left.
        const ssize_t n = ::write(fd, text.data() + geschrieben, text.size() - geschrieben);
        if (n < 0 && errno == EINTR) continue;
        gut = n > 0;
        if (gut) geschrieben += static_cast<std::size_t>(n);
    }
    // The data must be on the disk before the rename, or a power cut could leave the final name on
    // an incomplete file.
    gut = gut && ::fsync(fd) == 0;
    // The close stands on the left so that it also runs after a failed write.
    gut = ::close(fd) == 0 && gut;
    if (!gut || ::rename(neu.constData(), ziel.constData()) != 0) {
        ::unlink(neu.constData());
        return false;
    }
    // The rename itself reaches the disk with the folder.
    const QByteArray ordner = QFile::encodeName(QFileInfo(pfad).absolutePath());
    // A folder that cannot be opened or synced is no failure: the new file is already in place.
    const int dfd = ::open(ordner.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

} // namespace

// With XDG_STATE_HOME unset this gives .local/state/weidefehde under the home directory.
QString QtOberflaeche::StandardOrdner() {
    QString basis = qEnvironmentVariable("XDG_STATE_HOME");
    // The base directory specification ignores relative paths.
    if (basis.isEmpty() || QDir::isRelativePath(basis)) basis = QDir::homePath() + "/.local/state";
    return basis + QStringLiteral("/weidefehde");
}

// Empty when no folder is set; the methods that keep, read, delete or set aside the game then do
// nothing.
QString QtOberflaeche::SpielstandDatei() const {
    return ordner_.isEmpty() ? QString() : ordner_ + QStringLiteral("/spielstand.json");
}

// Frage with the opposite default: Enter answers Yes, while Escape and closing still mean No.
bool QtOberflaeche::FrageVorgabeJa(std::string_view text, std::string_view titel) {
    if (beendet_) return false;
    Abgleichen();
    if (dialog_) return dialog_(text, titel, true);
    QMessageBox box(QMessageBox::Question, Text(titel), Text(text),
                    QMessageBox::Yes | QMessageBox::No, DialogEltern());
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Ja"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Nein"));
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

// Milliseconds to the next tick, 0 when it is due and -1 when the timer is stopped.
int QtOberflaeche::Restzeit(Zeitgeber z) {
    const QTimer* t = timer_[static_cast<std::size_t>(z)];
    return t->isActive() ? std::max(0, t->remainingTime()) : -1;
}

// Counterpart of Restzeit: the first tick comes after `restMs`, and the timeout handler then
// switches to the full interval. A timer the engine holds as inactive is stopped instead.
void QtOberflaeche::ZeitgeberFortsetzen(Zeitgeber z, int restMs) {
    if (!spiel_) return;
    const auto i = static_cast<std::size_t>(z);
    QTimer* t = timer_[i];
    if (!spiel_->zeitgeber(z).aktiv || beendet_) {
        t->stop();
        return;
    }
    rest_[i] = true;
    t->setTimerType(Qt::PreciseTimer);
    t->start(std::max(0, restMs));
}

void QtOberflaeche::SpielstandGeaendert() {
    const QString datei = SpielstandDatei();
    if (datei.isEmpty() || !spiel_) return;
    QDir().mkpath(ordner_);
    // A failed write is only logged, and play goes on.
    if (!SicherSchreiben(datei, spiel_->Gesichert()))
        qWarning("weidefehde: cannot keep the running game in %s", qPrintable(datei));
}

void QtOberflaeche::SpielstandLoeschen() {
    const QString datei = SpielstandDatei();
    if (!datei.isEmpty()) QFile::remove(datei);
}

// Three outcomes: nullopt when there is no game to read, an empty string when the file cannot be
// opened, otherwise its contents.
std::optional<std::string> QtOberflaeche::SpielstandLesen() {
    const QString datei = SpielstandDatei();
    if (datei.isEmpty() || !QFileInfo::exists(datei)) return std::nullopt;
    QFile f(datei);
    // An unreadable file counts as damaged: it is put aside like one.
    if (!f.open(QIODevice::ReadOnly)) return std::string();
    // One byte more than the limit is read, so an oversized file shows by its length without being
    // loaded whole.
    const QByteArray inhalt = f.read(static_cast<qint64>(SpielstandMaxGroesse) + 1);
    return inhalt.toStdString();
}

// Returns the new path for display, or an empty string when nothing was set aside.
std::string QtOberflaeche::SpielstandBeiseite() {
    const QString datei = SpielstandDatei();
    if (datei.isEmpty()) return {};
    const QString beiseite = datei + QStringLiteral(".defekt");
    // QFile::rename does not overwrite, so an earlier set-aside file has to go first.
    QFile::remove(beiseite);
    if (!QFile::rename(datei, beiseite)) {
        // A file that cannot be moved is deleted, so that the next read does not find it again.
        QFile::remove(datei);
        return {};
    }
    return QDir::toNativeSeparators(beiseite).toStdString();
}

} // namespace weidefehde
