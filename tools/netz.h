// The driver's lines for a game over the network (`netz ...`): the account,
// hosting, inviting and joining, and playing in real time, since the other
// machines do not follow the virtual clock.
#pragma once

#include "jsontext.h"
#include "kopflos.h"
#include "netzspiel.h"
#include "spiel.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace weidefehde::sim {

class NetzLauf {
  public:
    NetzLauf(Spiel& spiel, KopflosOberflaeche& ui);

    // `w` are the line's words ("netz", the command, its arguments); `rest` is
    // the text after the command (for TEXT arguments). Throws SkriptFehler.
    void Zeile(const std::vector<std::string>& w, std::string_view rest);
    Json Zustand() const;

  private:
    void Warten(std::int64_t ms, const std::function<bool()>& fertig);
    void Spielen(std::int64_t ms, std::int64_t faktor);
    // Waits up to `ms` for the server to say something.
    void Horchen(int ms);
    std::int64_t Jetzt() const;

    Spiel& spiel_;
    KopflosOberflaeche& ui_;
    netz::Netzspiel sitzung_;
    netz::Konto konto_;
    std::string dienst_;
    std::vector<std::string> protokoll_;
};

} // namespace weidefehde::sim
