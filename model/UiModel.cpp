/*
 * Owns the one shared interface model, created after the text objects and deleted after them too.
 */
#include "model/UiModel.h"

#include "model/Model.h"
#include "render/UiGlobals.h"

namespace {
Model* uiModel = nullptr;
}  // namespace

void CreateUiGlobals() {
    CreateUiTextObjects();
    uiModel = new Model;
}

void DestroyUiGlobals() {
    DestroyUiTextObjects();
    delete uiModel;
    uiModel = nullptr;
}

Model* GetUiModel() { return uiModel; }
