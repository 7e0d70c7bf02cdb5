#include "frontend/CTitleIntro.h"

#include "app/DirectInputKeys.h"
#include "app/Keyboard.h"
#include "app/StateStack.h"
#include "render/Graphics.h"

void CTitleIntro::Update(float) {
    if (Keyboard::Pressed(DikEscape)) StateStack::Get().Pop();
}

void CTitleIntro::Draw() { Graphics::Clear(PackColor(0.13f, 0.25f, 0.44f, 1.0f), true, true, false); }
