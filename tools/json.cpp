/*
 * Appends JSON to one string as the calls come in, with no tree behind it. Before a key or value
 * goes out, VorWert decides from the stack of open containers and the after-key flag whether a
 * comma is due. Callers keep the document order: Schluessel before a value in an object, and one
 * closing call for each opening one.
 */
#include "json.h"

#include "typen.h"

#include <charconv>
#include <cmath>

namespace weidefehde::sim {

std::string JsonText(std::string_view s) {
    std::string aus = "\"";
    for (std::size_t i = 0; i < s.size();) {
        const char c = s[i];
        if (static_cast<unsigned char>(c) >= 0x80) {
            // Bytes that are not UTF-8 would make the whole line unreadable JSON.
            const std::size_t n = Utf8Laenge(s.substr(i));
            if (n == 0) {
                aus += "\\ufffd";
                // Only one byte is skipped, so a valid character right after a stray byte still
                // comes through whole.
                ++i;
            } else {
                aus.append(s, i, n);
                i += n;
            }
            continue;
        }
        ++i;
        switch (c) {
        case '"': aus += "\\\""; break;
        case '\\': aus += "\\\\"; break;
        case '\n': aus += "\\n"; break;
        case '\r': aus += "\\r"; break;
        case '\t': aus += "\\t"; break;
        case '\b': aus += "\\b"; break;
        case '\f': aus += "\\f"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
                static constexpr char hex[] = "0123456789abcdef";
                aus += "\\u00";
                aus += hex[(static_cast<unsigned char>(c) >> 4) & 0xF];
                aus += hex[static_cast<unsigned char>(c) & 0xF];
            } else {
                aus += c;
            }
        }
    }
    aus += '"';
    return aus;
}

// A value after its key takes no comma, because the key already took it: a=1 followed by the key b
// gives {"a":1,"b":
void JsonSchreiber::VorWert() {
    if (nachSchluessel_) {
        nachSchluessel_ = false;
        return;
    }
    if (!erstes_.empty()) {
        if (!erstes_.back()) aus_ += ',';
        erstes_.back() = false;
    }
}

JsonSchreiber& JsonSchreiber::ObjektAuf() {
    VorWert();
    aus_ += '{';
    erstes_.push_back(true);
    return *this;
}

JsonSchreiber& JsonSchreiber::ObjektZu() {
    aus_ += '}';
    // The enclosing container was marked as non-empty when this one was opened, so whatever
    // follows gets its comma.
    erstes_.pop_back();
    return *this;
}

JsonSchreiber& JsonSchreiber::ListeAuf() {
    VorWert();
    aus_ += '[';
    erstes_.push_back(true);
    return *this;
}

JsonSchreiber& JsonSchreiber::ListeZu() {
    aus_ += ']';
    erstes_.pop_back();
    return *this;
}

JsonSchreiber& JsonSchreiber::Schluessel(std::string_view k) {
    VorWert();
    aus_ += JsonText(k);
    aus_ += ':';
    nachSchluessel_ = true;
    return *this;
}

JsonSchreiber& JsonSchreiber::Text(std::string_view s) {
    VorWert();
    aus_ += JsonText(s);
    return *this;
}

JsonSchreiber& JsonSchreiber::Zahl(std::int64_t n) {
    VorWert();
    aus_ += std::to_string(n);
    return *this;
}

JsonSchreiber& JsonSchreiber::Zahl(double d) {
    VorWert();
    // JSON has no infinities or NaN.
    if (!std::isfinite(d)) {
        aus_ += "null";
        return *this;
    }
    char puffer[64];
    const auto r = std::to_chars(puffer, puffer + sizeof puffer, d, std::chars_format::general, 10);
    // to_chars writes no terminating zero; r.ptr marks the end of the digits.
    aus_.append(puffer, r.ptr);
    return *this;
}

JsonSchreiber& JsonSchreiber::Wahr(bool b) {
    VorWert();
    aus_ += b ? "true" : "false";
    return *this;
}

JsonSchreiber& JsonSchreiber::Null() {
    VorWert();
    aus_ += "null";
    return *this;
}

} // namespace weidefehde::sim
