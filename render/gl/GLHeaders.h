#pragma once

// The OpenGL headers of the back end. Windows' <GL/gl.h> needs <windows.h> before it.
#ifdef _WIN32
#include <windows.h>
#endif

#include <GL/gl.h>
#include <GL/glext.h>
