// The whole window set: the Qt platform, the engine and the eight windows in
// the order of the window table. main() and the widget tests build the
// program through here.
#pragma once

#include "qtoberflaeche.h"
#include "spiel.h"

#include <functional>
#include <memory>
#include <optional>

namespace weidefehde {

class TfmStart;
class TfmSpielfeld;
class TfmSpielerfarbe;
class TfmSieg;
class TfmAnleitung;
class TfmEreignisfeld;
class TfmCredits;
class TfmSpeed;
class Netzanbindung;
class Sprecher;

// When the windows behind the splash are built.
enum class Aufbau {
    // All of them with the program.
    Sofort,
    // The board once the splash has painted itself, so that the splash shows
    // without waiting for it (at the latest before the splash hands over);
    // each secondary window on its first show.
    NachBedarf,
};

// Loads Qt's own German texts (standard dialogs and buttons) into the
// application; false when the translations are not installed.
bool QtDeutschLaden();
// Qt's own dialogs and buttons in the program's language: German where no
// catalog of ours matched the desktop, otherwise Qt's catalog for that language.
bool QtSpracheLaden();

// Runs the program's body and returns its exit status. An exception that
// escapes it is shown by `zeigen` (a message box in the program) and ends the
// program with status 1: a failure never passes for a good end.
int Absichern(const std::function<int()>& lauf, const std::function<void(const QString&)>& zeigen);

struct Programm {
    // `audioGeraete` replaces the system's count of audio outputs when given;
    // `ueberlagert` the platform's choice of overlays for the secondary windows.
    explicit Programm(std::optional<int> audioGeraete = std::nullopt,
                      Aufbau aufbau = Aufbau::Sofort,
                      std::optional<bool> ueberlagert = std::nullopt);
    ~Programm();

    Programm(const Programm&) = delete;
    Programm& operator=(const Programm&) = delete;

    // Shows the splash; the rest follows from its timer.
    void Starten();
    // Builds the board, and the six secondary windows unless they wait for
    // their first show; once only.
    void FensterBauen();

    QtOberflaeche ui;
    Spiel spiel{ui};
    // Top-level windows; the six secondary ones have the board as Qt parent and
    // stay null until they are built.
    std::unique_ptr<TfmStart> fmStart;
    std::unique_ptr<TfmSpielfeld> fmSpielfeld;
    TfmSpielerfarbe* fmSpielerfarbe = nullptr;
    TfmSieg* fmSieg = nullptr;
    TfmAnleitung* fmAnleitung = nullptr;
    TfmEreignisfeld* fmEreignisfeld = nullptr;
    TfmCredits* fmCredits = nullptr;
    TfmSpeed* fmSpeed = nullptr;
    // Play over the network (made with the board).
    std::unique_ptr<Netzanbindung> netz;
    // What tells screen readers about the board's game (made with the board, its child).
    Sprecher* sprecher = nullptr;

  private:
    template <class T> void NebenfensterAnmelden(Fenster f, T*& fenster);

    Aufbau aufbau_;
};

} // namespace weidefehde
