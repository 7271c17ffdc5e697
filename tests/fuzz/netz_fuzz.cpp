// Fuzz target of the game's messages: any bytes as a message from the network.
// A refused text must say why; an accepted one must come back as the same
// message from the text the program itself writes for it.
#include "protokoll.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

namespace {

using namespace weidefehde::netz;

[[noreturn]] void Luege(const char* was, const std::string& text) {
    std::fprintf(stderr, "netz_fuzz: %s: %.400s\n", was, text.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::string_view text(reinterpret_cast<const char*>(daten), groesse);
    const auto gelesen = NachrichtLesen(text);
    if (const std::string* warum = std::get_if<std::string>(&gelesen)) {
        if (warum->empty()) Luege("refused without a reason", std::string(text));
        return 0;
    }
    const Nachricht& n = std::get<Nachricht>(gelesen);
    const std::string eigen = NachrichtSchreiben(n);
    const auto wieder = NachrichtLesen(eigen);
    if (const std::string* warum = std::get_if<std::string>(&wieder))
        Luege("the message's own text is refused", *warum + ": " + eigen);
    if (!(std::get<Nachricht>(wieder) == n)) Luege("the own text reads as another message", eigen);
    if (NachrichtSchreiben(std::get<Nachricht>(wieder)) != eigen)
        Luege("the own text is not written alike twice", eigen);
    for (const weidefehde::Aufruf& a : n.aufrufe)
        if (weidefehde::AufrufLesen(weidefehde::AufrufText(a)) != a)
            Luege("a call does not survive its text", weidefehde::AufrufText(a));
    if (n.typ == Nachricht::Typ::Eingabe && !weidefehde::IstEingabe(n.eingabe))
        Luege("a player's message holds no press", eigen);
    return 0;
}
