// The instructions window: the rules text, readable and printable.
#pragma once

#include "nebenfenster.h"

#include <QPoint>
#include <QStringList>

#include <functional>
#include <vector>

class QFontMetrics;
class QLabel;
class QPainter;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QTimer;

namespace weidefehde {

// The 44 lines of the rules text, one per row of the text box and of the print.
QStringList AnleitungZeilen();

// Where each printed line goes: x 200, y 200 + i * h (top of the row, device
// pixels), h the font's line height, so empty lines leave empty rows.
struct Druckzeile {
    QPoint obenLinks;
    QString text;
};
std::vector<Druckzeile> Drucksatz(const QFontMetrics& fm, const QStringList& zeilen);
// Paints the rows onto `p` in its current font.
void DruckzeilenMalen(QPainter& p, const QStringList& zeilen);
// One page on `printer` in the printer's own font; false when the printer
// could not be opened.
bool AnleitungDrucken(QPrinter& printer, const QStringList& zeilen);

// What became of the rules sent to the default printer (or the only one).
struct Druckauftrag {
    enum Ergebnis {
        Gedruckt,    // the print server took the job
        KeinDrucker, // the print server knows no printer
        KeinDienst,  // no print server answers
        Abgelehnt,   // the printer refused the job, or it could not be made
        Gescheitert, // the job was taken but failed on its way
    } ergebnis;
    QString drucker;
    QString grund; // the print server's own words, for a refusal
    int job = 0;   // the print server's number of a job it took
};
Druckauftrag AnleitungAnDrucker(const QStringList& zeilen);
// How a job taken by the print server stands.
enum class Jobstand { Laeuft, Fertig, Gescheitert };
Jobstand JobstandFragen(const QString& drucker, int job);
// The message for a job that was not printed.
QString NichtGedruckt(const Druckauftrag& auftrag);
// What the notice adds when a PDF is offered next.
inline constexpr const char* PdfAngebot =
    "Im nächsten Schritt kannst du sie stattdessen als PDF-Datei speichern.";

class TfmAnleitung : public Nebenfenster {
    Q_OBJECT
  public:
    TfmAnleitung(Spiel& spiel, QtOberflaeche& ui, QWidget* brett);
    void Abgleichen() override;

    QLabel* bfAnleitung;
    QPlainTextEdit* mAnleitung;
    QPushButton* bsDrucken;
    QPushButton* bsExit;
    // What became of the last "Drucken", said where the player is looking.
    QLabel* bfErgebnis;
    // How long a result stays shown, unless the window closes first.
    static constexpr int ErgebnisDauer = 12000;
    // Asks where to save the PDF when nothing was printed; empty for no.
    std::function<QString()> pdfZiel;

  protected:
    QRegion Umriss() const override;
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

  private:
    void bsDruckenClick();
    void Bestaetigen(const QString& text);
    void NichtGedrucktMelden(const Druckauftrag& auftrag);
    void JobPruefen();

    // Follows the last job until it is printed or has failed.
    QTimer* jobUhr_;
    QTimer* ergebnisUhr_;
    Druckauftrag letzter_{};
    int jobFragen_ = 0;
};

} // namespace weidefehde
