/*
 * Shrinks a font pixel by pixel from the designed size until a text fits its control. Labels are
 * measured with font metrics against their contents rectangle, buttons by their own size hint.
 * Each search starts at the designed font, not the current one, so a shorter text gets its full
 * size back.
 */
#include "einpassen.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QRegularExpression>

namespace weidefehde {

bool Passt(const QFont& schrift, const QString& text, QSize platz, bool umbrechen) {
    const QFontMetrics fm(schrift);
    if (!umbrechen) {
        // The huge box sets no limit, so only line breaks in the text itself start new lines.
        const QRect r = fm.boundingRect(QRect(QPoint(), QSize(1 << 20, 1 << 20)), 0, text);
        return r.width() <= platz.width() && r.height() <= platz.height();
    }
    // A word wider than the line would be cut at the edge: word wrap cannot help it.
    static const QRegularExpression trenner(QStringLiteral("\\s+"));
    for (const QString& wort : text.split(trenner, Qt::SkipEmptyParts))
        if (fm.horizontalAdvance(wort) > platz.width()) return false;
    // The same layout QLabel uses for word-wrapped plain text.
    const QRect r = fm.boundingRect(QRect(QPoint(), QSize(platz.width(), 1 << 20)),
                                    Qt::AlignCenter | Qt::TextWordWrap, text);
    return r.width() <= platz.width() && r.height() <= platz.height();
}

QFont Eingepasst(const QFont& entwurf, const QString& text, QSize platz, bool umbrechen,
                 int kleinste) {
    QFont f = entwurf;
    // From 16 with a minimum of 8, sizes 16 to 9 are tested; 8 is returned untested, so the text
    // may still be too large.
    for (int pixel = entwurf.pixelSize(); pixel > kleinste; --pixel) {
        f.setPixelSize(pixel);
        if (Passt(f, text, platz, umbrechen)) return f;
    }
    f.setPixelSize(kleinste);
    return f;
}

void LabelEinpassen(QLabel* l, const QFont& entwurf) {
    const QFont f = Eingepasst(entwurf, l->text(), l->contentsRect().size(), l->wordWrap());
    if (f != l->font()) l->setFont(f);
}

void KnopfEinpassen(QAbstractButton* b, const QFont& entwurf) {
    QFont f = entwurf;
    // The size hint depends on the button's current font, so each size must be set before it is
    // measured.
    b->setFont(f);
    while (f.pixelSize() > 8 && b->sizeHint().width() > b->width()) {
        f.setPixelSize(f.pixelSize() - 1);
        b->setFont(f);
    }
}

} // namespace weidefehde
