// Templates the game scene base makes objects from: the flash panel of an encounter and the
// player characters (one per selectable character, by index).
#include "content/ui_dsl.hpp"
#include "engine/core/object.hpp"
#include "engine/render/renderer.hpp"
#include "engine/resources/addressables.hpp"
#include "engine/resources/resources.hpp"
#include "engine/ui/image.hpp"
#include "game/util/FlashEffects.hpp"
#include "game/util/MyUtilsResources.hpp"
#include "game/world/Player.hpp"

namespace {

// A white sheet over the whole canvas that blinks between bright and clear while it runs.
std::unique_ptr<eng::GameObject> buildFlashPanel() {
    auto root = ui::root("Flash Panel", ui::Fill);
    ui::image(*root, {.color = eng::Color::fromBytes(255, 255, 255, 200), .raycastTarget = false});
    auto& flash = root->add<MyFlash>();
    flash.color1 = eng::Color::fromBytes(255, 255, 255, 200);
    flash.color2 = eng::Color::fromBytes(255, 255, 255, 0);
    return root;
}

std::unique_ptr<eng::GameObject> buildPlayer() {
    auto root = eng::GameObject::makeDetached("Player");
    auto& sr = root->add<eng::SpriteRenderer>();
    sr.sprite = eng::Resources::sprite("Images/main_atlas/white_block");
    sr.color = eng::Color::fromBytes(230, 200, 90);
    root->transform().localScale = {0.32f, 0.48f, 1};
    root->add<Player>();
    return root;
}

[[maybe_unused]] const bool kRegistered = [] {
    eng::TemplateRegistry::add(MyUtils::templateKey("Flash Panel"), buildFlashPanel);
    eng::TemplateRegistry::add(MyUtils::templateKey("Player"), buildPlayer);
    return true;
}();

}  // namespace
