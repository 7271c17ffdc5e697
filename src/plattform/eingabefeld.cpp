#include "eingabefeld.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace weidefehde {

namespace {

constexpr const char* Gerichtet = "weidefehde_gerichtet";

class Richtungswache : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override {
        if (ereignis->type() != QEvent::FocusIn) return false;
        auto* feld = qobject_cast<QLineEdit*>(objekt);
        if (!feld || feld->property(Gerichtet).toBool()) return false;
        feld->setProperty(Gerichtet, true);
        // QLineEdit offers no setter for its text's direction; the direction
        // key is the one way in, and it changes nothing else.
        QKeyEvent richtung(QEvent::KeyPress, Qt::Key_Direction_L, Qt::NoModifier);
        QCoreApplication::sendEvent(feld, &richtung);
        return false;
    }
};

} // namespace

void EingabefelderSichern() {
    auto* app = QCoreApplication::instance();
    const QString name = QString::fromLatin1(Gerichtet);
    if (!app || app->findChild<QObject*>(name, Qt::FindDirectChildrenOnly)) return;
    auto* wache = new Richtungswache(app);
    wache->setObjectName(name);
    app->installEventFilter(wache);
}

} // namespace weidefehde
