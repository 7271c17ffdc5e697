#include "kunst.h"

namespace weidefehde::kunst {

namespace {
QPixmap Leer(int b, int h) {
    QPixmap p(b, h);
    p.fill(Qt::transparent);
    return p;
}
} // namespace

QPixmap Titel() { return Leer(300, 150); }
QPixmap Zaun() { return Leer(46, 28); }
QPixmap Quarantaene() { return Leer(120, 93); }
QIcon Symbol() { return QIcon(Leer(64, 64)); }

} // namespace weidefehde::kunst
