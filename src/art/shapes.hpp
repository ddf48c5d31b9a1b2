// Signed distances of the shapes the art is made of (logical pixels, negative inside).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

namespace pegleap::art {

// Half the width of the hairlines that edge panels, cards, buttons and the banner and trace
// their rules: a line 1.2 logical pixels wide, drawn as |distance to the outline| - kHairline.
inline constexpr float kHairline = 0.6f;

inline float length(float x, float y) {
  return std::sqrt(x * x + y * y);
}

struct Circle {
  float cx, cy, r;
  float operator()(float x, float y) const { return length(x - cx, y - cy) - r; }
};

// An annulus: the circle's outline drawn `width` wide.
struct Ring {
  float cx, cy, r, width;
  float operator()(float x, float y) const {
    return std::abs(length(x - cx, y - cy) - r) - width * 0.5f;
  }
};

// A rectangle from its centre and half sizes, its corners rounded by `radius`.
struct RoundRect {
  float cx, cy, hw, hh, radius;
  float operator()(float x, float y) const {
    const float qx = std::abs(x - cx) - hw + radius;
    const float qy = std::abs(y - cy) - hh + radius;
    return length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) -
           radius;
  }
};

inline RoundRect roundRectFromEdges(float x0, float y0, float x1, float y1, float radius) {
  return {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f, (x1 - x0) * 0.5f, (y1 - y0) * 0.5f, radius};
}

// A straight stroke with round ends, `width` wide.
struct Capsule {
  float ax, ay, bx, by, width;
  float operator()(float x, float y) const {
    const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    const float h = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return length(px - dx * h, py - dy * h) - width * 0.5f;
  }
};

// A stroke along part of a circle, from angle `from` to angle `to` (radians, clockwise on
// screen, `from` < `to`), with round ends.
struct ArcStroke {
  float cx, cy, r, from, to, width;
  float operator()(float x, float y) const {
    const float dx = x - cx, dy = y - cy;
    const float mid = (from + to) * 0.5f, half = (to - from) * 0.5f;
    // The angle from the arc's middle, folded into -pi..pi.
    float a = std::atan2(dy, dx) - mid;
    a = std::remainder(a, 2 * std::numbers::pi_v<float>);
    if (std::abs(a) <= half) return std::abs(length(dx, dy) - r) - width * 0.5f;
    const float end = mid + (a > 0 ? half : -half);
    return length(dx - r * std::cos(end), dy - r * std::sin(end)) - width * 0.5f;
  }
};

// A closed polygon given by its corners in order.
struct Polygon {
  std::vector<float> xs, ys;
  float operator()(float x, float y) const {
    const std::size_t n = xs.size();
    float d = (x - xs[0]) * (x - xs[0]) + (y - ys[0]) * (y - ys[0]);
    float sign = 1.0f;
    for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
      const float ex = xs[j] - xs[i], ey = ys[j] - ys[i];
      const float wx = x - xs[i], wy = y - ys[i];
      const float h = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
      const float bx = wx - ex * h, by = wy - ey * h;
      d = std::min(d, bx * bx + by * by);
      const bool c1 = y >= ys[i], c2 = y<ys[j], c3 = ex * wy> ey * wx;
      if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(d);
  }
};

// A five-pointed star pointing up: `r` to the points, `inner` the depth of the notches (0..1).
struct Star {
  float cx, cy, r, inner;
  float operator()(float x, float y) const {
    constexpr float k1x = 0.809016994f, k1y = -0.587785252f;
    float px = std::abs(x - cx), py = cy - y;  // y up, so the top point lies on +y
    float d1 = std::max(k1x * px + k1y * py, 0.0f);
    px -= 2 * d1 * k1x;
    py -= 2 * d1 * k1y;
    float d2 = std::max(-k1x * px + k1y * py, 0.0f);
    px -= 2 * d2 * -k1x;
    py -= 2 * d2 * k1y;
    px = std::abs(px);
    py -= r;
    const float bax = inner * -k1y, bay = inner * k1x - 1.0f;
    const float h = std::clamp((px * bax + py * bay) / (bax * bax + bay * bay), 0.0f, r);
    const float side = py * bax - px * bay;
    return length(px - bax * h, py - bay * h) * (side >= 0 ? 1.0f : -1.0f);
  }
};

// Union with a fillet of about `k` pixels where two outlines meet at a concave corner.
inline float smoothUnion(float a, float b, float k) {
  const float h = std::max(k - std::abs(a - b), 0.0f) / k;
  return std::min(a, b) - h * h * k * 0.25f;
}

}  // namespace pegleap::art
