// Texts from outside (a player's name, a kept game, the network) are shown as
// they are. Qt guesses the format of a label's or a box's text by default and
// would read markup in a name, down to loading the file an <img> names.
#pragma once

#include <QString>

class QLabel;
class QMessageBox;
class QWidget;

namespace weidefehde {

// `l`, set to show its text as plain text; every label of the game is one.
QLabel* Klartext(QLabel* l);
void Klartext(QMessageBox& box);
// The tooltip that shows `text` letter for letter (a tooltip guesses its format).
QString Klartipp(const QString& text);
// QMessageBox::critical with its text shown as it is.
void Fehlerbox(QWidget* eltern, const QString& titel, const QString& text);

} // namespace weidefehde
