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

    // The clock's last millisecond: far beyond any game (about 146 million years),
    // and far enough from the end of int64 that a timer interval added to it cannot
    // overflow.
    static constexpr std::int64_t EndeMs = std::int64_t{1} << 62;
    // Milliseconds the clock may still advance.
    std::int64_t RestMs() const { return EndeMs - jetztMs_; }

    // Advances the virtual clock, firing every timer that falls due, in time order;
    // when none is due it jumps straight to the next one. A wait beyond EndeMs stops
    // there. After `hoechstens` timer events it stops early, the clock at the last
    // one, and returns false: a running game or demo never rests, so a huge wait
    // costs time in proportion to the events, which may be unbounded.
    bool Warte(std::int64_t ms, std::int64_t hoechstens = Nie);
    // The wall clock reads `sekunden` now.
    void ZeitSetzen(std::int64_t sekunden);
    std::int64_t JetztMs() const { return jetztMs_; }

    void KlangSpielen(Klang k) override;
    void Meldung(std::string_view text, std::string_view titel) override;
    bool Frage(std::string_view text, std::string_view titel) override;
    void Zeigen(Fenster, bool) override {}
    void Verbergen(Fenster) override {}
    void ZeitgeberGeaendert(Zeitgeber z) override;
    std::int64_t Sekunden() override;
    int AudioGeraete() override { return audioGeraete; }
    bool WebseiteOeffnen(std::string_view adresse) override;
    void ProgrammBeenden() override { beendet = true; }
    void Ansagen(std::string_view text) override { ansagen.emplace_back(text); }
    void Berichten(const Geschehen& g) override {
        if (!geschehenFuehren) return;
        if (geschehen.size() < GeschehenHoechstens)
            geschehen.push_back(g);
        else
            ++geschehenAusgelassen;
    }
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
    // The cue log keeps at most this many cues between two clearings; the others
    // are only counted (a long wait in a demo plays cues without end).
    static constexpr std::size_t KlaengeHoechstens = 10000;
    std::int64_t klaengeAusgelassen = 0;
    std::vector<std::string> geoeffnet;
    // What was said to screen readers alone.
    std::vector<std::string> ansagen;
    // What happened in the game, in order, since the log was last cleared; at
    // most so many, the others only counted. Off: nothing is logged.
    bool geschehenFuehren = true;
    static constexpr std::size_t GeschehenHoechstens = 10000;
    std::vector<Geschehen> geschehen;
    std::int64_t geschehenAusgelassen = 0;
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

    static constexpr std::int64_t Nie = std::numeric_limits<std::int64_t>::max();

  private:
    Spiel* spiel_ = nullptr;
    std::int64_t jetztMs_ = 0;
    std::int64_t basisSekunden_ = 1000000000;
    std::int64_t basisMs_ = 0;
    std::array<std::int64_t, ZeitgeberAnzahl> faellig_{Nie, Nie, Nie, Nie, Nie, Nie,
                                                       Nie, Nie, Nie, Nie, Nie};
    std::array<bool, ZeitgeberAnzahl> geaendert_{};
};

} // namespace weidefehde
