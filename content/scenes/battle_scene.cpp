// The battle scene: the board picture with its background, the layers right after it, the cell,
// obstacle, pick-up and actor templates, the turn panel with its "Text", the two lights and every
// panel, label and button the battle refers to (the command parts and the end screen in their own
// builders). Panels that later work brings to life are named placeholders: a flat rectangle in the
// scene's colours with the element's name on it.
#include "content/scenes/BattleCommandParts.hpp"
#include "content/scenes/BattleEndParts.hpp"
#include "content/scenes/SceneParts.hpp"
#include "content/templates/BattleTemplates.hpp"
#include "content/ui_dsl.hpp"
#include "engine/render/lightning_bolt.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/text.hpp"
#include "game/battle/BattleScene.hpp"
#include "game/combat/MagicPerformer.hpp"
#include "game/combat/SkillPerformer.hpp"
#include "game/combat/TalentPerformer.hpp"
#include "game/core/MyColor.hpp"
#include "game/util/MotionEffects.hpp"
#include "game/util/SmoothCamera2D.hpp"

namespace {

using eng::GameObject;

// A named rectangle the battle shows or hides; its name is written on it.
GameObject* placeholder(GameObject& parent, const char* name, const ui::Place& where, eng::Color color) {
    GameObject* g = ui::child(parent, name, where);
    ui::image(*g, {.color = color, .raycastTarget = false});
    ui::label(*g, {.fontSize = 18, .color = eng::Color::white()}).text = name;
    return g;
}

GameObject* layer(const char* name) { return eng::create(name); }

// A performer of the battle with the lightning bolt it fires, drawn over the battle's effects.
template <class Performer>
void addPerformer(const char* name) {
    GameObject* go = eng::create(name);
    auto& bolt = eng::create("Lightning Bolt", &go->transform())->add<eng::LightningBolt>();
    bolt.sortingOrder = 30000;
    go->add<Performer>().lightningBolt = &bolt;
}

const bool registered = [] {
    eng::SceneRegistry::add(3, "BattleScene", [](eng::SceneBuilder&) {
        // The camera follows the commanded monster and zooms between the close view and the board.
        GameObject& camera = SceneParts::addCamera(eng::Color::fromBytes(60, 20, 20));
        camera.add<SmoothCamera2D>();
        GameObject* bg = eng::create("BattlefieldBG");
        auto& bgSr = bg->add<eng::SpriteRenderer>();
        bgSr.sortingOrder = -200;
        GameObject* bf = eng::create("Battlefield");
        bf->transform().localPosition = {0, -0.6f, 0};
        auto& bfSr = bf->add<eng::SpriteRenderer>();
        bfSr.sprite = eng::Resources::sprite("Images/battlefield_atlas/bf_battlefield");
        bfSr.sortingOrder = -100;
        GameObject* base = layer("BaseLayer");
        GameObject* objects = layer("ObjectLayer");
        GameObject* effects = layer("EffectLayer");
        GameObject* uiL = layer("UILayer");
        GameObject* characters = layer("CharacterLayer");

        GameObject* behind = eng::create("Behind Light");
        auto& behindL = behind->add<eng::Light2D>();
        behindL.radius = 3;
        GameObject* resurrect = eng::create("Resurrect Light");
        auto& resurrectL = resurrect->add<eng::Light2D>();
        resurrectL.radius = 2;

        addPerformer<MagicPerformer>("Magic Performer");
        addPerformer<TalentPerformer>("Talent Performer");

        GameObject* holder = eng::create("Battle Templates");
        holder->setActive(false);

        GameObject& canvas = SceneParts::addCanvas();
        const eng::Color panel = MyColor::darkblue;
        const eng::Color dim = eng::Color::fromBytes(0, 0, 0, 160);
        GameObject* top = placeholder(canvas, "Top Panel", ui::Pin{.anchor = ui::Top, .pivot = ui::Top, .size = {900, 70}}, panel);
        auto lbl = [&](GameObject& parent, const char* name, float x) {
            GameObject* g = ui::child(parent, name, ui::Pin{.pos = {x, 0}, .size = {160, 50}});
            ui::text(*g, {.fontSize = 24, .color = eng::Color::white()}).text = "0";
            return g;
        };
        GameObject* wave = lbl(*top, "Battle Wave", -300);
        GameObject* round = lbl(*top, "Round", 0);
        GameObject* remain = lbl(*top, "Remain Round", 300);
        GameObject* command = lbl(canvas, "Command", 0);
        command->transform().localPosition.y = -260;
        GameObject* turn = ui::child(canvas, "Turn Panel", ui::Pin{.size = {900, 140}});
        ui::image(*turn, {.color = dim, .raycastTarget = false});
        ui::label(*turn, {.fontSize = 48, .color = eng::Color::white()});
        GameObject* notify = placeholder(canvas, "Notify Message Panel", ui::Pin{.pos = {0, 120}, .size = {700, 60}}, dim);
        GameObject* special = placeholder(canvas, "Special Animation Panel", ui::Fill, dim);
        {
            // The talent panel: the monster's portrait and three words that pulse as it opens.
            GameObject* area = ui::child(*special, "Display Area", ui::Fill);
            ui::image(*ui::child(*area, "Monster", ui::Pin{.pos = {-250, 0}, .size = {300, 300}}), {.raycastTarget = false});
            GameObject* words = ui::child(*area, "Words", ui::Fill);
            struct Word {
                const char* name;
                eng::Vec2 pos, size;
            };
            for (const Word& w : {Word{"L", {150, 80}, {360, 110}}, Word{"M", {190, -40}, {280, 90}},
                                  Word{"S", {220, -140}, {200, 70}}}) {
                GameObject* g = ui::child(*words, w.name, ui::Pin{.pos = w.pos, .size = w.size});
                ui::image(*g, {.color = MyColor::orange, .raycastTarget = false});
                ui::label(*g, {.fontSize = 40, .color = eng::Color::white()}).text = w.name;
                auto& pulse = g->add<MyScaleChanger>();
                pulse.scale1 = 1.2f;
                pulse.scale2 = 1;
                pulse.bOnlyOnce = true;
            }
        }
        GameObject& ctrl = SceneParts::addController();
        ctrl.setActive(false);
        auto& s = ctrl.add<BattleScene>();
        s.UICanvas = &canvas.transform();
        s.mainCamera = camera.get<eng::Camera>();
        s.battlefieldBG = &bgSr;
        s.battlefield = &bfSr;
        s.baseLayer = &base->transform();
        s.objectLayer = &objects->transform();
        s.effectLayer = &effects->transform();
        s.uiLayer = &uiL->transform();
        s.characterLayer = &characters->transform();
        s.behindLight = &behindL;
        s.resurrectLight = &resurrectL;
        s.gridTemplate = eng::instantiate(*BattleTemplates::buildGrid(), &holder->transform());
        s.obstacleTemplate = eng::instantiate(*BattleTemplates::buildObstacle(), &holder->transform());
        s.consumableTemplate = eng::instantiate(*BattleTemplates::buildConsumable(), &holder->transform());
        s.monsterTemplate = eng::instantiate(*BattleTemplates::buildMonsterSprite(), &holder->transform());
        s.topPanel = top;
        s.lblBattleWave = wave;
        s.lblRound = round;
        s.lblRemainRound = remain;
        s.lblCommand = command;
        s.turnPanel = turn;
        s.notifyMsgPanel = notify;
        // The command ring, the gauge and the controls, then the end screen over everything else:
        // mask, result panels, rewards and the hint.
        BattleCommandParts::add(s, canvas.transform());
        BattleEndParts::add(s, canvas.transform());
        s.specialAnimPanel = special;
        SceneParts::withoutMapParts(s);
        s.bgmName = "bgm_battle";
        ctrl.add<SkillPerformer>();
        ctrl.setActive(true);
    });
    return true;
}();

}  // namespace
