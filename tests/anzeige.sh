# Moved to tests/hilfe/anzeige.sh; kept for the callers not yet moved over.
. "$(dirname "${BASH_SOURCE[0]}")/hilfe/anzeige.sh"
