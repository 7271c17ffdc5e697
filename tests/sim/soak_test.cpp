// The soak of weidefehde-sim as a black box: its summary line, its exit codes,
// and replay scripts that run through `skript`.
#include "lauf.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

using namespace weidefehde::test;

// Gives -1 when the text has no such count, so a missing summary line fails the "> 0" check
// instead of passing for zero games. It searches rather than matches the whole text, so a line
// that opens with "runs 3, " works as well.
int Siege(const std::string& zeile) {
    std::smatch m;
    const std::regex muster(R"(games finished (\d+),)");
    return std::regex_search(zeile, m, muster) ? std::stoi(m[1]) : -1;
}

TEST(Soak, SmallRunPrintsOneLineFinishesGamesAndExitsZero) {
    const Lauf l = Starte("soak --aktionen 3000 --seed 7");
    ASSERT_EQ(l.status, 0) << l.fehler;
    // regex_match must cover the whole output, so a second line or a missing final newline fails.
    EXPECT_TRUE(std::regex_match(
        l.aus,
        std::regex(
            R"(actions 3000, games finished \d+, saved games checked \d+, invariant violations 0\n)")))
        << l.aus;
    // The input is biased so that games reach their end.
    EXPECT_GT(Siege(l.aus), 0) << l.aus;
    EXPECT_EQ(l.fehler, "");
}

// Many runs at once: each is the run of its own seed, and the line adds them up.
TEST(Soak, ManyRunsOnTwoCoresAddUpToTheRunsOfTheirSeeds) {
    const Lauf viele = Starte("soak --aktionen 1500 --laeufe 3 --parallel 2 --seed 20");
    ASSERT_EQ(viele.status, 0) << viele.fehler;
    int siege = 0;
    for (int saat = 20; saat < 23; ++saat) {
        // With --seed 20 and --laeufe 3 the runs use the seeds 20, 21 and 22. Each is repeated
        // alone here, and the total of 3 * 1500 = 4500 actions must show in the combined line.
        const Lauf l = Starte("soak --aktionen 1500 --seed " + std::to_string(saat));
        ASSERT_EQ(l.status, 0) << l.fehler;
        siege += Siege(l.aus);
    }
    // rfind with position 0 looks at the start only, so a result of 0 means "starts with". The
    // comma after the sum keeps a sum of 12 from matching 123.
    EXPECT_EQ(
        viele.aus.rfind("runs 3, actions 4500, games finished " + std::to_string(siege) + ",", 0),
        0u)
        << viele.aus;
    EXPECT_NE(viele.aus.find("invariant violations 0\n"), std::string::npos) << viele.aus;
    // A replay script describes one run, so asking for one with two runs is a usage error: exit
    // code 2, not 1.
    const Lauf falsch = Starte("soak --aktionen 10 --laeufe 2 --skript-aus " + Datei("x.txt"));
    EXPECT_EQ(falsch.status, 2);
    EXPECT_NE(falsch.fehler.find("single run"), std::string::npos) << falsch.fehler;
}

TEST(Soak, SameSeedGivesTheSameRunAndAnotherSeedAnotherOne) {
    const std::string a = Datei("a.txt");
    const std::string b = Datei("b.txt");
    const std::string c = Datei("c.txt");
    const Lauf la = Starte("soak --aktionen 2000 --seed 3 --skript-aus " + a);
    const Lauf lb = Starte("soak --aktionen 2000 --seed 3 --skript-aus " + b);
    const Lauf lc = Starte("soak --aktionen 2000 --seed 4 --skript-aus " + c);
    ASSERT_EQ(la.status, 0) << la.fehler;
    EXPECT_EQ(la.aus, lb.aus);
    // Two different runs could end in the same summary line, so the scripts are compared too.
    EXPECT_EQ(Lesen(a), Lesen(b));
    EXPECT_NE(Lesen(a), Lesen(c));
}

TEST(Soak, WrittenScriptReplaysCleanlyThroughSkriptAndTheChecks) {
    const std::string pfad = Datei("replay.txt");
    const Lauf soak = Starte("soak --aktionen 5000 --seed 11 --skript-aus " + pfad);
    ASSERT_EQ(soak.status, 0) << soak.fehler;
    const std::string skript = Lesen(pfad);
    ASSERT_EQ(skript.rfind("seed ", 0), 0u) << skript.substr(0, 80);
    // A script of only a few lines would make the replays below prove little.
    EXPECT_GT(std::count(skript.begin(), skript.end(), '\n'), 100);

    const Lauf replay = Starte("skript " + pfad);
    EXPECT_EQ(replay.status, 0) << replay.fehler;
    EXPECT_EQ(replay.fehler, "");
    // The same file goes through both readers: `skript` just plays it, while --pruefe also applies
    // the invariant checks and prints the summary line.
    const Lauf geprueft = Starte("soak --pruefe " + pfad);
    EXPECT_EQ(geprueft.status, 0) << geprueft.fehler;
    EXPECT_NE(geprueft.aus.find("invariant violations 0"), std::string::npos) << geprueft.aus;
}

// A sack taken off the board by hand is caught at once, and the replay
// script written for it starts with its seed and shows the faulty board.
TEST(Soak, ViolationStopsWithExitOneAndAReplayScript) {
    const std::string ein = Datei("fehler_ein.txt");
    const std::string aus = Datei("fehler_aus.txt");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the program opens it. The second "warte 500" is there to show that the run stops
    // before it.
    std::ofstream(ein) << "seed 9\nwarte 500\nsetze 38 frei\nwarte 500\n";
    const Lauf l = Starte("soak --pruefe " + ein + " --skript-aus " + aus);
    EXPECT_EQ(l.status, 1);
    // The count of 3 matches the three lines up to and including the setze, which are also the
    // ones the replay keeps.
    EXPECT_EQ(l.aus,
              "actions 3, games finished 0, saved games checked 0, invariant violations 1\n");
    EXPECT_NE(l.fehler.find("field 38 holds frei instead of the sack"), std::string::npos)
        << l.fehler;
    EXPECT_NE(l.fehler.find("seed 9\nwarte 500\nsetze 38 frei\n"), std::string::npos);

    const std::string replay = Lesen(aus);
    // The '#' straight after the setze shows that the last warte was not written as a command and
    // that what follows begins as a comment.
    EXPECT_EQ(replay.rfind("seed 9\nwarte 500\nsetze 38 frei\n#", 0), 0u) << replay;
    const Lauf nach = Starte("skript " + aus);
    EXPECT_EQ(nach.status, 0) << nach.fehler;
    // Fields count from 0, so 38 entries are skipped and the next one is field 38, which must read
    // "frei". Plain `skript` exits with 0 even on this board, so a faulty state can be replayed
    // and looked at.
    EXPECT_TRUE(std::regex_search(nach.aus, std::regex(R"("felder":\[("[a-z]+",){38}"frei")")))
        << nach.aus.substr(0, 200);
}

TEST(Soak, BadCommandLinesExitWithTwo) {
    // One case each for no arguments, a missing value, zero, a non-number, a negative seed, an
    // unknown option and a file that cannot be opened.
    for (const char* a : {"soak", "soak --aktionen", "soak --aktionen 0", "soak --aktionen x",
                          "soak --aktionen 5 --seed -1", "soak --aktionen 5 --laut",
                          "soak --pruefe /nonexistent/skript.txt"}) {
        const Lauf l = Starte(a);
        EXPECT_EQ(l.status, 2) << a;
        EXPECT_EQ(l.fehler.rfind("fehler: line 0: ", 0), 0u) << a << ": " << l.fehler;
    }
    EXPECT_NE(Starte("--help").aus.find("weidefehde-sim soak --aktionen N"), std::string::npos);
}

} // namespace

// Every fault the soak found stays fixed: its reduced script passes the checks.
TEST(Soak, ScriptsOfFixedFaultsPassEveryCheck) {
    for (const char* name : {"fund_1.txt", "tipp_im_fladenlauf.txt"}) {
        SCOPED_TRACE(name);
        // Starte and Lauf are found here outside the unnamed namespace because its using-directive
        // also reaches the enclosing scope. The leading std::string makes the rest a string
        // concatenation.
        const Lauf l = Starte(std::string("soak --pruefe ") + WEIDEFEHDE_SKRIPTE + "/" + name);
        EXPECT_EQ(l.status, 0) << l.fehler;
        EXPECT_NE(l.aus.find("invariant violations 0"), std::string::npos) << l.aus;
    }
}
