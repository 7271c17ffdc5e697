// One machine's side of a game over the network. The host runs the game: its
// engine, dice and computer players; every call into its engine goes to the
// room in steps, each with the fingerprint of the game after it. A player's
// machine runs the same calls on its own copy, compares fingerprints, and
// sends only presses for its own seat, which the host checks and runs through
// the same entry points as a click.
#pragma once

#include "protokoll.h"
#include "spiel.h"
#include "verbindung.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace weidefehde::netz {

// What the session needs of the platform it runs on.
struct Plattform {
    // A player's machine: the host's wall clock, so that both engines read the same time.
    std::function<void(std::int64_t sekunden)> uhrSetzen;
    // The host is gone and this machine plays on: its own timers run the game again.
    std::function<void()> zeitgeberFortsetzen;
    // A notice that does not stop the game.
    std::function<void(const std::string& text)> hinweis;
    // A line for the log (dropped messages and why); never a password.
    std::function<void(const std::string& text)> protokoll;
};

// What becomes of a press of the player at this machine in a game over the network.
struct Druckweg {
    enum class Art {
        Hier,       // this machine's engine runs it, as without the network
        Senden,     // it goes to the host, whose engine runs it
        Abgewiesen, // it goes nowhere; `grund` says what the player is told
    };
    enum class Grund {
        Keiner,          // nothing to tell (sent already, no game on turn)
        Tempo,           // the speed is the host's
        AndererComputer, // the seat on turn is played at another machine
        Abgleich,        // the game is being brought in step with the host's
    };
    Art art = Art::Hier;
    Grund grund = Grund::Keiner;
    // Senden: the press asks its player a question, asked here; the answer
    // travels with it (the host asks no one else).
    bool fragen = false;
    bool operator==(const Druckweg&) const = default;
};

// A kept network game resumed without the network: the computer plays the
// seats that were played elsewhere, and once all are its the game is this
// machine's alone.
void FernsitzeAbgeben(Spiel& spiel);

class Netzspiel {
  public:
    enum class Rolle { Keine, Gastgeber, Gast };
    enum class Netz { Getrennt, Verbindet, Verbunden };

    // Silence after which a machine counts as gone, and the host's grace before
    // the players play on without it (a restarting server must not end the game).
    static constexpr std::int64_t PulsMs = 5000;
    static constexpr std::int64_t StilleMs = 20000;
    static constexpr std::int64_t GastgeberFristMs = 45000;
    // How long a player waits for a host who is gone (tests shorten it).
    void GastgeberFristSetzen(std::int64_t ms) { gastgeberFrist_ = ms; }
    static constexpr std::int64_t NeuversuchHoechstensMs = 30000;
    // Messages one player may send per second before the rest are dropped.
    static constexpr int FlutGrenze = 200;
    // Host: a player gets the whole game (about 11 kB) at most this often, alone,
    // whatever he asks: the server holds back all the host sends once it sends
    // too much, the steps too. More requests than these in that time are logged.
    static constexpr std::int64_t StandAbstandMs = 4000;
    static constexpr int BittenHoechstens = 3;
    // Invitations kept, one per sender, the newest last.
    static constexpr std::size_t EinladungenHoechstens = 16;

    Netzspiel(Spiel& spiel, Plattform plattform);
    ~Netzspiel();
    Netzspiel(const Netzspiel&) = delete;
    Netzspiel& operator=(const Netzspiel&) = delete;

    Verbindung& verbindung() { return verbindung_; }
    const Verbindung& verbindung() const { return verbindung_; }

    void Verbinden(const Konto& konto, std::int64_t jetztMs);
    // Host: a new room with a random name on the rooms' service `dienst`.
    void Eroeffnen(const std::string& dienst);
    // Host: the player at this address plays seat `sitz` (0..3).
    bool Einladen(int sitz, const std::string& jid);
    // Host: the seat is played here after all (the invitation stands, but its
    // player is a stranger when he comes).
    void Ausladen(int sitz);
    // Player: enters the room of the last invitation.
    bool EinladungAnnehmen();
    // Player: enters the room of the invitation from this bare address, if one came.
    bool EinladungAnnehmen(const std::string& von);
    bool HatEinladung(const std::string& von) const;
    // Every invitation kept (sender, room), the newest last.
    const std::vector<std::pair<std::string, std::string>>& Einladungen() const {
        return einladungen_;
    }
    // Player: tells the host he does not come.
    void EinladungAblehnen();
    // Anyone: enters a room without an invitation (refused by a members-only room).
    void Betreten(const std::string& raum);
    void Verlassen();

    // Host: every invited seat is its player's while he is in the room; the
    // computer plays it only for the start-order roll and while he is away
    // (otherwise a seat set up as a computer's stays the computer's).
    void SitzeDenSpielernGeben(bool an) { sitzeDenSpielern_ = an; }

    // Call after every call into the engine (and after Ruhepunkt).
    void Nachher();
    // Host: the calls go out at least this often while a move runs, so that the
    // other machines show its steps as they happen (0: at settled points only).
    void SchrittAbstandSetzen(std::int64_t ms) { schrittAbstand_ = ms; }
    // The time for Nachher, between two Takt.
    void ZeitSetzen(std::int64_t jetztMs) { jetzt_ = jetztMs; }
    // Call when the socket is readable and at least every Verbindung::TaktMs.
    void Takt(std::int64_t jetztMs);
    // While the engine is inside a call (a question open in it) the network is
    // still read and the pulse still sent, but what comes waits until the call
    // is over; nobody is counted silent meanwhile.
    void Halten(bool an);

    // This machine's part in deciding a press, as Weg reads it.
    struct Drucklage {
        Rolle rolle = Rolle::Keine;
        bool allein = false;
        bool beendet = false;
        bool synchron = false;
        bool gesendet = false;      // a press for this step is on the way
        bool wartetAufNetz = false; // the host waits for a distant player's press
        std::array<bool, 4> hier{}; // the seats played at this machine
    };
    // Who may press: the host runs its own seats' presses and refuses those
    // for a seat played elsewhere while it waits for them; a player's machine
    // sends presses for its own seat to the host and refuses the others; the
    // speed is the host's.
    static Druckweg Weg(const Aufruf& a, const Spiel& spiel, const Drucklage& lage);
    Druckweg Weg(const Aufruf& a) const;
    // The answer to a question the engine asks now, when it is not this
    // machine's player's to give: the host's calls run here with the host's
    // answers, and one missing is a no. None: the player here is asked.
    std::optional<bool> Antwort() const;
    // Whether the engine's timers may tick here: only where the game runs, and
    // not inside a call (an answer must follow its press with no tick between).
    bool ZeitgeberFrei(bool imAufruf) const { return SpieltSelbst() && !imAufruf; }
    // Whether the seat on turn is played here (its buttons work here).
    bool AmZugHier() const;
    // Whether a notice of the game is for the player at this machine; the
    // others see it as a hint.
    bool MeldungHier() const;
    // The kept game names the seats played elsewhere, as this machine sees them.
    void FernsitzeMerken();

    // A press of a human at this machine for its own seat: the host runs it, a
    // player's machine sends it to the host.
    // `antwort`: the player's answer, given before, to the question the press
    // asks (the host asks no one else for it).
    void Eingabe(const Aufruf& a, std::optional<bool> antwort = std::nullopt);
    // Whether the game now waits for a press that only the network can bring.
    bool WartetAufNetz() const;
    // Whether this machine's own engine runs the game (host, or a player on his own).
    bool SpieltSelbst() const { return rolle_ != Rolle::Gast || allein_; }
    // Whether the seat on turn is played at this machine.
    bool SitzHier(int sitz) const;

    Rolle rolle() const { return rolle_; }
    Netz netz() const { return netz_; }
    const std::string& raum() const { return raum_; }
    const std::string& einladung() const { return einladungRaum_; }
    const std::string& einladungVon() const { return einladungVon_; }
    // Host: the player of this seat said no.
    bool Abgesagt(int sitz) const { return abgesagt_[static_cast<std::size_t>(sitz)]; }
    bool RaumBereit() const { return raumBereit_; }
    bool Synchron() const { return synchron_; }
    bool Allein() const { return allein_; }
    bool Beendet() const { return beendet_; }
    // A player's machine: its press for the step it sees is on the way.
    bool EingabeGesendet() const { return gesendetFuer_ == nr_ && jetzt_ - gesendetUm_ < 5000; }
    std::int64_t Nr() const { return nr_; }
    int EigenerSitz() const { return eigenerSitz_; }
    const std::array<std::string, 4>& Sitze() const { return sitze_; }
    // Seats of players at the host's game who are in the room now.
    bool Anwesend(int sitz) const { return anwesend_[static_cast<std::size_t>(sitz)]; }
    bool Abwesend(int sitz) const { return abwesend_[static_cast<std::size_t>(sitz)]; }
    long Abgleiche() const { return abgleiche_; }
    long Verworfen() const { return verworfen_; }
    const std::string& LetzterGrund() const { return grund_; }
    // The kind of the last trouble with the connection or the room; Keiner
    // once connected again.
    Verbindungsfehler LetzterFehler() const { return fehler_; }
    // A player's machine: milliseconds from each press sent to the step that
    // brought it back from the host (the press took effect on both machines).
    const std::vector<std::int64_t>& Laufzeiten() const { return laufzeiten_; }
    // Every step this machine took, with the fingerprint after it.
    const std::vector<std::pair<std::int64_t, std::uint64_t>>& Schritte() const {
        return schritte_;
    }
    // The time (the clock of Takt) at which each of them was taken.
    const std::vector<std::int64_t>& SchrittZeiten() const { return schrittZeiten_; }

    // Host: ends the game over the network and tells the players.
    void Beenden();

  private:
    void Mitschreiben(const Aufruf& a);
    void Abschicken();
    // The whole game now, for a machine that joins or lost step; none before
    // the first settled point.
    std::optional<Nachricht> StandBauen();
    // To the room, for everyone.
    void StandSchicken();
    // To each player who is due one, alone.
    void StaendeSchicken();
    bool StandFaellig() const;
    void Gebeten(int sitz, const std::string& nick, const std::string& echt);
    // A Stand is taken only if its game has the fingerprint it claims (checked
    // on an engine of its own: this machine's game stays as it is otherwise).
    std::optional<std::string> StandPruefen(const Nachricht& n) const;
    void SchrittNotieren(std::int64_t nr, std::uint64_t pruefwert);
    void Schicken(const Nachricht& n);
    void Empfangen(const std::string& raum, const std::string& nick, const std::string& text);
    void AlsGastgeber(const std::string& nick, const std::string& echt, const Nachricht& n);
    void AlsGast(const Nachricht& n);
    // Runs a press with the answer to the question it may ask (a host's).
    void Druecken(const Aufruf& a, std::optional<bool> antwort);
    // The calls since the last kept point start again when a newer one is kept.
    void SeitGesichertPflegen();
    // A player's machine: notes the step and whether its game is the host's.
    bool Vergleichen(std::uint64_t pruefwert);
    void Fallen(const std::string& warum);
    // When a distant seat passes to the computer and back to its human.
    void SitzePflegen();
    void GastAnwesenheit(const std::string& echt, bool da);
    void AlleinWeiter();
    int SitzVon(const std::string& echt) const;
    std::string Name(int sitz) const;
    void Hinweis(const std::string& text);

    Spiel& spiel_;
    Plattform plattform_;
    Verbindung verbindung_;
    Konto konto_;
    Rolle rolle_ = Rolle::Keine;
    Netz netz_ = Netz::Getrennt;
    std::string raum_;
    bool raumBereit_ = false;
    std::string einladungRaum_;
    std::string einladungVon_;
    std::vector<std::pair<std::string, std::string>> einladungen_;
    std::array<bool, 4> abgesagt_{};
    std::int64_t schrittAbstand_ = 0;
    bool halten_ = false;
    struct Eingang {
        std::string raum, nick, text;
    };
    std::vector<Eingang> eingang_;
    // Host: the step at which the game began to wait for the press it waits for
    // (the timers that blink meanwhile do not make a player's press old).
    std::int64_t wartetSeit_ = 0;
    bool wartete_ = false;
    std::int64_t letzterSchritt_ = 0;
    std::string gastgeber_; // a player's machine: the host's address
    std::array<std::string, 4> sitze_{};
    std::array<bool, 4> anwesend_{}, abwesend_{}, zurueck_{};
    std::array<std::int64_t, 4> gehoert_{};
    // Host: each seat's requests for the whole game, and the nick it asked under.
    struct Bittsteller {
        std::string nick;
        bool faellig = false;
        std::int64_t gesendet = -1000000;
        std::int64_t fenster = -1000000;
        int bitten = 0;
        bool gemahnt = false;
    };
    std::array<Bittsteller, 4> bittsteller_{};
    std::map<std::string, std::string> echt_; // nick -> bare address, as the room tells it
    std::map<std::string, std::pair<std::int64_t, int>> flut_;
    int eigenerSitz_ = -1;
    std::vector<Aufruf> stapel_;
    // The calls since the last kept settled point, each with the clock before it:
    // a machine that joins mid-move loads that point and runs them.
    std::vector<std::pair<Aufruf, std::int64_t>> seitGesichert_;
    long gesehen_ = -1;
    std::optional<std::int64_t> uhr_;
    std::int64_t nr_ = 0;
    bool synchron_ = false;
    bool standFaellig_ = false;
    bool allein_ = false;
    bool beendet_ = false;
    bool getrenntGewollt_ = false;
    std::int64_t jetzt_ = 0;
    std::int64_t letzterPuls_ = 0;
    std::int64_t gastgeberGehoert_ = 0;
    std::int64_t gastgeberFrist_ = GastgeberFristMs;
    std::optional<std::int64_t> gastgeberWeg_;
    std::int64_t bitteGesendet_ = -100000;
    std::int64_t gesendetFuer_ = -1;
    std::int64_t gesendetUm_ = 0;
    std::optional<std::int64_t> eingabeUm_;
    std::vector<std::int64_t> laufzeiten_;
    std::optional<std::int64_t> neuversuch_;
    std::int64_t wartezeit_ = 1000;
    long abgleiche_ = 0;
    long verworfen_ = 0;
    std::string grund_;
    Verbindungsfehler fehler_ = Verbindungsfehler::Keiner;
    // A player's machine runs the host's calls now.
    bool nachspielen_ = false;
    bool sitzeDenSpielern_ = false;
    std::vector<std::pair<std::int64_t, std::uint64_t>> schritte_;
    std::vector<std::int64_t> schrittZeiten_;
};

} // namespace weidefehde::netz
