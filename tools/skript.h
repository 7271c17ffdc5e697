// Runs a script of the driver, line by line, against one headless program.
#pragma once

#include "kopflos.h"
#include "spiel.h"

#include <iosfwd>
#include <string>
#include <string_view>

namespace weidefehde::sim {

// A line the interpreter refuses, or a problem the program noted while it ran
// (a question with no answer queued, a forced draw that did not fit).
struct SkriptFehler {
    std::string warum;
};

// One headless program, started as the program starts, driven one script line
// at a time. The soak uses the same interpreter, so every line it generates
// replays exactly through `skript`.
class Interpreter {
  public:
    // Snapshots of `zeige` go to `aus`.
    explicit Interpreter(std::ostream& aus);

    Interpreter(const Interpreter&) = delete;
    Interpreter& operator=(const Interpreter&) = delete;

    // Runs one line; throws SkriptFehler.
    void Zeile(std::string_view zeile);

    Spiel& spiel() { return spiel_; }
    KopflosOberflaeche& ui() { return ui_; }

  private:
    std::ostream& aus_;
    KopflosOberflaeche ui_;
    Spiel spiel_{ui_};
};

// Snapshots go to `aus`; a script error is one line `fehler: line N: why`
// on `fehler`. Returns the exit status: 0 done, 2 script error.
int SkriptAusfuehren(std::istream& ein, std::ostream& aus, std::ostream& fehler);

} // namespace weidefehde::sim
