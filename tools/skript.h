// Runs a script of the driver, line by line, against one headless program.
#pragma once

#include "kopflos.h"
#include "spiel.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

namespace weidefehde::sim {

// A line the interpreter refuses, or a problem the program noted while it ran
// (a question with no answer queued, a forced draw that did not fit).
struct SkriptFehler {
    std::string warum;
};

// Timer events one `warte` may fire: a running game or demo never rests, and a
// script should get its answer within about a second.
inline constexpr std::int64_t WarteEreignisseHoechstens = 500000;

// One headless program, started as the program starts, driven one script line
// at a time. The soak uses the same interpreter, so every line it generates
// replays exactly through `skript`.
class NetzLauf;

class Interpreter {
  public:
    // Snapshots of `zeige` go to `aus`; one `warte` fires at most `warteEreignisse`
    // timer events. Without `dateien`, `speichere` and `lade` are refused (a fuzzer
    // must not write files wherever its input says).
    explicit Interpreter(std::ostream& aus,
                         std::int64_t warteEreignisse = WarteEreignisseHoechstens,
                         bool dateien = true);
    ~Interpreter();

    Interpreter(const Interpreter&) = delete;
    Interpreter& operator=(const Interpreter&) = delete;

    // Runs one line; throws SkriptFehler.
    void Zeile(std::string_view zeile);

    Spiel& spiel() { return spiel_; }
    KopflosOberflaeche& ui() { return ui_; }

  private:
    std::ostream& aus_;
    std::int64_t warteEreignisse_;
    bool dateien_;
    // `zeige` tells what happened since the last one (`geschehen an`).
    bool geschehen_ = false;
    KopflosOberflaeche ui_;
    Spiel spiel_{ui_};
    // A game over the network, from the first `netz` line on.
    std::unique_ptr<NetzLauf> netz_;
};

// A word of a script as error messages show it: quoted, control characters and
// bytes that are not UTF-8 written as \xNN, at most ZitatZeichen characters.
inline constexpr std::size_t ZitatZeichen = 40;
std::string Zitat(std::string_view wort);

// One line of a script, without its newline. Lines are bounded so that a file
// without newlines (or /dev/zero) cannot eat the memory.
inline constexpr std::size_t ZeileHoechstens = 1 << 20;
// On Fehler, `zeile` holds the system's reason.
enum class Lesen { Zeile, Ende, ZuLang, Fehler };
Lesen ZeileLesen(std::istream& ein, std::string& zeile);

inline constexpr std::string_view Bom = "\xEF\xBB\xBF";

// Snapshots go to `aus`; a script error is one line `fehler: line N: why`
// on `fehler`. Returns the exit status: 0 done, 2 script error.
int SkriptAusfuehren(std::istream& ein, std::ostream& aus, std::ostream& fehler,
                     std::int64_t warteEreignisse = WarteEreignisseHoechstens, bool dateien = true);

} // namespace weidefehde::sim
