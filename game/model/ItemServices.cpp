/*
 * Holds the one table of replaceable functions through which the records reach texts, saved state
 * and scene. The table is filled with defaults on first use and refilled by reset. Defaults that
 * need the saved state or the scene look it up at each call, so they can be installed before
 * either exists.
 */
#include "game/model/ItemServices.hpp"

#include <algorithm>

#include "engine/core/statics.hpp"
#include "engine/platform/log.hpp"
#include "game/core/Const.hpp"
#include "game/core/GameData.hpp"
#include "game/scene/MyScene.hpp"
#include "game/util/MyUtils.hpp"

namespace ItemServices {
namespace {

Hooks standIns() {
    Hooks h;
    h.getString = [](const std::string& key, const std::vector<std::string>& args) {
        TextArgs targs(args.begin(), args.end());
        return MyUtils::getString(key, targs).value_or(std::string());
    };
    h.getNotorietyFactor = [] {
        const int notoriety = GameData::Instance ? GameData::Instance->notoriety : 0;
        // Notoriety 33,333 gives 1 + 3 x 33,333 / 99,999 = 2; from 99,999 on the factor stays at
        // 4.
        return std::min(1.0f + 3.0f * static_cast<float>(notoriety) / 99999.0f, 4.0f);
    };
    h.stayCityIndex = [] { return GameData::Instance ? GameData::Instance->stayCityIndex : 1; };
    h.playerPosition = [](eng::Vec2&) { return false; };
    h.createTownPortal = [](int, eng::Vec2, float, std::function<void()>) {};
    h.hideInventoryDialogs = [] {};
    h.alert = [](const std::string& text) {
        if (MyScene* scene = MyScene::getCurrScene())
            scene->alert(text);
        else
            eng::Log::warning("cannot get the current scene!");
    };
    h.growl = [](const std::string& text) {
        if (MyScene* scene = MyScene::getCurrScene())
            scene->growl(text);
        else
            eng::Log::warning("cannot get the current scene!");
    };
    return h;
}

// The constant exists for its initialiser, which registers the reset callback.
[[maybe_unused]] const bool registered = eng::Statics::onReset([] { reset(); });

}  // namespace

Hooks& hooks() {
    static Hooks h = standIns();
    return h;
}

// Assigns into the existing table, so references from hooks() stay valid while replaced functions
// are dropped.
void reset() { hooks() = standIns(); }

std::string valueColor2Hex() { return MyUtils::Color2Hex(Const::VALUE_COLOR2); }

std::string getString(const std::string& key, const std::vector<std::string>& args) {
    return hooks().getString(key, args);
}

}  // namespace ItemServices
