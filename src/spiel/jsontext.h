// JSON through nlohmann's library: the saved game's layout for reading, the
// driver's one-line objects, and a strict reader for untrusted text.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace weidefehde {

// Members keep the order they were written in.
using Json = nlohmann::ordered_json;

// Two-space indentation; lists of plain values stay on one line.
std::string JsonLesbar(const Json& w);
// One line, no spaces; a byte that is not UTF-8 becomes U+FFFD.
std::string JsonZeile(const Json& w);
// A number of up to 10 significant digits; a whole number is written as one
// (1.0 as 1, 0.7 as 0.7), and what JSON cannot hold as null.
Json JsonZahl(double d);

// Reads one JSON document; refuses anything else (trailing text, nesting deeper
// than 32, duplicate keys, bad escapes or UTF-8). On refusal `fehler` says why.
bool JsonLesen(std::string_view text, nlohmann::json& aus, std::string& fehler);

} // namespace weidefehde
