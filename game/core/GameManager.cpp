#include "game/core/GameManager.hpp"

#include <cstdio>

#include "engine/platform/log.hpp"
#include "engine/render/screen.hpp"
#include "game/core/EncipheredFile.hpp"
#include "game/core/GameData.hpp"
#include "game/core/LocalizationManager.hpp"
#include "game/core/PersistentData.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/StaticTables.hpp"
#include "game/core/TempData.hpp"
#include "game/util/MyUtils.hpp"
#include "game/world/MapData.hpp"

void GameManager::log(std::string_view text) { eng::Log::info(text); }
void GameManager::logWarning(std::string_view text) { eng::Log::warning(text); }
void GameManager::logError(std::string_view text) { eng::Log::error(text); }

StaticTables& GameManager::tables() {
    StaticTables::noteWritable();
    return readTables();
}

StaticTables& GameManager::readTables() {
    if (!tables_) tables_ = std::make_shared<StaticTables>();
    return *tables_;
}

void GameManager::init(bool bForce) {
    if (bInitialized && !bForce) return;
    StaticTables& t = tables();
    t.loadStaticData();
    t.initAreaMonsterTypes();
    t.initGoods();
    bInitialized = true;
}


void GameManager::startManagers() {
    if (GameManager* gm = Instance()) gm->init(false);
    if (SoundManager* sm = SoundManager::Instance()) sm->init();
    // Texts made while the saved state is read or reset (a new game's guild jobs) are then in the
    // stored language rather than raw keys; init below selects it again with everything else.
    LocalizationManager::instance().selectStoredLanguage();
    loadData();
    if (TempData* td = TempData::Instance()) td->init();
    LocalizationManager::instance().init();
}

void GameManager::loadData() {
    // The first load of a run: what an unfinished write of an earlier run left behind goes first.
    if (!GameData::Instance) EncipheredFile::removeStaleTempFiles();
    GameData::load();
    MapData::load(false);
    PersistentData::load(false);
}

void GameManager::saveData() {
    GameData::save();
    MapData::save();
    PersistentData::save();
}

void GameManager::resetData(bool bIncludePersistentData) {
    MyUtils::logPurple("reset data!");
    if (bIncludePersistentData) PersistentData::reset();
    GameData::reset();
    MapData::reset();
    TempData::reset();
}

CommonConst::ResolutionType GameManager::getResolutionType() {
    using R = CommonConst::ResolutionType;
    // Single precision, as the screen ratio is: exactly 0.48, 0.51 and 0.65 fall in the wider class's
    // neighbour above, since every bound is a strict "below".
    float ratio = MyUtils::getScreenRatio();
    if (ratio < 0.48f) return R::Wide3;
    if (ratio < 0.51f) return R::Wide2;
    if (ratio < 0.65f) return R::Wide;
    return R::Normal;
}

void GameManager::initResolution() {
    CommonConst::Resolution res = CommonConst::DEFAULT_RESOLUTION_NORMAL;
    switch (getResolutionType()) {
        case CommonConst::ResolutionType::Wide3: res = CommonConst::DEFAULT_RESOLUTION_WIDE3; break;
        case CommonConst::ResolutionType::Wide2: res = CommonConst::DEFAULT_RESOLUTION_WIDE2; break;
        case CommonConst::ResolutionType::Wide: res = CommonConst::DEFAULT_RESOLUTION_WIDE; break;
        default: break;
    }
    const bool bFullscreen = true;
    log("##### bFullscreen: " + std::string(bFullscreen ? "True" : "False") + ", resArray: " +
        std::to_string(res.width) + " x " + std::to_string(res.height));
    eng::Screen::setResolution(res.width, res.height, bFullscreen);
}

bool GameManager::isResolutionNormal() { return getResolutionType() == CommonConst::ResolutionType::Normal; }
bool GameManager::isResolutionWide() { return getResolutionType() == CommonConst::ResolutionType::Wide; }
