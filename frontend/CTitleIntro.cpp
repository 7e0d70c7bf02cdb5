#include "frontend/CTitleIntro.h"

#include "app/Placeholders.h"
#include "app/StateStack.h"
#include "render/Graphics.h"

void CTitleIntro::Update(float) {
    if (Placeholder::EscapePressed()) StateStack::Get().Pop();
}

void CTitleIntro::Draw() { Graphics::Clear(PackColor(0.13f, 0.25f, 0.44f, 1.0f), true, true, false); }
