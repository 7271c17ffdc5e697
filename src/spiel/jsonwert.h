// A small JSON value with a strict reader and a writer that lays the text
// out for a person to read. The saved game is kept in it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace weidefehde {

struct JsonWert {
    enum class Art { Null, Wahrheit, Zahl, Text, Liste, Objekt };

    Art art = Art::Null;
    bool wahr = false;
    double zahl = 0;
    // Set when the number was written without fraction or exponent and fits.
    bool ganzzahlig = false;
    std::int64_t ganz = 0;
    std::string text;
    std::vector<JsonWert> liste;
    // An object's members in order: names and values side by side (a pair of an
    // incomplete type cannot stand in a member vector).
    std::vector<std::string> schluessel;
    std::vector<JsonWert> werte;

    static JsonWert Wahr(bool b);
    static JsonWert Ganz(std::int64_t n);
    static JsonWert Kommazahl(double d);
    static JsonWert Zeichen(std::string s);
    static JsonWert NeueListe();
    static JsonWert NeuesObjekt();

    // Appends to a list, or a member to an object; returns the new value.
    JsonWert& Anhaengen(JsonWert w);
    JsonWert& Setzen(std::string schluessel, JsonWert w);
    // The member of that name, or null when there is none.
    const JsonWert* Mitglied(std::string_view schluessel) const;
};

// Reads one JSON document; refuses anything else (trailing text, deep nesting,
// duplicate keys, bad escapes or UTF-8). On refusal `fehler` says why.
bool JsonLesen(std::string_view text, JsonWert& aus, std::string& fehler);

// Two-space indentation; lists of plain values stay on one line.
std::string JsonSchreiben(const JsonWert& w);

} // namespace weidefehde
