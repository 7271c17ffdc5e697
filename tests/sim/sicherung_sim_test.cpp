// The driver lines `speichere FILE` and `lade FILE`.
#include "lauf.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace weidefehde::test;

// Two humans through the setup and the roll-off to the first settled point.
std::string Anfang() {
    std::string s = "knopf NeuesSpiel\nname Anna\nfarbe ROT\ntyp Mensch\nweiter\n"
                    "name Bert\nfarbe BLAU\ntyp Mensch\nstarten\n";
    for (int i = 0; i < 12; ++i) s += "knopf Wuerfeln\nwarte 3000\n";
    return s;
}

// The snapshot without the notices since the last one (a loaded program has none).
std::string OhneMeldungen(const std::string& zeile) {
    const std::size_t i = zeile.find(",\"meldungen\"");
    return zeile.substr(0, i);
}

TEST(SimSicherung, SpeichereThenLadeGoesOnLikeTheScriptItself) {
    const std::string datei = Datei("stand.json");
    const std::string weiter = "klick 99\nwarte 1000\nzeige\nknopf Wuerfeln\nwarte 4000\nzeige\n";
    const Lauf a = Starte("skript", Anfang() + "speichere " + datei + "\nzeige\n" + weiter);
    ASSERT_EQ(a.status, 0) << a.fehler;
    const std::string text = Lesen(datei);
    EXPECT_NE(text.find("\"format\": \"weidefehde-spielstand\""), std::string::npos);
    // A fresh program that loads the file: the same snapshots, line by line.
    const Lauf b = Starte("skript", "lade " + datei + "\nzeige\n" + weiter);
    ASSERT_EQ(b.status, 0) << b.fehler;
    std::istringstream za(a.aus);
    std::istringstream zb(b.aus);
    std::string la;
    std::string lb;
    int zeilen = 0;
    while (std::getline(za, la) && std::getline(zb, lb)) {
        EXPECT_EQ(OhneMeldungen(lb), OhneMeldungen(la)) << "snapshot " << zeilen;
        ++zeilen;
    }
    EXPECT_EQ(zeilen, 3);
}

TEST(SimSicherung, ADamagedFileAndNothingToSaveAreScriptErrorsThatSayWhy) {
    const std::string datei = Datei("kaputt.json");
    const Lauf a = Starte("skript", Anfang() + "speichere " + datei + "\n");
    ASSERT_EQ(a.status, 0) << a.fehler;
    std::string text = Lesen(datei);
    text.resize(text.size() / 2);
    std::ofstream(datei, std::ios::trunc) << text;
    const Lauf b = Starte("skript", "lade " + datei + "\n");
    EXPECT_EQ(b.status, 2);
    EXPECT_EQ(b.fehler.rfind("fehler: line 1: '" + datei + "' cannot be resumed: ", 0), 0u)
        << b.fehler;

    const Lauf c = Starte("skript", "lade " + Datei("gibt-es-nicht.json") + "\n");
    EXPECT_EQ(c.status, 2);
    EXPECT_NE(c.fehler.find("cannot open"), std::string::npos) << c.fehler;

    // The demo is never kept.
    const Lauf d = Starte("skript", "warte 30000\nspeichere " + datei + "\n");
    EXPECT_EQ(d.status, 2);
    EXPECT_EQ(d.fehler, "fehler: line 2: no game has reached a settled point to save\n");
}

} // namespace
