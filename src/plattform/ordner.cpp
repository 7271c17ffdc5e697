/*
 * Resolves folders from the environment, XdgOrdner falling back on Heimordner; both answer with an
 * absolute path or an empty string.
 */
#include "ordner.h"

#include <QDir>
#include <QFile>

#include <pwd.h>
#include <unistd.h>

namespace weidefehde {

QString Heimordner() {
    QString heim = qEnvironmentVariable("HOME");
    if (heim.isEmpty() || QDir::isRelativePath(heim)) {
        const passwd* pw = ::getpwuid(::getuid());
        // getpwuid returns null for a user id without an entry.
        heim = pw && pw->pw_dir ? QFile::decodeName(pw->pw_dir) : QString();
    }
    return heim.isEmpty() || QDir::isRelativePath(heim) ? QString() : heim;
}

QString XdgOrdner(const char* variable, const QString& vorgabe) {
    const QString basis = qEnvironmentVariable(variable);
    if (!basis.isEmpty() && !QDir::isRelativePath(basis)) return basis;
    const QString heim = Heimordner();
    // Without this test an empty home would turn ".local/state" into "/.local/state", below the
    // root.
    return heim.isEmpty() ? QString() : heim + QLatin1Char('/') + vorgabe;
}

} // namespace weidefehde
