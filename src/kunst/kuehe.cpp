#include "kunst.h"

namespace weidefehde::kunst {

QPixmap Kuh(int) {
    QPixmap p(34, 46);
    p.fill(Qt::transparent);
    return p;
}

} // namespace weidefehde::kunst
