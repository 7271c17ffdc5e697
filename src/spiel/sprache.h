// The seam to the translation catalogs (GNU gettext). The German texts in the
// code are the message ids: without a catalog for the desktop's language the
// program shows them exactly as written.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Marks a text for the catalogs where it is translated later (tables).
#define N_(text) text

namespace weidefehde {

inline constexpr const char* Textdomaene = "weidefehde";

// The text in the current language, or the text itself.
const char* Uebersetzt(const char* text);

using Platzhalter = std::pair<std::string_view, std::string_view>;

// Puts each value in place of its "{name}" in the (translated) template.
std::string Formatiert(std::string_view vorlage, std::initializer_list<Platzhalter> werte);

// A text kept as its German template and values, so that it can be shown again
// in whatever language is current (a kept game resumes in today's language).
struct Textvorlage {
    std::string vorlage;
    std::vector<std::pair<std::string, std::string>> werte;

    std::string Zeigen() const;
    bool operator==(const Textvorlage&) const = default;
};

// The program's language: from the desktop (`LANGUAGE`, `LC_ALL`,
// `LC_MESSAGES`, `LANG`), catalogs looked up in `katalogordner`.
void SpracheVomDesktop(const std::string& katalogordner);

// A fixed language for the driver ("de" is the original; "en" ...).
// Returns false when the locale needed for it is missing.
bool SpracheWaehlen(const std::string& sprache, const std::string& katalogordner);

// The folder of the catalogs beside a program in the build tree or installed
// below a prefix (<prefix>/games/x -> <prefix>/share/locale).
std::string Katalogordner(const std::string& programmpfad);

} // namespace weidefehde
