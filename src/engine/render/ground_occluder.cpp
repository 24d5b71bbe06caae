#include "engine/render/ground_occluder.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace engine {
namespace {

// A direction round the eye as a number in [0, 4) that rises with the angle
// (a quarter turn a unit): cheaper than atan2, and boxes' and cells' spans
// only need the order.
float turn(float dx, float dz) {
  const float sum = std::fabs(dx) + std::fabs(dz);
  if (sum <= 0.0f) return 0.0f;
  if (dz >= 0.0f) return dx >= 0.0f ? dz / sum : 1.0f - dx / sum;
  return dx < 0.0f ? 2.0f - dz / sum : 3.0f + dx / sum;
}

// The span of directions through a rectangle the eye is outside of (less
// than half a turn): its lowest and highest turn, the highest possibly past 4.
struct Span {
  float from, to;
};
Span spanOf(const float (&turns)[4]) {
  float lo = 0.0f, hi = 0.0f;
  for (int i = 1; i < 4; ++i) {
    float d = turns[i] - turns[0];
    if (d > 2.0f) d -= 4.0f;
    if (d < -2.0f) d += 4.0f;
    lo = std::min(lo, d);
    hi = std::max(hi, d);
  }
  return {turns[0] + lo, turns[0] + hi};
}

// The span of directions from the eye through the rectangle min..max (x, z).
Span spanOf(const glm::vec2& eye, const glm::vec2& min, const glm::vec2& max) {
  const float corners[4] = {turn(min.x - eye.x, min.y - eye.y), turn(max.x - eye.x, min.y - eye.y),
                            turn(min.x - eye.x, max.y - eye.y), turn(max.x - eye.x, max.y - eye.y)};
  return spanOf(corners);
}

constexpr float kBinsPerTurn = static_cast<float>(HorizonCuller::kBins) / 4.0f;

int wrapBin(int bin) { return ((bin % HorizonCuller::kBins) + HorizonCuller::kBins) % HorizonCuller::kBins; }

// Along the ground, from the eye to the nearest and the farthest point of a rectangle.
glm::vec2 nearAndFar(const glm::vec2& eye, const glm::vec2& min, const glm::vec2& max) {
  const glm::vec2 outside = glm::max(glm::max(min - eye, eye - max), glm::vec2(0.0f));
  const glm::vec2 across = glm::max(glm::abs(eye - min), glm::abs(eye - max));
  return {glm::length(outside), glm::length(across)};
}

// Slope from the eye to a height `rise` above it somewhere between the nearest
// and the farthest distance: the steepest it can be, or the gentlest.
float steepest(float rise, glm::vec2 nearFar) { return rise / (rise >= 0.0f ? nearFar.x : nearFar.y); }
float gentlest(float rise, glm::vec2 nearFar) { return rise / (rise >= 0.0f ? nearFar.y : nearFar.x); }

constexpr float kBucket = 32.0f;  // metres: windows are taken in this order of distance
// How far out a level's windows serve, in its cells: there a window spans a
// tenth of a radian, its overlap with the next wider than any direction's bin.
constexpr float kWindowsAcross = 20.0f;

}  // namespace

void GroundOccluder::setCells(int rows, int cols, float cell, const glm::vec2& origin, std::vector<float> floors,
                              std::vector<float> ceilings) {
  levels_.clear();
  ceilings_.clear();
  const auto cells = static_cast<std::size_t>(std::max(0, rows)) * static_cast<std::size_t>(std::max(0, cols));
  if (rows < 1 || cols < 1 || !(cell > 0.0f) || floors.size() != cells || ceilings.size() != cells) {
    log::warn("GroundOccluder on '", gameObject().name(), "': ", floors.size(), " floor(s) and ", ceilings.size(),
              " ceiling(s) for ", rows, " x ", cols, " cells of ", cell, "; it hides nothing");
    return;
  }
  // A height that is no number neither hides anything nor lets an eye count as above it.
  for (float& f : floors)
    if (!std::isfinite(f)) f = -std::numeric_limits<float>::infinity();
  for (float& c : ceilings)
    if (!std::isfinite(c)) c = std::numeric_limits<float>::infinity();
  cell_ = cell;
  origin_ = origin;
  ceilings_ = std::move(ceilings);
  levels_.push_back({rows, cols, std::move(floors)});
  while (levels_.back().rows > 1 || levels_.back().cols > 1) {
    const Level& fine = levels_.back();
    Level coarse{(fine.rows + 1) / 2, (fine.cols + 1) / 2, {}};
    coarse.floors.assign(static_cast<std::size_t>(coarse.rows) * static_cast<std::size_t>(coarse.cols),
                         std::numeric_limits<float>::infinity());
    for (int r = 0; r < fine.rows; ++r)
      for (int c = 0; c < fine.cols; ++c) {
        float& f = coarse.floors[static_cast<std::size_t>((r / 2) * coarse.cols + c / 2)];
        f = std::min(f, fine.floors[static_cast<std::size_t>(r * fine.cols + c)]);
      }
    levels_.push_back(std::move(coarse));
  }
}

void HorizonCuller::reset(const glm::vec3& eye, const std::vector<const GroundOccluder*>& grounds) {
  eye_ = eye;
  lowestFloor_ = std::numeric_limits<float>::infinity();
  next_ = 0;
  horizon_.assign(kBins, -std::numeric_limits<float>::infinity());
  unsorted_.clear();
  windows_.clear();
  for (const GroundOccluder* g : grounds)
    if (g && g->usable()) addWindows(*g);
  if (unsorted_.empty()) return;
  // Nearest first, by buckets of distance (a bucket's order does not matter:
  // a window is only taken in once all of it is nearer than the box asked).
  float farthest = 0.0f;
  for (const Window& w : unsorted_) farthest = std::max(farthest, w.farthest);
  buckets_.assign(static_cast<std::size_t>(farthest / kBucket) + 2, 0);
  for (const Window& w : unsorted_) ++buckets_[static_cast<std::size_t>(w.farthest / kBucket) + 1];
  for (std::size_t b = 1; b < buckets_.size(); ++b) buckets_[b] += buckets_[b - 1];
  windows_.resize(unsorted_.size());
  for (const Window& w : unsorted_) windows_[buckets_[static_cast<std::size_t>(w.farthest / kBucket)]++] = w;
}

void HorizonCuller::addWindows(const GroundOccluder& g) {
  const glm::vec3 at = g.transform().position();
  const glm::vec2 origin = g.origin_ + glm::vec2(at.x, at.z), eye(eye_.x, eye_.z);
  const int rows = g.levels_[0].rows, cols = g.levels_[0].cols;
  // Only an eye over this ground and above it sees its cells from above;
  // from anywhere else a ray may pass under its edge.
  const glm::vec2 local = (eye - origin) / g.cell_;
  const int eyeCol = static_cast<int>(std::floor(local.x)), eyeRow = static_cast<int>(std::floor(local.y));
  if (eyeCol < 0 || eyeRow < 0 || eyeCol >= cols || eyeRow >= rows) return;
  if (!(eye_.y > g.ceilingAt(eyeRow, eyeCol) + at.y)) return;

  lowestFloor_ = std::min(lowestFloor_, g.levels_.back().floors[0] + at.y);
  const glm::vec2 gridEnd = origin + glm::vec2(static_cast<float>(cols), static_cast<float>(rows)) * g.cell_;
  for (std::size_t level = 0; level < g.levels_.size(); ++level) {
    const GroundOccluder::Level& l = g.levels_[level];
    const int scale = 1 << level;
    const float size = g.cell_ * static_cast<float>(scale);
    // Each level from where its windows are as wide, seen from the eye, as
    // the finer level's were where it stopped.
    const bool last = level + 1 == g.levels_.size();
    const float from = level == 0 ? 0.0f : kWindowsAcross * size * 0.5f;
    const float to = last ? std::numeric_limits<float>::infinity() : kWindowsAcross * size;
    const int reach = last ? std::max(l.rows, l.cols) : static_cast<int>(kWindowsAcross) + 2;
    const int eyeR = eyeRow / scale, eyeC = eyeCol / scale;
    for (int r = std::max(0, eyeR - reach); r <= std::min(std::max(0, l.rows - 2), eyeR + reach); ++r)
      for (int c = std::max(0, eyeC - reach); c <= std::min(std::max(0, l.cols - 2), eyeC + reach); ++c) {
        const glm::vec2 min = origin + glm::vec2(static_cast<float>(c), static_cast<float>(r)) * size;
        const glm::vec2 max = glm::min(min + glm::vec2(2.0f * size), gridEnd);
        const glm::vec2 nearFar = nearAndFar(eye, min, max);
        if (nearFar.x <= 0.0f || nearFar.x < from || nearFar.x >= to) continue;  // over it, or another level's
        float floor = l.floors[g.index(level, r, c)];
        if (c + 1 < l.cols) floor = std::min(floor, l.floors[g.index(level, r, c + 1)]);
        if (r + 1 < l.rows) floor = std::min(floor, l.floors[g.index(level, r + 1, c)]);
        if (c + 1 < l.cols && r + 1 < l.rows) floor = std::min(floor, l.floors[g.index(level, r + 1, c + 1)]);
        if (!std::isfinite(floor)) continue;
        const Span span = spanOf(eye, min, max);
        const int first = static_cast<int>(std::ceil(span.from * kBinsPerTurn));
        const int lastBin = static_cast<int>(std::floor(span.to * kBinsPerTurn)) - 1;  // bins wholly inside
        if (lastBin < first) continue;
        // Every ray through it passes under its floor somewhere between its
        // nearest and farthest point: below this slope, surely.
        const float rise = floor + at.y - eye_.y;
        unsorted_.push_back({nearFar.y, rise, gentlest(rise, nearFar), wrapBin(first), lastBin - first + 1});
      }
  }
}

void HorizonCuller::raise(std::vector<float>& horizon, const Window& w) {
  // The bins up to the last, then (round through 0) from the first.
  const int end = std::min(w.firstBin + w.bins, kBins), wrapped = w.firstBin + w.bins - end;
  for (float* h = horizon.data() + w.firstBin; h < horizon.data() + end; ++h) *h = std::max(*h, w.slope);
  for (float* h = horizon.data(); h < horizon.data() + wrapped; ++h) *h = std::max(*h, w.slope);
}

void HorizonCuller::addWindowsUpTo(float distance) {
  for (; next_ < windows_.size() && windows_[next_].farthest <= distance; ++next_) raise(horizon_, windows_[next_]);
}

std::vector<float> HorizonCuller::groundWithin(float reach) const {
  std::vector<float> horizon;
  groundWithin(reach, horizon);
  return horizon;
}

void HorizonCuller::groundWithin(float reach, std::vector<float>& horizon) const {
  horizon.assign(kBins, -std::numeric_limits<float>::infinity());
  // A ray below a window's slope meets the ground before it passes under the
  // floor: no farther along the ground than the window's farthest point, and
  // no higher than its floor or lower than the lowest of all.
  const float drop = std::max(eye_.y - lowestFloor_, 0.0f);
  for (const Window& w : windows_) {
    const float height = std::max(w.rise, drop);
    if (w.farthest * w.farthest + height * height <= reach * reach) raise(horizon, w);
  }
}

int HorizonCuller::binOf(float dx, float dz) {
  return wrapBin(static_cast<int>(std::floor(turn(dx, dz) * kBinsPerTurn)));
}

float HorizonCuller::distanceAlongGround(const glm::vec3& eye, const Bounds& box) {
  return nearAndFar({eye.x, eye.z}, {box.min.x, box.min.z}, {box.max.x, box.max.z}).x;
}

bool HorizonCuller::hides(const Bounds& box) {
  if (windows_.empty() || box.empty) return false;
  const glm::vec2 eye2(eye_.x, eye_.z), min(box.min.x, box.min.z), max(box.max.x, box.max.z);
  const glm::vec2 nearFar = nearAndFar(eye2, min, max);
  if (nearFar.x <= 0.0f) return false;  // the eye is over or in it
  addWindowsUpTo(nearFar.x);
  const float slope = steepest(box.max.y - eye_.y, nearFar);
  const Span span = spanOf(eye2, min, max);
  const int first = static_cast<int>(std::floor(span.from * kBinsPerTurn));
  const int last = static_cast<int>(std::floor(span.to * kBinsPerTurn));  // every bin it touches
  for (int b = first; b <= last; ++b)
    if (!(slope < horizon_[static_cast<std::size_t>(wrapBin(b))])) return false;
  return true;
}

}  // namespace engine
