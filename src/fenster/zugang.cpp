/*
 * Gives screen readers access to parts of the program that are painted or clicked without being
 * ordinary controls. BrettZugangEinrichten installs Fabrik, which picks an interface by the
 * object's class when Qt asks for one. The board's interface adds a child for each field and one
 * for the die; these ask the board for their position and get their names from the game state
 * through Feldname and Wuerfelname. Presses travel back as queued calls, to the board or to the
 * signal of a picture or label, so the screen reader's own call returns first.
 */
#include "zugang.h"

#include "hauptprogramm.h"
#include "nebenfenster.h"
#include "spiel.h"
#include "uebersetzen.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QVariant>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace weidefehde {

namespace {

QString Inhalt(Farbwert f) {
    switch (f) {
    case clWhite: return Tr("Kuhfladen");
    case clSilver: return Tr("Sack mit Tiermehl");
    case clRed: return Tr("rote Kuh");
    case clGreen: return Tr("orange Kuh");
    case clYellow: return Tr("gelbe Kuh");
    case clBlue: return Tr("blaue Kuh");
    default: return Tr("frei");
    }
}

// Home fields by player: 99..102 player 1, 103..106 player 2,
// 111..114 player 3, 107..110 player 4.
// Dynamic properties by which the setup marks its colour pictures.
constexpr char EigenschaftGewaehlt[] = "zugangGewaehlt";
constexpr char EigenschaftVergeben[] = "zugangVergeben";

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
    // Becomes null when the board is destroyed. A screen reader may still hold the interface then,
    // so the methods test the pointer before use and isValid reports the loss.
    QPointer<TfmSpielfeld> brett_;
};

// One painted field.
class FeldZugang : public BlattZugang, public QAccessibleActionInterface {
  public:
    FeldZugang(TfmSpielfeld* brett, int n) : BlattZugang(brett), n_(n) {}

    QString text(QAccessible::Text t) const override {
        if (!brett_) return {};
        if (t == QAccessible::Name) return Feldname(brett_->SpielStand(), n_);
        if (t == QAccessible::Description && n_ < WuerfelKind)
            return Tr("Klicken wählt dieses Feld");
        return {};
    }
    QAccessible::State state() const override {
        QAccessible::State s = BlattZugang::state();
        s.focusable = true;
        // A field is no widget, so its focus is put together from two facts: the board's current
        // field is this one, and the pasture has the keyboard.
        if (brett_ && brett_->FokusFeld() == n_ && brett_->WeideHatFokus()) s.focused = true;
        return s;
    }
    QRect rect() const override {
        if (!brett_) return {};
        const QRect r = brett_->Feldflaeche(n_);
        return {brett_->mapToGlobal(r.topLeft()), r.size()};
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    // QAccessible asks here for further interfaces; without this answer the press action would
    // stay out of a screen reader's reach.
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
                // Works on copies of pointer and number, since the call runs later, when this
                // interface or the board may be gone.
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
        return Wuerfelname(brett_->SpielStand());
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

// The board as a window with painted and real children in one list: indices 0 to WuerfelKind - 1
// are the fields, WuerfelKind is the die, and the board's widgets follow from WuerfelKind + 1.
// childCount, child, indexOfChild and childAt have to agree on this order.
class BrettZugang : public QAccessibleWidget {
  public:
    explicit BrettZugang(TfmSpielfeld* brett) : QAccessibleWidget(brett, QAccessible::Window) {}
    // The painted children have no object whose end would remove them from QAccessible's cache, so
    // they are removed here. An id of 0 marks a child that was never asked for.
    ~BrettZugang() override {
        for (QAccessible::Id id : kinder_)
            if (id != 0) QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return WuerfelKind + 1 + QAccessibleWidget::childCount(); }

    QAccessibleInterface* child(int i) const override {
        if (i < 0) return nullptr;
        if (i <= WuerfelKind) {
            // Made on first request and kept by id, so the same index leads to the same interface
            // afterwards. The array is mutable because child() is const.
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
        // Slots not yet filled also hold 0, so an id of 0 must not count as a match.
        if (id != 0 && it != kinder_.end()) return static_cast<int>(it - kinder_.begin());
        const int i = QAccessibleWidget::indexOfChild(k);
        // The reverse of child(): the first real widget, 0 for Qt, is WuerfelKind + 1 here, and
        // child(WuerfelKind + 1) leads back to 0.
        return i < 0 ? -1 : i + WuerfelKind + 1;
    }

    // Tests what lies on top first: real widgets, then the fields, then the die. Null means the
    // point is on none of them.
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint global(x, y);
        // Buttons and labels lie above the painted board.
        auto* brett = static_cast<TfmSpielfeld*>(widget());
        // Runs backwards, because later children are drawn over earlier ones.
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
        if (t == QAccessible::Description) return Tr("Spielbrett mit 121 Feldern und dem Würfel");
        return QAccessibleWidget::text(t);
    }

  private:
    mutable std::array<QAccessible::Id, WuerfelKind + 1> kinder_{};
};

// A picture that works as a button (the setup's cows, the card's OK bar) or
// shows a choice; a picture that only shows something is a graphic.
class BildZugang : public QAccessibleWidget {
  public:
    explicit BildZugang(Bildfeld* b) : QAccessibleWidget(b, QAccessible::Graphic) {}

    Bildfeld* bild() const { return static_cast<Bildfeld*>(widget()); }
    // WahlSetzen leaves this property on a picture. Its mere presence, whether true or false,
    // marks a choice.
    bool wahl() const { return bild()->property(EigenschaftGewaehlt).isValid(); }
    // The pictures that do nothing when clicked show the plain arrow.
    bool drueckbar() const {
        return bild()->focusPolicy() != Qt::NoFocus ||
               bild()->cursor().shape() == Qt::PointingHandCursor;
    }

    QAccessible::Role role() const override {
        // Tested first, since a cow of the setup can also be pressed and would otherwise be told
        // as a plain button.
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
        // Replaces the picture's own description, so a taken cow does not say that the space bar
        // picks it.
        if (t == QAccessible::Description && wahl() &&
            bild()->property(EigenschaftVergeben).toBool())
            return Tr("vergeben");
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override {
        QStringList namen = QAccessibleWidget::actionNames();
        // Offered just where a click does something. doAction repeats the test, since a caller can
        // send the action's name without it being listed.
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
        // Raises the label's geklickt, so a press reaches whatever is connected to that signal. It
        // is queued, so a window opened by it does not hold up the screen reader's call.
        if (widget()->isVisible() && widget()->isEnabled())
            QMetaObject::invokeMethod(widget(), "geklickt", Qt::QueuedConnection);
    }
};

// Qt calls this with an object whose interface it needs. Null for other classes lets Qt go on to
// its own interfaces.
QAccessibleInterface* Fabrik(const QString&, QObject* o) {
    if (auto* brett = qobject_cast<TfmSpielfeld*>(o)) return new BrettZugang(brett);
    if (auto* bild = qobject_cast<Bildfeld*>(o)) return new BildZugang(bild);
    if (auto* klick = qobject_cast<Klickfeld*>(o)) return new KlickZugang(klick);
    // The six secondary windows are dialogs, whether top-level or laid over the board.
    if (auto* fenster = qobject_cast<Nebenfenster*>(o)) return new NebenZugang(fenster);
    return nullptr;
}

} // namespace

// Builds the spoken name from left to right: number, kind of field, then what is on it. If 40 is
// an ordinary field, a red cow there reads "Feld 40: rote Kuh"; as a target it reads "Feld 40:
// Ziel, rote Kuh", and an empty target just "Feld 40: Ziel". A number outside the board gives an
// empty string.
QString Feldname(const Spiel& spiel, int n) {
    if (n < 0 || n >= FeldAnzahl) return {};
    const Farbwert belegung = WahreBelegung(spiel, n);
    QString art;
    // The first match wins, so a field numbered 115 or higher is called quarantine only if it is
    // neither the event field nor a home field.
    if (n == Ereignisfeld)
        art = Tr("Ereignisfeld, ");
    else if (const int s = Heimspieler(n); s > 0)
        art = Tr("Startfeld von Spieler %1, ").arg(s);
    else if (n >= 115)
        art = Tr("Quarantäne, ");
    QString name = Tr("Feld %1: ").arg(n) + art;
    if (IstZiel(spiel, n)) {
        // A free target is just "Ziel"; an occupied one says whom the move would hit.
        name += Tr("Ziel");
        if (belegung != clBlack) name += QStringLiteral(", ") + Inhalt(belegung);
        return name;
    }
    name += Inhalt(belegung);
    if (GewaehlteKuh(spiel) == n) name += Tr(", gewählt");
    // "Tipp" shows a human the move or the cow-pat place by blinking: say it.
    const bool mensch = spiel.AktiverGueltig() &&
                        spiel.Spieler[static_cast<std::size_t>(spiel.aktSpieler)].Typ == 'm';
    // Zugstart and Zugziel count as a tip only while this blink timer runs on a human's turn; at
    // other times they are not spoken.
    if (mensch && spiel.zeitgeber(Zeitgeber::zgPCBlink).aktiv) {
        if (n == spiel.Zugstart) name += Tr(", Tipp: mit dieser Kuh");
        if (n == spiel.Zugziel) name += Tr(", Tipp: hierher");
    }
    if (mensch && spiel.zeitgeber(Zeitgeber::zgSperrBlink).aktiv && n == spiel.Fladenplatz)
        name += Tr(", Tipp: Fladen hierher");
    return name;
}

// Sums up the roll and the chosen cow in one line. A 4 with the cow on field 17 gives "Gewürfelt:
// 4. Gewählte Kuh: Feld 17."; with neither, the text is empty.
QString Statusbeschreibung(const Spiel& s) {
    QString text;
    // A roll needs a value from 1 to 6, the timer zgWuerfel at rest and at least one pip shown, so
    // a rolling or blank die is not announced as a result.
    const bool gewuerfelt = s.Augenzahl >= 1 && s.Augenzahl <= 6 &&
                            !s.zeitgeber(Zeitgeber::zgWuerfel).aktiv &&
                            std::count(s.anzeige.augen.begin(), s.anzeige.augen.end(), true) > 0;
    if (gewuerfelt) text = Tr("Gewürfelt: %1.").arg(s.Augenzahl);
    if (const int kuh = GewaehlteKuh(s); kuh >= 0) text += Tr(" Gewählte Kuh: Feld %1.").arg(kuh);
    // The second sentence brings its own leading space, which is left over when there was no roll.
    return text.trimmed();
}

void WahlSetzen(QWidget* bild, bool gewaehlt, bool vergeben) {
    if (!bild) return;
    const QVariant alt = bild->property(EigenschaftGewaehlt);
    const bool altVergeben = bild->property(EigenschaftVergeben).toBool();
    if (alt.isValid() && alt.toBool() == gewaehlt && altVergeben == vergeben) return;
    bild->setProperty(EigenschaftGewaehlt, gewaehlt);
    bild->setProperty(EigenschaftVergeben, vergeben);
    if (!alt.isValid()) return;
    // In this event a set flag means that the state changed, not what it is now: going from chosen
    // to not chosen also sets checked.
    QAccessible::State geaendert;
    geaendert.checked = alt.toBool() != gewaehlt;
    geaendert.disabled = altVergeben != vergeben;
    QAccessibleStateChangeEvent e(bild, geaendert);
    QAccessible::updateAccessibility(&e);
}

// Counts the pips on display instead of reading Augenzahl, so the name follows the picture: three
// pips give "Würfel: 3", none gives "Würfel: leer".
QString Wuerfelname(const Spiel& spiel) {
    const auto& augen = spiel.anzeige.augen;
    const auto zahl = std::count(augen.begin(), augen.end(), true);
    return zahl == 0 ? Tr("Würfel: leer") : Tr("Würfel: %1").arg(zahl);
}

void BrettZugangEinrichten() {
    // The initializer of a static runs once, so repeated calls do not install the factory again.
    static const bool eingerichtet = [] {
        QAccessible::installFactory(Fabrik);
        return true;
    }();
    (void)eingerichtet;
}

} // namespace weidefehde
