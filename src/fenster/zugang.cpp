#include "zugang.h"

#include "hauptprogramm.h"
#include "spiel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>

#include <algorithm>
#include <array>

namespace weidefehde {

namespace {

QString Inhalt(Farbwert f) {
    switch (f) {
    case clWhite: return QStringLiteral("Kuhfladen");
    case clSilver: return QStringLiteral("Sack mit Tiermehl");
    case clRed: return QStringLiteral("rote Kuh");
    case clGreen: return QStringLiteral("orange Kuh");
    case clYellow: return QStringLiteral("gelbe Kuh");
    case clBlue: return QStringLiteral("blaue Kuh");
    default: return QStringLiteral("frei");
    }
}

// Home fields by player: 99..102 player 1, 103..106 player 2,
// 111..114 player 3, 107..110 player 4.
int Heimspieler(int n) {
    if (n >= 99 && n <= 102) return 1;
    if (n >= 103 && n <= 106) return 2;
    if (n >= 111 && n <= 114) return 3;
    if (n >= 107 && n <= 110) return 4;
    return 0;
}

class BrettZugang;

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
        if (t == QAccessible::Name) return Feldname(brett_->SpielStand(), n_);
        if (t == QAccessible::Description && n_ < WuerfelKind)
            return QStringLiteral("Klicken wählt dieses Feld");
        return {};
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
        if (brett_ && name == pressAction()) brett_->FeldDruecken(n_);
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
        for (int i = QAccessibleWidget::childCount() - 1; i >= 0; --i) {
            QAccessibleInterface* k = QAccessibleWidget::child(i);
            if (k && k->isValid() && !k->state().invisible && k->rect().contains(global)) return k;
        }
        auto* brett = static_cast<TfmSpielfeld*>(widget());
        const QPoint lokal = brett->mapFromGlobal(global);
        const int feld = brett->FeldAn(lokal);
        if (feld >= 0) return child(feld);
        if (brett->Wuerfelflaeche().contains(lokal)) return child(WuerfelKind);
        return nullptr;
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description)
            return QStringLiteral("Spielbrett mit 121 Feldern und dem Würfel");
        return QAccessibleWidget::text(t);
    }

  private:
    mutable std::array<QAccessible::Id, WuerfelKind + 1> kinder_{};
};

QAccessibleInterface* Fabrik(const QString&, QObject* o) {
    if (auto* brett = qobject_cast<TfmSpielfeld*>(o)) return new BrettZugang(brett);
    return nullptr;
}

} // namespace

QString Feldname(const Spiel& spiel, int n) {
    if (n < 0 || n >= FeldAnzahl) return {};
    const QString inhalt = Inhalt(spiel.Belegung(n));
    QString art;
    if (n == 61)
        art = QStringLiteral("Ereignisfeld, ");
    else if (const int s = Heimspieler(n); s > 0)
        art = QStringLiteral("Startfeld von Spieler %1, ").arg(s);
    else if (n >= 115)
        art = QStringLiteral("Quarantäne, ");
    return QStringLiteral("Feld %1: ").arg(n) + art + inhalt;
}

QString Wuerfelname(const Spiel& spiel) {
    const auto& augen = spiel.anzeige.augen;
    const auto zahl = std::count(augen.begin(), augen.end(), true);
    return zahl == 0 ? QStringLiteral("Würfel: leer") : QStringLiteral("Würfel: %1").arg(zahl);
}

void BrettZugangEinrichten() {
    static const bool eingerichtet = [] {
        QAccessible::installFactory(Fabrik);
        return true;
    }();
    (void)eingerichtet;
}

} // namespace weidefehde
