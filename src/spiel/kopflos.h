// The headless platform: a virtual clock that fires the board timers in
// order, scripted answers to questions, and logs of notices and sounds.
// Used by the tests and by weidefehde-sim.
#pragma once

#include "oberflaeche.h"

#include <array>
#include <deque>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace weidefehde {

class Spiel;

class KopflosOberflaeche : public Oberflaeche {
  public:
    struct Nachricht {
        std::string titel;
        std::string text;
        bool frage = false;
    };

    // Connects the clock to the game whose timers it drives.
    void Verbinden(Spiel& spiel) { spiel_ = &spiel; }

    // Advances the virtual clock, firing every timer that falls due, in time order.
    void Warte(std::int64_t ms);
    // The wall clock reads `sekunden` now.
    void ZeitSetzen(std::int64_t sekunden);
    std::int64_t JetztMs() const { return jetztMs_; }

    void KlangSpielen(Klang k) override { klaenge.push_back(k); }
    void Meldung(std::string_view text, std::string_view titel) override;
    bool Frage(std::string_view text, std::string_view titel) override;
    void Zeigen(Fenster, bool) override {}
    void Verbergen(Fenster) override {}
    void ZeitgeberGeaendert(Zeitgeber z) override;
    std::int64_t Sekunden() override;
    int AudioGeraete() override { return audioGeraete; }
    bool WebseiteOeffnen(std::string_view adresse) override;
    void ProgrammBeenden() override { beendet = true; }
    int Restzeit(Zeitgeber z) override;
    void ZeitgeberFortsetzen(Zeitgeber z, int restMs) override;
    void SpielstandGeaendert() override;
    void SpielstandLoeschen() override { datei.reset(); }
    std::optional<std::string> SpielstandLesen() override { return datei; }
    std::string SpielstandBeiseite() override;

    // Runs while a notice or question is open, before it is answered: tests look
    // at the board as the user sees it behind the box.
    std::function<void(const Nachricht&)> beiMeldung;

    // Answers for the next questions, in order.
    std::deque<bool> antworten;
    // Every notice and question, and every cue, since the logs were last cleared.
    std::vector<Nachricht> meldungen;
    std::vector<Klang> klaenge;
    std::vector<std::string> geoeffnet;
    // A question came with no answer queued (the driver reports it as an error).
    std::string fehler;
    int audioGeraete = 1;
    bool browserDa = false;
    bool beendet = false;
    // The saved game as a file would hold it (the engine keeps the text; tests
    // put one here to start from it), what was put aside, and the settled
    // points kept so far.
    std::optional<std::string> datei;
    std::optional<std::string> beiseite;
    long sicherungen = 0;
    // Writes each kept settled point into `datei` at once, as the program does
    // (off by default: the driver asks for the text only when it needs it).
    bool dateiFuehren = false;
    // Takes over the other platform's clock, so that two programs read the same time.
    void UhrUebernehmen(const KopflosOberflaeche& andere);

  private:
    static constexpr std::int64_t Nie = std::numeric_limits<std::int64_t>::max();
    Spiel* spiel_ = nullptr;
    std::int64_t jetztMs_ = 0;
    std::int64_t basisSekunden_ = 1000000000;
    std::int64_t basisMs_ = 0;
    std::array<std::int64_t, ZeitgeberAnzahl> faellig_{Nie, Nie, Nie, Nie, Nie, Nie,
                                                       Nie, Nie, Nie, Nie, Nie};
    std::array<bool, ZeitgeberAnzahl> geaendert_{};
};

} // namespace weidefehde
