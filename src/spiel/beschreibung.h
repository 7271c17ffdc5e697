// The kept game described once: every member with its name and the values it
// may take. The writer, the reader and the format's documentation all walk
// this one description (`Beschreiben`) with an archive of their own.
#pragma once

#include "brett.h"
#include "jsontext.h"
#include "spiel.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace weidefehde::beschreibung {

using Eingabe = nlohmann::json; // what the reader holds: order does not matter there
using Fehler = std::optional<std::string>;

// Far above anything a game reaches; a text beyond them is not a real state.
inline constexpr std::int64_t MaxZaehler = 1000000;
// Bounds the scores in both directions, as in `Fladenwert` and `Zugwert`. It fits a 32-bit int, so
// a score that passes the check survives the cast in `Ganz::Lesen`.
inline constexpr std::int64_t MaxWert = 100000000;
// Upper bound for the interval of a board timer in milliseconds, a little under 17 minutes.
inline constexpr std::int64_t MaxIntervall = 1000000;
// Counted in bytes, not letters: in UTF-8 an umlaut takes two. The same bound serves plain texts,
// the status template, its names and values, and the text the template expands to.
inline constexpr std::size_t MaxText = 2000;
inline constexpr std::array<std::string_view, 5> Farbwahlen{KeineFarbwahl, "ROT", "ORANGE", "GELB",
                                                            "BLAU"};

// ---- values: how one is written, read back and documented -------------------

struct Ganz {
    // Both bounds are inclusive. They must fit the type that `Lesen` fills, because the number is
    // narrowed by a plain cast once it has passed the range check.
    std::int64_t min;
    std::int64_t max;

    template <typename T> Json Schreiben(const T& v) const { return static_cast<std::int64_t>(v); }
    // Returns nothing on success, otherwise the end of a sentence that says what is wrong with the
    // value. `v` is set last, so a refused number leaves it as it was.
    template <typename T> Fehler Lesen(const Eingabe& j, T& v) const {
        // The library keeps large positive numbers as unsigned 64-bit values, and reading those as
        // signed would wrap: 18446744073709551615 would turn into -1 and pass a range such as
        // -1..6. Anything above 2^62 is therefore refused before the conversion. A number with a
        // fraction part, even 3.0, is no integer here.
        if (!j.is_number_integer() ||
            (j.is_number_unsigned() && j.get<std::uint64_t>() > 1ULL << 62))
            return "must be an integer";
        const std::int64_t n = j.get<std::int64_t>();
        if (n < min || n > max)
            return "is out of range " + std::to_string(min) + ".." + std::to_string(max);
        v = static_cast<T>(n);
        return std::nullopt;
    }
    std::string Doku() const {
        return "integer " + std::to_string(min) + " … " + std::to_string(max);
    }
};

// A JSON `true` or `false`. The numbers 0 and 1 are refused here; members written that way use
// `NullEins`.
struct Wahrheit {
    Json Schreiben(bool v) const { return v; }
    Fehler Lesen(const Eingabe& j, bool& v) const {
        if (!j.is_boolean()) return "holds no truth value";
        v = j.get<bool>();
        return std::nullopt;
    }
    std::string Doku() const { return "`true` or `false`"; }
};

// A truth value written as 0 or 1.
struct NullEins {
    Json Schreiben(bool v) const { return v ? 1 : 0; }
    Fehler Lesen(const Eingabe& j, bool& v) const {
        // Read into a wide integer first and turned into a bool after the range check, so 2 is an
        // error and not just another form of true.
        std::int64_t n = 0;
        if (auto f = Ganz{0, 1}.Lesen(j, n)) return f;
        v = n == 1;
        return std::nullopt;
    }
    std::string Doku() const { return "0 or 1"; }
};

// Free text without a check of its content; just the JSON type and the length in bytes are judged.
struct Zeichen {
    std::size_t max = MaxText;
    Json Schreiben(const std::string& v) const { return v; }
    Fehler Lesen(const Eingabe& j, std::string& v) const {
        if (!j.is_string()) return "holds no text";
        if (j.get_ref<const std::string&>().size() > max) return "is too long";
        v = j.get<std::string>();
        return std::nullopt;
    }
    std::string Doku() const { return "text of up to " + std::to_string(max) + " bytes"; }
};

// One of a few fixed words.
struct Auswahl {
    // Refers to a word list owned elsewhere, which must outlive this object; `Farbwahlen` is a
    // constant of the whole program and does.
    std::span<const std::string_view> woerter;
    Json Schreiben(const std::string& v) const { return v; }
    Fehler Lesen(const Eingabe& j, std::string& v) const {
        if (!j.is_string() || std::ranges::find(woerter, j.get<std::string>()) == woerter.end())
            return "is none of the words it may be";
        v = j.get<std::string>();
        return std::nullopt;
    }
    std::string Doku() const {
        std::string d;
        for (const std::string_view w : woerter)
            d += (d.empty() ? "`" : " `") + std::string(w) + "`";
        return d;
    }
};

// A state word, spelled as the game spells it.
template <typename E, int N> struct Zustandswort {
    Json Schreiben(E v) const { return std::string(Wort(v)); }
    // Tries the enumerators 0 to N-1 and takes the one whose word matches. The enum must therefore
    // count up from 0 without gaps, and N must cover its last value: an enumerator beyond N would
    // still be written by `Schreiben` but refused here.
    Fehler Lesen(const Eingabe& j, E& v) const {
        for (int i = 0; i < N; ++i)
            if (j.is_string() && Wort(static_cast<E>(i)) == j.get<std::string>()) {
                v = static_cast<E>(i);
                return std::nullopt;
            }
        return "is no state word";
    }
    std::string Doku() const {
        std::string d;
        // A state may have the empty word; it is shown as a pair of quotes, because empty
        // backticks would be invisible in the documentation.
        for (int i = 0; i < N; ++i)
            d += (i ? " " : "") + (Wort(static_cast<E>(i)).empty()
                                       ? std::string("`\"\"`")
                                       : "`" + std::string(Wort(static_cast<E>(i))) + "`");
        return d;
    }
};

// What stands on a field, as a word; `leer` is the colour 0 of an unused seat.
struct Brettwort {
    bool sitz = false; // a seat's colour: a team colour or `leer`

    // Used for reading, while writing takes its words from `FarbWort`. Both must spell a colour
    // alike, or a kept game could not be read back. Note that the word `orange` belongs to the
    // constant `clGreen`.
    static constexpr std::array<std::pair<std::string_view, Farbwert>, 7> Woerter{{
        {"frei", clBlack},
        {"fladen", clWhite},
        {"sack", clSilver},
        {"rot", clRed},
        {"orange", clGreen},
        {"gelb", clYellow},
        {"blau", clBlue},
    }};
    Json Schreiben(Farbwert v) const {
        return std::string(sitz && v == 0 ? std::string_view("leer") : FarbWort(v));
    }
    Fehler Lesen(const Eingabe& j, Farbwert& v) const {
        if (!j.is_string()) return "is no board colour";
        const std::string w = j.get<std::string>();
        // Tested before the table, which has no entry for an unused seat. On a board field `leer`
        // falls through to the loop and is refused.
        if (sitz && w == "leer") {
            v = 0;
            return std::nullopt;
        }
        // For a seat a matching word is not enough: the colour must also be one that
        // `IstSpielerfarbe` accepts. One table can so serve both fields and seats.
        for (const auto& [wort, farbe] : Woerter)
            if (wort == w && (!sitz || IstSpielerfarbe(farbe))) {
                v = farbe;
                return std::nullopt;
            }
        return sitz ? "is no team colour" : "is no board colour";
    }
    std::string Doku() const {
        return sitz ? "`rot orange gelb blau`, `leer` for an unused seat"
                    : "`frei fladen sack rot orange gelb blau`";
    }
};

// A player's type: human or computer, one letter.
struct Typzeichen {
    Json Schreiben(char v) const { return std::string(1, v); }
    Fehler Lesen(const Eingabe& j, char& v) const {
        if (!j.is_string()) return "is no player type";
        const std::string& t = j.get_ref<const std::string&>();
        // The length is tested first, so `t[0]` is read from a text of exactly one character.
        if (t.size() != 1 || (t[0] != TypMensch && t[0] != TypComputer)) return "is no player type";
        v = t[0];
        return std::nullopt;
    }
    std::string Doku() const { return std::string("`") + TypMensch + "` or `" + TypComputer + "`"; }
};

// A 64-bit number as a decimal string (JSON numbers lose such bits elsewhere).
struct Dezimal64 {
    Json Schreiben(std::uint64_t v) const { return std::to_string(v); }
    Fehler Lesen(const Eingabe& j, std::uint64_t& v) const {
        if (!j.is_string()) return "is no 64-bit number";
        const std::string& t = j.get_ref<const std::string&>();
        // `from_chars` takes no blanks and no plus sign, and for an unsigned target no minus sign
        // either. It stops at the first character that is no digit, so the end pointer is compared
        // as well: "12x" parses as 12 but ends before the x and is refused. A number beyond 64
        // bits comes back with an error code.
        const auto e = std::from_chars(t.data(), t.data() + t.size(), v);
        if (t.empty() || e.ec != std::errc{} || e.ptr != t.data() + t.size())
            return "is no 64-bit number";
        return std::nullopt;
    }
    std::string Doku() const { return "decimal string of a 64-bit number"; }
};

// The speed factor, written as the game holds it (shortest exact form); it must
// come to a speed level's whole percentage.
struct Tempostufe {
    Json Schreiben(double v) const {
        // A whole factor is written as an integer, 1 and not 1.0. The limit of 1e15 keeps the cast
        // well inside the range of a 64-bit integer.
        if (v == std::trunc(v) && std::abs(v) < 1e15) return static_cast<std::int64_t>(v);
        return v;
    }
    Fehler Lesen(const Eingabe& j, double& v) const {
        if (!j.is_number()) return "is no speed level";
        // Compared as a percentage with a small tolerance, since binary fractions are rarely
        // exact: 1.1 * 100 gives 110.00000000000001, not 110.
        const double prozent = j.get<double>() * 100;
        for (const auto& [wort, p] : Tempowahlen)
            if (std::abs(prozent - p) < 1e-6) {
                // Takes the factor computed from the level, not the number in the text, so that
                // texts differing by a rounding error end in the very same double.
                v = p * 0.01;
                return std::nullopt;
            }
        return "is no speed level";
    }
    std::string Doku() const {
        std::string d = "the speed factor of a level (percent / 100):";
        for (const auto& t : Tempowahlen) d += " " + std::to_string(t.prozent);
        return d;
    }
};

// The documentation of a value; a list names its length.
template <typename C, typename T> std::string DokuVon(const C& c, const T& v) {
    // Lists need the value itself, because their length is part of its array type and not of the
    // codec. Codecs whose `Doku` takes no argument are called without it.
    if constexpr (requires { c.Doku(v); })
        return c.Doku(v);
    else
        return c.Doku();
}

// A list of exactly N values.
template <typename C> struct Feste {
    // The codec of one element. It may be a `Feste` again: for `Zielfelder` the outer list holds
    // lists, and each of those holds layers.
    C e;
    template <typename T, std::size_t N> Json Schreiben(const std::array<T, N>& v) const {
        Json l = Json::array();
        for (const T& x : v) l.push_back(e.Schreiben(x));
        return l;
    }
    template <typename T, std::size_t N> Fehler Lesen(const Eingabe& j, std::array<T, N>& v) const {
        // The size is compared before any element is touched, so the loop can index `j` freely. A
        // shorter list is an error too; nothing is padded here, unlike in `Schicht`.
        if (!j.is_array() || j.size() != N) return "must be a list of " + std::to_string(N);
        // Stops at the first bad element and returns its error. The elements before it are already
        // stored, so after an error `v` is a mix of new and old values.
        for (std::size_t i = 0; i < N; ++i)
            if (auto f = e.Lesen(j[i], v[i])) return f;
        return std::nullopt;
    }
    template <typename T, std::size_t N> std::string Doku(const std::array<T, N>& v) const {
        // The first element is passed on just for its type, which an inner list needs to name its
        // own length.
        return "[" + std::to_string(N) + " × " + DokuVon(e, v[0]) + "]";
    }
};

// One layer of a move table: written without its trailing fill values.
struct Schicht {
    // The value of unused places at the end of a layer: -1 for targets, 0 for scores. It has to
    // lie within `min` and `max`, because a fill value that stands before a real one is written
    // out and must be readable.
    int fuellung;
    std::int64_t min;
    std::int64_t max;
    Json Schreiben(const std::array<int, 31>& v) const {
        // Cuts from the end until a value differs from the filling. With -1 as filling, 5, 12 and
        // 29 times -1 become [5,12], and a layer of nothing but -1 becomes []. A filling between
        // two other values stays, since the position carries meaning.
        std::size_t n = v.size();
        while (n > 0 && v[n - 1] == fuellung) --n;
        Json l = Json::array();
        for (std::size_t i = 0; i < n; ++i) l.push_back(v[i]);
        return l;
    }
    Fehler Lesen(const Eingabe& j, std::array<int, 31>& v) const {
        if (!j.is_array() || j.size() > v.size()) return "has a bad layer";
        // Puts back the tail that `Schreiben` cut off: [5,12] becomes 5, 12 and 29 times -1. It
        // also clears whatever the layer held before.
        v.fill(fuellung);
        for (std::size_t i = 0; i < j.size(); ++i)
            if (auto f = Ganz{min, max}.Lesen(j[i], v[i])) return f;
        return std::nullopt;
    }
    std::string Doku() const {
        return "[up to 31 × " + Ganz{min, max}.Doku() + ", trailing " + std::to_string(fuellung) +
               " left out]";
    }
};

// The milliseconds to a running timer's next tick: at most its interval.
struct Rest {
    // Taken from the timer's own record, so that record's interval must be read before this codec
    // is built.
    int intervall;
    Json Schreiben(int v) const { return v; }
    Fehler Lesen(const Eingabe& j, int& v) const { return Ganz{0, intervall}.Lesen(j, v); }
    std::string Doku() const { return "integer 0 … `intervall`, only while `aktiv`"; }
};

// The status as its German template and values, so that a resumed game shows it
// in the current language. Files from before it was kept: the status text is its
// own template.
struct Vorlage {
    // Points to the shown status text of the same display state. `Fehlt` and `Weglassen` look at
    // it, so that text must already be filled in when the template is walked.
    const std::string* status;
    Json Schreiben(const Textvorlage& v) const {
        Json werte = Json::object();
        for (const auto& [n, w] : v.werte) werte[n] = w;
        return Json{{"vorlage", v.vorlage}, {"werte", werte}};
    }
    Fehler Lesen(const Eingabe& j, Textvorlage& v) const {
        if (!j.is_object() || j.size() != 2 || !j.contains("vorlage") || !j.contains("werte") ||
            !j["vorlage"].is_string() || !j["werte"].is_object())
            return "is no template with its values";
        // The lengths are checked one by one here and for the values below; `Laenge` then judges
        // the text they make together.
        v.vorlage = j["vorlage"].get<std::string>();
        if (v.vorlage.size() > MaxText) return "is too long";
        v.werte.clear();
        for (const auto& [n, w] : j["werte"].items()) {
            if (!w.is_string() || n.size() > MaxText ||
                w.get_ref<const std::string&>().size() > MaxText)
                return "holds a value that is no text";
            v.werte.emplace_back(n, w.get<std::string>());
        }
        // A template that repeats a long value would outgrow the file it is kept in.
        if (Laenge(v) > MaxText) return "expands to a text that is too long";
        return std::nullopt;
    }
    // The length of the shown text, counted the way it is filled in.
    static std::size_t Laenge(const Textvorlage& v) {
        const std::string_view t = v.vorlage;
        std::size_t n = 0;
        // Adds up the bytes of the filled-in text without building it. A known `{name}` counts as
        // its value, and an inserted value is not searched for placeholders again. With name =
        // "Anna", "{name}, bitte" gives 4 + 7 = 11.
        for (std::size_t i = 0; i < t.size();) {
            // Without a closing brace the opening one is ordinary text. The same holds for an
            // unknown name: the brace counts as one byte and the scan goes on right behind it, so
            // a later placeholder is still found.
            const std::size_t ende = t[i] == '{' ? t.find('}', i) : std::string_view::npos;
            if (ende != std::string_view::npos) {
                const std::string_view name = t.substr(i + 1, ende - i - 1);
                const auto w =
                    std::ranges::find_if(v.werte, [&](const auto& p) { return p.first == name; });
                if (w != v.werte.end()) {
                    n += w->second.size();
                    i = ende + 1;
                    continue;
                }
            }
            ++n;
            ++i;
        }
        return n;
    }
    // The counterpart of `Weglassen`: what is left out there, a template equal to the status and
    // without values, is exactly what is restored here. Change the two together.
    void Fehlt(Textvorlage& v) const { v = {*status, {}}; }
    // Left out where the status is its own template: a German text without values.
    bool Weglassen(const Textvorlage& v) const { return v.werte.empty() && v.vorlage == *status; }
    std::string Doku() const {
        return "optional: `vorlage` (the German text with `{name}` placeholders) and `werte` "
               "(an object of texts)";
    }
};

// The seats played at another computer; left out in a game played here alone
// (and in the files of before network play).
struct FerneSitze {
    Json Schreiben(const std::array<bool, 4>& v) const { return Feste<Wahrheit>{}.Schreiben(v); }
    Fehler Lesen(const Eingabe& j, std::array<bool, 4>& v) const {
        return Feste<Wahrheit>{}.Lesen(j, v);
    }
    // No seat is remote, which is the one state that `Weglassen` leaves out.
    void Fehlt(std::array<bool, 4>& v) const { v.fill(false); }
    bool Weglassen(const std::array<bool, 4>& v) const {
        return std::ranges::none_of(v, [](bool b) { return b; });
    }
    std::string Doku() const {
        return "optional: [4 × `true` or `false`], `true` for a seat played at another computer "
               "of a game over the network";
    }
};

// Draws forced by a driver script: the program never keeps any.
struct Keine {
    // Writes an empty list whatever the vector holds; `Lesen` accepts nothing else.
    Json Schreiben(const std::vector<int>&) const { return Json::array(); }
    Fehler Lesen(const Eingabe& j, std::vector<int>& v) const {
        if (!j.is_array() || !j.empty()) return "holds forced draws; a kept game never does";
        v.clear();
        return std::nullopt;
    }
    std::string Doku() const { return "`[]`"; }
};

// The open windows, by name.
struct Fensterliste {
    Json Schreiben(const std::array<bool, FensterAnzahl>& v) const {
        Json l = Json::array();
        for (std::size_t i = 0; i < FensterAnzahl; ++i)
            if (v[i]) l.push_back(std::string(Name(static_cast<Fenster>(i))));
        return l;
    }
    Fehler Lesen(const Eingabe& j, std::array<bool, FensterAnzahl>& v) const {
        if (!j.is_array() || j.size() > FensterAnzahl) return "is no list of windows";
        // The list names open windows only, so those not named must be closed explicitly.
        v.fill(false);
        for (const Eingabe& w : j) {
            std::size_t i = 0;
            // An entry that is no text matches no name and ends as an unknown window. The order of
            // the names does not matter, and a repeated one just sets its flag again.
            while (i < FensterAnzahl &&
                   !(w.is_string() && w.get<std::string>() == Name(static_cast<Fenster>(i))))
                ++i;
            if (i == FensterAnzahl) return "names an unknown window";
            v[i] = true;
        }
        return std::nullopt;
    }
    std::string Doku() const {
        std::string d = "names among";
        for (int i = 0; i < FensterAnzahl; ++i)
            d += " `" + std::string(Name(static_cast<Fenster>(i))) + "`";
        return d;
    }
};

// ---- writing ------------------------------------------------------------------

// Walks a description and builds its members in its order; with `nur` only the
// members named there (the driver's snapshot shows a part of the whole).
class Schreiber {
  public:
    // Keeps a pointer to `wurzel` and a view of the names in `nur`, so both must outlive the
    // writer. An empty `nur` stands for the whole description.
    explicit Schreiber(Json& wurzel, std::span<const std::string_view> nur = {})
        : o_(&wurzel), nur_(nur) {}
    // Tells the description to skip members that have no meaning in the present state, such as the
    // remaining time of a stopped timer. `Doku` answers true and gets them as well.
    bool Alle() const { return false; }

    template <typename T, typename C> void operator()(std::string_view k, const T& v, const C& c) {
        if (Gewollt(k)) (*o_)[std::string(k)] = c.Schreiben(v);
    }
    // Needs a codec with `Weglassen`; the member appears only when that says the value must be
    // kept.
    template <typename T, typename C> void Wahlweise(std::string_view k, const T& v, const C& c) {
        if (!c.Weglassen(v)) (*this)(k, v, c);
    }
    template <typename F> void Objekt(std::string_view k, F&& f) {
        if (!Gewollt(k)) return;
        // The members written by `f` go into the new object because `o_` points there meanwhile;
        // restoring it sends the next ones to the outer object again. Nothing is added to the
        // outer object while `f` runs, so the pointer into it stays valid.
        Json* aussen = o_;
        o_ = &((*aussen)[std::string(k)] = Json::object());
        f(*this);
        o_ = aussen;
    }
    template <typename T, std::size_t N, typename F>
    void Objekte(std::string_view k, const std::array<T, N>& l, F&& f) {
        if (!Gewollt(k)) return;
        Json* aussen = o_;
        Json& liste = (*aussen)[std::string(k)] = Json::array();
        for (const T& e : l) {
            // Set anew for each element: appending may move the list's earlier elements, so a
            // pointer to one of them must not be used after the next append.
            o_ = &liste.emplace_back(Json::object());
            f(*this, e);
        }
        o_ = aussen;
    }

  private:
    bool Gewollt(std::string_view k) const {
        // The filter works by bare name at every depth, so an inner member needs its enclosing
        // object named too: "zaehler" and "aktSpieler" together give a `zaehler` object with that
        // one member, "zaehler" alone an empty one.
        return nur_.empty() || std::ranges::find(nur_, k) != nur_.end();
    }
    Json* o_;
    std::span<const std::string_view> nur_;
};

// ---- documenting ----------------------------------------------------------------

// Walks a description and lists every member, optional ones included, with
// the values it may take.
class Doku {
  public:
    // Pairs of a member's full path and its values, in the order of the description.
    std::vector<std::pair<std::string, std::string>> zeilen;
    bool Alle() const { return true; }

    template <typename T, typename C> void operator()(std::string_view k, const T& v, const C& c) {
        zeilen.emplace_back(pfad_ + std::string(k), DokuVon(c, v));
    }
    template <typename T, typename C> void Wahlweise(std::string_view k, const T& v, const C& c) {
        (*this)(k, v, c);
    }
    template <typename F> void Objekt(std::string_view k, F&& f) {
        // Inner members get the object's name in front, as in `anzeige.setup.tfName`; the old path
        // is put back afterwards for the members that follow.
        const std::string aussen = pfad_;
        pfad_ += std::string(k) + ".";
        f(*this);
        pfad_ = aussen;
    }
    template <typename T, std::size_t N, typename F>
    void Objekte(std::string_view k, const std::array<T, N>& l, F&& f) {
        const std::string aussen = pfad_;
        pfad_ += std::string(k) + "[" + std::to_string(N) + "].";
        // One element stands for the whole list, since its members are documented alike; the path
        // shows the length in brackets. The list must have at least one element.
        f(*this, l[0]);
        pfad_ = aussen;
    }

  private:
    // Empty at the top, otherwise ending in a dot, so a member's name can simply be appended.
    std::string pfad_;
};

// ---- the kept game -----------------------------------------------------------

// A player's record.
template <typename A, typename P> void BeschreibenSpieler(A& a, P& p) {
    a("Name", p.Name, Zeichen{});
    a("Farbe", p.Farbe, Brettwort{true});
    a("Typ", p.Typ, Typzeichen{});
    a("Wurf", p.Wurf, Ganz{-1, 6});
    a("Rauswuerfe", p.Rauswuerfe, Ganz{0, MaxZaehler});
    a("Deaths", p.Deaths, Ganz{0, MaxZaehler});
    a("Spielzuege", p.Spielzuege, Ganz{0, MaxZaehler});
    a("Steine", p.Steine, Ganz{0, MaxZaehler});
    a("Ereignisse", p.Ereignisse, Ganz{0, MaxZaehler});
}

// What the board window shows.
template <typename A, typename Z> void BeschreibenAnzeige(A& a, Z& z) {
    // Colours of the display are plain 24-bit numbers, not words as on the fields, because they
    // need not be one of the board's colours.
    const Ganz farbwert{0, 0xFFFFFF};
    // Must stay before `bfStatusVorlage`, whose codec compares itself with this text and falls
    // back on it.
    a("bfStatus", z.bfStatus, Zeichen{});
    a.Wahlweise("bfStatusVorlage", z.bfStatusVorlage, Vorlage{&z.bfStatus});
    a("bfName", z.bfName, Zeichen{});
    a("bfNameFarbe", z.bfNameFarbe, farbwert);
    a("caption", z.caption, Zeichen{});
    a("bfWuerfel", z.bfWuerfel, Feste<Zeichen>{});
    a("bfSpieler", z.bfSpieler, Feste<Zeichen>{});
    a("augen", z.augen, Feste<Wahrheit>{});
    a("augenFarbe", z.augenFarbe, farbwert);
    a("rahmenFarbe", z.rahmenFarbe, farbwert);
    a("bsWuerfeln", z.bsWuerfeln, Wahrheit{});
    a("bsTipp", z.bsTipp, Wahrheit{});
    a("bfDemo", z.bfDemo, Wahrheit{});
    a("bfDemoFarbe", z.bfDemoFarbe, farbwert);
    a("imgZaun", z.imgZaun, Wahrheit{});
    a("imgQuarantaene", z.imgQuarantaene, Wahrheit{});
    a("cbSound", z.cbSound, Wahrheit{});
    a("ereignisOK", z.ereignisOK, Wahrheit{});
    a("ereignisModal", z.ereignisModal, Wahrheit{});
    a.Objekt("setup", [&](A& a) {
        a("bfSpielerzahl", z.setup.bfSpielerzahl, Zeichen{});
        a("tfName", z.setup.tfName, Zeichen{});
        a("ofMensch", z.setup.ofMensch, Wahrheit{});
        a("bsWeiter", z.setup.bsWeiter, Wahrheit{});
        a("bfStarten", z.setup.bfStarten, Wahrheit{});
        a("bilder", z.setup.bilder, Feste<Wahrheit>{});
        a("imgAktuell", z.setup.imgAktuell, Ganz{-1, 7});
    });
}

// `S` is `Spielstand` or `const Spielstand`, the others alike: the writer walks
// a constant state, the reader fills one.
template <typename A, typename S, typename R, typename D>
void Beschreiben(A& a, S& s, R& rest, D& dauer) {
    using F = Feste<Ganz>;
    const Ganz feld{0, FeldAnzahl - 1};
    // Signed and very wide; the upper end equals the limit for the host's clock in a network call
    // (`Aufruf::Art::Uhr`).
    a("spielbeginn", s.Spielbeginn, Ganz{-(std::int64_t{1} << 50), std::int64_t{1} << 50});
    // Passed in beside the state, like the remaining times of the timers, because it is not a
    // member of `s`.
    a("spieldauer", dauer, Ganz{0, std::int64_t{1} << 40});
    a("Tempo", s.Tempo, Tempostufe{});
    a.Objekt("zufall", [&](A& a) {
        a("zustand", s.zufall, Dezimal64{});
        a("erzwungen", s.erzwungen, Keine{});
    });
    // The number after each enum is how many of its values can be read back. A new state needs a
    // higher number here, or games kept in that state are refused.
    a("Modus", s.modus, Zustandswort<Modus, 9>{});
    a("Spielmodus", s.spielmodus, Zustandswort<Spielmodus, 4>{});
    a("Blinkmodus", s.blinkmodus, Zustandswort<Blinkmodus, 4>{});
    a("Zaunmodus", s.zaunmodus, Zustandswort<Zaunmodus, 3>{});
    a.Objekte("Spieler", s.Spieler, [&](A& a, auto& p) { BeschreibenSpieler(a, p); });
    a.Objekt("zaehler", [&](A& a) {
        a("SpielerZahl", s.SpielerZahl, Ganz{0, 4});
        a("aktSpieler", s.aktSpieler, Ganz{0, 3});
        a("Augenzahl", s.Augenzahl, Ganz{0, 7});
        a("Wurfanzeige", s.Wurfanzeige, Ganz{0, 6});
        a("Ereignisnummer", s.Ereignisnummer, Ganz{-1, 10});
        a("Zielfeld", s.Zielfeld, feld);
        // May fall far below zero but not above 3, so this range is deliberately lopsided.
        a("Fladenrest", s.Fladenrest, Ganz{-MaxZaehler, 3});
        a("Fladenzahl", s.Fladenzahl, Ganz{0, 99});
        a("Quarantaenezahl", s.Quarantaenezahl, Ganz{-1, 6});
        a("LetztesEreignis", s.LetztesEreignis, Ganz{-1, 10});
        a("VorletztesEreignis", s.VorletztesEreignis, Ganz{-1, 10});
        a("Blinkzaehler", s.Blinkzaehler, Ganz{0, 5});
        a("Zugstart", s.Zugstart, feld);
        a("Zugziel", s.Zugziel, feld);
        a("Fladenwert", s.Fladenwert, Ganz{-MaxWert, MaxWert});
        a("Fladenplatz", s.Fladenplatz, feld);
        a("Zaunzaehler", s.Zaunzaehler, Ganz{0, MaxZaehler});
        a("Schriftfarbe", s.Schriftfarbe, Ganz{0, 5});
        a("Startspieler", s.Startspieler, Ganz{0, 3});
        a("HoechsterWurf", s.HoechsterWurf, Ganz{-1, 6});
        a("AnzahlHoechster", s.AnzahlHoechster, Ganz{0, 4});
        a("Zaunoffen", s.zaunOffen, NullEins{});
        a("Aussetzen", s.Aussetzen, F{Ganz{0, 1}});
        // A field's content, not a seat's: `leer` is refused here.
        a("Zielinhalt", s.Zielinhalt, Brettwort{});
        a("Blinkphase", s.Blinkphase, Wahrheit{});
        a("Farbwahl", s.Farbwahl, Auswahl{Farbwahlen});
    });
    a("felder", s.felder, Feste<Brettwort>{});
    a("bilder", s.bilder, F{Ganz{-1, 8}});
    a.Objekt("zuege", [&](A& a) {
        // -1 marks the end of the targets: `Spiel::Vertretung` walks a layer up to the first
        // negative entry. That is why it can serve as the filling that is left out.
        const Schicht ziel{-1, -1, FeldAnzahl - 1};
        a("Schicht", s.Schicht, Feste<Schicht>{ziel});
        a("Zielfelder", s.Zielfelder, Feste<Feste<Schicht>>{{ziel}});
        // A score belongs to the target at the same place in `Zielfelder`, but each layer is
        // shortened by its own filling. Targets [4,9] with scores 30 and 0 are written as [4,9]
        // and [30]; reading fills the missing score with 0 again.
        a("Zugwert", s.Zugwert, Feste<Feste<Schicht>>{{Schicht{0, -MaxWert, MaxWert}}});
        a("Blinkfarbe", s.Blinkfarbe, Feste<Brettwort>{});
    });
    a.Objekt("anzeige", [&](A& a) { BeschreibenAnzeige(a, s.anzeige); });
    a.Objekt("zeitgeber", [&](A& a) {
        for (std::size_t i = 0; i < ZeitgeberAnzahl; ++i)
            a.Objekt(Name(static_cast<Zeitgeber>(i)), [&](A& a) {
                // The order matters: `intervall` and `aktiv` must be walked before `rest`, because
                // a reader has just filled them when they decide whether `rest` is expected and
                // how large it may be.
                auto& t = s.zeitgeber[i];
                a("intervall", t.intervall, Ganz{1, MaxIntervall});
                a("aktiv", t.aktiv, Wahrheit{});
                // Only a running timer has a next tick.
                if (t.aktiv || a.Alle()) a("rest", rest[i], Rest{t.intervall});
            });
    });
    a("fenster", s.sichtbar, Fensterliste{});
    a.Wahlweise("fern", s.fern, FerneSitze{});
}

} // namespace weidefehde::beschreibung
