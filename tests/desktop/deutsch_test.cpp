// Qt's own dialogs and buttons speak German, from the installed Qt translations.
#include "komponente.h"
#include "programm.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>

namespace weidefehde {
namespace {

TEST(DeutschEcht, QtsStandardDialogsAndButtonsSpeakGerman) {
    if (!QtDeutschLaden())
        KOMPONENTE_FEHLT("Qt's German translations are not installed (qt6-translations-l10n)");
    // The PDF save dialog, as the instructions offer it.
    QFileDialog dialog(nullptr, "Anleitung als PDF speichern");
    // A native dialog would leave no Qt labels and buttons to search, so Qt has to build its own.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Gives the accept button its save text; the default open mode labels it differently.
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    QStringList texte;
    for (const QLabel* l : dialog.findChildren<QLabel*>()) texte << l->text();
    for (const QPushButton* b : dialog.findChildren<QPushButton*>()) texte << b->text();
    // The separator keeps a match from spanning two texts. The mnemonic mark goes because a text
    // such as S&peichern would not match otherwise.
    const QString alle = texte.join('|').remove('&');
    for (const char* englisch : {"Look in", "File name", "Save", "Cancel"})
        EXPECT_FALSE(alle.contains(englisch)) << englisch << " in " << alle.toStdString();
    // The absence checks above would also pass on an empty list; these prove that texts were found
    // and translated.
    EXPECT_TRUE(alle.contains("Suchen in")) << alle.toStdString();
    EXPECT_TRUE(alle.contains("Speichern")) << alle.toStdString();
    EXPECT_TRUE(alle.contains("Abbrechen")) << alle.toStdString();
    QDialogButtonBox knoepfe(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(knoepfe.button(QDialogButtonBox::Cancel)->text().remove('&'), "Abbrechen");
}

} // namespace
} // namespace weidefehde
