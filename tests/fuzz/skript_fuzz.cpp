// Fuzz target of the script reader: any bytes as a script. Besides the
// sanitizers' findings it stops on a lie: an exit status other than 0 or 2, an
// error that is not one readable `fehler: line N: ...` line, or a snapshot
// that is not valid UTF-8.
#include "skript.h"
#include "typen.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

namespace {

// Fewer timer events per wait than the driver allows, so that every input runs
// in well under a second under the sanitizers; the limit itself is the same code.
constexpr std::int64_t WarteEreignisse = 20000;

bool IstUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = weidefehde::Utf8Laenge(s.substr(i));
        if (n == 0) return false;
        i += n;
    }
    return true;
}

[[noreturn]] void Luege(const char* was, std::string_view text) {
    std::fprintf(stderr, "skript_fuzz: %s: %.*s\n", was,
                 static_cast<int>(text.size() > 400 ? 400 : text.size()), text.data());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    std::istringstream ein(std::string(reinterpret_cast<const char*>(daten), groesse));
    std::ostringstream aus;
    std::ostringstream fehler;
    // No file lines: random input must not write or read files wherever it names.
    const int status = weidefehde::sim::SkriptAusfuehren(ein, aus, fehler, WarteEreignisse, false);
    const std::string f = fehler.str();
    if (status == 0 && !f.empty()) Luege("exit 0 with an error", f);
    if (status == 2) {
        if (!f.starts_with("fehler: line ") || f.find('\n') != f.size() - 1)
            Luege("not one error line", f);
        for (std::size_t i = 0; i + 1 < f.size(); ++i)
            if (static_cast<unsigned char>(f[i]) < 0x20 || f[i] == 0x7F)
                Luege("control byte in the error", f);
        if (!IstUtf8(f)) Luege("error not UTF-8", f);
        if (f.size() > 400) Luege("error too long", f);
    }
    if (status != 0 && status != 2) Luege("exit status", std::to_string(status));
    if (!IstUtf8(aus.str())) Luege("snapshot not UTF-8", aus.str());
    return 0;
}
