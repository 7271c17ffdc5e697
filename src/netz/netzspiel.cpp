/*
 * Keeps one game in step on several machines through a shared room. The host runs the engine,
 * records its calls and sends them as numbered steps, each with a fingerprint of the resulting
 * game; a guest replays each step and compares its own fingerprint. A guest's press is not run at
 * once but goes to the host, which checks and runs it, and it comes back inside a step. A guest
 * that misses a step or differs from the host drops out of step and asks for the whole game. Takt
 * drives connection, pulses and timeouts and sets jetzt_, the clock the handlers read; Nachher
 * sends what is due after engine work.
 */
#include "netzspiel.h"

#include "kopflos.h"
#include "sprache.h"

#include <algorithm>
#include <memory>
#include <random>
#include <utility>

namespace weidefehde::netz {

namespace {

// Sixteen hex digits of four random bits each give 64 bits, so two hosts hardly ever pick the same
// room name. The mask keeps the index within 0 to 15, the digits of the table.
std::string Zufallsname() {
    std::random_device quelle;
    static constexpr char hex[] = "0123456789abcdef";
    std::string name = "weidefehde-";
    for (int i = 0; i < 16; ++i) name += hex[quelle() & 0xF];
    return name;
}

// Without an '@', find returns npos and adding 1 wraps to 0, so the whole text comes back; "a@b"
// gives "b".
std::string Domaene(const std::string& jid) {
    const std::string nackt = Nackt(jid);
    return nackt.substr(nackt.find('@') + 1);
}

// Sets a flag for as long as it lives, and puts back what it was.
class Solange {
  public:
    // The old value is put back rather than plain false, so these objects can nest: a Halten
    // inside a Takt leaves the outer setting as it found it. Copying is ruled out because a second
    // destructor would write the flag again.
    Solange(bool& flagge, bool an) : flagge_(flagge), vorher_(std::exchange(flagge, an)) {}
    ~Solange() { flagge_ = vorher_; }
    Solange(const Solange&) = delete;
    Solange& operator=(const Solange&) = delete;

  private:
    bool& flagge_;
    bool vorher_;
};

} // namespace

// The handlers capture this, so the object must stay where it is while the connection can call
// them. They take the time from jetzt_, which Verbinden and Takt set before they touch the
// connection.
Netzspiel::Netzspiel(Spiel& spiel, Plattform plattform)
    : spiel_(spiel), plattform_(std::move(plattform)) {
    Verbindung::Ereignisse& e = verbindung_.ereignisse;
    e.verbunden = [this] {
        netz_ = Netz::Verbunden;
        // The getrennt handler doubles the wait, from 1000 to 2000 ms at the first drop, so a
        // larger value here tells that an interruption was announced. The test must come before
        // the reset below.
        if (wartezeit_ > 1000) Hinweis(Uebersetzt("Die Verbindung zum Server ist wieder da."));
        wartezeit_ = 1000;
        neuversuch_.reset();
        grund_.clear();
        fehler_ = Verbindungsfehler::Keiner;
        // Back in the room after a lost connection: the game goes on where it is.
        if (!raum_.empty()) {
            // Being connected is not yet being in the room: Schicken discards messages until
            // raumBereit reports the room again.
            raumBereit_ = false;
            verbindung_.RaumBetreten(raum_, rolle_ == Rolle::Gastgeber);
        }
    };
    e.getrennt = [this](const std::string& grund) {
        const bool warDa = netz_ == Netz::Verbunden;
        netz_ = Netz::Getrennt;
        raumBereit_ = false;
        grund_ = grund;
        fehler_ = verbindung_.Fehler();
        // After a wanted disconnect there is neither a hint nor a new attempt.
        if (getrenntGewollt_) return;
        Fallen("connection: " + grund);
        if (!warDa && raum_.empty()) return; // a first attempt that failed: the caller is told
        neuversuch_ = jetzt_ + wartezeit_;
        Hinweis(Formatiert(Uebersetzt("Die Verbindung zum Server ist unterbrochen. Neuer "
                                      "Versuch in {sekunden} s."),
                           {{"sekunden", std::to_string(wartezeit_ / 1000)}}));
        // The hint above names the wait now running; the doubling is for the next drop. Starting
        // at 1000 the waits are 1, 2, 4 s and so on, up to NeuversuchHoechstensMs, and a
        // successful connection resets them.
        wartezeit_ = std::min(wartezeit_ * 2, NeuversuchHoechstensMs);
    };
    e.einladung = [this](const std::string& von, const std::string& raum) {
        // One game at a time: an invitation while in a room waits for no one.
        if (!raum_.empty()) {
            Fallen("an invitation while in a game, from " + von);
            return;
        }
        einladungRaum_ = raum;
        einladungVon_ = von;
        // One entry per sender, holding the latest room. When the list is full the oldest entry
        // makes way; testing for equality is enough because the list grows by one at a time.
        std::erase_if(einladungen_, [&](const auto& e) { return e.first == von; });
        if (einladungen_.size() == EinladungenHoechstens) einladungen_.erase(einladungen_.begin());
        einladungen_.emplace_back(von, raum);
    };
    e.absage = [this](const std::string& von, const std::string& raum) {
        const int sitz = SitzVon(von);
        if (rolle_ != Rolle::Gastgeber || raum != raum_ || sitz < 0) {
            Fallen("a refusal that is no answer to us, from " + von);
            return;
        }
        // Reached only when the refusal names the present room and comes from someone who holds a
        // seat in it.
        abgesagt_[static_cast<std::size_t>(sitz)] = true;
    };
    e.raumBereit = [this](const std::string& raum) {
        if (raum != raum_) return;
        raumBereit_ = true;
        // Time without a connection is no one's silence.
        gehoert_.fill(jetzt_);
        gastgeberGehoert_ = jetzt_;
        if (rolle_ == Rolle::Gastgeber) {
            // Steps written while the room was not ready were numbered but discarded by Schicken,
            // so everyone gets the whole game on entry.
            standFaellig_ = true;
        } else if (rolle_ == Rolle::Gast) {
            synchron_ = false;
            // Far enough in the past that Takt's 3000 ms test passes at its next turn: even at
            // time 0 the difference is 100000. The first request then goes out without a delay.
            bitteGesendet_ = -100000;
        }
    };
    e.raumFehler = [this](const std::string& raum, const std::string& grund) {
        if (raum != raum_) return;
        grund_ = "room: " + grund;
        fehler_ = Verbindungsfehler::Raum;
        Fallen(grund_);
        raumBereit_ = false;
        // For a guest only a destroyed room ends the game. After any other error the room merely
        // counts as not ready, which stops sending until it is reported ready again.
        if (rolle_ == Rolle::Gast && grund == "destroyed") {
            beendet_ = true;
            Hinweis(Uebersetzt("Der Gastgeber hat das Spiel im Netz beendet."));
        }
    };
    e.anwesenheit = [this](const std::string& raum, const std::string& nick,
                           const std::string& echt, bool da, bool besitzer) {
        if (raum != raum_) return;
        if (da)
            echt_[nick] = echt;
        else
            echt_.erase(nick);
        if (rolle_ == Rolle::Gastgeber) {
            if (const int sitz = SitzVon(echt); sitz >= 0) {
                // The whole game goes to a nick the player is in the room under.
                std::string& an = bittsteller_[static_cast<std::size_t>(sitz)].nick;
                if (da) {
                    an = nick;
                } else if (an == nick) {
                    // The same player may be in the room under two nicks. The leaving nick has
                    // already been erased from echt_, so this finds another one still there, or
                    // leaves the nick empty, which holds back private copies.
                    const auto noch = std::ranges::find_if(
                        echt_, [&](const auto& e) { return e.second == echt; });
                    an = noch == echt_.end() ? std::string() : noch->first;
                }
            }
            GastAnwesenheit(echt, da);
        } else if (rolle_ == Rolle::Gast && !echt.empty() && besitzer &&
                   (gastgeber_.empty() || echt == gastgeber_)) {
            // The host is the room's owner, as the server tells it: an
            // invitation may come from anyone, and a returning player has none.
            gastgeber_ = echt;
            if (da) {
                gastgeberWeg_.reset();
                gastgeberGehoert_ = jetzt_;
            } else if (!gastgeberWeg_) {
                // Set only at the first report, so a repeated one does not restart the time after
                // which the guest plays on alone.
                gastgeberWeg_ = jetzt_;
            }
        }
    };
    e.nachricht = [this](const std::string& raum, const std::string& nick,
                         const std::string& text) { Empfangen(raum, nick, text); };
    e.verworfen = [this](const std::string& grund) { Fallen(grund); };
}

Netzspiel::~Netzspiel() {
    // Eroeffnen puts a callback into the engine that captures this. The engine is only referenced
    // here and may live on, so the callback has to go first.
    spiel_.mitschrift = nullptr;
}

void Netzspiel::Hinweis(const std::string& text) {
    if (plattform_.hinweis) plattform_.hinweis(text);
}

// Counts and logs what was dropped. Lost connections and room errors pass through here too, so
// verworfen_ is not a count of messages alone.
void Netzspiel::Fallen(const std::string& warum) {
    ++verworfen_;
    if (plattform_.protokoll) plattform_.protokoll(warum);
}

void Netzspiel::Verbinden(const Konto& konto, std::int64_t jetztMs) {
    jetzt_ = jetztMs;
    konto_ = konto;
    getrenntGewollt_ = false;
    netz_ = Netz::Verbindet;
    verbindung_.Verbinden(konto_);
}

// Recording begins here, before the room is ready. Nothing is lost by that: steps are not sent
// until a whole game has gone out, and the raumBereit handler makes one due.
void Netzspiel::Eroeffnen(const std::string& dienst) {
    rolle_ = Rolle::Gastgeber;
    raum_ = Zufallsname() + "@" + (dienst.empty() ? "conference." + Domaene(konto_.jid) : dienst);
    raumBereit_ = false;
    verbindung_.RaumBetreten(raum_, true);
    spiel_.mitschrift = [this](const Aufruf& a) { Mitschreiben(a); };
}

bool Netzspiel::Einladen(int sitz, const std::string& jid) {
    if (rolle_ != Rolle::Gastgeber || sitz < 0 || sitz > 3 || !IstAdresse(jid) ||
        Nackt(jid) == verbindung_.Adresse())
        return false;
    // Seats hold the bare address, because SitzVon compares strings exactly. Refusal and request
    // state start afresh, so nothing of an earlier holder counts against the new one. On a false
    // return above nothing has changed.
    sitze_[static_cast<std::size_t>(sitz)] = Nackt(jid);
    abgesagt_[static_cast<std::size_t>(sitz)] = false;
    bittsteller_[static_cast<std::size_t>(sitz)] = {};
    verbindung_.Mitglied(raum_, Nackt(jid));
    verbindung_.Einladen(raum_, Nackt(jid));
    return true;
}

void Netzspiel::Ausladen(int sitz) {
    if (rolle_ != Rolle::Gastgeber || sitz < 0 || sitz > 3) return;
    const auto s = static_cast<std::size_t>(sitz);
    // An empty address makes this a seat of the host's own machine: SitzHier answers true for it,
    // and SitzePflegen no longer treats it as remote.
    sitze_[s].clear();
    anwesend_[s] = abwesend_[s] = zurueck_[s] = abgesagt_[s] = false;
    bittsteller_[s] = {};
}

void Netzspiel::EinladungAblehnen() {
    if (einladungRaum_.empty()) return;
    verbindung_.Absagen(einladungRaum_, einladungVon_);
    verbindung_.Verarbeiten();
    std::erase_if(einladungen_, [&](const auto& e) { return e.first == einladungVon_; });
    einladungRaum_.clear();
    einladungVon_.clear();
}

bool Netzspiel::HatEinladung(const std::string& von) const {
    return std::ranges::any_of(einladungen_, [&](const auto& e) { return e.first == von; });
}

// Copies the chosen invitation into the pending pair and leaves the rest to the overload without a
// sender. An unknown sender gives false and leaves the pending invitation alone.
bool Netzspiel::EinladungAnnehmen(const std::string& von) {
    const auto e =
        std::ranges::find_if(einladungen_, [&](const auto& x) { return x.first == von; });
    if (e == einladungen_.end()) return false;
    einladungRaum_ = e->second;
    einladungVon_ = von;
    return EinladungAnnehmen();
}

bool Netzspiel::EinladungAnnehmen() {
    if (einladungRaum_.empty()) return false;
    rolle_ = Rolle::Gast;
    // The exchange empties the pending room while taking it, so the same invitation cannot be
    // accepted twice. All others are dropped as well, since there is one game at a time.
    raum_ = std::exchange(einladungRaum_, {});
    einladungVon_.clear();
    einladungen_.clear();
    // The host is not taken from the invitation but learnt from the owner's presence in the room.
    // The silence timer starts now, so time before the joining does not count.
    gastgeber_.clear();
    gastgeberGehoert_ = jetzt_;
    raumBereit_ = false;
    verbindung_.RaumBetreten(raum_, false);
    return true;
}

// Joins a known room without an invitation, as a returning player does; the owner's presence tells
// who the host is.
void Netzspiel::Betreten(const std::string& raum) {
    rolle_ = Rolle::Gast;
    gastgeber_.clear();
    raum_ = raum;
    raumBereit_ = false;
    verbindung_.RaumBetreten(raum_, false);
}

void Netzspiel::Verlassen() {
    // Set before Trennen, because the getrennt handler reads it and would otherwise plan a new
    // attempt.
    getrenntGewollt_ = true;
    if (!raum_.empty()) verbindung_.RaumVerlassen(raum_);
    verbindung_.Trennen();
    netz_ = Netz::Getrennt;
}

void Netzspiel::Beenden() {
    if (rolle_ != Rolle::Gastgeber) return;
    // The order matters: recorded calls first, then the end, then the room's closing. A guest
    // ignores every step after the end, so calls sent later would never be replayed.
    Abschicken();
    Schicken(Nachricht{Nachricht::Typ::Ende});
    verbindung_.Verarbeiten();
    verbindung_.RaumAufloesen(raum_);
    verbindung_.Verarbeiten();
    beendet_ = true;
}

// ---- host ----------------------------------------------------------------

void Netzspiel::Mitschreiben(const Aufruf& a) {
    // Only the calls of a game reach the others; the setup and the start-order
    // roll before it are the host's, and a player joins at the first settled point.
    const std::int64_t sekunden = spiel_.ui.Sekunden();
    // Must run before the call is added: if the engine has kept a new point since, the older calls
    // are already part of it and are cleared, and this call becomes the first one after that
    // point.
    SeitGesichertPflegen();
    seitGesichert_.emplace_back(a, sekunden);
    // The clock is recorded only when its second changes. Calls at 10, 10 and 11 give Uhr 10,
    // call, call, Uhr 11, call, so a replay runs each call at the host's second.
    if (!uhr_ || *uhr_ != sekunden) {
        uhr_ = sekunden;
        stapel_.push_back(Aufruf{Aufruf::Art::Uhr, sekunden});
    }
    stapel_.push_back(a);
}

void Netzspiel::SeitGesichertPflegen() {
    if (spiel_.Sicherungen() == gesehen_) return;
    gesehen_ = spiel_.Sicherungen();
    seitGesichert_.clear();
}

// Drops the message without a word when the room is not ready. Callers need no check of their own,
// since the whole game is sent once the room is ready again.
void Netzspiel::Schicken(const Nachricht& n) {
    if (raum_.empty() || !raumBereit_) return;
    verbindung_.Senden(raum_, NachrichtSchreiben(n));
}

// Bundles the recorded calls into one step, with the fingerprint of the game after them. The
// number rises even when nothing is sent, so numbers match the host's history and a guest notices
// a gap.
void Netzspiel::Abschicken() {
    if (stapel_.empty()) return;
    Nachricht n{Nachricht::Typ::Schritt};
    n.nr = ++nr_;
    n.pruefwert = spiel_.Pruefwert();
    n.aufrufe = std::move(stapel_);
    stapel_.clear();
    SchrittNotieren(n.nr, n.pruefwert);
    letzterSchritt_ = jetzt_;
    const bool wartet = spiel_.Vertretung().has_value();
    // Remembers the first step of a wait, not the latest. If the game begins to wait at step 12
    // and a blinking adds step 13, wartetSeit_ stays 12 and a press made on seeing either step is
    // accepted.
    if (wartet && !wartete_) wartetSeit_ = n.nr;
    wartete_ = wartet;
    // A player who is not in step asks for the whole game anyway.
    if (synchron_) Schicken(n);
}

void Netzspiel::SchrittNotieren(std::int64_t nr, std::uint64_t pruefwert) {
    // Keeps the history from growing without end. The two lists run in parallel, so an entry and
    // its time share one index.
    if (schritte_.size() >= 1000000) return;
    schritte_.emplace_back(nr, pruefwert);
    schrittZeiten_.push_back(jetzt_);
}

std::optional<Nachricht> Netzspiel::StandBauen() {
    if (spiel_.Gesichert().empty()) return std::nullopt; // not yet at a settled point
    // Sends out pending calls first, so that nr_ and the fingerprint below describe the same
    // moment. The copy is the last kept point plus the calls made since, which together lead to
    // that moment.
    Abschicken();
    Nachricht n{Nachricht::Typ::Stand};
    n.nr = nr_;
    n.pruefwert = spiel_.Pruefwert();
    n.stand = spiel_.Gesichert();
    // The clock of the kept point, not of now: the game may have rested there a while.
    n.uhr = spiel_.GesichertUm();
    SeitGesichertPflegen();
    std::int64_t uhr = n.uhr;
    for (const auto& [a, sekunden] : seitGesichert_) {
        // The condition compares with the last clock written and the body moves it on. With the
        // point kept at 100 and calls at 100, 100 and 103, a single Uhr 103 goes in before the
        // third call.
        if (sekunden != uhr) n.aufrufe.push_back(Aufruf{Aufruf::Art::Uhr, uhr = sekunden});
        n.aufrufe.push_back(a);
    }
    n.sitze = sitze_;
    // Too large a copy is not sent. The callers leave their due flags set and try again later,
    // when a newer kept point may have shortened the list of calls.
    if (n.stand.size() > NachrichtHoechstens / 2 || n.aufrufe.size() > AufrufeHoechstens)
        return std::nullopt;
    return n;
}

void Netzspiel::StandSchicken() {
    const auto n = StandBauen();
    if (!n) return;
    Schicken(*n);
    // On the host this means that a whole game has gone out at least once; until then Abschicken
    // numbers steps without sending them.
    synchron_ = true; // from here on every step goes out
    standFaellig_ = false;
    // Everyone has it: who asks just now gets the next one in due time.
    for (Bittsteller& b : bittsteller_) {
        b.faellig = false;
        b.gesendet = jetzt_;
    }
}

bool Netzspiel::StandFaellig() const {
    for (std::size_t s = 0; s < 4; ++s) {
        const Bittsteller& b = bittsteller_[s];
        if (b.faellig && anwesend_[s] && !b.nick.empty() && jetzt_ - b.gesendet >= StandAbstandMs)
            return true;
    }
    return false;
}

void Netzspiel::StaendeSchicken() {
    if (!StandFaellig() || raum_.empty() || !raumBereit_) return;
    // Built once for all who wait. It may first send a step to the room, so those already in step
    // receive it in order. Without a copy the requests stay due, and Takt comes back to them.
    const auto n = StandBauen();
    if (!n) return;
    const std::string text = NachrichtSchreiben(*n);
    for (std::size_t s = 0; s < 4; ++s) {
        Bittsteller& b = bittsteller_[s];
        if (!b.faellig || !anwesend_[s] || b.nick.empty() || jetzt_ - b.gesendet < StandAbstandMs)
            continue;
        // Only to the one who asked: the others are in step, and a copy they
        // do not need would hold their steps back.
        verbindung_.Privat(raum_, b.nick, text);
        b.faellig = false;
        b.gesendet = jetzt_;
        synchron_ = true;
    }
}

// Only notes the request; StaendeSchicken answers it, at most once per StandAbstandMs for each
// seat. Requests are counted in windows of that length, and gemahnt limits a persistent asker to
// one log line until he has been quiet.
void Netzspiel::Gebeten(int sitz, const std::string& nick, const std::string& echt) {
    Bittsteller& b = bittsteller_[static_cast<std::size_t>(sitz)];
    b.nick = nick;
    b.faellig = true;
    if (jetzt_ - b.fenster >= StandAbstandMs) {
        // A quiet while forgives.
        if (b.bitten <= BittenHoechstens || jetzt_ - b.fenster >= 2 * StandAbstandMs)
            b.gemahnt = false;
        b.fenster = jetzt_;
        b.bitten = 0;
    }
    if (++b.bitten > BittenHoechstens && !b.gemahnt) {
        b.gemahnt = true;
        Fallen(echt + " keeps asking for the whole game: answered once every " +
               std::to_string(StandAbstandMs / 1000) + " s at most");
    }
}

void Netzspiel::Nachher() {
    if (rolle_ == Rolle::Gastgeber) {
        // Seats come first, so that calls recorded by a change of player can go out in the same
        // step.
        SitzePflegen();
        // Every settled point goes out, and every moment that waits for a press.
        if (spiel_.Ruhig() || spiel_.Vertretung() || spiel_.Sichtbar(Fenster::fmSieg) ||
            stapel_.size() > 4000 ||
            (schrittAbstand_ > 0 && jetzt_ - letzterSchritt_ >= schrittAbstand_))
            Abschicken();
        if (standFaellig_ && raumBereit_) StandSchicken();
        StaendeSchicken();
    } else if (rolle_ == Rolle::Gast && allein_) {
        SitzePflegen();
    }
}

int Netzspiel::SitzVon(const std::string& echt) const {
    // Free seats hold an empty string, so without this test an unknown sender would be taken for
    // the first free seat.
    if (echt.empty()) return -1;
    for (int i = 0; i < 4; ++i)
        if (sitze_[static_cast<std::size_t>(i)] == echt) return i;
    return -1;
}

std::string Netzspiel::Name(int sitz) const {
    return spiel_.Spieler[static_cast<std::size_t>(sitz)].Name;
}

bool Netzspiel::SitzHier(int sitz) const {
    if (sitz < 0 || sitz > 3) return false;
    if (rolle_ == Rolle::Gast) return sitz == eigenerSitz_;
    return sitze_[static_cast<std::size_t>(sitz)].empty();
}

// Tracks three states per seat: anwesend_ is being in the room, abwesend_ means the computer
// stands in, and zurueck_ means the player is back and waits for his seat. The flags are only set
// here; SitzePflegen changes the seat itself when the engine allows it.
void Netzspiel::GastAnwesenheit(const std::string& echt, bool da) {
    const int sitz = SitzVon(echt);
    if (sitz < 0) {
        if (da && echt != verbindung_.Adresse())
            Fallen("a stranger in the room: " + (echt.empty() ? std::string("?") : echt));
        return;
    }
    const auto s = static_cast<std::size_t>(sitz);
    // Only a change counts, so repeated presence reports bring neither a second hint nor another
    // whole game.
    if (da == anwesend_[s]) return;
    anwesend_[s] = da;
    gehoert_[s] = jetzt_;
    if (da) {
        // A player who comes gets the game, alone.
        bittsteller_[s].faellig = true;
        if (abwesend_[s]) {
            zurueck_[s] = true;
            Hinweis(Formatiert(Uebersetzt("{name} ist wieder da und spielt ab dem nächsten Zug "
                                          "wieder selbst."),
                               {{"name", Name(sitz)}}));
        }
    } else if (!abwesend_[s] && spiel_.Spielmodus_ == Spielmodus::Spiel) {
        abwesend_[s] = true;
        zurueck_[s] = false;
        Hinweis(Formatiert(Uebersetzt("{name} ist nicht mehr im Spiel. Der Computer spielt für "
                                      "{name}, bis er zurückkommt."),
                           {{"name", Name(sitz)}}));
    }
}

// Brings each remote seat's type into line with the presence flags. SitzWechseln may refuse, and
// then the flags stay as they are and the next call tries again, so this can be run as often as
// wanted.
void Netzspiel::SitzePflegen() {
    if (spiel_.Spielmodus_ != Spielmodus::Spiel) return;
    for (int i = 0; i < spiel_.SpielerZahl && i < 4; ++i) {
        const auto s = static_cast<std::size_t>(i);
        const bool fern =
            rolle_ == Rolle::Gastgeber ? !sitze_[s].empty() : (allein_ && i != eigenerSitz_);
        if (!fern) continue;
        const char typ = spiel_.Spieler[s].Typ;
        if (zurueck_[s] && !abwesend_[s]) zurueck_[s] = false;
        if (zurueck_[s] && typ == TypComputer) {
            if (spiel_.SitzWechseln(i, TypMensch)) {
                abwesend_[s] = zurueck_[s] = false;
                spiel_.Ruhepunkt();
            }
        } else if (zurueck_[s] && typ == TypMensch) {
            // The player came back before the computer had taken over, so there is no seat to
            // change and clearing both flags is enough.
            abwesend_[s] = zurueck_[s] = false;
        } else if (abwesend_[s] && typ == TypMensch) {
            if (spiel_.SitzWechseln(i, TypComputer)) {
                spiel_.Ruhepunkt();
            } else if (spiel_.aktSpieler == i) {
                // Gone in the middle of a move: the computer finishes it for them.
                if (const auto a = spiel_.Vertretung()) {
                    spiel_.Ausfuehren(*a);
                    spiel_.Ruhepunkt();
                }
            }
        } else if (sitzeDenSpielern_ && rolle_ == Rolle::Gastgeber && anwesend_[s] &&
                   !abwesend_[s] && typ == TypComputer) {
            // The start-order roll was the computer's; from then on the player
            // plays his own seat once he is in the room.
            if (spiel_.SitzWechseln(i, TypMensch)) spiel_.Ruhepunkt();
        }
    }
}

void Netzspiel::Druecken(const Aufruf& a, std::optional<bool> antwort) {
    // The answer is laid ready before the call runs, for the question the press may ask. Clearing
    // it afterwards keeps an unused answer from meeting a later question.
    if (antwort) spiel_.antworten.assign(1, *antwort);
    spiel_.Ausfuehren(a);
    spiel_.antworten.clear();
    spiel_.Ruhepunkt();
    Nachher();
}

void Netzspiel::Eingabe(const Aufruf& a, std::optional<bool> antwort) {
    if (!IstEingabe(a)) return;
    if (SpieltSelbst()) {
        Druecken(a, antwort);
        return;
    }
    // A guest out of step would press on a game the host no longer has, so the press is dropped.
    if (!synchron_ || !raumBereit_) return;
    Nachricht n{Nachricht::Typ::Eingabe};
    n.nr = nr_;
    n.sitz = eigenerSitz_;
    n.eingabe = a;
    n.antwort = antwort;
    Schicken(n);
    gesendetFuer_ = nr_;
    gesendetUm_ = jetzt_;
    // Keeps the time of the first sending: a repeat does not shorten the measured round trip,
    // which ends when a step with a press arrives.
    if (!eingabeUm_) eingabeUm_ = jetzt_;
}

// Decides from the given state alone and changes nothing. An empty result leaves the press to run
// here, Senden passes it to the host, and Abgewiesen refuses it, with a reason where there is one
// to show.
Druckweg Netzspiel::Weg(const Aufruf& a, const Spiel& spiel, const Drucklage& lage) {
    using Art = Druckweg::Art;
    using Grund = Druckweg::Grund;
    if (lage.rolle == Rolle::Keine || lage.beendet) return {};
    // A player's machine follows the host's game (not once it plays on alone).
    const bool folgt = lage.rolle == Rolle::Gast && !lage.allein;
    if (a.art == Aufruf::Art::Tempo) {
        // The host's speed is the game's, and travels.
        if (folgt) return {Art::Abgewiesen, Grund::Tempo};
        return {};
    }
    if (!IstEingabe(a)) return {};
    const bool imSpiel = spiel.Spielmodus_ == Spielmodus::Spiel && spiel.AktiverGueltig();
    // May be out of range when no valid player is active; it is used as an index only behind
    // imSpiel.
    const auto akt = static_cast<std::size_t>(spiel.aktSpieler);
    if (imSpiel && !lage.hier[akt] && spiel.Spieler[akt].Typ == TypMensch &&
        (folgt || lage.wartetAufNetz))
        return {Art::Abgewiesen, Grund::AndererComputer};
    // The host's own press runs here and goes out as a call.
    if (!folgt) return {};
    if (!imSpiel) return {Art::Abgewiesen, Grund::Keiner};
    if (!lage.synchron) return {Art::Abgewiesen, Grund::Abgleich};
    // One press per wait: the first is still on its way, so another is refused without a reason.
    if (lage.gesendet) return {Art::Abgewiesen, Grund::Keiner};
    // The question this press asks is this player's: asked here, the answer travels with it.
    const bool fragen =
        a.art == Aufruf::Art::Klick && spiel.FragtSelbstRauswurf(static_cast<int>(a.wert));
    return {Art::Senden, Grund::Keiner, fragen};
}

Druckweg Netzspiel::Weg(const Aufruf& a) const {
    Drucklage lage{.rolle = rolle_,
                   .allein = allein_,
                   .beendet = beendet_,
                   .synchron = synchron_,
                   .gesendet = EingabeGesendet(),
                   .wartetAufNetz = WartetAufNetz()};
    for (int i = 0; i < 4; ++i) lage.hier[static_cast<std::size_t>(i)] = SitzHier(i);
    return Weg(a, spiel_, lage);
}

std::optional<bool> Netzspiel::Antwort() const {
    // During a replay nobody here is asked; nachspielen_ is set by Takt and Halten for as long as
    // calls may be replayed. Otherwise the empty result leaves the question open.
    if (nachspielen_) return false;
    return std::nullopt;
}

bool Netzspiel::AmZugHier() const {
    return beendet_ || spiel_.Spielmodus_ != Spielmodus::Spiel || !spiel_.AktiverGueltig() ||
           SitzHier(spiel_.aktSpieler);
}

// Unlike AmZugHier, the end of the network game does not make this true by itself.
bool Netzspiel::MeldungHier() const {
    return spiel_.Spielmodus_ != Spielmodus::Spiel || !spiel_.AktiverGueltig() ||
           SitzHier(spiel_.aktSpieler);
}

void Netzspiel::FernsitzeMerken() {
    if (rolle_ == Rolle::Keine || spiel_.Spielmodus_ != Spielmodus::Spiel) return;
    std::array<bool, 4> fern{};
    for (int i = 0; i < spiel_.SpielerZahl && i < 4; ++i)
        fern[static_cast<std::size_t>(i)] = !SitzHier(i);
    // Without a change no new point is kept, so frequent calls cost little.
    if (fern == spiel_.SitzeFern()) return;
    spiel_.SitzeFernSetzen(fern);
    spiel_.Ruhepunkt();
}

// Gives the seats marked as remote to the computer, for a game that goes on without the network.
// The marks are removed only when every change succeeded; if one was refused they stay, and a
// later call can finish the rest.
void FernsitzeAbgeben(Spiel& spiel) {
    if (spiel.Spielmodus_ != Spielmodus::Spiel ||
        std::ranges::none_of(spiel.SitzeFern(), [](bool b) { return b; }))
        return;
    bool fertig = true;
    for (int i = 0; i < spiel.SpielerZahl && i < 4; ++i) {
        const auto s = static_cast<std::size_t>(i);
        if (!spiel.SitzeFern()[s] || spiel.Spieler[s].Typ != TypMensch) continue;
        if (spiel.SitzWechseln(i, TypComputer))
            spiel.Ruhepunkt();
        else
            fertig = false;
    }
    if (fertig) {
        spiel.SitzeFernSetzen({});
        spiel.Ruhepunkt();
    }
}

bool Netzspiel::WartetAufNetz() const {
    // A guest that follows waits for the host in every case, even on its own turn, since its
    // presses also come back as steps.
    if (rolle_ == Rolle::Gast) return !allein_;
    if (rolle_ != Rolle::Gastgeber || !spiel_.AktiverGueltig()) return false;
    const auto s = static_cast<std::size_t>(spiel_.aktSpieler);
    // Waiting means a press is all the game can go on with (not a die that rolls).
    return !sitze_[s].empty() && spiel_.Spieler[s].Typ == TypMensch && !abwesend_[s] &&
           spiel_.Vertretung().has_value();
}

void Netzspiel::Halten(bool an) {
    halten_ = an;
    if (an) return;
    // Held messages are replayed in order of arrival, possibly outside a Takt, so questions have
    // to be answered here in the same way as there.
    const Solange nachspiel(nachspielen_, !SpieltSelbst());
    for (std::size_t i = 0; i < eingang_.size() && !halten_; ++i) {
        // Moved out before it is handled, because a reference into the vector would not survive if
        // the queue grew meanwhile.
        const Eingang e = std::move(eingang_[i]);
        Empfangen(e.raum, e.nick, e.text);
    }
    eingang_.clear();
}

void Netzspiel::Empfangen(const std::string& raum, const std::string& nick,
                          const std::string& text) {
    if (raum != raum_) return;
    if (halten_) {
        // Bounded: a flood waits no better than it is read.
        if (eingang_.size() < 4 * FlutGrenze) eingang_.push_back({raum, nick, text});
        return;
    }
    const auto e = echt_.find(nick);
    const std::string echt = e == echt_.end() ? std::string() : e->second;
    auto gelesen = NachrichtLesen(text);
    if (const std::string* warum = std::get_if<std::string>(&gelesen)) {
        Fallen("from " + (echt.empty() ? nick : echt) + ": " + *warum);
        return;
    }
    // A player's flood is cut off before it costs more than reading; the host
    // sends a step for every settled point, many a second when computers play.
    if (rolle_ == Rolle::Gastgeber || echt.empty() || echt != gastgeber_) {
        auto& [sekunde, anzahl] = flut_[nick];
        // Counted per nick and whole second: messages at 5200 and 5900 ms share second 5, and one
        // at 6001 starts a new count.
        if (jetzt_ / 1000 != sekunde) {
            sekunde = jetzt_ / 1000;
            anzahl = 0;
        }
        if (++anzahl > FlutGrenze) {
            Fallen("flood from " + (echt.empty() ? nick : echt));
            return;
        }
    }
    const Nachricht& n = std::get<Nachricht>(gelesen);
    if (rolle_ == Rolle::Gastgeber) {
        AlsGastgeber(nick, echt, n);
    } else if (rolle_ == Rolle::Gast) {
        if (echt.empty() || echt != gastgeber_) {
            // The other players' presses and pulses pass by; the host's part is the host's.
            const auto typ = std::get<Nachricht>(gelesen).typ;
            if (typ == Nachricht::Typ::Stand || typ == Nachricht::Typ::Schritt ||
                typ == Nachricht::Typ::Ende)
                Fallen("not from the host: " + (echt.empty() ? nick : echt));
            return;
        }
        // Any readable message from the host proves it is there, not only a pulse, and it also
        // cancels a reported departure.
        gastgeberGehoert_ = jetzt_;
        gastgeberWeg_.reset();
        AlsGast(n);
    }
}

void Netzspiel::AlsGastgeber(const std::string& nick, const std::string& echt, const Nachricht& n) {
    using enum Nachricht::Typ;
    const int sitz = SitzVon(echt);
    if (sitz < 0) {
        Fallen("a message from a stranger: " + (echt.empty() ? std::string("?") : echt));
        return;
    }
    const auto s = static_cast<std::size_t>(sitz);
    gehoert_[s] = jetzt_;
    // A message from a seat counted as gone, for instance after a silence, brings the player back.
    // The nick is noted first, so the copy that falls due has somewhere to go.
    if (!anwesend_[s]) {
        bittsteller_[s].nick = nick;
        GastAnwesenheit(echt, true);
    }
    switch (n.typ) {
    case Bitte: Gebeten(sitz, nick, echt); break;
    case Puls: break;
    case Eingabe: {
        // Only the seat's own player, only on its turn, only at a settled point
        // of the step the player saw.
        const char* warum = nullptr;
        if (n.sitz != sitz)
            warum = "for another seat";
        else if (spiel_.aktSpieler != sitz || spiel_.Spieler[s].Typ != TypMensch || abwesend_[s])
            warum = "out of turn";
        else if (n.nr < wartetSeit_ || n.nr > nr_)
            warum = "for an old step";
        else if (!spiel_.Vertretung())
            warum = "while the game moves";
        if (warum) {
            Fallen("input from " + echt + " " + warum);
            return;
        }
        // What ran since (a blinking) goes out first, so every machine runs
        // the press after it.
        Abschicken();
        // The wait this press answers is over: a second press for it (sent
        // again while the game moves) is old.
        wartetSeit_ = nr_ + 1;
        // Lets the next waiting step count as a new wait with its own number. With nr_ at 13 the
        // line above sets 14, so a second press for 13 is refused; if step 15 is the next to wait,
        // wartetSeit_ becomes 15.
        wartete_ = false;
        // A question the press asks is the player's, answered with it; a
        // press sent without an answer meant its move.
        Druecken(n.eingabe, n.antwort.value_or(true));
        break;
    }
    default: Fallen("a host's message from " + echt); break;
    }
}

// ---- a player's machine ----------------------------------------------------

void Netzspiel::AlsGast(const Nachricht& n) {
    using enum Nachricht::Typ;
    if (allein_ || beendet_) return;
    switch (n.typ) {
    case Stand: {
        // In step, a copy that is not newer would set the game back, so it is refused. Out of step
        // any number is taken, because the host's numbering decides.
        if (synchron_ && n.nr <= nr_) {
            Fallen("an old copy of the host's game, of step " + std::to_string(n.nr));
            return;
        }
        // Tried out on an engine of its own first, so a copy that fails leaves the running game
        // untouched.
        if (const auto warum = StandPruefen(n)) {
            Fallen("refused the host's game: " + *warum);
            return;
        }
        // The clock has to stand at the kept point before loading and replaying; the Uhr calls in
        // the list move it on from there.
        if (plattform_.uhrSetzen) plattform_.uhrSetzen(n.uhr);
        if (const auto f = spiel_.Laden(n.stand)) {
            Fallen("the host's game cannot be loaded: " + f->warum);
            return;
        }
        Nachspielen(spiel_, n.aufrufe, plattform_.uhrSetzen);
        sitze_ = n.sitze;
        eigenerSitz_ = SitzVon(verbindung_.Adresse());
        nr_ = n.nr;
        synchron_ = true;
        gesendetFuer_ = -1;
        if (!Vergleichen(n.pruefwert)) Fallen("the loaded game differs from the host's");
        break;
    }
    case Schritt: {
        if (!synchron_) return;
        // Steps build on one another: after 7 only 8 can be replayed, and a 9 shows that 8 was
        // lost. Leaving synchron_ makes Takt ask for the whole game.
        if (n.nr != nr_ + 1) {
            Fallen("a step out of order");
            synchron_ = false;
            ++abgleiche_;
            return;
        }
        Nachspielen(spiel_, n.aufrufe, plattform_.uhrSetzen);
        nr_ = n.nr;
        if (eingabeUm_ && std::ranges::any_of(n.aufrufe, IstEingabe)) {
            if (laufzeiten_.size() < 100000) laufzeiten_.push_back(jetzt_ - *eingabeUm_);
            eingabeUm_.reset();
        }
        if (!Vergleichen(n.pruefwert)) {
            Fallen("step " + std::to_string(nr_) + " differs from the host's");
            synchron_ = false;
            ++abgleiche_;
        }
        break;
    }
    case Ende:
        beendet_ = true;
        Hinweis(Uebersetzt("Der Gastgeber hat das Spiel im Netz beendet."));
        break;
    case Puls:
        // Sent after every step before it: a player behind it lost one.
        if (synchron_ && n.nr > nr_) {
            Fallen("behind the host's step " + std::to_string(n.nr));
            synchron_ = false;
            ++abgleiche_;
        }
        break;
    default: Fallen("a player's message from the host"); break;
    }
}

bool Netzspiel::Vergleichen(std::uint64_t pruefwert) {
    const std::uint64_t p = spiel_.Pruefwert();
    // Files the fingerprint under nr_, so callers must set nr_ to the replayed step first.
    SchrittNotieren(nr_, p);
    return p == pruefwert;
}

std::optional<std::string> Netzspiel::StandPruefen(const Nachricht& n) const {
    // An engine of its own, started as the program starts one.
    auto ui = std::make_unique<KopflosOberflaeche>();
    // Declared after ui and therefore destroyed before it, which matters because the engine works
    // on that surface.
    auto probe = std::make_unique<Spiel>(*ui);
    ui->Verbinden(*probe);
    probe->FormCreate(false);
    ui->ZeitSetzen(n.uhr);
    if (const auto f = probe->Laden(n.stand)) return "it cannot be loaded: " + f->warum;
    // Replays the calls against the trial surface's own clock, so the real one does not move
    // during the test.
    Nachspielen(*probe, n.aufrufe, [&ui](std::int64_t sekunden) { ui->ZeitSetzen(sekunden); });
    const std::uint64_t p = probe->Pruefwert();
    if (p != n.pruefwert)
        return "its fingerprint is " + PruefwertText(p) + ", not the " +
               PruefwertText(n.pruefwert) + " its step " + std::to_string(n.nr) + " carries";
    return std::nullopt;
}

// Ends the following for good: from here AlsGast ignores what the host sends. Every seat but this
// player's own is marked absent, the host's too, and SitzePflegen hands them to the computer, now
// or as soon as the engine allows.
void Netzspiel::AlleinWeiter() {
    allein_ = true;
    for (int i = 0; i < 4; ++i)
        if (i != eigenerSitz_) abwesend_[static_cast<std::size_t>(i)] = true;
    if (plattform_.zeitgeberFortsetzen) plattform_.zeitgeberFortsetzen();
    Hinweis(Uebersetzt("Der Gastgeber ist nicht mehr da. Das Spiel geht hier weiter; der "
                       "Computer spielt für die anderen."));
    SitzePflegen();
}

void Netzspiel::Takt(std::int64_t jetztMs) {
    // Set before Verarbeiten, because the handlers date everything they note by it.
    jetzt_ = jetztMs;
    // What the host's calls ask here is answered by them.
    const Solange nachspiel(nachspielen_, !SpieltSelbst());
    verbindung_.Verarbeiten();
    if (netz_ == Netz::Getrennt && neuversuch_ && jetzt_ >= *neuversuch_ && !getrenntGewollt_) {
        neuversuch_.reset();
        netz_ = Netz::Verbindet;
        verbindung_.Verbinden(konto_);
    }
    if (netz_ != Netz::Verbunden || !raumBereit_) return;
    if (jetzt_ - letzterPuls_ >= PulsMs) {
        letzterPuls_ = jetzt_;
        Nachricht puls{Nachricht::Typ::Puls};
        // The pulse carries the last step number, so a guest that lost the final step before a
        // quiet spell still notices. It also keeps the sender from being taken for silent.
        puls.nr = nr_;
        Schicken(puls);
    }
    if (halten_) {
        // Time spent inside a call is no one's silence.
        gehoert_.fill(jetzt_);
        gastgeberGehoert_ = jetzt_;
        // An earlier departure is moved up to now as well; otherwise a long hold could use up the
        // host's whole grace period.
        if (gastgeberWeg_) gastgeberWeg_ = jetzt_;
        return;
    }
    if (rolle_ == Rolle::Gastgeber) {
        for (std::size_t s = 0; s < 4; ++s)
            if (anwesend_[s] && jetzt_ - gehoert_[s] > StilleMs) {
                Fallen("silent: " + sitze_[s]);
                // Clears anwesend_, so one silence is reported once, and the player's next message
                // counts as a return.
                GastAnwesenheit(sitze_[s], false);
            }
        // A whole game can stay due when no copy could be built or the interval had not passed, so
        // it is tried again at every turn.
        if (standFaellig_ || StandFaellig()) Nachher();
        return;
    }
    if (rolle_ != Rolle::Gast || allein_ || beendet_) return;
    const bool weg = (gastgeberWeg_ && jetzt_ - *gastgeberWeg_ > gastgeberFrist_) ||
                     jetzt_ - gastgeberGehoert_ > gastgeberFrist_;
    // Only a guest in step holds a complete game to go on with. One out of step keeps asking
    // below, at intervals of more than 3 s.
    if (weg && synchron_) {
        AlleinWeiter();
        return;
    }
    if (!synchron_ && jetzt_ - bitteGesendet_ > 3000) {
        bitteGesendet_ = jetzt_;
        Nachricht n{Nachricht::Typ::Bitte};
        n.nr = nr_;
        Schicken(n);
    }
}

} // namespace weidefehde::netz
