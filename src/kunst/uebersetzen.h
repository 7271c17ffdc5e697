// The catalogs' texts as Qt strings, for the windows and the drawn words.
#pragma once

#include "sprache.h"

#include <QString>

#include <initializer_list>
#include <string_view>
#include <utility>

namespace weidefehde {

// A UTF-8 text of the engine (std::string or std::string_view) as a Qt string.
inline QString AusUtf8(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

inline QString Tr(const char* text) {
    return QString::fromUtf8(Uebersetzt(text));
}

// With "{name}" placeholders, as the engine's texts have them.
inline QString Tr(const char* text,
                  std::initializer_list<std::pair<std::string_view, QString>> werte) {
    Textvorlage v{text, {}};
    for (const auto& [n, w] : werte) v.werte.emplace_back(n, w.toStdString());
    return AusUtf8(v.Zeigen());
}

} // namespace weidefehde
