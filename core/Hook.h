#pragma once

#include "core/Vec3.h"
#include "core/Vec4.h"

#include <string>

// How a watched value is held: pointer kinds show the pointed-to value when drawn, value kinds
// the value last set.
enum HookType : int {
    HookBoolPtr = 0,
    HookBool = 1,
    HookIntPtr = 2,
    HookInt = 3,
    HookFloatPtr = 4,
    HookFloat = 5,
    HookVec3Ptr = 6,
    HookVec3 = 7,
    HookVec4Ptr = 8,
    HookVec4 = 9,
};

// A watched value that subsystems publish by name and the console can show.
struct Hook {
    union Value {
        const void* pointer;
        bool boolean;
        int integer;
        float real;
        Vec3 vec3;
        Vec4 vec4;
    };

    std::string name;
    int type;
    bool shown;
    Value value;
};

// "(x, y, z)" and "(x, y, z, w)", each component as "%f".
std::string FormatVec3(Vec3 v);
std::string FormatVec4(Vec4 v);
