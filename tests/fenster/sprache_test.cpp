// The windows in every shipped language: each text fits its control in the real
// fonts, status texts and boxes of whole games included. German is the original;
// the other languages come from the catalogs in the build tree.
#include "anleitung.h"
#include "credits.h"
#include "einpassen.h"
#include "ereignisfeld.h"
#include "gestartet.h"
#include "kopflos.h"
#include "kunst.h"
#include "programm.h"
#include "qtoberflaeche.h"
#include "sieg.h"
#include "speed.h"
#include "spielerfarbe.h"
#include "sprache.h"
#include "uebersetzen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace weidefehde {
namespace {

// Runs each test once for "de" and once for "en" and measures or compares the texts that result.
// SetUp picks the language before a test builds its windows, since texts are looked up in
// whichever catalog is selected at that moment. PartienSammeln plays games without windows and
// hands its status texts and notices to the test that shows them in the real label and in real
// message boxes. PruefeKontrolle does the measuring for window controls and for message box
// buttons alike. This name of twelve W stands in for the longest a player could bring into those
// texts.
const std::string Breit = "WWWWWWWWWWWW";

class Sprache : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        const std::string sprache = GetParam();
        // The path is Linux's link to the running binary, so the catalog folder does not depend on
        // the working directory. A fatal failure here makes GoogleTest skip the test body, so no
        // test measures texts of the wrong language.
        ASSERT_TRUE(SpracheWaehlen(sprache, Katalogordner("/proc/self/exe")));
        // The catalog answers with its own language: it was found and read.
        ASSERT_EQ(std::string(Uebersetzt("de")), sprache);
    }
};

struct Box {
    std::string text, titel;
    bool frage;
    // The order ignores frage, so a set keeps one box per pair of text and title, and the one
    // inserted first stays. A question with the same text and title as a collected notice would
    // not be added.
    bool operator<(const Box& b) const { return std::tie(text, titel) < std::tie(b.text, b.titel); }
};

// Four computer players with the widest name play whole games headless and
// bring up every kind of status and notice.
void PartienSammeln(std::set<std::string>& status, std::set<Box>& boxen) {
    for (std::uint32_t saat : {1u, 2u, 3u, 4u}) {
        KopflosOberflaeche ui;
        Spiel spiel(ui);
        ui.Verbinden(spiel);
        spiel.FormCreate(false);
        // Seeded before the new game starts, so what the game draws from Zufall from here on
        // repeats from run to run.
        spiel.Zufall.Saeen(saat);
        spiel.bsNeue_SpielClick();
        status.insert(spiel.anzeige.bfStatus);
        // Each pass enters one computer player. The flag of bsWeiterClick is true in the fourth
        // pass alone, when the other three players are already in.
        for (Farbwert f : {clRed, clGreen, clBlue, clYellow}) {
            spiel.tfNameChange(Breit);
            spiel.FarbeKlick(f);
            spiel.ofMenschClick(false);
            spiel.bsWeiterClick(f == clYellow);
        }
        // A game normally ends the loop by itself; the 40000 steps are a bound so that a game that
        // hangs cannot hang the test.
        for (int schritt = 0;
             schritt < 40000 && spiel.SpielerZahl > 0 && spiel.Spielmodus_ != Spielmodus::NICHTS;
             ++schritt) {
            ui.Warte(50);
            // Sampled once per Warte(50), so a status that comes and goes within one such step is
            // not collected. Repeated texts cost nothing, as the set drops them.
            status.insert(spiel.anzeige.bfStatus);
        }
        for (const auto& m : ui.meldungen) boxen.insert({m.text, m.titel, false});
    }
    // Adds the status of a Spiel on which nothing has been called yet. Both temporaries live to
    // the end of the statement and Spiel is destroyed first, so its reference to the surface stays
    // valid.
    status.insert(Spiel(*std::make_unique<KopflosOberflaeche>()).anzeige.bfStatus);
}

// A control's text in its font, inside the control.
void PruefeKontrolle(QWidget* w) {
    if (auto* l = qobject_cast<QLabel*>(w)) {
        // A label that is empty or shows a picture has no text to measure.
        if (l->text().isEmpty() || !l->pixmap().isNull()) return;
        SCOPED_TRACE(l->text().toStdString());
        // contentsRect() leaves out frame and margins, so the text has to fit the area it is
        // really drawn in.
        EXPECT_TRUE(Passt(l->font(), l->text(), l->contentsRect().size(), l->wordWrap()))
            << l->objectName().toStdString() << " " << l->width() << " x " << l->height();
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        if (b->text().isEmpty()) return;
        SCOPED_TRACE(b->text().toStdString());
        // The '&' marks the shortcut letter and is not drawn, so it must not count towards the
        // width.
        const int breite =
            QFontMetrics(b->font()).horizontalAdvance(QString(b->text()).remove('&'));
        EXPECT_LE(breite, b->width()) << b->objectName().toStdString();
        // Radio buttons and check boxes also draw an indicator beside the text, which sizeHint()
        // includes. A push button is held to its text width alone, because its hint adds the
        // style's padding.
        if (!qobject_cast<QPushButton*>(b))
            EXPECT_LE(b->sizeHint().width(), b->width()) << b->objectName().toStdString();
    }
}

TEST_P(Sprache, JederTextJedesFenstersPasstInSeinFeld) {
    Gestartet g;
    // The victory window of four players with the widest name and large counts.
    g.p.ui.Aufruf([&] {
        Spiel& s = g.p.spiel;
        // Three-digit counts and the wide name fill the columns before SiegFormShow puts them into
        // the window.
        for (std::size_t i = 0; i < 4; ++i)
            s.Spieler[i] = {.Name = Breit, .Farbe = clRed, .Typ = 'c', .Spielzuege = 888};
        s.SpielerZahl = 4;
        s.SiegFormShow();
    });
    const std::vector<QWidget*> fenster{
        g.p.fmStart.get(), g.p.fmSpielfeld.get(), g.p.fmSpielerfarbe, g.p.fmSieg,
        g.p.fmAnleitung,   g.p.fmCredits,         g.p.fmSpeed,        g.p.fmEreignisfeld};
    int kontrollen = 0;
    for (QWidget* f : fenster) {
        ASSERT_NE(f, nullptr);
        SCOPED_TRACE(f->metaObject()->className());
        // The search goes through all levels of children and finds hidden controls too, so the
        // windows need not be shown.
        for (QWidget* w : f->findChildren<QWidget*>()) {
            PruefeKontrolle(w);
            ++kontrollen;
        }
    }
    // Guards against a pass in which hardly anything was found. The count includes widgets that
    // PruefeKontrolle skips.
    EXPECT_GT(kontrollen, 60);
}

TEST_P(Sprache, JederStatusUndJedeMeldungGanzerPartienPasst) {
    std::set<std::string> status;
    std::set<Box> boxen;
    PartienSammeln(status, boxen);
    // The games bring up the start-order roll, rolls, sixes, moves and cow pats.
    EXPECT_GE(status.size(), 8u);
    // Without these lower bounds, games that stall early would leave little to check and the test
    // would still pass.
    EXPECT_GE(boxen.size(), 3u);
    Gestartet g;
    QLabel* l = g.brett().bfStatus;
    for (const std::string& text : status) {
        SCOPED_TRACE(text);
        g.p.ui.Aufruf([&] { g.p.spiel.anzeige.bfStatus = text; });
        // Fatal on purpose: if the label had not taken the new text, the next check would measure
        // the previous one.
        ASSERT_EQ(l->text().toStdString(), text);
        EXPECT_TRUE(Passt(l->font(), l->text(), l->contentsRect().size(), true));
        // Fitting could be had by shrinking the type without end, so the size has a floor of 10
        // pixels.
        EXPECT_GE(l->font().pixelSize(), 10);
    }
    // The questions the game can ask, beside the notices the games brought up.
    boxen.insert({Uebersetzt("Soll das laufende Spiel wirklich abgebrochen werden?"),
                  Uebersetzt("Neues Spiel"), true});
    boxen.insert({Uebersetzt("Möchtest du die Weidefehde wirklich beenden??"),
                  Uebersetzt("Achtung!!!"), true});
    boxen.insert({Uebersetzt("Es gibt ein unterbrochenes Spiel. Möchtest du es fortsetzen?"),
                  std::string(AnwendungsTitel), true});
    for (const Box& m : boxen) {
        SCOPED_TRACE(m.titel + ": " + m.text);
        bool gesehen = false;
        // Queued before the box opens, because Frage and Meldung wait for the answer. The timer
        // then fires inside the box's own event loop, where the box is the active modal widget.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            gesehen = true;
            EXPECT_GE(box->width(), TitelBreite(*box));
            // This is the object name Qt itself gives the text label of a QMessageBox.
            auto* t = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->text().toStdString(), m.text);
            EXPECT_TRUE(Passt(t->font(), t->text(), t->contentsRect().size(), t->wordWrap()));
            for (QAbstractButton* b : box->findChildren<QAbstractButton*>()) PruefeKontrolle(b);
            // Ends the box's event loop without pressing a button, so the waiting call below
            // returns.
            box->done(0);
        });
        if (m.frage)
            g.p.ui.Frage(m.text, m.titel);
        else
            g.p.ui.Meldung(m.text, m.titel);
        // If the timer had not run during the call, none of the checks inside it would have
        // happened; this makes that a failure.
        EXPECT_TRUE(gesehen);
    }
}

// The rules in the window and on paper (here a PDF) are the same 44 rows, in the language.
TEST_P(Sprache, DieAnleitungStehtImFensterUndImDruckInDerSprache) {
    const bool deutsch = std::string(GetParam()) == "de";
    const QStringList zeilen = AnleitungZeilen();
    ASSERT_EQ(zeilen.size(), 44);
    Gestartet g;
    EXPECT_EQ(g.p.fmAnleitung->mAnleitung->toPlainText(), zeilen.join('\n'));
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString pdf = ordner.filePath(QStringLiteral("regeln.pdf"));
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setOutputFormat(QPrinter::PdfFormat);
    drucker.setOutputFileName(pdf);
    ASSERT_TRUE(AnleitungDrucken(drucker, zeilen));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    // waitForFinished also returns false when the program could not be started, so a missing
    // pdftotext stops the test here instead of yielding empty text.
    ASSERT_TRUE(text.waitForFinished(20000) && text.exitStatus() == QProcess::NormalExit)
        << "pdftotext (poppler-utils, from scripts/install-deps) did not run";
    const QString gedruckt = QString::fromUtf8(text.readAllStandardOutput());
    for (const char* zeile : {"Allgemeines:", "Vorbereitung:", "bei der Schlacht ums Tiermehl"}) {
        SCOPED_TRACE(zeile);
        EXPECT_TRUE(gedruckt.contains(Tr(zeile)));
        // Outside German the original wording must be absent, so a row printed untranslated fails
        // even if the translation stands elsewhere.
        EXPECT_EQ(gedruckt.contains(QString::fromUtf8(zeile)), deutsch);
    }
}

// Qt's own dialogs and buttons follow the program's language.
TEST_P(Sprache, QtsEigeneKnoepfeSprechenDieSpracheDesProgramms) {
    const std::string sprache = GetParam();
    // Loaded before the button box is built, so that its standard buttons take their texts from
    // the translation.
    if (!QtSpracheLaden()) GTEST_SKIP() << "Qt's translations are not installed";
    QDialogButtonBox knoepfe(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                             QDialogButtonBox::Save);
    EXPECT_EQ(knoepfe.button(QDialogButtonBox::Cancel)->text().remove('&').toStdString(),
              sprache == "de" ? "Abbrechen" : "Cancel");
    EXPECT_EQ(knoepfe.button(QDialogButtonBox::Save)->text().remove('&').toStdString(),
              sprache == "de" ? "Speichern" : "Save");
}

// The eleven cards and the OK bar in the language, for the documentation.
TEST_P(Sprache, DocsSheetOfAllCards) {
    const QString ziel = qEnvironmentVariable("WEIDEFEHDE_DOCS");
    if (ziel.isEmpty() || std::string(GetParam()) == "de")
        GTEST_SKIP() << "set WEIDEFEHDE_DOCS to write the picture (German: KunstKarten)";
    constexpr int luecke = 10;
    // Four columns and three rows with a gap around each: 4 * 320 + 5 * 10 = 1330 wide and 3 * 200
    // + 4 * 10 = 640 high.
    QImage blatt(4 * 320 + 5 * luecke, 3 * 200 + 4 * luecke, QImage::Format_ARGB32);
    blatt.fill(QColor(70, 150, 60));
    QPainter p(&blatt);
    for (int i = 0; i < 12; ++i) {
        // Fills the sheet row by row. For i = 5 the column is 1 and the row is 1, which gives x =
        // 10 + 330 = 340 and y = 10 + 210 = 220.
        const QPoint ort(luecke + (i % 4) * (320 + luecke), luecke + (i / 4) * (200 + luecke));
        if (i < 11)
            p.drawPixmap(ort, kunst::Ereigniskarte(i));
        else
            p.drawPixmap(ort + QPoint(0, (200 - 35) / 2), kunst::OKBalken());
    }
    // The painter has to let go of the image before it is saved.
    p.end();
    ASSERT_TRUE(QDir().mkpath(ziel));
    EXPECT_TRUE(
        blatt.save(QDir(ziel).filePath(QStringLiteral("%1-ereigniskarten.png").arg(GetParam()))));
}

// The parameter also becomes the test name's suffix, where GoogleTest accepts letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Kataloge, Sprache, ::testing::Values("de", "en"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
} // namespace weidefehde
