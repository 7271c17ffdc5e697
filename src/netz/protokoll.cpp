/*
 * Turns a Nachricht into JSON text and back. The writer adds only the members that belong to the
 * message's type; the reader checks size, syntax, version, type and the exact set of members, and
 * then each value, and returns either the filled message or the first reason for refusing it. The
 * same grouping by type appears in the writer, in the reader's list of permitted members and in
 * its value checks, so a new member has to be added in all three.
 */
#include "protokoll.h"

#include "jsontext.h"

#include <charconv>
#include <cstdio>

namespace weidefehde::netz {

namespace {

// The index is the numeric value of Nachricht::Typ: the writer casts the type to an index and the
// reader casts the index back. The order here must follow the enum.
constexpr std::array<std::string_view, 6> TypNamen{"stand", "schritt", "eingabe",
                                                   "bitte", "puls",    "ende"};

} // namespace

std::string PruefwertText(std::uint64_t p) {
    char hex[17];
    // Sixteen zero-padded digits and the terminator fill the 17 bytes exactly: 255 gives
    // "00000000000000ff". The reader takes no other length.
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(p));
    return hex;
}

std::string NachrichtSchreiben(const Nachricht& n) {
    using enum Nachricht::Typ;
    Json d = Json::object();
    d["v"] = ProtokollVersion;
    d["t"] = TypNamen[static_cast<std::size_t>(n.typ)];
    if (n.typ != Ende) d["n"] = n.nr;
    if (n.typ == Stand || n.typ == Schritt) d["d"] = PruefwertText(n.pruefwert);
    if (n.typ == Schritt || n.typ == Stand) {
        std::string a;
        for (const Aufruf& x : n.aufrufe) {
            if (!a.empty()) a += ' ';
            a += AufrufText(x);
        }
        d["a"] = a;
    }
    if (n.typ == Stand) {
        d["z"] = n.uhr;
        d["s"] = n.stand;
        d["p"] = n.sitze;
    }
    if (n.typ == Eingabe) {
        d["p"] = n.sitz;
        d["e"] = AufrufText(n.eingabe);
        if (n.antwort) d["j"] = *n.antwort;
    }
    return JsonZeile(d);
}

std::variant<Nachricht, std::string> NachrichtLesen(std::string_view text) {
    using enum Nachricht::Typ;
    if (text.size() > NachrichtHoechstens) return std::string("too large");
    nlohmann::json d;
    std::string warum;
    if (!JsonLesen(text, d, warum)) return "not JSON: " + warum;
    if (!d.is_object()) return std::string("not an object");
    // The integer test comes first because the JSON library finds 1.0 equal to 1, and contains()
    // because [] on an absent key would insert a null.
    if (!d.contains("v") || !d["v"].is_number_integer() || d["v"] != ProtokollVersion)
        return std::string("not protocol version 1");
    if (!d.contains("t") || !d["t"].is_string()) return std::string("no type");
    Nachricht n;
    const std::string& typ = d["t"].get_ref<const std::string&>();
    std::size_t t = 0;
    while (t < TypNamen.size() && TypNamen[t] != typ) ++t;
    if (t == TypNamen.size()) return "unknown type";
    n.typ = static_cast<Nachricht::Typ>(t);

    // The members each type has, and no others.
    std::vector<std::string_view> erlaubt{"v", "t"};
    if (n.typ != Ende) erlaubt.push_back("n");
    if (n.typ == Stand || n.typ == Schritt) erlaubt.push_back("d");
    if (n.typ == Schritt || n.typ == Stand) erlaubt.push_back("a");
    if (n.typ == Stand) erlaubt.insert(erlaubt.end(), {"z", "s", "p"});
    if (n.typ == Eingabe) erlaubt.insert(erlaubt.end(), {"p", "e"});
    // "j" is optional, so it stays out of `erlaubt`: the second loop below demands each entry of
    // that list.
    const bool mitAntwort = n.typ == Eingabe && d.contains("j");
    for (const auto& [schluessel, wert] : d.items())
        if (std::find(erlaubt.begin(), erlaubt.end(), schluessel) == erlaubt.end() &&
            !(mitAntwort && schluessel == "j"))
            return "unexpected member " + schluessel;
    for (const std::string_view s : erlaubt)
        if (!d.contains(s)) return "missing member " + std::string(s);

    // Writes `aus` only on success. An unsigned value beyond the signed range turns negative,
    // 18446744073709551615 into -1, and so fails the minimum of 0 that the callers pass.
    auto ganz = [&](const char* s, std::int64_t min, std::int64_t max, std::int64_t& aus) {
        const auto& w = d[s];
        if (!w.is_number_integer()) return false;
        const auto v = w.get<std::int64_t>();
        if (v < min || v > max) return false;
        aus = v;
        return true;
    };
    if (d.contains("n") && !ganz("n", 0, std::int64_t{1} << 50, n.nr))
        return std::string("bad step");
    if (d.contains("d")) {
        const auto& w = d["d"];
        if (!w.is_string() || w.get_ref<const std::string&>().size() != 16)
            return std::string("bad fingerprint");
        const std::string& hex = w.get_ref<const std::string&>();
        const auto [ende, ec] =
            std::from_chars(hex.data(), hex.data() + hex.size(), n.pruefwert, 16);
        // from_chars stops at the first sign that is no hex digit and also takes capitals. The end
        // test refuses the one, the search the other, which leaves only the form PruefwertText
        // writes.
        if (ec != std::errc{} || ende != hex.data() + hex.size() ||
            hex.find_first_not_of("0123456789abcdef") != std::string::npos)
            return std::string("bad fingerprint");
    }
    if (n.typ == Schritt || n.typ == Stand) {
        if (!d["a"].is_string()) return std::string("bad calls");
        const std::string& a = d["a"].get_ref<const std::string&>();
        std::size_t i = 0;
        while (i < a.size()) {
            // Without a further blank find gives npos, and min makes that the end of the text. For
            // "a b" the words are 0 to 1 and 2 to 3; then i is 4 and the loop ends. An empty text
            // gives no calls.
            const std::size_t ende = std::min(a.find(' ', i), a.size());
            const auto x = AufrufLesen(std::string_view(a).substr(i, ende - i));
            if (!x) return std::string("bad call");
            if (n.aufrufe.size() == AufrufeHoechstens) return std::string("too many calls");
            n.aufrufe.push_back(*x);
            i = ende + 1;
            if (ende + 1 == a.size()) return std::string("bad call"); // a trailing blank
        }
    }
    if (n.typ == Stand) {
        if (!ganz("z", 0, std::int64_t{1} << 50, n.uhr)) return std::string("bad clock");
        if (!d["s"].is_string()) return std::string("bad game");
        n.stand = d["s"].get<std::string>();
        const auto& p = d["p"];
        if (!p.is_array() || p.size() != 4) return std::string("bad seats");
        for (std::size_t i = 0; i < 4; ++i) {
            if (!p[i].is_string() || p[i].get_ref<const std::string&>().size() > AdresseHoechstens)
                return std::string("bad seats");
            n.sitze[i] = p[i].get<std::string>();
        }
    }
    if (n.typ == Eingabe) {
        std::int64_t sitz = 0;
        if (!ganz("p", 0, 3, sitz)) return std::string("bad seat");
        n.sitz = static_cast<int>(sitz);
        if (!d["e"].is_string()) return std::string("bad input");
        const auto e = AufrufLesen(d["e"].get_ref<const std::string&>());
        // Being readable as a call is not enough: IstEingabe must accept it as well.
        if (!e || !IstEingabe(*e)) return std::string("bad input");
        n.eingabe = *e;
        if (mitAntwort) {
            if (!d["j"].is_boolean()) return std::string("bad answer");
            n.antwort = d["j"].get<bool>();
        }
    }
    return n;
}

} // namespace weidefehde::netz
