// Printing the rules: 44 rows, one line high each, from (200, 200) down.
#include "anleitung.h"

#include <QFile>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace weidefehde {
namespace {

// Prints into a PDF on the whole page, so the device pixels count from the
// page corner and pdftotext's points convert back to them by the resolution.
class DruckTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        pdf = dir.filePath("anleitung.pdf");
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setFullPage(true);
        ASSERT_TRUE(AnleitungDrucken(printer, AnleitungZeilen()));
    }

    QString PdfText(const QStringList& optionen) {
        QProcess p;
        p.start("pdftotext", optionen + QStringList{pdf, "-"});
        EXPECT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    QTemporaryDir dir;
    QString pdf;
    QPrinter printer{QPrinter::HighResolution};
};

QString Normal(const QString& s) {
    // pdftotext reports ligatures such as "fl" as one character.
    return s.normalized(QString::NormalizationForm_KC).trimmed();
}

TEST_F(DruckTest, PrintYieldsFortyFourRowsFromTitleToSecondAuthor) {
    const QString text = PdfText({"-layout", "-nopgbrk"});
    QStringList zeilen = text.split('\n');
    while (!zeilen.isEmpty() && zeilen.back().trimmed().isEmpty()) zeilen.pop_back();
    // pdftotext starts at the first ink, so the two empty rows on top are not
    // in its text; their place is checked by the coordinates below.
    const QStringList quelle = AnleitungZeilen();
    ASSERT_EQ(zeilen.size(), 42) << text.toStdString();
    for (int i = 0; i < 42; ++i)
        EXPECT_EQ(Normal(zeilen[i]).toStdString(), Normal(quelle[i + 2]).toStdString());
    EXPECT_EQ(Normal(zeilen.front()), "Allgemeines:");
    EXPECT_EQ(Normal(zeilen.back()), "Jost Kuhlmann");
}

TEST_F(DruckTest, RowsStartAtXTwoHundredAndStepByTheLineHeight) {
    const QString html = PdfText({"-bbox"});
    const QRegularExpression wort(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">([^<]*)</word>)re");
    QPainter p(&printer); // the same default font the print used
    const QFontMetrics fm(p.font());
    p.end();
    const double punkt = 72.0 / printer.resolution(); // PDF points per device pixel
    const QStringList quelle = AnleitungZeilen();
    // The first word of every non-empty row, matched to its source line.
    int naechste = 0;
    int geprueft = 0;
    double letzteY = -1000;
    double ersterVersatz = -1;
    for (auto it = wort.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        const double oben = m.captured(2).toDouble() / punkt;
        const double unten = m.captured(3).toDouble() / punkt;
        if (oben - letzteY < fm.height() / 2.0) continue; // a later word of the same row
        letzteY = oben;
        while (naechste < quelle.size() && quelle[naechste].isEmpty()) ++naechste;
        ASSERT_LT(naechste, quelle.size()) << m.captured(4).toStdString();
        const int i = naechste++;
        SCOPED_TRACE(quelle[i].toStdString());
        EXPECT_TRUE(Normal(quelle[i]).startsWith(Normal(m.captured(4))));
        EXPECT_NEAR(m.captured(1).toDouble() / punkt, 200.0, 2.0);
        // Each word box lies inside its row's band 200 + i * h .. 200 + (i + 1) * h,
        // at the same place in every row: the rows step by exactly one line height.
        const double versatz = (oben + unten) / 2 - (200.0 + i * fm.height());
        EXPECT_GT(versatz, 0.0);
        EXPECT_LT(versatz, fm.height());
        if (ersterVersatz < 0) ersterVersatz = versatz;
        EXPECT_NEAR(versatz, ersterVersatz, 2.0);
        ++geprueft;
    }
    EXPECT_EQ(geprueft, 34); // 44 rows, ten of them empty
}

TEST(Drucksatz, EveryRowIsOneLineHighFromTwoHundred) {
    const QFontMetrics fm(QFont("Liberation Sans", 10));
    const auto satz = Drucksatz(fm, AnleitungZeilen());
    ASSERT_EQ(satz.size(), 44u);
    for (std::size_t i = 0; i < satz.size(); ++i)
        EXPECT_EQ(satz[i].obenLinks, QPoint(200, 200 + static_cast<int>(i) * fm.height())) << i;
    EXPECT_EQ(satz[2].text, "Allgemeines:");
    EXPECT_EQ(satz[43].text, "Jost Kuhlmann");
}

} // namespace
} // namespace weidefehde
