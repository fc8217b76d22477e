#pragma once
// What the item, bag, goods and attribute records ask of the game core, the scene framework and
// the screens through replaceable hooks (the static tables of StaticTables.hpp, the sound manager
// and the player's zodiac sign in the saved state are read directly): localised texts, the
// notoriety factor and the town stayed in, the current scene's player, portals, messages and
// dialogs. Each hook keeps the contract of the operation it stands for; by default it does what
// that operation does where it exists and nothing where it does not yet (each says which), and
// tests replace them to watch what the records ask for. `ItemServices::reset` (run by eng::Statics)
// puts the defaults back.
#include <functional>
#include <string>
#include <vector>

#include "engine/math/math.hpp"
#include "game/model/ModelTypes.hpp"

namespace ItemServices {

// Const::VALUE_COLOR2 as six hexadecimal digits: the colour of numbers in item and bag texts.
std::string valueColor2Hex();

struct Hooks {
    // MyUtils::getString: the translation of a full term (section + key, or a bare key) with the
    // numbered parameters {[0]}, {[1]} ... filled from args; an unknown key comes back unchanged.
    // Stand-in: MyUtils::getString.
    std::function<std::string(const std::string& key, const std::vector<std::string>& args)> getString;

    // GameManager::getNotorietyFactor: min(1 + 3 x notoriety / 99,999, 4) from the saved state.
    // Stand-in: the same formula on GameData::Instance->notoriety (1 without a saved state).
    std::function<float()> getNotorietyFactor;
    // GameData::Instance->stayCityIndex: the town the player stays in; 1 without a saved state.
    std::function<int()> stayCityIndex;

    // The position of the current scene's player (BaseScene.player); false when there is no game
    // scene or no player. Stand-in: false.
    std::function<bool(eng::Vec2& out)> playerPosition;
    // BaseScene::createTownPortal(cityIdx, pos, duration, callback) on the current scene: a town
    // portal to "City" + cityIdx + "Scene" at pos; duration -1 keeps the default showing time.
    std::function<void(int cityIdx, eng::Vec2 pos, float duration, std::function<void()> callback)> createTownPortal;
    // Hides the current scene's monster list and item list dialogs (BaseScene.monsterListDlg,
    // BaseScene.itemListDlg), each only when it is visible, with MyDialog::hide's default animation.
    std::function<void()> hideInventoryDialogs;
    // MyScene::alert / MyScene::growl on the current scene (MyScene::getCurrScene), given an
    // already localised text (a text that does not begin with "S_" is shown unchanged); without a
    // scene the warning "cannot get the current scene!".
    std::function<void(const std::string& text)> alert;
    std::function<void(const std::string& text)> growl;
};

Hooks& hooks();
// Puts every hook back to its stand-in.
void reset();

std::string getString(const std::string& key, const std::vector<std::string>& args = {});

}  // namespace ItemServices
