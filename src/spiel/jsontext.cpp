/*
 * Turns nlohmann JSON values into text and reads text back under stricter rules than the library's
 * own. Both writers pass their plain values through one routine, so text and numbers look the same
 * in the indented and the one-line layout. Reading hooks into the library's parser with a
 * callback, which ends the parse by throwing a private type that is caught before the reader
 * returns.
 */
#include "jsontext.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <set>
#include <vector>

namespace weidefehde {

namespace {

constexpr std::size_t MaxTiefe = 32;

// The replace handler keeps dump from throwing on bytes that are not UTF-8, as its default would;
// letters beyond ASCII are written unescaped.
std::string Zeichen(const Json& w) {
    return w.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void Lesbar(std::string& aus, const Json& w, std::size_t tiefe) {
    const std::string einzug(2 * (tiefe + 1), ' ');
    const std::string zurueck(2 * tiefe, ' ');
    if (w.is_object()) {
        aus += '{';
        bool erstes = true;
        for (const auto& [k, v] : w.items()) {
            aus += erstes ? "\n" : ",\n";
            erstes = false;
            aus += einzug;
            // Wrapping the key in a JSON value gives it the same quoting and escaping as any other
            // text.
            aus += Zeichen(Json(k));
            aus += ": ";
            Lesbar(aus, v, tiefe + 1);
        }
        if (!w.empty()) aus += "\n" + zurueck;
        aus += '}';
    } else if (w.is_array()) {
        // [1,2] comes out as [1, 2], but one list or object among the items puts each item on its
        // own line. An empty list counts as flat and gives [].
        bool flach = true;
        for (const Json& e : w) flach = flach && !e.is_structured();
        aus += '[';
        for (std::size_t i = 0; i < w.size(); ++i) {
            if (i) aus += flach ? ", " : ",";
            if (!flach) aus += "\n" + einzug;
            Lesbar(aus, w[i], tiefe + 1);
        }
        if (!flach && !w.empty()) aus += "\n" + zurueck;
        aus += ']';
    } else {
        aus += Zeichen(w);
    }
}

// Thrown from the parser's callback to stop at the first key seen twice or
// at too deep a nesting.
struct Abbruch {
    std::string warum;
};

} // namespace

std::string JsonLesbar(const Json& w) {
    std::string aus;
    Lesbar(aus, w, 0);
    return aus;
}

std::string JsonZeile(const Json& w) {
    return Zeichen(w);
}

// Rounds by printing ten significant digits and reading them back: 0.1 + 0.2 becomes 0.3, and
// 12345678901 becomes 12345678900. The bound of 1e15 keeps the cast well inside std::int64_t.
Json JsonZahl(double d) {
    if (!std::isfinite(d)) return nullptr;
    char puffer[64];
    const auto r = std::to_chars(puffer, puffer + sizeof puffer, d, std::chars_format::general, 10);
    double gerundet = 0;
    std::from_chars(puffer, r.ptr, gerundet);
    if (gerundet == std::trunc(gerundet) && std::abs(gerundet) < 1e15)
        return static_cast<std::int64_t>(gerundet);
    return gerundet;
}

bool JsonLesen(std::string_view text, nlohmann::json& aus, std::string& fehler) {
    // The parser takes a NUL byte for the end of the text: whatever follows it
    // would go unread.
    if (text.find('\0') != std::string_view::npos) {
        fehler = "a NUL byte in the text";
        return false;
    }
    // One set of seen keys per open object, innermost last; lists push nothing. So {"a":{"a":1}}
    // passes, while {"a":1,"a":2} stops at the second key.
    std::vector<std::set<std::string>> schluessel;
    const nlohmann::json::parser_callback_t pruefen =
        [&](int tiefe, nlohmann::json::parse_event_t e, nlohmann::json& w) {
            using E = nlohmann::json::parse_event_t;
            if (static_cast<std::size_t>(tiefe) > MaxTiefe) throw Abbruch{"nested too deeply"};
            if (e == E::object_start) schluessel.emplace_back();
            if (e == E::object_end && !schluessel.empty()) schluessel.pop_back();
            if (e == E::key && !schluessel.empty() &&
                !schluessel.back().insert(w.get<std::string>()).second)
                throw Abbruch{"the key '" + w.get<std::string>() + "' appears twice"};
            return true;
        };
    try {
        // A throw leaves before the assignment happens, so a refused text does not change `aus`.
        aus = nlohmann::json::parse(text.begin(), text.end(), pruefen);
        return true;
    } catch (const Abbruch& a) { fehler = a.warum; } catch (const nlohmann::json::exception& e) {
        fehler = e.what();
    }
    return false;
}

} // namespace weidefehde
