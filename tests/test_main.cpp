#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/core/log.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Some tests fork. Mesa's software rasteriser and shader cache start worker
  // threads that a forked child does not get, so a child drawing after the
  // parent once drew would wait on them for ever: keep the driver on the
  // calling thread.
  setenv("LP_NUM_THREADS", "0", 0);
  setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
  // Tests are quiet unless something is wrong.
  engine::log::setLevel(engine::log::Level::Warn);
  return RUN_ALL_TESTS();
}
