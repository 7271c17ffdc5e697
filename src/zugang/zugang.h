// Screen reader and keyboard support for what the board window paints itself:
// the 121 fields and the die get accessible children of the board window, the
// arrow keys walk the pasture, and the windows get their proper roles.
#pragma once

#include "brett.h" // IstZiel, GewaehlteKuh, WahreBelegung, FeldInRichtung
#include "geschehen.h"
#include "typen.h"

#include <vector>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>

class QTimer;
class QWidget;
class QAccessibleInterface;

namespace weidefehde {

class QtOberflaeche;
class Spiel;
class TfmSpielfeld;

// Registers the accessibility interfaces of the board window, of the pictures
// that work as buttons and of the secondary windows (dialogs); safe to call repeatedly.
void BrettZugangEinrichten();

// Tells a screen reader, at the moment it happens, what a seeing player learns
// from the board: the status, a roll, a computer's move, a kick-out, an event
// card, a hint. Orca 43 speaks neither name changes of labels nor those of an
// object that is not focused, and Qt 6.4 sends the object instead of the new
// name with every name change; what it does speak at once is a notification
// that shows. So every announcement is a notification that shows inside the
// status line (a status bar, which spares the word "notification").
// Texts of one moment go out together, and the result of a roll waits for what
// follows it, so that one sentence does not cut off the other.
class Sprecher : public QObject {
    Q_OBJECT
  public:
    explicit Sprecher(TfmSpielfeld* brett);
    ~Sprecher() override;

    // Compares the game with what was told last and tells what is new.
    void Abgleichen();
    // Tells what happened in the game, as the engine reports it.
    void Berichten(const Geschehen& g);
    // Says `text` with whatever else this moment has to say.
    void Sagen(const QString& text);
    // Says `text` now, on its own: the answer to a key press.
    void SofortSagen(const QString& text);
    // The marked field of the pasture was told as focus, with this name.
    void FokusGemeldet(int feld, const QString& name);
    // The text last told.
    QString Text() const { return text_; }
    // The hint last given, kept until the player acts.
    QString Tipp() const { return tipp_; }

  signals:
    // Something was told to screen readers (tests listen here).
    void gesagt(const QString& text);

  private:
    void Aussprechen(bool gleich);
    bool WartetAufWurf() const;

    TfmSpielfeld* brett_;
    QTimer* uhr_;
    QStringList offen_;
    QString text_;
    QString tipp_;
    QString status_;
    QString fokusName_;
    int fokusFeld_ = -1;
    bool demo_ = false;
    bool rollt_ = false; // the die rolls: its faces are not told
    int amZug_ = -1;
    Modus modus_ = Modus::NICHTS;
    std::vector<unsigned> ids_; // the last announcements, newest last
};

// What tells screen readers about one board: its announcer, and the names of
// fields and die as they change. Made by the program's wiring with the board,
// whose child it is; hears the board and the platform through their signals.
class BrettMelder : public QObject {
    Q_OBJECT
  public:
    BrettMelder(TfmSpielfeld* brett, QtOberflaeche& ui);

    Sprecher& sprecher() { return *sprecher_; }

  private:
    // After the board took the engine's state: changed fields, the die at rest,
    // and what the announcer has to say.
    void Melden();
    void FokusMelden(int feld);
    void Ansagen(QAccessibleInterface* i);

    TfmSpielfeld* brett_;
    Sprecher* sprecher_;
    std::array<QString, FeldAnzahl> feldnamen_{}; // field names last told
    bool feldnamenGueltig_ = false;
    QString wuerfelname_;
    QString statusBeschreibung_;
};

// Index of the die among the board's accessible children; fields come first,
// at their own numbers, the window's widgets after the die.
inline constexpr int WuerfelKind = 121;

} // namespace weidefehde
