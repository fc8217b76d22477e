// The epilogue: its lines read from the end's chapter, taps, the scroll guard, the end that
// brings the earlier music back, and the world change of the chosen end.
#include "game/progression/TheEndProcessor.hpp"

#include "engine/input/input.hpp"
#include "engine/ui/controls.hpp"
#include "game/core/EnumSupport.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/StaticTables.hpp"
#include "game/model/Monster.hpp"
#include "game/progression/ScrollGuard.hpp"
#include "game/progression/TextTyper.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/town/City.hpp"
#include "game/util/MyUtils.hpp"
#include "game/world/Player.hpp"

namespace {

Const::StoryChapter chapterOf(Const::WorldEndCond c) {
    switch (c) {
        case Const::WorldEndCond::Peace: return Const::StoryChapter::The_End_Peace;
        case Const::WorldEndCond::Madness: return Const::StoryChapter::The_End_Madness;
        default: return Const::StoryChapter::Unknown;
    }
}

}  // namespace

// ---------------------------------------------------------------- set-up

void TheEndProcessor::onCreate() {
    scene = GameManager::getCurrScene();
    eng::Ref<TheEndProcessor> self = this;
    if (TextTyper* t = tt1.get())
        t->onFinishCB = [self] {
            if (self) self->bSpeaking = false;
        };
    eng::GameObject* scroll = dispPanel ? dispPanel->child("Scrollable Panel") : nullptr;
    if (eng::ScrollView* sv = scroll ? scroll->get<eng::ScrollView>() : nullptr) {
        eng::Ref<eng::ScrollView> view = sv;
        sv->onValueChanged.addListener([self, view](eng::Vec2) {
            if (self && view) self->onScrolling({0, view->verticalNormalizedPosition()});
        });
    }
}

void TheEndProcessor::onStart() { processChange(); }

void TheEndProcessor::visitRefs(const eng::RefVisitor& v) {
    v(scene);
    v(tt1);
    v(dispPanel);
    v(heldPlayer_);
}

// ---------------------------------------------------------------- showing

void TheEndProcessor::show(Const::WorldEndCond aCond, OnFinishDelegate callback) {
    // Shown again while it shows, the music before the epilogue is still the one to come back.
    const bool bWasShowing = isShowing();
    cond = aCond;
    onFinishCB = std::move(callback);
    reset();
    holdPlayer(true);
    if (!bWasShowing) orgBgmName = SoundManager::getCurrBgmName().value_or(std::string());
    SoundManager::playBGM(bgmName, true);
    stopRoutine(beginningRoutine_);
    beginningRoutine_ = startRoutine(endBeginning());
    processNext();
}

eng::Routine TheEndProcessor::endBeginning() {
    co_await eng::Wait{OPENING_DELAY};
    bBeginning = false;
}

// The taps of the epilogue are Return presses too, which the player would take as its own and
// talk to whoever stands near: the player stands still while the epilogue shows.
void TheEndProcessor::holdPlayer(bool bHold) {
    BaseScene* s = scene ? scene.get() : GameManager::getCurrScene();
    Player* p = s ? s->player.get() : nullptr;
    if (bHold) {
        if (!p || p->bPaused) return;
        p->pause();
        heldPlayer_ = p;
    } else if (Player* held = heldPlayer_.get()) {
        heldPlayer_ = nullptr;
        held->resume();
    }
}

void TheEndProcessor::reset() {
    if (dispPanel) dispPanel->setActive(false);
    gameObject().setActive(true);
    currIndex = 0;
    bBeginning = true;
    bSpeaking = false;
    msgKeyList.clear();
    const std::string name = enum_support::nameOrNumber(chapterOf(cond));
    const StaticTables* tables = StaticTables::instance();
    const bool bFound = chapterOf(cond) != Const::StoryChapter::Unknown && tables && tables->storyDatas.isObject() &&
                        tables->storyDatas.has(name);
    if (!bFound) {
        MyUtils::logWarning("cannot get the data!");
    } else {
        const eng::Json& d = tables->getStoryData(name);
        if (auto key = d["message_key"].asString()) {
            const int count = d["count"].kind() == eng::Json::Kind::Int ? d["count"].asInt() : 0;
            for (int i = 1; i <= count; ++i) msgKeyList.push_back(*key + std::to_string(i));
        }
    }
    if (msgKeyList.empty()) MyUtils::logWarning("msgList is empty!");
}

void TheEndProcessor::processNext() {
    if (currIndex >= static_cast<int>(msgKeyList.size())) {
        didEnd();
        return;
    }
    const std::string line = msgKeyList[size_t(currIndex)];
    ++currIndex;
    if (MyUtils::trimWhiteSpace(line).empty()) {
        MyUtils::logWarning("the message key is empty!");
        return;
    }
    bSpeaking = true;
    if (dispPanel) dispPanel->setActive(true);
    TextTyper* typer = tt1.get();
    // A typer that cannot type (none, or hidden) would never report the end of the line and the
    // taps would wait for ever.
    if (!typer || !typer->gameObject().activeInHierarchy()) {
        bSpeaking = false;
        return;
    }
    typer->begin(MyUtils::getStringWithTagDetection(line).value_or(line), -1);
}

void TheEndProcessor::didEnd() {
    gameObject().setActive(false);
    holdPlayer(false);
    // An epilogue that ended before its first start (no lines) still changes the world.
    if (!bChanged_) processChange();
    if (orgBgmName.empty()) {
        SoundManager::stopBGM();
        SoundManager::clearCurrBgmName();
    } else {
        SoundManager::playBGM(orgBgmName, true);
    }
    // Taken out of its field, so that a callback that shows the epilogue again keeps its own.
    std::function<void()> cb = std::move(static_cast<std::function<void()>&>(onFinishCB));
    onFinishCB = nullptr;
    if (cb) cb();
}

// ---------------------------------------------------------------- input

void TheEndProcessor::onFrame() {
    if (gameObject().activeInHierarchy()) detectKeyCode();
}

void TheEndProcessor::detectKeyCode() {
    if (eng::Input::buttonUp("Fire1")) {
        if (bSkipOnce) bSkipOnce = false;
        else onInteract();
    }
    if (eng::Input::keyUp(eng::Key::Return) || eng::Input::keyUp(eng::Key::KeypadEnter)) onInteract();
}

void TheEndProcessor::onInteract() {
    // A line is never cut short: the player waits for it.
    if (!isShowing() || bBeginning || bScrolling || bSpeaking) return;
    processNext();
}

void TheEndProcessor::onScrolling(eng::Vec2 val) { scroll_guard::onScrolling(*this, val); }

// ---------------------------------------------------------------- the world change

void TheEndProcessor::processChange() {
    if (bChanged_) return;
    bChanged_ = true;
    GameData* gd = GameData::Instance;
    if (!gd) return;
    switch (gd->worldCond) {
        case Const::WorldEndCond::Peace:
            for (const CityPtr& c : gd->getCities()) {
                if (!c) continue;
                c->incrValue(PEACE_CITY_VALUE_GAIN);
                c->unlockAll();
            }
            break;
        case Const::WorldEndCond::Madness:
            for (const MonsterPtr& m : gd->getMonsters()) {
                if (!m) continue;
                m->levelUp(true);
                m->exp = Monster::calculateReqExp(m->level);
            }
            break;
        default: return;
    }
    // The maze saved the choice before the change came; without this save a quit now would keep
    // the end but lose what it did to the world.
    GameData::save();
}
