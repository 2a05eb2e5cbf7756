// The few C++20 library pieces the game uses that the browser toolchain's libc++ (13) does not have yet.
// Forced into every C++ file of the browser build only; a newer libc++ makes it empty.
#pragma once

#include <version>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#include <algorithm>
#include <cstring>
#include <iterator>
#include <type_traits>
#include <utility>

namespace std {

template <class To, class From>
    requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
To bit_cast(const From& from) noexcept {
    To to;
    std::memcpy(&to, &from, sizeof(To));
    return to;
}

namespace ranges {

struct inkfall_any_of {
    template <class Range, class Predicate>
    bool operator()(Range&& range, Predicate predicate) const {
        return std::any_of(std::begin(range), std::end(range), std::move(predicate));
    }
};
inline constexpr inkfall_any_of any_of{};

struct inkfall_find {
    template <class Range, class Value>
    auto operator()(Range&& range, const Value& value) const {
        return std::find(std::begin(range), std::end(range), value);
    }
};
inline constexpr inkfall_find find{};

}  // namespace ranges
}  // namespace std
#endif
