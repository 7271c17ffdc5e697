// weidefehde-sim: the headless driver. It runs the rules engine without any
// window, on a virtual clock.
//
//   weidefehde-sim skript [FILE]   run a script from FILE, or from standard input
//   weidefehde-sim demo --spiele N [--seed S] [--tempo LEVEL] [--json]
//   weidefehde-sim soak --aktionen N [--seed S] [--laeufe L] [--parallel J] [--proben P]
//   weidefehde-sim soak --pruefe FILE
//   weidefehde-sim --help
//
// Exit status: 0 done, 2 a script or argument error (one line on stderr,
// `fehler: line N: why`; command-line errors are line 0), 1 an internal
// failure, a stuck demo game or a soak that broke an invariant. A folder, a
// script that cannot be read, a line over 1 MiB and output that cannot be
// written are errors too (2), never an end of the script. Words in messages are
// quoted, control and stray bytes as \xNN, cut after 40 characters. A UTF-8
// byte-order mark at the start of a script is skipped.
//
// `warte` jumps to the next due timer; one `warte` fires at most 500000 timer
// events (a running game or demo always has one due) and the virtual clock ends
// at 2^62 ms: beyond either, the line is a script error.
//
// Snapshot (`zeige`) conventions: `sieg` is null while the victory window is
// hidden; `Tempo` prints in its shortest form, so 1.0 reads 1 and 0.7 reads 0.7.
// `klaenge` holds at most 10000 cues; `klaengeAusgelassen` counts those beyond.
// Bytes of a typed name that are not UTF-8 become U+FFFD.
// A `#` starts a comment at the beginning of a word, except in `name TEXT`,
// whose text runs to the end of the line (an empty text clears the field).
//
// Demo series: "turns" counts the rolls of the die (every turn rolls once,
// whether or not it can move), "moves" the players' moves; events are counted
// as their cards show. Without --tempo the start-up speed is left untouched.
// --json keys: games seed tempo wins turns_mean turns_max moves_mean
// minutes_mean events kickouts stuck wall_seconds games_per_second.
//
// Soak: N random user actions as script lines, invariants checked after each;
// the first violation stops it with the replay script of the current program
// on stderr (and in FILE). --skript-aus writes the last program's script also
// when all went well.
#include "dauerlauf.h"
#include "demo.h"
#include "skript.h"
#include "sprache.h"
#include "start.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// What --help prints; the manual page weidefehde-sim(6) is made from it, so
// the script language and the exit status are described here in full.
constexpr std::string_view Gebrauch =
    "Usage: weidefehde-sim skript [FILE]\n"
    "  or:  weidefehde-sim demo --spiele N [--seed S] [--tempo LEVEL] [--json]\n"
    "  or:  weidefehde-sim soak --aktionen N [--seed S] [--skript-aus FILE]\n"
    "  or:  weidefehde-sim soak --aktionen N --laeufe L [--seed S] [--parallel J]\n"
    "  or:  weidefehde-sim soak --pruefe FILE\n"
    "  or:  weidefehde-sim --help\n"
    "Any command may be preceded by --sprache LANG.\n"
    "Runs the rules engine of the dice game Weidefehde without any window, on a\n"
    "virtual clock: for replayable bug reports, test scripts and long series of\n"
    "computer games. The same script and seed always give the same output.\n"
    "\n"
    "Commands:\n"
    "  skript [FILE]      run the script in FILE, or on standard input\n"
    "  demo               play N demo games of four computer players, each to its\n"
    "                     winner, then print their figures\n"
    "  soak               N random user actions, the game's invariants checked\n"
    "                     after each; at random settled points it also saves\n"
    "                     the game, loads it and checks that it goes on the same;\n"
    "                     prints 'actions N, games finished G, saved games\n"
    "                     checked S, invariant violations V' and, on a violation,\n"
    "                     its replay script; with --laeufe, L such runs of N\n"
    "                     actions each (seeds S, S+1, ...) on all cores, and one\n"
    "                     line 'runs L, actions ...' for all of them\n"
    "\n"
    "Script language:\n"
    "  One command per line; '#' starts a comment, blank lines are ignored, words\n"
    "  are separated by blanks and TEXT runs to the end of the line. The virtual\n"
    "  clock starts at 0 ms and moves only with 'warte'; chance is seeded with 1.\n"
    "\n"
    "  seed S             seed the chance generator with S\n"
    "  zufall V1 V2 ...   the next draws give V1, V2, ... (each below its range)\n"
    "  zeit S             the wall clock reads S seconds now\n"
    "  warte MS           advance the virtual clock by MS ms, firing due timers\n"
    "  klick F            mouse press on field F (0..120) of the board\n"
    "  knopf NAME         press Wuerfeln, Tipp, NeuesSpiel, Beenden, Anleitung,\n"
    "                     Speed or Credits\n"
    "  sound an|aus       check or uncheck \"Sound ON\"\n"
    "  antwort ja|nein    queue the answer to the next Yes/No question\n"
    "  aktiviere          the board window becomes the active window\n"
    "  groesse W H        resize the board window's client area to W x H\n"
    "  name TEXT          setup window: type TEXT into the name field\n"
    "  farbe COLOUR       setup window: click the cow ROT, ORANGE, GELB or BLAU\n"
    "  typ Mensch|Computer\n"
    "                     setup window: check that option\n"
    "  weiter             setup window: press \"weiterer Spieler\"\n"
    "  starten            setup window: press \"Spiel starten\"\n"
    "  ok                 event card: click the OK bar\n"
    "  tempo LEVEL        speed window: check LEVEL and press OK\n"
    "  schliesse Sieg     victory window: press \"Fenster Schließen\"\n"
    "  setze F WORD       put WORD on field F: frei, fladen, sack, rot, orange,\n"
    "                     gelb or blau\n"
    "  speichere FILE     write the game kept at the last settled point to FILE\n"
    "  lade FILE          go on from the game saved in FILE, as the program does\n"
    "                     after Yes to resuming; a damaged file is an error\n"
    "  zeige              print the whole state, the notices and the sounds since\n"
    "                     the last zeige as one line of JSON (with 'netz', the\n"
    "                     network's state, once a netz line ran)\n"
    "  geschehen an|aus   from now on zeige also lists what happened since the\n"
    "                     last one, as the engine tells it ('geschehen')\n"
    "\n"
    "Network play (XMPP; these lines run in real time, not on the virtual clock):\n"
    "  netz konto JID FILE      the account; its password is the first line of FILE\n"
    "  netz server HOST PORT    connect there instead of the JID's domain\n"
    "  netz ca FILE             trust only the certificates in FILE (PEM)\n"
    "  netz raumdienst DOMAIN   the rooms' service (default conference.DOMAIN)\n"
    "  netz gastgeberfrist MS   a player goes on alone once the host is gone for\n"
    "                           MS ms (default 45000)\n"
    "  netz verbinde            connect and log in over verified TLS (20 s at most;\n"
    "                           a failure is an error that says why)\n"
    "  netz eroeffne            host: open a members-only room with a random name\n"
    "  netz lade SEAT JID       host: seat SEAT (1..4) is played at JID; invite it\n"
    "  netz warte-gaeste MS     host: wait until every invited player is in the room\n"
    "  netz nimm-an MS [FROM]   wait for an invitation and enter its room; with\n"
    "                           FROM (a bare address) only one from FROM, without\n"
    "                           it the last one from anyone\n"
    "  netz betrete ROOM MS     enter ROOM without an invitation (a returning player)\n"
    "  netz spiele MS [FACTOR]  play until the game ends here or MS ms pass: the\n"
    "                           host runs the game (its clock jumps to the next\n"
    "                           timer, or runs FACTOR times as fast as real time),\n"
    "                           a player's machine follows the host; the humans of\n"
    "                           this machine press as the computer would\n"
    "  netz warte MS            only exchange messages for MS ms\n"
    "  netz sende TEXT          send TEXT as a game message into the room (tests)\n"
    "  netz roh TEXT            send TEXT as a raw stanza (tests)\n"
    "  netz protokoll FILE [zeit]\n"
    "                           write every step taken with its fingerprint to\n"
    "                           FILE; with zeit also the monotonic clock's ms when\n"
    "                           it was taken\n"
    "  netz beende              host: end the game over the network\n"
    "  netz trenne              leave the room and disconnect\n"
    "\n"
    "Exit status:\n"
    "  0                  done\n"
    "  1                  an internal failure, a stuck demo game, or a soak that\n"
    "                     broke an invariant\n"
    "  2                  a script or argument error: one line on standard error,\n"
    "                     'fehler: line N: why' (command-line errors are line 0)\n"
    "\n"
    "Options:\n"
    "  --spiele N         demo: the number of games\n"
    "  --seed S           demo, soak: seed of the chance generator (default 1)\n"
    "  --tempo LEVEL      demo: speed level, one of Schnecke lahme_Kuh normal\n"
    "                     flotte_Kuh Extacy Rinderwut Turbo_Rinderwut\n"
    "  --json             demo: the figures as one JSON object\n"
    "  --aktionen N       soak: the number of random actions\n"
    "  --laeufe L         soak: the number of runs (default 1)\n"
    "  --parallel J       soak: at most J runs at once (default: one per core)\n"
    "  --proben P         soak: per mille of the settled points that are also\n"
    "                     saved, loaded and followed (default 700)\n"
    "  --skript-aus FILE  soak: also write the replay script to FILE\n"
    "  --pruefe FILE      soak: run the lines of FILE instead, with the same checks\n"
    "  --sprache LANG     the language of the game's texts in snapshots and\n"
    "                     messages: de (the default, the original) or a language\n"
    "                     with a catalog, such as en\n"
    "  -h, --help         print this help and exit\n";

struct Aufruffehler {
    std::string warum;
};

template <typename T> T Zahl(std::string_view wort, T min, std::string_view was) {
    T wert{};
    const auto [ende, ec] = std::from_chars(wort.data(), wort.data() + wort.size(), wert);
    if (ec != std::errc{} || ende != wort.data() + wort.size() || wert < min)
        throw Aufruffehler{std::string(was) + " needs an integer of at least " +
                           std::to_string(min) + ", not " + weidefehde::sim::Zitat(wort)};
    return wert;
}

// A script file; a folder or a file that cannot be opened is an argument error.
std::ifstream Oeffnen(std::string_view pfad) {
    const std::string p(pfad);
    std::error_code ec;
    if (std::filesystem::is_directory(p, ec))
        throw Aufruffehler{weidefehde::sim::Zitat(pfad) + " is a folder, not a script"};
    errno = 0;
    std::ifstream datei(p);
    if (!datei)
        throw Aufruffehler{"cannot open " + weidefehde::sim::Zitat(pfad) + ": " +
                           (errno ? std::strerror(errno) : "unknown reason")};
    return datei;
}

int Demo(const std::vector<std::string_view>& a) {
    weidefehde::sim::DemoOptionen o;
    bool spieleGesetzt = false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const std::string_view opt = a[i];
        auto wert = [&]() -> std::string_view {
            if (i + 1 >= a.size()) throw Aufruffehler{std::string(opt) + " needs a value"};
            return a[++i];
        };
        if (opt == "--spiele") {
            o.spiele = Zahl<long>(wert(), 1, "--spiele");
            spieleGesetzt = true;
        } else if (opt == "--seed") {
            o.saat = Zahl<std::uint32_t>(wert(), 0, "--seed");
        } else if (opt == "--tempo") {
            const std::string_view stufe = wert();
            if (!weidefehde::sim::TempoProzent(stufe))
                throw Aufruffehler{"unknown speed level " + weidefehde::sim::Zitat(stufe)};
            o.tempo = stufe;
        } else if (opt == "--json") {
            o.json = true;
        } else {
            throw Aufruffehler{"unknown option " + weidefehde::sim::Zitat(opt)};
        }
    }
    if (!spieleGesetzt) throw Aufruffehler{"demo needs --spiele N"};
    return weidefehde::sim::DemoAusfuehren(o, std::cout, std::cerr);
}

int Soak(const std::vector<std::string_view>& a) {
    weidefehde::sim::DauerlaufOptionen o;
    bool aktionenGesetzt = false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const std::string_view opt = a[i];
        auto wert = [&]() -> std::string_view {
            if (i + 1 >= a.size()) throw Aufruffehler{std::string(opt) + " needs a value"};
            return a[++i];
        };
        if (opt == "--aktionen") {
            o.aktionen = Zahl<long>(wert(), 1, "--aktionen");
            aktionenGesetzt = true;
        } else if (opt == "--seed") {
            o.saat = Zahl<std::uint32_t>(wert(), 0, "--seed");
        } else if (opt == "--laeufe") {
            o.laeufe = Zahl<long>(wert(), 1, "--laeufe");
        } else if (opt == "--parallel") {
            o.parallel = Zahl<unsigned>(wert(), 1, "--parallel");
        } else if (opt == "--proben") {
            o.proben = Zahl<int>(wert(), 0, "--proben");
        } else if (opt == "--skript-aus") {
            o.skriptAus = wert();
        } else if (opt == "--pruefe") {
            o.pruefen = wert();
        } else {
            throw Aufruffehler{"unknown option " + weidefehde::sim::Zitat(opt)};
        }
    }
    if (!aktionenGesetzt && o.pruefen.empty())
        throw Aufruffehler{"soak needs --aktionen N or --pruefe FILE"};
    return weidefehde::sim::DauerlaufAusfuehren(o, std::cout, std::cerr);
}

int Ausfuehren(std::vector<std::string_view> a) {
    if (a.empty()) throw Aufruffehler{"no command; try --help"};
    if (a[0] == "--sprache") {
        if (a.size() < 2) throw Aufruffehler{"--sprache needs a language"};
        const std::string sprache(a[1]);
        // The catalog answers its own language code; German is the texts themselves.
        if (!weidefehde::SpracheWaehlen(sprache, weidefehde::Katalogordner("/proc/self/exe")) ||
            (sprache != "de" && weidefehde::Uebersetzt("de") != sprache))
            throw Aufruffehler{"no catalog for language " + weidefehde::sim::Zitat(sprache)};
        a.erase(a.begin(), a.begin() + 2);
        if (a.empty()) throw Aufruffehler{"no command; try --help"};
    }
    if (a[0] == "--help" || a[0] == "-h") {
        std::cout << Gebrauch;
        return 0;
    }
    if (a[0] == "skript") {
        if (a.size() > 2) throw Aufruffehler{"skript takes at most one file"};
        if (a.size() == 1) return weidefehde::sim::SkriptAusfuehren(std::cin, std::cout, std::cerr);
        std::ifstream datei = Oeffnen(a[1]);
        return weidefehde::sim::SkriptAusfuehren(datei, std::cout, std::cerr);
    }
    if (a[0] == "demo") return Demo({a.begin() + 1, a.end()});
    if (a[0] == "soak") return Soak({a.begin() + 1, a.end()});
    throw Aufruffehler{"unknown command " + weidefehde::sim::Zitat(a[0]) + "; try --help"};
}

} // namespace

int main(int argc, char** argv) {
    try {
        return Ausfuehren({argv + 1, argv + argc});
    } catch (const Aufruffehler& f) {
        std::cerr << "fehler: line 0: " << f.warum << '\n';
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "weidefehde-sim: internal failure: " << e.what() << '\n';
        return 1;
    } catch (...) {
        std::cerr << "weidefehde-sim: internal failure\n";
        return 1;
    }
}
