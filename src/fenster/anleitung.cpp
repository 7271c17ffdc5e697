/*
 * Lays out the game instructions as rows of text, shows them in a read-only text box and puts them
 * on paper through CUPS. A click on "Drucken" reads the rows back from the box, paints them into a
 * temporary PDF and hands that to the print server. An accepted job is then polled by a timer
 * until it ends, fails or has been watched long enough. Refusal and later failure take the same
 * path: a notice, then the offer to save a PDF, painted by the same routine as the print. Results
 * appear in one label that a second timer hides.
 */
#include "anleitung.h"

#include "einpassen.h"
#include "klartext.h"
#include "kunst.h"
#include "qtoberflaeche.h"
#include "spiel.h"
#include "texte.h"
#include "uebersetzen.h"

#include <cups/cups.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>

namespace weidefehde {

// Each entry is one printed row and one paragraph in the text box, and empty entries are the blank
// rows between sections. Sentences run on over several entries, each translated by itself.
// Drucksatz does not wrap, so an entry has to fit the width of the paper.
QStringList AnleitungZeilen() {
    return {
        "",
        "",
        Tr("Allgemeines:"),
        Tr("{name} ist ein kostenloses Würfelspiel von {web} für 1 bis 4 Spieler ab 7 Jahren. "
           "Jeder ",
           {{"name", texte::Produktname}, {"web", texte::Webname()}}),
        Tr("Spieler hat eine Mannschaft von 4 verrückten Kühen, die alle versuchen den Sack mit "
           "Tiermehl zu "),
        Tr("erobern."),
        "",
        Tr("Vorbereitung:"),
        Tr("Mit einem Klick auf \"Neues Spiel\" wird das Spiel gestartet. (Andernfalls beginnt "
           "nach "
           "10 Sekunden ein "),
        Tr("Demospiel, das man jederzeit mit einem Klick auf \"Neues Spiel\" abbrechen kann.) Nun "
           "werden "),
        Tr("zunächst die Daten der Spieler eingegeben. Dann würfelt jeder Spieler einmal und der "
           "Spieler mit "),
        Tr("der höchste Augenzahl beginnt das Spiel.  "),
        "",
        Tr("Computer-Gegner:"),
        Tr("Es ist auch möglich, das Spiel ganz alleine gegen den Computer zu spielen. Hierzu kann "
           "man bei der "),
        Tr("Eingabe der Spielerdaten einen oder mehrere Computergegner definieren. Ebenso kann man "
           "auch 2, "),
        Tr("3 oder 4 Computer-Mannschaften gegeneinander spielen lassen ohne selbst mitzuspielen."),
        "",
        Tr("Spielzüge:"),
        Tr("Die aktuellen Anweisungen sind immer im Textfeld rechts neben der Weide zu finden. Die "
           "Kühe "),
        Tr("können entsprechend der gewürfelten Zahl innerhalb der Einzäunungen gezogen werden. "
           "Nach einer "),
        Tr("6 kommt ein Spieler nochmal dran. Eigene und gegnerische Kühe dürfen übersprungen "
           "werden. Trifft "),
        Tr("man genau auf eine Kuh, so wird diese rausgeworfen."),
        "",
        Tr("Kuhfladen:"),
        Tr("Die Kuhfladen können nicht übersprungen werden. Trifft man genau auf einen Fladen, so "
           "darf man "),
        Tr("diesen auf ein beliebiges freies Feld der Weide setzen, und kann so den gegnerischen "
           "Kühen den "),
        Tr("Weg versperren. Ausnahmen sind die ganz äußeren Felder, sowie das Ereignisfeld und das "
           "Siegfeld. "),
        Tr("Hier dürfen keine Fladen gesetzt werden."),
        "",
        Tr("Ereignisfeld:"),
        Tr("Das gelbe Feld mit dem Fragezeichen ist das Ereignisfeld. Kommt eine Kuh auf dieses "
           "Feld, so wird "),
        Tr("ein spezielles Ereignis angezeigt und ausgeführt. Dieses kann für den Spieler positiv "
           "oder auch "),
        Tr("negativ sein."),
        "",
        Tr("Sieg:"),
        Tr("Mitten auf der Weide wartet ein Sack mit Tiermehl auf den Sieger. Wer es zuerst "
           "schafft, diesen Sack "),
        Tr("zu erobern, hat das Spiel gewonnen."),
        "",
        Tr("Nun wünschen wir viel Spaß"),
        Tr("bei der Schlacht ums Tiermehl"),
        "",
        texte::ErsterAutor,
        texte::ZweiterAutor,
    };
}

// Gives each row the top left corner it is painted from, in the units of the paint device that fm
// belongs to. Empty rows stay in the result, so index i is still row i of the input.
std::vector<Druckzeile> Drucksatz(const QFontMetrics& fm, const QStringList& zeilen) {
    std::vector<Druckzeile> satz;
    satz.reserve(static_cast<std::size_t>(zeilen.size()));
    // Every row is one line high whatever it holds, empty rows included.
    const int h = fm.height();
    // With a line height of 50, row 0 starts at y = 200, row 1 at 250 and row 3 at 350; x is 200
    // throughout.
    for (int i = 0; i < zeilen.size(); ++i) satz.push_back({{200, 200 + i * h}, zeilen[i]});
    return satz;
}

void DruckzeilenMalen(QPainter& p, const QStringList& zeilen) {
    const QFontMetrics fm = p.fontMetrics();
    for (const Druckzeile& z : Drucksatz(fm, zeilen)) {
        // Nothing to draw, but the row has already taken its height in Drucksatz, so the gap
        // between sections remains.
        if (z.text.isEmpty()) continue;
        // drawText takes the baseline; the row's y is its top.
        p.drawText(QPoint(z.obenLinks.x(), z.obenLinks.y() + fm.ascent()), z.text);
    }
}

// Serves the temporary print file as well as the PDF the player saves. end() is called by hand
// because its result counts here; the destructor of QPainter would drop it.
bool AnleitungDrucken(QPrinter& printer, const QStringList& zeilen) {
    QPainter p;
    if (!p.begin(&printer)) return false;
    DruckzeilenMalen(p, zeilen);
    return p.end();
}

// Returns as soon as the server has taken or refused the job; Gedruckt therefore means accepted,
// not yet on paper. What becomes of the job later is for JobstandFragen to find out.
Druckauftrag AnleitungAnDrucker(const QStringList& zeilen) {
    cups_dest_t* ziele = nullptr;
    const int anzahl = cupsGetDests2(CUPS_HTTP_DEFAULT, &ziele);
    // Frees the list on every way out. ziel points into this list, so the result carries its own
    // QString copy of the printer's name.
    const auto frei = qScopeGuard([&] { cupsFreeDests(anzahl, ziele); });
    if (anzahl == 0) {
        // No answer at all is not the same as an answer without printers.
        const ipp_status_t fehler = cupsLastError();
        // These two states count as no answer from the service. With any other state an empty list
        // means that no printer is set up.
        if (fehler == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE || fehler == IPP_STATUS_ERROR_INTERNAL)
            return {Druckauftrag::KeinDienst, {}, QString::fromUtf8(cupsLastErrorString())};
        return {Druckauftrag::KeinDrucker, {}, {}};
    }
    const cups_dest_t* ziel = cupsGetDest(nullptr, nullptr, anzahl, ziele);
    // cupsGetDest without a name asks for the default printer. Where none is chosen, the first of
    // the list is taken; it exists, since anzahl is not 0 here.
    if (!ziel) ziel = &ziele[0];
    // Starts out as refused, so that the early returns below only have to add their reason. It
    // becomes Gedruckt only once a job number is there.
    Druckauftrag auftrag{Druckauftrag::Abgelehnt, QString::fromUtf8(ziel->name), {}};

    // The page goes to the print server as one PDF on the printer's own paper,
    // so that its answer to this very job is known.
    QTemporaryDir dir;
    if (!dir.isValid()) {
        auftrag.grund = Tr("kein Platz für die Druckdatei");
        return auftrag;
    }
    const QString pdf = dir.filePath("Spielanleitung.pdf");
    QPrinter printer(QPrinterInfo::printerInfo(auftrag.drucker), QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setDocName(Tr("Spielanleitung"));
    if (!AnleitungDrucken(printer, zeilen)) {
        auftrag.grund = Tr("die Druckdatei konnte nicht geschrieben werden");
        return auftrag;
    }
    // The file is handed over within this call, so the temporary folder may vanish when the
    // function returns. The options stored with the printer go along with the job.
    const int job =
        cupsPrintFile2(CUPS_HTTP_DEFAULT, ziel->name, QFile::encodeName(pdf).constData(),
                       Uebersetzt("Spielanleitung"), ziel->num_options, ziel->options);
    // Job numbers start at 1; 0 means that no job was made. A service that went away since the
    // list was fetched is told apart from a refusal by the printer.
    if (job == 0) {
        const ipp_status_t fehler = cupsLastError();
        if (fehler == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE)
            return {Druckauftrag::KeinDienst, auftrag.drucker,
                    QString::fromUtf8(cupsLastErrorString())};
        auftrag.grund = QString::fromUtf8(cupsLastErrorString());
        return auftrag;
    }
    auftrag.ergebnis = Druckauftrag::Gedruckt;
    auftrag.job = job;
    return auftrag;
}

// Asks once, without waiting for the job to end; JobPruefen repeats the question. Whatever is
// unknown counts as running, so that a failure is reported only on evidence.
Jobstand JobstandFragen(const QString& drucker, int job) {
    cups_job_t* jobs = nullptr;
    const QByteArray name = drucker.toUtf8();
    // Jobs of all users and in all states are asked for: a list of active jobs alone would no
    // longer hold a finished or cancelled one. If the query fails, the count is -1 and the loop
    // does not run.
    const int anzahl =
        cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, name.constData(), 0, CUPS_WHICHJOBS_ALL);
    const auto frei = qScopeGuard([&] { cupsFreeJobs(anzahl, jobs); });
    for (int i = 0; i < anzahl; ++i) {
        if (jobs[i].id != job) continue;
        switch (jobs[i].state) {
        case IPP_JSTATE_COMPLETED: return Jobstand::Fertig;
        case IPP_JSTATE_STOPPED: // waits for someone to mend the printer
        case IPP_JSTATE_ABORTED:
        case IPP_JSTATE_CANCELED: return Jobstand::Gescheitert;
        default: break;
        }
        // A printer that stopped on an error keeps the job but prints nothing.
        cups_dest_t* ziel = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr);
        const auto zielFrei = qScopeGuard([&] { cupsFreeDests(1, ziel); });
        const char* zustand =
            ziel ? cupsGetOption("printer-state", ziel->num_options, ziel->options) : nullptr;
        // IPP gives the printer state as a number in text form, 5 being stopped. A printer not
        // found, or one without this option, leaves the job as running.
        return zustand && QByteArray(zustand) == "5" ? Jobstand::Gescheitert : Jobstand::Laeuft;
    }
    return Jobstand::Laeuft; // not listed (yet): nothing known against it
}

// Turns a result into the sentence for the player, each ending with the statement that nothing was
// printed. Gedruckt yields an empty string.
QString NichtGedruckt(const Druckauftrag& auftrag) {
    const QString nicht = Tr("Die Anleitung wurde nicht gedruckt.");
    switch (auftrag.ergebnis) {
    case Druckauftrag::KeinDrucker: return Tr("Es ist kein Drucker eingerichtet. ") + nicht;
    case Druckauftrag::KeinDienst:
        return Tr("Der Druckdienst antwortet nicht, der Drucker ist nicht erreichbar. ") + nicht;
    case Druckauftrag::Abgelehnt:
        // Both values go into one arg() call: they are filled in together, so a "%2" within a
        // printer's name is not taken for a placeholder.
        return Tr("Der Drucker \"%1\" hat den Auftrag abgelehnt (%2). ")
                   .arg(auftrag.drucker, auftrag.grund) +
               nicht;
    case Druckauftrag::Gescheitert:
        return Tr("Der Druckauftrag an den Drucker \"%1\" ist fehlgeschlagen. ")
                   .arg(auftrag.drucker) +
               nicht;
    case Druckauftrag::Gedruckt: break;
    }
    return {};
}

TfmAnleitung::TfmAnleitung(Spiel& spiel, QtOberflaeche& ui, QWidget* brett)
    : Nebenfenster(spiel, ui, brett, 640, 480, Tr("Spielanleitung")) {
    bfAnleitung = Klartext(new QLabel(Tr("Anleitung"), this));
    bfAnleitung->setFont(Schrift(Schriftart::ComicSans, 27, true));
    bfAnleitung->move(256, 8);
    bfAnleitung->adjustSize();
    QPalette rot = bfAnleitung->palette();
    rot.setColor(QPalette::WindowText, Qt::red);
    bfAnleitung->setPalette(rot);

    mAnleitung = new QPlainTextEdit(this);
    mAnleitung->setAccessibleName(Tr("Spielanleitung"));
    mAnleitung->setGeometry(16, 52, 609, 381);
    mAnleitung->setFont(Schrift(Schriftart::Arial, 12));
    mAnleitung->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mAnleitung->setReadOnly(true);
    // Read-only, yet the keys still move through the text and Tab leaves it.
    mAnleitung->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    mAnleitung->setTabChangesFocus(true);
    // bsDruckenClick and NichtGedrucktMelden undo this join with split('\n') to get the rows back.
    mAnleitung->setPlainText(AnleitungZeilen().join('\n'));

    bsDrucken = new QPushButton(Tr("Drucken"), this);
    bsDrucken->setGeometry(172, 440, 132, 26);
    bsExit = new QPushButton(Tr("Fenster schließen"), this);
    bsExit->setGeometry(333, 440, 132, 26);
    for (QPushButton* k : {bsDrucken, bsExit}) k->setFont(Schrift(Schriftart::Verdana, 11, true));

    // Over the foot of the text box, just above the buttons: seen at once after
    // a press on "Drucken", however the board behind is busy.
    bfErgebnis = Klartext(new QLabel(this));
    bfErgebnis->setObjectName(QStringLiteral("bfErgebnis"));
    // Spans y 396 to 430, within the text box that ends at 433 and clear of the buttons at 440.
    bfErgebnis->setGeometry(40, 396, 560, 34);
    bfErgebnis->setFont(Schrift(Schriftart::Arial, 14, true));
    bfErgebnis->setAlignment(Qt::AlignCenter);
    bfErgebnis->setWordWrap(true);
    bfErgebnis->setFrameShape(QFrame::Box);
    bfErgebnis->setLineWidth(2);
    bfErgebnis->setContentsMargins(4, 0, 4, 0);
    // Without a filled background the instructions underneath would show through the message.
    bfErgebnis->setAutoFillBackground(true);
    QPalette hell = bfErgebnis->palette();
    hell.setColor(QPalette::Window, QColor(255, 250, 205));
    hell.setColor(QPalette::WindowText, Qt::black);
    bfErgebnis->setPalette(hell);
    bfErgebnis->hide();
    ergebnisUhr_ = new QTimer(this);
    ergebnisUhr_->setSingleShot(true);
    ergebnisUhr_->setInterval(ErgebnisDauer);
    connect(ergebnisUhr_, &QTimer::timeout, bfErgebnis, &QLabel::hide);

    // Tab goes from "Fenster schließen" to "Drucken" and on to the text, the reverse of the order
    // in which the three were created.
    setTabOrder(bsExit, bsDrucken);
    setTabOrder(bsDrucken, mAnleitung);

    connect(bsExit, &QPushButton::clicked, this,
            [this] { ui_.Aufruf([&] { spiel_.Verberge(Fenster::fmAnleitung); }); });
    connect(bsDrucken, &QPushButton::clicked, this, &TfmAnleitung::bsDruckenClick);
    jobUhr_ = new QTimer(this);
    jobUhr_->setInterval(500);
    connect(jobUhr_, &QTimer::timeout, this, &TfmAnleitung::JobPruefen);
    // A cancelled dialog returns an empty name, which NichtGedrucktMelden takes as no PDF wanted.
    // If this member is empty, the offer is left out altogether.
    pdfZiel = [this] {
        return QFileDialog::getSaveFileName(this, Tr("Anleitung als PDF speichern"),
                                            QDir::home().filePath(Tr("Weidefehde-Anleitung.pdf")),
                                            Tr("PDF-Dokumente (*.pdf)"));
    };
}

// Nothing to bring up to date: the text is set in the constructor and shows no state of the game.
void TfmAnleitung::Abgleichen() {}

void TfmAnleitung::bsDruckenClick() {
    // toPlainText breaks only between paragraphs, not where the box wraps a long line, so the
    // print gets the rows of AnleitungZeilen.
    const QStringList zeilen = mAnleitung->toPlainText().split('\n');
    const Druckauftrag auftrag = AnleitungAnDrucker(zeilen);
    if (auftrag.ergebnis == Druckauftrag::Gedruckt) {
        letzter_ = auftrag;
        // The count belongs to the job in letzter_ and starts afresh with it; otherwise a second
        // print would be watched for a shorter time.
        jobFragen_ = 0;
        jobUhr_->start();
        Bestaetigen(Tr("Die Anleitung wird gedruckt."));
        return;
    }
    NichtGedrucktMelden(auftrag);
}

void TfmAnleitung::JobPruefen() {
    // Watched for two minutes; a printer slower than that is not failing.
    const Jobstand stand = JobstandFragen(letzter_.drucker, letzter_.job);
    // The count rises only while the job is running. 240 questions at 500 ms make 120 seconds; the
    // 240th lets the code go on, stop the timer and leave without a notice.
    if (stand == Jobstand::Laeuft && ++jobFragen_ < 240) return;
    // Stopped before the failure is reported: the file dialog runs an event loop of its own, in
    // which a running timer would ask again and report the same job twice.
    jobUhr_->stop();
    if (stand != Jobstand::Gescheitert) return;
    Druckauftrag gescheitert = letzter_;
    gescheitert.ergebnis = Druckauftrag::Gescheitert;
    NichtGedrucktMelden(gescheitert);
}

// Reached straight from the click when the server took no job, or from JobPruefen up to two
// minutes later, when the window may already be closed.
void TfmAnleitung::NichtGedrucktMelden(const Druckauftrag& auftrag) {
    const QStringList zeilen = mAnleitung->toPlainText().split('\n');
    // A job that failed on its way takes back its "being printed".
    ergebnisUhr_->stop();
    bfErgebnis->hide();
    // The notice says what comes next: the question where to save a PDF.
    QString text = NichtGedruckt(auftrag);
    if (pdfZiel) text += QStringLiteral("\n\n") + Tr(PdfAngebot);
    ui_.Meldung(text.toStdString(), Uebersetzt("Drucken"));
    const QString datei = pdfZiel ? pdfZiel() : QString();
    // The closing dialogs hand the keyboard back to the board at times, whose
    // activation would hide this window and the result with it: it takes the
    // keyboard back, as a window shown just now.
    if (isVisible()) ui_.Zeigen(Fenster::fmAnleitung, false);
    if (datei.isEmpty()) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // A typed "Regeln" becomes "Regeln.pdf", while "Regeln.PDF" stays as it is.
    printer.setOutputFileName(datei.endsWith(".pdf", Qt::CaseInsensitive) ? datei : datei + ".pdf");
    printer.setDocName(Tr("Spielanleitung"));
    if (!AnleitungDrucken(printer, zeilen))
        ui_.Meldung(Uebersetzt("Die PDF-Datei konnte nicht geschrieben werden."),
                    Uebersetzt("Drucken"));
    else
        Bestaetigen(Tr("Die Anleitung wurde als PDF gespeichert: {datei}",
                       {{"datei", QFileInfo(printer.outputFileName()).fileName()}}));
}

// A print leaves no trace on the screen: this window says it went out, for a
// while or until it closes; the board's status is covered and the game's own.
void TfmAnleitung::Bestaetigen(const QString& text) {
    bfErgebnis->setText(text);
    LabelEinpassen(bfErgebnis, Schrift(Schriftart::Arial, 14, true));
    bfErgebnis->show();
    bfErgebnis->raise();
    // Starting a running timer begins its time anew, so a second message stands as long as the
    // first.
    ergebnisUhr_->start();
}

// Taken from the same picture that paintEvent draws, so the outline follows when the background is
// changed.
QRegion TfmAnleitung::Umriss() const {
    return Deckflaeche(kunst::AnleitungHintergrund());
}

void TfmAnleitung::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(0, 0, kunst::AnleitungHintergrund(devicePixelRatioF()));
}

void TfmAnleitung::showEvent(QShowEvent* e) {
    Nebenfenster::showEvent(e);
    mAnleitung->setFocus();
}

// Only the message ends here. jobUhr_ runs on, so a job that fails after the window was closed is
// still reported; the isVisible() test in NichtGedrucktMelden then keeps the window from being
// opened again.
void TfmAnleitung::hideEvent(QHideEvent* e) {
    Nebenfenster::hideEvent(e);
    // A result belongs to the visit it came from.
    ergebnisUhr_->stop();
    bfErgebnis->hide();
}

} // namespace weidefehde
