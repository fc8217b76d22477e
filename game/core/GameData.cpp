/*
 * Holds the player's whole state, writes it to JSON and builds it again from JSON or from starting
 * values. The static current() owns one state and Instance points at it; setInstance changes both
 * together. Loading goes from parseJsonString through parseJsonData to parseJSON and works on a
 * separate object, which replaces the old state only once it is parsed and verified, so a bad save
 * costs nothing. reset makes a blank state current, deletes the user data directory and fills in
 * the values of a new game. The small operations at the end serve the records, which reach them
 * through Instance.
 */
#include "game/core/GameData.hpp"

#include "engine/core/statics.hpp"
#include "engine/platform/data_dir.hpp"
#include "engine/platform/log.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/TempData.hpp"
#include "game/model/Baggage.hpp"
#include "game/model/Goods.hpp"
#include "game/model/ItemMaterial.hpp"
#include "game/model/Monster.hpp"
#include "game_settings.hpp"
#include "game/util/MyUtilsTime.hpp"

// Does not own what it points to. It is null until a state is set and again after the statics are
// reset, so getJsonString checks it first.
GameData* GameData::Instance = nullptr;

namespace {
// Where a new game's first guild jobs are set. The hand-over state is reset after the saved state,
// so a game started from the title knows no current city yet: its hunting and capture jobs are set
// near the home city rather than dropped, and the board starts with all six jobs.
CityPtr newGameJobCity(const GameData& d) {
    // Without hand-over data the zone counts as Unknown.
    TempData* td = TempData::Instance();
    const MapZoneType zone = td ? td->currZone : MapZoneType::Unknown;
    // A zone that is a city or village but has no entry in cityDic also falls through to the city
    // the player stays in.
    if (MapZone::isCity(zone) || MapZone::isVillage(zone))
        if (CityPtr city = d.getCity(zone)) return city;
    return d.getStayedCity();
}

// The owner of the current state; Instance mirrors it (and points at a state being parsed).
std::unique_ptr<GameData>& current() {
    // Built at the first call, so it exists for whichever caller comes first, whatever the order
    // in which static objects are initialised.
    static std::unique_ptr<GameData> state;
    return state;
}
// Its initialiser installs the hook that clears the state when the engine resets its statics. Both
// steps are needed: freeing the owner alone would leave Instance pointing at a destroyed state.
const bool registered = eng::Statics::onReset([] {
    current().reset();
    GameData::Instance = nullptr;
});

// A member that is present but null is a missing value: the parse ends there.
const eng::Json& member(const eng::Json& obj, const char* key) {
    // Callers test has(key) first, which keeps two cases apart: an absent member leaves the
    // default in place, while a null one throws and fails the whole load.
    const eng::Json& v = obj[key];
    if (v.isNull()) throw eng::JsonError(std::string("the value of '") + key + "' is null");
    return v;
}

// timeJson and readTime are a pair: what one writes as timestamp text the other must be able to
// parse, so change the format for both.
eng::Json timeJson(eng::DateTime t) { return eng::Json(MyUtils::getTimestamp(t)); }
eng::DateTime readTime(const eng::Json& v) { return MyUtils::parseTimestamp(v.asString()); }

// Casts without looking at the EnumTable, so a number that no enumerator has is kept, and toJSON
// writes it out again unchanged.
template <class E>
E readEnum(const eng::Json& v) {
    return static_cast<E>(v.asInt());
}
}  // namespace

// One clock reading serves all four times, so they start out equal. A save that lacks one of these
// members keeps the time of construction for it. The cast to void only marks the constant as used.
GameData::GameData() {
    (void)registered;
    eng::DateTime now = MyUtils::getNowDate();
    startPlayingTime = now;
    lastDailyRewardCheckedDate = now;
    lastGenerateRewardVideoTime = now;
    lastGenerateGuildQuestTime = now;
}

GameData::~GameData() = default;

std::string GameData::ToString() const {
    return "[GameData] playerName: " + playerName + ", money: " + std::to_string(money) +
           ", gem: " + std::to_string(gem) + ", monsters: " + std::to_string(monsters.size()) +
           ", bNewGame: " + (bNewGame ? "True" : "False");
}

// The key texts are the save format: parseJSON reads the same ones, so a new field needs a line in
// both, and a key changed here alone leaves that field at its default after loading.
eng::Json GameData::toJSON() const {
    eng::Json o = eng::Json::object();
    o.set("bNewGame", bNewGame);
    o.set("bInNewbieWorld", bInNewbieWorld);
    // A version that was never set becomes a null value; parseJSON reads this key without
    // member(), which would reject it.
    o.set("applicationVersion", applicationVersion ? eng::Json(*applicationVersion) : eng::Json());
    o.set("playerName", playerName);
    o.set("playerCharIdx", playerCharIdx);
    o.set("playerZodiacSign", static_cast<int>(playerZodiacSign));
    o.set("worldCond", static_cast<int>(worldCond));
    o.set("playElaspedSeconds", static_cast<double>(playElaspedSeconds));
    o.set("startPlayingTime", timeJson(startPlayingTime));
    o.set("lastDailyRewardCheckedDate", timeJson(lastDailyRewardCheckedDate));
    o.set("lastGenerateRewardVideoTime", timeJson(lastGenerateRewardVideoTime));
    o.set("lastGenerateGuildQuestTime", timeJson(lastGenerateGuildQuestTime));
    o.set("money", money);
    o.set("gem", gem);
    o.set("reputation", reputation);
    o.set("notoriety", notoriety);
    o.set("stamina", stamina);
    o.set("gambleMoney", gambleMoney);
    o.set("remainRewardVideo", remainRewardVideo);
    o.set("serialLoginDays", serialLoginDays);
    o.set("selectedTeamIndex", selectedTeamIndex);
    o.set("systemTimeAdjustment", systemTimeAdjustment);
    o.set("stayCityIndex", stayCityIndex);
    o.set("maxActiveCompanions", maxActiveCompanions);
    o.set("monsters", List2JsonArray(monsters));
    o.set("capturedMonsters", List2JsonArray(capturedMonsters));
    o.set("baggages", List2JsonArray(baggages));
    o.set("guildQuests", List2JsonArray(guildQuests));
    o.set("events", List2JsonArray(events));
    o.set("settingDic", Dic2JsonObject(settingDic));
    o.set("tipCountDic", Dic2JsonObject(tipCountDic));
    // The key differs from the field's name; parseJSON uses the same key.
    o.set("achievementValDic", Dic2JsonObject(achievementDic));
    o.set("newsDic", Dic2JsonObject(newsDic));
    o.set("redeemCodeDic", Dic2JsonObject(redeemCodeDic));
    o.set("materialDic", Dic2JsonObject(materialDic));
    o.set("sceneDataDic", Dic2JsonObject(sceneDataDic));
    o.set("cityDic", Dic2JsonObject(cityDic));
    o.set("trainingDic", Dic2JsonObject(trainingDic));
    o.set("questDic", Dic2JsonObject(questDic));
    o.set("storyDic", Dic2JsonObject(storyDic));
    o.set("triggeredObjDic", Dic2JsonObject(triggeredObjDic));
    o.set("npcDic", Dic2JsonObject(npcDic));
    o.set("tutorialDic", Dic2JsonObject(tutorialDic));
    o.set("unlockedCreatureTypes", Dic2JsonObject(unlockedCreatureTypes));
    o.set("goodsDic", Dic2JsonObject(goodsDic));
    o.set("goodsValueDic", Dic2JsonObject(goodsValueDic));
    o.set("mapMazeDic", Dic2JsonObject(mapMazeDic));
    o.set("randomMazeResetDic", Dic2JsonObject(randomMazeResetDic));
    o.set("statisticsDic", Dic2JsonObject(statisticsDic));
    o.set("highestBattleWave", highestBattleWave);
    return o;
}

// Fills the object as it goes, so after a failure the fields read so far are changed and the rest
// are not. parseJsonData therefore calls it on a fresh object and throws that away when the result
// is false. Absent members keep what the constructor set, which is how saves without a newer field
// still load.
bool GameData::parseJSON(const eng::Json& obj) {
    bool ok = runGuardedParse([&] {
        if (!obj.isObject()) throw eng::JsonError("the saved state is not a JSON object");
        auto has = [&](const char* key) { return obj.has(key); };
        // A stored refill base that does not parse (a damaged or edited save) would count as
        // centuries ago; take it as one period ago so exactly one refill is due.
        auto refillTime = [&](const char* key) {
            // A null still ends the parse, as member() throws; only a value that is not a
            // timestamp is replaced below.
            const eng::Json& v = member(obj, key);
            std::optional<std::string> text = v.asString();
            if (text && eng::DateTime::tryParseExact(*text, MyUtils::kTimestampFormat))
                return readTime(v);
            // Logs the stored text, or the JSON of the value when it is not text at all.
            logWarning(std::string("the stored time cannot be read, taken as one period ago. ") + key + ": " +
                       text.value_or(v.dump()));
            return MyUtils::getNowDate().addSeconds(-REFILL_PERIOD);
        };

        // The one text that may be none (a state never reset has no version): written as null.
        if (has("applicationVersion")) applicationVersion = obj["applicationVersion"].asString();
        // A value that is not text becomes an empty name instead of failing the load.
        if (has("playerName")) playerName = member(obj, "playerName").asString().value_or(std::string());
        if (has("playerCharIdx")) playerCharIdx = member(obj, "playerCharIdx").asInt();
        if (has("playerZodiacSign")) playerZodiacSign = readEnum<Const::ZodiacSign>(member(obj, "playerZodiacSign"));
        if (has("worldCond")) worldCond = readEnum<Const::WorldEndCond>(member(obj, "worldCond"));
        if (has("playElaspedSeconds")) playElaspedSeconds = member(obj, "playElaspedSeconds").asFloat();
        if (has("bNewGame")) bNewGame = member(obj, "bNewGame").asBool();
        if (has("bInNewbieWorld")) bInNewbieWorld = member(obj, "bInNewbieWorld").asBool();
        if (has("startPlayingTime")) startPlayingTime = readTime(member(obj, "startPlayingTime"));
        if (has("lastDailyRewardCheckedDate"))
            lastDailyRewardCheckedDate = readTime(member(obj, "lastDailyRewardCheckedDate"));
        if (has("lastGenerateRewardVideoTime")) lastGenerateRewardVideoTime = refillTime("lastGenerateRewardVideoTime");
        if (has("lastGenerateGuildQuestTime")) lastGenerateGuildQuestTime = refillTime("lastGenerateGuildQuestTime");
        if (has("money")) money = member(obj, "money").asInt();
        if (has("gem")) gem = member(obj, "gem").asInt();
        if (has("reputation")) reputation = member(obj, "reputation").asInt();
        if (has("notoriety")) notoriety = member(obj, "notoriety").asInt();
        if (has("stamina")) stamina = member(obj, "stamina").asInt();
        if (has("gambleMoney")) gambleMoney = member(obj, "gambleMoney").asInt();
        if (has("remainRewardVideo")) remainRewardVideo = member(obj, "remainRewardVideo").asInt();
        if (has("serialLoginDays")) serialLoginDays = member(obj, "serialLoginDays").asInt();
        if (has("selectedTeamIndex")) selectedTeamIndex = member(obj, "selectedTeamIndex").asInt();
        if (has("systemTimeAdjustment")) systemTimeAdjustment = member(obj, "systemTimeAdjustment").asInt();
        if (has("stayCityIndex")) stayCityIndex = member(obj, "stayCityIndex").asInt();
        if (has("maxActiveCompanions")) maxActiveCompanions = member(obj, "maxActiveCompanions").asInt();
        if (has("monsters")) monsters = JsonArray2List<Monster>(member(obj, "monsters"), false);
        if (has("capturedMonsters")) capturedMonsters = JsonArray2List<Monster>(member(obj, "capturedMonsters"), false);
        if (has("baggages")) baggages = JsonArray2List<Baggage>(member(obj, "baggages"), false);
        if (has("guildQuests")) guildQuests = JsonArray2List<Quest>(member(obj, "guildQuests"), false);
        // May hold attacks on cities that are not known yet, because cityDic is read further down;
        // they are checked after the whole parse.
        if (has("events")) events = JsonArray2List<GameEvent>(member(obj, "events"), false);
        if (has("settingDic")) settingDic = JsonObject2Dic(member(obj, "settingDic"));
        if (has("tipCountDic")) tipCountDic = JsonObject2Dic(member(obj, "tipCountDic"));
        if (has("achievementValDic"))
            achievementDic = JsonObject2Dic<AchievementType, Achievement>(member(obj, "achievementValDic"));
        if (has("newsDic")) newsDic = JsonObject2Dic<int, bool>(member(obj, "newsDic"));
        if (has("redeemCodeDic")) redeemCodeDic = JsonObject2Dic(member(obj, "redeemCodeDic"));
        if (has("materialDic")) materialDic = JsonObject2Dic<ItemMaterialType, int>(member(obj, "materialDic"));
        if (has("sceneDataDic")) sceneDataDic = JsonObject2Dic<std::string, SceneData>(member(obj, "sceneDataDic"));
        if (has("cityDic")) cityDic = JsonObject2Dic<MapZoneType, City>(member(obj, "cityDic"));
        if (has("trainingDic")) trainingDic = JsonObject2Dic<std::string, std::string>(member(obj, "trainingDic"));
        if (has("questDic")) questDic = JsonObject2Dic<std::string, Quest>(member(obj, "questDic"));
        if (has("storyDic")) storyDic = JsonObject2Dic<std::string, bool>(member(obj, "storyDic"));
        if (has("triggeredObjDic")) triggeredObjDic = JsonObject2Dic<std::string, bool>(member(obj, "triggeredObjDic"));
        if (has("npcDic")) npcDic = JsonObject2Dic<std::string, CharacterData>(member(obj, "npcDic"));
        if (has("tutorialDic")) tutorialDic = JsonObject2Dic<std::string, bool>(member(obj, "tutorialDic"));
        if (has("unlockedCreatureTypes"))
            unlockedCreatureTypes = JsonObject2Dic<MonsterType, bool>(member(obj, "unlockedCreatureTypes"));
        if (has("goodsDic")) goodsDic = JsonObject2Dic<GoodsType, int>(member(obj, "goodsDic"));
        if (has("goodsValueDic")) goodsValueDic = JsonObject2Dic<GoodsType, int>(member(obj, "goodsValueDic"));
        if (has("mapMazeDic")) mapMazeDic = JsonObject2Dic<int, MapMaze>(member(obj, "mapMazeDic"));
        if (has("randomMazeResetDic"))
            randomMazeResetDic = JsonObject2Dic<int, bool>(member(obj, "randomMazeResetDic"));
        if (has("statisticsDic")) statisticsDic = JsonObject2Dic<std::string, int>(member(obj, "statisticsDic"));
        if (has("highestBattleWave")) highestBattleWave = member(obj, "highestBattleWave").asInt();
    });
    // Has to wait until the parse is over: the check looks cities up in cityDic, which is read
    // after the events. Run earlier, it would find no city and drop every attack.
    if (ok) dropUndecidableEvents();
    return ok;
}

// Keeps an Attack_City event only if its value1 is above 0 and names a city in cityDic. With
// value1 at 0 the event goes; with 3 it stays if zone 3 has an entry. Null entries and events of
// other types are left in the list.
void GameData::dropUndecidableEvents() {
    std::erase_if(events, [this](const GameEventPtr& e) {
        if (!e || e->type != GameEvent::Type::Attack_City) return false;
        if (e->value1 > 0 && getCity(static_cast<MapZoneType>(e->value1))) return false;
        logWarning("cannot get the city data! cityType: " +
                   enum_support::nameOrNumber(static_cast<MapZoneType>(e->value1)) + ", the event is dropped.");
        return true;
    });
}

std::string GameData::toJSONText() const { return toJSON().dump(); }

// ---- the current state ---------------------------------------------------------------------------

void GameData::setInstance(std::unique_ptr<GameData> state) {
    // The assignment destroys the previous state, so plain pointers or references into it must not
    // be used after this call. Passing null clears Instance as well.
    current() = std::move(state);
    Instance = current().get();
}

// Order matters. The blank state becomes current first, so code called further down that looks at
// Instance finds the new state. The cities are built before the guild jobs, which need one of
// them. References to the old state are dead once setInstance returns.
void GameData::reset() {
    log("reset game data...");
    setInstance(std::make_unique<GameData>());
    GameData& d = *Instance;

    std::string userData = getUserDataDirPath();
    eng::DataDir& dir = eng::DataDir::current();
    // A missing directory is normal and skipped. If it cannot be removed, the error is logged and
    // a sound played, but the reset carries on and the new state is still set up.
    if (dir.exists(userData)) {
        eng::Status st = dir.removeTree(userData);
        if (!st) {
            logError("get exception: " + st.error());
            SoundManager::play("error_sound");
        }
    }

    // Stamps the state with the running version; a loaded state keeps the one stored in its save.
    d.applicationVersion = std::string(game_settings::kAppVersion);
    d.playerName = "";
    d.playerCharIdx = 0;
    d.playerZodiacSign = Const::ZodiacSign::Unknown;
    d.worldCond = Const::WorldEndCond::Unknown;
    d.playElaspedSeconds = 0;
    d.money = d.gem = d.reputation = d.notoriety = 0;
    d.stamina = 100;
    d.gambleMoney = 0;
    d.startPlayingTime = MyUtils::getNowDate();
    d.remainRewardVideo = 3;
    d.serialLoginDays = 0;
    // The selected team and the city of the stay both start at 1 rather than 0.
    d.selectedTeamIndex = 1;
    d.systemTimeAdjustment = 0;
    d.stayCityIndex = 1;
    d.maxActiveCompanions = 3;

    d.baggages.push_back(Baggage::getInstance(1));

    // Each type gets an entry at 0, so code that walks the dictionary sees all of them, including
    // those the player has none of.
    for (ItemMaterialType t : ItemMaterial::getAllTypes()) d.materialDic[t] = 0;
    for (GoodsType t : Goods::getAllTypes()) {
        d.goodsDic[t] = 0;
        d.goodsValueDic[t] = 0;
    }

    for (MapZoneType zone : City::getAllZones()) {
        CityPtr city = City::getInstance(zone);
        // Only City_1 starts with its house unlocked.
        if (zone == MapZoneType::City_1) city->unlockHouse();
        d.cityDic[zone] = city;
    }

    d.remainRewardVideo = 3;
    // The refill count starts now, together with the full number of videos, rather than when the
    // object was built.
    d.lastGenerateRewardVideoTime = MyUtils::getNowDate();
    // Needs cityDic filled by the loop above: newGameJobCity takes its city from there or from the
    // player's stay. The list is empty at this point, so up to six jobs are added.
    d.generateNewGuildQuests(Const::MAX_GUILD_QUESTS, newGameJobCity(d));
    d.lastGenerateGuildQuestTime = MyUtils::getNowDate();

    d.bNewGame = true;
    d.bInNewbieWorld = false;
}

// Gives an empty text while no state is set, which parseJsonString would reject.
std::string GameData::getJsonString() { return Instance ? Instance->toJSONText() : std::string(); }

// Text that is not JSON is logged and refused. Valid JSON of another kind, such as a list, is
// refused here without a log line. Either way the current state is not touched.
bool GameData::parseJsonString(const std::string& content) {
    std::string error;
    std::optional<eng::Json> parsed = eng::Json::parse(content, &error);
    if (!parsed) {
        logError("get exception: JsonError: " + error);
        return false;
    }
    if (!parsed->isObject()) return false;
    return parseJsonData(*parsed);
}

// Swaps states only on success. The new state is built beside the old one, which current() goes on
// owning, so going back takes no more than restoring the pointer. The result tells the caller
// whether the new state is now in use.
bool GameData::parseJsonData(const eng::Json& jsonobj) {
    GameData* previous = Instance;
    auto fresh = std::make_unique<GameData>();
    bool ok = false;
    try {
        // Nested records read the state being built, so it is current while it parses.
        Instance = fresh.get();
        // parseJSON reports its guarded errors as false; the catch below takes whatever it or
        // verify still throws. verify runs before the swap, so an exception there also keeps the
        // old state.
        ok = fresh->parseJSON(jsonobj);
        if (ok) fresh->verify();
    } catch (const std::exception& e) {
        logError("get exception: " + describeException(e));
        ok = false;
    }
    if (!ok) {
        // Must come before the return, which destroys fresh: Instance would otherwise point at a
        // state that no longer exists.
        Instance = previous;
        logWarning("the saved state cannot be read; the previous state stays.");
        return false;
    }
    setInstance(std::move(fresh));
    return true;
}

// Covers the team and the captured monsters and skips null entries in both lists.
void GameData::verify() {
    for (const MonsterPtr& m : monsters)
        if (m) m->verify();
    for (const MonsterPtr& m : capturedMonsters)
        if (m) m->verify();
}

// ---- operations the records and the reset use ------------------------------------------------------

void GameData::increaseReputation(int val) {
    // Refuses 0 as well as negative numbers, so this cannot be used to lower the reputation.
    if (val <= 0) {
        logWarning("value is negative");
        return;
    }
    // Adds first and then clamps: 99990 + 50 = 100040 becomes 99999.
    reputation = std::min(reputation + val, Const::MAX_REPUTATION);
}

// Adds to the stock and passes the same number on to a matching collecting job. With 3 held and 2
// gained the stock becomes 5 and the job advances by 2, not 5. A type without an entry counts as
// 0; a number of 0 or less changes nothing and gives false.
bool GameData::increaseMaterial(ItemMaterialType type, int number) {
    if (number <= 0) return false;
    materialDic[type] = (materialDic.contains(type) ? materialDic[type] : 0) + number;
    if (QuestPtr q = getCollectResQuest(type)) q->increaseProgress(number);
    return true;
}

// Looks up with find, so asking for a type does not add an entry, as indexing would.
int GameData::getMaterialNumber(ItemMaterialType type) const {
    auto it = materialDic.find(type);
    return it == materialDic.end() ? 0 : it->second;
}

// Gives the first match in list order, so when two jobs want the same material in the same state
// only the earlier one is returned. Null when there is none.
QuestPtr GameData::getCollectResQuest(ItemMaterialType matType, QuestState state) const {
    for (const QuestPtr& q : guildQuests)
        if (q && q->type == QuestType::CollectRes && q->state == state && q->targetMatType == matType) return q;
    return nullptr;
}

// Tries count times but stops once the list is full: with 4 jobs present and a count of 6, at most
// 2 are added. A try that yields no job is not repeated, so fewer than asked for may be added.
void GameData::generateNewGuildQuests(int count, const CityPtr& jobCity) {
    for (int i = 0; i < count; ++i) {
        if (static_cast<int>(guildQuests.size()) >= Const::MAX_GUILD_QUESTS) break;
        if (QuestPtr q = Quest::generateRandomGeneral(jobCity)) guildQuests.push_back(q);
    }
}

// The dictionary is keyed by the declared name, not the number, so the type is converted first. A
// count never recorded reads as 0.
int GameData::getStatisticsData(Const::StatisticsType type) const {
    auto it = statisticsDic.find(enum_support::nameOrNumber(type));
    return it == statisticsDic.end() ? 0 : it->second;
}

// Null for a zone without an entry. newGameJobCity and dropUndecidableEvents rely on that to tell
// known cities from unknown ones.
CityPtr GameData::getCity(MapZoneType zoneType) const {
    auto it = cityDic.find(zoneType);
    return it == cityDic.end() ? nullptr : it->second;
}

// Only looks up; a type not created yet gives null, and createAchievement makes the entry.
AchievementPtr GameData::getAchievement(AchievementType type) const {
    auto it = achievementDic.find(type);
    return it == achievementDic.end() ? nullptr : it->second;
}

// Replaces an existing entry of that type along with its progress, so call getAchievement first
// when it may already be there.
AchievementPtr GameData::createAchievement(AchievementType type) {
    AchievementPtr a = Achievement::getInstance(type);
    achievementDic[type] = a;
    return a;
}

void GameData::log(std::string_view text) { eng::Log::info(text); }
void GameData::logWarning(std::string_view text) { eng::Log::warning(text); }
void GameData::logError(std::string_view text) { eng::Log::error(text); }
