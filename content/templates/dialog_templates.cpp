// The common templates of every scene's pop-ups, masks and indicators: the alert, confirmation and
// prompt dialogs, the growl, the loading and pressing indicators, the waiting block, the spotlight
// mask, the paused label and the two full-screen masks. The scene finds their parts by the child
// names used here.
#include "content/templates/DialogTemplates.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/render/renderer.hpp"
#include "engine/resources/addressables.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/core/MyColor.hpp"
#include "game/scene/GrowlMessage.hpp"
#include "game/scene/MyAlertDialog.hpp"
#include "game/scene/MyLoadingIndicator.hpp"
#include "game/scene/SceneMasks.hpp"
#include "game/screens/ObtainDialog.hpp"
#include "game/screens/ScreenStandIns.hpp"
#include "game/util/MotionEffects.hpp"
#include "game/util/MyAnimatingTextMaskBlock.hpp"
#include "game/util/MyButton.hpp"
#include "game/util/MyPressingIndicator.hpp"
#include "game/util/MyUtils.hpp"

namespace {

using eng::GameObject;
using eng::Vec2;

eng::UiRect& layout(GameObject& g, Vec2 aMin, Vec2 aMax, Vec2 pivot, Vec2 pos, Vec2 size) {
    eng::UiRect* rt = eng::uiRectOf(g);
    rt->setLayout(aMin, aMax, pivot, pos, size);
    return *rt;
}

GameObject* uiChild(GameObject& parent, const char* name) { return eng::create(name, &parent.transform(), true); }

eng::Text& addText(GameObject& g, int fontSize, eng::TextAnchor align, eng::Color color = MyColor::textColor) {
    auto& t = g.add<eng::Text>();
    t.fontSize = fontSize;
    t.alignment = align;
    t.color = color;
    t.raycastTarget = false;
    return t;
}

// A button whose click sends op to the dialog root; its label is the child "Text".
GameObject* dialogButton(GameObject& root, const char* name, const char* op, Vec2 aMin, Vec2 aMax, Vec2 pivot, Vec2 pos) {
    GameObject* b = uiChild(root, name);
    layout(*b, aMin, aMax, pivot, pos, {180, 56});
    b->add<eng::Image>().color = MyColor::darkblue;
    auto& btn = b->add<MyButton>();
    btn.targetObject = &root;
    btn.targetMethodName = op;
    GameObject* label = uiChild(*b, "Text");
    layout(*label, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    addText(*label, 24, eng::TextAnchor::MiddleCenter);
    return b;
}

// The parts every message pop-up shares: a dialog stretched over the canvas (the scene sets its
// insets), its background, message, custom-panel slot, close triangle and okay button.
template <class D>
std::unique_ptr<GameObject> buildMessageDialog(const char* name, bool withCancel) {
    auto root = GameObject::makeDetached(name, true);
    layout(*root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& dlg = root->add<D>();
    dlg.bDraggable = false;
    dlg.animMode = MyDialog::AnimationMode::Slide;

    GameObject* bg = uiChild(*root, "BG");
    layout(*bg, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    bg->add<eng::Image>().color = eng::Color::fromBytes(20, 32, 48, 235);

    GameObject* desc = uiChild(*root, "Desc");
    layout(*desc, {0, 1}, {1, 1}, {0.5f, 1}, {0, -40}, {-60, 40});
    addText(*desc, 26, eng::TextAnchor::MiddleCenter);
    dlg.desc = desc;

    GameObject* cust = uiChild(*root, "Cust Panel");
    layout(*cust, {0, 0.5f}, {0, 0.5f}, {0, 0}, {0, 0}, {500, 0});
    cust->setActive(false);
    dlg.custPanel = cust;

    GameObject* tri = uiChild(*root, "Triangle");
    layout(*tri, {1, 0}, {1, 0}, {1, 0}, {-12, 12}, {16, 16});
    auto& triImg = tri->add<eng::Image>();
    triImg.color = MyColor::lightYellow;
    triImg.raycastTarget = false;
    dlg.iconTriangle = tri;

    if (withCancel) {
        dlg.btnOkay = dialogButton(*root, "Okay Button", "doOkay", {0.5f, 0}, {0.5f, 0}, {1, 0}, {-10, 20});
    } else {
        dlg.btnOkay = dialogButton(*root, "Okay Button", "doOkay", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 20});
    }
    return root;
}

std::unique_ptr<GameObject> buildAlertDialog() { return buildMessageDialog<MyAlertDialog>("AlertDialog", false); }

std::unique_ptr<GameObject> buildConfirmDialog() {
    auto root = buildMessageDialog<MyConfirmDialog>("ConfirmDialog", true);
    auto* dlg = root->get<MyConfirmDialog>();
    dlg->btnCancel = dialogButton(*root, "Cancel Button", "doCancel", {0.5f, 0}, {0.5f, 0}, {0, 0}, {10, 20});
    GameObject* close = dialogButton(*root, "Close Button", "doClose", {1, 1}, {1, 1}, {1, 1}, {-8, -8});
    eng::uiRectOf(*close)->setSizeDelta({40, 40});
    MyUtils::changeChildText(close, "X");
    return root;
}

std::unique_ptr<GameObject> buildPromptDialog() {
    auto root = buildMessageDialog<MyPromptDialog>("PromptDialog", true);
    auto* dlg = root->get<MyPromptDialog>();
    dlg->btnCancel = dialogButton(*root, "Cancel Button", "doCancel", {0.5f, 0}, {0.5f, 0}, {0, 0}, {10, 20});

    GameObject* input = uiChild(*root, "Input");
    layout(*input, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 96}, {420, 48});
    input->add<eng::Image>().color = MyColor::white;
    auto& field = input->add<eng::InputField>();
    GameObject* ph = uiChild(*input, "Placeholder");
    layout(*ph, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, 0});
    addText(*ph, 22, eng::TextAnchor::MiddleLeft, MyColor::gray);
    GameObject* txt = uiChild(*input, "Text");
    layout(*txt, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, 0});
    field.textView = &addText(*txt, 22, eng::TextAnchor::MiddleLeft, MyColor::textColorDark);
    field.placeholder = ph;
    dlg->inputer = &field;
    return root;
}

std::unique_ptr<GameObject> buildGrowlMessage() {
    auto root = GameObject::makeDetached("GrowlMessage", true);
    // The pivot at the top-right corner: the scene places it 5 px inside that corner.
    layout(*root, {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 1}, {0, 0}, {380, 40});
    auto& bg = root->add<eng::Image>();
    bg.color = MyColor::orange;
    bg.raycastTarget = false;
    auto& growl = root->add<GrowlMessage>();
    GameObject* text = uiChild(*root, "Text");
    layout(*text, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, 0});
    addText(*text, 20, eng::TextAnchor::MiddleCenter, MyColor::white);
    growl.imgObj = root.get();
    growl.textObj = text;
    return root;
}

// A radial fill, empty at first.
eng::Image& radialImage(GameObject& g, eng::Color color) {
    auto& img = g.add<eng::Image>();
    img.color = color;
    img.type = eng::Image::Type::Filled;
    img.fillMethod = eng::Image::FillMethod::Radial360;
    img.fillOrigin = 2;
    img.fillAmount = 0;
    img.raycastTarget = false;
    return img;
}

std::unique_ptr<GameObject> buildLoadingIndicator() {
    auto root = GameObject::makeDetached("LoadingIndicator", true);
    layout(*root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {96, 96});
    auto& ind = root->add<MyLoadingIndicator>();
    ind.imgComp = &radialImage(*root, MyColor::skyblue);
    return root;
}

std::unique_ptr<GameObject> buildPressingIndicator() {
    auto root = GameObject::makeDetached("PressingIndicator", true);
    layout(*root, {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {72, 72});
    auto& ind = root->add<MyPressingIndicator>();
    ind.imgComp = &radialImage(*root, eng::Color{1, 1, 1, 0.8f});
    return root;
}

std::unique_ptr<GameObject> buildAnimatingTextMaskBlock() {
    auto root = GameObject::makeDetached("AnimatingTextMaskBlock", true);
    // The block in the middle of the screen; its width follows the text it shows.
    layout(*root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {160, 56});
    // A transparent sheet over the whole screen takes the pointer while the game waits.
    GameObject* blocker = uiChild(*root, "Blocker");
    layout(*blocker, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {4096, 4096});
    blocker->add<eng::Image>().color = MyColor::transparent;
    GameObject* box = uiChild(*root, "BG");
    layout(*box, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& boxImg = box->add<eng::Image>();
    boxImg.color = eng::Color{0, 0, 0, 0.7f};
    boxImg.raycastTarget = false;
    GameObject* icon = uiChild(*root, "Icon");
    layout(*icon, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {28, 0}, {36, 36});
    auto& iconImg = icon->add<eng::Image>();
    iconImg.sprite = MyUtils::getSpriteFromSheet("icon_loading");
    iconImg.raycastTarget = false;
    icon->add<MyRotater>().speed = 6;
    GameObject* text = uiChild(*root, "Text");
    layout(*text, {0, 0}, {1, 1}, {0, 0.5f}, {52, 0}, {-60, 0});
    addText(*text, 26, eng::TextAnchor::MiddleLeft, MyColor::white).text = "Loading";
    auto& behaviour = root->add<MyAnimatingTextMaskBlock>();
    behaviour.imgobj = icon;
    behaviour.txtobj = text;
    root->setActive(false);
    return root;
}

std::unique_ptr<GameObject> buildTargetedMask() {
    // A world object: a dark sprite over the screen drawn only outside the mask's rectangle.
    auto root = GameObject::makeDetached("TargetedMask", false);
    const eng::Sprite* block = MyUtils::getSpriteFromSheet("white_block");
    root->add<eng::SpriteMask>().sprite = block;
    GameObject* dark = eng::create("Mask", &root->transform(), false);
    auto& sr = dark->add<eng::SpriteRenderer>();
    sr.sprite = block;
    sr.color = MyColor::black;
    sr.mask = eng::SpriteRenderer::Mask::OutsideMask;
    sr.sortingOrder = 32000;
    dark->transform().localScale = {100, 100, 1};
    root->setActive(false);
    return root;
}

std::unique_ptr<GameObject> buildPausedLabel() {
    auto root = GameObject::makeDetached("PausedLabel", true);
    layout(*root, {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {320, 80});
    GameObject* text = uiChild(*root, "Text");
    layout(*text, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& t = addText(*text, 48, eng::TextAnchor::MiddleCenter, MyColor::white);
    t.text = "PAUSED";
    t.shadow = true;
    return root;
}

// A full-screen mask whose click calls the behaviour's doClick.
template <class M>
std::unique_ptr<GameObject> buildMask(const char* name, eng::Color color) {
    auto root = GameObject::makeDetached(name, true);
    layout(*root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    root->add<eng::Image>().color = color;
    root->add<M>();
    root->add<eng::Button>().onClick.bind(root.get(), "doClick");
    return root;
}

}  // namespace

void registerDialogTemplates() {
    auto add = [](const char* name, eng::TemplateRegistry::Build b) {
        eng::TemplateRegistry::add(MyUtils::templateKey(name, "Common"), std::move(b));
    };
    add("AlertDialog", buildAlertDialog);
    add("ConfirmDialog", buildConfirmDialog);
    add("PromptDialog", buildPromptDialog);
    add("GrowlMessage", buildGrowlMessage);
    add("LoadingIndicator", buildLoadingIndicator);
    add("PressingIndicator", buildPressingIndicator);
    add("AnimatingTextMaskBlock", buildAnimatingTextMaskBlock);
    add("TargetedMask", buildTargetedMask);
    add("PausedLabel", buildPausedLabel);
    add("BgMask", [] { return buildMask<BgMask>("BgMask", eng::Color{0, 0, 0, 0.6f}); });
    add("AlertMask", [] { return buildMask<AlertMask>("AlertMask", eng::Color{0, 0, 0, 0.4f}); });
    registerSharedDialogTemplates();
}

// ---------------------------------------------------------------- the game scene's shared dialogs

namespace {

// A framed dialog in the middle of the screen: background, title, content and a close button that
// hides it. The screens fill their content themselves.
template <class D>
std::unique_ptr<GameObject> buildSharedDialog(const char* name, Vec2 size, MyDialog::AnimationMode mode) {
    auto root = GameObject::makeDetached(name, true);
    layout(*root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    auto& dlg = root->add<D>();
    dlg.animMode = mode;

    GameObject* bg = uiChild(*root, "BG");
    layout(*bg, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    bg->add<eng::Image>().color = eng::Color::fromBytes(28, 40, 58, 240);

    GameObject* headerObj = uiChild(*root, "Header");
    layout(*headerObj, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 56});
    headerObj->add<eng::Image>().color = MyColor::darkblue;
    GameObject* title = uiChild(*root, "Title");
    layout(*title, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-120, 56});
    addText(*title, 28, eng::TextAnchor::MiddleCenter).text = name;

    GameObject* contentObj = uiChild(*root, "Content");
    layout(*contentObj, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -28}, {-40, -96});

    GameObject* close = dialogButton(*root, "Close Button", "doClose", {1, 1}, {1, 1}, {1, 1}, {-8, -8});
    eng::uiRectOf(*close)->setSizeDelta({40, 40});
    MyUtils::changeChildText(close, "X");
    return root;
}

}  // namespace

void registerSharedDialogTemplates() {
    using AM = MyDialog::AnimationMode;
    auto add = [](const char* name, eng::TemplateRegistry::Build b) {
        eng::TemplateRegistry::add(MyUtils::templateKey(std::string("Dialog/") + name), std::move(b));
    };
    add("MonsterHandbookDialog", [] { return buildSharedDialog<MonsterHandbookDialog>("MonsterHandbookDialog", {880, 600}, AM::Slide); });
    add("MonsterListDialog", [] { return buildSharedDialog<MonsterListDialog>("MonsterListDialog", {720, 600}, AM::Slide); });
    add("MonsterInfoDialog", [] { return buildSharedDialog<MonsterInfoDialog>("MonsterInfoDialog", {720, 600}, AM::Slide); });
    add("MonsterEqDialog", [] { return buildSharedDialog<MonsterEqDialog>("MonsterEqDialog", {560, 480}, AM::Zoom); });
    add("MonsterAIDialog", [] { return buildSharedDialog<MonsterAIDialog>("MonsterAIDialog", {560, 480}, AM::Zoom); });
    add("MaterialDialog", [] { return buildSharedDialog<MaterialDialog>("MaterialDialog", {640, 520}, AM::Slide); });
    add("JournalDialog", [] { return buildSharedDialog<JournalDialog>("JournalDialog", {760, 600}, AM::Slide); });
    add("PlayerInfoDialog", [] { return buildSharedDialog<PlayerInfoDialog>("PlayerInfoDialog", {640, 560}, AM::Slide); });
    add("ItemListDialog", [] { return buildSharedDialog<ItemListDialog>("ItemListDialog", {720, 600}, AM::Slide); });
    add("ObtainDialog", [] {
        auto root = buildSharedDialog<ObtainDialog>("ObtainDialog", {520, 400}, AM::Zoom);
        root->get<ObtainDialog>()->bDraggable = false;
        return root;
    });
    add("GoodsShopDialog", [] { return buildSharedDialog<GoodsShopDialog>("GoodsShopDialog", {880, 600}, AM::Slide); });
    add("AchievementDialog", [] { return buildSharedDialog<AchievementDialog>("AchievementDialog", {760, 600}, AM::Slide); });
    // The hidden monster sprite the information dialog is fed with outside battles.
    eng::TemplateRegistry::add(MyUtils::templateKey("MonsterSprite"),
                               [] { return GameObject::makeDetached("MonsterSprite", false); });
}

namespace {
[[maybe_unused]] const bool kRegistered = [] {
    registerDialogTemplates();
    return true;
}();
}  // namespace
