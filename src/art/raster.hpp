// A small software rasteriser: shapes given by signed distance, painted anti-aliased.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <vector>

#include "art/art.hpp"
#include "art/colour.hpp"

namespace pegleap::art {

inline float clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}

inline float smoothstep(float edge0, float edge1, float x) {
  const float t = clamp01((x - edge0) / (edge1 - edge0));
  return t * t * (3.0f - 2.0f * t);
}

// A rectangle in logical pixels: the area a shape may touch, so that painting it only visits
// the pixels it can cover.
struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

inline Box around(float cx, float cy, float rx, float ry) {
  return {cx - rx, cy - ry, cx + rx, cy + ry};
}
inline Box around(float cx, float cy, float r) {
  return around(cx, cy, r, r);
}

// Colours placed along 0..1, blended linearly between neighbours.
class Gradient {
 public:
  struct Stop {
    float t;
    Colour colour;
  };
  Gradient(std::initializer_list<Stop> stops);
  Colour at(float t) const;

 private:
  std::array<Stop, 8> stops_{};
  std::array<float, 8> inverseSpan_{};  // 1 / (t of stop i - t of stop i - 1), or 0
  int count_ = 0;
};

// A gradient laid along the line from (x0, y0) to (x1, y1).
struct LinearGradient {
  Gradient gradient;
  float x0, y0, x1, y1;
  Colour operator()(float x, float y) const {
    const float dx = x1 - x0, dy = y1 - y0;
    return gradient.at(((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy));
  }
};

// A gradient from a centre (0) out to a radius (1); ry stretches it into an ellipse.
struct RadialGradient {
  Gradient gradient;
  float cx, cy, rx, ry;
  Colour operator()(float x, float y) const {
    const float u = (x - cx) / rx, v = (y - cy) / ry;
    return gradient.at(std::sqrt(u * u + v * v));
  }
};

struct Solid {
  Colour colour;
  Colour operator()(float, float) const { return colour; }
};

// The largest whole number not above v, without a call into the maths library.
inline int floorInt(float v) {
  const int i = static_cast<int>(v);
  return i - (v < static_cast<float>(i) ? 1 : 0);
}

// Deterministic noise, the same on every machine and every run: 0..1, one value per cell.
inline float hashNoise(int x, int y, std::uint32_t seed) {
  // A few rounds of multiply and xor-shift mix the cell coordinates well enough for texture.
  std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^
                    static_cast<std::uint32_t>(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x85ebca6bu;
  h ^= h >> 16;
  h *= 0xc2b2ae35u;
  h ^= h >> 15;
  return static_cast<float>(h >> 8) * (1.0f / 16777216.0f);
}

// Smooth noise, 0..1: the cell values blended with an eased curve.
inline float valueNoise(float x, float y, std::uint32_t seed) {
  const int ix = floorInt(x), iy = floorInt(y);
  const float tx = x - static_cast<float>(ix), ty = y - static_cast<float>(iy);
  const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
  const float a = hashNoise(ix, iy, seed), b = hashNoise(ix + 1, iy, seed);
  const float c = hashNoise(ix, iy + 1, seed), d = hashNoise(ix + 1, iy + 1, seed);
  const float top = a + (b - a) * sx, bottom = c + (d - c) * sx;
  return top + (bottom - top) * sy;
}

// Several octaves of smooth noise, each twice as fine and half as strong: 0..1.
float fractalNoise(float x, float y, std::uint32_t seed, int octaves);

// A slowly varying function of N values sampled on a coarse grid and read back blended: for the
// smooth parts of a texture, which would cost far more worked out at every pixel.
template <int N>
class SampledField {
 public:
  // `sample(x, y, out)` writes the N values at the logical point (x, y).
  template <class Sample>
  SampledField(Box box, float step, const Sample& sample)
      : SampledField(box, step, sample, std::numeric_limits<float>::lowest(),
                     std::numeric_limits<float>::max()) {}
  // The field over `box`, sampled only where it is read between the logical heights `yFrom`
  // and `yTo` (a band of the picture): the samples lie where they lie on the whole field.
  template <class Sample>
  SampledField(Box box, float step, const Sample& sample, float yFrom, float yTo)
      : x0_(box.x0), y0_(box.y0), inverseStep_(1.0f / step) {
    columns_ = static_cast<int>(std::ceil((box.x1 - box.x0) / step)) + 2;
    rows_ = static_cast<int>(std::ceil((box.y1 - box.y0) / step)) + 2;
    // Two rows at least, since a read blends a row with the one below it.
    firstRow_ = std::clamp(floorInt(clampRow(yFrom)), 0, rows_ - 2);
    endRow_ = std::clamp(floorInt(clampRow(yTo)) + 2, firstRow_ + 2, rows_);
    values_.resize(static_cast<std::size_t>(columns_) * (endRow_ - firstRow_) * N);
    for (int r = firstRow_; r < endRow_; ++r) {
      for (int c = 0; c < columns_; ++c) {
        sample(x0_ + c * step, y0_ + r * step,
               &values_[(static_cast<std::size_t>(r - firstRow_) * columns_ + c) * N]);
      }
    }
  }
  void at(float x, float y, float* out) const {
    const float u = std::clamp((x - x0_) * inverseStep_, 0.0f, columns_ - 1.001f);
    const float v = clampRow(y);
    // A read outside the band's rows (the edge of a shape blends a pixel beyond it) takes the
    // band's nearest rows: inside them the sum is the whole field's, outside nothing is read
    // that was not sampled.
    const int c = static_cast<int>(u);
    const int r = std::clamp(static_cast<int>(v), firstRow_, endRow_ - 2);
    const float fu = u - c, fv = std::clamp(v - r, 0.0f, 1.0f);
    const float* p = &values_[(static_cast<std::size_t>(r - firstRow_) * columns_ + c) * N];
    const float* q = p + static_cast<std::size_t>(columns_) * N;
    for (int i = 0; i < N; ++i) {
      const float top = p[i] + (p[i + N] - p[i]) * fu;
      const float bottom = q[i] + (q[i + N] - q[i]) * fu;
      out[i] = top + (bottom - top) * fv;
    }
  }

 private:
  // Where a logical height falls among the rows of samples.
  float clampRow(float y) const {
    return std::clamp((y - y0_) * inverseStep_, 0.0f, static_cast<float>(rows_) - 1.001f);
  }

  float x0_, y0_, inverseStep_;
  int columns_ = 0, rows_ = 0;
  int firstRow_ = 0, endRow_ = 0;  // the rows sampled
  std::vector<float> values_;
};

// Device pixels in premultiplied RGBA, painted in logical coordinates. A device pixel covers
// 1/scale logical pixels; anti-aliasing blends over one device pixel whatever the scale.
//
// A raster may hold only a band of the picture's rows: painting then touches only those rows,
// and every pixel of the band comes out exactly as the same pixel of the whole picture, since each
// pixel is worked out from its own position and the tiles that skip work lie where they lie on
// the whole picture.
class Raster {
 public:
  // A raster of round(logical size x scale) device pixels.
  Raster(float logicalWidth, float logicalHeight, double scale);
  // Only the rows `rows` of that raster (clipped to it).
  Raster(float logicalWidth, float logicalHeight, double scale, Rows rows);

  int width() const { return width_; }
  int height() const { return height_; }
  // The device rows this canvas holds: all of them unless it was made for a band.
  int firstRow() const { return first_; }
  int endRow() const { return end_; }
  // Logical size of one device pixel.
  float pixel() const { return pixel_; }

  // Paints the shape whose signed distance (logical pixels, negative inside) `sdf` gives, with
  // the colours of `paint`, within `bounds`.
  template <class Sdf, class Paint>
  void fill(Box bounds, const Sdf& sdf, const Paint& paint, float opacity = 1.0f) {
    const float edge = 1.0f / pixel_;
    const float reach = 0.5f * pixel_;
    visitShape(
        bounds, sdf, reach, -reach,
        [&](float x, float y, std::uint8_t* px, float d) {
          const float coverage = clamp01(0.5f - d * edge) * opacity;
          if (coverage > 0.0f) blend(px, paint(x, y), coverage);
        },
        [&](float x, float y, std::uint8_t* px) { blend(px, paint(x, y), opacity); });
  }
  template <class Sdf>
  void fill(Box bounds, const Sdf& sdf, Colour colour, float opacity = 1.0f) {
    fill(bounds, sdf, Solid{colour}, opacity);
  }

  // Paints the shape with an edge that fades over `softness` logical pixels on each side of its
  // outline: shadows and glows, without a blur pass.
  template <class Sdf>
  void soft(Box bounds, const Sdf& sdf, Colour colour, float softness) {
    visitShape(
        bounds, sdf, softness, -softness,
        [&](float, float, std::uint8_t* px, float d) {
          const float coverage = 1.0f - smoothstep(-softness, softness, d);
          if (coverage > 0.0f) blend(px, colour, coverage);
        },
        [&](float, float, std::uint8_t* px) { blend(px, colour, 1.0f); });
  }

  // Covers every pixel with `paint`, ignoring what was there.
  template <class Paint>
  void cover(const Paint& paint) {
    visit({0, 0, 1e9f, 1e9f}, [&](float x, float y, std::uint8_t* px) {
      const Colour c = paint(x, y);
      const float a = clamp01(c.a) * 255.0f;
      px[0] = static_cast<std::uint8_t>(clamp01(c.r) * a + 0.5f);
      px[1] = static_cast<std::uint8_t>(clamp01(c.g) * a + 0.5f);
      px[2] = static_cast<std::uint8_t>(clamp01(c.b) * a + 0.5f);
      px[3] = static_cast<std::uint8_t>(a + 0.5f);
    });
  }

  // Keeps only what lies inside the shape: multiplies every pixel by the shape's coverage.
  template <class Sdf>
  void clip(const Sdf& sdf) {
    const float edge = 1.0f / pixel_;
    visit({0, 0, 1e9f, 1e9f}, [&](float x, float y, std::uint8_t* px) {
      const float coverage = clamp01(0.5f - sdf(x, y) * edge);
      if (coverage >= 1.0f) return;
      for (int i = 0; i < 4; ++i) px[i] = static_cast<std::uint8_t>(px[i] * coverage + 0.5f);
    });
  }

  // Direct access for painters that fill whole rows themselves, in device pixels; py must lie in
  // [firstRow(), endRow()).
  std::uint8_t* row(int py) {
    return pixels_.data() + static_cast<std::size_t>(py - first_) * width_ * 4;
  }
  float scaleX() const { return scaleX_; }
  float scaleY() const { return scaleY_; }

  // The finished picture (or band), in straight alpha.
  Image finish() &&;

  // A signed distance worked out once at the centre of every device pixel in `bounds` and read
  // back from there: for a costly shape painted in many layers. Reading it a little off the
  // pixel centres (a shifted shadow) takes the nearest pixel's value; outside the area it is far.
  class DistanceCache {
   public:
    float operator()(float x, float y) const {
      const int ix = floorInt(x * scaleX_) - left_, iy = floorInt(y * scaleY_) - top_;
      if (ix < 0 || iy < kept_.first || ix >= columns_ || iy >= kept_.end) return 1e6f;
      return values_[static_cast<std::size_t>(iy - kept_.first) * columns_ + ix];
    }

   private:
    friend class Raster;
    float scaleX_ = 1, scaleY_ = 1;
    int left_ = 0, top_ = 0, columns_ = 0, rows_ = 0;
    Rows kept_;  // the rows worked out, counted from top_: a band's own and a margin round them
    std::vector<float> values_;
  };
  // How far beyond its band a band's cache is worked out, in logical pixels: further than any
  // layer reads it shifted (a shadow 16 px down) plus half a tile, whose centre decides its work.
  static constexpr float kCacheMargin = 32.0f;
  // Only distances within `exact` of the outline are worked out at every pixel: a tile of
  // pixels lying wholly further in or out keeps its centre's value, which is still further in
  // or out than `exact` everywhere on it, for layers that only ask whether a pixel lies that far.
  template <class Sdf>
  DistanceCache cache(Box bounds, const Sdf& sdf, float exact = 1e9f) {
    constexpr int kTile = 8;
    DistanceCache c;
    c.scaleX_ = scaleX_;
    c.scaleY_ = scaleY_;
    c.left_ = std::max(0, floorInt(bounds.x0 * scaleX_));
    c.top_ = std::max(0, floorInt(bounds.y0 * scaleY_));
    c.columns_ = std::max(0, std::min(width_, floorInt(bounds.x1 * scaleX_) + 1) - c.left_);
    c.rows_ = std::max(0, std::min(height_, floorInt(bounds.y1 * scaleY_) + 1) - c.top_);
    const int margin = static_cast<int>(std::ceil(kCacheMargin * scaleY_));
    c.kept_ = {std::clamp(first_ - margin - c.top_, 0, c.rows_),
               std::clamp(end_ + margin - c.top_, 0, c.rows_)};
    c.kept_.end = std::max(c.kept_.end, c.kept_.first);
    c.values_.resize(static_cast<std::size_t>(c.columns_) * (c.kept_.end - c.kept_.first));
    const auto centreOf = [](int index, int origin, float scale) {
      return (static_cast<float>(origin + index) + 0.5f) / scale;
    };
    for (int tr = 0; tr < c.rows_; tr += kTile) {
      const int tr1 = std::min(tr + kTile, c.rows_);
      if (tr1 <= c.kept_.first) continue;
      if (tr >= c.kept_.end) break;
      for (int tc = 0; tc < c.columns_; tc += kTile) {
        const int tc1 = std::min(tc + kTile, c.columns_);
        const float cx = (centreOf(tc, c.left_, scaleX_) + centreOf(tc1 - 1, c.left_, scaleX_)) / 2;
        const float cy = (centreOf(tr, c.top_, scaleY_) + centreOf(tr1 - 1, c.top_, scaleY_)) / 2;
        const float reach = std::hypot((tc1 - tc) / scaleX_, (tr1 - tr) / scaleY_) * 0.5f;
        const float d = sdf(cx, cy);
        const bool far = std::abs(d) - reach > exact;
        for (int r = std::max(tr, c.kept_.first); r < std::min(tr1, c.kept_.end); ++r) {
          const float y = centreOf(r, c.top_, scaleY_);
          float* out = &c.values_[static_cast<std::size_t>(r - c.kept_.first) * c.columns_];
          for (int col = tc; col < tc1; ++col) {
            out[col] = far ? d : sdf(centreOf(col, c.left_, scaleX_), y);
          }
        }
      }
    }
    return c;
  }

 private:
  // The device pixels that a logical box covers, clipped to the image: [x0, x1) by [y0, y1).
  struct DeviceSpan {
    int x0, y0, x1, y1;
  };
  DeviceSpan deviceSpan(Box bounds) const {
    const auto limit = [](float v, int most) {
      return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(most)));
    };
    return {limit(std::floor(bounds.x0 * scaleX_), width_),
            limit(std::floor(bounds.y0 * scaleY_), height_),
            limit(std::ceil(bounds.x1 * scaleX_), width_),
            limit(std::ceil(bounds.y1 * scaleY_), height_)};
  }

  template <class Visitor>
  void visit(Box bounds, const Visitor& visitor) {
    const auto [px0, py0, px1, py1] = deviceSpan(bounds);
    const float stepX = 1.0f / scaleX_;
    for (int py = std::max(py0, first_); py < std::min(py1, end_); ++py) {
      const float y = (static_cast<float>(py) + 0.5f) / scaleY_;
      std::uint8_t* row = this->row(py);
      for (int px = px0; px < px1; ++px) {
        visitor((static_cast<float>(px) + 0.5f) * stepX, y, row + std::ptrdiff_t{px} * 4);
      }
    }
  }

  // Visits the device pixels in `bounds` that a shape may touch. The shape's distance grows by at
  // most one logical pixel per pixel moved, so a tile of pixels whose centre lies further
  // outside than `outside` plus the tile's reach is left alone, and one whose centre lies deeper
  // inside than `inside` less that reach is covered whole: `edge(x, y, px, distance)` paints the
  // pixels of the tiles in between, `within(x, y, px)` those of whole tiles. Most pixels of a
  // layer lie far from its outline, so this spares most of the distance sums.
  template <class Sdf, class Edge, class Within>
  void visitShape(Box bounds, const Sdf& sdf, float outside, float inside, const Edge& edge,
                  const Within& within) {
    constexpr int kTile = 8;
    const auto [px0, py0, px1, py1] = deviceSpan(bounds);
    const float stepX = 1.0f / scaleX_, stepY = 1.0f / scaleY_;
    for (int ty = py0; ty < py1; ty += kTile) {
      const int ty1 = std::min(ty + kTile, py1);
      // The tiles start where they start on the whole picture, so a band skips and covers the
      // same pixels as the whole would.
      if (ty1 <= first_) continue;
      if (ty >= end_) break;
      for (int tx = px0; tx < px1; tx += kTile) {
        const int tx1 = std::min(tx + kTile, px1);
        // The tile's centre and the logical distance from it to its farthest pixel centre.
        const float cx = static_cast<float>(tx + tx1) * 0.5f * stepX;
        const float cy = static_cast<float>(ty + ty1) * 0.5f * stepY;
        const float reach = std::sqrt(static_cast<float>((tx1 - tx) * (tx1 - tx)) * stepX * stepX +
                                      static_cast<float>((ty1 - ty) * (ty1 - ty)) * stepY * stepY) *
                                0.5f +
                            1.5f * pixel_;
        const float d = sdf(cx, cy);
        if (d - reach > outside) continue;
        const bool whole = d + reach < inside;
        for (int py = std::max(ty, first_); py < std::min(ty1, end_); ++py) {
          const float y = (static_cast<float>(py) + 0.5f) * stepY;
          std::uint8_t* row = this->row(py);
          for (int px = tx; px < tx1; ++px) {
            const float x = (static_cast<float>(px) + 0.5f) * stepX;
            if (whole) {
              within(x, y, row + std::ptrdiff_t{px} * 4);
            } else {
              edge(x, y, row + std::ptrdiff_t{px} * 4, sdf(x, y));
            }
          }
        }
      }
    }
  }

  // Source-over blending of `colour` at `coverage` onto one premultiplied pixel.
  static void blend(std::uint8_t* px, Colour colour, float coverage) {
    const float a = clamp01(colour.a * coverage);
    const float keep = 1.0f - a;
    px[0] = static_cast<std::uint8_t>(clamp01(colour.r) * a * 255.0f + px[0] * keep + 0.5f);
    px[1] = static_cast<std::uint8_t>(clamp01(colour.g) * a * 255.0f + px[1] * keep + 0.5f);
    px[2] = static_cast<std::uint8_t>(clamp01(colour.b) * a * 255.0f + px[2] * keep + 0.5f);
    px[3] = static_cast<std::uint8_t>(a * 255.0f + px[3] * keep + 0.5f);
  }

  int width_;
  int height_;
  int first_;
  int end_;
  float scaleX_;
  float scaleY_;
  float pixel_;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace pegleap::art
