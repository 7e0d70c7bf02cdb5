/*
 * Steps and draws the play-mode display: icon row, parts panel, radar, dialogue box, message feed
 * and squad markers. The functions work on the soldier from Controlled() and take their places
 * from layout widgets, which may be absent. The Update functions move the timers and lists that
 * the Draw functions read, so a change to one side usually needs a look at the other.
 * UpdateMessages opens the parts panel through ShowParts, UpdateParts times it, and DrawHud draws
 * it together with the build line. The Pop functions throw icons off the display as particles of
 * the world.
 */
#include "frontend/CGameUI.h"

#include "app/ScreenSize.h"
#include "core/ClampToInt.h"
#include "core/MathConstants.h"
#include "frontend/SquadMarkerBatches.h"
#include "frontend/menu/CMenu.h"
#include "render/BufferBinding.h"
#include "render/Draw.h"
#include "render/Immediate.h"
#include "render/PrintText.h"
#include "render/RenderStates.h"
#include "render/ShaderProgram.h"
#include "render/UiGlobals.h"
#include "render/VertexBuffer.h"
#include "scene/EffectParams.h"
#include "scene/ViewBasis.h"
#include "units/PlayerController.h"
#include "units/ProjectileType.h"
#include "units/Soldier.h"
#include "units/SoldierType.h"
#include "units/Vehicle.h"
#include "units/Weapon.h"
#include "world/GrenadeType.h"
#include "world/World.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* HudFace = "VavadUvavu";
constexpr int ScreenSpriteKind = 4;
// DrawPartsPanel multiplies partsTime by 2, the inverse of this value, to get the slide's
// progress. Change both together, or the pieces jump at the end of the slide.
constexpr float SlideSeconds = 0.5f;
// Indexed like the icon slots: the shield goes with the head, the grenades with the left lower arm
// and the ammunition with the right one.
const char* const LimbOfSlot[3] = {"Head", "LLowerArm", "RLowerArm"};

// With a RAND_MAX of 32767 the result runs from 0 to 1, both included.
float Random01() { return static_cast<float>(std::rand()) * (1.0f / 32767.0f); }

// Scales to unit length, so that callers choose a direction only: (-0.7, -1) becomes about (-0.57,
// -0.82). A zero input stays zero instead of dividing by zero.
Vec3 Flat(float x, float y) {
    const float length = std::sqrt(x * x + y * y);
    return length > 0.0f ? Vec3{x / length, y / length, 0.0f} : Vec3{0.0f, 0.0f, 0.0f};
}

// Slots can be fewer than PieceCount, so an index past the end counts as not held. Only the upper
// end is tested: piece must not be negative.
bool HoldsPiece(const Soldier& s, int piece) {
    return piece < static_cast<int>(s.scrapSlots.size()) && s.scrapSlots[piece] != nullptr;
}

// Measuring and printing must use the same size and face, or the text drifts off its centre.
void PrintCentred(const std::string& text, float centreX, float top) {
    PrintText(text, centreX - MeasureTextWidth(text, 16, HudFace) / 2.0f, top, 0xFFFFFFFFu, 16, HudFace);
}

}  // namespace

// Slots lie 78 units apart (30 * 2.6), two widget heights below the anchor's y. Without the widget
// the result is the origin, so callers that draw test Anchor(2) first.
Vec3 CGameUI::IconSlotPos(int slot) const {
    const CMenuWidget* w2 = Anchor(2);
    return w2 ? Vec3{w2->x + slot * HudUnit * 2.6f, w2->y + 2.0f * w2->h, 0.0f} : Vec3{0.0f, 0.0f, 0.0f};
}

// Four cells to a row, 44.1 units apart both ways: cell 5 is column 1 of row 1. Pieces use cells 1
// to 11. Cell 0 holds no piece and only marks the panel's left edge for the slide. hudMenu must
// exist.
Vec3 CGameUI::PartSlotPos(int cell) const {
    const CMenuWidget* wp = hudMenu->FindByText("Parts");
    const float step = HudUnit * 0.7f * 2.1f;
    return wp ? Vec3{wp->x + (cell % 4) * step, wp->y + (cell / 4) * step, 0.0f} : Vec3{0.0f, 0.0f, 0.0f};
}

void CGameUI::DrawHud() {
    const Soldier* s = Controlled();
    if (!s) {
        return;
    }
    if (Anchor(2)) {
        DrawIconRow(*s);
    }
    if (hudMenu->FindByText("Parts")) {
        // The panel is drawn first, as the argument of the call, and its piece count then decides
        // what the build line says.
        DrawBuildLine(*s, DrawPartsPanel(*s));
    }
}

void CGameUI::DrawIconRow(const Soldier& s) {
    Weapon* weapon = s.CurrentWeapon();
    // The name test keeps the picture from being loaded again on every frame. PopGrenadeIcon takes
    // its texture name from this same picture.
    if (const GrenadeType* grenade = GetGrenadeType(0); grenade && grenadePicture.GetName() != grenade->icon) {
        grenadePicture.LoadInterface(grenade->icon);
    }
    // With no weapon the last ammunition picture stays and the text reads "0 / 0".
    if (weapon && ammoPicture.GetName() != GetProjectileTypeIcon(weapon->kind)) {
        ammoPicture.LoadInterface(GetProjectileTypeIcon(weapon->kind));
    }
    const Texture* pictures[3] = {&shieldPicture, &grenadePicture, &ammoPicture};
    Text* texts[3] = {&healthText, &grenadeText, &ammoText};
    const std::string numbers[3] = {
        std::to_string(ClampToInt(s.health, "a soldier's health")), std::to_string(s.grenades.size()),
        weapon ? std::to_string(weapon->LoadedAmmo(false)) + " : " + std::to_string(weapon->ClipSize(false))
               : std::string("0 / 0")};
    // The cast is for the bone lookup below; nothing else is done with the model here.
    Model& model = const_cast<Soldier&>(s).model;
    for (int i = 0; i < 3; ++i) {
        const Vec3 c = IconSlotPos(i);
        Draw::SpriteRotated(c.x, c.y, 0.0f, 1.0f, smallCirclePicture, 1.0f);
        Draw::SpriteRotated(c.x, c.y, 0.0f, 1.0f, *pictures[i], 1.0f);
        if (i == 2 && s.actionState == ActionStateReload) {
            PrintCentred("Reloading", c.x, c.y - HudUnit - 20.0f);
        }
        // A lost limb is recognised by its missing bone, and its icon is crossed out whatever
        // number stands below it.
        if (!model.FindBone(LimbOfSlot[i])) {
            Draw::SpriteRotated(c.x, c.y, 0.0f, 1.8f, crossPicture, 1.0f);
        }
        texts[i]->SetString(numbers[i]);
        texts[i]->SetPosition(c.x - MeasureTextWidth(numbers[i], 16, HudFace) / 2.0f, c.y + HudUnit);
        texts[i]->SetFont(HudFace);
        texts[i]->Draw();
    }
}

// Returns the count that DrawBuildLine compares with the soldier's slots: all pieces during a
// rebuild, 0 while the panel is hidden, otherwise the pieces held. Pieces not held are drawn too,
// but faint and without spin.
int CGameUI::DrawPartsPanel(const Soldier& s) {
    int drawn = 0;
    if (rebuilding) {
        for (int i = 0; i < PieceCount; ++i) {
            const Vec3 at = PartSlotPos(i + 1);
            Draw::SpriteRotated(at.x, at.y, 0.0f, 0.77f, smallCirclePicture, 1.0f);
            Draw::SpriteRotated(at.x, at.y, partsSpin, 1.1f, piecePictures[i], 1.0f);
        }
        return PieceCount;
    }
    // A closing panel has partsShown false but time left, and must still be drawn until partsTime
    // reaches 0.
    if (!partsShown && !(partsTime > 0.0f)) {
        return 0;
    }
    const float panelX = PartSlotPos(0).x;
    for (int i = 0; i < PieceCount; ++i) {
        const bool held = HoldsPiece(s, i);
        drawn += held ? 1 : 0;
        const float alpha = held ? 1.0f : 0.4f;
        const float k = held ? 1.05f : 1.0f;
        const float angle = held ? partsSpin : 0.0f;
        Vec3 at = PartSlotPos(i + 1);
        // partsTime counts up while the panel opens and down while it closes, so one formula
        // serves both ways. Opening moves only the held pieces, the others standing in place at
        // once; closing moves all of them. At 0.25 a piece is halfway between its cell and its
        // place off screen.
        if (partsTime < SlideSeconds && (held || !partsShown)) {
            // The start lies past the right screen edge by the piece's own distance from cell 0,
            // so the pieces keep their spacing as they travel.
            const Vec3 off = {ScreenWidth() + (at.x - panelX) + HudUnit * 0.7f, at.y, 0.0f};
            at = off * (1.0f - 2.0f * partsTime) + at * (2.0f * partsTime);
        }
        Draw::SpriteRotated(at.x, at.y, 0.0f, 0.7f * k, smallCirclePicture, alpha);
        Draw::SpriteRotated(at.x, at.y, angle, k, piecePictures[i], alpha);
    }
    return drawn;
}

// Needs a living soldier and an open panel or a rebuild. A panel that is closing keeps its pieces
// but loses this line.
void CGameUI::DrawBuildLine(const Soldier& s, int pieces) {
    if (!(s.health > 0.0f) || !(partsShown || rebuilding)) {
        return;
    }
    Vec3 c = (PartSlotPos(1) + PartSlotPos(2)) * 0.5f;
    c.y -= 15.0f;
    const int slots = static_cast<int>(s.scrapSlots.size());
    std::string text;
    // An unfinished set reads like "3 : 11". A full one names the soldier type of the piece in the
    // first slot, with an empty name if there is no such piece or type.
    if (pieces != slots) {
        text = std::to_string(pieces) + " : " + std::to_string(slots);
    } else {
        const ScrapPiece* first = s.scrapSlots.empty() ? nullptr : s.scrapSlots[0];
        const SoldierType* type = first ? GetSoldierType(first->kind) : nullptr;
        text = "Building " + (type ? type->name : std::string());
        const PackedColor shade = PackColor(0.0f, 0.0f, 0.0f, 0.4f);
        // The bar grows as buildTimer falls: 3 gives no width, 1.5 gives 125, and from 0.9 down it
        // holds at 175.
        const float width = std::min(1.0f - s.buildTimer / 3.0f, 0.7f) * 250.0f;
        Draw::GradientRect(c.x - 90.0f, c.y - 2.0f * HudUnit, width, 16.0f, shade, shade, shade, shade);
    }
    PrintCentred(text, c.x, c.y - HudUnit);
}

// A panel that isn't open starts its slide from the beginning. One already open has its time cut
// back to the end of the slide, so it stays longer without sliding again: at 3.0 it goes back to
// 0.5 and gains 2.5 seconds, while at 0.2 the slide simply goes on.
void CGameUI::ShowParts() {
    if (!partsShown) {
        partsSpin = 0.0f;
        partsTime = 0.0f;
        partsShown = true;
    } else if (!rebuilding) {
        partsTime = std::min(partsTime, SlideSeconds);
        partsShown = true;
    }
}

// Moves the panel through open, rebuilding and closing. An open panel counts up to PartsSeconds,
// then closes by counting the same time back down, so it stands for about three more seconds and
// slides out in the last half second. A full set of scrap leads to the rebuild instead, which
// lasts until the soldier's buildTimer runs out.
void CGameUI::UpdateParts(float dt) {
    const Soldier* s = Controlled();
    if (!s) {
        return;
    }
    auto spin = [&] {
        partsSpin += 2.0f * dt;
        // One subtraction is enough to bring the angle back under a full turn as long as a step is
        // shorter than pi seconds.
        if (partsSpin >= TwoPi) {
            partsSpin -= TwoPi;
        }
    };
    if (rebuilding) {
        partsSpin += 2.0f * dt;
        // The timer is only read here. When it ends, the icons burst from the cells where the
        // rebuild showed them, and the panel gets 2 seconds to close: 1.5 standing and 0.5
        // sliding.
        if (s->buildTimer <= 0.0f) {
            BurstParts();
            rebuilding = false;
            partsTime = 2.0f;
            partsShown = false;
        }
    } else if (partsShown) {
        partsTime += dt;
        spin();
        // Tested before the time limit, so a set completed on the panel's last step still starts
        // the rebuild.
        if (s->HasAllScrap()) {
            partsShown = false;
            rebuilding = true;
            partsTime = 0.0f;
        } else if (partsTime > PartsSeconds) {
            partsShown = false;
        }
    } else if (partsTime > 0.0f) {
        spin();
        partsTime = std::max(partsTime - dt, 0.0f);
    }
}

// Positions are in display units, as given by the slot functions. The particle belongs to the
// world, so world must be set by the time an icon is popped.
void CGameUI::PopIcon(const Vec3& at, Vec3 direction, float gravity, float rotation, float lifetime, float drag,
                      const std::string& texture) {
    EffectParams params;
    params.position = at;
    params.normal = direction;
    params.gravityScale = gravity;
    params.rotation = rotation;
    params.lifetime = lifetime;
    params.drag = drag;
    params.texture = texture;
    world->particles.Spawn(ScreenSpriteKind, params);
}

void CGameUI::BurstParts() {
    for (int i = 0; i < PieceCount; ++i) {
        const float r1 = Random01();
        const float r2 = Random01();
        // The x part is fixed at -0.7 and the y part falls between -1.1 and 0.9, so the pieces
        // spread as a fan towards the left.
        PopIcon(PartSlotPos(i + 1), Flat(-0.7f, r1 - r2 - 0.1f), -30.0f, 0.0f, 3.0f, -0.04f,
                piecePictures[i].GetName());
    }
}

void CGameUI::PopAmmoIcon() {
    PopIcon(IconSlotPos(2), Flat(-0.7f, -1.0f), -30.0f, 0.0f, 3.0f, -0.04f, ammoPicture.GetName());
}

void CGameUI::PopGrenadeIcon() {
    PopIcon(IconSlotPos(1), Flat(-0.7f, -1.0f), -30.0f, 0.0f, 3.0f, -0.04f, grenadePicture.GetName());
}

void CGameUI::PopShieldIcon() {
    // Separate variables fix the order of the random draws, which the order of evaluating call
    // arguments would not. Each difference of two draws lies between -1 and 1 and centres on 0, so
    // the shield can fly to any side and turn either way.
    const float r1 = Random01(), r2 = Random01(), r3 = Random01(), r4 = Random01(), r5 = Random01(), r6 = Random01();
    PopIcon(IconSlotPos(0), Flat(r2 - r3, r4 - r1), 0.0f, r6 - r5, 1.0f, -0.58f, shieldPicture.GetName());
}

// Ages the radar, then builds the source list anew from the living soldiers of all teams except
// the player's own. Places are relative to the player's position and facing, so they change as he
// turns.
void CGameUI::UpdateRadar(float dt) {
    const Soldier* s = Controlled();
    if (!s) {
        return;
    }
    radar.Age(dt);
    radar.sources.clear();
    const Vec3 self = const_cast<Soldier*>(s)->GetPosition();
    for (int t = 0; t < world->TeamCount(); ++t) {
        for (Soldier* u : world->teams[t]) {
            if (u == s || !(u->health > 0.0f)) {
                continue;
            }
            radar.sources.push_back(HudRadar::Place(self, s->body.facing, u->GetPosition(),
                                                    static_cast<float>(radar.radius),
                                                    t == s->team ? RadarBlip::Friend : RadarBlip::Foe));
        }
    }
    // Added last, after the soldiers, so the list has an entry even when nobody else is alive.
    radar.sources.push_back(RadarBlip{});
}

void CGameUI::DrawRadar() {
    const CMenuWidget* w1 = Anchor(1);
    if (!w1) {
        return;
    }
    Draw::SpriteRotated(w1->x, w1->y, 0.0f, 1.0f, bigCirclePicture, 1.0f);
    // Additive blending makes overlapping blips brighter. The usual blending is set again after
    // the loop, or whatever is drawn next would glow as well.
    Graphics::SetBlendFunc(BlendFactor::SrcAlpha, BlendFactor::One);
    const float half = 0.5f * 0.525f;
    for (const RadarBlip& blip : radar.DrawList()) {
        const float rgb[3][3] = {{0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
        // Kinds 0, 1 and 2 are green, yellow and red; the clamp keeps other values inside the
        // table.
        const float* c = rgb[std::clamp(blip.kind, 0, 2)];
        const PackedColor colour = PackColor(c[0], c[1], c[2], std::clamp(blip.life, 0.0f, 1.0f));
        const float hw = blipPicture.Width() * half;
        const float hh = blipPicture.Height() * half;
        Draw::SpriteRectColored(w1->x + blip.x - hw, w1->y + blip.y - hh, w1->x + blip.x + hw, w1->y + blip.y + hh,
                                blipPicture, colour, colour, colour, colour);
    }
    Graphics::SetBlendFunc(BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha);
}

void CGameUI::DrawDialogue() {
    const CMenuWidget* w5 = Anchor(5);
    const float f = dialogueFade;
    if (!w5 || !(f > 0.0f)) {
        return;
    }
    // Cubing holds the height back while the width shrinks: at f = 0.5 the box is 11475 wide and
    // only 16 high, and at 1 it is 450 by 128. The box thus starts as a wide flat streak and
    // closes into shape.
    const float e = f < 0.9f ? f * f * f : f;
    const float boxW = (1.0f - f) * 22500.0f + f * 450.0f;
    const float boxH = e * 128.0f;
    const PackedColor grey = PackColor(50 / 255.0f, 50 / 255.0f, 50 / 255.0f, f * 220.0f / 255.0f);
    Draw::GradientRect(w5->x - boxW / 2.0f, w5->y - boxH / 2.0f, boxW, boxH, grey, grey, grey, grey);
    const PackedColor white = PackColor(1.0f, 1.0f, 1.0f, f);
    const int avatarW = avatarPicture.Width();
    const int avatarH = avatarPicture.Height();
    // The avatar is centred half its width left of the finished box's left edge, which lies 225
    // from the centre. Its stretch falls from 50 to 1 over the fade.
    Draw::SpriteColored(w5->x - 225.0f - avatarW / 2, w5->y, 0.0f, (1.0f - f) * 50.0f + f, e, avatarPicture, white,
                        white, white, white);
    // The box can still be fading with no line in the queue; it is then drawn without text.
    if (const DialogueLine* line = world->dialogue.Front()) {
        line->text.Draw(w5->x - 225.0f + 16.0f, w5->y - avatarH / 2 + 32.0f);
    }
    if (!world->dialogue.IsWaitingForKey()) {
        return;
    }
    const float bx = w5->x + dialogBoxPicture.Width() / 2;
    const float y1 = w5->y + avatarH / 2 - 10.0f;
    const float y2 = w5->y + avatarH / 2 + 5.0f;
    // The cosine swings the half width between 10 and -10, so the two differently coloured halves
    // trade sides and the arrow seems to turn about its upright axis.
    const float k = 10.0f * std::cos(arrowAngle);
    Graphics::UnbindTexture(0);
    Graphics::UnbindShaders();
    // The old depth setting is kept and put back at the end, since the arrow must not be hidden by
    // depth left from the scene.
    const bool depth = Graphics::GetRenderFlag(RenderFlag::DepthTest);
    Graphics::SetRenderFlag(RenderFlag::DepthTest, false);
    Graphics::Begin(PrimitiveKind::Triangles);
    Graphics::ColorPacked(PackColor(1.0f, 1.0f, 1.0f, f));
    Graphics::Vertex2f(bx - k, y1);
    Graphics::Vertex2f(bx, y1);
    Graphics::Vertex2f(bx, y2);
    Graphics::ColorPacked(PackColor(1.0f, 0.0f, 1.0f, f));
    Graphics::Vertex2f(bx, y1);
    Graphics::Vertex2f(bx + k, y1);
    Graphics::Vertex2f(bx, y2);
    Graphics::End();
    Graphics::SetRenderFlag(RenderFlag::DepthTest, depth);
}

void CGameUI::UpdateMessages(float dt) {
    Soldier* s = Controlled();
    if (!s) {
        return;
    }
    messages.Update(dt);
    // The order of the tests is the order of precedence: a seat taken, a vehicle, a weapon in
    // reach, then the targeted soldier.
    const Soldier* target = PlayerController::Instance().targetSoldier;
    // A prompt offers what the player can do now: a seat already taken is offered no more.
    if (s->vehicleRole != OnFoot) {
        messages.ClearPrompt();
    } else if (s->vehicle) {
        messages.ShowVehiclePrompt(s->vehicle->typeIndex, s->seat);
    } else if (s->weaponInReach) {
        messages.ShowPickupPrompt(s->weaponInReach->kind);
    } else if (!target) {
        messages.ClearPrompt();
    } else if (!messages.HasPrompt() && target->team == 0) {
        messages.ShowScrapPrompt(0);
    }
    // Both lists are only read: each call adds whatever they hold at that moment.
    for (const AmmoMessage& pickup : s->ammoMessages) {
        messages.AddAmmo(pickup.amount, pickup.itemId);
    }
    for (int piece : s->pieceMessages) {
        // The panel opens only for a piece the soldier holds now, but the feed reports the piece
        // either way.
        if (HoldsPiece(*s, piece)) {
            ShowParts();
        }
        messages.AddPiece(piece);
    }
}

void CGameUI::DrawMessages() {
    const Soldier* s = Controlled();
    const CMenuWidget* w3 = Anchor(3);
    if (!s || !w3) {
        return;
    }
    float y = w3->y + 35.0f;
    // The reach is tested again at drawing time, so a prompt doesn't outlast its cause. Without a
    // prompt the feed moves up into its place.
    const bool inReach = s->weaponInReach || s->vehicle || PlayerController::Instance().targetSoldier;
    if (inReach && messages.HasPrompt()) {
        messages.prompt.front().text.Draw(w3->x, y);
        y += 20.0f;
    }
    for (const HudMessage& message : messages.feed) {
        message.text.Draw(w3->x, y);
        y += 16.0f;
    }
}

// Marks the living soldiers of team 0 except the controlled one; with nobody controlled, all of
// them are marked.
void CGameUI::DrawSquadMarkers() {
    const Soldier* self = Controlled();
    if (world->TeamCount() == 0) {
        return;
    }
    std::vector<SquadMarkerBatches::Marker> markers;
    for (Soldier* u : world->teams[0]) {
        if (u != self && u->health > 0.0f) {
            markers.push_back({u->GetPosition(), u->type});
        }
    }
    Graphics::UnbindShaders();
    Graphics::SetCullMode(CullMode::None);
    SquadMarkerBatches batches;
    const Vec3 right = GetViewRight();
    const Vec3 up = GetViewUp();
    // Fill returns the index of the first marker it did not take, so a squad too big for one round
    // of buffers is drawn in several. It must move forward each time for the loop to end.
    for (std::size_t next = 0; next < markers.size();) {
        batches.Clear();
        next = batches.Fill(markers, next, right, up);
        for (int b = 0; b < SquadMarkerBatches::BatchCount; ++b) {
            const std::vector<MarkerVertex>& vertices = batches.batches[b];
            if (vertices.empty()) {
                continue;
            }
            {
                // The inner block ends the lock before the buffer is bound and drawn. If the
                // memory can't be had, the remaining markers are left out for this frame.
                VertexBufferLock lock(MarkerBuffer(b), true);
                void* data = nullptr;
                if (!lock.GetData(data)) {
                    return;
                }
                std::memcpy(data, vertices.data(), vertices.size() * sizeof(MarkerVertex));
            }
            // Pictures, buffers and batches share the index b, so their order must agree.
            allyPictures[b].Bind(0);
            MarkerBuffer(b).Bind();
            Graphics::DrawTriangles(static_cast<uint32_t>(vertices.size() / 3), 0);
        }
    }
}
