/*
 * Keeps textures and prefabs in one map sorted by path and answers requests by kind. Single
 * requests go through lookup and then check which kind the entry holds, while textures scans a run
 * of neighbouring keys. Failed requests end in reportMissing.
 */
#include "engine/core/resources.h"

#include "engine/core/log.h"

namespace engine {

void Resources::add(const std::string& path, TexturePtr texture) {
  entries_[path] = std::move(texture);
  reported_.erase(path);
}

void Resources::add(const std::string& path, Prefab prefab) {
  entries_[path] = std::move(prefab);
  reported_.erase(path);
}

void Resources::reportMissing(const std::string& what) const {
  // The whole text is the key, kind included, so a missing path asked for as a texture and as a
  // template logs once for each.
  if (reported_.insert(what).second) log::warn("Resource ", what, " not found; the element that asked stays blank");
}

const Resources::Entry* Resources::lookup(const std::string& path, const char* kind) const {
  const auto it = entries_.find(path);
  if (it == entries_.end()) {
    reportMissing(log::quoted(path, 120) + " (" + kind + ")");
    return nullptr;
  }
  return &it->second;
}

TexturePtr Resources::texture(const std::string& path) const {
  const Entry* e = lookup(path, "texture");
  if (!e) return nullptr;
  if (const auto* t = std::get_if<TexturePtr>(e)) return *t;
  reportMissing(log::quoted(path, 120) + " (it is not a texture)");
  return nullptr;
}

const Prefab* Resources::prefab(const std::string& path) const {
  const Entry* e = lookup(path, "template");
  if (!e) return nullptr;
  // Points into the map entry: adding other paths does not move it, but an add on this path
  // replaces what it points to.
  if (const auto* p = std::get_if<Prefab>(e)) return p;
  reportMissing(log::quoted(path, 120) + " (it is not a template)");
  return nullptr;
}

std::vector<TexturePtr> Resources::textures(const std::string& folder) const {
  std::string prefix = folder;
  while (!prefix.empty() && prefix.back() == '/') prefix.pop_back();
  // The closing slash keeps "pulse" from also matching "pulse2/frame01".
  prefix += '/';
  std::vector<TexturePtr> out;
  // Sorted keys put everything under the prefix side by side, so the scan stops at the first key
  // without it. Null textures are passed over.
  for (auto it = entries_.lower_bound(prefix); it != entries_.end() && it->first.starts_with(prefix); ++it)
    if (const auto* t = std::get_if<TexturePtr>(&it->second); t && *t) out.push_back(*t);
  if (out.empty()) reportMissing(log::quoted(folder, 120) + " (a folder of textures)");
  return out;
}

}  // namespace engine
