#include "fixture.h"

namespace weidefehde::test {
namespace {

TEST(Weide, FreshBoardHoldsSackAndSevenCowPats) {
    Programm p;
    int fladen = 0;
    for (int f = 0; f < FeldAnzahl; ++f) {
        if (p.spiel.Belegung(f) == clWhite) ++fladen;
    }
    EXPECT_EQ(fladen, 7);
    EXPECT_EQ(p.spiel.Belegung(Sack), clSilver);
    EXPECT_EQ(p.spiel.Belegung(Ereignisfeld), clBlack);
}

} // namespace
} // namespace weidefehde::test
