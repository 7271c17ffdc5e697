// The game's messages: every type survives its text, and what comes from the
// network and does not fit is dropped with a reason.
#include "protokoll.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <variant>
#include <vector>

namespace weidefehde::netz {
namespace {

using enum Aufruf::Art;

// Sample messages for the round-trip test, chosen for the ends of their ranges and for text that
// is hard to carry. Each sample has to come back equal from its own text, so a field that the
// writer or the reader forgets shows up only if a sample gives it a value other than its default.
std::vector<Nachricht> Beispiele() {
    std::vector<Nachricht> alle;
    Nachricht stand{Nachricht::Typ::Stand};
    stand.nr = 12;
    // The top bit is set, so the value fits neither a signed 64-bit integer nor a double exactly.
    // It survives only because the fingerprint travels as sixteen hex digits and not as a JSON
    // number.
    stand.pruefwert = 0xfedcba9876543210ULL;
    // Line breaks, quotes, backslashes and a letter outside ASCII: the writer has to escape the
    // breaks, since the whole message must stay on one line.
    stand.stand =
        "{\n  \"format\": \"weidefehde-spielstand\",\n  \"name\": \"Jürgen \\\"J\\\"\"\n}\n";
    stand.uhr = 1765843200;
    // The reader insists on exactly four strings here; three, or a number among them, are refused
    // as bad seats. Empty entries must keep their place.
    stand.sitze = {"", "bert@example.org", "", "cleo@example.org"};
    // The list takes a copy, so this sample keeps its empty call list although the same variable
    // is changed and added again below.
    alle.push_back(stand);
    // A machine that joins in the middle of a move: the calls since the kept point.
    stand.aufrufe = {{Tick, 0}, {Uhr, 1765843201}, {Tick, 0}, {Klick, 99}};
    alle.push_back(stand);
    Nachricht schritt{Nachricht::Typ::Schritt};
    // 2^50 = 1125899906842624 is the largest step number the reader takes; the table of refused
    // messages has the next one, 1125899906842625, as a bad step.
    schritt.nr = std::int64_t{1} << 50;
    // Zero must still be written as sixteen digits, because a shorter fingerprint is refused.
    schritt.pruefwert = 0;
    schritt.aufrufe = {{Uhr, 1765843201}, {Tick, 1},   {Klick, 57},   {Wuerfeln, 0},
                       {Tipp, 0},         {OK, 0},     {Tempo, 2000}, {Computer, 3},
                       {Mensch, 0},       {Klick, 12}, {Antwort, 1}};
    alle.push_back(schritt);
    // A step without calls is valid: its call text is empty and must be read back as an empty
    // list, not as one bad call.
    Nachricht leer{Nachricht::Typ::Schritt};
    leer.nr = 1;
    leer.pruefwert = ~std::uint64_t{0};
    alle.push_back(leer);
    // A player's message may carry only some arts of call; the texts t1, c0, m0, g100 and z5 are
    // refused as bad input further down. 120 is the highest value for a click, as k121 is refused.
    for (const Aufruf e :
         {Aufruf{Klick, 120}, Aufruf{Wuerfeln, 0}, Aufruf{Tipp, 0}, Aufruf{OK, 0}}) {
        Nachricht eingabe{Nachricht::Typ::Eingabe};
        eingabe.nr = 7;
        // Seats count from 0, so 3 is the last one; 4 is refused as a bad seat.
        eingabe.sitz = 3;
        eingabe.eingabe = e;
        alle.push_back(eingabe);
    }
    // A press whose question the player answered before sending it.
    for (const bool ja : {true, false}) {
        // Both answers are needed: a false one must come back as an answer of false and not be
        // lost as if none had been given. The samples of the loop above leave the answer unset.
        Nachricht eingabe{Nachricht::Typ::Eingabe};
        eingabe.nr = 8;
        eingabe.sitz = 1;
        eingabe.eingabe = Aufruf{Klick, 40};
        eingabe.antwort = ja;
        alle.push_back(eingabe);
    }
    Nachricht bitte{Nachricht::Typ::Bitte};
    // The lowest step number allowed; -1 is a bad step.
    bitte.nr = 0;
    alle.push_back(bitte);
    Nachricht puls{Nachricht::Typ::Puls};
    puls.nr = 41;
    alle.push_back(puls);
    // This type has no members beyond version and type; even a step number would be refused as
    // unexpected.
    alle.emplace_back(Nachricht::Typ::Ende);
    return alle;
}

TEST(NetzProtokoll, EveryTypeRoundTripsThroughItsText) {
    std::set<Nachricht::Typ> typen;
    for (const Nachricht& n : Beispiele()) {
        const std::string text = NachrichtSchreiben(n);
        SCOPED_TRACE(text);
        EXPECT_EQ(text.find('\n'), std::string::npos) << "one line";
        const auto gelesen = NachrichtLesen(text);
        // The reader returns either the message or the reason for refusing it, so the alternative
        // is checked before the message is taken out. The reason is fetched only when the check
        // fails.
        ASSERT_TRUE(std::holds_alternative<Nachricht>(gelesen)) << std::get<std::string>(gelesen);
        EXPECT_EQ(std::get<Nachricht>(gelesen), n);
        typen.insert(n.typ);
    }
    // Fails if the last sample of a type is removed. A new type without a sample goes unnoticed
    // here, so add one and raise this count with it.
    EXPECT_EQ(typen.size(), 6u);
    // A round trip alone would also pass if writer and reader changed together, so the exact text
    // is pinned: member order, no spaces, and a step number written even when it is 0.
    EXPECT_EQ(NachrichtSchreiben(Nachricht{Nachricht::Typ::Puls}), R"({"v":1,"t":"puls","n":0})");
    EXPECT_EQ(PruefwertText(0xabc), "0000000000000abc");
}

// The largest step the host sends still fits.
TEST(NetzProtokoll, AStepOfTheMostCallsIsRead) {
    Nachricht n{Nachricht::Typ::Schritt};
    n.aufrufe.assign(AufrufeHoechstens, Aufruf{Tick, 10});
    const std::string text = NachrichtSchreiben(n);
    // The limit on calls and the limit on bytes depend on each other: raising the first alone
    // could make a full step too large to be read.
    ASSERT_LE(text.size(), NachrichtHoechstens);
    const auto gelesen = NachrichtLesen(text);
    ASSERT_TRUE(std::holds_alternative<Nachricht>(gelesen)) << std::get<std::string>(gelesen);
    EXPECT_EQ(std::get<Nachricht>(gelesen), n);
}

// A whole-game message with n filler bytes as the saved game. An x needs no escaping, so the
// length is exactly Gross(0).size() + n. The filler is no real game, yet the message is read, so
// the reader does not check the game's content.
std::string Gross(std::size_t n) {
    return R"({"v":1,"t":"stand","n":1,"d":"0000000000000001","a":"","z":5,"p":["","","",""],"s":")" +
           std::string(n, 'x') + "\"}";
}

TEST(NetzProtokoll, MessagesThatDoNotFitAreDroppedWithTheReason) {
    const std::string d = R"("d":"00000000000000ff")";
    std::string viele = R"({"v":1,"t":"schritt","n":1,)" + d + R"(,"a":")";
    // The loop runs to the limit inclusive and so writes one call too many. The first has no space
    // before it, since a leading space would be refused as a bad call instead.
    for (std::size_t i = 0; i <= AufrufeHoechstens; ++i) viele += i ? " w" : "w";
    viele += "\"}";
    // The brackets are balanced, so only the nesting depth is wrong. The expected reason is the
    // JSON one and not the unexpected member x: depth is refused before members are looked at.
    std::string tief =
        R"({"v":1,"t":"puls","x":)" + std::string(40, '[') + std::string(40, ']') + "}";
    // Each row pairs a text with the start of the expected reason. Keep a row wrong in one respect
    // where possible, because the reader reports a single reason and a second fault could hide the
    // one meant.
    const std::vector<std::pair<std::string, std::string>> faelle{
        // not a message at all
        {"", "not JSON"},
        {"puls", "not JSON"},
        {"[1]", "not an object"},
        {R"("v")", "not an object"},
        {R"({"v":1,"t":"puls"} {})", "not JSON"},
        {R"({"v":1,"t":"puls"}x)", "not JSON"},
        {R"({"v":1,"t":"puls",})", "not JSON"},
        {std::string(R"({"v":1,"t":"puls"})") + '\0', "not JSON"},
        {tief, "not JSON"},
        {std::string(40, '[') + std::string(40, ']'), "not JSON"},
        {R"({"v":1,"v":1,"t":"puls"})", "not JSON"},
        {R"({"v":1,"t":"puls","t":"ende"})", "not JSON"},
        {"{\"v\":1,\"t\":\"p\xfcls\"}", "not JSON"},
        {"{\"v\":1,\"t\":\"puls\",\"x\xc3\":1}", "not JSON"},
        // the version
        {R"({"t":"puls"})", "not protocol version 1"},
        {R"({"v":2,"t":"puls"})", "not protocol version 1"},
        {R"({"v":0,"t":"puls"})", "not protocol version 1"},
        {R"({"v":1.0,"t":"puls"})", "not protocol version 1"},
        {R"({"v":"1","t":"puls"})", "not protocol version 1"},
        {R"({"v":true,"t":"puls"})", "not protocol version 1"},
        // the type
        {R"({"v":1})", "no type"},
        {R"({"v":1,"t":3})", "no type"},
        {R"({"v":1,"t":"Puls"})", "unknown type"},
        {R"({"v":1,"t":"zug"})", "unknown type"},
        {R"({"v":1,"t":""})", "unknown type"},
        // members
        {R"({"v":1,"t":"ende","n":1})", "unexpected member n"},
        {R"({"v":1,"t":"puls"})", "missing member n"},
        {R"({"v":1,"t":"bitte","n":1,"j":true})", "unexpected member j"},
        {R"({"v":1,"t":"eingabe","n":1,"p":0,"e":"k5","j":1})", "bad answer"},
        {R"({"v":1,"t":"ende","x":null})", "unexpected member x"},
        {R"({"v":1,"t":"bitte"})", "missing member n"},
        {R"({"v":1,"t":"eingabe","n":1,"p":0})", "missing member e"},
        {R"({"v":1,"t":"schritt","n":1,"a":"w"})", "missing member d"},
        {R"({"v":1,"t":"stand","n":1,"d":"0000000000000001","a":"","z":1,"p":["","","",""]})",
         "missing member s"},
        {R"({"v":1,"t":"stand","n":1,"d":"0000000000000001","z":1,"s":"","p":["","","",""]})",
         "missing member a"},
        {R"({"v":1,"t":"stand","n":1,"d":"0000000000000001","a":"w k","z":1,"s":"","p":["","","",""]})",
         "bad call"},
        {R"({"v":1,"t":"eingabe","n":1,"p":0,"e":"w","d":"0000000000000001"})",
         "unexpected member d"},
        // the step
        {R"({"v":1,"t":"bitte","n":-1})", "bad step"},
        {R"({"v":1,"t":"bitte","n":1.5})", "bad step"},
        {R"({"v":1,"t":"bitte","n":"1"})", "bad step"},
        {R"({"v":1,"t":"bitte","n":1125899906842625})", "bad step"},
        {R"({"v":1,"t":"bitte","n":18446744073709551615})", "bad step"},
        // the fingerprint
        {R"({"v":1,"t":"schritt","n":1,"d":"00000000000000f","a":""})", "bad fingerprint"},
        {R"({"v":1,"t":"schritt","n":1,"d":"00000000000000fff","a":""})", "bad fingerprint"},
        {R"({"v":1,"t":"schritt","n":1,"d":"00000000000000FF","a":""})", "bad fingerprint"},
        {R"({"v":1,"t":"schritt","n":1,"d":"-0000000000000ff","a":""})", "bad fingerprint"},
        {R"({"v":1,"t":"schritt","n":1,"d":"+0000000000000ff","a":""})", "bad fingerprint"},
        {R"({"v":1,"t":"schritt","n":1,"d":"0x000000000000ff","a":""})", "bad fingerprint"},
        {R"({"v":1,"t":"schritt","n":1,"d":"00000000000000g0","a":""})", "bad fingerprint"},
        {R"({"v":1,"t":"schritt","n":1,"d":255,"a":""})", "bad fingerprint"},
        // the calls
        {R"({"v":1,"t":"schritt","n":1,)" + d + R"(,"a":5})", "bad calls"},
        {R"({"v":1,"t":"schritt","n":1,)" + d + R"(,"a":["w"]})", "bad calls"},
        {R"({"v":1,"t":"schritt","n":1,)" + d + R"(,"a":"w "})", "bad call"},
        {R"({"v":1,"t":"schritt","n":1,)" + d + R"(,"a":" w"})", "bad call"},
        {R"({"v":1,"t":"schritt","n":1,)" + d + R"(,"a":"w  w"})", "bad call"},
        {R"({"v":1,"t":"schritt","n":1,)" + d + R"(,"a":" "})", "bad call"},
        {R"({"v":1,"t":"schritt","n":1,)" + d + R"(,"a":"k121"})", "bad call"},
        {R"({"v":1,"t":"schritt","n":1,)" + d + R"(,"a":"w\tk5"})", "bad call"},
        {R"({"v":1,"t":"schritt","n":1,)" + d + R"(,"a":"k05"})", "bad call"},
        {R"({"v":1,"t":"schritt","n":1,)" + d + R"(,"a":"q"})", "bad call"},
        {viele, "too many calls"},
        // the whole game
        {R"({"v":1,"t":"stand","n":1,"d":"0000000000000001","a":"","z":-1,"s":"","p":["","","",""]})",
         "bad clock"},
        {R"({"v":1,"t":"stand","n":1,"d":"0000000000000001","a":"","z":1,"s":5,"p":["","","",""]})",
         "bad game"},
        {R"({"v":1,"t":"stand","n":1,"d":"0000000000000001","a":"","z":1,"s":"","p":["","",""]})",
         "bad seats"},
        {R"({"v":1,"t":"stand","n":1,"d":"0000000000000001","a":"","z":1,"s":"","p":["","","",1]})",
         "bad seats"},
        {R"({"v":1,"t":"stand","n":1,"d":"0000000000000001","a":"","z":1,"s":"","p":{"a":1}})",
         "bad seats"},
        {R"({"v":1,"t":"stand","n":1,"d":"0000000000000001","a":"","z":1,"s":"","p":["","","",")" +
             std::string(AdresseHoechstens + 1, 'a') + R"("]})",
         "bad seats"},
        // a player's press
        {R"({"v":1,"t":"eingabe","n":1,"p":4,"e":"w"})", "bad seat"},
        {R"({"v":1,"t":"eingabe","n":1,"p":-1,"e":"w"})", "bad seat"},
        {R"({"v":1,"t":"eingabe","n":1,"p":"0","e":"w"})", "bad seat"},
        {R"({"v":1,"t":"eingabe","n":1,"p":0,"e":"t1"})", "bad input"},
        {R"({"v":1,"t":"eingabe","n":1,"p":0,"e":"c0"})", "bad input"},
        {R"({"v":1,"t":"eingabe","n":1,"p":0,"e":"m0"})", "bad input"},
        {R"({"v":1,"t":"eingabe","n":1,"p":0,"e":"g100"})", "bad input"},
        {R"({"v":1,"t":"eingabe","n":1,"p":0,"e":"z5"})", "bad input"},
        {R"({"v":1,"t":"eingabe","n":1,"p":0,"e":"w x"})", "bad input"},
        {R"({"v":1,"t":"eingabe","n":1,"p":0,"e":["w"]})", "bad input"},
        // size
        {Gross(NachrichtHoechstens), "too large"},
    };
    for (const auto& [text, grund] : faelle) {
        // Some rows are as long as the largest message, so the trace shows only their beginning.
        SCOPED_TRACE(text.substr(0, 200));
        const auto gelesen = NachrichtLesen(text);
        ASSERT_TRUE(std::holds_alternative<std::string>(gelesen));
        // Only the beginning is compared, so a reason may go on with details. A reason shorter
        // than expected simply compares unequal, as substr stops at the end.
        EXPECT_EQ(std::get<std::string>(gelesen).substr(0, grund.size()), grund);
    }
    // Just below the limit a whole game is read.
    const std::string knapp = Gross(NachrichtHoechstens - Gross(0).size());
    // The filler is the limit less the frame around it, which makes the text exactly as long as
    // the limit: that length is still accepted.
    ASSERT_EQ(knapp.size(), NachrichtHoechstens);
    EXPECT_TRUE(std::holds_alternative<Nachricht>(NachrichtLesen(knapp)));
}

} // namespace
} // namespace weidefehde::netz
