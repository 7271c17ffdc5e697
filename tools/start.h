// Start-up of the headless program, shared by scripts and demo series.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace weidefehde {
class Spiel;
class KopflosOberflaeche;
} // namespace weidefehde

namespace weidefehde::sim {

inline constexpr std::int64_t StartSekunden = 1000000000;

// As the program starts: board built, one sound device, zgDemo running, splash
// over; chance seeded with `saat`, the wall clock at StartSekunden.
void Hochfahren(Spiel& spiel, KopflosOberflaeche& ui, std::uint32_t saat);

// Percentage of a speed level as the speed window names it, or nothing.
std::optional<int> TempoProzent(std::string_view stufe);

} // namespace weidefehde::sim
