#include "nebenfenster.h"

namespace weidefehde {

Nebenfenster::Nebenfenster(Spiel& spiel, QtOberflaeche& ui, QWidget* brett, int breite, int hoehe,
                           const QString& titel)
    : QWidget(brett, Qt::Window | Qt::FramelessWindowHint), spiel_(spiel), ui_(ui), brett_(brett) {
    setFixedSize(breite, hoehe);
    setWindowTitle(titel);
}

void Nebenfenster::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
}

} // namespace weidefehde
