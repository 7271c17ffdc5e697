#include "rahmen.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <utility>

namespace weidefehde {

namespace {

xcb_connection_t* X(void* v) {
    return static_cast<xcb_connection_t*>(v);
}

struct Frei {
    void operator()(void* p) const { std::free(p); }
};
template <class T> using Antwort = std::unique_ptr<T, Frei>;

} // namespace

Rahmenhalter::Rahmenhalter(QWidget& fenster, int oben)
    : QObject(&fenster), fenster_(fenster), oben_(oben) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) return;
    xcb_connection_t* c = x11->connection();
    static constexpr char name[] = "_NET_FRAME_EXTENTS";
    Antwort<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr));
    if (!atom) return;
    verbindung_ = c;
    ausmasseAtom_ = atom->atom;
    fensterId_ = static_cast<std::uint32_t>(fenster_.winId());
    QCoreApplication::instance()->installNativeEventFilter(this);
    fenster_.installEventFilter(this);
}

Rahmenhalter::~Rahmenhalter() {
    if (verbindung_ && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

void Rahmenhalter::Setzen() {
    // One request, by the frame: the window keeps the gravity it was made with
    // (its position counts with the frame, NorthWest), so the window manager
    // puts the frame's corner there whatever size the frame has. A move of the
    // client area as well would switch the gravity for a moment, and a manager
    // that takes both requests together places the client area at the top.
    links_ = fenster_.frameGeometry().x();
    gesetzt_ = true;
    const QPoint ort(links_, oben_);
    QWindow* w = fenster_.windowHandle();
    if (!verbindung_ || !w) {
        // No X11 window manager to race with: the widget's own idea of its
        // place is kept up to date at once, too.
        fenster_.move(ort);
        if (w) w->setFramePosition(ort);
        return;
    }
    w->setFramePosition(ort);
    QPoint klient;
    Lesen(klient, bekannt_);
}

bool Rahmenhalter::nativeEventFilter(const QByteArray& art, void* nachricht, qintptr*) {
    if (!gesetzt_ || art != "xcb_generic_event_t") return false;
    const auto* e = static_cast<const xcb_generic_event_t*>(nachricht);
    if ((e->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) return false;
    const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e);
    if (p->window != fensterId_ || p->atom != ausmasseAtom_) return false;
    // After Qt has seen the change itself: its idea of the frame is then fresh.
    QMetaObject::invokeMethod(this, &Rahmenhalter::Pruefen, Qt::QueuedConnection);
    return false;
}

bool Rahmenhalter::Lesen(QPoint& klient, QMargins& raender) const {
    xcb_connection_t* c = X(verbindung_);
    if (!wurzel_) {
        Antwort<xcb_query_tree_reply_t> baum(
            xcb_query_tree_reply(c, xcb_query_tree(c, fensterId_), nullptr));
        if (!baum) return false;
        const_cast<Rahmenhalter*>(this)->wurzel_ = baum->root;
    }
    Antwort<xcb_translate_coordinates_reply_t> ort(xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, fensterId_, wurzel_, 0, 0), nullptr));
    if (!ort) return false;
    klient = QPoint(ort->dst_x, ort->dst_y);
    Antwort<xcb_get_property_reply_t> wert(xcb_get_property_reply(
        c, xcb_get_property(c, 0, fensterId_, ausmasseAtom_, XCB_ATOM_CARDINAL, 0, 4), nullptr));
    raender = {};
    if (wert && wert->format == 32 && xcb_get_property_value_length(wert.get()) == 16) {
        const auto* d = static_cast<const std::uint32_t*>(xcb_get_property_value(wert.get()));
        // left, right, top, bottom
        raender = QMargins(static_cast<int>(d[0]), static_cast<int>(d[2]), static_cast<int>(d[1]),
                           static_cast<int>(d[3]));
    }
    return true;
}

void Rahmenhalter::Pruefen() {
    QPoint klient;
    QMargins raender;
    if (!gesetzt_ || !fenster_.isVisible() || !Lesen(klient, raender)) return;
    const QMargins vorher = std::exchange(bekannt_, raender);
    const qreal s = fenster_.devicePixelRatioF();
    const QPoint rahmen(static_cast<int>(std::lround(links_ * s)),
                        static_cast<int>(std::lround(oben_ * s)));
    // Where the window manager put the frame, by the extents it tells now.
    if (klient.y() - raender.top() == rahmen.y()) return;
    // Still where it was placed by the extents known then, or by none: the
    // placement missed the frame. Anywhere else the player has moved it.
    auto nah = [&](QPoint p) {
        return std::abs(klient.x() - p.x()) <= 1 && std::abs(klient.y() - p.y()) <= 1;
    };
    if (!nah(rahmen) && !nah(rahmen + QPoint(vorher.left(), vorher.top()))) return;
    if (QWindow* w = fenster_.windowHandle()) w->setFramePosition(QPoint(links_, oben_));
}

bool Rahmenhalter::eventFilter(QObject* objekt, QEvent* ereignis) {
    // The window manager moving the window (framing it, say) is checked too.
    if (objekt == &fenster_ && ereignis->type() == QEvent::Move && gesetzt_ && verbindung_)
        QMetaObject::invokeMethod(this, &Rahmenhalter::Pruefen, Qt::QueuedConnection);
    return QObject::eventFilter(objekt, ereignis);
}

} // namespace weidefehde
