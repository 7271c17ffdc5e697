// Texts that must show whole in a control of fixed, designed size: they keep
// the designed font where they fit and only get a smaller one where they do not.
#pragma once

#include <QFont>
#include <QSize>
#include <QString>

class QAbstractButton;
class QLabel;

namespace weidefehde {

// True when `text` in `schrift`, word-wrapped when `umbrechen`, fits `platz`:
// every word on its own fits the width and all lines together the height.
bool Passt(const QFont& schrift, const QString& text, QSize platz, bool umbrechen);

// The designed font, or the largest smaller pixel size (down to `kleinste`)
// at which `text` fits `platz`.
QFont Eingepasst(const QFont& entwurf, const QString& text, QSize platz, bool umbrechen,
                 int kleinste = 8);

// A label's text inside its contents rectangle (the label minus its margins).
void LabelEinpassen(QLabel* l, const QFont& entwurf);

// A radio button or check box whose caption must fit the button's own width.
void KnopfEinpassen(QAbstractButton* b, const QFont& entwurf);

} // namespace weidefehde
