// The one source of chance. Seeded from the clock in the program, seeded or
// scripted in tests and in the driver.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

namespace weidefehde {

class Zufallsquelle {
  public:
    void Saeen(std::uint32_t saat);
    // The next draws return these values in order, then the generator goes on.
    void Erzwingen(int wert) { erzwungen_.push_back(wert); }
    void ErzwungeneLoeschen() { erzwungen_.clear(); }
    std::size_t ErzwungeneOffen() const { return erzwungen_.size(); }

    // 0 when n is 0, else a value 0..n-1.
    int operator()(int n);

    // Draws made since the last reset of the counter (tests count them).
    long Zuege() const { return zuege_; }
    void ZuegeZuruecksetzen() { zuege_ = 0; }

    // The generator's state and the forced draws still to come, for the saved game.
    std::uint64_t Zustand() const { return zustand_; }
    void ZustandSetzen(std::uint64_t z) { zustand_ = z; }
    const std::deque<int>& Erzwungene() const { return erzwungen_; }

    // A forced value that did not fit its draw; the driver reports it as a script error.
    const std::string& Fehler() const { return fehler_; }
    void FehlerLoeschen() { fehler_.clear(); }

  private:
    std::uint64_t zustand_ = 1;
    std::deque<int> erzwungen_;
    long zuege_ = 0;
    std::string fehler_;
};

} // namespace weidefehde
