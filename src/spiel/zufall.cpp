#include "zufall.h"

namespace weidefehde {

void Zufallsquelle::Saeen(std::uint32_t saat) {
    zustand_ = saat;
}

int Zufallsquelle::operator()(int n) {
    if (n <= 0) return 0;
    ++zuege_;
    if (!erzwungen_.empty()) {
        int wert = erzwungen_.front();
        erzwungen_.pop_front();
        if (wert >= 0 && wert < n) return wert;
        if (fehler_.empty()) {
            fehler_ = "zufall value " + std::to_string(wert) + " does not fit a draw of " +
                      std::to_string(n);
        }
        // Keep the game sound anyway; the driver stops on the error.
        return ((wert % n) + n) % n;
    }
    // 64-bit LCG (Knuth's MMIX constants); the high bits are the good ones.
    zustand_ = zustand_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<int>((zustand_ >> 33) % static_cast<std::uint64_t>(n));
}

} // namespace weidefehde
