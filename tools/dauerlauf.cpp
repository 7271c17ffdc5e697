/*
 * Plays the game through the script interpreter with random or prerecorded lines and looks for
 * broken rules after each one. In a random run the current game state decides the next action; the
 * action is executed as a script line, logged, and then judged by the invariant checks and by a
 * comparison with a second program loaded from a saved game. The log belongs to the current
 * program and becomes the replay script when a check fails. A program has to exist before an
 * action is chosen, because the choice reads its state. Several runs are spread over threads, each
 * with its own game, random source and output buffers, and are summed up once the threads have
 * ended.
 */
#include "dauerlauf.h"

#include "skript.h"

#include "brett.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace weidefehde::sim {

namespace {

// Bounds of one action, far above anything a sound game does in one step: a
// draw loop or a flood of notices beyond them is an engine loop running away.
constexpr long MaxZuege = 100000;
constexpr std::size_t MaxMeldungen = 1000;
// Longest pause in milliseconds that a random "warte" line asks for; the value itself can be
// drawn.
constexpr int MaxWarte = 3000;

constexpr std::string_view Vierzig = "Ein Name mit genau vierzig Zeichen, Muh!";
// size() counts bytes. The text is plain ASCII, so forty bytes are also forty characters.
static_assert(Vierzig.size() == 40);

// Names a user may type: empty, the placeholder, a default name, 12 and 40
// characters, umlauts, emoji, quotes and backslashes, a '#'.
constexpr std::array<std::string_view, 12> Namen{"",
                                                 "Name",
                                                 "Rot",
                                                 "Anna",
                                                 "Zwölfzeichen",
                                                 Vierzig,
                                                 "Jörg Ößwald",
                                                 "🐄🐄 Muh",
                                                 "Berta \"die Kuh\"",
                                                 "C:\\Weide\\Kuh\\",
                                                 "\\\"'\\n\"",
                                                 "# Heidi"};
// Names that enable the setup buttons.
constexpr std::array<std::string_view, 4> Rufnamen{"Anna", "Jörg Ößwald", "🐄🐄 Muh", Vierzig};

// The order matters: Einrichten pairs Farben[i] with the setup picture bilder[i].
constexpr std::array<std::string_view, 4> Farben{"ROT", "ORANGE", "GELB", "BLAU"};
constexpr std::array<std::string_view, 7> Knoepfe{"Wuerfeln",  "Tipp",  "NeuesSpiel", "Beenden",
                                                  "Anleitung", "Speed", "Credits"};

// The soak's own chance, apart from the game's (splitmix64), so that the
// choice of input never disturbs the draws of the game.
class Wahl {
  public:
    explicit Wahl(std::uint64_t saat) : z_(saat) {}

    std::uint64_t Roh() {
        // Only this addition changes the state; the mixing below works on a copy. The sequence
        // therefore depends on the seed and the number of calls alone, and the unsigned overflow
        // simply wraps.
        z_ += 0x9E3779B97F4A7C15ULL;
        std::uint64_t x = z_;
        x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
        x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
        return x ^ (x >> 31);
    }
    // 0..n-1
    int Bis(std::size_t n) { return n == 0 ? 0 : static_cast<int>(Roh() % n); }
    // Both ends are included, so Zwischen(2, 4) gives 2, 3 or 4. b must not be smaller than a,
    // because the difference is converted to an unsigned count.
    int Zwischen(int a, int b) { return a + Bis(static_cast<std::size_t>(b - a + 1)); }
    // 0 is never true and 1000 is always true, yet a number is drawn in either case, so changing a
    // rate does not by itself shift the draws that follow.
    bool Promille(int p) { return Bis(1000) < p; }
    // Returns a copy of the element. An empty container would still be read at index 0, so a
    // caller whose list may be empty has to test it first.
    template <typename C> auto Eins(const C& c) {
        return c[static_cast<std::size_t>(Bis(c.size()))];
    }

  private:
    std::uint64_t z_;
};

// One action: its script line, and whether the program will ask a Yes/No
// question while it runs (then an answer is queued before it).
struct Aktion {
    std::string zeile;
    bool fragt = false;
    bool ja = false;
    // -1 means that the clock is not checked; from 0 on it is the exact time by which the action
    // must move it.
    int warteMs = -1;
};

// The occupancy of a field is a colour, and these four stand for a player's cow. Black and white
// also occur on the board but belong to no player.
bool Teamfarbe(Farbwert f) {
    return f == clRed || f == clGreen || f == clYellow || f == clBlue;
}

bool MenschAmZug(const Spiel& s) {
    // The seat is checked first because aktSpieler is used as an index straight after.
    return s.AktiverGueltig() && s.Spieler[static_cast<std::size_t>(s.aktSpieler)].Typ == TypMensch;
}

Farbwert EigeneFarbe(const Spiel& s) {
    return s.AktiverGueltig() ? s.Spieler[static_cast<std::size_t>(s.aktSpieler)].Farbe : 0;
}

// A click on a target that holds the player's own cow asks whether he really
// wants to kick himself out; the true occupant is the saved blink colour.
bool KlickFragt(const Spiel& s, int f) {
    // Outside the choice of a target, or under an open event window, the click is expected to
    // raise no question, so no answer must be queued for it.
    if (s.anzeige.ereignisModal || s.Modus_ != Modus::Zielzug) return false;
    const int j = Zielplatz(s, f);
    return j >= 0 && s.Blinkfarbe[static_cast<std::size_t>(j)] == EigeneFarbe(s);
}

// Both ends are included and the result is in ascending order, so the same board and the same draw
// pick the same field again. The predicate gets the occupancy and the field number.
std::vector<int> Felder(const Spiel& s, int von, int bis, auto&& passt) {
    std::vector<int> v;
    for (int f = von; f <= bis; ++f)
        if (passt(s.Belegung(f), f)) v.push_back(f);
    return v;
}

class Dauerlauf {
  public:
    // The + 1 keeps seed 0 from starting at state 0: saat 0 gives 0x5EED, saat 1 gives twice that.
    // The options are held by reference and must outlive the run.
    explicit Dauerlauf(const DauerlaufOptionen& o)
        : o_(o), wahl_(0x5EEDULL * (static_cast<std::uint64_t>(o.saat) + 1)) {}

    // Random actions, as many as asked for.
    int Laufen(std::ostream& aus, std::ostream& fehler);
    // The lines of a script instead, each checked like an action.
    int Nachpruefen(std::istream& ein, std::ostream& aus, std::ostream& fehler);

    long Aktionen() const { return aktion_; }
    long Siege() const { return siege_; }
    long Proben() const { return proben_; }

  private:
    void NeuesProgramm();
    void Ausfuehren(const std::string& zeile);
    std::optional<std::string> Pruefen(long zuege, std::size_t meldungen, std::int64_t vorher,
                                       int warteMs, bool tonGeaendert);
    std::optional<std::string> Schritt(const Aktion& a);
    std::optional<std::string> Sicherungsprobe();
    int Abschluss(const std::optional<std::string>& verstoss, std::ostream& aus,
                  std::ostream& fehler);
    std::string Replay() const;

    Aktion Waehlen();
    Aktion Beliebig();
    std::optional<Aktion> Menschenzug();
    Aktion Einrichten();
    Aktion Klick(int f);
    Aktion Knopf(std::string_view k);
    Aktion Warte();
    Aktion Name(bool rufname);
    Aktion Groesse();

    const DauerlaufOptionen& o_;
    Wahl wahl_;
    std::ostringstream schnappschuesse_; // the soak asks for none
    std::unique_ptr<Interpreter> ip_;
    // A second program loaded from a settled point of the first, fed the same
    // lines for a few actions: the two must stay the same game.
    std::unique_ptr<Interpreter> schatten_;
    // Actions for which the shadow is still followed before the full comparison ends it.
    int schattenRest_ = 0;
    long proben_ = 0;
    // A source of its own, so that changing the rate of probes leaves the choice of actions in
    // wahl_ untouched.
    Wahl probeWahl_{0x5AFEULL};
    std::vector<std::string> zeilen_; // the script of the current program
    long programme_ = 0;
    long aktion_ = 0;
    long siege_ = 0;
    int setupZiel_ = 0; // players the current setup aims at
    // Whether the previous action left a won board, so that a win that stays on display is counted
    // once.
    bool gewonnen_ = false;
};

void Dauerlauf::NeuesProgramm() {
    ++programme_;
    schatten_.reset();
    ip_.reset();
    // The replay script starts afresh with each program, so it only has to reproduce the game in
    // which the violation occurred.
    zeilen_.clear();
    setupZiel_ = 0;
    gewonnen_ = false;
    ip_ = std::make_unique<Interpreter>(schnappschuesse_);
    // Each program of a run gets its own seed, derived from the run's seed and the program's
    // number: saat 1 and the second program give 1000005 as the starting state. Sending the result
    // as a "seed" line puts it at the head of the replay script.
    Wahl saat(static_cast<std::uint64_t>(o_.saat) * 1000003ULL +
              static_cast<std::uint64_t>(programme_));
    Ausfuehren("seed " + std::to_string(static_cast<std::uint32_t>(saat.Roh())));
}

void Dauerlauf::Ausfuehren(const std::string& zeile) {
    // The line is logged before it runs, so a line that throws is still the last one of the replay
    // script.
    zeilen_.push_back(zeile);
    if (zeile == "knopf NeuesSpiel") setupZiel_ = 0;
    ip_->Zeile(zeile);
    // The shadow is created after a line has been run, so the first line it receives is the one
    // that follows its loading.
    if (schatten_) schatten_->Zeile(zeile);
}

std::string Dauerlauf::Replay() const {
    std::string s;
    for (const std::string& z : zeilen_) s += z + '\n';
    return s;
}

// ---- choosing the next action ---------------------------------------------

Aktion Dauerlauf::Klick(int f) {
    // Whether a question will come is worked out before the click runs, from the board as it
    // stands now. The answer is drawn even if no question is expected.
    return {"klick " + std::to_string(f), KlickFragt(ip_->spiel(), f), wahl_.Promille(500)};
}

Aktion Dauerlauf::Knopf(std::string_view k) {
    const Spiel& s = ip_->spiel();
    Aktion a{"knopf " + std::string(k)};
    if (k == "NeuesSpiel") {
        // The conditions under which the program is expected to ask: a new game only during a
        // running one, and nothing while the event window is open. Other buttons keep fragt at
        // false.
        a.fragt = !s.anzeige.ereignisModal && s.Spielmodus_ == Spielmodus::Spiel;
        a.ja = wahl_.Promille(700);
    } else if (k == "Beenden") {
        a.fragt = !s.anzeige.ereignisModal;
        // Quitting is mostly declined, since a yes ends the program and its game.
        a.ja = wahl_.Promille(150);
    }
    return a;
}

Aktion Dauerlauf::Warte() {
    // One wait in ten is forced to zero, a length that would otherwise hardly ever be drawn. The
    // value also goes into warteMs, against which Pruefen measures the clock.
    const int ms = wahl_.Promille(100) ? 0 : wahl_.Zwischen(0, MaxWarte);
    return {"warte " + std::to_string(ms), false, false, ms};
}

Aktion Dauerlauf::Name(bool rufname) {
    const std::string_view n = rufname ? wahl_.Eins(Rufnamen) : wahl_.Eins(Namen);
    // The empty name becomes the bare command, without a trailing blank.
    return {n.empty() ? std::string("name") : "name " + std::string(n)};
}

Aktion Dauerlauf::Groesse() {
    // Sizes go down to 1 x 1 on purpose: Pruefen requires that the client area stays at its
    // minimum whatever size was asked for.
    const bool klein = wahl_.Promille(300);
    const int b = klein ? wahl_.Zwischen(1, 900) : wahl_.Zwischen(1, 4000);
    const int h = klein ? wahl_.Zwischen(1, 700) : wahl_.Zwischen(1, 3000);
    return {"groesse " + std::to_string(b) + " " + std::to_string(h)};
}

// Any line of any kind, whatever the program is doing.
Aktion Dauerlauf::Beliebig() {
    // The 18 cases are equally likely, so repeated labels act as weights: a click has three
    // chances in 18, a button two, and a wait the two numbers left for default.
    switch (wahl_.Bis(18)) {
    case 0:
    case 1:
    case 2: return Klick(wahl_.Zwischen(0, FeldAnzahl - 1));
    case 3:
    case 4: return Knopf(wahl_.Eins(Knoepfe));
    case 5: return Name(false);
    case 6: return {"farbe " + std::string(wahl_.Eins(Farben))};
    case 7: return {wahl_.Promille(500) ? "typ Mensch" : "typ Computer"};
    case 8: return {"weiter"};
    case 9: return {"starten"};
    case 10: return {"ok"};
    case 11: return {wahl_.Promille(500) ? "sound an" : "sound aus"};
    case 12: return {"tempo " + std::string(wahl_.Eins(Tempowahlen).wort)};
    case 13: return {"aktiviere"};
    case 14: return Groesse();
    case 15: return {"schliesse Sieg"};
    default: return Warte();
    }
}

// What a human on turn would mostly do: roll, pick his cow, pick a target,
// put a cow pat down, take one away, lock up an enemy cow.
std::optional<Aktion> Dauerlauf::Menschenzug() {
    const Spiel& s = ip_->spiel();
    const Farbwert eigene = EigeneFarbe(s);
    // An empty list yields no action instead of reaching Eins, and Waehlen then goes on to its
    // general choices.
    auto eine = [&](const std::vector<int>& felder) -> std::optional<Aktion> {
        if (felder.empty()) return std::nullopt;
        return Klick(wahl_.Eins(felder));
    };
    if (s.anzeige.bsWuerfeln && wahl_.Promille(800)) return Knopf("Wuerfeln");
    if (s.anzeige.bsTipp && wahl_.Promille(40)) return Knopf("Tipp");
    switch (s.Modus_) {
    case Modus::Startstein:
        if (wahl_.Promille(400)) {
            // The cow that reaches the sack or the event field, if one does.
            const auto a = static_cast<std::size_t>(s.Augenzahl);
            // In an entry of Zielfelder, z[0][0] is the field of the cow and z[a] holds its
            // targets for the roll a. The roll is checked to be 1 to 6 before it is used as an
            // index, and the sack is looked for before the event field.
            for (const int feld : {Sack, Ereignisfeld})
                for (const auto& z : s.Zielfelder)
                    if (a >= 1 && a <= 6 && z[0][0] >= 0 &&
                        std::ranges::find(z[a], feld) != z[a].end())
                        return Klick(z[0][0]);
        }
        // Any cow of the player's colour will do here, whether or not it can move, so clicks that
        // lead nowhere are tried too.
        if (wahl_.Promille(750))
            return eine(Felder(s, 0, FeldAnzahl - 1, [&](Farbwert b, int) { return b == eigene; }));
        break;
    case Modus::Zielzug:
        if (wahl_.Promille(800)) {
            // Mostly where a player would go: the sack, the event field, far ahead.
            const std::vector<int> ziele = Blinkziele(s);
            // With both fields among the targets, the sack is taken in 80 of 100 cases and the
            // event field in half of the other 20. The last 10 go on to the farthest target or to
            // any one.
            for (const auto& [feld, promille] : {std::pair{Sack, 800}, {Ereignisfeld, 500}})
                if (std::ranges::find(ziele, feld) != ziele.end() && wahl_.Promille(promille))
                    return Klick(feld);
            if (!ziele.empty() && wahl_.Promille(500))
                return Klick(*std::ranges::max_element(
                    ziele, [&](int a, int b) { return s.Abstand(a) < s.Abstand(b); }));
            return eine(ziele);
        }
        break;
    case Modus::Sperrstein:
    case Modus::Fladen:
        // Both modes need a black field that is neither on the edge nor the event field, so they
        // share one choice.
        if (wahl_.Promille(750))
            return eine(Felder(s, 0, LetztesWeidefeld, [&](Farbwert b, int f) {
                return b == clBlack && !s.AmRand(f) && f != Ereignisfeld;
            }));
        break;
    case Modus::Wegnehmen:
        if (wahl_.Promille(800))
            return eine(
                Felder(s, 0, LetztesWeidefeld, [](Farbwert b, int) { return b == clWhite; }));
        break;
    case Modus::BULL:
        // The search runs up to LetztesHeimfeld, further than for the cow pats, and takes cows of
        // any team colour but the player's own.
        if (wahl_.Promille(800))
            return eine(Felder(s, 0, LetztesHeimfeld,
                               [&](Farbwert b, int) { return Teamfarbe(b) && b != eigene; }));
        break;
    default: break;
    }
    return std::nullopt;
}

// Completing the setup with 2 to 4 players, humans and computers mixed.
Aktion Dauerlauf::Einrichten() {
    const Spiel& s = ip_->spiel();
    const SetupAnzeige& su = s.anzeige.setup;
    const int n = s.SpielerZahl;
    // The goal is drawn once, when nobody is entered yet, and is kept while it lies ahead. With a
    // goal of 2 and one player entered, 2 < 2 is false and it stays; with two entered it moves up
    // to 3.
    if (setupZiel_ < n + 1) setupZiel_ = n == 0 ? wahl_.Zwischen(2, 4) : n + 1;
    if (s.Farbwahl == KeineFarbwahl) {
        if (wahl_.Promille(150)) return Name(false);
        if (wahl_.Promille(100)) return {wahl_.Promille(500) ? "typ Mensch" : "typ Computer"};
        // Only colours whose picture is still shown are offered. If there is none, control falls
        // through to the type, name and button choices below.
        std::vector<std::string_view> frei;
        for (std::size_t i = 0; i < 4; ++i)
            if (su.bilder[i]) frei.push_back(Farben[i]);
        if (!frei.empty()) return {"farbe " + std::string(wahl_.Eins(frei))};
    }
    const int r = wahl_.Bis(100);
    if (r < 30) return {wahl_.Promille(500) ? "typ Mensch" : "typ Computer"};
    if (r < 40) return Name(false);
    // n does not include the player now being entered, hence n + 1. With three already entered the
    // fourth is the last, so only starting remains.
    const bool starten = n + 1 >= setupZiel_ || n >= 3;
    // If the button needed is still disabled, a name that enables it is typed first; pressing it
    // has to wait for a later action.
    if (starten ? !su.bfStarten : !su.bsWeiter) return Name(true);
    return {starten ? "starten" : "weiter"};
}

Aktion Dauerlauf::Waehlen() {
    const Spiel& s = ip_->spiel();
    // Comes before every state test, so that input that does not fit the moment reaches each state
    // as well.
    if (wahl_.Promille(120)) return Beliebig();
    // The open event window is dealt with before the turn, because the choices further down assume
    // that the board takes input.
    if (s.anzeige.ereignisModal) return wahl_.Promille(800) ? Aktion{"ok"} : Warte();
    if (s.Sichtbar(Fenster::fmSpeed) && wahl_.Promille(150))
        return {"tempo " + std::string(wahl_.Eins(Tempowahlen).wort)};
    if (s.Spielmodus_ == Spielmodus::Vorbereiten && s.Sichtbar(Fenster::fmSpielerfarbe))
        return wahl_.Promille(850) ? Einrichten() : Warte();
    if ((s.Spielmodus_ == Spielmodus::Spiel || s.Spielmodus_ == Spielmodus::Vorbereiten) &&
        MenschAmZug(s))
        if (auto a = Menschenzug()) return *a;
    switch (s.Spielmodus_) {
    case Spielmodus::NICHTS:
        if (s.Sichtbar(Fenster::fmSieg) && wahl_.Promille(300)) return {"schliesse Sieg"};
        if (wahl_.Promille(60)) return Knopf("NeuesSpiel");
        break;
    case Spielmodus::Demo:
    case Spielmodus::Spiel:
        // Kept rare, at 2 in 1000 per action, so that games have a chance to reach their end.
        if (wahl_.Promille(2)) return Knopf("NeuesSpiel");
        break;
    case Spielmodus::Vorbereiten:
        // A setup the board hid stands still until the next "Neues Spiel".
        if (!s.Sichtbar(Fenster::fmSpielerfarbe) && s.Spieler[0].Farbe != 0 &&
            s.Belegung(Heimfelder[0][0]) == clBlack && wahl_.Promille(50))
            return Knopf("NeuesSpiel");
        break;
    }
    // Waiting is the fallback: it moves the clock on for whatever the game does without input.
    return Warte();
}

// ---- the invariants --------------------------------------------------------

std::optional<std::string> Dauerlauf::Pruefen(long zuege, std::size_t meldungen,
                                              std::int64_t vorher, int warteMs, bool tonGeaendert) {
    const Spiel& s = ip_->spiel();
    const KopflosOberflaeche& ui = ip_->ui();
    if (ui.beendet) return std::nullopt; // the program is gone

    // No loop runs away inside one action.
    if (zuege > MaxZuege)
        return std::to_string(zuege) + " random draws in one action (bound " +
               std::to_string(MaxZuege) + ")";
    if (meldungen > MaxMeldungen)
        return std::to_string(meldungen) + " notices in one action (bound " +
               std::to_string(MaxMeldungen) + ")";
    // An action that switches the sound itself is exempt, because cbSound is read only after it
    // has run and says nothing about the moment of the cue.
    if (!s.anzeige.cbSound && !ui.klaenge.empty() && !tonGeaendert)
        return "a sound cue while \"Sound ON\" is unchecked";
    if (warteMs >= 0 && ui.JetztMs() != vorher + warteMs)
        return "warte " + std::to_string(warteMs) + " moved the clock from " +
               std::to_string(vorher) + " to " + std::to_string(ui.JetztMs());

    if (s.clientBreite < MindestBreite || s.clientHoehe < MindestHoehe)
        return "the board window's client is " + std::to_string(s.clientBreite) + " x " +
               std::to_string(s.clientHoehe) + ", below 800 x 600";

    // The rules of the board and of the turn: the same check a loaded game passes.
    return s.Verstoss();
}

// ---- the run ----------------------------------------------------------------

// Runs one action, the answer it needs first, and the checks after it.
std::optional<std::string> Dauerlauf::Schritt(const Aktion& a) {
    ++aktion_;
    Spiel& s = ip_->spiel();
    KopflosOberflaeche& ui = ip_->ui();
    // The logs are read by snapshots only, and the soak takes none.
    ui.meldungen.clear();
    ui.klaenge.clear();
    s.Zufall.ZuegeZuruecksetzen();
    const std::int64_t vorher = ui.JetztMs();
    std::optional<std::string> verstoss;
    try {
        // An answer still waiting from an earlier action is used up first, so none is added. It
        // goes through Ausfuehren to appear in the replay script ahead of the line that asks.
        if (a.fragt && ui.antworten.empty()) Ausfuehren(a.ja ? "antwort ja" : "antwort nein");
        Ausfuehren(a.zeile);
        verstoss = Pruefen(s.Zufall.Zuege(), ui.meldungen.size(), vorher, a.warteMs,
                           a.zeile.starts_with("sound"));
        // The saved game is only probed once the state itself has passed the invariants.
        if (!verstoss) verstoss = Sicherungsprobe();
    } catch (const SkriptFehler& f) {
        // An exception counts as a violation like a failed check, so the run still ends with its
        // replay script.
        verstoss = "the script stopped: " + f.warum;
    } catch (const std::exception& e) { verstoss = std::string("internal failure: ") + e.what(); }
    const bool gewonnen =
        !ui.beendet && s.Spielmodus_ == Spielmodus::NICHTS && Teamfarbe(s.Belegung(Sack));
    // Counts the change to a won board, not the state: the cow stays on the sack over the
    // following actions.
    if (gewonnen && !gewonnen_) ++siege_;
    gewonnen_ = gewonnen;
    return verstoss;
}

namespace {

// The first line in which two saved texts differ.
std::string ErsteAbweichung(const std::string& a, const std::string& b) {
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    // Goes back to the start of the line that holds the difference. For "a\nbc" and "a\nbd", i is
    // 3, the line break is found at 1 and the lines start at 2. Searching from i - 1 matters when
    // a[i] is itself a line break, which would otherwise lead to the next line.
    const std::size_t anfang = a.rfind('\n', i == 0 ? 0 : i - 1);
    const std::size_t von = anfang == std::string::npos ? 0 : anfang + 1;
    auto zeile = [von](const std::string& t) { return t.substr(von, t.find('\n', von) - von); };
    return "'" + zeile(a) + "' against '" + zeile(b) + "'";
}

} // namespace

// Works in two phases: while a shadow exists it is compared with the main program, otherwise a
// settled point may start a new one. Both never happen in the same call.
std::optional<std::string> Dauerlauf::Sicherungsprobe() {
    Spiel& s = ip_->spiel();
    if (schatten_) {
        if (ip_->ui().beendet) {
            schatten_.reset();
            return std::nullopt;
        }
        // Cheap checks after every action, the whole saved text at the end.
        const Spiel& t = schatten_->spiel();
        bool gleich = s.Zufall.Zustand() == t.Zufall.Zustand() && s.Modus_ == t.Modus_ &&
                      s.Spielmodus_ == t.Spielmodus_ && s.aktSpieler == t.aktSpieler &&
                      s.anzeige.bfStatus == t.anzeige.bfStatus;
        for (int f = 0; f < FeldAnzahl && gleich; ++f) gleich = s.Belegung(f) == t.Belegung(f);
        // A difference ends the probe at once. Otherwise the counter set to 8 reaches 0 on the
        // eighth action after loading, and the full texts are compared then.
        if (!gleich || --schattenRest_ <= 0) {
            // Both texts are taken before the shadow is dropped. A mismatch in the cheap checks is
            // reported even if the texts agree.
            const std::string a = s.SpielstandJetzt();
            const std::string b = schatten_->spiel().SpielstandJetzt();
            schatten_.reset();
            if (a != b || !gleich)
                return "the game loaded at a settled point went on differently: " +
                       ErsteAbweichung(a, b);
        }
        return std::nullopt;
    }
    // The rate is drawn at settled points only, so proben is a share of those and not of all
    // actions.
    if (!s.Ruhig() || !probeWahl_.Promille(o_.proben)) return std::nullopt;
    // The text the game keeps by itself is only validated; the text made now is the one that gets
    // loaded.
    if (const std::string kept = s.Gesichert(); !kept.empty())
        if (const auto f = s.SpielstandPruefen(kept))
            return "the kept settled point is refused: " + f->warum;
    const std::string text = s.SpielstandJetzt();
    schatten_ = std::make_unique<Interpreter>(schnappschuesse_);
    // Clock, window size and waiting answers are carried over before loading. Without the answers,
    // for instance, the two programs could reply differently to the same question and drift apart.
    schatten_->ui().UhrUebernehmen(ip_->ui());
    schatten_->spiel().FormResize(s.clientBreite, s.clientHoehe);
    schatten_->ui().antworten = ip_->ui().antworten;
    if (const auto f = schatten_->spiel().Laden(text)) {
        schatten_.reset();
        return "a settled point is refused on loading: " + f->warum;
    }
    // Saving straight after loading must give back the same text, which shows a lost value before
    // any further action is played.
    if (const std::string geladen = schatten_->spiel().SpielstandJetzt(); geladen != text)
        return "a loaded game differs from its text: " + ErsteAbweichung(text, geladen);
    ++proben_;
    schattenRest_ = 8;
    return std::nullopt;
}

int Dauerlauf::Abschluss(const std::optional<std::string>& verstoss, std::ostream& aus,
                         std::ostream& fehler) {
    std::string replay = Replay();
    if (verstoss) {
        // Nachpruefen skips both added lines, the remark and "zeige", so the script can be checked
        // again as it stands.
        replay += "# violated after the line above: " + *verstoss + "\nzeige\n";
        fehler << "soak: invariant violated at action " << aktion_ << " (line " << zeilen_.size()
               << " of the replay script): " << *verstoss << "\n--- replay script ---\n"
               << replay << "--- end ---\n";
    }
    bool geschrieben = true;
    if (!o_.skriptAus.empty()) {
        std::ofstream datei(o_.skriptAus);
        datei << replay;
        // Closed before the state is read, because a write error may only show when the buffer is
        // flushed.
        datei.close();
        geschrieben = !datei.fail();
    }
    aus << "actions " << aktion_ << ", games finished " << siege_ << ", saved games checked "
        << proben_ << ", invariant violations " << (verstoss ? 1 : 0) << '\n';
    if (!geschrieben) {
        fehler << "fehler: line 0: cannot write " << Zitat(o_.skriptAus) << '\n';
        // A violation stays the first thing the status tells.
        if (!verstoss) return 2;
    }
    return verstoss ? 1 : 0;
}

int Dauerlauf::Laufen(std::ostream& aus, std::ostream& fehler) {
    std::optional<std::string> verstoss;
    while (aktion_ < o_.aktionen && !verstoss) {
        // A program is created on the first pass and again after one has been quit; Waehlen and
        // Schritt both need it to exist.
        if (!ip_ || ip_->ui().beendet) NeuesProgramm();
        verstoss = Schritt(Waehlen());
    }
    return Abschluss(verstoss, aus, fehler);
}

int Dauerlauf::Nachpruefen(std::istream& ein, std::ostream& aus, std::ostream& fehler) {
    // NeuesProgramm is not used here, since it would put a seed line of its own ahead of the
    // script's.
    ip_ = std::make_unique<Interpreter>(schnappschuesse_);
    std::optional<std::string> verstoss;
    long nummer = 0;
    for (std::string zeile; !verstoss;) {
        const Lesen gelesen = ZeileLesen(ein, zeile);
        if (gelesen == Lesen::Ende) break;
        // Blank lines and remarks count too, so the number in an error matches the line in the
        // script file.
        ++nummer;
        if (gelesen != Lesen::Zeile) {
            fehler << "fehler: line " << nummer << ": "
                   << (gelesen == Lesen::ZuLang
                           ? "longer than " + std::to_string(ZeileHoechstens) + " bytes"
                           : "the script could not be read: " + zeile)
                   << '\n';
            return 2;
        }
        if (nummer == 1 && zeile.starts_with(Bom)) zeile.erase(0, Bom.size());
        if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
        const std::size_t anfang = zeile.find_first_not_of(" \t");
        // These lines take no part in the game and are not counted as actions. A script's
        // "antwort" lines are, unlike in a random run, where they belong to the action that asks.
        if (anfang == std::string::npos || zeile[anfang] == '#' ||
            zeile.compare(anfang, 5, "zeige") == 0)
            continue;
        // fragt stays false: the script brings its own answers.
        Aktion a{zeile};
        if (zeile.compare(anfang, 6, "warte ") == 0) {
            const auto ms = std::strtoll(zeile.c_str() + anfang + 6, nullptr, 10);
            // Text without digits reads as 0, and the upper bound keeps the cast within the range
            // of int.
            a.warteMs = static_cast<int>(std::clamp<long long>(ms, 0, 1LL << 30));
        }
        verstoss = Schritt(a);
    }
    return Abschluss(verstoss, aus, fehler);
}

} // namespace

namespace {

// Many runs, spread over the cores; each reports into buffers of its own, and
// the violations are told in the order of the seeds.
int VieleLaeufe(const DauerlaufOptionen& o, std::ostream& aus, std::ostream& fehler) {
    struct Lauf {
        DauerlaufOptionen o;
        std::ostringstream aus, fehler;
        long aktionen = 0, siege = 0, proben = 0;
        int status = 0;
    };
    std::vector<std::unique_ptr<Lauf>> laeufe;
    for (long k = 0; k < o.laeufe; ++k) {
        auto l = std::make_unique<Lauf>();
        l->o = o;
        l->o.laeufe = 1;
        // The sum is cut to 32 bits, so seeds wrap around: 4294967295 is followed by 0.
        l->o.saat = static_cast<std::uint32_t>(o.saat + static_cast<std::uint64_t>(k));
        laeufe.push_back(std::move(l));
    }
    // hardware_concurrency may return 0 when the number is unknown; at least one thread is needed.
    const unsigned kerne = std::max(1U, std::thread::hardware_concurrency());
    const unsigned n =
        static_cast<unsigned>(std::min<long>(o.laeufe, o.parallel > 0 ? o.parallel : kerne));
    std::atomic<std::size_t> naechster{0};
    auto arbeiten = [&] {
        // The atomic increment hands each index to exactly one worker. A worker writes only to the
        // Lauf it has taken, so the results need no lock.
        for (std::size_t i; (i = naechster++) < laeufe.size();) {
            Lauf& l = *laeufe[i];
            Dauerlauf d(l.o);
            l.status = d.Laufen(l.aus, l.fehler);
            l.aktionen = d.Aktionen();
            l.siege = d.Siege();
            l.proben = d.Proben();
        }
    };
    {
        // The jthreads join when this block ends. The sums below rely on that, as they read the
        // results without synchronisation.
        std::vector<std::jthread> faeden;
        for (unsigned t = 0; t < n; ++t) faeden.emplace_back(arbeiten);
    }
    long aktionen = 0, siege = 0, proben = 0, verstoesse = 0;
    int status = 0;
    for (const auto& l : laeufe) {
        aktionen += l->aktionen;
        siege += l->siege;
        proben += l->proben;
        if (l->status != 0) {
            ++verstoesse;
            status = std::max(status, l->status);
            fehler << "seed " << l->o.saat << ": " << l->fehler.str();
        }
    }
    aus << "runs " << laeufe.size() << ", actions " << aktionen << ", games finished " << siege
        << ", saved games checked " << proben << ", invariant violations " << verstoesse << '\n';
    return status;
}

} // namespace

int DauerlaufAusfuehren(const DauerlaufOptionen& o, std::ostream& aus, std::ostream& fehler) {
    if (o.laeufe > 1) {
        // Parallel runs would share the single script path, so both options are refused before
        // anything starts.
        if (!o.skriptAus.empty() || !o.pruefen.empty()) {
            fehler << "fehler: line 0: --skript-aus and --pruefe take a single run\n";
            return 2;
        }
        return VieleLaeufe(o, aus, fehler);
    }
    Dauerlauf lauf(o);
    // A replay script that cannot be written is found out before the run, not after it.
    if (!o.skriptAus.empty() && !std::ofstream(o.skriptAus, std::ios::app)) {
        fehler << "fehler: line 0: cannot write " << Zitat(o.skriptAus) << ": "
               << std::strerror(errno) << '\n';
        return 2;
    }
    if (o.pruefen.empty()) return lauf.Laufen(aus, fehler);
    std::error_code ec;
    // Tested separately because opening a folder for reading can succeed on some systems. The
    // error code keeps a missing path from throwing; it is then reported by the open below.
    if (std::filesystem::is_directory(o.pruefen, ec)) {
        fehler << "fehler: line 0: " << Zitat(o.pruefen) << " is a folder, not a script\n";
        return 2;
    }
    std::ifstream ein(o.pruefen);
    if (!ein) {
        fehler << "fehler: line 0: cannot open " << Zitat(o.pruefen) << ": " << std::strerror(errno)
               << '\n';
        return 2;
    }
    return lauf.Nachpruefen(ein, aus, fehler);
}

} // namespace weidefehde::sim
