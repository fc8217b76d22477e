/*
 * Free functions that fill, place, find and mark monster blocks, with no state of their own. What
 * a block shows is remembered in its MonsterBlock component: showMonster writes it, and findBlock
 * and the sheet callbacks read it back. The two grid functions share one rule, so positions and
 * content height agree when called with the same sizes.
 */
#include "game/screens/MonsterBlockView.hpp"

#include "game/screens/MonsterGridDialog.hpp"

#include <string>

#include "engine/ui/image.hpp"
#include "game/core/TempData.hpp"
#include "game/model/Monster.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/core/GameManager.hpp"
#include "game/screens/MonsterListDialog.hpp"
#include "game/util/MyButton.hpp"
#include "game/util/MyUtils.hpp"

namespace monster_blocks {

void showMonster(eng::GameObject& block, const MonsterPtr& m, std::string_view deadName) {
    MonsterBlock* mb = block.get<MonsterBlock>();
    if (!mb) mb = &block.add<MonsterBlock>();
    mb->monster = m;
    // A null monster clears the holder but leaves the block's picture and texts as they were.
    if (!m) return;
    eng::GameObject* image = MyUtils::getChild(&block, "Image");
    if (image) MyUtils::changeSprite(image, MyUtils::getSpriteOrPlaceholder(m->getSprite(), Monster::SPRITE_SHEET));
    MyUtils::changeText(MyUtils::getChild(&block, "Level/Text"), "L" + std::to_string(m->level));
    MyUtils::changeText(MyUtils::getChild(&block, "Name/Text"), m->name());
    MyUtils::changeText(MyUtils::getChild(&block, "Star/Text"), std::to_string(m->getStars()));
    if (eng::GameObject* fav = MyUtils::getChild(&block, "Favorite")) fav->setActive(m->bFavorite);
    if (eng::GameObject* sym = MyUtils::getChild(&block, "New Symbol")) {
        if (TempData::isNewMonster(m)) sym->setActive(true);
        else eng::destroy(sym);
    }
    eng::GameObject* dead = MyUtils::getChild(&block, deadName);
    if (m->hp <= 0) {
        if (image) image->setActive(false);
        if (dead) dead->setActive(true);
    } else if (dead) {
        eng::destroy(dead);
    }
}

eng::Vec2 gridPosition(int i, int perRow, eng::Vec2 size, float padding, float gap) {
    return {padding + (size.x + gap) * float(i % perRow), -padding - (size.y + gap) * float(i / perRow)};
}

float gridHeight(int n, int perRow, float h, float padding, float gap) {
    if (n <= 0) return 0;
    // Rounds up, so a part-filled last line counts: 5 blocks at 4 a row make 2 lines, and with
    // height 80, gap 10 and padding 5 the content is 180 high.
    const int rows = (n + perRow - 1) / perRow;
    return (h + gap) * float(rows) - gap + 2 * padding;
}

eng::GameObject* findBlock(const eng::GameObject* container, const Monster* m) {
    if (!container || !m) return nullptr;
    for (const auto& c : container->children()) {
        // After a rebuild an old block of the same monster can linger until it is destroyed, and
        // it must not be returned.
        if (c->goingAway()) continue;
        if (const MonsterBlock* mb = c->get<MonsterBlock>(); mb && mb->monster.get() == m) return c.get();
    }
    return nullptr;
}

// The cast gives null both for no scene and for one that is not a BaseScene; either way the
// current scene is used.
BaseScene* sceneOf(const MyDialog& d) {
    if (auto* s = dynamic_cast<BaseScene*>(d.scene.get())) return s;
    return GameManager::getCurrScene();
}

void openSheetOnHold(eng::GameObject& block, const eng::Ref<MyScene>& scene) {
    auto* btn = block.get<MyButton>();
    if (!btn) return;
    eng::Ref<eng::GameObject> ref(&block);
    // The monster is read when the press happens, so a refilled block opens the sheet of the
    // monster it holds by then.
    auto open = [ref, scene](MyButton*) {
        MonsterBlock* mb = ref ? ref->get<MonsterBlock>() : nullptr;
        auto* s = dynamic_cast<BaseScene*>(scene.get());
        if (!s) s = GameManager::getCurrScene();
        if (mb && mb->monster && s) s->showMonsterInfoByData(mb->monster.get());
    };
    btn->onRightClickCB = open;
    btn->onLongPressCB = open;
}

void dropNewSymbol(eng::GameObject* block) {
    if (eng::GameObject* sym = block ? MyUtils::getChild(block, "New Symbol") : nullptr) eng::destroy(sym);
}

void showFavorite(eng::GameObject* block, const Monster& m) {
    if (eng::GameObject* fav = block ? MyUtils::getChild(block, "Favorite") : nullptr) fav->setActive(m.bFavorite);
}

eng::Color colorOf(const eng::GameObject* block) {
    const eng::Image* img = block ? block->get<eng::Image>() : nullptr;
    return img ? img->color : eng::Color{1, 1, 1, 1};
}

void tint(eng::GameObject* block, eng::Color color) {
    if (eng::Image* img = block ? block->get<eng::Image>() : nullptr) img->color = color;
}

}  // namespace monster_blocks
