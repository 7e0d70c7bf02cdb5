#pragma once

class Texture;

// The pictures shared by every menu, kept from the first live menu's construction to the last
// one's destruction.
enum class MenuPicture { Bar, Main, Top, Bottom, Button, ProfileBox, BoxPiece1, BoxPiece2, BoxPiece3, Count };

namespace MenuResources {

// Loads the shared model, shader and pictures; what does not load stays empty.
void Create();
void Destroy();
// An empty texture while the resources do not exist.
const Texture& Picture(MenuPicture picture);

}  // namespace MenuResources
