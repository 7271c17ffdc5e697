// Printing the rules through a private CUPS: a job that is taken comes out as
// the 44 rows; whatever keeps it from printing is said as it is, with the
// offer of a PDF; nothing is printed twice.
#include "anleitung.h"
#include "komponente.h"
#include "programm.h"
#include "spiel.h"
#include "start.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cups/cups.h>

#include <string>
#include <vector>

namespace weidefehde {
namespace {

// The program with the instructions window open; notices and the PDF offer
// are recorded instead of shown.
struct Druckprogramm {
    Druckprogramm() : p(0, Aufbau::Sofort) {
        p.fmStart->zgProgress->stop();
        p.ui.Stilllegen(); // no demo in between
        p.ui.DialogSetzen([this](std::string_view text, std::string_view, bool) {
            meldungen.emplace_back(text);
            return false;
        });
        p.ui.FensterHolen(Fenster::fmAnleitung);
        p.fmAnleitung->pdfZiel = [this] {
            ++pdfAngebote;
            return pdfDatei;
        };
    }
    void Drucken() { p.fmAnleitung->bsDrucken->click(); }
    // Until the program has said something, or `ms` have passed.
    void WartenAufMeldung(int ms) {
        Warten([&] { return !meldungen.empty(); }, ms);
    }
    Programm p;
    // What the instructions window itself says of the result; empty when nothing.
    QString Ergebnis() const {
        const QLabel* l = p.fmAnleitung->bfErgebnis;
        return l->isVisibleTo(p.fmAnleitung) ? l->text() : QString();
    }
    std::vector<std::string> meldungen;
    int pdfAngebote = 0;
    QString pdfDatei; // where the offered PDF goes; empty: the player declines
};

QString PdfText(const QString& pdf) {
    return Ausfuehren("pdftotext", {"-layout", "-nopgbrk", pdf, "-"}).value_or(QString());
}

TEST(DruckenEcht, AJobTakenByACupsPdfQueueCompletesWithTheFortyFourRows) {
    CupsServer cups;
    if (!cups.fehler.isEmpty()) KOMPONENTE_FEHLT(cups.fehler.toStdString());
    cupsSetServer(cups.adresse().toUtf8().constData());
    ASSERT_TRUE(cups.Befehl("lpadmin", {"-p", "Anleitungsdrucker", "-E", "-v", "file:///dev/null",
                                        "-P", "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"}))
        << "no cups-pdf driver (printer-driver-cups-pdf)";
    ASSERT_TRUE(cups.Befehl("lpadmin", {"-d", "Anleitungsdrucker"}));

    Druckprogramm d;
    d.Drucken();
    EXPECT_EQ(d.pdfAngebote, 0);
    EXPECT_EQ(d.Ergebnis(), "Die Anleitung wird gedruckt.");
    // The queue runs the job through the driver to its end.
    QString fertig;
    EXPECT_TRUE(Warten(
        [&] {
            fertig = cups.Befehl("lpstat", {"-W", "completed", "-o"}).value_or(QString());
            return !fertig.trimmed().isEmpty();
        },
        30000))
        << cups.Befehl("lpstat", {"-l", "-o"}).value_or("?").toStdString();
    EXPECT_EQ(fertig.trimmed().split('\n').size(), 1) << fertig.toStdString();
    QTest::qWait(1000); // the program has seen the job end
    EXPECT_TRUE(d.meldungen.empty()) << d.meldungen.front();
    const QStringList dateien = cups.Auftragsdateien();
    ASSERT_EQ(dateien.size(), 1); // one job, one document: nothing twice
    QStringList zeilen = PdfText(dateien.front()).split('\n');
    while (!zeilen.isEmpty() && zeilen.back().trimmed().isEmpty()) zeilen.pop_back();
    // The two empty rows on top leave no text; 42 rows from the title on.
    ASSERT_EQ(zeilen.size(), 42);
    EXPECT_EQ(zeilen.front().trimmed(), "Allgemeines:");
    EXPECT_EQ(zeilen.back().trimmed(), AnleitungZeilen().back());
}

TEST(DruckenEcht, WhatKeepsTheRulesFromPrintingIsSaidAndAPdfOffered) {
    const struct {
        const char* fall;
        bool drucker;
        bool ablehnen;
        bool dienstBeenden;
        const char* geraet;
        const char* meldung;
    } faelle[] = {
        {"no printer", false, false, false, "", "Es ist kein Drucker eingerichtet."},
        {"queue refuses jobs", true, true, false, "file:///dev/null", "hat den Auftrag abgelehnt"},
        {"print server stopped", true, false, true, "file:///dev/null",
         "Der Druckdienst antwortet nicht"},
        // Taken, then its driver fails: the printer stops with the job.
        {"job fails in the queue", true, false, false, "scheitert", "ist fehlgeschlagen"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        CupsServer cups;
        if (!cups.fehler.isEmpty()) KOMPONENTE_FEHLT(cups.fehler.toStdString());
        cupsSetServer(cups.adresse().toUtf8().constData());
        if (f.drucker) {
            const bool scheitert = QString(f.geraet) == "scheitert";
            ASSERT_TRUE(cups.Befehl(
                "lpadmin", {"-p", "Anleitungsdrucker", "-E", "-v",
                            scheitert ? QString("file:///dev/null") : QString(f.geraet), "-P",
                            scheitert ? cups.ScheiterndeTreiberdatei()
                                      : QString("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd")}))
                << cups.Fehlerprotokoll().toStdString();
            ASSERT_TRUE(cups.Befehl("lpadmin", {"-d", "Anleitungsdrucker"}));
        }
        if (f.ablehnen) { ASSERT_TRUE(cups.Befehl("cupsreject", {"Anleitungsdrucker"})); }
        if (f.dienstBeenden) cups.Beenden();

        Druckprogramm d;
        QTemporaryDir ablage;
        const bool speichern = QString(f.fall) == "no printer";
        if (speichern) d.pdfDatei = ablage.filePath("Regeln.pdf");
        d.Drucken();
        d.WartenAufMeldung(20000);
        ASSERT_EQ(d.meldungen.size(), 1u)
            << cups.Befehl("lpstat", {"-l", "-p", "-o"}).value_or("?").toStdString();
        EXPECT_NE(d.meldungen[0].find(f.meldung), std::string::npos) << d.meldungen[0];
        EXPECT_NE(d.meldungen[0].find("Die Anleitung wurde nicht gedruckt."), std::string::npos);
        EXPECT_EQ(d.pdfAngebote, 1);
        // The notice says that a PDF is offered next.
        EXPECT_NE(d.meldungen[0].find(PdfAngebot), std::string::npos) << d.meldungen[0];
        if (speichern) {
            // Saved: said in the instructions window, whatever the game says meanwhile.
            EXPECT_TRUE(QFile::exists(d.pdfDatei));
            EXPECT_EQ(d.Ergebnis(), "Die Anleitung wurde als PDF gespeichert: Regeln.pdf");
            d.p.ui.Aufruf([&] { d.p.spiel.anzeige.bfStatus = "Rot würfelt."; });
            EXPECT_EQ(d.Ergebnis(), "Die Anleitung wurde als PDF gespeichert: Regeln.pdf");
        } else {
            EXPECT_TRUE(d.Ergebnis().isEmpty()) << d.Ergebnis().toStdString();
        }
        // Nothing printed, and nothing sent again.
        EXPECT_LE(cups.Auftragsdateien().size(), 1);
        EXPECT_TRUE(cups.Befehl("lpstat", {"-W", "completed", "-o"}).value_or("").isEmpty());
    }
}

} // namespace
} // namespace weidefehde
