// GS::Pair: two values side by side.
#ifndef GSROOT_PAIR_HPP
#define GSROOT_PAIR_HPP

#include <utility>

namespace GS {

// Default construction value-initialises both members, so Pair<int, double>() holds 0 and 0.0.
template <typename T1, typename T2> struct Pair {
    Pair() = default;
    Pair(const T1& first, const T2& second) : first(first), second(second) {}

    T1 first{};
    T2 second{};
};

// True only when both members are equal, each by its own type's operator==.
template <typename T1, typename T2> bool operator==(const Pair<T1, T2>& left, const Pair<T1, T2>& right) {
    return left.first == right.first && left.second == right.second;
}

} // namespace GS

#endif
