// Ground seen from above hides what lies behind it. A `GroundOccluder` gives
// the renderer a grid of cells over the ground, each with the lowest and the
// highest height anything drawn over it reaches (at every level of detail);
// a `HorizonCuller` sweeps the cells outward from the eye and keeps, per
// direction round the eye, the highest slope below which every ray has
// passed under the ground. A box wholly below that horizon, in every
// direction it spans, cannot be seen.
//
// Conservative by construction: a cell counts only up to its floor, only for
// directions that pass through it entirely, and only for boxes farther than
// all of it; an eye off the grid or not above its cell's ceiling (under or
// in the ground) hides nothing.
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/bounds.h"

namespace engine {

class GroundOccluder : public Component {
 public:
  // Cells row-major, rows along z and columns along x, the first cell's
  // corner at `origin` (x, z, in the object's space: only its position is
  // applied), each `cell` wide; per cell the lowest and highest height drawn
  // over it. Sizes that do not agree leave the occluder unusable (logged).
  void setCells(int rows, int cols, float cell, const glm::vec2& origin, std::vector<float> floors,
                std::vector<float> ceilings);

  bool usable() const { return !levels_.empty(); }
  int rows() const { return usable() ? levels_[0].rows : 0; }
  int cols() const { return usable() ? levels_[0].cols : 0; }
  float cell() const { return cell_; }
  const glm::vec2& origin() const { return origin_; }
  float floorAt(int row, int col) const { return levels_[0].floors[index(0, row, col)]; }
  float ceilingAt(int row, int col) const { return ceilings_[index(0, row, col)]; }

 private:
  friend class HorizonCuller;
  // The cells merged 2^k x 2^k at level k, each with the lowest floor among them.
  struct Level {
    int rows, cols;
    std::vector<float> floors;
  };
  std::size_t index(std::size_t level, int row, int col) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(levels_[level].cols) + static_cast<std::size_t>(col);
  }
  std::vector<Level> levels_;
  std::vector<float> ceilings_;
  float cell_ = 1.0f;
  glm::vec2 origin_{0.0f};
};

class HorizonCuller {
 public:
  // Directions round the eye the horizon keeps.
  static constexpr int kBins = 512;

  HorizonCuller() = default;  // hides nothing until reset
  HorizonCuller(const glm::vec3& eye, const std::vector<const GroundOccluder*>& grounds) { reset(eye, grounds); }
  // Starts afresh for another eye, keeping the memory of the last (a renderer
  // keeps one culler for every camera of every frame).
  void reset(const glm::vec3& eye, const std::vector<const GroundOccluder*>& grounds);

  // Whether the ground hides all of the box. Ask for boxes by rising
  // distance from the eye (along the ground): the horizon grows as they are
  // asked, taking in the ground nearer than each box.
  bool hides(const Bounds& box);

  // From the eye to the nearest point of the box, along the ground (0 over or under it).
  static float distanceAlongGround(const glm::vec3& eye, const Bounds& box);

  // Whether any ground could hide anything from this eye.
  bool active() const { return !windows_.empty(); }

  // Per direction round the eye (kBins of them, by binOf), the slope below
  // which every ray meets the ground no farther than `reach` from the eye:
  // what a sky drawn behind the ground need not cover there. Minus infinity
  // where no ground is known to close the view.
  std::vector<float> groundWithin(float reach) const;
  void groundWithin(float reach, std::vector<float>& horizon) const;  // into the given list
  // The direction (x, z along the ground) as one of kBins bins.
  static int binOf(float dx, float dz);

 private:
  // A square of 2 x 2 cells of a level; neighbouring ones overlap by a cell,
  // so every direction between two of them lies wholly within one. Farther
  // out, coarser levels' cells: as many windows at every distance.
  struct Window {
    float farthest;      // from the eye along the ground
    float rise;          // of its floor over the eye
    float slope;         // rays below it pass under its floor
    int firstBin, bins;  // the directions wholly through it (round through 0 past the last bin)
  };
  void addWindows(const GroundOccluder& ground);
  static void raise(std::vector<float>& horizon, const Window& w);
  void addWindowsUpTo(float distance);

  glm::vec3 eye_{0.0f};
  float lowestFloor_ = 0.0f;     // of all the ground's cells
  std::vector<Window> windows_;  // nearest first (by their farthest point)
  std::size_t next_ = 0;
  std::vector<float> horizon_;
  std::vector<Window> unsorted_;      // as addWindows finds them, before reset sorts them
  std::vector<std::size_t> buckets_;  // reset's sort's
};

}  // namespace engine
