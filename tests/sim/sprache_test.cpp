// The driver's language: German by default, another catalog on request, and a
// kept game shown in the language of the program that resumes it.
#include "lauf.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

using namespace weidefehde::test;

// The script as text rather than as a file name, so that the same game can be run under different
// `--sprache` options.
std::string Partie() {
    return Lesen(std::string(WEIDEFEHDE_SKRIPTE) + "/partie.txt");
}

// The status texts of the output in order, one per snapshot. They are cut out as they stand, with
// JSON escapes left undecoded.
std::vector<std::string> Status(const std::string& aus) {
    // The group takes either an ordinary character or a backslash with the one after it, so an
    // escaped quote does not end the text. The delimiter re is needed because the pattern itself
    // contains a parenthesis followed by a quote, which would close a plain raw string. Being
    // static, the pattern is compiled once.
    static const std::regex status(R"re("bfStatus":"((?:[^"\\]|\\.)*)")re");
    std::vector<std::string> s;
    for (auto i = std::sregex_iterator(aus.begin(), aus.end(), status); i != std::sregex_iterator();
         ++i)
        s.push_back((*i)[1]);
    return s;
}

TEST(SimSprache, GermanStaysTheDefaultAndDeChangesNothing) {
    const Lauf ohne = Starte("skript", Partie());
    const Lauf de = Starte("--sprache de skript", Partie());
    ASSERT_EQ(ohne.status, 0) << ohne.fehler;
    ASSERT_EQ(de.status, 0) << de.fehler;
    // Compares the complete output, so the option must not alter notices, keys or the course of
    // the game either.
    EXPECT_EQ(de.aus, ohne.aus);
    const auto s = Status(ohne.aus);
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[0], "Anna, bitte würfeln!");
    EXPECT_EQ(s[3], "Anna, mit welcher Kuh möchtest du ziehen?");
}

TEST(SimSprache, EnglishSnapshotsSpeakEnglishWithTheNamesInTheirPlaces) {
    const Lauf en = Starte("--sprache en skript", Partie());
    ASSERT_EQ(en.status, 0) << en.fehler;
    const auto s = Status(en.aus);
    // The same four snapshots as in German, so the entries can be compared with those of the test
    // above by index.
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[0], "Anna, roll the die!");
    EXPECT_EQ(s[1], "Where do you want to move your cow?");
    EXPECT_EQ(s[3], "Anna, which cow do you want to move?");
    // The notices are translated as well, and the values in them, such as the colour and the
    // number rolled, are filled into the English sentence.
    EXPECT_NE(en.aus.find("First every player rolls once."), std::string::npos);
    EXPECT_NE(en.aus.find("Blue rolled the highest number, 5, and begins the game."),
              std::string::npos);
    // The texts of the snapshots (not their keys, which are the engine's names).
    static const std::regex texte(R"re("(?:bfStatus|text|titel)":"((?:[^"\\]|\\.)*)")re");
    // Counts the texts examined. The fragment "rfel" stands for the forms of "würfeln" and leaves
    // out the umlaut.
    int gelesen = 0;
    for (auto i = std::sregex_iterator(en.aus.begin(), en.aus.end(), texte);
         i != std::sregex_iterator(); ++i, ++gelesen)
        for (const char* deutsch : {"rfel", "Kuh", "Spieler", "bitte", "ziehen"})
            EXPECT_EQ((*i)[1].str().find(deutsch), std::string::npos) << (*i)[1];
    // Without a lower bound the loop would pass with no match at all. The four status texts alone
    // do not reach 6, so notices must have been read too.
    EXPECT_GE(gelesen, 6);
}

TEST(SimSprache, ALanguageWithoutCatalogIsRefused) {
    // An unknown language, an option without its value, and a valid language with no command after
    // it.
    for (const char* argumente : {"--sprache xx skript", "--sprache", "--sprache en"}) {
        SCOPED_TRACE(argumente);
        const Lauf l = Starte(argumente, "zeige\n");
        EXPECT_EQ(l.status, 2);
        // The script passed along contains `zeige`, so an empty output shows that no line of it
        // was run.
        EXPECT_EQ(l.aus, "");
        EXPECT_EQ(l.fehler.rfind("fehler: line 0: ", 0), 0u) << l.fehler;
    }
}

// The status of a kept game is rebuilt from its template and values in the
// language of the program that resumes it, both ways.
TEST(SimSprache, AKeptGameResumesInTheCurrentLanguage) {
    // The forced draws make the opening the same for both directions: each saved game stands where
    // Anna has to roll, the status that both expected texts put into words.
    const std::string anfang = "knopf NeuesSpiel\nname Anna\nfarbe ROT\nweiter\nfarbe BLAU\n"
                               "typ Computer\nstarten\nzufall 2 4 1 3 5 0 2 4 1 3\n"
                               "knopf Wuerfeln\nwarte 8000\n";
    struct Fall {
        // The language of the program that saves, that of the program that loads, and the status
        // the second one must show.
        const char *schreibt, *liest, *erwartet;
    };
    for (const Fall& f :
         {Fall{"de", "en", "Anna, roll the die!"}, Fall{"en", "de", "Anna, bitte würfeln!"}}) {
        SCOPED_TRACE(std::string(f.schreibt) + " -> " + f.liest);
        // The writing language is part of the name, so the two cases do not share a file.
        const std::string datei = Datei(std::string("stand_") + f.schreibt + ".json");
        const Lauf a = Starte(std::string("--sprache ") + f.schreibt + " skript",
                              anfang + "speichere " + datei + "\n");
        ASSERT_EQ(a.status, 0) << a.fehler;
        const Lauf b =
            Starte(std::string("--sprache ") + f.liest + " skript", "lade " + datei + "\nzeige\n");
        ASSERT_EQ(b.status, 0) << b.fehler;
        const auto s = Status(b.aus);
        ASSERT_EQ(s.size(), 1u);
        EXPECT_EQ(s[0], f.erwartet);
        // Reached only if the assertions above held; after a failed one the saved game stays on
        // disk and can be looked at.
        std::remove(datei.c_str());
    }
}

} // namespace
