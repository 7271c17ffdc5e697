// Replays fuzz inputs without libFuzzer: every file given, or every file in
// every folder given, once through the fuzz target. Any compiler builds it, so
// the corpus and the past findings run with every test suite.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse);

namespace {

int Abspielen(const std::filesystem::path& datei) {
    std::ifstream ein(datei, std::ios::binary);
    if (!ein) {
        std::fprintf(stderr, "nachspiel: cannot read %s\n", datei.c_str());
        return 1;
    }
    const std::string daten{std::istreambuf_iterator<char>(ein), {}};
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(daten.data()), daten.size());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    int fehler = 0;
    long anzahl = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path pfad(argv[i]);
        std::vector<std::filesystem::path> dateien;
        if (std::filesystem::is_directory(pfad)) {
            for (const auto& e : std::filesystem::directory_iterator(pfad))
                if (e.is_regular_file()) dateien.push_back(e.path());
        } else {
            dateien.push_back(pfad);
        }
        for (const auto& d : dateien) {
            fehler |= Abspielen(d);
            ++anzahl;
        }
    }
    std::printf("nachspiel: %ld inputs replayed\n", anzahl);
    return fehler || anzahl == 0;
}
