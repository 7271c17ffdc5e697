#include "kunst.h"

namespace weidefehde::kunst {

QPixmap Ereigniskarte(int) {
    QPixmap p(320, 200);
    p.fill(Qt::white);
    return p;
}

QPixmap OKBalken() {
    QPixmap p(320, 35);
    p.fill(Qt::white);
    return p;
}

} // namespace weidefehde::kunst
