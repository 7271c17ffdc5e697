// Names shown in the rules text and the credits: kept in one place so the
// two windows can never disagree.
#pragma once

#include "spiel.h"
#include "uebersetzen.h"

#include <QString>

namespace weidefehde::texte {

inline const QString Produktname = QStringLiteral("Weidefehde");
inline const QString ErsterAutor = QStringLiteral("Hanna Weidemann");
inline const QString ZweiterAutor = QStringLiteral("Jost Kuhlmann");
inline const QString Gestalterin = QStringLiteral("Mara Fladenberg");
inline QString Webname() {
    return AusUtf8(WebName);
}
// The release as the credits show it: the changelog's major and minor number.
inline const QString Version = QStringLiteral("Version " WEIDEFEHDE_VERSION);

} // namespace weidefehde::texte
