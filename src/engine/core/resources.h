// The resource store: assets reached by a path such as "Holographic/output/pulse/frame07".
// Content registers what it makes (procedural textures, object templates)
// under paths when it builds a scene; components fetch them by path at run
// time and never know where they came from. A path that names nothing logs
// one line (once per path) and gives an empty result, so the element that
// asked stays blank instead of failing.
#pragma once
#include <map>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/prefab.h"
#include "engine/render/texture.h"

namespace engine {

class Resources {
 public:
  // Registers (or replaces) the resource at path.
  void add(const std::string& path, TexturePtr texture);
  void add(const std::string& path, Prefab prefab);
  bool contains(const std::string& path) const { return entries_.count(path) > 0; }

  // The texture at path; null when there is none or the path names another kind.
  TexturePtr texture(const std::string& path) const;
  // The template at path; null when there is none.
  const Prefab* prefab(const std::string& path) const;
  // Every texture under folder (at any depth), in path order; empty, with a
  // log line, when the folder holds none.
  std::vector<TexturePtr> textures(const std::string& folder) const;

 private:
  using Entry = std::variant<TexturePtr, Prefab>;
  const Entry* lookup(const std::string& path, const char* kind) const;
  void reportMissing(const std::string& what) const;

  std::map<std::string, Entry> entries_;
  mutable std::set<std::string> reported_;
};

}  // namespace engine
