# Every library comes from Debian's packages (scripts/install-deps.sh installs them).
find_package(PkgConfig REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(glm CONFIG REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(OpenAL REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
find_package(nlohmann_json 3 CONFIG REQUIRED)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

# The GL loader is generated offline at configure time by Debian's glad 2.
# Core profiles only (no extensions): we use none, and the header stays small.
set(GLAD_DIR ${CMAKE_BINARY_DIR}/glad-core)
if(NOT EXISTS ${GLAD_DIR}/src/gl.c)
  execute_process(
    COMMAND glad --api "gles2=3.0,gl:core=3.3" --merge --extensions "" --out-path ${GLAD_DIR} --reproducible c
    RESULT_VARIABLE glad_result OUTPUT_QUIET ERROR_QUIET)
  if(NOT glad_result EQUAL 0)
    message(FATAL_ERROR "glad failed to generate the GL loader")
  endif()
endif()
add_library(sky_glad STATIC ${GLAD_DIR}/src/gl.c)
target_include_directories(sky_glad SYSTEM PUBLIC ${GLAD_DIR}/include)
set_target_properties(sky_glad PROPERTIES POSITION_INDEPENDENT_CODE ON)

add_library(sky_thirdparty INTERFACE)
target_link_libraries(sky_thirdparty INTERFACE
  PkgConfig::IMGUI sky_glad
  SDL2::SDL2 glm::glm SQLite::SQLite3 OpenAL::OpenAL
  PkgConfig::BULLET PkgConfig::STB ${CMAKE_DL_LIBS})
target_compile_definitions(sky_thirdparty INTERFACE GLM_FORCE_SILENT_WARNINGS GLM_ENABLE_EXPERIMENTAL)
