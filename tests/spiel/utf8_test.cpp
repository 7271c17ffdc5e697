// Typed text enters the engine as valid UTF-8: every byte that is not part of a
// well-formed sequence becomes U+FFFD, everything else stays as typed.
#include "fixture.h"

namespace weidefehde::test {
namespace {

// One replacement character takes three bytes but counts as one character, which matters for the
// cut to twelve below.
const std::string E = "\xEF\xBF\xBD"; // U+FFFD

struct Fall {
    const char* was;
    // A std::string rather than a char pointer, so that an input can hold a NUL: the last case
    // passes its length 3, where a plain literal would end after "a".
    std::string ein;
    std::string aus;
};

TEST(Utf8, EveryByteOutsideWellFormedUtf8BecomesAReplacementCharacter) {
    for (const Fall& f : {
             Fall{"ASCII and umlauts", "Kuh Jürgen", "Kuh Jürgen"},
             Fall{"three and four bytes", "\xE2\x82\xAC \xF0\x9F\x90\x84",
                  "\xE2\x82\xAC \xF0\x9F\x90\x84"},
             Fall{"stray bytes",
                  "\xFF\xFE\x80"
                  "abc",
                  E + E + E + "abc"},
             Fall{"overlong slash", "\xC0\xAF", E + E},
             Fall{"overlong three bytes", "\xE0\x80\xAF", E + E + E},
             Fall{"surrogate", "\xED\xA0\x80", E + E + E},
             Fall{"above U+10FFFF", "\xF4\x90\x80\x80", E + E + E + E},
             Fall{"sequence cut at the end", "a\xE2\x82", "a" + E + E},
             Fall{"sequence cut by ASCII",
                  "\xE2"
                  "b",
                  E + "b"},
             Fall{"NUL stays a character", std::string("a\0b", 3), std::string("a\0b", 3)},
         }) {
        EXPECT_EQ(GueltigesUtf8(f.ein), f.aus) << f.was;
    }
}

TEST(Utf8, TypedNameIsRepairedBeforeItIsCutToTwelveCharacters) {
    Programm p;
    p.spiel.bsNeue_SpielClick();
    ASSERT_TRUE(p.spiel.Sichtbar(Fenster::fmSpielerfarbe));
    // The literal is split because a hex escape takes in all hex digits that follow, so the
    // letters a to f would become part of \x80.
    p.spiel.tfNameChange("\xFF\xFE\x80"
                         "abcdefghijkl");
    // Three replacements and nine letters make twelve characters although they fill 18 bytes; a
    // limit counted in bytes would leave just "abc" after them.
    EXPECT_EQ(p.spiel.anzeige.setup.tfName, E + E + E + "abcdefghi");
    EXPECT_TRUE(p.spiel.anzeige.setup.bsWeiter);
}

} // namespace
} // namespace weidefehde::test
