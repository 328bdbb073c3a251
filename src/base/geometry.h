// Points, rectangles and affine transforms of the plane. The y axis points down, so a positive angle
// (in radians) turns clockwise on screen.
#pragma once

#include <algorithm>
#include <cmath>

namespace apsis {

// A picture's or a window's size in whole pixels.
struct PixelSize {
    int width = 0;
    int height = 0;

    bool operator==(const PixelSize&) const = default;
};

struct Point {
    double x = 0;
    double y = 0;

    constexpr Point() = default;
    constexpr Point(double px, double py) : x(px), y(py) {}
    static Point polar(double length, double angle) {
        return {length * std::cos(angle), length * std::sin(angle)};
    }

    double length() const { return std::sqrt(x * x + y * y); }
    double angle() const { return std::atan2(y, x); }

    constexpr Point operator+(Point other) const { return {x + other.x, y + other.y}; }
    constexpr Point operator-(Point other) const { return {x - other.x, y - other.y}; }
    constexpr Point operator-() const { return {-x, -y}; }
    constexpr Point operator*(double factor) const { return {x * factor, y * factor}; }
    constexpr Point operator/(double divisor) const { return {x / divisor, y / divisor}; }
    constexpr Point& operator+=(Point other) { return *this = *this + other; }
    constexpr Point& operator-=(Point other) { return *this = *this - other; }
    constexpr bool operator==(const Point&) const = default;
};

inline double distance(Point a, Point b) {
    return (a - b).length();
}

constexpr double dot(Point a, Point b) {
    return a.x * b.x + a.y * b.y;
}

// Of length 1; (0, 1) for a vector without a length.
inline Point directionOf(Point vector) {
    const double length = vector.length();
    return length > 0 ? vector / length : Point(0, 1);
}

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    constexpr Rect() = default;
    constexpr Rect(double left, double top, double w, double h) : x(left), y(top), width(w), height(h) {}
    static constexpr Rect fromEdges(double left, double top, double right, double bottom) {
        return {left, top, right - left, bottom - top};
    }

    constexpr double left() const { return x; }
    constexpr double top() const { return y; }
    constexpr double right() const { return x + width; }
    constexpr double bottom() const { return y + height; }
    constexpr Point topLeft() const { return {x, y}; }
    constexpr Point center() const { return {x + width / 2, y + height / 2}; }
    constexpr bool empty() const { return !(width > 0 && height > 0); }

    // The right and bottom edges are outside.
    constexpr bool contains(Point p) const { return p.x >= x && p.x < right() && p.y >= y && p.y < bottom(); }
    constexpr bool contains(const Rect& other) const {
        return other.x >= x && other.y >= y && other.right() <= right() && other.bottom() <= bottom();
    }
    constexpr bool intersects(const Rect& other) const {
        return other.x < right() && x < other.right() && other.y < bottom() && y < other.bottom();
    }

    // An empty rectangle when the two do not meet.
    constexpr Rect intersection(const Rect& other) const {
        if (!intersects(other)) return {};
        return fromEdges(std::max(x, other.x), std::max(y, other.y), std::min(right(), other.right()),
                         std::min(bottom(), other.bottom()));
    }
    // The box around both; an empty rectangle counts as a point.
    constexpr Rect united(const Rect& other) const {
        return fromEdges(std::min(x, other.x), std::min(y, other.y), std::max(right(), other.right()),
                         std::max(bottom(), other.bottom()));
    }
    constexpr Rect inflated(double dx, double dy) const {
        return {x - dx, y - dy, width + 2 * dx, height + 2 * dy};
    }
    constexpr Rect moved(double dx, double dy) const { return {x + dx, y + dy, width, height}; }

    constexpr bool operator==(const Rect&) const = default;
};

// Maps (x, y) to (a x + c y + tx, b x + d y + ty).
struct Matrix {
    double a = 1;
    double b = 0;
    double c = 0;
    double d = 1;
    double tx = 0;
    double ty = 0;

    static constexpr Matrix translation(double dx, double dy) { return {1, 0, 0, 1, dx, dy}; }
    static constexpr Matrix scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Matrix rotation(double angle) {
        const double cos = std::cos(angle);
        const double sin = std::sin(angle);
        return {cos, sin, -sin, cos, 0, 0};
    }

    constexpr Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The upright box around the transformed rectangle.
    Rect apply(const Rect& rect) const;

    // This transform followed by `next`.
    constexpr Matrix then(const Matrix& next) const {
        return {a * next.a + b * next.c,
                a * next.b + b * next.d,
                c * next.a + d * next.c,
                c * next.b + d * next.d,
                tx * next.a + ty * next.c + next.tx,
                tx * next.b + ty * next.d + next.ty};
    }

    constexpr double determinant() const { return a * d - b * c; }
    // Neither turned nor sheared.
    constexpr bool isUpright() const { return b == 0 && c == 0; }
    // A transform that collapses the plane has no inverse; it gives one that maps all to the origin.
    Matrix inverted() const;

    constexpr bool operator==(const Matrix&) const = default;
};

}  // namespace apsis
