/*
 * Presents rewards one at a time: a request made while the pop-up is busy or being hidden waits in
 * queue_. Presenting copies the request into the dialog's fields and builds either one picture
 * block or up to three resource rows. Once the pop-up is hidden, didHide uses those fields to send
 * icons flying to the status bar, runs the caller's callback and lets the next request in.
 * bHiding_ delays that hand-over until hide has finished its own clean-up.
 */
#include "game/screens/ObtainDialog.hpp"

#include <string>

#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/SoundManager.hpp"
#include "game/model/Item.hpp"
#include "game/model/ItemMaterial.hpp"
#include "game/model/Monster.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/scene/MyStatusBar.hpp"

namespace {
// The spread of the flying icons around their start point.
constexpr float kFlySpread = 100;
// A block of the display panel is placed this far below its top.
constexpr float kBlockY = -250;

void placeAt(eng::GameObject* obj, eng::Vec2 pos) {
    if (eng::UiRect* rt = eng::uiRectOf(*obj)) rt->setAnchoredPosition(pos);
    else obj->transform().localPosition = {pos.x, pos.y, 0};
}

eng::Vec2 positionOf(const eng::GameObject* obj) {
    if (const eng::UiRect* rt = eng::uiRectOf(*obj)) return rt->anchoredPosition();
    return {obj->transform().localPosition.x, obj->transform().localPosition.y};
}

float widthOf(const eng::GameObject* obj) {
    if (const eng::UiRect* rt = eng::uiRectOf(*obj)) return rt->size().x;
    return 0;
}

float heightOf(const eng::GameObject* obj) {
    if (const eng::UiRect* rt = eng::uiRectOf(*obj)) return rt->size().y;
    return 0;
}
}  // namespace

void ObtainDialog::visitRefs(const eng::RefVisitor& v) {
    MyDialog::visitRefs(v);
    v(itemTemplateBlock);
    v(resTemplateBlock);
}

bool ObtainDialog::show(int moneyNum, int gemNum, int materialNum, ItemMaterialType aMatType, const Item* aItem,
                        const Monster* aMonster, MyUtils::MyCallback callback) {
    // The item and monster pointers are stored as they are and read when the pop-up is built, so
    // both objects must outlive any wait in the queue.
    return request(Request{moneyNum, gemNum, materialNum, aMatType, aItem, aMonster, nullptr, std::move(callback)});
}

bool ObtainDialog::show(const eng::Sprite* aSprite, MyUtils::MyCallback callback) {
    Request r;
    r.sprite = aSprite;
    r.callback = std::move(callback);
    return request(std::move(r));
}

bool ObtainDialog::show() {
    logWarning("should not call this method!!!");
    return MyDialog::show();
}

// True for a queued request means accepted, not yet on screen. The bHiding_ test catches a
// callback that asks for another reward while hide is still running.
bool ObtainDialog::request(Request r) {
    if (isBusy() || bHiding_) {
        queue_.push_back(std::move(r));
        return true;
    }
    return present(std::move(r));
}

bool ObtainDialog::present(Request r) {
    if (!MyDialog::show()) {
        // Not shown: the caller is still owed its callback.
        if (r.callback) r.callback();
        return false;
    }
    if (MyScene* curr = MyScene::getCurrScene()) curr->showAlertMask();
    // The amounts are kept because didHide needs them for the flights, long after the request
    // itself is gone.
    matType = r.matType;
    money = r.moneyNum;
    gem = r.gemNum;
    material = r.materialNum;
    item = r.item;
    monster = r.monster;
    // The callback is moved out before buildContent gets r, which is fine because buildContent
    // reads just the reward parts.
    onHideCB = std::move(r.callback);
    buildContent(r);
    SoundManager::play("collect_item_sound");
    return true;
}

void ObtainDialog::clearDisplay() {
    if (!displayPanel) return;
    MyUtils::removeAllChildren(displayPanel.get());
    // The offsets are reset before buildContent measures the panel, so the rows are spaced for the
    // reset rect.
    if (eng::UiRect* rt = eng::uiRectOf(*displayPanel)) {
        rt->setOffsetMin({0, 0});
        rt->setOffsetMax({0, 0});
    }
}

// Neither the template nor displayPanel is tested here; buildContent checks both before it creates
// a block.
eng::GameObject* ObtainDialog::createBlock(const eng::GameObject* tmpl) {
    eng::GameObject* obj = eng::instantiate(*tmpl, &displayPanel->transform());
    obj->transform().localScale = {1, 1, 1};
    obj->setActive(true);
    return obj;
}

eng::GameObject* ObtainDialog::createPictureBlock(const eng::Sprite* sprite, const std::string& name) {
    eng::GameObject* block = createBlock(itemTemplateBlock.get());
    MyUtils::changeChildSprite(block, sprite, "Image");
    MyUtils::changeChildText(block, name, "Name");
    placeAt(block, {0, kBlockY});
    return block;
}

void ObtainDialog::createResBlock(const eng::Sprite* sprite, int amount, float y) {
    eng::GameObject* row = createBlock(resTemplateBlock.get());
    row->setName("Res Block");
    placeAt(row, {0, y});
    eng::GameObject* img = MyUtils::getChild(row, "Image");
    eng::GameObject* num = MyUtils::getChild(row, "Number");
    if (img) MyUtils::changeSprite(img, sprite);
    if (!img || !num) return;
    MyUtils::changeText(num, std::to_string(amount));
    // Icon and number are centred as a pair, whatever the number's width.
    const eng::Text* txt = num->get<eng::Text>();
    const float t = txt ? txt->preferredWidth() : 0;
    const float W = widthOf(row), w = widthOf(img);
    // For W = 300, an icon of 40 and a number of 50, iconX = (300 - 100) / 2 = 100 and the number
    // starts at 150. The pair spans 100 to 200, with 100 free on each side.
    const float iconX = (W - (w + t + 10)) / 2;
    placeAt(img, {iconX, positionOf(img).y});
    placeAt(num, {iconX + 10 + w, positionOf(num).y});
}

void ObtainDialog::buildContent(const Request& r) {
    clearDisplay();
    if (!displayPanel) {
        logWarning("the reward pop-up has no display panel!");
        return;
    }
    // A sprite goes before a monster and a monster before an item. With any of them the amounts
    // get no rows, though didHide still sends their icons flying.
    if (r.sprite || r.monster || r.item) {
        if (!itemTemplateBlock) {
            logWarning("the reward pop-up has no item block template!");
            return;
        }
        if (r.sprite) {
            createPictureBlock(r.sprite, {});
        } else if (r.monster) {
            createPictureBlock(MyUtils::getSpriteOrPlaceholder(r.monster->getSprite(), Monster::SPRITE_SHEET),
                               r.monster->name());
        } else {
            eng::GameObject* block =
                createPictureBlock(MyUtils::getSpriteOrPlaceholder(r.item->sprite(), Item::SPRITE_SHEET), r.item->name());
            const std::string quality = MyUtils::getStringWithDetection("S_QUALITY").value_or("S_QUALITY") +
                                        ": <color=#ffde6b>" + std::to_string(r.item->quality) + "%</color>";
            MyUtils::changeText(MyUtils::getChild(block, "Info Panel/Text"), quality);
        }
        return;
    }
    std::vector<std::pair<const eng::Sprite*, int>> rows;
    if (r.moneyNum > 0) rows.emplace_back(MyUtils::getSpriteOrPlaceholder("icon_coin"), r.moneyNum);
    if (r.gemNum > 0) rows.emplace_back(MyUtils::getSpriteOrPlaceholder("icon_gem"), r.gemNum);
    if (r.materialNum > 0)
        rows.emplace_back(MyUtils::getSpriteOrPlaceholder(ItemMaterial::getSpriteByType(r.matType)), r.materialNum);
    if (rows.empty()) return;
    if (!resTemplateBlock) {
        logWarning("the reward pop-up has no resource row template!");
        return;
    }
    const float n = float(rows.size());
    const float H = heightOf(displayPanel.get());
    const float h = heightOf(resTemplateBlock.get());
    // The gaps share what the rows and a margin of 20 at both ends leave over. For H = 400, h = 60
    // and two rows, gap = (400 - 120 - 40) / 3 = 80 and step = 140, so the rows go to y = -160 and
    // -300.
    const float gap = (H - n * h - 40) / (n + 1);
    const float step = h + gap;
    float y = -(step + 20);
    for (const auto& [sprite, amount] : rows) {
        createResBlock(sprite, amount, y);
        y -= step;
    }
}

// Spreads the kinds evenly around the centre: one at 0, two at -150 and 150, three at -250, 0 and
// 250. Gems change side in a pair: 150 beside money, -150 beside material.
std::vector<ObtainDialog::Flight> ObtainDialog::flightsOf(int money, int gem, int material) {
    const int k = int(money > 0) + int(gem > 0) + int(material > 0);
    std::vector<Flight> out;
    if (money > 0) out.push_back({FlyKind::Money, money, k == 3 ? -250.0f : k == 2 ? -150.0f : 0.0f});
    if (gem > 0) out.push_back({FlyKind::Gem, gem, k == 3 ? 0.0f : k == 2 ? (money > 0 ? 150.0f : -150.0f) : 0.0f});
    if (material > 0) out.push_back({FlyKind::Material, material, k == 3 ? 250.0f : k == 2 ? 150.0f : 0.0f});
    return out;
}

void ObtainDialog::didHide() {
    // Taken out of the field before it runs, so it runs once, and a callback that presents another
    // reward can store a new one there.
    MyUtils::MyCallback cb = std::move(onHideCB);
    onHideCB = nullptr;
    MyDialog::didHide();
    BaseScene* curr = GameManager::getCurrScene();
    MyStatusBar* bar = curr && curr->statusBar ? curr->statusBar.get() : nullptr;
    if (bar) {
        const eng::Vec2 centre = MyUtils::getScreenSize() * 0.5f;
        for (const Flight& f : flightsOf(money, gem, material)) {
            const eng::Vec2 from{centre.x + f.dx, centre.y};
            switch (f.kind) {
                case FlyKind::Money: bar->playFlyingMoneyAnimation(from, f.amount, kFlySpread, nullptr); break;
                case FlyKind::Gem: bar->playFlyingGemAnimation(from, f.amount, kFlySpread, nullptr, false); break;
                case FlyKind::Material:
                    bar->playFlyingMaterialAnimation(matType, from, f.amount, kFlySpread, nullptr, false);
                    break;
            }
        }
    }
    // Cleared before the callback, which may present the next reward; clearing afterwards would
    // wipe that reward's pointers.
    item = nullptr;
    monster = nullptr;
    // At once, not after the flights.
    if (cb) cb();
    // While hide is still running, it starts the next request itself after taking off the alert
    // mask. Started here, the new pop-up would lose its mask to that call.
    if (!bHiding_) presentNext();
}

void ObtainDialog::presentNext() {
    // The callback may already have put up another reward, in which case the queue waits for that
    // one to hide.
    if (queue_.empty() || isVisible() || isAnimating()) return;
    Request next = std::move(queue_.front());
    queue_.pop_front();
    present(std::move(next));
}

// The flag covers the base call, during which didHide may run. If the pop-up is still visible or
// animating afterwards, presentNext does nothing here and didHide makes the hand-over later. A
// refused hide keeps the mask.
bool ObtainDialog::hide(AnimationMode mode) {
    bHiding_ = true;
    const bool ok = MyDialog::hide(mode);
    bHiding_ = false;
    if (!ok) return false;
    if (MyScene* curr = MyScene::getCurrScene()) curr->hideAlertMask();
    presentNext();
    return true;
}
