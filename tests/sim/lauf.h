// Runs the built weidefehde-sim as a black box: arguments and standard input in,
// output, errors and exit status out.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace weidefehde::test {

struct Lauf {
    int status = -1;
    std::string aus;
    std::string fehler;
};

inline std::string Lesen(const std::string& pfad) {
    std::ifstream d(pfad);
    std::stringstream s;
    s << d.rdbuf();
    return s.str();
}

// A file of this test process: CTest may run several driver tests at once.
inline std::string Datei(const std::string& name) {
    return ::testing::TempDir() + "weidefehde_sim_" + std::to_string(getpid()) + "_" + name;
}

// Runs the driver with `argumente`, feeding `eingabe` on standard input.
inline Lauf Starte(const std::string& argumente, const std::string& eingabe = "") {
    const std::string ein = Datei("ein.txt");
    const std::string err = Datei("err.txt");
    std::ofstream(ein) << eingabe;
    const std::string befehl =
        std::string(WEIDEFEHDE_SIM) + " " + argumente + " <" + ein + " 2>" + err;
    Lauf l;
    FILE* p = popen(befehl.c_str(), "r");
    if (!p) return l;
    std::array<char, 65536> puffer{};
    std::size_t n = 0;
    while ((n = std::fread(puffer.data(), 1, puffer.size(), p)) > 0) l.aus.append(puffer.data(), n);
    const int s = pclose(p);
    l.status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
    l.fehler = Lesen(err);
    return l;
}

} // namespace weidefehde::test
