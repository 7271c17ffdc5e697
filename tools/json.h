// A small streaming JSON writer: one line, commas placed by nesting.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace weidefehde::sim {

class JsonSchreiber {
  public:
    JsonSchreiber& ObjektAuf();
    JsonSchreiber& ObjektZu();
    JsonSchreiber& ListeAuf();
    JsonSchreiber& ListeZu();
    // The key of the next value inside an object.
    JsonSchreiber& Schluessel(std::string_view k);

    JsonSchreiber& Text(std::string_view s);
    JsonSchreiber& Zahl(std::int64_t n);
    // Up to 10 significant digits, shortest form: 1.0 prints as 1, 0.7 as 0.7.
    JsonSchreiber& Zahl(double d);
    JsonSchreiber& Wahr(bool b);
    JsonSchreiber& Null();

    const std::string& Ergebnis() const { return aus_; }

  private:
    void VorWert();
    std::string aus_;
    // Per open container: true until its first element is written.
    std::vector<bool> erstes_;
    bool nachSchluessel_ = false;
};

// Escapes a string for JSON; UTF-8 passes through unchanged, a byte that is not
// UTF-8 becomes \ufffd.
std::string JsonText(std::string_view s);

} // namespace weidefehde::sim
