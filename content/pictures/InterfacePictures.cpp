// Interface pictures: the cursor, the console, the heads-up display and the menus. Their
// transparent parts are transparent black, which also matches the colour key they load with.
#include "content/Generators.h"
#include "content/Output.h"
#include "content/pictures/HeadingPlate.h"
#include "content/pictures/Painting.h"
#include "content/pictures/Png.h"
#include "content/pictures/TextPainter.h"

#include <cmath>
#include <string>

namespace content {

namespace {

constexpr Colour White{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Colour Steel{0.55f, 0.62f, 0.7f, 1.0f};
constexpr Colour DarkSteel{0.12f, 0.15f, 0.2f, 1.0f};
constexpr Colour Ally{0.2f, 0.9f, 0.3f, 1.0f};
constexpr Colour Danger{0.95f, 0.2f, 0.15f, 1.0f};

// Four channels, so that the painted alpha goes out with the colour.
void Save(Output& output, const std::string& gamePath, const Image& image) { WritePng(output, gamePath, image, 4); }

// A bevelled panel with a light rim: the look shared by the menu boxes and buttons.
void Panel(Image& image, float x0, float y0, float x1, float y1, float radius, const Colour& fill) {
    // The whole box is painted in the rim's shade first and the fill goes over it, leaving a
    // two-pixel rim. Mixing towards opaque white raises alpha as well: a fill of 0.88 gives the
    // rim 0.922.
    image.RoundedRect(x0, y0, x1, y1, radius, Visible(Mix(fill, White, 0.35f)));
    // The radius shrinks with the inset so that the rim keeps its width round the corners, and
    // stops at 0 for nearly square boxes. The fill is blended, so a translucent one lets some of
    // the rim's shade through.
    image.RoundedRect(x0 + 2, y0 + 2, x1 - 2, y1 - 2, std::max(0.0f, radius - 2), Visible(fill));
    const float mid = (y0 + y1) * 0.5f;
    // A faint white sheen over the upper half only makes the bevel. It must come last, or the fill
    // would cover it.
    image.RoundedRect(x0 + 3, y0 + 3, x1 - 3, mid, std::max(0.0f, radius - 3), {1.0f, 1.0f, 1.0f, 0.08f});
}

Image Cursor() {
    Image image(32, 32);
    image.Ring(16, 16, 9, 2.0f, Visible(White));
    for (int i = 0; i < 4; ++i) {
        // Quarter turns: the four arms point right, down, left and up. Each runs from 5 to 14
        // pixels out and so crosses the ring, which covers 8 to 10.
        const float a = static_cast<float>(i) * 1.5707964f;
        image.Line(16 + std::cos(a) * 5, 16 + std::sin(a) * 5, 16 + std::cos(a) * 14, 16 + std::sin(a) * 14, 2.0f,
                   Visible(White));
    }
    image.FillCircle(16, 16, 1.5f, Visible(Danger));
    return image;
}

Image ShieldIcon() {
    Image image(64, 64);
    image.RoundedRect(18, 12, 46, 36, 4, Visible(Ally));
    // Two thick strokes run from the shared tip at (32, 52) up to the box's sides and make the
    // shield's taper. The white cross follows, since these strokes would paint over it.
    image.Line(32, 52, 18, 30, 14, Visible(Ally));
    image.Line(32, 52, 46, 30, 14, Visible(Ally));
    image.Line(32, 18, 32, 44, 4, Visible(White));
    image.Line(22, 28, 42, 28, 4, Visible(White));
    return image;
}

Image GrenadeIcon() {
    Image image(64, 64);
    image.FillCircle(32, 36, 14, Visible({0.3f, 0.42f, 0.22f, 1.0f}));
    // A quarter-opaque highlight, offset up and left from the body's centre so that the body looks
    // round.
    image.FillCircle(28, 32, 5, {1.0f, 1.0f, 1.0f, 0.25f});
    image.FillRect(27, 16, 37, 24, Visible(Steel));
    image.Ring(42, 18, 5, 2, Visible(Steel));
    return image;
}

// The length runs from the tip's top to the base, while width is half the body's breadth. With
// length 36 and width 5 the picture spans y 14 to 50, the case starting at y 19 where the round
// tip has its centre.
Image AmmoIcon(const Colour& tip, float length, float width) {
    Image image(64, 64);
    const float top = 32 - length * 0.5f;
    const float bottom = 32 + length * 0.5f;
    image.FillRect(32 - width, top + width, 32 + width, bottom, Visible({0.8f, 0.6f, 0.25f, 1.0f}));
    image.FillCircle(32, top + width, width, Visible(tip));
    // The base stands out one pixel on each side of the case, like a cartridge's rim.
    image.FillRect(32 - width - 1, bottom - 4, 32 + width + 1, bottom, Visible({0.6f, 0.45f, 0.2f, 1.0f}));
    return image;
}

// The Blaster's charge: a glowing bolt with a white-hot core.
Image BoltIcon() {
    Image image(64, 64);
    image.Line(26, 54, 38, 10, 14, Visible({0.2f, 0.75f, 1.0f, 1.0f}));
    // Drawn second, shorter and 6 thick against 14, so that about four pixels of blue stay visible
    // along each side.
    image.Line(27, 50, 37, 14, 6, Visible({0.85f, 0.97f, 1.0f, 1.0f}));
    return image;
}

Image FlameIcon() {
    Image image(64, 64);
    // Each flame is a disc with a round-ended stroke rising from its centre. The yellow one is
    // smaller and painted after the orange one, so orange shows all round it.
    image.FillCircle(32, 40, 13, Visible({1.0f, 0.45f, 0.1f, 1.0f}));
    image.Line(32, 40, 32, 12, 14, Visible({1.0f, 0.45f, 0.1f, 1.0f}));
    image.FillCircle(32, 42, 7, Visible({1.0f, 0.85f, 0.3f, 1.0f}));
    image.Line(32, 42, 32, 26, 6, Visible({1.0f, 0.85f, 0.3f, 1.0f}));
    return image;
}

Image Circle(int size, float radius, const Colour& fill) {
    Image image(size, size);
    const float c = static_cast<float>(size) * 0.5f;
    image.FillCircle(c, c, radius, Visible(fill));
    // The ring's middle lies 1.5 pixels inside the edge, so its outer side ends on the disc's
    // radius: for radius 28 it covers 25 to 28.
    image.Ring(c, c, radius - 1.5f, 3.0f, Visible(Mix(fill, White, 0.5f)));
    return image;
}

Image Radar() {
    Image image = Circle(256, 74, {0.05f, 0.16f, 0.1f, 0.85f});
    // Half the reach of the cross lines, which end 72 pixels from the centre, within the disc's
    // rim of 71 to 74.
    image.Ring(128, 128, 36, 1.0f, Visible({0.2f, 0.6f, 0.3f, 0.8f}));
    // The line lies on the border between two pixel columns, so each gets half coverage and the
    // line looks two pixels wide and faint.
    image.Line(128, 56, 128, 200, 1.0f, Visible({0.2f, 0.6f, 0.3f, 0.6f}));
    image.Line(56, 128, 200, 128, 1.0f, Visible({0.2f, 0.6f, 0.3f, 0.6f}));
    return image;
}

Image Cross() {
    Image image(32, 32);
    image.Line(6, 6, 26, 26, 5, Visible(Danger));
    image.Line(26, 6, 6, 26, 5, Visible(Danger));
    return image;
}

// The dialogue box puts its waiting arrow half this picture's width right of its centre, so the
// picture stays narrower than the 450-pixel box.
Image DialogBox() {
    Image image(256, 128);
    Panel(image, 2, 2, 254, 126, 14, {0.08f, 0.12f, 0.18f, 0.9f});
    return image;
}

// The speaker's portrait: a soldier in a green helmet with a visor.
Image Avatar() {
    Image image(128, 128, Visible({0.15f, 0.2f, 0.28f, 1.0f}));
    Paint(image, [](float, float v) { return Mix({0.25f, 0.32f, 0.42f, 1.0f}, {0.08f, 0.1f, 0.14f, 1.0f}, v); });
    image.FillRect(34, 92, 94, 128, Visible({0.2f, 0.35f, 0.2f, 1.0f}));
    image.FillCircle(64, 64, 32, Visible({0.85f, 0.68f, 0.55f, 1.0f}));
    // The helmet goes over the face, which then shows only near the chin: the face reaches y 96,
    // the helmet y 88. The brim, visor and mouth must follow it, or it would cover them.
    image.FillCircle(64, 52, 36, Visible({0.22f, 0.42f, 0.22f, 1.0f}));
    image.FillRect(28, 52, 100, 60, Visible({0.18f, 0.34f, 0.18f, 1.0f}));
    image.RoundedRect(40, 60, 88, 74, 6, Visible({0.3f, 0.75f, 0.95f, 1.0f}));
    image.Line(54, 86, 74, 86, 3, Visible({0.5f, 0.3f, 0.25f, 1.0f}));
    return image;
}

// Squad marker above an ally: a downward chevron with the soldier kind's mark.
Image AllyMarker(const Colour& kind) {
    Image image(32, 32);
    image.Line(6, 8, 16, 22, 5, Visible(Ally));
    image.Line(26, 8, 16, 22, 5, Visible(Ally));
    // The dot sits in the gap between the chevron's two upper ends, so the kind's colour stays
    // apart from the green arms.
    image.FillCircle(16, 7, 5, Visible(kind));
    return image;
}

// Body-piece pictures: the piece's silhouette in the soldier's armour colour.
Image Piece(int index) {
    Image image(32, 32);
    const Colour armour = Visible({0.45f, 0.6f, 0.45f, 1.0f});
    // The index follows the order of the piece names in GenerateInterfacePictures; reordering one
    // without the other would save pictures under the wrong names.
    switch (index) {
    case 0:
        image.FillCircle(16, 16, 11, armour);
        image.FillRect(9, 15, 23, 20, Visible({0.3f, 0.7f, 0.9f, 1.0f}));
        break;
    case 1: image.RoundedRect(6, 5, 26, 27, 5, armour); break;
    case 2: image.RoundedRect(7, 10, 25, 22, 4, armour); break;
    default: {
        // From 3 on the pieces are limbs: 3 to 6 arms, 7 to 10 legs, odd numbers the upper halves.
        // Index 5 is an upper arm, 9 thick; index 8 is a lower leg, also 9 thick.
        const bool arm = index <= 6;
        const bool upper = index == 3 || index == 5 || index == 7 || index == 9;
        const float thickness = arm ? (upper ? 9.0f : 7.0f) : (upper ? 11.0f : 9.0f);
        image.Line(16, 5, 16, 27, thickness, armour);
        if (!upper) {
            // Lower limbs end in a dark hand or foot, a little wider than the limb. For a leg its
            // radius is 5.4, so it ends at y 31.4, just inside the picture.
            image.FillCircle(16, 26, thickness * 0.6f, Visible({0.25f, 0.2f, 0.15f, 1.0f}));
        }
        break;
    }
    }
    return image;
}

Image ConsoleBackground() {
    Image image(1024, 256);
    Paint(image, [](float, float v) {
        Colour c = Mix({0.05f, 0.08f, 0.14f, 0.95f}, {0.02f, 0.03f, 0.06f, 0.95f}, v);
        // A bright line across the console near its foot; 0.01 of 256 rows makes it two or three
        // rows thick.
        if (v > 0.86f && v < 0.87f) {
            c = {0.4f, 0.6f, 0.9f, 1.0f};
        }
        return c;
    });
    return image;
}

Image ConsoleDot() {
    Image image(16, 16);
    image.FillCircle(8, 8, 5, {0.6f, 0.8f, 1.0f, 1.0f});
    return image;
}

Image Button() {
    Image image(256, 64);
    Panel(image, 2, 4, 254, 60, 12, {0.15f, 0.25f, 0.4f, 0.95f});
    return image;
}

Image Bar() {
    Image image(512, 32);
    // Half a sine wave makes alpha 0 at the top and bottom edges and 0.9 in the middle, so the bar
    // has soft long sides.
    Paint(image, [](float, float v) { return Colour{0.5f, 0.7f, 1.0f, 0.9f * std::sin(3.14159f * v)}; });
    return image;
}

Image MenuPanel(int width, int height, float radius) {
    Image image(width, height);
    // Two pixels stay clear on every side, so the smoothed outer edge is not cut off by the
    // picture's border.
    Panel(image, 2, 2, static_cast<float>(width) - 2, static_cast<float>(height) - 2, radius,
          {0.07f, 0.1f, 0.16f, 0.88f});
    return image;
}

// A band fading upwards from a line near its foot.
Image MenuBottomBand() {
    Image image(1024, 128);
    Paint(image, [](float, float v) {
        // Turned round to measure height above the foot: the band has alpha 0.95 there and fades
        // to 0 at the top.
        const float t = 1.0f - v;
        Colour c = Mix({0.1f, 0.16f, 0.26f, 0.95f}, {0.04f, 0.06f, 0.1f, 0.0f}, t);
        // The line covers heights 0.068 to 0.092, about three of the 128 rows, and replaces the
        // gradient with an opaque colour.
        if (std::fabs(t - 0.08f) < 0.012f) {
            c = {0.45f, 0.65f, 0.95f, 1.0f};
        }
        return c;
    });
    return image;
}

// The framed box tints these with its colour: white pieces whose outer rim is opaque and whose
// inner part has the alpha (0x33) of the box's inside, so edges and inside join seamlessly. Each
// piece has its outer side at the picture's origin, as the box mirrors it: 1 the top edge, 2 the
// left edge, 3 the top-left corner.
Image BoxPiece(int kind) {
    Image image(64, 64);
    // 0.2 x 255 = 51, which is the 0x33 the box's inside uses; changing it here alone would make
    // the seams show.
    const Colour fill{1.0f, 1.0f, 1.0f, 0.2f};
    const Colour rim{0.85f, 0.9f, 1.0f, 1.0f};
    if (kind == 1) {
        image.FillRect(0, 4, 64, 64, fill);
        // The rim is centred on the fill's edge at y 4 and is opaque, so it hides the fill beneath
        // it.
        image.FillRect(0, 2, 64, 6, rim);
    } else if (kind == 2) {
        image.FillRect(4, 0, 64, 64, fill);
        image.FillRect(2, 0, 6, 64, rim);
    } else {
        // The arc's centre is the picture's inner corner. Radius 60 puts its line at 4 on both
        // inner sides, where the edge pieces have the middle of their rims.
        image.FillCircle(64, 64, 60, fill);
        image.Ring(64, 64, 60, 3, rim);
    }
    return image;
}

// The option boxes draw their pictures at their size over 16 times their size: 16 pixels stand as
// they are, beside the labels that follow them.
Image CheckBox() {
    Image image(16, 16);
    image.RoundedRect(1.5f, 1.5f, 14.5f, 14.5f, 2, Visible(Steel));
    // Leaves a steel frame of 1.5 pixels around a dark inside.
    image.RoundedRect(3, 3, 13, 13, 1.5f, Visible(DarkSteel));
    return image;
}

// White, so that the option box's red tint shows at full strength; bold strokes over the whole
// picture, so that the chosen option reads at a glance.
Image CheckMark() {
    Image image(16, 16);
    // Both strokes share the point (6.5, 13), and their round ends close the joint. With 1.5
    // pixels of half thickness the mark still fits within the 16 pixels.
    image.Line(2.5f, 8, 6.5f, 13, 3, Visible(White));
    image.Line(6.5f, 13, 14, 2.5f, 3, Visible(White));
    return image;
}

Image SliderBar() {
    Image image(256, 32);
    image.RoundedRect(4, 12, 252, 20, 4, Visible(DarkSteel));
    // A light strip along the bar's upper part, two rows high, makes the groove look lit from
    // above.
    image.RoundedRect(5, 13, 251, 15, 2, Visible({0.3f, 0.4f, 0.55f, 1.0f}));
    return image;
}

Image SliderHandle() {
    Image image(32, 32);
    // Centred on (16, 16), as the bar is centred on y 16 of its own 32 rows, so the two line up
    // when drawn at the same height.
    image.RoundedRect(9, 3, 23, 29, 5, Visible(Steel));
    image.Line(16, 8, 16, 24, 2, Visible(DarkSteel));
    return image;
}

// The text size is not fitted to the panel, so the caller must choose one that suits the label's
// length. The label is drawn after the panel, which would otherwise cover it.
Image Labelled(int width, int height, const Colour& fill, const char* label, int size) {
    Image image(width, height);
    Panel(image, 2, 2, static_cast<float>(width) - 2, static_cast<float>(height) - 2, 10, fill);
    TextPainter text(SansBoldFont);
    text.DrawCentred(image, label, size, static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f,
                     Visible(White));
    return image;
}

// The studio name plate of the logo intro: brushed silver lettering on transparency.
Image NamePlate() {
    Image image(512, 128);
    TextPainter text(SerifBoldFont);
    // The lettering goes to a scratch picture first and serves only as a mask: its alpha is kept,
    // its white is replaced by the metal shading.
    Image letters(512, 128);
    text.DrawCentred(letters, "TAZMEROL", 84, 256, 64, White);
    for (int y = 0; y < 128; ++y) {
        // Brightness peaks at 1.0 on row 40 and falls to about 0.1 near row 103; on row 64, where
        // the text is centred, it is about 0.71.
        const float shade = 0.55f + 0.45f * std::cos((static_cast<float>(y) - 40.0f) * 0.05f);
        for (int x = 0; x < 512; ++x) {
            const Colour c = letters.Get(x, y);
            if (c.a > 0.0f) {
                // A ripple between 0.8 and 1.0 that repeats about every nine columns; the small y
                // term slants it, which gives the brushed look.
                const float streak =
                    0.9f + 0.1f * std::sin(static_cast<float>(x) * 0.7f + static_cast<float>(y) * 0.1f);
                // Keeps the mask's alpha so the letters stay smooth at their edges. Blue is raised
                // by 5% for a cool tint and may pass 1, which Image::Bytes clamps.
                image.Set(x, y, {shade * streak, shade * streak, shade * streak * 1.05f, c.a});
            }
        }
    }
    return image;
}

}  // namespace

// Builds and saves one picture after another; none of them depends on an earlier one, so an entry
// can be added or moved freely.
void GenerateInterfacePictures(Output& output) {
    Save(output, "data\\ui\\target.png", Cursor());
    Save(output, "data\\debug\\paneBG.png", ConsoleBackground());
    Save(output, "data\\debug\\paneDot.png", ConsoleDot());

    Save(output, "data\\ui\\shield_pic.png", ShieldIcon());
    Save(output, "data\\ui\\grenade_pic.png", GrenadeIcon());
    // The three rounds differ in tip colour, length and half breadth: the rocket is the longest at
    // 44, the shell the stoutest at 9.
    Save(output, "data\\ui\\riflegun_ammo.png", AmmoIcon({0.75f, 0.75f, 0.8f, 1.0f}, 36, 5));
    Save(output, "data\\ui\\rocket_ammo.png", AmmoIcon(Danger, 44, 7));
    Save(output, "data\\ui\\shell_ammo.png", AmmoIcon({0.35f, 0.45f, 0.3f, 1.0f}, 30, 9));
    Save(output, "data\\ui\\flame_ammo.png", FlameIcon());
    Save(output, "data\\ui\\bolt_ammo.png", BoltIcon());
    Save(output, "data\\ui\\dialog_box.png", DialogBox());
    Save(output, "data\\ui\\avatar.png", Avatar());
    Save(output, "data\\ui\\x_cross.png", Cross());
    Save(output, "data\\ui\\circle_small.png", Circle(64, 28, {0.06f, 0.1f, 0.16f, 0.8f}));
    Save(output, "data\\ui\\circle_big.png", Radar());
    // The four markers differ only in the dot's colour, which alone tells the soldier kinds apart.
    Save(output, "data\\ui\\ally_mg.png", AllyMarker({1.0f, 1.0f, 0.1f, 1.0f}));
    Save(output, "data\\ui\\ally_rl.png", AllyMarker({1.0f, 0.1f, 0.1f, 1.0f}));
    Save(output, "data\\ui\\ally_ft.png", AllyMarker({1.0f, 0.5f, 0.1f, 1.0f}));
    Save(output, "data\\ui\\ally_gl.png", AllyMarker({0.1f, 0.1f, 1.0f, 1.0f}));
    const char* pieces[] = {"head",      "chest",     "hip",       "rupperarm", "rlowerarm", "lupperarm",
                            "llowerarm", "rupperleg", "rlowerleg", "lupperleg", "llowerleg"};
    // The bound must equal the number of names above; a larger one would read past the array.
    for (int i = 0; i < 11; ++i) {
        Save(output, std::string("data\\ui\\") + pieces[i] + "_piece.png", Piece(i));
    }

    Save(output, "data\\menu\\bar1.png", Bar());
    // Both pictures are cut from one outline at column 174, so they must be replaced together or
    // the join would show.
    Save(output, "data\\menu\\menu_main.png", HeadingTile());
    Save(output, "data\\menu\\menu_top.png", HeadingBanner());
    Save(output, "data\\menu\\menu_bottom.png", MenuBottomBand());
    Save(output, "data\\menu\\button.png", Button());
    Save(output, "data\\menu\\profile_box.png", MenuPanel(512, 128, 16));
    Save(output, "data\\menu\\player_box.png", MenuPanel(512, 256, 20));
    // The number in the file name is the kind passed to BoxPiece: 1 top edge, 2 left edge, 3
    // corner.
    for (int kind = 1; kind <= 3; ++kind) {
        Save(output, "data\\menu\\boxpiece" + std::to_string(kind) + ".png", BoxPiece(kind));
    }
    Save(output, "data\\menu\\checkbox.png", CheckBox());
    Save(output, "data\\menu\\checkmark.png", CheckMark());
    Save(output, "data\\menu\\sliderbar.png", SliderBar());
    Save(output, "data\\menu\\sliderhandle.png", SliderHandle());
    Save(output, "data\\menu\\unknownlevel.png", Labelled(256, 256, {0.1f, 0.12f, 0.16f, 1.0f}, "?", 160));
    Save(output, "data\\menu\\difficulty_easy.png", Labelled(128, 128, {0.15f, 0.45f, 0.2f, 1.0f}, "EASY", 26));
    // The longer word gets size 22 instead of 26, to stay within the same 128-pixel panel.
    Save(output, "data\\menu\\difficulty_medium.png", Labelled(128, 128, {0.55f, 0.45f, 0.1f, 1.0f}, "MEDIUM", 22));
    Save(output, "data\\menu\\difficulty_hard.png", Labelled(128, 128, {0.6f, 0.12f, 0.1f, 1.0f}, "HARD", 26));
    for (int mission = 1; mission <= 8; ++mission) {
        // The panels turn greener with each mission, from 0.23 for the first to 0.44 for the
        // eighth. The temporary string behind c_str lives until the whole statement ends, so the
        // label stays valid while it is drawn.
        Save(output, "data\\menu\\mission" + std::to_string(mission) + ".png",
             Labelled(256, 256, {0.12f, 0.2f + 0.03f * static_cast<float>(mission), 0.3f, 1.0f},
                      std::to_string(mission).c_str(), 150));
    }
    Save(output, "data\\ZNTSilverLogo_name.png", NamePlate());
}

}  // namespace content
