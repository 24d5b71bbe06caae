/*
 * Checks a store that keeps textures and prefabs under slash-separated paths, looked up singly or
 * by folder. A failed lookup gives an empty result and a log line, which is not repeated for the
 * same path.
 */
#include "engine/core/resources.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "support/warn_capture.h"

namespace {

engine::TexturePtr tex(const char* name) { return std::make_shared<engine::Texture>(2, 2, name); }

TEST(ResourcesTest, AFolderListsItsTexturesInPathOrderAtAnyDepthAndNothingBesideIt) {
  engine::Resources store;
  store.add("Holo/main/health/f02", tex("f02"));
  store.add("Holo/main/health/f00", tex("f00"));
  store.add("Holo/main/health/deep/f01", tex("f01"));
  store.add("Holo/main/healthy/x", tex("x"));  // a folder whose name only starts the same
  store.add("Holo/main/health/mark", engine::Prefab([](engine::Scene& s) -> engine::GameObject& {
              return s.createObject("mark");
            }));
  std::vector<std::string> names;
  for (const auto& t : store.textures("Holo/main/health/")) names.push_back(t->name());
  // Order follows the whole path, not the last part or the order of adding: "deep/f01" sorts
  // before "f00" because 'd' comes before 'f'. The prefab "mark" is in the folder but is left out.
  EXPECT_EQ(names, (std::vector<std::string>{"f01", "f00", "f02"}));
  EXPECT_NE(store.prefab("Holo/main/health/mark"), nullptr);
}

TEST(ResourcesTest, WhatIsMissingOrOfAnotherKindIsEmptyWithOneLogLinePerPath) {
  engine::Resources store;
  store.add("gun1", tex("gun1"));
  store.add("mark", engine::Prefab());
  testing_support::WarnCapture warns;
  EXPECT_EQ(store.texture("gun7"), nullptr);
  EXPECT_EQ(store.texture("gun7"), nullptr);
  EXPECT_EQ(store.texture("mark"), nullptr);
  EXPECT_EQ(store.prefab("gun1"), nullptr);
  EXPECT_TRUE(store.textures("nowhere").empty());
  // Five lookups give four lines, since the second "gun7" adds none. "mark" and "gun1" exist but
  // as the other kind, which counts as a miss.
  ASSERT_EQ(warns.lines().size(), 4u);
  EXPECT_NE(warns.lines()[0].find("'gun7'"), std::string::npos);
  // Registering the path later makes it found.
  store.add("gun7", tex("gun7"));
  EXPECT_NE(store.texture("gun7"), nullptr);
}

}  // namespace
