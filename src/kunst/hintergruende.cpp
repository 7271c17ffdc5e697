#include "kunst.h"

namespace weidefehde::kunst {

namespace {
QPixmap Flaeche(int b, int h) {
    QPixmap p(b, h);
    p.fill(Qt::white);
    return p;
}
} // namespace

QPixmap SiegHintergrund() { return Flaeche(480, 400); }
QPixmap SpeedHintergrund() { return Flaeche(200, 320); }
QPixmap AnleitungHintergrund() { return Flaeche(640, 480); }

} // namespace weidefehde::kunst
