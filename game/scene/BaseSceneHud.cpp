// The heads-up display of a game scene: the status bar, the area name, the minimap with its button
// and camera, the event panel and the click effects. Each part comes from its own template, loaded
// asynchronously once per scene, so a part may appear after the scene has started; a part the scene
// already holds is kept and only put in order.
#include <cmath>

#include "engine/core/object.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/core/GameData.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/TempData.hpp"
#include "game/progression/EventPanel.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/scene/MyStatusBar.hpp"
#include "game/town/City.hpp"
#include "game/util/MyButton.hpp"
#include "game/util/TextBehaviours.hpp"
#include "game/world/MapZone.hpp"
#include "game/world/Player.hpp"
#include "game/world/WorldScenes.hpp"

namespace {

constexpr float kReorderDelay = 0.3f;

// Behind every other UI object now, and again a moment later: objects made by other loads in the
// meantime would otherwise end up underneath.
void keepFirstSibling(eng::GameObject* g) {
    // A null object is accepted, so callers may pass a part that has not loaded yet. The Ref is
    // tested again in the delayed call because the object may be destroyed during the wait.
    if (!g) return;
    g->transform().setAsFirstSibling();
    eng::Ref<eng::GameObject> ref(g);
    MyUtils::delayProcess(kReorderDelay, [ref] {
        if (ref) ref->transform().setAsFirstSibling();
    });
}

// Keeps the object's own z (its depth among the UI or the world).
void placeAt(eng::GameObject& g, eng::Vec2 pos) {
    const eng::Vec3 p = g.transform().position();
    g.transform().setPosition({pos.x, pos.y, p.z});
}

// Sibling indices can be compared only under one parent. With a null object or different parents
// the answer is false, and the callers then leave the order as it is.
bool drawnBefore(const eng::GameObject* a, const eng::GameObject* b) {
    return a && b && a->transform().parent() == b->transform().parent() &&
           a->transform().siblingIndex() < b->transform().siblingIndex();
}

}  // namespace

// ---------------------------------------------------------------- loading the parts

bool BaseScene::requestHudLoad(const std::string& name, std::function<void(BaseScene&, const eng::GameObject&)> made) {
    // The name is recorded before the load starts, so a second pass through loadFromTemplate while
    // the first load is still running gets false and does not make the part twice.
    if (!hudLoadsRequested.insert(name).second) return false;
    eng::Ref<BaseScene> self(this);
    MyUtils::loadTemplateAsync(name, [self, made = std::move(made)](const eng::GameObject* tmpl) {
        BaseScene* s = self.get();
        // A scene on its way out takes no part: one made at the top of the hierarchy (the minimap
        // camera) would stay behind in the next scene.
        if (!s || s->gameObject().goingAway() || !tmpl) return;
        // The scene is handed to the callback as an argument, so the callbacks need not capture it
        // and cannot run without one.
        made(*s, *tmpl);
    });
    return true;
}

// For a part that is switched on, this either reorders or refreshes the one the scene holds, or
// asks for its template. The callbacks test the member again before making anything, because the
// part may have been set between the request and the end of the load.
void BaseScene::loadFromTemplate() {
    MyScene::loadFromTemplate();

    if (bShowStatusBar) {
        if (statusBar) {
            keepFirstSibling(&statusBar->gameObject());
        } else {
            requestHudLoad("StatusBar", [](BaseScene& s, const eng::GameObject& tmpl) {
                if (s.statusBar) return;
                eng::GameObject* g = eng::instantiate(tmpl, s.UICanvas.get());
                g->setName("StatusBar");
                g->setActive(true);
                MyUtils::setRTLeftRight(g, 0, 0);
                // The x is read back after setRTLeftRight has set both side offsets to 0, so this
                // call changes y alone.
                placeAt(*g, {g->transform().position().x, s.screenSize.y});
                MyStatusBar* bar = g->get<MyStatusBar>();
                if (!bar) bar = &g->add<MyStatusBar>();
                // The bar knows its scene before s.statusBar is set, as from then on
                // updateStatusBar can reach it.
                bar->scene = &s;
                s.statusBar = bar;
                keepFirstSibling(g);
            });
        }
    }

    if (bShowAreaName) {
        if (lblAreaName) {
            showAreaName();
        } else {
            requestHudLoad("AreaName", [](BaseScene& s, const eng::GameObject& tmpl) {
                if (s.lblAreaName) return;
                eng::GameObject* g = eng::instantiate(tmpl, s.UICanvas.get());
                g->setName("AreaName");
                placeAt(*g, {80, s.screenSize.y - 45});
                // The member must be set first: showAreaName and updateAreaName both work on
                // lblAreaName and give up while it is null.
                s.lblAreaName = g;
                s.showAreaName();
            });
        }
    }

    if (bShowMinimap) {
        if (!btnMinimap) {
            requestHudLoad("Minimap Button", [](BaseScene& s, const eng::GameObject& tmpl) {
                if (s.btnMinimap) return;
                eng::GameObject* g = eng::instantiate(tmpl, s.UICanvas.get());
                g->setName("Minimap Button");
                // On a 1280 x 720 screen this gives (1270, 650).
                placeAt(*g, {s.screenSize.x - 10, s.screenSize.y - 70});
                MyButton* btn = g->get<MyButton>();
                if (!btn) btn = &g->add<MyButton>();
                // Shown while held: the press shows the map, the release hides it.
                eng::Ref<BaseScene> self(&s);
                // Both handlers hold a Ref and test it, since the button keeps them for longer
                // than this callback runs and the scene may be gone when one fires.
                btn->onMouseDownCB = [self](MyButton* b) {
                    if (self) self->showMinimap(b);
                };
                btn->onMouseUpCB = [self](MyButton* b) {
                    if (self) self->hideMinimap(b);
                };
                s.btnMinimap = btn;
                // Under the mask, so that a dialog's mask covers it.
                if (drawnBefore(s.bgMask.get(), g)) MyUtils::assignUISiblingIndex(g, s.bgMask.get(), 0);
            });
        }
        if (!minimap) {
            requestHudLoad("Minimap", [](BaseScene& s, const eng::GameObject& tmpl) {
                if (s.minimap) return;
                eng::GameObject* g = eng::instantiate(tmpl, s.UICanvas.get());
                g->setName("Minimap");
                placeAt(*g, {s.screenSize.x / 2, s.screenSize.y / 2});
                s.minimap = g;
                // Above the mask it shows over.
                if (drawnBefore(s.bgMask.get(), g)) MyUtils::assignUISiblingIndex(g, s.bgMask.get(), 1);
            });
        }
        if (!miniCamera) {
            requestHudLoad("MiniCamera", [](BaseScene& s, const eng::GameObject& tmpl) {
                if (s.miniCamera) return;
                eng::Camera* main = s.mainCamera.get();
                // The new camera becomes a sibling right after the main one. Without a main camera
                // the parent is null and the object is made at the top of the hierarchy.
                eng::Transform* parent = main ? main->transform().parent() : nullptr;
                eng::GameObject* g = eng::instantiate(tmpl, parent);
                g->setName("MiniCamera");
                if (main) g->transform().setSiblingIndex(main->transform().siblingIndex() + 1);
                eng::Camera* cam = g->get<eng::Camera>();
                if (!cam) cam = &g->add<eng::Camera>();
                // One number sets both the size of the view and the camera's offset from the
                // origin, so the two change together: a miniCameraSize of 24 puts the camera at
                // (24, -24, -5).
                cam->orthoSize = s.miniCameraSize;
                g->transform().setPosition({s.miniCameraSize, -s.miniCameraSize, -5});
                s.miniCamera = cam;
            });
        }
    }

    if (bShowEvent) {
        if (eventPanel) {
            keepFirstSibling(&eventPanel->gameObject());
            eventPanel->updateDisplay();
        } else {
            requestHudLoad("EventPanel", [](BaseScene& s, const eng::GameObject& tmpl) {
                if (s.eventPanel) return;
                eng::GameObject* g = eng::instantiate(tmpl, s.UICanvas.get());
                g->setName("EventPanel");
                placeAt(*g, {5, s.screenSize.y - 125});
                EventPanel* panel = g->get<EventPanel>();
                if (!panel) panel = &g->add<EventPanel>();
                panel->scene = &s;
                s.eventPanel = panel;
                keepFirstSibling(g);
                // Calls to updateEventPanel made while the panel was loading did nothing, so the
                // panel is brought up to date here.
                panel->updateDisplay();
            });
        }
    }

    // Off screen, so that the first touch finds these templates loaded.
    playClickEffect({-9999, -9999});
    playClickEffectUI({-9999, -9999});
    showPressingIndicator({-9999, -9999});
}

// ---------------------------------------------------------------- area name

void BaseScene::showAreaName() {
    // The first source that applies wins: the scene's own zone, then the current map area while a
    // MapScene exists, then the current zone, then the city the player stays in while a HomeScene
    // exists. If none gives a name, text stays unset and the label keeps what it showed before.
    std::optional<std::string> text;
    TempData* td = TempData::Instance();
    GameData* gd = GameData::Instance;
    const MapZone* sceneZone = zone ? zone->get<MapZone>() : nullptr;
    if (sceneZone) {
        text = sceneZone->getName();
    } else if (MapScene::Instance && td && td->currMapArea != MapAreaType::Unknown) {
        text = MapArea::getNameByType(td->currMapArea);
    } else if (td && td->currZone != MapZoneType::Unknown) {
        text = MapZone::getNameByType(td->currZone);
    } else if (HomeScene::Instance && gd && gd->stayCityIndex != 0) {
        // Index 0 counts as staying in no city. The lookup may still return null, and then the
        // label text is left alone.
        if (CityPtr city = gd->getStayedCity()) text = city->name();
    }
    if (text) updateAreaName(*text);
    if (!lblAreaName) {
        logWarning("lblAreaName is null!");
        return;
    }
    keepFirstSibling(lblAreaName.get());
}

void BaseScene::updateAreaName(const std::string& text) {
    eng::GameObject* label = lblAreaName.get();
    // Does nothing before the label has loaded; the load callback calls showAreaName, which works
    // the name out again, so a name set too early is not needed later.
    if (!bShowAreaName || !label) return;
    MyUtils::changeChildText(label, text, "Text");
    // The resize runs after the text change so that it works on the new text, and the label is
    // activated last.
    if (AutoResizeTextBlock* fit = label->get<AutoResizeTextBlock>()) fit->process();
    label->setActive(true);
}

// ---------------------------------------------------------------- minimap

void BaseScene::showMinimap(MyButton* btn) {
    (void)btn;
    // Without a player there is no position to mark, so the map does not open.
    if (!minimap || !player) return;
    const eng::Vec3 wp = player->transform().position();
    if (eng::GameObject* img = MyUtils::getChild(minimap.get(), "Image")) {
        // The mark is placed in proportion to the image size. With the player at (12, -24) and an
        // image of 240 x 240, it goes to (12 / 48 * 240, -24 / 48 * 240) = (60, -120), relative to
        // the image. A missing image or mark does not stop the map from opening.
        const eng::Vec2 size = MyUtils::getBoundarySize(img);
        // The map image covers 48 x 48 world units from the world origin.
        if (eng::GameObject* mark = MyUtils::getChild(img, "Mark"))
            mark->transform().localPosition = {wp.x / 48 * size.x, wp.y / 48 * size.y, 0};
    }
    showMask();
    minimap->setActive(true);
    player->showMarker();
    SoundManager::playClick(1);
}

void BaseScene::hideMinimap(MyButton* btn) {
    (void)btn;
    // Unlike opening, closing does not require a player: one that went away while the map was held
    // open must not leave the map and the mask on screen.
    if (!minimap) return;
    hideMask();
    minimap->setActive(false);
    if (player) player->hideMarker();
}

// ---------------------------------------------------------------- click effects

void BaseScene::playClickEffect(eng::Vec2 pos) {
    eng::Ref<BaseScene> self(this);
    // Loads directly and not through requestHudLoad, because a new object is made per click and
    // the once-per-scene check would let through just the first.
    MyUtils::loadTemplateAsync("click_effect_template", [self, pos](const eng::GameObject* tmpl) {
        BaseScene* s = self.get();
        if (!s || !tmpl) return;
        eng::GameObject* g = eng::instantiate(*tmpl, s->objectLayer.get());
        g->setName("Click Effect");
        placeAt(*g, pos);
    });
}

// The counterpart of playClickEffect for touches on the interface: the object goes under UICanvas,
// not into the object layer.
void BaseScene::playClickEffectUI(eng::Vec2 pos) {
    eng::Ref<BaseScene> self(this);
    MyUtils::loadTemplateAsync("click_effect_ui_template", [self, pos](const eng::GameObject* tmpl) {
        BaseScene* s = self.get();
        if (!s || !tmpl) return;
        eng::GameObject* g = eng::instantiate(*tmpl, s->UICanvas.get());
        g->setName("Click Effect UI");
        placeAt(*g, pos);
    });
}

// ---------------------------------------------------------------- refresh

void BaseScene::updateStatusBar() {
    // A refresh that comes before the bar has loaded is dropped.
    if (statusBar) statusBar->updateDisplay(true);
}

void BaseScene::updateEventPanel() {
    if (eventPanel) eventPanel->updateDisplay();
}
