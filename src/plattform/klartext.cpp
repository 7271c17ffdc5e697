#include "klartext.h"

#include <QLabel>
#include <QMessageBox>
#include <QTextDocument>

namespace weidefehde {

QLabel* Klartext(QLabel* l) {
    l->setTextFormat(Qt::PlainText);
    return l;
}

void Klartext(QMessageBox& box) {
    box.setTextFormat(Qt::PlainText);
}

QString Klartipp(const QString& text) {
    // Only what would pass for markup is escaped: a plain tooltip keeps its own layout.
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal) : text;
}

void Fehlerbox(QWidget* eltern, const QString& titel, const QString& text) {
    QMessageBox box(QMessageBox::Critical, titel, text, QMessageBox::Ok, eltern);
    Klartext(box);
    box.exec();
}

} // namespace weidefehde
