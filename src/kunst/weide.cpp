#include "kunst.h"

namespace weidefehde::kunst {

QPixmap Weide(const Verbindung&) {
    QPixmap p(800, 600);
    p.fill(QColor(0, 200, 0));
    return p;
}

} // namespace weidefehde::kunst
