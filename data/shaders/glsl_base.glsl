#version 110
// Put before every vertex and fragment program. The standard matrices that binding a program
// uploads; a program uses those it needs, the others are dropped by the compiler.
uniform mat4 ModelMatrix;           // the world transform, for column vectors
uniform mat4 ModelView;             // the view transform, for row vectors: v * ModelView
uniform mat4 ViewProjectionMatrix;  // projection after view, for column vectors
uniform mat3 WorldRotMatrix;        // the rotation part of the world transform, for column vectors
