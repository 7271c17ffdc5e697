/*
 * Parses JSON text into a tree of values by recursive descent and writes such a tree back as
 * indented text. The reader's methods share one position in the text: each starts on the first
 * byte of its construct and leaves the position just past it. At the first error a method records
 * a message and returns false, and its callers pass that false straight up. The writer walks the
 * finished tree and chooses the layout from the kind of each value.
 */
#include "jsonwert.h"

#include <charconv>
#include <cmath>
#include <utility>

namespace weidefehde {

JsonWert JsonWert::Wahr(bool b) {
    JsonWert w;
    w.art = Art::Wahrheit;
    w.wahr = b;
    return w;
}

// Fills both number fields, so a caller may read either. Above 2^53 only `ganz` is exact: for
// 9007199254740993 `zahl` holds 9007199254740992.
JsonWert JsonWert::Ganz(std::int64_t n) {
    JsonWert w;
    w.art = Art::Zahl;
    w.ganzzahlig = true;
    w.ganz = n;
    w.zahl = static_cast<double>(n);
    return w;
}

// Leaves `ganzzahlig` false, so the writer prints `zahl`. 2.0 is written as 2 and therefore comes
// back from the reader as a whole number.
JsonWert JsonWert::Kommazahl(double d) {
    JsonWert w;
    w.art = Art::Zahl;
    w.zahl = d;
    return w;
}

JsonWert JsonWert::Zeichen(std::string s) {
    JsonWert w;
    w.art = Art::Text;
    w.text = std::move(s);
    return w;
}

JsonWert JsonWert::NeueListe() {
    JsonWert w;
    w.art = Art::Liste;
    return w;
}

JsonWert JsonWert::NeuesObjekt() {
    JsonWert w;
    w.art = Art::Objekt;
    return w;
}

// The returned reference holds only until the next append to the same list, which may move the
// items.
JsonWert& JsonWert::Anhaengen(JsonWert w) {
    liste.push_back(std::move(w));
    return liste.back();
}

// Does not look for an existing member of that name; the reader asks Mitglied first. Both vectors
// must grow together, because name i belongs to value i.
JsonWert& JsonWert::Setzen(std::string name, JsonWert w) {
    schluessel.push_back(std::move(name));
    werte.push_back(std::move(w));
    return werte.back();
}

// Searches from the front, so the first of two equal names would win. The pointer goes into
// `werte` and may dangle after the next Setzen on this object.
const JsonWert* JsonWert::Mitglied(std::string_view name) const {
    for (std::size_t i = 0; i < schluessel.size(); ++i)
        if (schluessel[i] == name) return &werte[i];
    return nullptr;
}

// ---- reading ---------------------------------------------------------------

namespace {

// Far deeper than the saved game needs, shallow enough for any stack.
constexpr int MaxTiefe = 16;

// Holds only a view, so the text must outlive the reader. The position never passes the end of the
// text; the length subtractions in Hex4 and Utf8Folge rely on that, as they would otherwise wrap
// around.
class Leser {
  public:
    explicit Leser(std::string_view t) : t_(t) {}

    // Empty or blank text fails in Wert with "unexpected end".
    bool Dokument(JsonWert& w) {
        Leer();
        if (!Wert(w, 0)) return false;
        Leer();
        if (i_ != t_.size()) return Fehler("text after the end of the document");
        return true;
    }

    std::string fehler;

  private:
    // Returns false in every case, so a caller can report and leave in one statement. The offset
    // is where the reader stands, which may lie behind the start of the fault: 01 gives "leading
    // zero at byte 2".
    bool Fehler(const std::string& warum) {
        if (fehler.empty()) fehler = warum + " at byte " + std::to_string(i_);
        return false;
    }

    void Leer() {
        while (i_ < t_.size() &&
               (t_[i_] == ' ' || t_[i_] == '\n' || t_[i_] == '\r' || t_[i_] == '\t'))
            ++i_;
    }

    // Compares only as many bytes as the word has. In "nullx" the word passes and the x is refused
    // afterwards by Folge or Dokument.
    bool Wort(std::string_view w) {
        if (t_.substr(i_, w.size()) != w) return Fehler("unknown word");
        i_ += w.size();
        return true;
    }

    // The outermost value has depth 0. Seventeen nested lists pass if the innermost is empty,
    // since it stands at depth 16; any value inside it would be at depth 17 and is refused.
    bool Wert(JsonWert& w, int tiefe) {
        if (tiefe > MaxTiefe) return Fehler("nesting too deep");
        if (i_ >= t_.size()) return Fehler("unexpected end");
        const char c = t_[i_];
        switch (c) {
        case '{': return Objekt(w, tiefe);
        case '[': return Liste(w, tiefe);
        case '"': w.art = JsonWert::Art::Text; return Text(w.text);
        case 't': w = JsonWert::Wahr(true); return Wort("true");
        case 'f': w = JsonWert::Wahr(false); return Wort("false");
        case 'n': w = JsonWert{}; return Wort("null");
        default:
            if (c == '-' || (c >= '0' && c <= '9')) return Zahl(w);
            return Fehler("unexpected character");
        }
    }

    // The members of an object or the items of a list, up to `ende`, each read
    // by `eines` and separated by commas.
    template <class Eines> bool Folge(char ende, Eines eines) {
        // Steps over the opening bracket. The empty case is settled here because the loop below
        // insists on at least one item.
        ++i_;
        Leer();
        if (i_ < t_.size() && t_[i_] == ende) {
            ++i_;
            return true;
        }
        while (true) {
            Leer();
            if (!eines()) return false;
            Leer();
            if (i_ >= t_.size()) return Fehler("unexpected end");
            // After a comma another item must follow. In [1,] the next round hands the closing
            // bracket to Wert, which refuses it; in an object the key check does so.
            if (t_[i_] == ',') {
                ++i_;
                continue;
            }
            if (t_[i_] == ende) {
                ++i_;
                return true;
            }
            return Fehler(std::string("expected ',' or '") + ende + "'");
        }
    }

    bool Objekt(JsonWert& w, int tiefe) {
        w = JsonWert::NeuesObjekt();
        return Folge('}', [&] {
            if (i_ >= t_.size() || t_[i_] != '"') return Fehler("expected a key");
            std::string k;
            if (!Text(k)) return false;
            if (w.Mitglied(k)) return Fehler("duplicate key '" + k + "'");
            Leer();
            if (i_ >= t_.size() || t_[i_] != ':') return Fehler("expected ':'");
            ++i_;
            Leer();
            // The member goes in as null first and is then read in place. The reference stays good
            // meanwhile, because reading the value changes only the vectors inside it, not those
            // of `w`.
            JsonWert& neu = w.Setzen(std::move(k), {});
            return Wert(neu, tiefe + 1);
        });
    }

    bool Liste(JsonWert& w, int tiefe) {
        w = JsonWert::NeueListe();
        return Folge(']', [&] { return Wert(w.Anhaengen({}), tiefe + 1); });
    }

    // Puts the high bits in the lead byte and six bits in each following one: U+20AC becomes E2 82
    // AC. Text passes no surrogates, having joined or refused them before.
    static void Utf8(std::string& s, std::uint32_t cp) {
        if (cp < 0x80) {
            s += static_cast<char>(cp);
        } else if (cp < 0x800) {
            s += static_cast<char>(0xC0 | (cp >> 6));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            s += static_cast<char>(0xE0 | (cp >> 12));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | (cp >> 18));
            s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    // Expects the position just after the u and takes exactly four hex digits in either case,
    // shifting in four bits for each.
    bool Hex4(std::uint32_t& cp) {
        if (t_.size() - i_ < 4) return Fehler("short \\u escape");
        cp = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = t_[i_++];
            cp <<= 4;
            if (c >= '0' && c <= '9')
                cp |= static_cast<std::uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f')
                cp |= static_cast<std::uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                cp |= static_cast<std::uint32_t>(c - 'A' + 10);
            else
                return Fehler("bad \\u escape");
        }
        return true;
    }

    // One UTF-8 sequence, checked: no overlong forms, no surrogates, at most U+10FFFF.
    bool Utf8Folge(std::string& s) {
        const auto b0 = static_cast<unsigned char>(t_[i_]);
        int laenge = 0;
        std::uint32_t cp = 0;
        // C0 and C1 could only start overlong forms, and F5 upwards only values above U+10FFFF, so
        // they are refused as lead bytes along with stray continuation bytes.
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            laenge = 2;
            cp = b0 & 0x1F;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            laenge = 3;
            cp = b0 & 0x0F;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            laenge = 4;
            cp = b0 & 0x07;
        } else {
            return Fehler("invalid UTF-8");
        }
        if (t_.size() - i_ < static_cast<std::size_t>(laenge)) return Fehler("invalid UTF-8");
        for (int k = 1; k < laenge; ++k) {
            const auto b = static_cast<unsigned char>(t_[i_ + static_cast<std::size_t>(k)]);
            if ((b & 0xC0) != 0x80) return Fehler("invalid UTF-8");
            cp = (cp << 6) | (b & 0x3F);
        }
        // Catches what the lead byte alone cannot show: E0 80 80 gives 0, below the 0x800 that
        // three bytes need, ED A0 80 gives the surrogate D800, and F4 90 80 80 gives 110000.
        const std::uint32_t kleinstes = laenge == 2 ? 0x80 : laenge == 3 ? 0x800 : 0x10000;
        if (cp < kleinstes || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return Fehler("invalid UTF-8");
        s.append(t_.substr(i_, static_cast<std::size_t>(laenge)));
        // The position moves only once the whole sequence has passed, so an error message names
        // its first byte.
        i_ += static_cast<std::size_t>(laenge);
        return true;
    }

    // Expects the position on the opening quote and leaves it behind the closing one, with the
    // decoded bytes in `s`. Also used for object keys.
    bool Text(std::string& s) {
        ++i_; // the opening quote
        s.clear();
        while (true) {
            if (i_ >= t_.size()) return Fehler("unterminated text");
            const auto c = static_cast<unsigned char>(t_[i_]);
            if (c == '"') {
                ++i_;
                return true;
            }
            // Line breaks and other bytes below 0x20 must arrive as escapes; raw ones are refused.
            if (c < 0x20) return Fehler("control character in text");
            if (c >= 0x80) {
                if (!Utf8Folge(s)) return false;
                continue;
            }
            if (c != '\\') {
                s += static_cast<char>(c);
                ++i_;
                continue;
            }
            ++i_;
            if (i_ >= t_.size()) return Fehler("unterminated text");
            const char e = t_[i_++];
            switch (e) {
            case '"': s += '"'; break;
            case '\\': s += '\\'; break;
            case '/': s += '/'; break;
            case 'b': s += '\b'; break;
            case 'f': s += '\f'; break;
            case 'n': s += '\n'; break;
            case 'r': s += '\r'; break;
            case 't': s += '\t'; break;
            case 'u': {
                std::uint32_t cp = 0;
                if (!Hex4(cp)) return false;
                if (cp >= 0xDC00 && cp <= 0xDFFF) return Fehler("lone low surrogate");
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    std::uint32_t tief = 0;
                    if (t_.substr(i_, 2) != "\\u") return Fehler("lone high surrogate");
                    i_ += 2;
                    if (!Hex4(tief)) return false;
                    if (tief < 0xDC00 || tief > 0xDFFF) return Fehler("bad surrogate pair");
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (tief - 0xDC00);
                }
                Utf8(s, cp);
                break;
            }
            default: return Fehler("unknown escape");
            }
        }
    }

    // Checks the grammar by hand, because std::from_chars would also take forms that JSON forbids,
    // such as 01 or a bare trailing point.
    bool Zahl(JsonWert& w) {
        const std::size_t anfang = i_;
        if (t_[i_] == '-') ++i_;
        auto ziffern = [this] {
            const std::size_t a = i_;
            while (i_ < t_.size() && t_[i_] >= '0' && t_[i_] <= '9') ++i_;
            return i_ - a;
        };
        const std::size_t vorn = ziffern();
        if (vorn == 0) return Fehler("bad number");
        // Looks at the first digit behind a possible minus: 0, -0 and 0.5 pass, 01 and -01 do not.
        if (vorn > 1 && t_[i_ - vorn] == '0') return Fehler("leading zero");
        bool ganz = true;
        if (i_ < t_.size() && t_[i_] == '.') {
            ++i_;
            ganz = false;
            if (ziffern() == 0) return Fehler("bad number");
        }
        if (i_ < t_.size() && (t_[i_] == 'e' || t_[i_] == 'E')) {
            ++i_;
            ganz = false;
            if (i_ < t_.size() && (t_[i_] == '+' || t_[i_] == '-')) ++i_;
            if (ziffern() == 0) return Fehler("bad number");
        }
        const char* a = t_.data() + anfang;
        const char* e = t_.data() + i_;
        w = JsonWert{};
        w.art = JsonWert::Art::Zahl;
        if (ganz) {
            std::int64_t n = 0;
            // A whole number outside std::int64_t, such as 9223372036854775808, is no error:
            // `ganzzahlig` stays false and the value is kept in `zahl` alone.
            const auto r = std::from_chars(a, e, n);
            if (r.ec == std::errc{} && r.ptr == e) {
                w.ganzzahlig = true;
                w.ganz = n;
            }
        }
        double d = 0;
        const auto r = std::from_chars(a, e, d);
        if (r.ptr != e || !std::isfinite(d)) return Fehler("bad number");
        w.zahl = d;
        return true;
    }

    std::string_view t_;
    std::size_t i_ = 0;
};

// ---- writing ---------------------------------------------------------------

void TextSchreiben(std::string& aus, const std::string& s) {
    aus += '"';
    for (const char ch : s) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and would
        // fall into the branch for control characters.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"': aus += "\\\""; break;
        case '\\': aus += "\\\\"; break;
        case '\n': aus += "\\n"; break;
        case '\t': aus += "\\t"; break;
        case '\r': aus += "\\r"; break;
        default:
            if (c < 0x20) {
                static constexpr char hex[] = "0123456789abcdef";
                aus += "\\u00";
                aus += hex[c >> 4];
                aus += hex[c & 0xF];
            } else {
                aus += ch;
            }
        }
    }
    aus += '"';
}

bool Schlicht(const JsonWert& w) {
    return w.art != JsonWert::Art::Liste && w.art != JsonWert::Art::Objekt;
}

// `tiefe` counts the enclosing lists and objects. Items are indented one step deeper than the
// closing bracket: at depth 1 they get four spaces and the bracket two.
void Schreiben(std::string& aus, const JsonWert& w, int tiefe) {
    using Art = JsonWert::Art;
    const std::string einzug(static_cast<std::size_t>(2 * (tiefe + 1)), ' ');
    const std::string zurueck(static_cast<std::size_t>(2 * tiefe), ' ');
    switch (w.art) {
    case Art::Null: aus += "null"; break;
    case Art::Wahrheit: aus += w.wahr ? "true" : "false"; break;
    case Art::Zahl: {
        char puffer[32];
        // Whole numbers are printed from `ganz` to keep digits a double would lose. For doubles
        // to_chars gives the shortest text that reads back as the same value; either form fits in
        // 32 bytes.
        const auto r = w.ganzzahlig ? std::to_chars(puffer, puffer + sizeof puffer, w.ganz)
                                    : std::to_chars(puffer, puffer + sizeof puffer, w.zahl);
        aus.append(puffer, r.ptr);
        break;
    }
    case Art::Text: TextSchreiben(aus, w.text); break;
    case Art::Liste: {
        // A single nested list or object switches the whole list to one item per line; an empty
        // list stays [].
        bool flach = true;
        for (const JsonWert& e : w.liste) flach = flach && Schlicht(e);
        aus += '[';
        for (std::size_t i = 0; i < w.liste.size(); ++i) {
            if (i) aus += flach ? ", " : ",";
            if (!flach) aus += "\n" + einzug;
            Schreiben(aus, w.liste[i], tiefe + 1);
        }
        if (!flach && !w.liste.empty()) aus += "\n" + zurueck;
        aus += ']';
        break;
    }
    case Art::Objekt:
        aus += '{';
        for (std::size_t i = 0; i < w.werte.size(); ++i) {
            aus += i ? ",\n" : "\n";
            aus += einzug;
            TextSchreiben(aus, w.schluessel[i]);
            aus += ": ";
            Schreiben(aus, w.werte[i], tiefe + 1);
        }
        if (!w.werte.empty()) aus += "\n" + zurueck;
        aus += '}';
        break;
    }
}

} // namespace

// The tree is built directly in `aus`, so after a refusal it may hold the part read so far and
// should not be used. `fehler` is written only on refusal.
bool JsonLesen(std::string_view text, JsonWert& aus, std::string& fehler) {
    Leser l(text);
    if (l.Dokument(aus)) return true;
    fehler = l.fehler;
    return false;
}

std::string JsonSchreiben(const JsonWert& w) {
    std::string aus;
    Schreiben(aus, w, 0);
    return aus;
}

} // namespace weidefehde
