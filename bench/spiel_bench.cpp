// Engine benchmarks on the virtual clock: the search, the pat placement,
// one turn and one whole demo game. A counting operator new shows how many
// heap allocations a turn costs.
#include "kopflos.h"
#include "spiel.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> allokationen{0};

} // namespace

// The replacement pair below is malloc/free on both sides; GCC cannot see that.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
    allokationen.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace weidefehde {
namespace {

struct Demo {
    KopflosOberflaeche ui;
    Spiel spiel{ui};

    explicit Demo(std::uint32_t saat) {
        ui.Verbinden(spiel);
        ui.audioGeraete = 0; // no sound log growing during long runs
        spiel.Zufall.Saeen(saat);
        spiel.FormCreate(false);
        spiel.SplashBeendet();
        ui.Warte(10000); // the demo starts
    }

    // Runs until the player on turn is asked to roll again: one whole turn.
    void EinZug() {
        while (spiel.Modus_ == Modus::Wuerfeln && spiel.Spielmodus_ == Spielmodus::Demo)
            ui.Warte(50);
        while (spiel.Modus_ != Modus::Wuerfeln && spiel.Spielmodus_ == Spielmodus::Demo)
            ui.Warte(50);
    }

    void BisZurMitte() {
        for (int i = 0; i < 60 && spiel.Spielmodus_ == Spielmodus::Demo; ++i) EinZug();
    }
};

void BM_ZieleBerechnen(benchmark::State& state) {
    Demo d(7);
    d.BisZurMitte();
    d.spiel.Augenzahl = 4;
    for (auto _ : state) {
        d.spiel.ZieleBerechnen();
        benchmark::DoNotOptimize(d.spiel.Zugwert);
    }
}
BENCHMARK(BM_ZieleBerechnen);

void BM_Fladensuche(benchmark::State& state) {
    Demo d(7);
    d.BisZurMitte();
    for (auto _ : state) {
        d.spiel.Fladensuche();
        benchmark::DoNotOptimize(d.spiel.Fladenplatz);
    }
}
BENCHMARK(BM_Fladensuche);

void BM_EinZug(benchmark::State& state) {
    Demo d(11);
    d.BisZurMitte();
    long zuege = 0;
    const long vorher = allokationen.load();
    for (auto _ : state) {
        if (d.spiel.Spielmodus_ != Spielmodus::Demo) {
            state.PauseTiming();
            d.ui.Warte(10000);
            state.ResumeTiming();
        }
        d.EinZug();
        ++zuege;
    }
    state.counters["Allokationen/Zug"] =
        benchmark::Counter(static_cast<double>(allokationen.load() - vorher) / zuege);
}
BENCHMARK(BM_EinZug);

void BM_Demospiel(benchmark::State& state) {
    std::uint32_t saat = 1;
    for (auto _ : state) {
        state.PauseTiming();
        Demo d(saat++);
        state.ResumeTiming();
        while (d.spiel.Spielmodus_ == Spielmodus::Demo) d.ui.Warte(1000);
        benchmark::DoNotOptimize(d.spiel.aktSpieler);
    }
}
BENCHMARK(BM_Demospiel)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace weidefehde

BENCHMARK_MAIN();
