/*
 * Draws the console and the shown hooks. The log, input line and scroll marker appear only while
 * the console is open, the hook lines in either case. DrawLog keeps a TextLog in step with the log
 * by handing over just the lines added since the last drawing.
 */
#include "app/DebugPane.h"
#include "render/Draw.h"
#include "render/Graphics.h"
#include "render/PrintText.h"
#include "render/ShaderProgram.h"
#include "render/TextLog.h"

#include <algorithm>

namespace {

// The log box and its text.
constexpr float LogX = 5, LogY = 0, LogWidth = 999, LogHeight = 220, FontSize = 16, FixedAdvance = 0.5f;
const std::string DefaultFace;

constexpr float InputX = 35, InputY = 235;
constexpr float BackgroundAlpha = 0.5f;
constexpr float DotX = 999, DotTop = 5, DotTravel = 205, DotAlpha = 0.6f;
constexpr float HookX = 20, HookY = 300, HookSpacing = 20;
constexpr PackedColor InputColour = 0xFFFFFFFF;
constexpr PackedColor HookColour = 0xFFA0A0A0;

// Gives Echo's colour to everything but Error, so callers must leave out Plain, as DrawLog does.
PackedColor ColourOf(ConsoleColour colour) {
    return colour == ConsoleColour::Error ? PackColor(1.0f, 0.5f, 0.5f, 1.0f) : PackColor(0.3f, 0.3f, 0.8f, 1.0f);
}

}  // namespace

void DebugPane::Draw() {
    if (open) {
        Graphics::UnbindShaders();
        Draw::Sprite(0, 0, background, BackgroundAlpha);
        DrawLog();
        Graphics::Begin2DFullScreen();
        PrintText(input, InputX, InputY, InputColour, FontSize, DefaultFace);
        // The marker runs from y 5 at scroll 0 to y 210 at scroll 1.
        Draw::Sprite(DotX, scroll * DotTravel + DotTop, dot, DotAlpha);
    }
    float y = HookY;
    for (const std::string& line : ShownHookLines()) {
        PrintText(line, HookX, y, HookColour, FontSize, DefaultFace);
        y += HookSpacing;
    }
}

// Hands the lines added since the last drawing to the text log, in their colours, then draws it.
void DebugPane::DrawLog() {
    if (!textLog)
        textLog = std::make_unique<TextLog>(LogX, LogY, LogWidth, LogHeight, LogLines, FontSize, DefaultFace, false,
                                            FixedAdvance);
    const std::size_t firstKept = linesAdded - log.size();
    for (std::size_t serial = std::max(linesDrawn, firstKept); serial < linesAdded; ++serial) {
        const ConsoleLine& line = log[serial - firstKept];
        Text text;
        if (line.colour != ConsoleColour::Plain) text.SetColor(ColourOf(line.colour));
        text.SetString(line.text);
        textLog->AddLine(text);
    }
    linesDrawn = linesAdded;
    textLog->SetScroll(scroll);
    textLog->Draw();
}
