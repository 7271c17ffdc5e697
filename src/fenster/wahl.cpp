/*
 * Keeps the choice marks of a setup picture as properties and reports a later change to screen
 * readers.
 */
#include "wahl.h"

#include <QAccessible>
#include <QVariant>
#include <QWidget>

namespace weidefehde {

void WahlSetzen(QWidget* bild, bool gewaehlt, bool vergeben) {
    if (!bild) return;
    const QVariant alt = bild->property(EigenschaftGewaehlt);
    const bool altVergeben = bild->property(EigenschaftVergeben).toBool();
    if (alt.isValid() && alt.toBool() == gewaehlt && altVergeben == vergeben) return;
    bild->setProperty(EigenschaftGewaehlt, gewaehlt);
    bild->setProperty(EigenschaftVergeben, vergeben);
    // The first call just sets the starting marks; with nothing set before, there is no change to
    // report.
    if (!alt.isValid()) return;
    QAccessible::State geaendert;
    geaendert.checked = alt.toBool() != gewaehlt;
    geaendert.disabled = altVergeben != vergeben;
    QAccessibleStateChangeEvent e(bild, geaendert);
    QAccessible::updateAccessibility(&e);
}

} // namespace weidefehde
