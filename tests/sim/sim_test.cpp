// weidefehde-sim as a black box: scripts in, JSON snapshots and exit codes out.
#include "lauf.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace weidefehde::test;

// Passing `skript` without a file name makes the driver take its lines from standard input. Each
// call starts a new process, so no clock, seed or setting carries over from one call to the next.
Lauf Skript(const std::string& text) {
    return Starte("skript", text);
}

// WEIDEFEHDE_SKRIPTE has to be defined by the build as the folder of the script files. The result
// serves both as a driver argument and as a path for Lesen.
std::string Skriptdatei(const std::string& name) {
    return std::string(WEIDEFEHDE_SKRIPTE) + "/" + name;
}

// getline drops the newline and adds no empty element after the last one: "a\nb\n" gives two
// elements and "" gives none. The size can therefore stand for the number of snapshots or error
// lines. A blank line in between would count as an element.
std::vector<std::string> Zeilen(const std::string& text) {
    std::vector<std::string> z;
    std::istringstream s(text);
    for (std::string zeile; std::getline(s, zeile);) z.push_back(zeile);
    return z;
}

// ---- a minimal JSON reader: enough to take snapshots apart --------------

std::size_t LeerUeberspringen(std::string_view j, std::size_t i) {
    while (i < j.size() && (j[i] == ' ' || j[i] == '\n')) ++i;
    // May be j.size() when nothing but blanks is left, so callers compare the result with the size
    // before they read there.
    return i;
}

// End of the value that starts at i.
std::size_t WertEnde(std::string_view j, std::size_t i) {
    // Nothing left to read: the position comes back unchanged instead of touching j[i].
    if (i >= j.size()) return i;
    if (j[i] == '"') {
        // A backslash takes the next character with it, so an escaped quote does not end the
        // string. In "a\"b" with its quotes at 0 and 5, the loop jumps from the backslash at 2 to
        // the b at 4, stops at 5, and 6 is returned.
        for (++i; i < j.size() && j[i] != '"'; ++i)
            if (j[i] == '\\') ++i;
        return i + 1;
    }
    if (j[i] == '{' || j[i] == '[') {
        // Counts open brackets of both kinds together, without checking that a pair matches. In
        // {"a":[1,2]} the depth goes to 1 at position 0, to 2 at 5, back to 1 at 9 and to 0 at 10,
        // so the value ends at 11.
        int tiefe = 0;
        for (; i < j.size(); ++i) {
            if (j[i] == '"') {
                // Strings are skipped whole, so that a bracket inside a text does not change the
                // depth. The 1 is taken off because the loop's own ++i then steps onto the
                // character after the closing quote.
                i = WertEnde(j, i) - 1;
            } else if (j[i] == '{' || j[i] == '[') {
                ++tiefe;
            } else if (j[i] == '}' || j[i] == ']') {
                if (--tiefe == 0) return i + 1;
            }
        }
        // Reached when the text runs out before the brackets close.
        return i;
    }
    while (i < j.size() && j[i] != ',' && j[i] != '}' && j[i] != ']') ++i;
    // Numbers, true, false and null end just before the next comma or closing bracket: from
    // position 1 of [816,616] the result is 4. A blank does not end them and would stay part of
    // the value.
    return i;
}

// The elements of an array, or the alternating keys and values of an object, as raw text.
std::vector<std::string> Teile(std::string_view j) {
    std::vector<std::string> t;
    // Starts behind the opening bracket without checking that there is one, so j has to begin with
    // the array or object itself. Text after the closing bracket is ignored, which lets tests pass
    // a whole output with its final newline. With several snapshots in the output, the first one
    // is read.
    std::size_t i = LeerUeberspringen(j, 1);
    while (i < j.size() && j[i] != '}' && j[i] != ']') {
        const std::size_t ende = WertEnde(j, i);
        t.emplace_back(j.substr(i, ende - i));
        i = LeerUeberspringen(j, ende);
        // Commas and colons are skipped alike, which is what flattens an object: {"a":1,"b":[2,3]}
        // becomes "a", 1, "b", [2,3]. Strings keep their quotes, and a nested value stays one
        // piece for a further call.
        if (i < j.size() && (j[i] == ',' || j[i] == ':')) i = LeerUeberspringen(j, i + 1);
    }
    return t;
}

std::vector<std::string> Schluessel(std::string_view objekt) {
    std::vector<std::string> k;
    const auto t = Teile(objekt);
    // Keys sit at the even positions; the substr takes off their quotes. A repeated key stays in
    // the list twice, which the check for double keys relies on.
    for (std::size_t i = 0; i < t.size(); i += 2) k.push_back(t[i].substr(1, t[i].size() - 2));
    return k;
}

// The raw value of a member; "<missing>" when there is none.
std::string Feld(std::string_view objekt, std::string_view name) {
    const auto t = Teile(objekt);
    // Keys are compared in their raw quoted form, so a name needs no decoding. The loop looks at
    // even positions, hence a value that happens to equal the name is not taken for the key; with
    // a repeated key the first one wins.
    const std::string schluessel = "\"" + std::string(name) + "\"";
    for (std::size_t i = 0; i + 1 < t.size(); i += 2)
        if (t[i] == schluessel) return t[i + 1];
    // Cannot be confused with a real text value, since those come back with their quotes.
    return "<missing>";
}

// Takes j by value because each step replaces it with the raw text of the member just found. A
// missing step carries through: "<missing>" splits into a single piece, no key/value pair is found
// in it, and the next Feld returns "<missing>" again. Array elements are reached with Teile
// instead.
std::string Pfad(std::string j, std::initializer_list<std::string_view> namen) {
    for (const auto n : namen) j = Feld(j, n);
    return j;
}

// ---- the fresh program ----------------------------------------------------

TEST(SimSkript, FreshProgramSnapshotHasEveryKeyAndTheStartValues) {
    const Lauf l = Skript("zeige\n");
    ASSERT_EQ(l.status, 0) << l.fehler;
    const auto zeilen = Zeilen(l.aus);
    // An ASSERT, not an EXPECT: the test has to stop here, or zeilen[0] would read outside the
    // vector.
    ASSERT_EQ(zeilen.size(), 1u);
    const std::string& j = zeilen[0];

    // The keys the driver's contract names, grouped as it lists them; the order
    // in the line is not part of the contract, each key once is.
    const std::set<std::string> erwartet{"Modus",
                                         "Spielmodus",
                                         "Blinkmodus",
                                         "Zaunmodus",
                                         "aktSpieler",
                                         "SpielerZahl",
                                         "Augenzahl",
                                         "Wurfanzeige",
                                         "Ereignisnummer",
                                         "Zielfeld",
                                         "Fladenzahl",
                                         "Fladenrest",
                                         "Quarantaenezahl",
                                         "LetztesEreignis",
                                         "VorletztesEreignis",
                                         "Fladenwert",
                                         "Fladenplatz",
                                         "Zielinhalt",
                                         "Tempo",
                                         "WeideOben",
                                         "WeideLinks",
                                         "client",
                                         "Aussetzen",
                                         "Spieler",
                                         "felder",
                                         "bilder",
                                         "Nachbar",
                                         "Abstand",
                                         "anzeige",
                                         "zeitgeber",
                                         "intervalle",
                                         "fenster",
                                         "setup",
                                         "sieg",
                                         "meldungen",
                                         "klaenge",
                                         "klaengeAusgelassen"};
    const auto schluessel = Schluessel(j);
    // The set ignores order but also swallows repeats: keys a, b, a would equal {a, b}. The size
    // check after it compares 3 with 2 and catches that.
    EXPECT_EQ(std::set<std::string>(schluessel.begin(), schluessel.end()), erwartet);
    EXPECT_EQ(schluessel.size(), erwartet.size()) << "a key twice";

    // Feld returns raw JSON, so expected texts carry their quotes while numbers, true and null do
    // not.
    EXPECT_EQ(Feld(j, "Modus"), "\"NICHTS\"");
    EXPECT_EQ(Feld(j, "Spielmodus"), "\"NICHTS\"");
    EXPECT_EQ(Feld(j, "Tempo"), "1");
    EXPECT_EQ(Feld(j, "client"), "[816,616]");
    EXPECT_EQ(Feld(j, "fenster"), "[\"fmSpielfeld\"]");
    EXPECT_EQ(Feld(j, "sieg"), "null");
    EXPECT_EQ(Feld(j, "meldungen"), "[]");
    EXPECT_EQ(Feld(j, "klaenge"), "[]");
    EXPECT_EQ(Pfad(j, {"anzeige", "cbSound"}), "true");
    EXPECT_EQ(Pfad(j, {"anzeige", "bfDemo"}), "false");
    EXPECT_EQ(Pfad(j, {"setup", "Farbwahl"}), "\"WEIß\"");

    const auto zeitgeber = Teile(Feld(j, "zeitgeber"));
    // 11 timers, each as a name and a value. In a fresh program zgDemo alone is running, with
    // 10000 ms to go; a stopped timer shows as null.
    ASSERT_EQ(zeitgeber.size(), 22u);
    for (std::size_t i = 0; i < zeitgeber.size(); i += 2)
        EXPECT_EQ(zeitgeber[i + 1], zeitgeber[i] == "\"zgDemo\"" ? "10000" : "null")
            << zeitgeber[i];
    EXPECT_EQ(Teile(Feld(j, "intervalle")).size(), 22u);

    const auto felder = Teile(Feld(j, "felder"));
    // The fields are numbered 0 to 120, which is why `klick 121` is refused in the table of script
    // errors. Field 38 holds the sack at the start, and the victory test below finds the winning
    // cow there.
    ASSERT_EQ(felder.size(), 121u);
    EXPECT_EQ(felder[38], "\"sack\"");
    EXPECT_EQ(std::count(felder.begin(), felder.end(), "\"fladen\""), 7);
    EXPECT_EQ(Teile(Feld(j, "bilder")).size(), 121u);
    EXPECT_EQ(Teile(Feld(j, "Abstand")).size(), 121u);
    const auto nachbar = Teile(Feld(j, "Nachbar"));
    ASSERT_EQ(nachbar.size(), 121u);
    EXPECT_EQ(Teile(nachbar[0]).size(), 3u);

    const auto spieler = Teile(Feld(j, "Spieler"));
    // The four seats are listed even with no game running; an empty one has the colour "leer" and
    // an empty type.
    ASSERT_EQ(spieler.size(), 4u);
    EXPECT_EQ(Feld(spieler[0], "Farbe"), "\"leer\"");
    EXPECT_EQ(Feld(spieler[0], "Typ"), "\"\"");
}

// ---- script errors --------------------------------------------------------

struct FalschesSkript {
    const char* name;
    const char* text;
    int zeile;
    // Snapshots printed before the bad line, which must still reach the output.
    int snapshotsDavor;
};

class SimSkriptFehler : public ::testing::TestWithParam<FalschesSkript> {};

TEST_P(SimSkriptFehler, StopsWithExitTwoAndNamesTheLine) {
    const FalschesSkript& f = GetParam();
    const Lauf l = Skript(f.text);
    EXPECT_EQ(l.status, 2) << f.text;
    const std::string anfang = "fehler: line " + std::to_string(f.zeile) + ": ";
    // rfind with position 0 can match at the very start and nowhere else, so this tests for a
    // prefix.
    EXPECT_EQ(l.fehler.rfind(anfang, 0), 0u) << l.fehler;
    EXPECT_EQ(Zeilen(l.fehler).size(), 1u) << l.fehler;
    // Also shows that the script stops at the error: "klick 121\nzeige\n" expects 0 snapshots
    // although a `zeige` follows.
    EXPECT_EQ(Zeilen(l.aus).size(), static_cast<std::size_t>(f.snapshotsDavor)) << f.text;
}

INSTANTIATE_TEST_SUITE_P(
    Tabelle, SimSkriptFehler,
    ::testing::Values(
        FalschesSkript{"UnknownCommand", "tanze\n", 1, 0},
        FalschesSkript{"ClickWithoutField", "zeige\nklick\n", 2, 1},
        FalschesSkript{"FieldPastTheBoard", "klick 121\nzeige\n", 1, 0},
        FalschesSkript{"NegativeField", "klick -1\n", 1, 0},
        FalschesSkript{"ClickWithTwoFields", "klick 5 6\n", 1, 0},
        FalschesSkript{"WaitInWordsAfterCommentAndBlank", "# note\n\nwarte zehn\n", 3, 0},
        FalschesSkript{"SnapshotWithAnArgument", "zeige extra\n", 1, 0},
        FalschesSkript{"UnknownButton", "knopf Fliegen\n", 1, 0},
        FalschesSkript{"ZeroWidth", "groesse 0 600\n", 1, 0},
        FalschesSkript{"SizeWithoutHeight", "groesse 800\n", 1, 0},
        FalschesSkript{"UnknownOccupant", "setze 5 lila\n", 1, 0},
        FalschesSkript{"ForcedDrawsWithoutValues", "zufall\n", 1, 0},
        FalschesSkript{"UnknownSoundSwitch", "sound laut\n", 1, 0},
        FalschesSkript{"UnknownAnswer", "antwort vielleicht\n", 1, 0},
        FalschesSkript{"UnknownSpeed", "tempo warp\n", 1, 0},
        FalschesSkript{"ClosingAWindowOtherThanTheVictory", "schliesse Speed\n", 1, 0},
        FalschesSkript{"UnknownColour", "farbe LILA\n", 1, 0},
        FalschesSkript{"UnknownPlayerType", "typ Hund\n", 1, 0},
        // A forced value that fits no draw surfaces where the draw happens.
        FalschesSkript{"ForcedValueThatFitsNoDraw", "zufall 99\nzeige\nwarte 10200\n", 3, 1},
        // A question with no answer queued.
        FalschesSkript{"QuestionWithNoAnswerQueued", "zeige\nknopf Beenden\n", 2, 1}),
    [](const ::testing::TestParamInfo<FalschesSkript>& i) { return std::string(i.param.name); });

// ---- what scripts do ------------------------------------------------------

TEST(SimSkript, DemoStartsTenSecondsAfterStartUp) {
    // Checks both sides of the limit: at 9999 ms the demo is still off, and one more millisecond
    // reaches 10000, at which the timer fires.
    const Lauf l = Skript("warte 9999\nzeige\nwarte 1\nzeige\n");
    ASSERT_EQ(l.status, 0) << l.fehler;
    const auto z = Zeilen(l.aus);
    ASSERT_EQ(z.size(), 2u);
    EXPECT_EQ(Feld(z[0], "Spielmodus"), "\"NICHTS\"");
    EXPECT_EQ(Pfad(z[0], {"anzeige", "bfDemo"}), "false");
    EXPECT_EQ(Feld(z[1], "Spielmodus"), "\"Demo\"");
    EXPECT_EQ(Pfad(z[1], {"anzeige", "bfDemo"}), "true");
    EXPECT_EQ(Pfad(z[1], {"anzeige", "caption"}),
              "\"WEIDEFEHDE                D E M O   M O D U S\"");
    const auto spieler = Teile(Feld(z[1], "Spieler"));
    ASSERT_EQ(spieler.size(), 4u);
    for (const auto& s : spieler) EXPECT_EQ(Feld(s, "Typ"), "\"c\"");
}

// The same script twice gives the same output; another seed gives another game.
TEST(SimSkript, ScriptsReplayIdentically) {
    const std::string demo = "seed 5\nzufall 1 0 1 1 0\nwarte 60000\nzeige\nwarte 60000\nzeige\n";
    for (const std::string& argumente :
         {std::string("skript ") + Skriptdatei("partie.txt"), std::string("skript")}) {
        const Lauf a = Starte(argumente, demo);
        const Lauf b = Starte(argumente, demo);
        ASSERT_EQ(a.status, 0) << argumente << a.fehler;
        // The 4 are the snapshots of partie.txt itself. With a file named, the text on standard
        // input is not run, otherwise its 2 snapshots would show.
        ASSERT_EQ(Zeilen(a.aus).size(), argumente == "skript" ? 2u : 4u);
        EXPECT_EQ(a.aus, b.aus) << argumente;
    }
    // Differs from `demo` in the seed alone. The forced draws are the same, so a different output
    // has to come from the draws after them.
    const Lauf anders =
        Skript("seed 6\nzufall 1 0 1 1 0\nwarte 60000\nzeige\nwarte 60000\nzeige\n");
    EXPECT_NE(Skript(demo).aus, anders.aus);
}

// What happened is shown only when asked for; the rest of the snapshot is the
// same either way.
TEST(SimSkript, WhatHappenedIsShownAfterGeschehenAnAndTheSnapshotIsOtherwiseUnchanged) {
    // Read as text so that a line can be put in front. Both runs then go through standard input
    // and differ in that one line.
    const std::string skript = Lesen(Skriptdatei("partie.txt"));
    const Lauf ohne = Skript(skript);
    const Lauf mit = Skript("geschehen an\n" + skript);
    ASSERT_EQ(ohne.status, 0) << ohne.fehler;
    ASSERT_EQ(mit.status, 0) << mit.fehler;
    EXPECT_EQ(ohne.aus.find("\"geschehen\""), std::string::npos);
    const auto a = Zeilen(ohne.aus);
    const auto b = Zeilen(mit.aus);
    ASSERT_EQ(a.size(), b.size());
    // Set by the first move seen in any snapshot. Without it the test would also pass if the lists
    // stayed empty through the whole game.
    bool zug = false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const std::string liste = Feld(b[i], "geschehen");
        ASSERT_FALSE(liste.empty()) << b[i].substr(0, 80);
        zug = zug || liste.find("{\"art\":\"Zug\",\"sitz\":") != std::string::npos;
        // Without the two new members the line is the one of the plain run.
        std::string rest = b[i];
        // Built from the raw list, so the text to cut out matches byte for byte. It also demands
        // that the two members stand side by side and that nothing was left out. If the list is
        // absent, "<missing>" ends up in this text and the find below fails.
        const std::string weg = ",\"geschehen\":" + liste + ",\"geschehenAusgelassen\":0";
        const std::size_t stelle = rest.find(weg);
        ASSERT_NE(stelle, std::string::npos) << b[i].substr(0, 80);
        rest.erase(stelle, weg.size());
        EXPECT_EQ(rest, a[i]) << "snapshot " << i;
    }
    EXPECT_TRUE(zug) << "no move in the whole game";
}

TEST(SimSkript, ScriptedGameReachesPlayAndHandsTurnsOver) {
    const Lauf l = Starte("skript " + Skriptdatei("partie.txt"));
    ASSERT_EQ(l.status, 0) << l.fehler;
    const auto z = Zeilen(l.aus);
    ASSERT_EQ(z.size(), 4u);
    EXPECT_EQ(Feld(z[0], "Spielmodus"), "\"Spiel\"");
    EXPECT_EQ(Feld(z[0], "SpielerZahl"), "2");
    EXPECT_EQ(Pfad(z[0], {"anzeige", "bfSpieler"}), "[\"Anna\",\"Blau\",\"\",\"\"]");
    // Each snapshot reports only the notices since the previous one.
    EXPECT_NE(Feld(z[0], "meldungen"), "[]");
    // Notices are handed out once, so a stretch without new ones gives an empty list.
    EXPECT_EQ(Feld(z[2], "meldungen"), "[]");
}

TEST(SimSkript, APressTheTurnCannotTakeLeavesTheStatusAsTheGameWroteIt) {
    // Two humans; each press on the board comes when the game cannot take it:
    // before the roll, while the die rolls, in the pause after it.
    const Lauf l = Skript("knopf NeuesSpiel\nname Anna\nfarbe ROT\nweiter\nname Bert\n"
                          "typ Mensch\nfarbe BLAU\nstarten\nknopf Wuerfeln\nwarte 3000\n"
                          "knopf Wuerfeln\nwarte 3000\n"
                          "zeige\nklick 50\nzeige\n"
                          "knopf Wuerfeln\nwarte 300\nzeige\nklick 50\nzeige\n"
                          "warte 1000\nzeige\nklick 50\nzeige\n");
    ASSERT_EQ(l.status, 0) << l.fehler;
    const auto z = Zeilen(l.aus);
    // Three pairs, before and after a `klick 50`: 0 and 1 before the roll, 2 and 3 at 300 ms into
    // it, 4 and 5 after another 1000 ms. No time passes within a pair, so a difference could come
    // from the press alone.
    ASSERT_EQ(z.size(), 6u);
    // Setup and roll-off must be over by now; otherwise the status texts below would belong to
    // another phase.
    ASSERT_EQ(Feld(z[0], "Spielmodus"), "\"Spiel\"");
    // The closing quote is part of the compared ending because the value is raw JSON.
    EXPECT_TRUE(Pfad(z[0], {"anzeige", "bfStatus"}).ends_with(", bitte würfeln!\""));
    EXPECT_TRUE(Pfad(z[2], {"anzeige", "bfStatus"}).ends_with(" würfelt.\""));
    EXPECT_NE(Pfad(z[4], {"anzeige", "bfStatus"}).find(" gewürfelt.\""), std::string::npos);
    // Steps from pair to pair: i is the snapshot before the press, i + 1 the one after it.
    for (std::size_t i = 0; i < z.size(); i += 2) {
        EXPECT_EQ(Pfad(z[i + 1], {"anzeige", "bfStatus"}), Pfad(z[i], {"anzeige", "bfStatus"}));
        EXPECT_EQ(Feld(z[i + 1], "felder"), Feld(z[i], "felder"));
    }
}

TEST(SimSkript, WinningCowOpensVictoryWindowAndClosingItArmsTheDemo) {
    const Lauf l = Starte("skript " + Skriptdatei("sieg.txt"));
    ASSERT_EQ(l.status, 0) << l.fehler;
    const auto z = Zeilen(l.aus);
    ASSERT_EQ(z.size(), 3u);
    EXPECT_EQ(Feld(z[0], "Modus"), "\"Startstein\"");
    EXPECT_EQ(Feld(z[0], "sieg"), "null");

    const std::string& sieg = z[1];
    EXPECT_EQ(Feld(sieg, "Spielmodus"), "\"NICHTS\"");
    // The field that held the sack in the fresh program now holds the red cow.
    EXPECT_EQ(Teile(Feld(sieg, "felder"))[38], "\"rot\"");
    EXPECT_EQ(Feld(sieg, "fenster"), "[\"fmSpielfeld\",\"fmSieg\"]");
    EXPECT_EQ(Pfad(sieg, {"sieg", "bfName"}), "\"Anna\"");
    const auto werte = Teile(Pfad(sieg, {"sieg", "werte"}));
    ASSERT_EQ(werte.size(), 5u);
    for (const auto& zeile : werte) EXPECT_EQ(Teile(zeile).size(), 5u);
    const auto klaenge = Teile(Feld(sieg, "klaenge"));
    ASSERT_FALSE(klaenge.empty());
    EXPECT_EQ(klaenge.back(), "\"RES_FANFARE\"");
    // The demo must not start behind the open victory window. Closing the window arms the timer
    // with the full 10000 ms, as in a fresh program.
    EXPECT_EQ(Pfad(sieg, {"zeitgeber", "zgDemo"}), "null");

    EXPECT_EQ(Feld(z[2], "sieg"), "null");
    EXPECT_EQ(Feld(z[2], "fenster"), "[\"fmSpielfeld\"]");
    EXPECT_EQ(Pfad(z[2], {"zeitgeber", "zgDemo"}), "10000");
}

TEST(SimSkript, QuittingEndsTheProgramOnlyWhenAnsweredYes) {
    // One answer with the raw JSON expected after it; `antwort` is the word for the script line,
    // not JSON.
    struct Fall {
        const char* antwort;
        const char* fenster;
        const char* spielmodus;
    };
    for (const Fall& f :
         {Fall{"ja", "[]", "\"NICHTS\""}, Fall{"nein", "[\"fmSpielfeld\"]", "\"Demo\""}}) {
        // The answer is queued before the button, because a question that finds none is a script
        // error. The wait is twice the demo's 10000 ms: after `nein` the demo is running, while
        // after `ja` the mode stays "NICHTS". The later lines are still accepted after the end, so
        // the snapshot can show the empty window list.
        const Lauf l = Skript(std::string("antwort ") + f.antwort +
                              "\nknopf Beenden\nwarte 20000\nklick 5\nzeige\n");
        ASSERT_EQ(l.status, 0) << l.fehler;
        EXPECT_EQ(Feld(l.aus, "fenster"), f.fenster) << f.antwort;
        EXPECT_EQ(Feld(l.aus, "Spielmodus"), f.spielmodus) << f.antwort;
        // at(0) throws on an empty list, which fails the test instead of reading outside the
        // vector.
        EXPECT_EQ(Pfad(Teile(Feld(l.aus, "meldungen")).at(0), {"titel"}), "\"Achtung!!!\"");
    }
}

TEST(SimSkript, SpeedLevelAppliesOnlyThroughTheOpenSpeedWindow) {
    struct Fall {
        const char* skript;
        const char* tempo;
        const char* blinker;
    };
    // The blinker's interval is 500 ms divided by the speed: 500 / 0.7 gives 714 and 500 / 20
    // gives 25. The last row has no Speed window open, so its level is ignored without an error
    // and speed 1 with 500 ms remains. In the other rows, choosing a level also closes the window.
    for (const Fall& f : {Fall{"knopf Speed\ntempo lahme_Kuh\nzeige\n", "0.7", "714"},
                          Fall{"knopf Speed\ntempo Turbo_Rinderwut\nzeige\n", "20", "25"},
                          Fall{"tempo Rinderwut\nzeige\n", "1", "500"}}) {
        const Lauf l = Skript(f.skript);
        ASSERT_EQ(l.status, 0) << l.fehler;
        EXPECT_EQ(Feld(l.aus, "Tempo"), f.tempo) << f.skript;
        EXPECT_EQ(Pfad(l.aus, {"intervalle", "zgBlinker"}), f.blinker) << f.skript;
        EXPECT_EQ(Feld(l.aus, "fenster"), "[\"fmSpielfeld\"]") << f.skript;
    }
}

TEST(SimSkript, TextsAreEscapedAsJson) {
    const Lauf l = Skript("knopf NeuesSpiel\nname A\"b\\c\td\nzeige\n");
    ASSERT_EQ(l.status, 0) << l.fehler;
    // The reader does not undo escapes, so this compares the escapes themselves: the quote, the
    // backslash and the tab must each arrive as a backslash and a second character.
    EXPECT_EQ(Pfad(l.aus, {"setup", "tfName"}), "\"A\\\"b\\\\c\\td\"");
    EXPECT_EQ(Pfad(l.aus, {"setup", "bsWeiter"}), "true");
}

// ---- demo series and the command line ----------------------------------------

TEST(SimDemo, TwentyGamesFinishWithTwentyWinnersAndTheSameFiguresEveryRun) {
    const Lauf a = Starte("demo --spiele 20 --seed 1 --json");
    const Lauf b = Starte("demo --spiele 20 --seed 1 --json");
    ASSERT_EQ(a.status, 0) << a.fehler;
    ASSERT_EQ(Zeilen(a.aus).size(), 1u);
    EXPECT_EQ(Feld(a.aus, "games"), "20");
    EXPECT_EQ(Feld(a.aus, "stuck"), "null");
    int siege = 0;
    // stoi throws on text that is no number, so a missing "wins" fails the test rather than adding
    // 0. The sum of 20 means one winner for each game.
    for (const auto& s : Teile(Feld(a.aus, "wins"))) siege += std::stoi(s);
    EXPECT_EQ(siege, 20);
    EXPECT_EQ(Teile(Feld(a.aus, "events")).size(), 11u);
    EXPECT_GT(std::stod(Feld(a.aus, "turns_mean")), 0.0);

    // Cuts out the two figures that depend on the machine's real speed; they must be neighbours,
    // and each value runs to the next comma or brace. The rest has to be equal in both runs.
    const std::regex wand(R"(,"wall_seconds":[^,}]*,"games_per_second":[^,}]*)");
    EXPECT_EQ(std::regex_replace(a.aus, wand, ""), std::regex_replace(b.aus, wand, ""));
    // Makes sure the pattern still matches something. If those members were renamed or moved, the
    // comparison above would no longer leave out what it is meant to.
    EXPECT_NE(std::regex_replace(a.aus, wand, ""), a.aus);
}

TEST(SimAufruf, BadCommandLinesExitWithTwo) {
    for (const char* a :
         {"", "bogus", "demo", "demo --spiele", "demo --spiele 0", "demo --spiele x",
          "demo --spiele 2 --tempo warp", "demo --spiele 2 --laut", "skript a b",
          "skript /nonexistent/skript.txt"}) {
        const Lauf l = Starte(a);
        EXPECT_EQ(l.status, 2) << a;
        EXPECT_EQ(l.fehler.rfind("fehler: line 0: ", 0), 0u) << a << ": " << l.fehler;
    }
    // Asking for help is no error: status 0, and the text goes to standard output instead of the
    // error stream.
    const Lauf hilfe = Starte("--help");
    EXPECT_EQ(hilfe.status, 0);
    EXPECT_NE(hilfe.aus.find("weidefehde-sim demo --spiele N"), std::string::npos);
}

} // namespace
