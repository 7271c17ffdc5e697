#include "zugang.h"

#include "hauptprogramm.h"
#include "kunst.h"
#include "nebenfenster.h"
#include "qtoberflaeche.h"
#include "spiel.h"
#include "uebersetzen.h"
#include "wahl.h"
#include "worte.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>
#include <QVariant>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace weidefehde {

namespace {

// A painted part of the board without children: it has no object of its own,
// so the board's interface registers it with QAccessible and removes it again.
class BlattZugang : public QAccessibleInterface {
  public:
    explicit BlattZugang(TfmSpielfeld* brett) : brett_(brett) {}

    bool isValid() const override { return !brett_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return brett_ ? brett_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return brett_ ? QAccessible::queryAccessibleInterface(brett_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!brett_ || !brett_->isVisible()) s.invisible = true;
        return s;
    }

  protected:
    QPointer<TfmSpielfeld> brett_;
};

// One painted field.
class FeldZugang : public BlattZugang, public QAccessibleActionInterface {
  public:
    FeldZugang(TfmSpielfeld* brett, int n) : BlattZugang(brett), n_(n) {}

    QString text(QAccessible::Text t) const override {
        if (!brett_) return {};
        if (t == QAccessible::Name)
            return QString::fromStdString(Feldname(brett_->SpielStand(), n_));
        if (t == QAccessible::Description && n_ < WuerfelKind)
            return Tr("Klicken wählt dieses Feld");
        return {};
    }
    QAccessible::State state() const override {
        QAccessible::State s = BlattZugang::state();
        s.focusable = true;
        if (brett_ && brett_->FokusFeld() == n_ && brett_->WeideHatFokus()) s.focused = true;
        return s;
    }
    QRect rect() const override {
        if (!brett_) return {};
        const QRect r = brett_->Feldflaeche(n_);
        return {brett_->mapToGlobal(r.topLeft()), r.size()};
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        if (!brett_ || name != pressAction()) return;
        // Queued, as a button's press is: a message box the press opens must not
        // hold back the answer to the screen reader's call.
        QMetaObject::invokeMethod(
            brett_.data(),
            [brett = brett_, n = n_] {
                if (brett) brett->FeldDruecken(n);
            },
            Qt::QueuedConnection);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

  private:
    int n_;
};

// The die: a picture whose name is its face.
class WuerfelZugang : public BlattZugang {
  public:
    using BlattZugang::BlattZugang;

    QString text(QAccessible::Text t) const override {
        if (!brett_ || t != QAccessible::Name) return {};
        return QString::fromStdString(Wuerfelname(brett_->SpielStand()));
    }
    QRect rect() const override {
        if (!brett_) return {};
        const QRect r = brett_->Wuerfelflaeche();
        return {brett_->mapToGlobal(r.topLeft()), r.size()};
    }
    QAccessible::Role role() const override { return QAccessible::Graphic; }
    QAccessible::State state() const override {
        QAccessible::State s = BlattZugang::state();
        s.readOnly = true;
        return s;
    }
};

class BrettZugang : public QAccessibleWidget {
  public:
    explicit BrettZugang(TfmSpielfeld* brett) : QAccessibleWidget(brett, QAccessible::Window) {}
    ~BrettZugang() override {
        for (QAccessible::Id id : kinder_)
            if (id != 0) QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return WuerfelKind + 1 + QAccessibleWidget::childCount(); }

    QAccessibleInterface* child(int i) const override {
        if (i < 0) return nullptr;
        if (i <= WuerfelKind) {
            QAccessible::Id& id = kinder_[static_cast<std::size_t>(i)];
            if (id == 0) {
                auto* brett = static_cast<TfmSpielfeld*>(widget());
                // Owned by QAccessible's cache from here on; freed in our destructor.
                QAccessibleInterface* k =
                    i == WuerfelKind ? static_cast<QAccessibleInterface*>(new WuerfelZugang(brett))
                                     : new FeldZugang(brett, i);
                id = QAccessible::registerAccessibleInterface(k);
            }
            return QAccessible::accessibleInterface(id);
        }
        return QAccessibleWidget::child(i - WuerfelKind - 1);
    }

    int indexOfChild(const QAccessibleInterface* k) const override {
        if (!k) return -1;
        const QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface*>(k));
        const auto it = std::find(kinder_.begin(), kinder_.end(), id);
        if (id != 0 && it != kinder_.end()) return static_cast<int>(it - kinder_.begin());
        const int i = QAccessibleWidget::indexOfChild(k);
        return i < 0 ? -1 : i + WuerfelKind + 1;
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint global(x, y);
        // Buttons and labels lie above the painted board.
        auto* brett = static_cast<TfmSpielfeld*>(widget());
        for (int i = QAccessibleWidget::childCount() - 1; i >= 0; --i) {
            QAccessibleInterface* k = QAccessibleWidget::child(i);
            // The pasture's keyboard stop covers the fields; what lies there is the field.
            if (k && k->object() == brett->Weide()) continue;
            if (k && k->isValid() && !k->state().invisible && k->rect().contains(global)) return k;
        }
        const QPoint lokal = brett->mapFromGlobal(global);
        const int feld = brett->FeldAn(lokal);
        if (feld >= 0) return child(feld);
        if (brett->Wuerfelflaeche().contains(lokal)) return child(WuerfelKind);
        return nullptr;
    }

    QString text(QAccessible::Text t) const override {
        // Read at every return to the board: the name alone, and the demo's
        // spaced-out caption ("D E M O    M O D U S") as words, not letters.
        if (t == QAccessible::Description) return {};
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return Woerter(widget()->windowTitle());
        return QAccessibleWidget::text(t);
    }

  private:
    static QString Woerter(const QString& titel) {
        QStringList teile =
            titel.split(QRegularExpression(QStringLiteral("\\s{2,}")), Qt::SkipEmptyParts);
        for (QString& teil : teile) {
            bool gesperrt = teil.size() > 2;
            for (qsizetype i = 0; i < teil.size(); ++i)
                gesperrt = gesperrt && (i % 2 == 1) == teil[i].isSpace();
            if (!gesperrt) continue;
            teil = teil.remove(QLatin1Char(' ')).toLower();
            teil[0] = teil[0].toUpper();
        }
        return teile.join(QLatin1Char(' '));
    }

    mutable std::array<QAccessible::Id, WuerfelKind + 1> kinder_{};
};

// A picture that works as a button (the setup's cows, the card's OK bar) or
// shows a choice; a picture that only shows something is a graphic.
class BildZugang : public QAccessibleWidget {
  public:
    explicit BildZugang(Bildfeld* b) : QAccessibleWidget(b, QAccessible::Graphic) {}

    Bildfeld* bild() const { return static_cast<Bildfeld*>(widget()); }
    bool wahl() const { return bild()->property(EigenschaftGewaehlt).isValid(); }
    // The pictures that do nothing when clicked show the plain arrow.
    bool drueckbar() const {
        return bild()->focusPolicy() != Qt::NoFocus ||
               bild()->cursor().shape() == Qt::PointingHandCursor;
    }

    QAccessible::Role role() const override {
        if (wahl()) return QAccessible::RadioButton;
        return drueckbar() ? QAccessible::Button : QAccessible::Graphic;
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (wahl()) {
            s.checkable = true;
            s.checked = bild()->property(EigenschaftGewaehlt).toBool();
            if (bild()->property(EigenschaftVergeben).toBool()) s.disabled = true;
        }
        return s;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description && wahl() &&
            bild()->property(EigenschaftVergeben).toBool())
            return Tr("vergeben");
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override {
        QStringList namen = QAccessibleWidget::actionNames();
        if (drueckbar()) namen.prepend(pressAction());
        return namen;
    }
    void doAction(const QString& name) override {
        if (name != pressAction()) {
            QAccessibleWidget::doAction(name);
            return;
        }
        // A screen reader's press is a click: only on a picture the user could click.
        if (drueckbar() && bild()->isVisible() && bild()->isEnabled())
            QMetaObject::invokeMethod(bild(), "geklickt", Qt::QueuedConnection);
    }
};

// A dialog named by its caption; an overlay is no window, whose caption Qt
// would read by itself.
class NebenZugang : public QAccessibleWidget {
  public:
    explicit NebenZugang(QWidget* w) : QAccessibleWidget(w, QAccessible::Dialog) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return widget()->windowTitle();
        return QAccessibleWidget::text(t);
    }
};

// The link labels ("Credits", the web page) are pressed like buttons.
class KlickZugang : public QAccessibleWidget {
  public:
    explicit KlickZugang(Klickfeld* k) : QAccessibleWidget(k, QAccessible::Link) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const Klickfeld*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override {
        QStringList namen = QAccessibleWidget::actionNames();
        namen.prepend(pressAction());
        return namen;
    }
    void doAction(const QString& name) override {
        if (name != pressAction()) {
            QAccessibleWidget::doAction(name);
            return;
        }
        if (widget()->isVisible() && widget()->isEnabled())
            QMetaObject::invokeMethod(widget(), "geklickt", Qt::QueuedConnection);
    }
};

// What the screen reader is told: a notification named by its text. Every
// announcement is an object of its own, so that a screen reader that reads the
// name a little later still reads the text it was shown for.
class AnsageZugang : public QAccessibleInterface {
  public:
    AnsageZugang(QLabel* status, QString text) : status_(status), text_(std::move(text)) {}

    bool isValid() const override { return !status_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return status_ ? status_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return status_ ? QAccessible::queryAccessibleInterface(status_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? text_ : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.readOnly = true;
        return s;
    }

  private:
    QPointer<QLabel> status_;
    QString text_;
};

// The status line is the window's status bar: Orca reads it on its "read the
// status bar" key, and the notification inside it is spoken without a role.
class StatusZugang : public QAccessibleWidget {
  public:
    explicit StatusZugang(QLabel* l) : QAccessibleWidget(l, QAccessible::StatusBar) {}

    QLabel* label() const { return static_cast<QLabel*>(widget()); }
    // The announcer keeps its latest announcement's id on the label.
    QAccessibleInterface* ansage() const {
        const QVariant id = label()->property("zugangAnsage");
        return id.isValid() ? QAccessible::accessibleInterface(id.toUInt()) : nullptr;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return label()->text().simplified();
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return ansage() ? 1 : 0; }
    QAccessibleInterface* child(int i) const override { return i == 0 ? ansage() : nullptr; }
    int indexOfChild(const QAccessibleInterface* k) const override {
        return k && k == ansage() ? 0 : -1;
    }
};

// Enter presses the focused button as Space does (a dialog handles its own);
// a window that opens on a group of options puts the keyboard on the one chosen.
class Tastenfilter : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(e);
            auto* knopf = qobject_cast<QAbstractButton*>(o);
            if (knopf && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
                (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
                !qobject_cast<QRadioButton*>(knopf) && !qobject_cast<QDialog*>(knopf->window()) &&
                knopf->isVisible() && knopf->isEnabled()) {
                if (!k->isAutoRepeat()) knopf->click();
                return true;
            }
        } else if (e->type() == QEvent::Show && qobject_cast<Nebenfenster*>(o)) {
            // A window of options alone (the speed) opens on the option in force.
            auto* w = static_cast<QWidget*>(o);
            if (w->findChildren<QLineEdit*>().isEmpty())
                for (QRadioButton* r : w->findChildren<QRadioButton*>())
                    if (r->isChecked()) {
                        QMetaObject::invokeMethod(
                            r,
                            [r] {
                                if (r->isVisible()) r->setFocus(Qt::OtherFocusReason);
                            },
                            Qt::QueuedConnection);
                        break;
                    }
        } else if (e->type() == QEvent::FocusIn) {
            const auto* f = static_cast<QFocusEvent*>(e);
            auto* radio = qobject_cast<QRadioButton*>(o);
            if (radio && !radio->isChecked() && radio->autoExclusive() &&
                f->reason() != Qt::TabFocusReason && f->reason() != Qt::BacktabFocusReason &&
                f->reason() != Qt::MouseFocusReason && radio->parentWidget()) {
                for (QRadioButton* r :
                     radio->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
                    if (r->isChecked() && r->autoExclusive() && r->isVisible() && r->isEnabled()) {
                        QMetaObject::invokeMethod(
                            r, [r] { r->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
                        break;
                    }
            }
        }
        return QObject::eventFilter(o, e);
    }
};

QAccessibleInterface* Fabrik(const QString&, QObject* o) {
    if (auto* brett = qobject_cast<TfmSpielfeld*>(o)) return new BrettZugang(brett);
    if (auto* l = qobject_cast<QLabel*>(o); l && l->objectName() == QLatin1String("bfStatus") &&
                                            qobject_cast<TfmSpielfeld*>(l->parentWidget()))
        return new StatusZugang(l);
    if (auto* bild = qobject_cast<Bildfeld*>(o)) return new BildZugang(bild);
    if (auto* klick = qobject_cast<Klickfeld*>(o)) return new KlickZugang(klick);
    // The six secondary windows are dialogs, whether top-level or laid over the board.
    if (auto* fenster = qobject_cast<Nebenfenster*>(o)) return new NebenZugang(fenster);
    return nullptr;
}

} // namespace

void BrettZugangEinrichten() {
    static const bool eingerichtet = [] {
        QAccessible::installFactory(Fabrik);
        return true;
    }();
    (void)eingerichtet;
    static QPointer<Tastenfilter> filter;
    if (!filter && qApp) {
        filter = new Tastenfilter(qApp);
        qApp->installEventFilter(filter);
    }
}

Sprecher::Sprecher(TfmSpielfeld* brett) : QObject(brett), brett_(brett), uhr_(new QTimer(this)) {
    setObjectName(QStringLiteral("Sprecher"));
    uhr_->setSingleShot(true);
    // What one handler and its redraw say goes out together.
    uhr_->setInterval(40);
    connect(uhr_, &QTimer::timeout, this, [this] { Aussprechen(false); });
    status_ = QString::fromStdString(brett->SpielStand().anzeige.bfStatus);
}

Sprecher::~Sprecher() {
    for (unsigned id : ids_)
        QAccessible::deleteAccessibleInterface(static_cast<QAccessible::Id>(id));
}

void Sprecher::Sagen(const QString& text) {
    const QString t = text.simplified();
    if (t.isEmpty() || offen_.contains(t)) return;
    offen_ << t;
    uhr_->start();
}

void Sprecher::FokusGemeldet(int feld, const QString& name) {
    fokusFeld_ = feld;
    fokusName_ = name;
}

bool Sprecher::WartetAufWurf() const {
    // A roll's result goes out with what the pause after it brings: the prompt,
    // or the computer's move.
    return brett_->SpielStand().zeitgeber(Zeitgeber::zgAusblenden).aktiv;
}

void Sprecher::SofortSagen(const QString& text) {
    const QStringList spaeter = offen_;
    offen_ = QStringList{text.simplified()};
    Aussprechen(true);
    offen_ = spaeter;
}

void Sprecher::Aussprechen(bool gleich) {
    if (offen_.isEmpty()) return;
    if (!gleich && WartetAufWurf()) {
        // The pause may end inside a message box, whose loop runs no redraw.
        uhr_->start();
        return;
    }
    text_ = offen_.join(QLatin1Char(' '));
    offen_.clear();
    if (brett_->bfStatus) {
        const auto id =
            QAccessible::registerAccessibleInterface(new AnsageZugang(brett_->bfStatus, text_));
        ids_.push_back(id);
        brett_->bfStatus->setProperty("zugangAnsage", static_cast<uint>(id));
        // A few stay, for a screen reader still busy with the last ones.
        while (ids_.size() > 8) {
            QAccessible::deleteAccessibleInterface(static_cast<QAccessible::Id>(ids_.front()));
            ids_.erase(ids_.begin());
        }
        // Orca speaks a notification when it shows.
        if (QAccessibleInterface* i = QAccessible::accessibleInterface(id)) {
            QAccessibleEvent da(i, QAccessible::ObjectShow);
            QAccessible::updateAccessibility(&da);
        }
    }
    emit gesagt(text_);
}

void Sprecher::Abgleichen() {
    const Spiel& s = brett_->SpielStand();
    const bool gueltig = s.AktiverGueltig();
    const int akt = gueltig ? s.aktSpieler : 0;
    const char typ = gueltig ? s.Spieler[static_cast<std::size_t>(akt)].Typ : 0;
    const bool demo = s.Spielmodus_ == Spielmodus::Demo;
    const QString status = QString::fromStdString(s.anzeige.bfStatus).simplified();

    if (demo && !demo_)
        Sagen(Tr("Demospiel: vier Computer spielen. Neues Spiel beginnt ein eigenes."));
    demo_ = demo;

    const bool mensch = typ == TypMensch;
    // The status line, but not every face of a rolling die.
    if (status != status_) {
        status_ = status;
        // Neither the demo's news nor every face of a rolling die; the demo's winner is
        // told once it has ended.
        if (!rollt_ && !demo) Sagen(status);
    }
    // After a roll, which cows can move (not again after a hint).
    if (s.Modus_ != modus_ || s.aktSpieler != amZug_) {
        if (mensch && s.Modus_ == Modus::Startstein && modus_ == Modus::Wuerfeln) {
            Sagen(QString::fromStdString(BeweglicheKueheSatz(BeweglicheKuehe(s))));
        }
        if (s.Modus_ == Modus::Zielzug || s.Modus_ == Modus::Wuerfeln || s.aktSpieler != amZug_)
            tipp_.clear();
    }
    // The hint stays with its button until the player acts: read again with it.
    if (brett_->bsTipp) {
        const QString beschreibung = tipp_.isEmpty() ? Tr("Zeigt einen Zugvorschlag") : tipp_;
        if (brett_->bsTipp->accessibleDescription() != beschreibung)
            brett_->bsTipp->setAccessibleDescription(beschreibung);
    }
    // The marked field when what stands there changes (a move, a choice); Orca
    // 43 gets no usable name change from Qt 6.4 even for the focused object.
    const bool blinkt =
        s.zeitgeber(Zeitgeber::zgPCBlink).aktiv || s.zeitgeber(Zeitgeber::zgSperrBlink).aktiv;
    if (brett_->WeideHatFokus() && !blinkt) {
        const int f = brett_->FokusFeld();
        const QString name = QString::fromStdString(Feldname(s, f));
        if (f == fokusFeld_ && name != fokusName_) Sagen(name);
        fokusFeld_ = f;
        fokusName_ = name;
    }
    modus_ = s.Modus_;
    amZug_ = s.aktSpieler;
    if (!offen_.isEmpty() && !uhr_->isActive()) uhr_->start();
}

void Sprecher::Berichten(const Geschehen& g) {
    using enum Geschehen::Art;
    // From the die's start to its result the status shows the rolling die.
    if (g.art == Wuerfelt) rollt_ = true;
    if (g.art == Wurf || g.art == AmZug || g.art == Neu || g.art == Sieg) rollt_ = false;
    const Spiel& s = brett_->SpielStand();
    // The demo plays itself; of it only its start and its winner are told.
    if (s.Spielmodus_ == Spielmodus::Demo || g.sitz < 0 || g.sitz > 3) return;
    const bool computer = s.Spieler[static_cast<std::size_t>(g.sitz)].Typ == TypComputer;
    const QString satz = QString::fromStdString(Satz(s, g));
    switch (g.art) {
    case Rauswurf:
    case Karte: Sagen(satz); break;
    // A human's own move and cow pat he made himself.
    case Zug:
    case FladenAb:
        if (computer) Sagen(satz);
        break;
    case Tipp:
        // Kept until the player acts, and read again with the button.
        tipp_ = satz;
        Sagen(tipp_);
        break;
    case Sieg:
        if (s.Spielmodus_ == Spielmodus::Spiel) Sagen(satz);
        break;
    default: break;
    }
}

BrettMelder::BrettMelder(TfmSpielfeld* brett, QtOberflaeche& ui)
    : QObject(brett), brett_(brett), sprecher_(new Sprecher(brett)) {
    connect(&ui, &QtOberflaeche::geschehen, sprecher_, &Sprecher::Berichten);
    connect(&ui, &QtOberflaeche::ansagen, sprecher_, [this](const QString& text, bool sofort) {
        sofort ? sprecher_->SofortSagen(text) : sprecher_->Sagen(text);
    });
    connect(brett, &TfmSpielfeld::ansagen, sprecher_, &Sprecher::SofortSagen);
    connect(brett, &TfmSpielfeld::abgeglichen, this, &BrettMelder::Melden);
    connect(brett, &TfmSpielfeld::fokusGemeldet, this, &BrettMelder::FokusMelden);
}

void BrettMelder::Melden() {
    const Spiel& spiel = brett_->SpielStand();
    sprecher_->Abgleichen();
    // The die is told only once it stands still, not for every face of a roll.
    const QString wuerfel = QString::fromStdString(Wuerfelname(spiel));
    const bool rollt = spiel.zeitgeber(Zeitgeber::zgWuerfel).aktiv;
    const bool wuerfelNeu = wuerfel != wuerfelname_ && !rollt;
    if (wuerfelNeu) wuerfelname_ = wuerfel;
    QAccessibleInterface* brett = QAccessible::queryAccessibleInterface(brett_);
    if (!brett) return;
    if (wuerfelNeu) Ansagen(brett->child(WuerfelKind));
    // The roll and the chosen cow, which the blinking shows; Qt tells the change itself.
    const QString beschreibung = QString::fromStdString(Statusbeschreibung(spiel));
    if (beschreibung != statusBeschreibung_) {
        statusBeschreibung_ = beschreibung;
        brett_->bfStatus->setAccessibleDescription(beschreibung);
    }
    // Without a screen reader (or a test) nothing listens; do not build the field
    // interfaces for nobody.
    if (!QAccessible::isActive() && !brett_->AngesagtVerbunden()) {
        feldnamenGueltig_ = false;
        return;
    }
    // Names, not occupants: a blinking target keeps its name and is told once.
    for (std::size_t i = 0; i < feldnamen_.size(); ++i) {
        QString name = QString::fromStdString(Feldname(spiel, static_cast<int>(i)));
        if (name == feldnamen_[i]) continue;
        feldnamen_[i] = std::move(name);
        if (feldnamenGueltig_) Ansagen(brett->child(static_cast<int>(i)));
    }
    feldnamenGueltig_ = true;
}

void BrettMelder::FokusMelden(int feld) {
    QAccessibleInterface* brett = QAccessible::queryAccessibleInterface(brett_);
    QAccessibleInterface* f = brett ? brett->child(feld) : nullptr;
    if (!f) return;
    QAccessibleEvent e(f, QAccessible::Focus);
    QAccessible::updateAccessibility(&e);
    sprecher_->FokusGemeldet(feld, f->text(QAccessible::Name));
    emit brett_->angesagt(f->text(QAccessible::Name));
}

void BrettMelder::Ansagen(QAccessibleInterface* i) {
    if (!i) return;
    QAccessibleEvent e(i, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&e);
    emit brett_->angesagt(i->text(QAccessible::Name));
}

} // namespace weidefehde
