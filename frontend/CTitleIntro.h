#pragma once

#include "app/GameState.h"
#include "model/Model.h"
#include "render/ShaderProgram.h"
#include "render/Texture.h"
#include "scene/Camera.h"
#include "sound/OggSound.h"

class CTitle;

// The first screen: two timed logo scenes with their own camera, shaders, sounds and fades. It
// builds the whole title screen before its first frame, so the title follows without a pause.
class CTitleIntro final : public GameState {
public:
    CTitleIntro();
    ~CTitleIntro() override;
    CTitleIntro(const CTitleIntro&) = delete;
    CTitleIntro& operator=(const CTitleIntro&) = delete;

    void Update(float dt) override;
    void Draw() override;
    std::string GetName() const override { return "CTitleIntro"; }

    bool InFirstPhase() const { return firstPhase; }
    float Elapsed() const { return elapsed; }
    Vec3 CameraGoal() const { return cameraGoal; }

private:
    void UpdateFirstPhase(float dt);
    void UpdateSecondPhase(float dt);
    void DrawFirstLogo();
    void DrawSecondLogo();
    void DrawFade() const;

    CTitle* title = nullptr;
    bool handedOver = false;
    Model firstLogoModel;
    ShaderProgram firstLogoShader;
    float elapsed = 0.0f;
    Vec3 cameraGoal = {1, -2, 3};
    OggSound introMusic;
    Model secondLogoModel;
    ShaderProgram swirlShader;
    Texture namePlate;
    ShaderProgram namePlateShader;
    OggSound swirlIn, shine, swirlOut;
    bool firstPhase = true;
    Camera camera;
};
