#pragma once

class Model;

// The interface code's shared objects: the icon texture and text item (render/UiGlobals.h) and an
// empty model handle, made during the data load (after the device exists) and deleted at shutdown
// (before the device goes).
void CreateUiGlobals();
// Deletes each object that exists and clears the pointers.
void DestroyUiGlobals();
// The empty model handle shared by unit code; null outside CreateUiGlobals..DestroyUiGlobals.
Model* GetUiModel();
