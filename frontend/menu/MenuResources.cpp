/*
 * Keeps one heap-allocated set of menu resources from Create to Destroy and hands out references
 * into it.
 */
#include "frontend/menu/MenuResources.h"

#include "model/Model.h"
#include "render/ShaderProgram.h"
#include "render/Texture.h"

#include <array>
#include <memory>

namespace {

// Indexed by MenuPicture, so the order must follow the enum; one path too few would leave a null
// pointer for the load loop in Create.
constexpr std::array<const char*, static_cast<int>(MenuPicture::Count)> PicturePaths{
    "data\\menu\\bar1.png",        "data\\menu\\menu_main.png", "data\\menu\\menu_top.png",
    "data\\menu\\menu_bottom.png", "data\\menu\\button.png",    "data\\menu\\profile_box.png",
    "data\\menu\\boxpiece1.png",   "data\\menu\\boxpiece2.png", "data\\menu\\boxpiece3.png"};

struct SharedMenuResources {
    Model model;
    ShaderProgram shader;
    std::array<Texture, static_cast<int>(MenuPicture::Count)> pictures;
};

std::unique_ptr<SharedMenuResources> shared;

}  // namespace

void MenuResources::Create() {
    shared = std::make_unique<SharedMenuResources>();
    shared->model.Load("data\\menu\\cuby.mbm", false, false, true);
    shared->shader.Load("data\\shaders\\cuby", "");
    for (std::size_t i = 0; i < PicturePaths.size(); ++i) shared->pictures[i].LoadInterface(PicturePaths[i]);
}

void MenuResources::Destroy() { shared.reset(); }

// The reference points into the shared set, so it dangles after Destroy or another Create;
// MenuPicture::Count would index past the end.
const Texture& MenuResources::Picture(MenuPicture picture) {
    static const Texture none;
    return shared ? shared->pictures[static_cast<std::size_t>(picture)] : none;
}
