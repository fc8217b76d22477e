// Templates the game scene base makes objects from: the flash panel of an encounter (the player
// characters are among the world's templates).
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

[[maybe_unused]] const bool kRegistered = [] {
    eng::TemplateRegistry::add(MyUtils::templateKey("Flash Panel"), buildFlashPanel);
    return true;
}();

}  // namespace
