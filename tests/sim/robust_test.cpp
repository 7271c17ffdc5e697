// weidefehde-sim given bad input: every case ends quickly with a truthful exit
// status and one readable line, and every snapshot stays valid JSON.
#include "lauf.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace weidefehde::test;

constexpr const char* Riesig = "1125899906842624"; // 2^50 ms, the largest wait accepted

std::string Wiederholt(const std::string& zeile, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += zeile;
    return s;
}

// Runs Python code over `text` (the bytes `d`) and returns what it prints, or
// Python's complaint.
std::string Python(const std::string& text, const std::string& code) {
    const std::string datei = Datei("python.txt");
    const std::string antwort = Datei("python_antwort.txt");
    std::ofstream(datei, std::ios::binary) << text;
    const std::string befehl = "/usr/bin/python3 -c 'import json,sys\n"
                               "d = open(sys.argv[1], \"rb\").read()\n" +
                               code + "' " + datei + " >" + antwort + " 2>&1";
    std::system(befehl.c_str());
    return Lesen(antwort);
}

// One expression over the snapshots `s`: every line parsed by Python's json module,
// which rejects invalid UTF-8 and anything else that is not JSON.
std::string JsonAusdruck(const std::string& text, const std::string& ausdruck) {
    return Python(text,
                  "s = [json.loads(z) for z in d.splitlines()]\nprint(" + ausdruck + ", end=\"\")");
}

struct Fall {
    std::string name;
    std::string argumente;
    std::string eingabe;
    int zeile;         // the line the error names
    std::string grund; // a part of the reason
};

class SimFalscheEingabe : public ::testing::TestWithParam<Fall> {};

TEST_P(SimFalscheEingabe, StopsWithExitTwoAndOneReadableLine) {
    const Fall& f = GetParam();
    const Lauf l = Starte(f.argumente, f.eingabe);
    EXPECT_EQ(l.status, 2) << l.fehler;
    const std::string anfang = "fehler: line " + std::to_string(f.zeile) + ": ";
    EXPECT_EQ(l.fehler.rfind(anfang, 0), 0u) << l.fehler;
    EXPECT_NE(l.fehler.find(f.grund), std::string::npos) << l.fehler;
    EXPECT_EQ(std::count(l.fehler.begin(), l.fehler.end(), '\n'), 1) << l.fehler;
    EXPECT_LT(l.fehler.size(), 300u);
    // Nothing the terminal would act on, and only UTF-8.
    EXPECT_TRUE(std::none_of(l.fehler.begin(), l.fehler.end() - 1, [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    })) << l.fehler;
    EXPECT_EQ(Python(l.fehler, "d.decode(\"utf-8\"); print(\"ok\", end=\"\")"), "ok") << l.fehler;
}

const std::string Ordner = std::filesystem::temp_directory_path().string();

// A FIFO with no writer: opening it to read would wait for one.
const std::string Fifo = [] {
    const std::string pfad = Ordner + "/weidefehde_sim_fifo_" + std::to_string(getpid());
    ::unlink(pfad.c_str());
    ::mkfifo(pfad.c_str(), 0600);
    return pfad;
}();

INSTANTIATE_TEST_SUITE_P(
    Tabelle, SimFalscheEingabe,
    ::testing::Values(
        // A demo never rests: the largest wait is refused after its budget of events,
        // not run for weeks.
        Fall{"HugeWaitInADemo", "skript", std::string("warte ") + Riesig + "\n", 1,
             "timer events fall due"},
        // 4096 waits of 2^50 ms reach the clock's end exactly; one more would overflow.
        Fall{"ClockEnd", "skript",
             "knopf NeuesSpiel\n" + Wiederholt(std::string("warte ") + Riesig + "\n", 4097), 4098,
             "past its end"},
        Fall{"FolderAsScript", "skript " + Ordner, "", 0, "is a folder"},
        Fall{"FolderToCheck", "soak --pruefe " + Ordner, "", 0, "is a folder"},
        // A file that opens but whose first read fails.
        Fall{"FailedRead", "skript /proc/self/mem", "", 1, "could not be read"},
        Fall{"FailedReadToCheck", "soak --pruefe /proc/self/mem", "", 1, "could not be read"},
        // Endless bytes without a newline: refused at the line bound, not read into memory.
        Fall{"EndlessLine", "skript /dev/zero", "", 1, "longer than"},
        // A kept game is a regular file; anything else is refused at once.
        Fall{"LoadAFifo", "skript", "lade " + Fifo + "\n", 1, "is no regular file"},
        Fall{"LoadAnEndlessDevice", "skript", "lade /dev/zero\n", 1, "is no regular file"},
        Fall{"LoadAFolder", "skript", "lade " + Ordner + "\n", 1, "is no regular file"},
        Fall{"UnwritableReplayScript", "soak --aktionen 10 --skript-aus " + Ordner + "/nicht/da/x",
             "", 0, "cannot write"},
        Fall{"ControlAndStrayBytes", "skript", std::string("zeige\nta\0n\x1b[31mze\xff\r\n", 21), 2,
             "'ta\\x00n\\x1b[31mze\\xff'"},
        Fall{"HugeWord", "skript", std::string(200000, 'x') + "\n", 1, "(cut, 200000 bytes)"},
        Fall{"HugeWordInAnArgument", "skript", "klick " + std::string(200000, '9') + "\n", 1,
             "(cut, 200000 bytes)"},
        Fall{"ByteOrderMarkAfterTheStart", "skript", "zeige\n\xEF\xBB\xBFzeige\n", 2,
             "'\\xef\\xbb\\xbf"},
        // The host whose invitation alone is taken is named by a bare address.
        Fall{"InvitationFromNoAddress", "skript", "netz nimm-an 100 bert\n", 1,
             "not a bare XMPP address: 'bert'"},
        Fall{"InvitationFromAFullAddress", "skript", "netz nimm-an 100 bert@weide.test/x\n", 1,
             "not a bare XMPP address: 'bert@weide.test/x'"},
        Fall{"InvitationFromTwoHosts", "skript", "netz nimm-an 100 a@weide.test b@weide.test\n", 1,
             "takes 1 or 2 argument(s)"},
        Fall{"StepLogWithAnUnknownWord", "skript", "netz protokoll " + Ordner + "/x zeiten\n", 1,
             "takes 'zeit' or nothing after FILE"}),
    [](const ::testing::TestParamInfo<Fall>& i) { return i.param.name; });

TEST(SimRobust, OutputThatCannotBeWrittenIsAnError) {
    const Lauf l = Starte("skript >/dev/full", "zeige\n");
    EXPECT_EQ(l.status, 2);
    EXPECT_EQ(l.fehler.rfind("fehler: line 1: the output could not be written", 0), 0u) << l.fehler;
}

TEST(SimRobust, HugeWaitWithNothingDueJumpsStraightToItsEnd) {
    const Lauf l = Starte("skript", std::string("knopf NeuesSpiel\nwarte ") + Riesig + "\nwarte " +
                                        Riesig + "\nzeige\n");
    ASSERT_EQ(l.status, 0) << l.fehler;
    EXPECT_EQ(JsonAusdruck(l.aus, "s[0][\"fenster\"]"), "['fmSpielfeld', 'fmSpielerfarbe']");
}

TEST(SimRobust, ByteOrderMarkAtTheStartIsAccepted) {
    const Lauf l = Starte("skript", "\xEF\xBB\xBFzeige\n");
    ASSERT_EQ(l.status, 0) << l.fehler;
    EXPECT_EQ(JsonAusdruck(l.aus, "len(s)"), "1");
}

TEST(SimRobust, InvalidUtf8InANameIsReplacedAndEverySnapshotIsValidJson) {
    const Lauf l = Starte("skript", "knopf NeuesSpiel\nname \xff\xfe\x80"
                                    "abc\nzeige\nname \xed\xa0\x80\xc0\xaf\xf4\x90\x80\x80Z\n"
                                    "farbe ROT\nweiter\nzeige\n");
    ASSERT_EQ(l.status, 0) << l.fehler;
    ASSERT_EQ(JsonAusdruck(l.aus, "len(s)"), "2");
    EXPECT_EQ(JsonAusdruck(l.aus, "ascii(s[0][\"setup\"][\"tfName\"])"),
              "'\\ufffd\\ufffd\\ufffdabc'");
    // Surrogates, overlong forms and code points above U+10FFFF are no UTF-8
    // either; the name is cut to its 12 characters after the repair.
    EXPECT_EQ(JsonAusdruck(l.aus, "ascii(s[1][\"Spieler\"][0][\"Name\"])"),
              "'" + Wiederholt("\\ufffd", 9) + "Z'");
}

// A demo plays cues without end; between two snapshots only the first ones are kept.
TEST(SimRobust, SoundLogIsBoundedBetweenSnapshotsAndCountsTheRest) {
    const Lauf l = Starte("skript", "warte 35000000\nzeige\nzeige\n");
    ASSERT_EQ(l.status, 0) << l.fehler;
    EXPECT_EQ(JsonAusdruck(l.aus, "[len(x[\"klaenge\"]) for x in s]"), "[10000, 0]");
    const std::string ausgelassen = JsonAusdruck(l.aus, "[x[\"klaengeAusgelassen\"] for x in s]");
    EXPECT_GT(std::stoi(ausgelassen.substr(1)), 0) << ausgelassen;
    EXPECT_EQ(ausgelassen.substr(ausgelassen.find(',')), ", 0]");
}

} // namespace
