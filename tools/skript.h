// Runs a script of the driver, line by line, against one headless program.
#pragma once

#include <iosfwd>

namespace weidefehde::sim {

// Snapshots go to `aus`; a script error is one line `fehler: line N: why`
// on `fehler`. Returns the exit status: 0 done, 2 script error.
int SkriptAusfuehren(std::istream& ein, std::ostream& aus, std::ostream& fehler);

} // namespace weidefehde::sim
