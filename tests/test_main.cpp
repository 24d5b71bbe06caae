#include <gtest/gtest.h>

#include "engine/core/log.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Tests are quiet unless something is wrong.
  engine::log::setLevel(engine::log::Level::Warn);
  return RUN_ALL_TESTS();
}
