// What the setup window asks of play over the network: the addresses of the
// seats to invite, and the round that waits for the invited players before the
// game starts. The wiring hands the window the network's side of it.
#pragma once

#include <QString>

#include <array>
#include <functional>

namespace weidefehde {

class Einladungen {
  public:
    virtual ~Einladungen() = default;

    // The setup's network seats: the address for each seat, empty for the others.
    std::array<QString, 4> adressen{};
    // "Spiel starten" with network seats: connects, opens a room, invites and
    // shows who comes; `starten` runs when the host starts, with the seats the
    // host gave to the computer ('c') or to a human here ('m').
    virtual void
    Mitspielerrunde(std::function<void(const std::array<char, 4>& ersetzt)> starten) = 0;
};

// A player named after his address: "bert@weide.example" plays as "Bert".
inline QString NameAusAdresse(const QString& adresse) {
    QString name = adresse.section(QLatin1Char('@'), 0, 0).left(12);
    if (!name.isEmpty()) name[0] = name[0].toUpper();
    return name;
}

} // namespace weidefehde
