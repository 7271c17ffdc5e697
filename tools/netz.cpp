/*
 * Carries out the script's `netz` lines by driving one network session in real time, measured on
 * the steady clock. Zeile checks the words of a line, calls the session and, where an answer has
 * to come from outside, hands a condition to Warten, which keeps the session ticking until it
 * holds or time runs out. Spielen is the longer loop that moves the game as well, sharing its
 * virtual clock with the driver's surface. Bad words and failed steps end a line by throwing
 * SkriptFehler. Account and room service are only stored when set, so those lines must precede the
 * ones that connect and open a room.
 */
#include "netz.h"

#include "skript.h"

#include <poll.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <fstream>
#include <functional>

namespace weidefehde::sim {

namespace {

// The whole word must be a number: from_chars takes no leading blank or plus sign, and stopping
// early counts as an error, so "12x" is refused. Both bounds are allowed values; a number too
// large for 64 bits fails through ec.
std::int64_t Zahl(const std::string& wort, std::int64_t min, std::int64_t max,
                  std::string_view was) {
    std::int64_t wert = 0;
    const auto [ende, ec] = std::from_chars(wort.data(), wort.data() + wort.size(), wert);
    if (ec != std::errc{} || ende != wort.data() + wort.size() || wert < min || wert > max)
        throw SkriptFehler{std::string(was) + " must be an integer in " + std::to_string(min) +
                           ".." + std::to_string(max) + ", not " + Zitat(wort)};
    return wert;
}

// n leaves out "netz" and the command itself: `netz server HOST PORT` has four words and passes
// with n = 2. Call it before reading w[2] or beyond; w[1] must already be known to exist.
void Anzahl(const std::vector<std::string>& w, std::size_t n) {
    if (w.size() != n + 2)
        throw SkriptFehler{"'netz " + w[1] + "' takes " + std::to_string(n) + " argument(s)"};
}

} // namespace

// The callbacks hold `this`, so the object must stay at its address while the session lives.
// Members are built in the order of their declaration: spiel_ and ui_ are ready before sitzung_,
// but protokoll_ comes after it, so the callback that fills it must not run during the session's
// construction.
NetzLauf::NetzLauf(Spiel& spiel, KopflosOberflaeche& ui)
    : spiel_(spiel), ui_(ui),
      sitzung_(spiel, netz::Plattform{
                          [this](std::int64_t s) { ui_.ZeitSetzen(s); },
                          [this] {
                              // The callback does not say which timer changed, so each of them is
                              // reported.
                              for (int z = 0; z < ZeitgeberAnzahl; ++z)
                                  ui_.ZeitgeberGeaendert(static_cast<Zeitgeber>(z));
                          },
                          [this](const std::string& text) {
                              ui_.meldungen.push_back({std::string(AnwendungsTitel), text, false});
                          },
                          [this](const std::string& text) {
                              // The first 1000 entries are kept and later ones dropped, which
                              // bounds the memory and the size of a snapshot.
                              if (protokoll_.size() < 1000) protokoll_.push_back(text);
                          }}) {}

// Only differences between two results mean anything; setting the system's time does not disturb
// them.
std::int64_t NetzLauf::Jetzt() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Returns the same way whether the condition held or the time ran out, so a caller that cares must
// test again. The session ticks before the first test, so even ms = 0 gives it one round.
void NetzLauf::Warten(std::int64_t ms, const std::function<bool()>& fertig) {
    const std::int64_t ende = Jetzt() + ms;
    for (;;) {
        sitzung_.Takt(Jetzt());
        if (fertig()) return;
        const std::int64_t rest = ende - Jetzt();
        if (rest <= 0) return;
        // Capped at TaktMs so that the session keeps ticking while the server is silent.
        Horchen(static_cast<int>(std::min<std::int64_t>(rest, netz::Verbindung::TaktMs)));
    }
}

// The result of poll is not needed: data, a timeout or a signal just end the wait, and the
// caller's loop goes round again. ms must not be negative, since poll would then wait without
// limit; Warten returns before that.
void NetzLauf::Horchen(int ms) {
    pollfd p{sitzung_.verbindung().Socket(), POLLIN, 0};
    // Without a socket (connecting, or waiting to try again) a short nap instead.
    if (p.fd >= 0)
        poll(&p, 1, ms);
    else
        poll(nullptr, 0, std::min(ms, 20));
}

// Ends at the deadline, when the session has ended or when the victory window shows, without
// telling the caller which. faktor 0 means no pacing.
void NetzLauf::Spielen(std::int64_t ms, std::int64_t faktor) {
    const std::int64_t beginn = Jetzt();
    const std::int64_t ende = beginn + ms;
    const std::int64_t virtuell = ui_.JetztMs();
    std::int64_t takt = -1000;
    // Starts as false so that the first round ticks the session whatever takt holds.
    bool arbeit = false;
    for (;;) {
        const std::int64_t jetzt = Jetzt();
        if (jetzt >= ende || sitzung_.Beendet()) return;
        // The network is read every round while there is nothing to do, and
        // every few milliseconds while the game runs ahead.
        if (!arbeit || jetzt - takt >= 5) {
            takt = jetzt;
            sitzung_.Takt(jetzt);
        }
        if (spiel_.Sichtbar(Fenster::fmSieg)) {
            if (sitzung_.rolle() == netz::Netzspiel::Rolle::Gastgeber) sitzung_.Beenden();
            return;
        }
        arbeit = false;
        // The order counts: aktSpieler is used as a seat only after AktiverGueltig has held.
        const bool hier = spiel_.AktiverGueltig() && sitzung_.SitzHier(spiel_.aktSpieler) &&
                          spiel_.Vertretung().has_value();
        if (sitzung_.SpieltSelbst()) {
            if (spiel_.Spielmodus_ == Spielmodus::Vorbereiten && spiel_.anzeige.bsWuerfeln &&
                !spiel_.Sichtbar(Fenster::fmSpielerfarbe)) {
                // The start-order roll comes before a game a player can join:
                // the host rolls it for everyone.
                spiel_.bsWuerfelnClick();
                spiel_.Ruhepunkt();
                arbeit = true;
            } else if (hier) {
                // The humans at this machine: the driver presses as the computer would.
                if (const auto a = spiel_.Vertretung()) {
                    sitzung_.Eingabe(*a);
                    arbeit = true;
                }
            } else if (!sitzung_.WartetAufNetz()) {
                // With a factor the game's clock runs that many times as fast as
                // the real one; without, it jumps to the next timer.
                const std::int64_t frei =
                    faktor > 0 ? virtuell + (jetzt - beginn) * faktor - ui_.JetztMs() : 1000;
                // With faktor 10, 50 ms after the start and 300 ms of virtual time played, frei is
                // 10 * 50 - 300 = 200. At zero or below the game is ahead of its pace, so arbeit
                // stays false and the round ends in a wait.
                if (frei > 0) {
                    // A step asks for at most 1000 ms, so that the deadline and the network get
                    // their turn. What it leaves uncovered is still owed next round, because frei
                    // is worked out anew from the surface's clock.
                    ui_.Warte(std::min<std::int64_t>(frei, 1000), 1);
                    sitzung_.Nachher();
                    arbeit = true;
                }
            }
        } else if (hier && sitzung_.Synchron() && !sitzung_.EingabeGesendet()) {
            // EingabeGesendet keeps the same press from being sent again in the following rounds.
            // arbeit stays false here, so the press goes out below before the wait.
            if (const auto a = spiel_.Vertretung()) sitzung_.Eingabe(*a);
        }
        if (!arbeit) {
            // What was just sent goes out before the wait.
            sitzung_.verbindung().Verarbeiten();
            Horchen(netz::Verbindung::TaktMs);
        }
    }
}

// Each branch checks the number of words before it reads its arguments. Only `sende` and `roh` use
// rest, because splitting into words would lose the blanks inside TEXT.
void NetzLauf::Zeile(const std::vector<std::string>& w, std::string_view rest) {
    using Rolle = netz::Netzspiel::Rolle;
    if (w.size() < 2) throw SkriptFehler{"'netz' needs a command"};
    const std::string& b = w[1];
    if (b == "konto") {
        Anzahl(w, 2);
        if (!netz::IstAdresse(w[2])) throw SkriptFehler{"not an XMPP address: " + Zitat(w[2])};
        // The password comes from a file, never from the script or the command line.
        std::ifstream datei(w[3]);
        std::string passwort;
        // An empty file is an error, but an empty first line is read as an empty password.
        if (!datei || !std::getline(datei, passwort))
            throw SkriptFehler{"cannot read the password file " + Zitat(w[3])};
        // Stored only after the file was read, so a failed line leaves the earlier account in
        // place.
        konto_.jid = w[2];
        konto_.passwort = passwort;
    } else if (b == "server") {
        Anzahl(w, 2);
        konto_.server = w[2];
        konto_.port = static_cast<unsigned short>(Zahl(w[3], 1, 65535, "port"));
    } else if (b == "ca") {
        Anzahl(w, 1);
        if (!std::ifstream(w[2])) throw SkriptFehler{"cannot read " + Zitat(w[2])};
        konto_.ca = w[2];
    } else if (b == "raumdienst") {
        Anzahl(w, 1);
        dienst_ = w[2];
    } else if (b == "gastgeberfrist") {
        Anzahl(w, 1);
        sitzung_.GastgeberFristSetzen(Zahl(w[2], 1000, 600000, "milliseconds"));
    } else if (b == "verbinde") {
        Anzahl(w, 0);
        if (konto_.jid.empty()) throw SkriptFehler{"'netz verbinde' needs 'netz konto' first"};
        sitzung_.Verbinden(konto_, Jetzt());
        // Waits for the state to leave Verbindet, which covers success and failure alike; the test
        // below tells them apart.
        Warten(20000, [&] { return sitzung_.netz() != netz::Netzspiel::Netz::Verbindet; });
        if (sitzung_.netz() != netz::Netzspiel::Netz::Verbunden)
            throw SkriptFehler{"cannot connect as " + konto_.jid + ": " +
                               (sitzung_.LetzterGrund().empty() ? std::string("no answer")
                                                                : sitzung_.LetzterGrund())};
    } else if (b == "eroeffne") {
        Anzahl(w, 0);
        if (sitzung_.rolle() != Rolle::Keine)
            throw SkriptFehler{"this machine is in a game already"};
        sitzung_.Eroeffnen(dienst_);
        Warten(15000, [&] { return sitzung_.RaumBereit() || !sitzung_.LetzterGrund().empty(); });
        if (!sitzung_.RaumBereit())
            throw SkriptFehler{"cannot open a room: " + sitzung_.LetzterGrund()};
    } else if (b == "lade") {
        Anzahl(w, 2);
        // Seats are 1..4 in the script and 0..3 in the session: "3" becomes 2.
        const int sitz = static_cast<int>(Zahl(w[2], 1, 4, "seat")) - 1;
        if (!sitzung_.Einladen(sitz, w[3]))
            throw SkriptFehler{"cannot invite " + Zitat(w[3]) + " (host a room first)"};
        sitzung_.verbindung().Verarbeiten();
    } else if (b == "warte-gaeste") {
        Anzahl(w, 1);
        const std::int64_t ms = Zahl(w[2], 0, 600000, "milliseconds");
        // An empty entry is a seat without an invited player and is passed over, so with nobody
        // invited the condition holds at once.
        auto alle = [&] {
            for (int i = 0; i < 4; ++i)
                if (!sitzung_.Sitze()[static_cast<std::size_t>(i)].empty() && !sitzung_.Anwesend(i))
                    return false;
            return true;
        };
        Warten(ms, alle);
        if (!alle()) throw SkriptFehler{"not every invited player came"};
    } else if (b == "nimm-an") {
        if (w.size() != 3 && w.size() != 4)
            throw SkriptFehler{"'netz nimm-an' takes 1 or 2 argument(s)"};
        const std::int64_t ms = Zahl(w[2], 0, 600000, "milliseconds");
        if (w.size() == 4) {
            // Only the host it was told: anyone can send an invitation.
            const std::string& von = w[3];
            if (!netz::IstAdresse(von))
                throw SkriptFehler{"not a bare XMPP address: " + Zitat(von)};
            Warten(ms, [&] { return sitzung_.HatEinladung(von); });
            for (const auto& [andere, raum] : sitzung_.Einladungen())
                if (andere != von && protokoll_.size() < 1000)
                    protokoll_.push_back("an invitation not taken, from " + andere);
            if (!sitzung_.EinladungAnnehmen(von))
                throw SkriptFehler{"no invitation came from " + von};
        } else {
            Warten(ms, [&] { return !sitzung_.einladung().empty(); });
            if (!sitzung_.EinladungAnnehmen()) throw SkriptFehler{"no invitation came"};
        }
        // This wait gets the full ms again, so `nimm-an 5000` can take about 10 seconds in all.
        Warten(ms, [&] { return sitzung_.RaumBereit() || !sitzung_.LetzterGrund().empty(); });
        if (!sitzung_.RaumBereit())
            throw SkriptFehler{"cannot enter the game: " + sitzung_.LetzterGrund()};
    } else if (b == "betrete") {
        Anzahl(w, 2);
        const std::int64_t ms = Zahl(w[3], 0, 600000, "milliseconds");
        sitzung_.Betreten(w[2]);
        // Running out of time is no script error here; raumBereit and grund in the snapshot tell
        // the outcome.
        Warten(ms, [&] { return sitzung_.RaumBereit() || !sitzung_.LetzterGrund().empty(); });
    } else if (b == "spiele") {
        if (w.size() != 3 && w.size() != 4)
            throw SkriptFehler{"'netz spiele' takes 1 or 2 argument(s)"};
        // A typed factor starts at 1, which leaves 0 free to mean that none was given.
        Spielen(Zahl(w[2], 0, 3600000, "milliseconds"),
                w.size() == 4 ? Zahl(w[3], 1, 1000000, "factor") : 0);
    } else if (b == "warte") {
        Anzahl(w, 1);
        Warten(Zahl(w[2], 0, 600000, "milliseconds"), [] { return false; });
    } else if (b == "sende" || b == "roh") {
        // TEXT runs to the end of the line.
        std::size_t i = rest.find(b) + b.size();
        while (i < rest.size() && (rest[i] == ' ' || rest[i] == '\t')) ++i;
        // For a rest of "sende  hallo du", i moves from 5 past both blanks to 7, and the text is
        // "hallo du". rest must still contain the command word for this to work.
        const std::string text(rest.substr(i));
        if (b == "sende")
            sitzung_.verbindung().Senden(sitzung_.raum(), text);
        else
            sitzung_.verbindung().RohSenden(text);
        sitzung_.verbindung().Verarbeiten();
    } else if (b == "trenne") {
        Anzahl(w, 0);
        sitzung_.Verlassen();
    } else if (b == "beende") {
        Anzahl(w, 0);
        sitzung_.Beenden();
    } else if (b == "protokoll") {
        if (w.size() == 4 && w[3] != "zeit")
            throw SkriptFehler{"'netz protokoll FILE' takes 'zeit' or nothing after FILE, not " +
                               Zitat(w[3])};
        if (w.size() != 3 && w.size() != 4)
            throw SkriptFehler{"'netz protokoll' takes 1 or 2 argument(s)"};
        std::ofstream datei(w[2], std::ios::trunc);
        const auto& schritte = sitzung_.Schritte();
        const auto& zeiten = sitzung_.SchrittZeiten();
        // The two lists belong together by index: zeiten[i] is the time of schritte[i].
        for (std::size_t i = 0; i < schritte.size(); ++i) {
            datei << schritte[i].first << ' ' << netz::PruefwertText(schritte[i].second);
            if (w.size() == 4) datei << ' ' << zeiten[i];
            datei << '\n';
        }
        // Flushing first brings out errors still hidden in the buffer; a file that could not be
        // opened is caught here too.
        if (!datei.flush()) throw SkriptFehler{"cannot write " + Zitat(w[2])};
    } else {
        throw SkriptFehler{"unknown network command " + Zitat(b)};
    }
}

Json NetzLauf::Zustand() const {
    using Rolle = netz::Netzspiel::Rolle;
    // Both tables are indexed by the enum's numeric value, so a change to the order of Rolle or
    // Netz has to be repeated here.
    static constexpr std::array<std::string_view, 3> rollen{"", "gastgeber", "gast"};
    static constexpr std::array<std::string_view, 3> netze{"getrennt", "verbindet", "verbunden"};
    Json j = Json::object();
    j["rolle"] = rollen[static_cast<std::size_t>(sitzung_.rolle())];
    j["netz"] = netze[static_cast<std::size_t>(sitzung_.netz())];
    j["raum"] = sitzung_.raum();
    j["raumBereit"] = sitzung_.RaumBereit();
    j["nr"] = sitzung_.Nr();
    j["synchron"] = sitzung_.rolle() == Rolle::Gast ? sitzung_.Synchron() : true;
    j["allein"] = sitzung_.Allein();
    j["beendet"] = sitzung_.Beendet();
    j["sitze"] = sitzung_.Sitze();
    Json abwesend = Json::array();
    for (int i = 0; i < 4; ++i) abwesend.push_back(sitzung_.Abwesend(i));
    j["abwesend"] = abwesend;
    j["eigenerSitz"] = sitzung_.EigenerSitz();
    j["abgleiche"] = sitzung_.Abgleiche();
    j["verworfen"] = sitzung_.Verworfen();
    j["grund"] = sitzung_.LetzterGrund();
    j["pruefwert"] = netz::PruefwertText(spiel_.Pruefwert());
    j["protokoll"] = protokoll_;
    // A copy, so that sorting leaves the session's own order alone; "werte" therefore comes out
    // ascending.
    std::vector<std::int64_t> l = sitzung_.Laufzeiten();
    std::ranges::sort(l);
    // With 40 values the median is l[20], the upper of the middle two, and p95 is l[38], since 40
    // * 95 / 100 = 38. That index stays below the size for any list that is not empty; an empty
    // one gives null.
    j["laufzeit"] = l.empty() ? Json(nullptr)
                              : Json{{"anzahl", l.size()},
                                     {"median", l[l.size() / 2]},
                                     {"p95", l[l.size() * 95 / 100]},
                                     {"max", l.back()},
                                     // Every one, for figures over several games.
                                     {"werte", l}};
    j["gesendet"] = sitzung_.verbindung().gesendet;
    j["empfangen"] = sitzung_.verbindung().empfangen;
    return j;
}

} // namespace weidefehde::sim
