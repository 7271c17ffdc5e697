#include "sprache.h"

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <libintl.h>

namespace weidefehde {

const char* Uebersetzt(const char* text) {
    // An empty msgid would give the catalog's header.
    if (!text || !*text) return text;
    return dgettext(Textdomaene, text);
}

namespace {

// One pass, so that a value holding "{...}" (a player's name) stays as it is.
template <class Werte> std::string Einsetzen(std::string_view vorlage, const Werte& werte) {
    std::string aus;
    aus.reserve(vorlage.size() + 16);
    std::size_t i = 0;
    while (i < vorlage.size()) {
        if (vorlage[i] == '{') {
            const std::size_t ende = vorlage.find('}', i);
            if (ende != std::string_view::npos) {
                const std::string_view name = vorlage.substr(i + 1, ende - i - 1);
                bool ersetzt = false;
                for (const auto& [n, w] : werte)
                    if (n == name) {
                        aus.append(w);
                        ersetzt = true;
                        break;
                    }
                if (ersetzt) {
                    i = ende + 1;
                    continue;
                }
            }
        }
        aus.push_back(vorlage[i++]);
    }
    return aus;
}

} // namespace

std::string Formatiert(std::string_view vorlage, std::initializer_list<Platzhalter> werte) {
    return Einsetzen(vorlage, werte);
}

std::string Textvorlage::Zeigen() const {
    return Einsetzen(Uebersetzt(vorlage.c_str()), werte);
}

namespace {

void Binden(const std::string& ordner) {
    if (!ordner.empty()) bindtextdomain(Textdomaene, ordner.c_str());
    bind_textdomain_codeset(Textdomaene, "UTF-8");
}

} // namespace

void SpracheVomDesktop(const std::string& katalogordner) {
    std::setlocale(LC_ALL, "");
    // Numbers and the C library's parsing stay as the engine expects them.
    std::setlocale(LC_NUMERIC, "C");
    Binden(katalogordner);
}

bool SpracheWaehlen(const std::string& sprache, const std::string& katalogordner) {
    if (sprache == "de") return true; // the texts themselves
    // gettext ignores LANGUAGE under the plain C locale, not under C.UTF-8.
    if (!std::setlocale(LC_MESSAGES, "C.UTF-8")) return false;
    setenv("LANGUAGE", sprache.c_str(), 1);
    Binden(katalogordner);
    return true;
}

std::string Katalogordner(const std::string& programmpfad) {
    namespace fs = std::filesystem;
    std::error_code f;
    const fs::path ort = fs::weakly_canonical(programmpfad, f).parent_path();
    for (const fs::path& p : {ort / "locale", ort.parent_path() / "share" / "locale"})
        if (fs::is_directory(p, f)) return p.string();
    return {};
}

} // namespace weidefehde
