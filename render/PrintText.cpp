/*
 * Draws strings through one lazily created Text that every call clears and refills.
 */
#include "render/PrintText.h"

#include "render/DeviceCallbacks.h"
#include "render/Text.h"

namespace {
Text* printTextItem = nullptr;
}

void CreatePrintTextItem() {
    if (printTextItem) return;
    printTextItem = new Text;
    printTextItem->SetDynamic(true);
    Graphics::OnShutdown(DestroyPrintTextItem);
}

void DestroyPrintTextItem() {
    delete printTextItem;
    // Clearing the pointer lets a later PrintText create a fresh item and makes a repeated destroy
    // harmless.
    printTextItem = nullptr;
}

void PrintText(const std::string& text, float x, float y, PackedColor colour, float size, const std::string& face) {
    CreatePrintTextItem();
    Text& item = *printTextItem;
    item.Clear();
    item.SetFont(face);
    item.SetSize(size);
    item.SetColor(colour);
    item.Append(Text(text));
    item.SetPosition(x, y);
    item.Draw();
}
