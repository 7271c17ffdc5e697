// The words the game says, made in the engine for whoever tells a person: the
// names of fields and die, and the sentence for what happened.
#include "brett.h"
#include "fixture.h"
#include "worte.h"

#include <gtest/gtest.h>

namespace weidefehde::test {
namespace {

using enum Geschehen::Art;

TEST(Worte, FieldsAreNamedByWhatReallyStandsThere) {
    Programm p;
    p.ZweiMenschen();
    // The expected texts depend on what ZweiMenschen puts on the board, not only on the number:
    // field 99 names a cow because one stands there, while 61 and 115 are reported as free.
    const std::vector<std::pair<int, std::string>> faelle{
        {Sack, "Feld 38: Sack mit Tiermehl"},
        {Ereignisfeld, "Feld 61: Ereignisfeld, frei"},
        {99, "Feld 99: Startfeld von Spieler 1, rote Kuh"},
        {115, "Feld 115: Quarantäne, frei"},
    };
    for (const auto& [feld, name] : faelle) EXPECT_EQ(Feldname(p.spiel, feld), name);
    // A field number below zero gives an empty string instead of a name.
    EXPECT_EQ(Feldname(p.spiel, -1), "");
    // This has to come before Wuerfeln(4), since the die only reads as empty until the first roll.
    EXPECT_EQ(Wuerfelname(p.spiel), "Würfel: leer");
    p.Wuerfeln(4);
    EXPECT_EQ(Wuerfelname(p.spiel), "Würfel: 4");
    EXPECT_EQ(Statusbeschreibung(p.spiel), "Gewürfelt: 4.");
}

TEST(Worte, EachThingThatHappensHasItsSentenceAndARollOrATurnNone) {
    Programm p;
    // The order of this list fixes the seats used below: Anna is 0 and Bert is 1.
    p.SpielAufstellen({{"Anna", clRed, 'm'}, {"Bert", clBlue, 'c'}});
    // Rauswurf names the owner of the cow in opfer, not the player in sitz. A Tipp with von speaks
    // of a cow, one without it of a cow pat. The last three rows expect no sentence.
    const std::vector<std::pair<Geschehen, std::string>> faelle{
        {{.art = Rauswurf, .sitz = 1, .von = 30, .nach = 99, .opfer = 0},
         "Rausgeworfen: die rote Kuh von Anna muss zurück auf ihr Startfeld."},
        {{.art = Zug, .sitz = 1, .von = 103, .nach = 27, .fladen = true},
         "Bert zieht von Startfeld 103 auf Feld 27, auf einen Kuhfladen."},
        {{.art = Zug, .sitz = 1, .von = Ereignisfeld, .nach = Sack},
         "Bert zieht vom Ereignisfeld auf den Sack mit Tiermehl."},
        {{.art = FladenAb, .sitz = 1, .nach = 50}, "Bert setzt einen Kuhfladen auf Feld 50."},
        {{.art = Tipp, .sitz = 0, .von = 99, .nach = 5},
         "Tipp: Zieh mit der Kuh von Startfeld 99 auf Feld 5."},
        {{.art = Tipp, .sitz = 0, .nach = 40}, "Tipp: Setz den Kuhfladen auf Feld 40."},
        {{.art = Karte, .sitz = 0, .zahl = 2},
         "Ereignis für Anna: Du hast Dich mit dem Euter im Weidezaun verheddert und musst eine "
         "Runde aussetzen."},
        {{.art = Sieg, .sitz = 0}, "Anna ist Sieger!"},
        {{.art = Wurf, .sitz = 0, .zahl = 3}, ""},
        {{.art = AmZug, .sitz = 1}, ""},
        {{.art = Karte, .sitz = 0, .zahl = 11}, ""},
    };
    for (const auto& [g, satz] : faelle) EXPECT_EQ(Satz(p.spiel, g), satz) << Name(g.art);
    EXPECT_EQ(BeweglicheKueheSatz({28}), "Ziehen kann die Kuh auf Feld 28.");
    // Several fields switch to the plural, with commas and a final "und".
    EXPECT_EQ(BeweglicheKueheSatz({28, 57, 101}),
              "Ziehen können die Kühe auf Feld 28, Feld 57 und Feld 101.");
    EXPECT_EQ(BeweglicheKueheSatz({}), "");
}

} // namespace
} // namespace weidefehde::test
