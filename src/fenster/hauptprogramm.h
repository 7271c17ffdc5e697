// The board window: pasture, fields, die, status text and buttons. It draws
// itself from the engine's board and `anzeige` and feeds every click back in.
#pragma once

#include "layout.h"
#include "typen.h"

#include <QMetaMethod>
#include <QPixmap>
#include <QWidget>

#include <array>

class QAccessibleInterface;
class QCheckBox;
class QLabel;
class QPushButton;

namespace weidefehde {

class Spiel;
class QtOberflaeche;

class TfmSpielfeld : public QWidget {
    Q_OBJECT
  public:
    // Builds the window's controls and runs the engine's creation handler.
    TfmSpielfeld(Spiel& spiel, QtOberflaeche& ui);
    ~TfmSpielfeld() override;

    // Reads the engine's state into the controls and repaints what changed.
    void Abgleichen();

    // The field under a point of the client area, the topmost one; -1 for none.
    int FeldAn(QPoint punkt) const;
    // The widget that stands for a designed control; nullptr for painted ones.
    QWidget* Steuerelement(Kontrolle k) const;
    // A field's place in the client area, and the die's.
    QRect Feldflaeche(int n) const;
    QRect Wuerfelflaeche() const;
    // What a click on field n does; screen readers and the keyboard press fields through here.
    void FeldDruecken(int n);
    const Spiel& SpielStand() const { return spiel_; }
    // Whether anything listens to `angesagt` (a screen reader's bridge or a test).
    bool AngesagtVerbunden() const {
        return isSignalConnected(QMetaMethod::fromSignal(&TfmSpielfeld::angesagt));
    }
    // Shows a short confirmation in the status label for `HinweisDauer`
    // milliseconds; the next status of the game replaces it at once.
    void Hinweisen(const QString& text);
    static constexpr int HinweisDauer = 6000;

    // The pasture as one stop of the Tab chain: the arrow keys move a mark from
    // field to field, Enter or Space presses the marked field.
    QWidget* Weide() const { return weidefeld_; }
    bool WeideHatFokus() const;
    // Whether the keyboard is in use: Tab, an arrow key or Page Up/Down was
    // pressed since the last mouse click. Only then the focus mark shows, as
    // desktops show focus rings.
    bool TastaturAktiv() const { return tastatur_; }
    // The marked field; setting it moves the mark and tells screen readers.
    int FokusFeld() const { return fokusFeld_; }
    void FokusFeldSetzen(int n);
    // The keys of the pasture; false for keys it leaves to the window.
    bool WeideTaste(int taste, bool wiederholt);

    QLabel* bfStatus = nullptr;
    QLabel* bfName = nullptr;
    QLabel* bfDemo = nullptr;
    std::array<QLabel*, 4> bfSpieler{};
    std::array<QLabel*, 4> bfWuerfel{};
    QLabel* bfCredits = nullptr;
    QLabel* bfKuhportal = nullptr;
    QPushButton* bsNeue_Spiel = nullptr;
    QPushButton* bsTipp = nullptr;
    QPushButton* bsAnleitung = nullptr;
    QPushButton* bsSpeed = nullptr;
    QPushButton* bsBeenden = nullptr;
    QPushButton* bsWuerfeln = nullptr;
    QCheckBox* cbSound = nullptr;
    // The mark of the network link; pressed, it connects or opens the account.
    QPushButton* bsNetz = nullptr;

    // The link's state in a word or two, its whole story for screen readers,
    // and the colour of its dot; an empty text hides the mark.
    void NetzZeigen(const QString& text, const QString& beschreibung, const QColor& farbe);
    // A line under the game's status: where the player on turn plays, or what
    // this machine waits for. Empty: none.
    void NetzZusatzSetzen(const QString& zusatz);

  signals:
    // A change was told to screen readers: the status label, the die or a field.
    void angesagt(const QString& name);
    // The board has taken the engine's state: screen readers may be told of it.
    void abgeglichen();
    // The keyboard's mark has reached field n.
    void fokusGemeldet(int n);
    // Something to tell screen readers now.
    void ansagen(const QString& text);

  protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    void closeEvent(QCloseEvent* e) override;

  private:
    friend class Weidefeld;
    void Anordnen(int breite, int hoehe);
    // Sets the status text in the largest font up to the designed one that fits.
    void StatusZeigen(const QString& text);
    // The players' names whole in their labels, clear of the die number beside
    // each, and the name under the die clear of the pasture's fence.
    void NamenEinpassen();
    // Where the keyboard goes when the state of the game changes.
    void FokusAbgleichen();
    // The place of the focus mark: a frame around the field, outside its picture.
    QRect Fokusrahmen(int n) const;
    void FokusMelden();
    void TastaturSetzen(bool an);
    Rechteck Platz(Kontrolle k) const;
    void WeideMalen(qreal skala);

    Spiel& spiel_;
    QtOberflaeche& ui_;
    QPixmap weide_;         // the pasture as built, drawn once per device pixel ratio
    QString statusGesetzt_; // the engine's status text last shown
    QString netzZusatz_;
    QString StatusMitZusatz() const;
    void NetzAnordnen();
    bool tor_ = false; // whether the pasture was painted with the gate 50/61 open
    QWidget* weidefeld_ = nullptr;
    int fokusFeld_ = Sack;
    bool tastatur_ = false;
    Modus modusGesehen_ = Modus::NICHTS;
    int amZugGesehen_ = -1;
    int breite_ = EntwurfBreite;
    int hoehe_ = EntwurfHoehe;

    // What was drawn last, so that a change repaints only its own place.
    struct Gezeichnet {
        int bild = -2;
        QRect platz;
    };
    std::array<Gezeichnet, FeldAnzahl> felder_{};
    std::array<bool, 7> augen_{};
    Farbwert augenFarbe_ = clBlack;
    Farbwert rahmenFarbe_ = clBlack;
    bool zaun_ = false;
    bool quarantaene_ = false;
    Farbwert nameFarbe_ = 0xFFFFFFFF;
    Farbwert demoFarbe_ = 0xFFFFFFFF;
    int fokusWuerfeln_ = 0;
    bool erstesMal_ = true;
};

} // namespace weidefehde
