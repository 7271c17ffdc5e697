// Where the user's folders are: the home folder and the XDG base folders below it.
#pragma once

#include <QString>

namespace weidefehde {

// The user's home folder: HOME, or the password database's when HOME is unset or
// relative (Qt would answer the root folder then). Empty when there is none.
QString Heimordner();

// An XDG base folder: the absolute path in `variable` (XDG says a relative one is
// to be ignored), else `vorgabe` below the home folder. Empty without a home folder.
QString XdgOrdner(const char* variable, const QString& vorgabe);

} // namespace weidefehde
