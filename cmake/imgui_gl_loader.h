// Force-included into Dear ImGui's OpenGL3 backend so that it reaches GL through
// our glad loader, and never calls glPolygonMode, which OpenGL ES does not have.
#pragma once
#include <glad/gl.h>
#undef GL_POLYGON_MODE
