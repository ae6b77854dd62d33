#pragma once
// A word that is a number and nothing else ("12", "-3", "0.25"): no spaces,
// no leading '+', no hexadecimal. False, with `out` untouched, otherwise or
// when the value does not fit its type (a float would be an infinity).
// Integers through std::from_chars; floating point through strtod, since the
// web build's standard library has from_chars for integers only.
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

namespace bopple {

template <class T> bool ParseNumber(std::string_view text, T& out) {
    if (text.empty())
        return false;
    if constexpr (std::is_floating_point_v<T>) {
        if (text.front() == '+' || text.find_first_of(" \t\n\r\f\vxX") != std::string_view::npos)
            return false;
        const std::string word(text);
        char* end = nullptr;
        errno = 0;
        const double value = std::strtod(word.c_str(), &end);
        if (end != word.c_str() + word.size() || errno == ERANGE || !std::isfinite(value))
            return false;
        // A value past the type's range would become an infinity.
        if (std::fabs(value) > static_cast<double>(std::numeric_limits<T>::max()))
            return false;
        out = static_cast<T>(value);
        return true;
    } else {
        T value{};
        const auto [ptr, err] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (err != std::errc() || ptr != text.data() + text.size())
            return false;
        out = value;
        return true;
    }
}

} // namespace bopple
