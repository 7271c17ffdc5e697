#include "qtoberflaeche.h"

#include "spiel.h"

#include <QApplication>
#include <QDateTime>
#include <QTimer>
#include <QWidget>

namespace weidefehde {

QtOberflaeche::QtOberflaeche(QObject* parent) : QObject(parent) {}
QtOberflaeche::~QtOberflaeche() = default;

void QtOberflaeche::Verbinden(Spiel& spiel) { spiel_ = &spiel; }
void QtOberflaeche::FensterSetzen(Fenster f, QWidget* w) { fenster_[static_cast<std::size_t>(f)] = w; }
void QtOberflaeche::Aufruf(const std::function<void()>& f) {
    f();
    Abgleichen();
}
void QtOberflaeche::Abgleichen() {
    if (abgleich_) abgleich_();
}
void QtOberflaeche::KlangSpielen(Klang) {}
void QtOberflaeche::Meldung(std::string_view, std::string_view) {}
bool QtOberflaeche::Frage(std::string_view, std::string_view) { return false; }
void QtOberflaeche::Zeigen(Fenster f, bool) {
    if (auto* w = FensterVon(f)) w->show();
}
void QtOberflaeche::Verbergen(Fenster f) {
    if (auto* w = FensterVon(f)) w->hide();
}
void QtOberflaeche::ZeitgeberGeaendert(Zeitgeber) {}
std::int64_t QtOberflaeche::Sekunden() { return QDateTime::currentSecsSinceEpoch(); }
int QtOberflaeche::AudioGeraete() { return 0; }
bool QtOberflaeche::WebseiteOeffnen(std::string_view) { return false; }
void QtOberflaeche::ProgrammBeenden() { QApplication::quit(); }

} // namespace weidefehde
