// Names that are markup, and what shows whether a window took them for it.
#pragma once

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QString>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <array>

#include <fcntl.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace weidefehde {

// As short as the name field allows: the picture is the file beside the program.
inline constexpr char BildName[] = "<img src=w>";
inline constexpr char FettName[] = "<b>x&y</b>";

// The picture a name of markup would load: a real image in the working folder
// (where a relative source is read from), watched for every open.
class Stolperdraht {
  public:
    Stolperdraht() : vorher_(QDir::currentPath()) {
        EXPECT_TRUE(ordner_.isValid());
        const QString bild = Pfad();
        QImage punkt(4, 4, QImage::Format_RGB32);
        punkt.fill(Qt::red);
        EXPECT_TRUE(punkt.save(bild, "PNG"));
        QDir::setCurrent(ordner_.path());
        wache_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        EXPECT_GE(wache_, 0);
        EXPECT_GE(inotify_add_watch(wache_, bild.toLocal8Bit().constData(), IN_OPEN | IN_ACCESS),
                  0);
    }
    ~Stolperdraht() {
        QDir::setCurrent(vorher_);
        if (wache_ >= 0) close(wache_);
    }
    Stolperdraht(const Stolperdraht&) = delete;
    Stolperdraht& operator=(const Stolperdraht&) = delete;

    QString Pfad() const { return ordner_.filePath(QStringLiteral("w")); }

    // Whether anything opened or read the picture since the last look.
    bool Beruehrt() {
        std::array<char, 4096> puffer{};
        bool beruehrt = false;
        while (read(wache_, puffer.data(), puffer.size()) > 0) beruehrt = true;
        return beruehrt;
    }

  private:
    QString vorher_;
    QTemporaryDir ordner_;
    int wache_ = -1;
};

// Every label of `fenster` (the window itself included) shows its text as it
// is. Returns how many of them show markup, which must then be the literal text.
inline int LabelsSindKlartext(QWidget* fenster, const char* wo) {
    QList<QLabel*> labels = fenster->findChildren<QLabel*>();
    if (auto* l = qobject_cast<QLabel*>(fenster)) labels.prepend(l);
    int markup = 0;
    for (const QLabel* l : labels) {
        if (l->text().isEmpty()) continue;
        EXPECT_EQ(l->textFormat(), Qt::PlainText) << wo << ": " << l->objectName().toStdString()
                                                  << " \"" << l->text().toStdString() << "\"";
        if (l->text().contains(QLatin1Char('<'))) ++markup;
    }
    if (auto* box = qobject_cast<QMessageBox*>(fenster)) {
        EXPECT_EQ(box->textFormat(), Qt::PlainText) << wo;
    }
    // Painted as the screen shows it, so that markup would be laid out and load its picture.
    fenster->grab();
    return markup;
}

// A tooltip shows `text` letter for letter, whatever Qt takes it for.
inline QString TippAngezeigt(const QString& tipp) {
    if (!Qt::mightBeRichText(tipp)) return tipp;
    QTextDocument d;
    d.setHtml(tipp);
    return d.toPlainText();
}

} // namespace weidefehde
