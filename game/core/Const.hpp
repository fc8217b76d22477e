/*
 * Gathers the game's limits, prices, timings, chances, asset names and switches as compile-time
 * constants, next to the enumerations the records share. Each enumeration has an EnumTable
 * specialisation after the namespace, and the two must change together: a value left out of its
 * table has no name and is not seen as declared by enum_support. Some enumerations reach the save
 * file, the player's sign and the world's ending by number and the statistics by name, so
 * renumbering the first or renaming the last changes how existing saves are read. The save key and
 * the addresses come from game_settings, which must be included before they are used here.
 */
#pragma once
// Game rules and data: fixed values and the shared enumerations. Nothing here is read from files.
// A namespace rather than a class, so later headers can add their own entries to it.
//
// Durations and intervals are in seconds, chances in percent.
#include <string_view>

#include "game/core/EnumTable.hpp"
#include "game/core/MyColor.hpp"
#include "game_settings.hpp"

namespace Const {

// Has no Unknown: 0 is Earth, so fromNumber and fromNameIgnoreCase answer Earth for input they do
// not recognise. Check isDeclared first where that difference matters.
enum class Element : int { Earth = 0, Water = 1, Fire = 2, Wind = 3 };

// The numbers have a gap: chapters use 1 to 6 and the endings start at 9000, which keeps them
// above any chapter added from 7 on. Test a number with isDeclared, not with a range: 7 lies
// between Weird_Bones and The_End_Choices but belongs to no chapter, and fromNumber turns it into
// Unknown.
enum class StoryChapter : int {
    Unknown = 0,
    Dream_World = 1,
    Begin = 2,
    Home = 3,
    Go_City = 4,
    Change = 5,
    Weird_Bones = 6,
    The_End_Choices = 9000,
    The_End_Madness = 9001,
    The_End_Peace = 9002,
};

// Follows the usual order of the zodiac from Aries at 1. GameData saves the sign as this number,
// so the numbers must stay as they are for old saves to keep their sign.
enum class ZodiacSign : int {
    Unknown = 0,
    Aries = 1,
    Taurus = 2,
    Gemini = 3,
    Cancer = 4,
    Leo = 5,
    Virgo = 6,
    Libra = 7,
    Scorpio = 8,
    Sagittarius = 9,
    Capricorn = 10,
    Aquarius = 11,
    Pisces = 12,
};

enum class BattleResult : int { Unknown = 0, Victory = 1, Defeated = 2, Flee = 3 };

// The sign carries the result: below zero is lost, zero is even, above zero is won. As 0 is Draw,
// fromNumber gives Draw for an undeclared number such as 5.
enum class CardGameResult : int { Lose = -1, Draw = 0, Win = 1 };

// Saved by number in GameData as worldCond, where 0 is also the value a reset sets.
enum class WorldEndCond : int { Unknown = 0, Madness = 1, Peace = 2 };

// The numbers 1 and 3 are not in use, so fromNumber gives Unknown for them; the enumerators cannot
// be counted through by adding 1.
enum class RedeemCodeType : int { Unknown = 0, GainGems = 2, GainMoney = 4 };

// 0 is a real status here, not a marker for a missing one: fromNumber gives Available for a number
// that is not declared, such as 2.
enum class RedeemCodeStatus : int { Available = 0, Received = 1, Forever = 99 };

// The enumerator names matter more than the numbers: GameData::getStatisticsData looks a count up
// under the declared name, for example "KILL_MONSTER_COUNT". Renaming an enumerator and its table
// entry makes counts saved under the old name read as 0, while renumbering leaves them reachable.
enum class StatisticsType : int {
    Unknown = 0,
    BATTLE_VICTORY_COUNT = 1,
    BATTLE_DEFEATED_COUNT = 2,
    CAPTURE_MONSTER_COUNT = 3,
    KILL_MONSTER_COUNT = 4,
    COMPLETE_QUEST_COUNT = 5,
    OPEN_CHEST_COUNT = 6,
    COLLECT_LOOT_COUNT = 7,
    COLLECT_MATERIAL_COUNT = 8,
    COLLECT_BEAST_COUNT = 9,
    HATCH_EGG_COUNT = 10,
    TRAINING_MONSTER_COUNT = 11,
    CRAFT_ITEM_COUNT = 12,
    UPGRADE_ITEM_COUNT = 13,
    ATTACK_NPC_COUNT = 14,
    SOCIAL_NPC_COUNT = 15,
    EXPEL_BANDIT_COUNT = 16,
    SAVE_HOSTAGE_COUNT = 17,
    EARNED_MONEY_BY_TRADE_GOODS = 18,
    EARNED_MONEY_BY_MONSTER_ARENA = 19,
    EARNED_MONEY_BY_SLOT_MACHINE = 20,
};

// Limits.
inline constexpr int MAX_VALUE = 99999999;
// Far enough below the int limit of 2147483647 that two amounts at the maximum can be added before
// clamping: 99999999 + 99999999 = 199999998.
inline constexpr int MAX_MONEY = 99999999;
inline constexpr int MAX_GEM = 999999;
inline constexpr int MAX_GOODS = 999999;
// GameData::increaseReputation clamps to this after adding. It must stay an int, as std::min there
// needs both arguments of one type.
inline constexpr int MAX_REPUTATION = 99999;
inline constexpr int MAX_NOTORIETY = 99999;
inline constexpr int MAX_PLAYER_CHAR_TYPE = 4;
inline constexpr int MIN_PLAYER_ID_LENGTH = 6;
inline constexpr int MAX_PLAYER_ID_LENGTH = 16;
inline constexpr int MIN_PLAYER_NAME_LENGTH = 2;
inline constexpr int MAX_PLAYER_NAME_LENGTH = 20;
inline constexpr int MIN_PWD_LENGTH = 4;
inline constexpr int MAX_PWD_LENGTH = 20;
inline constexpr int MAX_MONSTERS = 30;
inline constexpr int MAX_CAPTURED_MONSTERS = 12;
inline constexpr int MAX_COMPANIONS = 6;
inline constexpr int MAX_TRAINING_MONSTERS = 3;
inline constexpr int MAX_ENEMIES = 30;
inline constexpr int MAX_MAP_ENEMIES = 30;
inline constexpr int MAX_MAP_RESOURCES = 30;
inline constexpr int MAX_REWARD_VIDEOS = 3;
inline constexpr int MAX_DAILY_REWARDS = 7;
inline constexpr int MAX_BAGGAGES = 4;
// Used in two ways by GameData: as the number of jobs a reset asks for, and as the size at which
// generateNewGuildQuests stops adding. Raising it therefore also gives new games more jobs.
inline constexpr int MAX_GUILD_QUESTS = 6;
inline constexpr int MAX_QUESTIONS = 6;
inline constexpr int MAX_COLLECT_MATERIAL_NUMBER = 10;
inline constexpr int MAX_EVENTS = 3;
inline constexpr int MAX_LOST_MONEY = 10000;
inline constexpr int MAX_DIFFICULTY = 10;
// Equals the number of Element values, but nothing makes the compiler check that; a fifth element
// means raising this by hand.
inline constexpr int TOTAL_ELEMENTAL_TYPE = 4;
inline constexpr int TOTAL_SPECIAL_NAMES = 30;

// Starting values and rewards.
inline constexpr int INIT_MONEY = 0;
inline constexpr int INIT_COMPANIONS = 3;
inline constexpr int VIEW_VIDEO_AD_GEM_REWARD = 3;
inline constexpr int BETA_DEFAULT_MONSTER_LEVEL = 10;

// Prices and worths.
inline constexpr int GEM_WORTH = 1000;
inline constexpr int MATERIAL_WORTH = 100;
inline constexpr int OPEN_PORTAL_COST = 3000;
inline constexpr int MONSTER_EGG_REQ_GEM = 30;
inline constexpr int LUCKY_DRAW_REQ_GEM = 10;
inline constexpr int TEACH_FEE = 100;
inline constexpr int INCR_MAX_COMPANIONS_BASE_COST = 5000;
inline constexpr float INCR_MAX_COMPANIONS_COST_FACTOR = 4.0f;
inline constexpr int INCR_MAX_COMPANIONS_BASE_PEPUTATION = 500;

// Intervals and durations.
inline constexpr float TINY_DURATION = 0.03f;
inline constexpr float TUTORIAL_DEFAULT_DURATION = 2.0f;
inline constexpr int SYSTEM_TIME_ERROR_BUFFER = 600;
// In seconds like the rest of the group: 3600 is one hour and 600 is ten minutes. These are whole
// numbers, so dividing one int by another drops the remainder: 5000 / 3600 gives 1 full interval.
inline constexpr int GENERATE_REWARD_VIDEO_INTERVAL = 3600;
inline constexpr int GENERATE_SHOP_ITEMS_INTERVAL = 3600;
inline constexpr int GENERATE_MAP_RESOURCE_INTERVAL = 600;
inline constexpr int GENERATE_GUILD_QUESTS_INTERVAL = 3600;
inline constexpr int GENERATE_RESOURCE_OBJECT_INTERVAL = 3600;
inline constexpr int GENERATE_MINER_MATERIAL_INTERVAL = 3600;
inline constexpr int TRAINING_INTERVAL = 600;
inline constexpr int GENERATE_ENEMY_INTERVAL = 20;
inline constexpr int MAX_IDLE_TIME = 600;

// Chances.
inline constexpr int BABY_MONSTER_CHANCE = 3;
inline constexpr int EPIC_MONSTER_CHANCE = 0;
inline constexpr int CAPTURE_DEFAULT_CHANCE = 5;
inline constexpr int MEET_ENEMY_CHANCE = 7;
inline constexpr int MONSTERIZE_CHANCE = 20;

// Rule factors.
inline constexpr int RATE_BASE_VALUE = 1000;
inline constexpr float MONSTER_DEAD_EXP_OVERALL_FACTOR = 1.0f;
inline constexpr float MONSTER_DEAD_EXP_LEVEL_FACTOR = 0.5f;
inline constexpr float MONSTER_DEAD_REWARD_LEVEL_FACTOR = 0.5f;
// A tenth: for 100000 money that is 10000, the same figure as MAX_LOST_MONEY.
inline constexpr float DEAD_LOST_MONEY_FACTOR = 0.1f;
inline constexpr float CRITICAL_HIT_FACTOR = 3.0f;
// Together with RANDOM_MAX_FACTOR this reaches 20 percent to either side of 1: a base of 50
// becomes 40 at the low end and 60 at the high end. Moving only one of the two shifts the middle
// away from the base value.
inline constexpr float RANDOM_MIN_FACTOR = 0.8f;
inline constexpr float RANDOM_MAX_FACTOR = 1.2f;
inline constexpr float MONSTER_SIZE_RATIO = 1.15385f;
inline constexpr int NEWBIE_REPUTATION = 500;
inline constexpr int KILL_NPC_NOTORIETY = 100;
inline constexpr int KILL_CHIEF_NOTORIETY = 500;
inline constexpr int KILL_KID_NOTORIETY = 1000;
inline constexpr int KILL_PRIEST_NOTORIETY = 2000;
inline constexpr int REPUATION_KILL_BANDIT = 20;
inline constexpr int REPUTATION_RESCUE_HOSTAGE = 50;
inline constexpr int THE_END_MONSTER_INCR_LV = 1;
inline constexpr int THE_END_NPC_INCR_FEELING = 50;

// Display.
inline constexpr float BASE_SCREEN_WIDTH = 1024.0f;
inline constexpr float DEFAULT_CAMERA_SIZE = 5.0f;
// Below CommonConst::SORTING_ORDER_TOPMOST, which leaves 2767 orders above it (32767 - 30000).
inline constexpr int EFFECT_SORTING_ORDER = 30000;
// Two in a row and six in a column make 12 places, the same number as MAX_CAPTURED_MONSTERS.
inline constexpr int MONSTERS_PER_ROW = 2;
inline constexpr int MONSTERS_PER_COL = 6;
inline constexpr float DEFAULT_BGM_VOLUME = 0.8f;
inline constexpr std::string_view DEFAULT_FONT_NAME = "NotoSerif-Regular";
inline constexpr std::string_view DEFAULT_ASIA_FONT_NAME = "NotoSerifTC-SemiBold";

// Sprite sheets.
inline constexpr std::string_view SPRITE_SHEET_GUI = "gui_atlas";
inline constexpr std::string_view SPRITE_SHEET_MONSTER = "monster_atlas";
inline constexpr std::string_view SPRITE_SHEET_MONSTER_EXTRA = "monster_extra_atlas";
inline constexpr std::string_view SPRITE_SHEET_MAGIC_ICON = "magic_icon_atlas";
inline constexpr std::string_view SPRITE_SHEET_ITEM_ICON = "item_icon_atlas";
inline constexpr std::string_view SPRITE_SHEET_ANIM = "anim_atlas";
inline constexpr std::string_view SPRITE_SHEET_FACE = "face_atlas";
inline constexpr std::string_view SPRITE_SHEET_MAP_OBJECT = "map_object_atlas";
inline constexpr std::string_view SPRITE_SHEET_BATTLEFIELD = "battlefield_atlas";

// Data and accounts. The save key is a build setting: never log, show or send it.
inline constexpr std::string_view STATIC_DATA_DIRECTOR = "Data";
// Six characters long, so it just meets MIN_PLAYER_ID_LENGTH; raising that minimum would put this
// id below it.
inline constexpr std::string_view GUEST_USER_ID = "tmpusr";
// A view of the build setting, not a second copy, so there is one place to set it.
inline constexpr std::string_view PRIVATE_KEY = game_settings::kSavePassword;

// Addresses (build settings).
inline constexpr std::string_view SERVER_SITE_URL = game_settings::kServerUrl;
inline constexpr std::string_view SERVER_SITE_URL_TESTING = game_settings::kServerUrlTesting;
inline constexpr std::string_view FB_PAGE_URL = game_settings::kSocialPageUrl;
inline constexpr std::string_view IOS_APP_URL = game_settings::kIosAppUrl;
inline constexpr std::string_view ANDROID_APP_URL = game_settings::kAndroidAppUrl;
inline constexpr std::string_view STEAM_APP_URL = game_settings::kSteamAppUrl;

// Hidden console commands.
inline constexpr std::string_view CONSOLE_CODE_DOWNGRADE = "downgrade";
inline constexpr std::string_view CONSOLE_CODE_RESET_PREF = "resetpref";
inline constexpr std::string_view CONSOLE_CODE_SHOW_LOGIN = "showlogin";
inline constexpr std::string_view CONSOLE_CODE_LOGOUT = "logout";

// Interface colours.
inline constexpr eng::Color DIALOG_BG_COLOR = eng::Color::fromBytes(234, 200, 152, 255);
inline constexpr eng::Color DIALOG_BG_COLOR_DARK = eng::Color::fromBytes(83, 64, 57, 255);
inline constexpr eng::Color DIALOG_BORDER_COLOR = eng::Color::fromBytes(211, 182, 142, 255);
inline constexpr eng::Color FIELD_COLOR = eng::Color::fromBytes(217, 181, 134, 255);
inline constexpr eng::Color VALUE_COLOR = eng::Color::fromBytes(17, 119, 204, 255);
inline constexpr eng::Color VALUE_COLOR2 = eng::Color::fromBytes(240, 240, 240, 255);

// Developer switches, fixed when the game is built.
inline constexpr bool TESTING_MODE = false;
inline constexpr bool TESTING_ENABLE_LOG = true;
inline constexpr bool TESTING_BETA_MODE = false;
inline constexpr bool TESTING_CONNECT_API = false;
inline constexpr bool TESTING_DISABLE_REGISTER = false;
inline constexpr bool TESTING_DISABLE_LOGIN = false;
inline constexpr bool TESTING_SKIP_TUTORIAL = false;
inline constexpr bool TESITNG_SKIP_ENCRYPT = false;
inline constexpr bool TESTING_DISABLE_CONSUME_AP = false;
inline constexpr bool TESTING_DISABLE_CONSUME_MP = false;
inline constexpr bool TESTING_DISABLE_MEET_ENEMY = false;
inline constexpr bool TESTING_DISABLE_PLAYER_INFO = false;
inline constexpr bool TESTING_DISABLE_BATTLEFIELD_ZOOM_IN = false;

}  // namespace Const

// The text is used verbatim as a data key, so a changed spelling here also has to be changed in
// the data.
template <>
struct EnumTable<Const::Element> {
    using E = Const::Element;
    static constexpr EnumEntry<E> entries[] = {{E::Earth, "Earth"}, {E::Water, "Water"}, {E::Fire, "Fire"},
                                               {E::Wind, "Wind"}};
};

// The underscores are part of the names: "Dream_World" is found and "Dream World" is not, even by
// fromNameIgnoreCase, which trims only the ends.
template <>
struct EnumTable<Const::StoryChapter> {
    using E = Const::StoryChapter;
    static constexpr EnumEntry<E> entries[] = {
        {E::Unknown, "Unknown"},
        {E::Dream_World, "Dream_World"},
        {E::Begin, "Begin"},
        {E::Home, "Home"},
        {E::Go_City, "Go_City"},
        {E::Change, "Change"},
        {E::Weird_Bones, "Weird_Bones"},
        {E::The_End_Choices, "The_End_Choices"},
        {E::The_End_Madness, "The_End_Madness"},
        {E::The_End_Peace, "The_End_Peace"},
    };
};

template <>
struct EnumTable<Const::ZodiacSign> {
    using E = Const::ZodiacSign;
    static constexpr EnumEntry<E> entries[] = {
        {E::Unknown, "Unknown"},   {E::Aries, "Aries"},         {E::Taurus, "Taurus"},
        {E::Gemini, "Gemini"},     {E::Cancer, "Cancer"},       {E::Leo, "Leo"},
        {E::Virgo, "Virgo"},       {E::Libra, "Libra"},         {E::Scorpio, "Scorpio"},
        {E::Sagittarius, "Sagittarius"}, {E::Capricorn, "Capricorn"}, {E::Aquarius, "Aquarius"},
        {E::Pisces, "Pisces"},
    };
};

template <>
struct EnumTable<Const::BattleResult> {
    using E = Const::BattleResult;
    static constexpr EnumEntry<E> entries[] = {
        {E::Unknown, "Unknown"}, {E::Victory, "Victory"}, {E::Defeated, "Defeated"}, {E::Flee, "Flee"}};
};

// enum_support::values returns values in the order of the table, here Lose, Draw, Win.
template <>
struct EnumTable<Const::CardGameResult> {
    using E = Const::CardGameResult;
    static constexpr EnumEntry<E> entries[] = {{E::Lose, "Lose"}, {E::Draw, "Draw"}, {E::Win, "Win"}};
};

template <>
struct EnumTable<Const::WorldEndCond> {
    using E = Const::WorldEndCond;
    static constexpr EnumEntry<E> entries[] = {{E::Unknown, "Unknown"}, {E::Madness, "Madness"}, {E::Peace, "Peace"}};
};

template <>
struct EnumTable<Const::RedeemCodeType> {
    using E = Const::RedeemCodeType;
    static constexpr EnumEntry<E> entries[] = {
        {E::Unknown, "Unknown"}, {E::GainGems, "GainGems"}, {E::GainMoney, "GainMoney"}};
};

template <>
struct EnumTable<Const::RedeemCodeStatus> {
    using E = Const::RedeemCodeStatus;
    static constexpr EnumEntry<E> entries[] = {
        {E::Available, "Available"}, {E::Received, "Received"}, {E::Forever, "Forever"}};
};

// These texts are the keys of GameData's statisticsDic. An enumerator missing from the list would
// be looked up by its number instead, for example "21", since nameOrNumber falls back to the
// digits.
template <>
struct EnumTable<Const::StatisticsType> {
    using E = Const::StatisticsType;
    static constexpr EnumEntry<E> entries[] = {
        {E::Unknown, "Unknown"},
        {E::BATTLE_VICTORY_COUNT, "BATTLE_VICTORY_COUNT"},
        {E::BATTLE_DEFEATED_COUNT, "BATTLE_DEFEATED_COUNT"},
        {E::CAPTURE_MONSTER_COUNT, "CAPTURE_MONSTER_COUNT"},
        {E::KILL_MONSTER_COUNT, "KILL_MONSTER_COUNT"},
        {E::COMPLETE_QUEST_COUNT, "COMPLETE_QUEST_COUNT"},
        {E::OPEN_CHEST_COUNT, "OPEN_CHEST_COUNT"},
        {E::COLLECT_LOOT_COUNT, "COLLECT_LOOT_COUNT"},
        {E::COLLECT_MATERIAL_COUNT, "COLLECT_MATERIAL_COUNT"},
        {E::COLLECT_BEAST_COUNT, "COLLECT_BEAST_COUNT"},
        {E::HATCH_EGG_COUNT, "HATCH_EGG_COUNT"},
        {E::TRAINING_MONSTER_COUNT, "TRAINING_MONSTER_COUNT"},
        {E::CRAFT_ITEM_COUNT, "CRAFT_ITEM_COUNT"},
        {E::UPGRADE_ITEM_COUNT, "UPGRADE_ITEM_COUNT"},
        {E::ATTACK_NPC_COUNT, "ATTACK_NPC_COUNT"},
        {E::SOCIAL_NPC_COUNT, "SOCIAL_NPC_COUNT"},
        {E::EXPEL_BANDIT_COUNT, "EXPEL_BANDIT_COUNT"},
        {E::SAVE_HOSTAGE_COUNT, "SAVE_HOSTAGE_COUNT"},
        {E::EARNED_MONEY_BY_TRADE_GOODS, "EARNED_MONEY_BY_TRADE_GOODS"},
        {E::EARNED_MONEY_BY_MONSTER_ARENA, "EARNED_MONEY_BY_MONSTER_ARENA"},
        {E::EARNED_MONEY_BY_SLOT_MACHINE, "EARNED_MONEY_BY_SLOT_MACHINE"},
    };
};
