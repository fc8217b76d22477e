// The common templates of every scene's pop-ups, masks and indicators: the alert, confirmation and
// prompt dialogs, the growl, the loading and pressing indicators, the waiting block, the spotlight
// mask, the paused label and the two full-screen masks. The scene finds their parts by the child
// names used here.
#include "content/templates/DialogTemplates.hpp"
#include "content/ui_dsl.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/render/renderer.hpp"
#include "engine/resources/addressables.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/core/MyColor.hpp"
#include "game/scene/GrowlMessage.hpp"
#include "game/scene/MyAlertDialog.hpp"
#include "game/scene/MyLoadingIndicator.hpp"
#include "game/scene/SceneMasks.hpp"
#include "game/screens/ObtainDialog.hpp"
#include "game/screens/SharedDialogs.hpp"
#include "game/util/MotionEffects.hpp"
#include "game/util/MyAnimatingTextMaskBlock.hpp"
#include "game/util/MyButton.hpp"
#include "game/util/MyPressingIndicator.hpp"
#include "game/util/MyUtils.hpp"

namespace dialog_parts {

using eng::GameObject;

// A button whose click sends op to the dialog root; its label is the child "Text".
GameObject* dialogButton(GameObject& root, const char* name, const char* op, const ui::Place& where) {
    GameObject* b = ui::child(root, name, where);
    ui::image(*b, {.color = MyColor::darkblue});
    ui::button(*b, &root, op);
    ui::label(*b, {.fontSize = 24});
    return b;
}

// The small "X" in the top-right corner that closes the dialog.
GameObject* closeButton(GameObject& root) {
    GameObject* close = dialogButton(
        root, "Close Button", "doClose",
        ui::Pin{.anchor = ui::TopRight, .pivot = ui::TopRight, .pos = {-8, -8}, .size = {40, 40}});
    MyUtils::changeChildText(close, "X");
    return close;
}

eng::InputField& inputField(GameObject& parent, const char* name, const ui::Place& where) {
    GameObject* input = ui::child(parent, name, where);
    ui::image(*input, {.color = MyColor::white});
    auto& field = input->add<eng::InputField>();
    const ui::Span inside{.size = {-20, 0}};
    GameObject* ph = ui::child(*input, "Placeholder", inside);
    ui::text(*ph, {.fontSize = 22, .align = eng::TextAnchor::MiddleLeft, .color = MyColor::gray});
    field.textView = &ui::label(
        *input, {.fontSize = 22, .align = eng::TextAnchor::MiddleLeft, .color = MyColor::textColorDark},
        inside);
    field.placeholder = ph;
    return field;
}

void frame(GameObject& root, const char* title) {
    GameObject* bg = ui::child(root, "BG", ui::Fill);
    ui::image(*bg, {.color = eng::Color::fromBytes(28, 40, 58, 240)});

    // The header bar along the top edge, the title over it clear of the close button.
    GameObject* headerObj = ui::child(
        root, "Header", ui::Span{.anchorMin = ui::TopLeft, .anchorMax = ui::TopRight, .pivot = ui::Top, .size = {0, 56}});
    ui::image(*headerObj, {.color = MyColor::darkblue});
    GameObject* titleObj = ui::child(
        root, "Title",
        ui::Span{.anchorMin = ui::TopLeft, .anchorMax = ui::TopRight, .pivot = ui::Top, .size = {-120, 56}});
    ui::text(*titleObj, {.fontSize = 28}).text = title;
    closeButton(root);
}

}  // namespace dialog_parts

namespace {

using dialog_parts::closeButton;
using dialog_parts::dialogButton;
using eng::GameObject;
using eng::Vec2;

constexpr Vec2 kButtonSize{180, 56};

// Okay and cancel sit side by side, either side of the bottom middle.
GameObject* cancelButton(GameObject& root) {
    return dialogButton(
        root, "Cancel Button", "doCancel",
        ui::Pin{.anchor = ui::Bottom, .pivot = ui::BottomLeft, .pos = {10, 20}, .size = kButtonSize});
}

// The parts every message pop-up shares: a dialog stretched over the canvas (the scene sets its
// insets), its background, message, custom-panel slot, close triangle and okay button.
template <class D>
std::unique_ptr<GameObject> buildMessageDialog(const char* name, bool withCancel) {
    auto root = ui::root(name, ui::Fill);
    auto& dlg = root->add<D>();
    dlg.bDraggable = false;
    dlg.animMode = MyDialog::AnimationMode::Slide;

    GameObject* bg = ui::child(*root, "BG", ui::Fill);
    ui::image(*bg, {.color = eng::Color::fromBytes(20, 32, 48, 235)});

    GameObject* desc = ui::child(*root, "Desc",
                                 ui::Span{.anchorMin = ui::TopLeft,
                                          .anchorMax = ui::TopRight,
                                          .pivot = ui::Top,
                                          .pos = {0, -40},
                                          .size = {-60, 40}});
    ui::text(*desc, {.fontSize = 26});
    dlg.desc = desc;

    GameObject* cust = ui::child(
        *root, "Cust Panel", ui::Pin{.anchor = ui::Left, .pivot = ui::BottomLeft, .size = {500, 0}}, false);
    dlg.custPanel = cust;

    GameObject* tri = ui::child(
        *root, "Triangle",
        ui::Pin{.anchor = ui::BottomRight, .pivot = ui::BottomRight, .pos = {-12, 12}, .size = {16, 16}});
    ui::image(*tri, {.color = MyColor::lightYellow, .raycastTarget = false});
    dlg.iconTriangle = tri;

    const ui::Pin okay =
        withCancel
            ? ui::Pin{.anchor = ui::Bottom, .pivot = ui::BottomRight, .pos = {-10, 20}, .size = kButtonSize}
            : ui::Pin{.anchor = ui::Bottom, .pivot = ui::Bottom, .pos = {0, 20}, .size = kButtonSize};
    dlg.btnOkay = dialogButton(*root, "Okay Button", "doOkay", okay);
    return root;
}

std::unique_ptr<GameObject> buildAlertDialog() {
    return buildMessageDialog<MyAlertDialog>("AlertDialog", false);
}

std::unique_ptr<GameObject> buildConfirmDialog() {
    auto root = buildMessageDialog<MyConfirmDialog>("ConfirmDialog", true);
    root->get<MyConfirmDialog>()->btnCancel = cancelButton(*root);
    closeButton(*root);
    return root;
}

std::unique_ptr<GameObject> buildPromptDialog() {
    auto root = buildMessageDialog<MyPromptDialog>("PromptDialog", true);
    auto* dlg = root->get<MyPromptDialog>();
    dlg->btnCancel = cancelButton(*root);

    dlg->inputer = &dialog_parts::inputField(
        *root, "Input", ui::Pin{.anchor = ui::Bottom, .pivot = ui::Bottom, .pos = {0, 96}, .size = {420, 48}});
    return root;
}

std::unique_ptr<GameObject> buildGrowlMessage() {
    // The pivot at the top-right corner: the scene places it 5 px inside that corner.
    auto root = ui::root("GrowlMessage", ui::Pin{.pivot = ui::TopRight, .size = {380, 40}});
    ui::image(*root, {.color = MyColor::orange, .raycastTarget = false});
    auto& growl = root->add<GrowlMessage>();
    eng::Text& text = ui::label(*root, {.fontSize = 20, .color = MyColor::white}, ui::Span{.size = {-20, 0}});
    growl.imgObj = root.get();
    growl.textObj = &text.gameObject();
    return root;
}

// A radial fill, empty at first.
eng::Image& radialImage(GameObject& g, eng::Color color) {
    auto& img = ui::image(g, {.color = color, .raycastTarget = false});
    img.type = eng::Image::Type::Filled;
    img.fillMethod = eng::Image::FillMethod::Radial360;
    img.fillOrigin = 2;
    img.fillAmount = 0;
    return img;
}

std::unique_ptr<GameObject> buildLoadingIndicator() {
    auto root = ui::root("LoadingIndicator", ui::Pin{.size = {96, 96}});
    auto& ind = root->add<MyLoadingIndicator>();
    ind.imgComp = &radialImage(*root, MyColor::skyblue);
    return root;
}

std::unique_ptr<GameObject> buildPressingIndicator() {
    auto root = ui::root("PressingIndicator", ui::Pin{.anchor = ui::BottomLeft, .size = {72, 72}});
    auto& ind = root->add<MyPressingIndicator>();
    ind.imgComp = &radialImage(*root, eng::Color{1, 1, 1, 0.8f});
    return root;
}

std::unique_ptr<GameObject> buildAnimatingTextMaskBlock() {
    // The block in the middle of the screen; its width follows the text it shows.
    auto root = ui::root("AnimatingTextMaskBlock", ui::Pin{.size = {160, 56}});
    // A transparent sheet over the whole screen takes the pointer while the game waits.
    GameObject* blocker = ui::child(*root, "Blocker", ui::Pin{.size = {4096, 4096}});
    ui::image(*blocker, {.color = MyColor::transparent});
    GameObject* box = ui::child(*root, "BG", ui::Fill);
    ui::image(*box, {.color = eng::Color{0, 0, 0, 0.7f}, .raycastTarget = false});
    GameObject* icon =
        ui::child(*root, "Icon", ui::Pin{.anchor = ui::Left, .pos = {28, 0}, .size = {36, 36}});
    ui::image(*icon, {.sprite = "icon_loading", .raycastTarget = false});
    icon->add<MyRotater>().speed = 6;
    eng::Text& text =
        ui::label(*root, {.fontSize = 26, .align = eng::TextAnchor::MiddleLeft, .color = MyColor::white},
                  ui::Span{.pivot = ui::Left, .pos = {52, 0}, .size = {-60, 0}});
    text.text = "Loading";
    auto& behaviour = root->add<MyAnimatingTextMaskBlock>();
    behaviour.imgobj = icon;
    behaviour.txtobj = &text.gameObject();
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
    auto root = ui::root("PausedLabel", ui::Pin{.anchor = ui::BottomLeft, .size = {320, 80}});
    eng::Text& t = ui::label(*root, {.fontSize = 48, .color = MyColor::white});
    t.text = "PAUSED";
    t.shadow = true;
    return root;
}

// A full-screen mask whose click calls the behaviour's doClick.
template <class M>
std::unique_ptr<GameObject> buildMask(const char* name, eng::Color color) {
    auto root = ui::root(name, ui::Fill);
    ui::image(*root, {.color = color});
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
    auto root = ui::root(name, ui::Pin{.size = size});
    auto& dlg = root->add<D>();
    dlg.animMode = mode;

    dialog_parts::frame(*root, name);
    ui::child(*root, "Content", ui::Span{.pos = {0, -28}, .size = {-40, -96}});
    return root;
}

// The reward pop-up: a shared dialog whose display panel holds either one picture block (a
// monster or an item, with its name and an info line) or up to three resource rows (icon and
// amount). Blocks hang below the panel's top edge by their bottom; the rows' parts sit from the
// row's left edge, where the pop-up centres them as a pair.
std::unique_ptr<GameObject> buildObtainDialog() {
    auto root = buildSharedDialog<ObtainDialog>("ObtainDialog", {520, 400}, MyDialog::AnimationMode::Zoom);
    auto& dlg = *root->get<ObtainDialog>();
    dlg.bDraggable = false;
    MyUtils::changeText(MyUtils::getChild(root.get(), "Title"), "Reward");

    GameObject* scroll = ui::child(*root, "Scrollable Panel", ui::Span{.pos = {0, -28}, .size = {-40, -96}});
    GameObject* viewport = ui::child(*scroll, "Viewport", ui::Fill);
    ui::child(*viewport, "Display Panel", ui::Fill);

    GameObject* block = ui::child(
        *root, "Item Template Block", ui::Pin{.anchor = ui::Top, .pivot = ui::Bottom, .size = {220, 220}}, false);
    ui::image(*block, {.color = eng::Color::fromBytes(48, 64, 92, 255), .raycastTarget = false});
    GameObject* img = ui::child(*block, "Image", ui::Pin{.pos = {0, 20}, .size = {128, 128}});
    ui::image(*img, {.raycastTarget = false});
    GameObject* name = ui::child(
        *block, "Name", ui::Span{.anchorMin = ui::BottomLeft, .anchorMax = ui::BottomRight, .pivot = ui::Bottom,
                                 .pos = {0, 36}, .size = {0, 32}});
    ui::text(*name, {.fontSize = 24, .color = MyColor::white});
    GameObject* info = ui::child(
        *block, "Info Panel", ui::Span{.anchorMin = ui::BottomLeft, .anchorMax = ui::BottomRight, .pivot = ui::Bottom,
                                       .pos = {0, 4}, .size = {0, 28}});
    ui::label(*info, {.fontSize = 20, .color = MyColor::white});
    dlg.itemTemplateBlock = block;

    GameObject* row = ui::child(
        *root, "Res Template Block", ui::Pin{.anchor = ui::Top, .pivot = ui::Bottom, .size = {360, 64}}, false);
    GameObject* icon = ui::child(*row, "Image", ui::Pin{.anchor = ui::Left, .pivot = ui::Left, .size = {56, 56}});
    ui::image(*icon, {.raycastTarget = false});
    GameObject* num =
        ui::child(*row, "Number", ui::Pin{.anchor = ui::Left, .pivot = ui::Left, .pos = {66, 0}, .size = {240, 56}});
    ui::text(*num, {.fontSize = 36, .align = eng::TextAnchor::MiddleLeft, .color = MyColor::yellow});
    dlg.resTemplateBlock = row;
    return root;
}

}  // namespace

void registerSharedDialogTemplates() {
    registerMonsterScreenTemplates();
    registerItemScreenTemplates();
    registerMonsterFacilityTemplates();
    eng::TemplateRegistry::add(MyUtils::templateKey("Dialog/ObtainDialog"), buildObtainDialog);
    registerCityTemplates();
    registerProgressionDialogTemplates();
    registerShopTemplates();
    registerAccountTemplates();
    registerTitleTemplates();
}

namespace {
[[maybe_unused]] const bool kRegistered = [] {
    registerDialogTemplates();
    return true;
}();
}  // namespace
