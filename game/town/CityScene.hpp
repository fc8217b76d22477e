#pragma once
// CityScene: the controller of the five city scenes. It binds the city's saved record, shows the
// portal keeper, the miners and their material machines by the city's level and unlocks, opens the
// facilities (each dialog made from its template on first use and kept for the visit), pays out the
// miners, sells the house, guides a new player to the chief in the first city and offers rewarded
// videos. Which character or control calls which operation is scene data.
#include <memory>
#include <string>
#include <vector>

#include "game/scene/BaseScene.hpp"
#include "game/screens/AdventurerGuildDialog.hpp"
#include "game/town/BlacksmithDialog.hpp"
#include "game/town/CityDialogs.hpp"
#include "game/town/ItemShopDialog.hpp"
#include "game/town/MonsterShopDialog.hpp"
#include "game/town/TrainingRoomDialog.hpp"
#include "game/world/MapObject.hpp"

class City;
class Character;

class CityScene : public eng::ComponentT<CityScene, BaseScene> {
public:
    static constexpr const char* TUTORIAL_CHIEF_KEY = "TUT_CHIEF";

    eng::Ref<Character> portalKeeper;
    eng::Ref<Character> miner1, miner2, miner3;
    eng::Ref<eng::GameObject> matMachine1, matMachine2, matMachine3;
    eng::Ref<ItemShopDialog> itemShopDlg;
    eng::Ref<BlacksmithDialog> blacksmithDlg;
    eng::Ref<MonsterShopDialog> monsterShopDlg;
    eng::Ref<TrainingRoomDialog> trainingRoomDlg;
    eng::Ref<AdventurerGuildDialog> adventurerGuildDlg;
    eng::Ref<SlotMachineDialog> slotMachineDlg;
    eng::Ref<MonsterArenaDialog> monsterArenaDlg;
    eng::Ref<CityDevelopmentDialog> cityDevDlg;
    eng::Ref<TownPortalDialog> portalDlg;
    eng::Ref<MinerDialog> minerDlg;
    // The live city scene; none outside the city scenes and as soon as this one is gone.
    static inline CityScene* Instance = nullptr;
    std::shared_ptr<City> city;
    // Scene data: the house's door, which lets the player in only once the house is bought.
    eng::Ref<eng::GameObject> houseDoor;

    // ---- hooks of the game scene
    void _initVariables() override;
    void onCreate() override;
    void onStart() override;
    void onDestroyed() override;
    void visitRefs(const eng::RefVisitor& v) override;
    std::vector<MyDialog*> getCurrVisibleDialogs() override;
    void dialogWillHide(MyDialog* dlg) override;
    bool showTutorialPanel(float duration) override;
    bool hideTutorialPanel() override;
    void didEndStory() override;
    void showTutorial(int state) override;
    bool processQuest(Character* aChar, Quest* quest) override;
    void showMonsterInfo(MonsterSprite* ms, eng::GameObject* parentDlgObj) override;
    void onMonsterRename(Monster* m) override;

    // ---- the facilities' openers
    void showItemShopDlg();
    void showBlacksmithDlg();
    void showMonsterShopDlg();
    void showTrainingRoomDlg();
    void showAdventurerGuildDlg();
    void showSlotMachineDlg();
    void showMonsterArenaDlg();
    void showCityDevelopmentDlg();
    void showTownPortalDlg();
    void showMinerDlg(int index);

    // ---- what the city's characters and objects send
    // A miner's pay-out: param is the miner's number as text.
    void doCollectMaterial(const std::string& param);
    void doConfirmPurchaseHouse();
    void showRewardVideo();
    void onPlayerNearCheckPoint1();
    void onPlayerNearCheckPoint2();
    void clearTombs();
    void clearCharacters();

    // ---- what the city's dialogs call
    // An investment raised the level: the unlocks it reached, and the characters and machines.
    void didUpgradeCityLevel();
    // Only once the house is bought: the board goes (at once, or after its fade); true then.
    bool attemptRemoveOnSaleBoard(bool bImmediately);
    void updatePortalKeeper();
    void updateMiners();
    void updateMachines();
    void showMachine(int minerIdx);
    bool attemptShowTutorial();
    void updateHouseDoor();

    ENG_MESSAGES(CityScene, BaseScene, ENG_MSG(showItemShopDlg), ENG_MSG(showBlacksmithDlg),
                 ENG_MSG(showMonsterShopDlg), ENG_MSG(showTrainingRoomDlg), ENG_MSG(showAdventurerGuildDlg),
                 ENG_MSG(showSlotMachineDlg), ENG_MSG(showMonsterArenaDlg), ENG_MSG(showCityDevelopmentDlg),
                 ENG_MSG(showTownPortalDlg), ENG_MSG(showMinerDlg), ENG_MSG(doCollectMaterial),
                 ENG_MSG(doConfirmPurchaseHouse), ENG_MSG(showRewardVideo), ENG_MSG(onPlayerNearCheckPoint1),
                 ENG_MSG(onPlayerNearCheckPoint2), ENG_MSG(clearTombs), ENG_MSG(clearCharacters),
                 ENG_MSG(hideTutorialPanel))

private:
    // The opener's one pattern: the template loaded once, the dialog made under the canvas and
    // kept in its field, placed in the draw order, then shown.
    template <class D, class Show>
    void openFacility(const char* templateName, eng::Ref<D> CityScene::*field, Show show);
    eng::GameObject* machine(int minerIdx) const;
    Character* minerOf(int minerIdx) const;
};

// A place of the city's guide: the first time the player walks into it during a visit it sends the
// scene the message the map names.
class MapCheckPoint : public eng::ComponentT<MapCheckPoint, MapObject> {
public:
    bool bPassed = false;
    void onVolumeEnter(eng::BoxVolume& other) override;
};
