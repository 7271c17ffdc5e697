// The engine's one way out to the platform: the Qt windows in the program,
// the headless platform in tests and in weidefehde-sim.
#pragma once

#include "geschehen.h"
#include "typen.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace weidefehde {

// The answer a Yes/No question gives to Enter.
enum class Vorgabe { Nein, Ja };

class Oberflaeche {
  public:
    virtual ~Oberflaeche() = default;

    // Plays a cue asynchronously. The engine asks only while "Sound ON" is checked.
    virtual void KlangSpielen(Klang k) = 0;
    // Modal notice with one OK button; timers keep firing while it is open.
    virtual void Meldung(std::string_view text, std::string_view titel) = 0;
    // Modal Yes/No question; true for Yes.
    virtual bool Frage(std::string_view text, std::string_view titel) = 0;

    // A window is shown (modal: the event card for a human), or hidden.
    virtual void Zeigen(Fenster f, bool modal) = 0;
    virtual void Verbergen(Fenster f) = 0;

    // Interval or enabled flag of a board timer changed in the engine's table.
    virtual void ZeitgeberGeaendert(Zeitgeber z) = 0;

    // Wall clock in whole seconds.
    virtual std::int64_t Sekunden() = 0;
    // Number of audio outputs found by the sound test.
    virtual int AudioGeraete() = 0;
    // Opens a web address in the desktop's browser; false when that failed.
    virtual bool WebseiteOeffnen(std::string_view adresse) = 0;
    // Ends the program (the splash window, the main window, is closed).
    virtual void ProgrammBeenden() = 0;

    // Something happened in the game (a roll, a move, a card, ...), told once.
    virtual void Berichten(const Geschehen& /*g*/) {}

    // Something only a screen reader says, e.g. the answer to a press the game
    // cannot take yet; nothing a seeing player sees changes.
    virtual void Ansagen(std::string_view /*text*/) {}

    // A Yes/No question whose default answer is Yes.
    virtual bool FrageVorgabeJa(std::string_view text, std::string_view titel) {
        return Frage(text, titel);
    }

    // ---- the saved game (a platform without one keeps nothing) ----------
    // Milliseconds until the next tick of a running board timer; -1: unknown.
    virtual int Restzeit(Zeitgeber) { return -1; }
    // Arms a running timer so that its next tick comes after `restMs`, and
    // then every interval.
    virtual void ZeitgeberFortsetzen(Zeitgeber z, int /*restMs*/) { ZeitgeberGeaendert(z); }
    // The game reached a new settled point: store Spiel::Spielstand().
    virtual void SpielstandGeaendert() {}
    // The game ended or was abandoned: nothing is left to resume.
    virtual void SpielstandLoeschen() {}
    // The text of a kept interrupted game, if there is one.
    virtual std::optional<std::string> SpielstandLesen() { return std::nullopt; }
    // Moves a kept game that cannot be resumed aside; returns where it went.
    virtual std::string SpielstandBeiseite() { return {}; }
    // What the player is to be told about keeping the game (it cannot be kept,
    // or it is open in another program), once; empty when nothing.
    virtual std::string SpielstandNachricht() { return {}; }
    // Why the kept game may be older than its last settled point (its folder
    // cannot be written); empty when it is as current as the platform knows.
    virtual std::string SpielstandVorbehalt() { return {}; }
};

} // namespace weidefehde
