/*
 * Draws the parts that shop screens share: item blocks in a grid, the item information panel and
 * the baggage icons. fillItemBlock stores the item in the block's ItemBlock component and has its
 * picture drawn; itemOf reads that item back, and markBlock switches the selection mark within the
 * picture. The functions keep no state of their own and find the parts they draw by child name, so
 * those names must match the template.
 */
#include "game/town/ShopParts.hpp"

#include <cmath>
#include <string>

#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/SoundManager.hpp"
#include "game/model/Baggage.hpp"
#include "game/model/Item.hpp"
#include "game/model/Magic.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/scene/MyDialog.hpp"
#include "game/screens/ItemBlock.hpp"
#include "game/util/MyButton.hpp"
#include "game/util/MyUtils.hpp"

namespace shop_parts {

eng::Vec2 gridPosition(int index, float w, float h, float margin) {
    return {margin + (w + BLOCK_GAP) * float(index % NUMBER_PER_ROW),
            -margin - (h + BLOCK_GAP) * float(index / NUMBER_PER_ROW)};
}

// The line count rounds up: 7 blocks of height 100 with pad 20 make 2 lines and 105 x 2 - 5 + 20 =
// 225. With n = 0 the result is pad - 5.
float gridHeight(int n, float h, float pad) {
    const int lines = (n + NUMBER_PER_ROW - 1) / NUMBER_PER_ROW;
    return (h + BLOCK_GAP) * float(lines) - BLOCK_GAP + pad;
}

namespace {
// The picture a magic scroll shows for the magic it teaches.
const eng::Sprite* magicIcon(MagicType type) {
    MagicPtr m = Magic::getInstance(type, 1, nullptr);
    return MyUtils::getSpriteOrPlaceholder(m ? m->iconName : std::string(), "magic_icon_atlas");
}
}  // namespace

void fillItemBlock(eng::GameObject& block, const ItemPtr& item, float size) {
    ItemBlock* ib = block.get<ItemBlock>();
    // Added only when the block has none, so filling a block again replaces the item it carries.
    if (!ib) ib = &block.add<ItemBlock>();
    ib->item = item;
    if (!item) return;
    if (eng::GameObject* display = MyUtils::getChild(&block, "Display Panel")) {
        // Old pictures go first, or a second fill would put a new one beside them and markBlock
        // could mark the wrong one.
        MyUtils::removeAllChildren(display);
        item->createImagePanel(display, size);
    }
    if (eng::GameObject* info = MyUtils::getChild(&block, "Info Panel")) {
        const bool bQuality = !item->isBaggage() && !item->isConsumable();
        info->setActive(bQuality);
        if (bQuality) MyUtils::changeChildText(info, std::to_string(item->quality) + "%", "Text");
    }
    if (eng::GameObject* magic = MyUtils::getChild(&block, "Magic Icon")) {
        const bool bMagic = item->type == ItemType::Magic_Scroll && item->targetMagicType != MagicType::Unknown;
        magic->setActive(bMagic);
        if (bMagic) MyUtils::changeChildSprite(magic, magicIcon(item->targetMagicType), "Image");
    }
}

ItemPtr itemOf(const eng::GameObject* block) {
    const ItemBlock* ib = block ? block->get<ItemBlock>() : nullptr;
    return ib ? ib->item : nullptr;
}

void markBlock(eng::GameObject* block, bool bSelected) {
    eng::GameObject* display = block ? MyUtils::getChild(block, "Display Panel") : nullptr;
    if (!display) return;
    for (const auto& c : display->children()) {
        // A removed picture can still be among the children; skipping it puts the mark on the
        // picture that replaced it.
        if (c->goingAway()) continue;
        if (eng::GameObject* mark = MyUtils::getChild(c.get(), "Selected BG")) mark->setActive(bSelected);
        return;
    }
}

void showItemInfo(eng::GameObject* infoPanel, Item& item) {
    if (!infoPanel) return;
    eng::GameObject* name = MyUtils::getChild(infoPanel, "Name");
    if (name) {
        MyUtils::changeText(name, item.name());
        if (auto* t = name->get<eng::Text>()) t->color = item.getNameColor();
    }
    MyUtils::changeChildText(infoPanel, item.desc(), "Desc");
    eng::GameObject* level = MyUtils::getChild(infoPanel, "Level Panel");
    if (!level) return;
    level->setActive(!item.isConsumable());
    if (item.isConsumable()) return;
    MyUtils::changeChildText(level, "L" + std::to_string(item.level), "Text");
    // Right after the name as it is drawn.
    if (name) {
        eng::Vec3& p = level->transform().localPosition;
        // Measured after the name's text was set above, since the width depends on it: a name at x
        // 20 drawn 130 wide puts the level at 150.
        p.x = name->transform().localPosition.x + MyUtils::getActualWidth(name);
    }
}

void clearItemInfo(eng::GameObject* infoPanel) {
    if (!infoPanel) return;
    MyUtils::changeChildText(infoPanel, "", "Name");
    MyUtils::changeChildText(infoPanel, "", "Desc");
    if (eng::GameObject* level = MyUtils::getChild(infoPanel, "Level Panel")) level->setActive(false);
}

eng::GameObject* baggageIcon(const eng::GameObject* panel, int index) {
    return panel ? MyUtils::getChild(panel, "Baggage " + std::to_string(index + 1)) : nullptr;
}

// Each branch sets picture, opacity, button and number, so an icon can go from held to empty and
// back without a reset in between.
void drawBaggageIcon(eng::GameObject* icon, const Baggage* bag, int shownNumber) {
    if (!icon) return;
    eng::GameObject* image = MyUtils::getChild(icon, "BG/Image");
    eng::GameObject* number = MyUtils::getChild(icon, "Number Panel");
    MyButton* btn = icon->get<MyButton>();
    if (bag) {
        if (image) {
            MyUtils::changeSprite(image, MyUtils::getSpriteOrPlaceholder(bag->sprite(), Baggage::SPRITE_SHEET));
            MyUtils::setOpacity(image, 1);
        }
        if (btn) btn->interactable = true;
        if (number) {
            number->setActive(true);
            MyUtils::changeChildText(number, std::to_string(shownNumber), "Text");
        }
    } else {
        if (image) {
            MyUtils::changeSprite(image, nullptr);
            MyUtils::setOpacity(image, 0);
        }
        if (btn) btn->interactable = false;
        if (number) number->setActive(false);
    }
}

void tint(eng::GameObject* obj, eng::Color color) {
    if (obj) MyUtils::setColor(obj, color);
}

BaseScene* sceneOf(const MyDialog& d) {
    // The cast gives null both for no scene and for one that is not a BaseScene; the current scene
    // then serves instead.
    if (auto* s = dynamic_cast<BaseScene*>(d.scene.get())) return s;
    return GameManager::getCurrScene();
}

void refuse(const MyDialog& d, const char* growlKey) {
    if (BaseScene* s = sceneOf(d)) s->growl(growlKey, false, -1);
    SoundManager::playError();
}

}  // namespace shop_parts
