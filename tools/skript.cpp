/*
 * Runs a script against one headless game. `SkriptAusfuehren` fetches each line with `ZeileLesen`
 * and hands it to an `Interpreter`, which splits it into words, checks them and calls the matching
 * method of the game or the platform. After a command it also looks for problems that those two
 * have merely noted. A refusal travels as a thrown `SkriptFehler` back to the loop, which reports
 * the line's number and stops with status 2. Effects of earlier lines stay, as nothing is rolled
 * back.
 */
#include "skript.h"

#include "kopflos.h"
#include "netz.h"
#include "schnappschuss.h"
#include "spiel.h"
#include "start.h"
#include "typen.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <istream>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace weidefehde::sim {

// The limit counts characters, not bytes, and an escaped byte counts as one although it prints as
// four. A word of 41 letters shows its first 40, then the closing quote and " (cut, 41 bytes)".
std::string Zitat(std::string_view wort) {
    std::string aus = "'";
    std::size_t zeichen = 0;
    std::size_t i = 0;
    while (i < wort.size() && zeichen < ZitatZeichen) {
        const auto c = static_cast<unsigned char>(wort[i]);
        // ASCII needs no lookup. For the rest, length 0 marks a byte that starts no valid
        // character and is escaped below.
        const std::size_t n = c < 0x80 ? 1 : Utf8Laenge(wort.substr(i));
        // Control bytes and stray bytes would reach the terminal as they are; a
        // byte-order mark out of place would be invisible.
        if (c < 0x20 || c == 0x7F || n == 0 || wort.substr(i).starts_with(Bom)) {
            static constexpr char hex[] = "0123456789abcdef";
            // High half first, then the low one: byte 0x1B becomes \x1b. Only one byte is
            // consumed, so the scan goes on right behind it.
            aus += "\\x";
            aus += hex[c >> 4];
            aus += hex[c & 0xF];
            i += 1;
        } else {
            aus.append(wort, i, n);
            i += n;
        }
        ++zeichen;
    }
    aus += '\'';
    if (i < wort.size()) aus += " (cut, " + std::to_string(wort.size()) + " bytes)";
    return aus;
}

// Works on the stream's buffer directly, so the stream's own state flags are not set at the end of
// the input; callers must go by the returned value. After `ZuLang` the rest of the line is still
// unread, and a further call would take it for a new line.
Lesen ZeileLesen(std::istream& ein, std::string& zeile) {
    zeile.clear();
    std::streambuf* puffer = ein.rdbuf();
    auto fehler = [&] {
        zeile = errno ? std::strerror(errno) : "read error";
        return Lesen::Fehler;
    };
    if (!puffer) return fehler();
    // Cleared so that a value left by some earlier call is not reported as the reason for a
    // failure here.
    errno = 0;
    try {
        for (;;) {
            const int c = puffer->sbumpc();
            if (c == std::char_traits<char>::eof()) {
                // The standard input reports its read errors only to stdio.
                if (puffer == std::cin.rdbuf() && std::ferror(stdin)) return fehler();
                // A last line without a newline still counts: "a\nb" gives "a", then "b", then
                // `Ende`. An empty line in between is a `Zeile` with empty text.
                return zeile.empty() ? Lesen::Ende : Lesen::Zeile;
            }
            if (c == '\n') return Lesen::Zeile;
            // Tested after the newline, so a line of exactly `ZeileHoechstens` bytes is accepted
            // and only one more byte makes it too long.
            if (zeile.size() == ZeileHoechstens) return Lesen::ZuLang;
            zeile += static_cast<char>(c);
        }
    } catch (const std::exception&) {
        // A file stream throws when the read itself fails (a folder, an I/O error).
        return fehler();
    }
}

namespace {

// A kept game as the program reads it: a regular file only (a FIFO would wait for
// a writer, a device read for ever), at most one byte beyond the limit.
std::string SpielstandLesen(const std::string& pfad) {
    // `O_NONBLOCK` lets the open return at once on a FIFO without a writer, so that the check
    // below can refuse it.
    const int fd = ::open(pfad.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw SkriptFehler{"cannot open " + Zitat(pfad) + ": " + std::strerror(errno)};
    struct stat st {};
    // Asks about the open descriptor, not the path, so the file checked is the one that is read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw SkriptFehler{Zitat(pfad) + " is no regular file"};
    }
    std::string text;
    char puffer[16384];
    while (text.size() <= SpielstandMaxGroesse) {
        const ssize_t n = ::read(fd, puffer, sizeof puffer);
        // A signal interrupted the read before any data came; it is simply tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Saved first, because `close` may overwrite `errno`.
            const int e = errno;
            ::close(fd);
            throw SkriptFehler{"cannot read " + Zitat(pfad) + ": " + std::strerror(e)};
        }
        if (n == 0) break;
        text.append(puffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return text;
}

bool IstLeer(char c) {
    return c == ' ' || c == '\t';
}

// A '#' starts a comment only at the beginning of a word: "klick 5 # x" gives "klick" and "5",
// while "a#b" stays one word. A blank line or a pure comment gives an empty list.
std::vector<std::string> Woerter(std::string_view zeile) {
    std::vector<std::string> w;
    std::size_t i = 0;
    while (i < zeile.size()) {
        while (i < zeile.size() && IstLeer(zeile[i])) ++i;
        if (i >= zeile.size() || zeile[i] == '#') break;
        const std::size_t anfang = i;
        while (i < zeile.size() && !IstLeer(zeile[i])) ++i;
        w.emplace_back(zeile.substr(anfang, i - anfang));
    }
    return w;
}

// The whole word must be the number: "5x", "+5" and "0x10" are refused. A number too large for `T`
// fails in `from_chars` already and gets the first message; one that fits `T` but not the limits
// gets the second. Both limits are inclusive.
template <typename T> T Ganzzahl(const std::string& wort, T min, T max, std::string_view was) {
    T wert{};
    const auto [ende, ec] = std::from_chars(wort.data(), wort.data() + wort.size(), wert);
    if (ec != std::errc{} || ende != wort.data() + wort.size())
        throw SkriptFehler{std::string(was) + " must be an integer, not " + Zitat(wort)};
    if (wert < min || wert > max)
        throw SkriptFehler{std::string(was) + " " + wort + " is out of range " +
                           std::to_string(min) + ".." + std::to_string(max)};
    return wert;
}

// Expects the command itself in `w[0]`; with an empty list the subtraction would wrap round.
// `anzahl` is the exact count, neither a minimum nor a maximum.
void Argumente(const std::vector<std::string>& w, std::size_t anzahl) {
    if (w.size() - 1 < anzahl)
        throw SkriptFehler{Zitat(w[0]) + " needs " + std::to_string(anzahl) + " argument(s)"};
    if (w.size() - 1 > anzahl)
        throw SkriptFehler{Zitat(w[0]) + " takes " + std::to_string(anzahl) + " argument(s)"};
}

// One word out of a fixed set; `wahl` lists the accepted words in order.
std::size_t Auswahl(const std::string& wort, std::initializer_list<std::string_view> wahl,
                    std::string_view was) {
    // The index is the result, so callers can use it in a table of their own. The list for the
    // message grows during the search and is complete only when no word has matched.
    std::size_t i = 0;
    std::string liste;
    for (const std::string_view w : wahl) {
        if (w == wort) return i;
        liste += (i ? " " : "") + std::string(w);
        ++i;
    }
    throw SkriptFehler{"unknown " + std::string(was) + " " + Zitat(wort) + " (one of: " + liste +
                       ")"};
}

int Feldnummer(const std::string& wort) {
    return Ganzzahl<int>(wort, 0, FeldAnzahl - 1, "field");
}

} // namespace

Interpreter::Interpreter(std::ostream& aus, std::int64_t warteEreignisse, bool dateien)
    : aus_(aus), warteEreignisse_(warteEreignisse), dateien_(dateien) {
    // Off until a line `geschehen an`, and set before the start-up so that this is not logged
    // either.
    ui_.geschehenFuehren = false;
    // The fixed seed 1 makes a script without a `seed` line start from the same chance on each
    // run.
    Hochfahren(spiel_, ui_, 1);
}

// Defined here and not in the header, where `NetzLauf` is only declared: `unique_ptr` needs the
// complete type to delete it.
Interpreter::~Interpreter() = default;

// Each branch checks its words first and acts only if `lebt`. That flag is taken before the
// command runs, so the line that ends the program still passes through `Ruhepunkt` below. A throw
// from the checks at the very end comes after the command has taken effect.
void Interpreter::Zeile(std::string_view zeile) {
    // Scripts with CRLF line ends: `IstLeer` does not know '\r', so it would stick to the last
    // word.
    if (!zeile.empty() && zeile.back() == '\r') zeile.remove_suffix(1);
    const std::vector<std::string> w = Woerter(zeile);
    if (w.empty()) return;
    const std::string& befehl = w[0];
    // After "Beenden" the program is gone: lines are still checked, but only
    // the snapshot still does something.
    const bool lebt = !ui_.beendet;

    if (befehl == "zeige") {
        Argumente(w, 0);
        if (netz_) {
            const Json netz = netz_->Zustand();
            // Flushed at once: the other machines' scripts may wait for it.
            aus_ << Schnappschuss(spiel_, ui_, &netz, geschehen_) << std::endl;
        } else {
            aus_ << Schnappschuss(spiel_, ui_, nullptr, geschehen_) << '\n';
        }
    } else if (befehl == "geschehen") {
        Argumente(w, 1);
        geschehen_ = Auswahl(w[1], {"an", "aus"}, "word") == 0;
        ui_.geschehenFuehren = geschehen_;
        // Emptied for "an" and "aus" alike, so the next snapshot starts from this line.
        ui_.geschehen.clear();
        ui_.geschehenAusgelassen = 0;
    } else if (befehl == "seed") {
        Argumente(w, 1);
        const auto s =
            Ganzzahl<std::uint32_t>(w[1], 0, std::numeric_limits<std::uint32_t>::max(), "seed");
        if (lebt) spiel_.Zufall.Saeen(s);
    } else if (befehl == "zufall") {
        if (w.size() < 2) throw SkriptFehler{"'zufall' needs at least one value"};
        // All values are converted before the first is handed over, so one bad word leaves the
        // forced draws untouched.
        std::vector<int> werte;
        for (std::size_t i = 1; i < w.size(); ++i)
            werte.push_back(Ganzzahl<int>(w[i], std::numeric_limits<int>::min(),
                                          std::numeric_limits<int>::max(), "zufall value"));
        if (lebt)
            for (const int v : werte) spiel_.Zufall.Erzwingen(v);
    } else if (befehl == "zeit") {
        Argumente(w, 1);
        const auto s = Ganzzahl<std::int64_t>(w[1], 0, std::int64_t{1} << 50, "zeit");
        if (lebt) ui_.ZeitSetzen(s);
    } else if (befehl == "warte") {
        Argumente(w, 1);
        const auto ms = Ganzzahl<std::int64_t>(w[1], 0, std::int64_t{1} << 50, "warte");
        // Checked before the clock is moved, so a wait that is refused here fires no timer.
        if (lebt && ms > ui_.RestMs())
            throw SkriptFehler{"warte " + w[1] + " would run the virtual clock past its end at " +
                               std::to_string(KopflosOberflaeche::EndeMs) + " ms"};
        if (lebt && !ui_.Warte(ms, warteEreignisse_))
            throw SkriptFehler{"warte " + w[1] + ": more than " + std::to_string(warteEreignisse_) +
                               " timer events fall due, the game never rests; wait in shorter "
                               "steps"};
    } else if (befehl == "klick") {
        Argumente(w, 1);
        const int f = Feldnummer(w[1]);
        if (lebt) spiel_.FeldKlick(f);
    } else if (befehl == "knopf") {
        Argumente(w, 1);
        // In the same order as the words below, since the index links the two: "Tipp" is word 1
        // and calls `bsTippClick`. A new button needs an entry at the same place in both.
        static const std::array<void (Spiel::*)(), 7> knoepfe{
            &Spiel::bsWuerfelnClick, &Spiel::bsTippClick,      &Spiel::bsNeue_SpielClick,
            &Spiel::bsBeendenClick,  &Spiel::bsAnleitungClick, &Spiel::bsSpeedClick,
            &Spiel::bfCreditsClick};
        const std::size_t k = Auswahl(
            w[1], {"Wuerfeln", "Tipp", "NeuesSpiel", "Beenden", "Anleitung", "Speed", "Credits"},
            "button");
        if (lebt) (spiel_.*knoepfe[k])();
    } else if (befehl == "sound") {
        Argumente(w, 1);
        const bool an = Auswahl(w[1], {"an", "aus"}, "sound setting") == 0;
        if (lebt) spiel_.cbSoundClick(an);
    } else if (befehl == "antwort") {
        Argumente(w, 1);
        const bool ja = Auswahl(w[1], {"ja", "nein"}, "answer") == 0;
        // Queued for a later question, so `antwort` has to stand before the line that raises it.
        if (lebt) ui_.antworten.push_back(ja);
    } else if (befehl == "aktiviere") {
        Argumente(w, 0);
        if (lebt) spiel_.FormActivate();
    } else if (befehl == "groesse") {
        Argumente(w, 2);
        const int b = Ganzzahl<int>(w[1], 1, 100000, "width");
        const int h = Ganzzahl<int>(w[2], 1, 100000, "height");
        if (lebt) spiel_.FormResize(b, h);
    } else if (befehl == "name") {
        // TEXT runs to the end of the line, as typed, '#' included; it may be
        // empty (a cleared field).
        std::size_t i = zeile.find(befehl) + befehl.size();
        while (i < zeile.size() && IstLeer(zeile[i])) ++i;
        // Cut from the raw line, because the words have lost their spacing and any comment. "name
        // Anna #1" gives "Anna #1"; blanks at the end are kept.
        const std::string text(zeile.substr(i));
        if (lebt) spiel_.tfNameChange(text);
    } else if (befehl == "farbe") {
        Argumente(w, 1);
        // Runs parallel to the words below; note that "ORANGE", index 1, selects `clGreen`.
        static constexpr std::array<Farbwert, 4> farben{clRed, clGreen, clYellow, clBlue};
        const std::size_t k = Auswahl(w[1], {"ROT", "ORANGE", "GELB", "BLAU"}, "colour");
        if (lebt) spiel_.FarbeKlick(farben[k]);
    } else if (befehl == "typ") {
        Argumente(w, 1);
        const bool mensch = Auswahl(w[1], {"Mensch", "Computer"}, "type") == 0;
        if (lebt) spiel_.ofMenschClick(mensch);
    } else if (befehl == "weiter" || befehl == "starten") {
        Argumente(w, 0);
        // Both words press the same button handler; only the flag tells it that "starten" was
        // meant.
        if (lebt) spiel_.bsWeiterClick(befehl == "starten");
    } else if (befehl == "ok") {
        Argumente(w, 0);
        if (lebt) spiel_.EreignisOKClick();
    } else if (befehl == "tempo") {
        Argumente(w, 1);
        const auto prozent = TempoProzent(w[1]);
        // Called only for its exception, which lists the levels. The words must stay the same as
        // those `TempoProzent` knows: one found here but not there would go on with `prozent`
        // empty.
        if (!prozent)
            Auswahl(w[1],
                    {"Schnecke", "lahme_Kuh", "normal", "flotte_Kuh", "Extacy", "Rinderwut",
                     "Turbo_Rinderwut"},
                    "speed level");
        // The level is checked and OK pressed in the speed window, so only while it shows.
        if (lebt && spiel_.Sichtbar(Fenster::fmSpeed)) spiel_.SpeedOKClick(*prozent);
    } else if (befehl == "schliesse") {
        Argumente(w, 1);
        // With a single accepted word the index says nothing; the call just refuses other names.
        // If the window is not showing, the line does nothing and is no error.
        Auswahl(w[1], {"Sieg"}, "window");
        if (lebt && spiel_.Sichtbar(Fenster::fmSieg)) spiel_.SiegClose();
    } else if (befehl == "setze") {
        Argumente(w, 2);
        const int f = Feldnummer(w[1]);
        // Parallel to the words below: "frei" is `clBlack`, "fladen" `clWhite`, "sack" `clSilver`,
        // and "orange" again `clGreen`.
        static constexpr std::array<Farbwert, 7> farben{clBlack, clWhite,  clSilver, clRed,
                                                        clGreen, clYellow, clBlue};
        const std::size_t k =
            Auswahl(w[2], {"frei", "fladen", "sack", "rot", "orange", "gelb", "blau"}, "colour");
        if (lebt) spiel_.FeldBelegen(f, farben[k]);
    } else if (befehl == "speichere") {
        Argumente(w, 1);
        if (!dateien_) throw SkriptFehler{"'speichere' is off: this run touches no files"};
        if (lebt) {
            // Fetched before the file is opened, since opening truncates it: with nothing to save,
            // an existing file keeps its content.
            const std::string text = spiel_.Gesichert();
            if (text.empty()) throw SkriptFehler{"no game has reached a settled point to save"};
            std::ofstream datei(w[1], std::ios::binary | std::ios::trunc);
            datei << text;
            // Covers the open and the write as well, because a stream that failed earlier still
            // tests false here.
            if (!datei.flush()) throw SkriptFehler{"cannot write " + Zitat(w[1])};
        }
    } else if (befehl == "lade") {
        Argumente(w, 1);
        if (!dateien_) throw SkriptFehler{"'lade' is off: this run touches no files"};
        if (lebt) {
            const std::string text = SpielstandLesen(w[1]);
            // A value returned by `Laden` means refusal and carries the reason; an empty result
            // means the game was taken over.
            if (const auto f = spiel_.Laden(text))
                throw SkriptFehler{Zitat(w[1]) + " cannot be resumed: " + f->warum};
        }
    } else if (befehl == "netz") {
        if (!dateien_) throw SkriptFehler{"'netz' is off: this run touches no files"};
        if (lebt) {
            // Created by the first `netz` line and kept for the rest of the run; from then on
            // `zeige` adds its state and flushes. It gets the raw line along with the words.
            if (!netz_) netz_ = std::make_unique<NetzLauf>(spiel_, ui_);
            netz_->Zeile(w, zeile);
        }
    } else {
        throw SkriptFehler{"unknown command " + Zitat(befehl)};
    }
    // A settled point reached by this line is kept, as the program keeps it.
    if (lebt) spiel_.Ruhepunkt();

    // Problems the engine and the platform only note while they go on.
    if (!spiel_.Zufall.Fehler().empty()) throw SkriptFehler{spiel_.Zufall.Fehler()};
    // Looked at after each command, so a problem is reported with the line that caused it. Blank
    // lines and comments return before this point.
    if (!ui_.fehler.empty()) throw SkriptFehler{ui_.fehler};
}

int SkriptAusfuehren(std::istream& ein, std::ostream& aus, std::ostream& fehler,
                     std::int64_t warteEreignisse, bool dateien) {
    Interpreter skript(aus, warteEreignisse, dateien);
    std::string zeile;
    long nummer = 0;
    auto stopp = [&](const std::string& warum) {
        // Pushes out the snapshots made so far before the message is written, so they come first
        // where both streams share a terminal.
        aus.flush();
        fehler << "fehler: line " << nummer << ": " << warum << '\n';
        return 2;
    };
    for (;;) {
        const Lesen gelesen = ZeileLesen(ein, zeile);
        if (gelesen == Lesen::Ende) break;
        // Counted only once something was read, so numbers start at 1 and the end of the input
        // adds none.
        ++nummer;
        // On a read error `zeile` holds the system's reason, not script text.
        if (gelesen == Lesen::Fehler) return stopp("the script could not be read: " + zeile);
        if (gelesen == Lesen::ZuLang)
            return stopp("longer than " + std::to_string(ZeileHoechstens) + " bytes");
        // Editors on some systems start a UTF-8 file with a byte-order mark.
        if (nummer == 1 && zeile.starts_with(Bom)) zeile.erase(0, Bom.size());
        try {
            skript.Zeile(zeile);
        } catch (const SkriptFehler& f) { return stopp(f.warum); }
        // Stops early when output fails, for instance on a closed pipe, instead of playing the
        // whole script for nobody.
        if (!aus) return stopp("the output could not be written");
    }
    // Snapshots may still sit in the buffer after the last line; only this flush shows whether
    // they could be written, hence the second test.
    aus.flush();
    if (!aus) return stopp("the output could not be written");
    return 0;
}

} // namespace weidefehde::sim
