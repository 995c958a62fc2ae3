/*
 * Plain geometry values whose members all default to zero; CGRectMake builds a rectangle from
 * origin and size.
 */
#pragma once

struct CGPoint {
    double x = 0;
    double y = 0;
};
struct CGSize {
    double width = 0;
    double height = 0;
};
struct CGRect {
    CGPoint origin;
    CGSize size;
    static constexpr CGRect zero() { return CGRect{}; }
};
using NSRect = CGRect;

inline CGRect CGRectMake(double x, double y, double width, double height) {
    return CGRect{CGPoint{x, y}, CGSize{width, height}};
}
