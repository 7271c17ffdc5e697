#include "qtoberflaeche.h"

#include "klangspieler.h"
#include "klartext.h"
#include "spiel.h"
#include "uebersetzen.h"

#include <QApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QEvent>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <exception>
#include <utility>

namespace weidefehde {

namespace {

// Below this interval the coarse timer's 5 % slack would visibly stretch a die roll.
constexpr int GrenzeGenau = 2000;

// Input a modal overlay keeps from the rest of its window.
bool IstEingabe(QEvent::Type t) {
    switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease: return true;
    default: return false;
    }
}

// Lies over the whole board under a modal overlay and takes the clicks meant
// for the board, so that they neither reach it nor move its keyboard focus.
class Sperre : public QWidget {
  public:
    explicit Sperre(QWidget* brett) : QWidget(brett) {
        setObjectName(QStringLiteral("Sperre"));
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_NoMousePropagation);
        setGeometry(brett->rect());
        brett->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == parent() && e->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
        return false;
    }
};

} // namespace

bool QtOberflaeche::PlattformUeberlagert() {
    // A Wayland client cannot place its own top-level windows.
    return QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
}

int TitelBreite(const QWidget& fenster) {
    QFont titel = fenster.font();
    titel.setBold(true);
    return QFontMetrics(titel).horizontalAdvance(fenster.windowTitle()) + TitelleistenRest;
}

void TitelPlatzSchaffen(QMessageBox& box) {
    // The box sizes itself from its layout's minimum width; an empty item of the
    // caption's width widens it.
    if (auto* raster = qobject_cast<QGridLayout*>(box.layout()))
        raster->addItem(new QSpacerItem(TitelBreite(box), 0, QSizePolicy::Fixed),
                        raster->rowCount(), 0, 1, raster->columnCount());
}

QtOberflaeche::QtOberflaeche(QObject* parent) : QObject(parent) {
    for (std::size_t i = 0; i < timer_.size(); ++i) {
        auto* t = new QTimer(this);
        const auto z = static_cast<Zeitgeber>(i);
        connect(t, &QTimer::timeout, this, [this, z, i, t] {
            if (rest_[i]) {
                rest_[i] = false;
                if (spiel_) t->start(std::max(1, spiel_->zeitgeber(z).intervall));
            }
            if (spiel_ && !beendet_ && (!netz_.zeitgeberFrei || netz_.zeitgeberFrei()))
                Aufruf([this, z] { spiel_->tick(z); });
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

QWidget* QtOberflaeche::FensterHolen(Fenster f) {
    const auto i = static_cast<std::size_t>(f);
    if (!fenster_[i] && bauer_[i]) {
        const auto bauen = std::exchange(bauer_[i], nullptr);
        fenster_[i] = bauen();
    }
    return fenster_[i];
}

void QtOberflaeche::Stilllegen() {
    for (QTimer* t : timer_) t->stop();
    for (auto& b : bauer_) b = nullptr;
    if (klang_) klang_->Stoppen();
    abgleich_ = nullptr;
    if (modalSchleife_) modalSchleife_->quit();
}

void QtOberflaeche::Aufruf(const std::function<void()>& f) {
    try {
        ++aufrufTiefe_;
        struct Tiefe {
            int& t;
            ~Tiefe() { --t; }
        } tiefe{aufrufTiefe_};
        f();
        if (spiel_ && !beendet_) spiel_->Ruhepunkt();
        if (netz_.nachher && !beendet_) netz_.nachher();
    } catch (const std::exception& e) {
        // A failing handler is reported and the program goes on.
        Fehlerbox(DialogEltern(), AusUtf8(AnwendungsTitel), QString::fromUtf8(e.what()));
    }
    Abgleichen();
}

void QtOberflaeche::Druecken(const weidefehde::Aufruf& a) {
    if (!spiel_ || beendet_) return;
    if (netz_.druecken && netz_.druecken(a)) {
        Abgleichen();
        return;
    }
    Aufruf([this, &a] { spiel_->Ausfuehren(a); });
}

void QtOberflaeche::ZeitgeberAbgleichen() {
    for (int z = 0; z < ZeitgeberAnzahl; ++z) ZeitgeberGeaendert(static_cast<Zeitgeber>(z));
}

void QtOberflaeche::Abgleichen() {
    // Setting a control can feed an event back in; that run only asks for one more pass.
    if (abgleichLaeuft_) {
        abgleichNochmal_ = true;
        return;
    }
    abgleichLaeuft_ = true;
    int runden = 0;
    do {
        abgleichNochmal_ = false;
        if (abgleich_) abgleich_();
    } while (abgleichNochmal_ && ++runden < 3);
    abgleichLaeuft_ = false;
}

QWidget* QtOberflaeche::DialogEltern() const {
    if (QWidget* aktiv = QApplication::activeWindow()) return aktiv;
    QWidget* brett = FensterVon(Fenster::fmSpielfeld);
    return brett && brett->isVisible() ? brett : nullptr;
}

Klangspieler& QtOberflaeche::KlangspielerHolen() {
    if (!klang_) {
        klang_ = new Klangspieler(this);
        // A server that answers late, or appears later, still turns the sound on.
        connect(klang_, &Klangspieler::AusgaengeGeaendert, this, [this](int anzahl) {
            if (audioGeraete_ || beendet_ || !spiel_ || anzahl < 1) return;
            if (spiel_->anzeige.cbSoundSichtbar) return;
            spiel_->Soundtest(anzahl);
            Abgleichen();
        });
    }
    return *klang_;
}

void QtOberflaeche::KlangSpielen(Klang k) {
    if (beendet_) return;
    KlangspielerHolen().Spielen(QStringLiteral(":/klaenge/") + AusUtf8(Name(k)) +
                                QStringLiteral(".wav"));
}

bool QtOberflaeche::BoxZeigen(const std::function<bool()>& box) {
    ++offeneBoxen_;
    const bool antwort = box();
    if (--offeneBoxen_ > 0 || beendet_) return antwort;
    // The boxes are answered: the windows that waited come up now, unless the
    // game closed them meanwhile.
    for (const Fenster f : std::exchange(wartend_, {}))
        if (spiel_ && spiel_->Sichtbar(f)) Zeigen(f, false);
    return antwort;
}

void QtOberflaeche::Meldung(std::string_view text, std::string_view titel) {
    if (beendet_) return;
    if (netz_.meldung) {
        Abgleichen();
        netz_.meldung(text, titel);
        return;
    }
    Abgleichen();
    // Orca reads a box that opens while another window closes as its button
    // alone; the text is said as the box comes, after what led to it.
    emit ansagen(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), false);
    BoxZeigen([&] {
        if (dialog_) return dialog_(text, titel, false);
        QMessageBox box(QMessageBox::NoIcon, AusUtf8(titel), AusUtf8(text), QMessageBox::Ok,
                        DialogEltern());
        Klartext(box);
        box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
        box.setDefaultButton(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Ok);
        TitelPlatzSchaffen(box);
        box.exec();
        return false;
    });
}

bool QtOberflaeche::Frage(std::string_view text, std::string_view titel) {
    // Every question in a game would end something (a game, the program, a cow's
    // place): a stray Enter must not answer it with Yes.
    return Fragen(text, titel, Vorgabe::Nein);
}

bool QtOberflaeche::FrageVorgabeJa(std::string_view text, std::string_view titel) {
    return Fragen(text, titel, Vorgabe::Ja);
}

bool QtOberflaeche::Fragen(std::string_view text, std::string_view titel, Vorgabe vorgabe) {
    if (beendet_) return false;
    if (netz_.frage)
        if (const auto antwort = netz_.frage()) return *antwort;
    Abgleichen();
    return BoxZeigen([&] {
        if (dialog_) return dialog_(text, titel, true);
        QMessageBox box(QMessageBox::Question, AusUtf8(titel), AusUtf8(text),
                        QMessageBox::Yes | QMessageBox::No, DialogEltern());
        Klartext(box);
        box.button(QMessageBox::Yes)->setText(Tr("Ja"));
        box.button(QMessageBox::No)->setText(Tr("Nein"));
        box.setDefaultButton(vorgabe == Vorgabe::Ja ? QMessageBox::Yes : QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
        TitelPlatzSchaffen(box);
        return box.exec() == QMessageBox::Yes;
    });
}

bool QtOberflaeche::GeradeGezeigt() const {
    return zuletztGezeigt_ && zuletztGezeigt_->isVisible() && gezeigtUhr_.isValid() &&
           gezeigtUhr_.elapsed() < 400;
}

void QtOberflaeche::Zeigen(Fenster f, bool modal) {
    if (beendet_) return;
    if (offeneBoxen_ > 0 && !modal && f != Fenster::fmSpielfeld && f != Fenster::fmStart) {
        // The game runs on behind an open notice or question. A window it opens now
        // (the victory window of a computer's game, say) would cover the box, which
        // still blocks every other window: the player could neither see the box nor
        // close the window. So the window waits until the box is answered. (A modal
        // window, the event card of a human, cannot come up now: the box blocks the
        // human's moves.)
        if (std::find(wartend_.begin(), wartend_.end(), f) == wartend_.end()) wartend_.push_back(f);
        return;
    }
    QWidget* w = FensterHolen(f);
    if (!w) return;
    Abgleichen();
    if (modal && modalSchleife_) modal = false; // never nest a second wait
    // Over the network nothing waits for a window: the other machines go on.
    if (ImNetz()) modal = false;
    // An overlay is no window: window modality does not reach it.
    const bool ueberlagert = !w->isWindow();
    if (modal && !ueberlagert && w->windowModality() != Qt::ApplicationModal) {
        // Modality only takes effect when the window is shown anew.
        if (w->isVisible()) w->hide();
        w->setWindowModality(Qt::ApplicationModal);
    }
    QPointer<QWidget> sperre;
    if (modal && ueberlagert && w->parentWidget()) {
        sperre = new Sperre(w->parentWidget());
        sperre->show();
    }
    w->show();
    w->raise();
    if (sperre) sperre->stackUnder(w);
    if (!modal && w->testAttribute(Qt::WA_ShowWithoutActivating)) {
        // A window the game opens by itself (a computer's event card) goes below
        // the windows the player opened and leaves them the keyboard.
        for (const Fenster oben : {Fenster::fmAnleitung, Fenster::fmCredits, Fenster::fmSpeed})
            if (QWidget* o = FensterVon(oben); o && o != w && o->isVisible()) o->raise();
    } else if (!ueberlagert) {
        w->activateWindow();
    }
    if (f != Fenster::fmSpielfeld && f != Fenster::fmStart) {
        zuletztGezeigt_ = w;
        gezeigtUhr_.start();
    }
    if (!modal) return;

    QEventLoop schleife;
    QPointer<QWidget> fenster(w);
    modalFenster_ = w;
    modalSchleife_ = &schleife;
    w->installEventFilter(this);
    if (ueberlagert) qApp->installEventFilter(this); // keeps keys and clicks from the board
    auto weg = connect(w, &QObject::destroyed, &schleife, &QEventLoop::quit);
    if (w->isVisible()) schleife.exec(QEventLoop::DialogExec);
    disconnect(weg);
    if (ueberlagert) qApp->removeEventFilter(this);
    modalSchleife_ = nullptr;
    modalFenster_ = nullptr;
    if (sperre) {
        sperre->hide();
        sperre->deleteLater();
    }
    if (fenster) {
        fenster->removeEventFilter(this);
        if (fenster->isVisible()) fenster->hide();
        fenster->setWindowModality(Qt::NonModal);
    }
}

bool QtOberflaeche::eventFilter(QObject* objekt, QEvent* ereignis) {
    // An overlay also hears of its board's hiding; only its own hiding ends the wait.
    if (ereignis->type() == QEvent::Hide && modalSchleife_ && objekt == modalFenster_ &&
        (modalFenster_->isWindow() || modalFenster_->isHidden()))
        modalSchleife_->quit();
    // A modal overlay shares its window with the board: the rest of that window
    // gets no input while it waits.
    if (modalSchleife_ && modalFenster_ && !modalFenster_->isWindow() &&
        IstEingabe(ereignis->type())) {
        const auto* ziel = qobject_cast<QWidget*>(objekt);
        if (ziel && ziel->window() == modalFenster_->window() && ziel != modalFenster_ &&
            !modalFenster_->isAncestorOf(ziel))
            return true;
    }
    return QObject::eventFilter(objekt, ereignis);
}

void QtOberflaeche::Verbergen(Fenster f) {
    std::erase(wartend_, f);
    if (QWidget* w = FensterVon(f)) w->hide();
}

void QtOberflaeche::ZeitgeberGeaendert(Zeitgeber z) {
    if (!spiel_) return;
    QTimer* t = timer_[static_cast<std::size_t>(z)];
    const ZeitgeberZustand& zustand = spiel_->zeitgeber(z);
    const int intervall = std::max(1, zustand.intervall);
    if (!zustand.aktiv || beendet_) {
        t->stop();
        return;
    }
    // A new interval restarts the countdown, like starting the timer does.
    if (!t->isActive() || t->interval() != intervall || rest_[static_cast<std::size_t>(z)]) {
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
    if (uhr_) return *uhr_;
    return QDateTime::currentSecsSinceEpoch();
}

int QtOberflaeche::AudioGeraete() {
    if (audioGeraete_) return *audioGeraete_;
    // A server that does not answer at once must not hold up the start: the box
    // stays hidden until it does.
    return KlangspielerHolen().AusgaengeAbwarten(SoundtestFrist).value_or(0);
}

bool QtOberflaeche::WebseiteOeffnen(std::string_view adresse) {
    return QDesktopServices::openUrl(QUrl(AusUtf8(adresse)));
}

void QtOberflaeche::ProgrammBeenden() {
    beendet_ = true;
    for (QTimer* t : timer_) t->stop();
    if (modalSchleife_) modalSchleife_->quit();
    QApplication::quit();
}

void QtOberflaeche::Ansagen(std::string_view text) {
    emit ansagen(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), true);
}

int QtOberflaeche::Restzeit(Zeitgeber z) {
    const QTimer* t = timer_[static_cast<std::size_t>(z)];
    return t->isActive() ? std::max(0, t->remainingTime()) : -1;
}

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
    if (spiel_) ablage_.Schreiben(spiel_->Gesichert());
}

void QtOberflaeche::SpielstandLoeschen() {
    ablage_.Loeschen();
}

std::optional<std::string> QtOberflaeche::SpielstandLesen() {
    return ablage_.Lesen();
}

std::string QtOberflaeche::SpielstandBeiseite() {
    return ablage_.Beiseite();
}

std::string QtOberflaeche::SpielstandNachricht() {
    return ablage_.Nachricht();
}

std::string QtOberflaeche::SpielstandVorbehalt() {
    return ablage_.Vorbehalt();
}

} // namespace weidefehde
