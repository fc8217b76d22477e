/*
 * Runs the monster arena from the first stake to the payout. show and reset prepare the four
 * monsters and their bet blocks, doStart hands over to startFight, and the processPeriods routine
 * then drives periodCall, which queues ready fighters in waitingList and lets processActions play
 * one turn. Hits land in delayed callbacks that end in checkDead, and the first periodCall to
 * count fewer than two fighters settles the stakes through finish. One number from 1 to 4 links a
 * bet block, its betDic entry and a fighter's custValue, while list positions count from 0.
 * bRunning covers the fight and bSettling the payout after it.
 */
#include "game/town/MonsterArenaDialog.hpp"

#include <algorithm>
#include <cmath>

#include "engine/tween/tween.hpp"
#include "engine/tween/tween_targets.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/combat/MagicPerformer.hpp"
#include "game/combat/MonsterSprite.hpp"
#include "game/core/GameData.hpp"
#include "game/core/MyColor.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/TempData.hpp"
#include "game/model/Magic.hpp"
#include "game/model/Monster.hpp"
#include "game/progression/Quest.hpp"
#include "game/town/CityScene.hpp"
#include "game/util/FlyingText.hpp"
#include "game/util/MyButton.hpp"
#include "game/util/MyCountingText.hpp"
#include "game/util/MyUtils.hpp"

namespace {
// A null object or one without a UI rect yields a zero size, so layout code can use the result
// unchecked.
eng::Vec2 sizeOf(const eng::GameObject* g) {
    const eng::UiRect* rt = g ? eng::uiRectOf(*g) : nullptr;
    return rt ? rt->size() : eng::Vec2{};
}

void fadeOut(eng::GameObject* g, double seconds) {
    if (!g) return;
    if (eng::Graphic* gr = g->get<eng::Graphic>()) eng::tw::fade(*gr, 0, seconds);
}

// Under the default rounding mode a tie goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int roundHalfEven(float v) { return int(std::nearbyint(v)); }
}  // namespace

void MonsterArenaDialog::onCreate() {
    BettingDialog::onCreate();
    for (eng::GameObject* g : {templateBlock.get(), fireballTemplate.get(), fireballExplosion.get(),
                               healAnimTemplate.get()})
        if (g) g->setActive(false);
    // Filled before the early return below, so each monster number has a stake entry even when the
    // bet block template is absent.
    for (int k = 1; k <= TOTAL_MONSTERS; ++k) betDic[k] = 0;
    if (!betBlockTemplate || !betBlocksPanel) return;
    const eng::Vec2 size = sizeOf(betBlockTemplate.get());
    for (int k = 0; k < TOTAL_MONSTERS; ++k) {
        eng::GameObject* b = eng::instantiate(*betBlockTemplate, &betBlocksPanel->transform());
        b->setName("Bet Block - " + std::to_string(k + 1));
        b->setActive(true);
        // Two columns, filled row by row downwards: k = 3 lands in column 1, row 1, at (width +
        // 20, -(height + 7)).
        b->transform().localPosition = {(size.x + 20) * float(k % 2), -(size.y + 7) * float(k / 2), 0};
        // The parameter is the monster's number, not its list position; showMonsterInfo subtracts
        // one before it indexes dataList.
        if (MyButton* mb = b->get<MyButton>()) mb->targetMethodParam = k + 1;
        if (eng::GameObject* info = MyUtils::getChild(b, "Info Button"))
            if (MyButton* mb = info->get<MyButton>()) mb->targetMethodParam = k + 1;
        MyUtils::changeChildText(MyUtils::getChild(b, "Number Block"), "0");
        betBlocks.push_back(b);
    }
}

// Passes on each eng::Ref this class adds to the base's, including the elements of the three
// vectors.
void MonsterArenaDialog::visitRefs(const eng::RefVisitor& v) {
    BettingDialog::visitRefs(v);
    for (auto& a : spawnAreas) v(a);
    v(fireballTemplate);
    v(fireballExplosion);
    v(healAnimTemplate);
    for (auto& m : monsters) v(m);
    for (auto& m : waitingList) v(m);
}

// The caller gets a reference and can write through it. Without TempData it is given one static
// int shared by all such calls, so the reference stays valid but the value never reaches the
// hand-over state.
int& MonsterArenaDialog::rememberedBetValue() {
    static int none = 0;
    TempData* td = TempData::Instance();
    return td ? td->monsterArenaSelectedBetValue : none;
}

void MonsterArenaDialog::onStart() {
    BettingDialog::onStart();
    checkTutorial();
}

// reset comes after readSavedState because it refreshes the labels. The disabled start button is
// only the visible side of the rule: doStart checks for a stake itself.
bool MonsterArenaDialog::show() {
    if (!MyDialog::show()) return false;
    readSavedState();
    setButtonEnabled(btnStart.get(), false);
    refreshTransferButton();
    reset();
    return true;
}

// Serves both the opening of the dialog and the end of each settlement, so it has to bring every
// flag, stake and queue back to the state before a fight.
void MonsterArenaDialog::reset() {
    bRunning = false;
    bSettling = false;
    setCloseShown(true);
    TempData* td = TempData::Instance();
    dataList = td ? &td->arenaMonsterList : nullptr;
    // Monsters are drawn only into an empty list. Closing and reopening without a fight therefore
    // shows the same four, and after a fight the ones already drawn by finish are kept.
    if (dataList && dataList->empty()) resetMonsters();
    clearStakes();
    refreshLabels();
    waitingList.clear();
    for (int k = 0; k < TOTAL_MONSTERS && dataList && size_t(k) < dataList->size(); ++k) {
        const MonsterPtr& m = (*dataList)[size_t(k)];
        if (size_t(k) >= betBlocks.size() || !m) continue;
        if (const eng::Sprite* s = MyUtils::getSpriteFromSheet(Monster::getSpriteByType(m->type), Monster::SPRITE_SHEET))
            MyUtils::changeSprite(MyUtils::getChild(betBlocks[size_t(k)].get(), "Picture Block/Image"), s);
    }
    stopRoutine(periodRoutine);
    // Before the first fight no track has been remembered and the music is left alone; afterwards
    // this ends the arena music.
    if (bFoughtBefore && !orgBgmName.empty()) SoundManager::playBGM(orgBgmName, true);
}

// Refills TempData's own vector in place, so dataList stays a valid pointer. A monster that can't
// be created is skipped, which leaves the list shorter and moves the later ones up a place;
// readers therefore check the size.
void MonsterArenaDialog::resetMonsters() {
    TempData* td = TempData::Instance();
    if (!td) return;
    dataList = &td->arenaMonsterList;
    dataList->clear();
    for (int k = 0; k < TOTAL_MONSTERS; ++k) {
        MonsterPtr m =
            Monster::getInstance(Monster::getRandomType(), DEFAULT_MONSTER_LEVEL, Monster::Kind::Normal, false, true);
        if (!m) continue;
        if (m->pInte > 5) {
            // A thinking fighter has exactly the two spells of the arena.
            m->magics.clear();
            // At level 10 this is 10 / 10 * 4 + 1, so both spells are level 5.
            const int lv = roundHalfEven(float(DEFAULT_MONSTER_LEVEL) / 10.0f * 4.0f) + 1;
            for (MagicType t : {MagicType::Fireball, MagicType::Heal})
                if (MagicPtr mg = Magic::getInstance(t, lv, m.get())) m->magics.push_back(mg);
        }
        dataList->push_back(m);
    }
}

// A tap during a fight is dropped silently, while a call without a selected object gets the error
// sound.
void MonsterArenaDialog::doBet(int index) {
    if (bRunning) return;
    // The tapped block is the selected UI object; a call with none is no tap.
    if (!MyUtils::getSelectedGUI()) {
        SoundManager::playError();
        return;
    }
    placeStake(index);
}

void MonsterArenaDialog::doStart() {
    if (bRunning) return;
    if (bSettling || !hasStake()) {
        SoundManager::playError();
        return;
    }
    // The balance goes to GameData before the fight begins, so the stakes are already paid
    // whatever the outcome.
    if (GameData* gd = GameData::Instance) gd->money = money;
    startFight();
    setCloseShown(false);
    setButtonEnabled(btnStart.get(), false);
    setButtonEnabled(btnTransfer.get(), false);
    SoundManager::play("click/click_stone_sound");
}

// The middle of the world rect doesn't depend on where the pivot sits; the transform's position is
// used only for an object without a UI rect.
eng::Vec3 MonsterArenaDialog::centreOf(const MonsterSprite* ms) {
    if (!ms) return {};
    const eng::GameObject& g = ms->gameObject();
    if (const eng::UiRect* rt = eng::uiRectOf(g)) {
        const eng::Rect r = rt->worldRect();
        return {r.x + r.width / 2, r.y + r.height / 2, 0};
    }
    return g.transform().position();
}

void MonsterArenaDialog::startFight() {
    if (bRunning) return;
    bRunning = true;
    bFoughtBefore = true;
    MyUtils::log("##### start fight...");
    // Must be read before the next line switches the track, or reset would later bring back the
    // arena music itself.
    orgBgmName = SoundManager::getCurrBgmName().value_or("");
    SoundManager::playBGM("bgm_arena", true);
    for (auto& area : spawnAreas)
        if (area) MyUtils::removeAllChildren(area.get());
    monsters.clear();
    if (!templateBlock || !dataList) return;
    const float fw = sizeOf(templateBlock.get()).x;
    // Entrance offsets in the order of the spawn areas: from the left, from below, from the right,
    // from above.
    const eng::Vec3 away[] = {{-ENTRANCE_DISTANCE, 0, 0}, {0, -ENTRANCE_DISTANCE, 0}, {ENTRANCE_DISTANCE, 0, 0},
                              {0, ENTRANCE_DISTANCE, 0}};
    for (int k = 1; k <= TOTAL_MONSTERS && size_t(k - 1) < spawnAreas.size(); ++k) {
        eng::GameObject* area = spawnAreas[size_t(k - 1)].get();
        const MonsterPtr m = size_t(k - 1) < dataList->size() ? (*dataList)[size_t(k - 1)] : nullptr;
        if (!area || !m) continue;
        eng::GameObject* f = eng::instantiate(*templateBlock, &area->transform());
        f->setName(m->name());
        const eng::Vec2 as = sizeOf(area);
        // Half the free room on each side, with the fighter's width used for both axes. An area
        // 300 wide and a fighter 100 wide give -100 to 100; an area smaller than the fighter gives
        // 0, its middle.
        const float hx = std::max(0.0f, as.x / 2 - fw / 2), hy = std::max(0.0f, as.y / 2 - fw / 2);
        const eng::Vec3 place{MyUtils::randomWithin(-hx, hx), MyUtils::randomWithin(-hy, hy), 0};
        f->transform().localPosition = place;
        if (k >= 3) f->transform().localScale.x = -1;
        MonsterSprite* ms = f->get<MonsterSprite>();
        if (!ms) continue;
        // The fighter works on the Monster held in the list, so damage and spent mana change that
        // object. finish draws a new list for this reason before the next round.
        ms->dataobj = m;
        for (const MagicPtr& mg : m->magics)
            if (mg) mg->ownerSprite = ms;
        // finish looks up the survivor's stake by this number.
        ms->custValue = k;
        ms->bActive = true;
        if (const eng::Sprite* s = MyUtils::getSpriteFromSheet(Monster::getSpriteByType(m->type), Monster::SPRITE_SHEET))
            MyUtils::changeSprite(MyUtils::getChild(f, "Picture"), s);
        if (eng::GameObject* info = MyUtils::getChild(f, "Picture"))
            if (MyButton* mb = info->get<MyButton>()) mb->targetMethodParam = k;
        f->setActive(true);
        updateHpBar(ms);
        monsters.push_back(ms);
        // The fighter starts off its place and slides in over PREPARE_TIME. processPeriods waits
        // preareTime first, by default the same 3 seconds, so nobody acts during the entrance.
        f->transform().localPosition = place + away[k - 1];
        eng::tw::localMove(f->transform(), place, PREPARE_TIME).ease(eng::Ease::Linear);
    }
    stopRoutine(periodRoutine);
    periodRoutine = startRoutine(processPeriods());
}

// A pause skips the period's work but keeps the routine ticking. bRunning is tested again right
// after periodCall because that call can itself end the fight, and the routine then leaves without
// another wait.
eng::Routine MonsterArenaDialog::processPeriods() {
    co_await eng::Wait{preareTime};
    while (bRunning) {
        if (!bPaused) periodCall();
        if (!bRunning) co_return;
        co_await eng::Wait{periodCallInterval};
    }
}

// One step of the simulation: drop the dead, let the others regenerate and queue, then either end
// the fight or play one turn. The dead go first so that they neither regenerate nor count as
// survivors.
void MonsterArenaDialog::periodCall() {
    for (auto it = monsters.begin(); it != monsters.end();) {
        MonsterSprite* ms = it->get();
        if (ms && ms->getHp() > 0) {
            ++it;
            continue;
        }
        if (ms) {
            MyUtils::log("<color=red>##### has found dead monster: " + ms->getName() + "</color>");
            eng::destroy(&ms->gameObject());
        }
        it = monsters.erase(it);
    }
    for (auto& ref : monsters) {
        MonsterSprite* ms = ref.get();
        if (!ms || !ms->isActionable(false, false)) continue;
        Monster& d = *ms->dataobj;
        d.ap = std::min(d.ap + d.regenAp, MAX_AP);
        d.mp = std::min(d.mp + 1, d.maxMp);
        // Points above the threshold are lost when the turn is queued. With a regenAp of 7 the
        // fighter reaches 35 in the fifth period, joins the queue and starts again from 0.
        if (d.ap >= PERFORM_ACTION_REQ_AP) {
            waitingList.push_back(ms);
            d.ap = 0;
        }
    }
    if (monsters.size() < 2) {
        stopPeriodCall();
        return;
    }
    // A single turn is played per period, so fighters that become ready together act one after
    // another, half a second apart at the default interval.
    processActions();
}

// The first in the queue is removed before it is checked, so a fighter that has died or can't act
// loses its turn, with its action points already spent, and doesn't block those behind it.
void MonsterArenaDialog::processActions() {
    if (waitingList.empty()) return;
    eng::Ref<MonsterSprite> first = waitingList.front();
    waitingList.erase(waitingList.begin());
    MonsterSprite* ms = first.get();
    if (!ms) {
        MyUtils::logWarning("ms is not valid!");
        return;
    }
    const bool bActionable = ms->isActionable(false, false);
    MyUtils::log("[" + ms->getName() + "] >>> process actions, isActionable? " + (bActionable ? "True" : "False"));
    if (!bActionable) return;
    std::vector<MonsterSprite*> targets;
    for (auto& ref : monsters)
        if (MonsterSprite* o = ref.get(); o && o != ms && o->isAttackable()) targets.push_back(o);
    MonsterSprite* target = targets.empty() ? nullptr : targets[size_t(MyUtils::randomInt(int(targets.size())))];
    // A smart fighter gets its turn even without a target, since healing needs none; a plain one
    // then does nothing.
    if (ms->isSmart()) processSmartAI(ms, target);
    else if (target) processAttack(ms, target);
}

// Tries a heal when in danger, then a fireball, then the plain attack, and returns after the first
// that applies. A spell needs and takes twice its actual cost: one costing 8 takes 16 mana.
void MonsterArenaDialog::processSmartAI(MonsterSprite* ms, MonsterSprite* target) {
    Monster& d = *ms->dataobj;
    MyUtils::log("[" + ms->getName() + "] hp/mp/ap: " + std::to_string(d.hp) + " / " + std::to_string(d.mp) + " / " +
                 std::to_string(d.ap));
    const MagicPtr heal = d.getMagic(MagicType::Heal);
    if (ms->isDangerous() && MyUtils::chance(70) && heal && d.mp >= MANA_COST_FACTOR * heal->getActualCost()) {
        d.mp -= MANA_COST_FACTOR * heal->getActualCost();
        playHealAnim(ms);
        // The effect comes 0.3 seconds later, when the fighter or the dialog may be gone. The
        // callback therefore holds references and tests them, while the mana is already taken at
        // the cast.
        eng::Ref<MonsterSprite> self = ms;
        eng::Ref<MonsterArenaDialog> dlg(this);
        MyUtils::delayProcess(0.3f, [self, dlg, heal] {
            MonsterSprite* s = self.get();
            if (!s || !dlg) return;
            const int pts = MagicPerformer::decideEffectPts(heal.get(), s);
            s->increaseHp(pts);
            dlg->updateHpBar(s);
            dlg->showFlyingNumber(pts, s);
        });
        return;
    }
    if (!target) return;
    const MagicPtr fireball = d.getMagic(MagicType::Fireball);
    if (fireball && d.mp >= MANA_COST_FACTOR * fireball->getActualCost()) {
        d.mp -= MANA_COST_FACTOR * fireball->getActualCost();
        playFireballAnim(ms, target);
        eng::Ref<MonsterSprite> self = ms, victim = target;
        eng::Ref<MonsterArenaDialog> dlg(this);
        MyUtils::delayProcess(0.2f, [self, victim, dlg, fireball] {
            MonsterSprite* s = self.get();
            MonsterSprite* t = victim.get();
            if (!s || !t || !dlg) return;
            // The strength is worked out when the hit lands, not when the spell is cast.
            const int pts = MagicPerformer::decideEffectPts(fireball.get(), s);
            if (t->dataobj) t->dataobj->decreaseHp(pts);
            dlg->updateHpBar(t);
            dlg->showFlyingNumber(-pts, t);
            dlg->checkDead(t);
        });
        return;
    }
    processAttack(ms, target);
}

void MonsterArenaDialog::processAttack(MonsterSprite* ms, MonsterSprite* target) {
    if (!ms || !target) return;
    int damage = ms->decideActualDamage(1.0f, nullptr);
    // The chance counts in thousandths, so a value of 50 means one hit in twenty; a critical hit
    // triples the damage.
    if (MyUtils::randomInt(1000) < ms->getActualCriticalChance(nullptr)) damage *= 3;
    // The element factor applies after the critical hit, and the result is at least 1. A critical
    // 7 becomes 21, and a factor of 0.5 makes it 10.5, rounded to 10.
    damage = std::max(1, roundHalfEven(ms->compareElement(target) * float(damage)));
    eng::Transform& t = ms->gameObject().transform();
    // Taken before the run starts, because the callback needs the starting point once the
    // transform has moved.
    const eng::Vec3 back = t.position();
    eng::Ref<MonsterSprite> self = ms, victim = target;
    eng::Ref<MonsterArenaDialog> dlg(this);
    eng::tw::move(t, target->gameObject().transform().position(), 0.2).ease(eng::Ease::Linear).onComplete([=] {
        MonsterSprite* v = victim.get();
        if (v && dlg) {
            eng::tw::shake(v->gameObject().transform(), 0.2, {15, 0, 0}, 10, 0, false, true);
            MyUtils::flash(MyUtils::getChild(&v->gameObject(), "Picture"), 0.1f);
            SoundManager::playAttack();
            if (v->dataobj) v->dataobj->decreaseHp(damage);
            dlg->updateHpBar(v);
            dlg->showFlyingNumber(-damage, v);
            dlg->checkDead(v);
        }
        // Outside the victim's check, so the attacker walks back even when its target vanished on
        // the way.
        if (MonsterSprite* s = self.get()) eng::tw::move(s->gameObject().transform(), back, 0.2).ease(eng::Ease::Linear);
    });
}

void MonsterArenaDialog::checkDead(MonsterSprite* ms) {
    if (!ms || ms->getHp() > 0) return;
    MyUtils::log("##### " + ms->getName() + " is dead!");
    // Leaves the list at once, so it can't be chosen as a target or counted as a survivor, while
    // its object stays another second for the fade.
    std::erase(monsters, eng::Ref<MonsterSprite>(ms));
    ms->playDeathSFX();
    for (const char* part : {"Picture", "Shadow", "HP Bar"}) fadeOut(MyUtils::getChild(&ms->gameObject(), part), 1.0);
    eng::destroy(&ms->gameObject(), 1.0);
}

// finish sets bSettling before bRunning falls, so doStart stays refused without a gap between
// fight and payout. Called from periodCall, this runs inside the very routine it stops.
void MonsterArenaDialog::stopPeriodCall() {
    stopRoutine(periodRoutine);
    if (!bRunning) return;
    finish();
    bRunning = false;
}

void MonsterArenaDialog::finish() {
    if (monsters.size() != 1 || !monsters.front()) {
        MyUtils::logWarning("incorrect result! count: " + std::to_string(monsters.size()));
        return;
    }
    // A copy of the references, kept for resetStep, which removes the survivor's object after the
    // payout.
    std::vector<eng::Ref<MonsterSprite>> fighters = monsters;
    resetMonsters();
    // Read from the sprite, not from the list, which already holds the next four monsters by now.
    const int k = monsters.front()->custValue;
    const int s = betDic.contains(k) ? betDic[k] : 0;
    // No stake is taken from here until the reset after the count or the wait.
    bSettling = true;
    eng::Ref<MonsterArenaDialog> self(this);
    // Shared by both outcomes: a loss runs it after RESET_DELAY, a win hands it to addWinnings. It
    // does nothing if the dialog is gone by then.
    auto resetStep = [self, fighters] {
        if (!self) return;
        self->afterSettle();
        for (const auto& f : fighters)
            if (MonsterSprite* ms = f.get()) eng::destroy(&ms->gameObject(), 1.0);
    };
    if (s <= 0) {
        SoundManager::play("negative_effect_sound");
        MyUtils::delayProcess(RESET_DELAY, resetStep);
    } else {
        // The payout includes the stake: 20 on the survivor returns 60. Statistics and quest
        // progress below count this full amount, not the gain of 40.
        const int win = roundHalfEven(float(s) * WIN_ODDS);
        addWinnings(win, resetStep);
        SoundManager::play("positive_effect_sound");
        if (GameData* gd = GameData::Instance) {
            gd->increaseStatisticsData(Const::StatisticsType::EARNED_MONEY_BY_MONSTER_ARENA, win);
            gd->incrGuildQuestProgress(QuestType::WinMonsterArena, win);
        }
    }
    // Reached after a loss as well as a win, and after the call to addWinnings, so GameData takes
    // the pot as it stands at that point.
    if (GameData* gd = GameData::Instance) gd->gambleMoney = gambleMoney;
}

// reset clears bSettling, which opens the arena for the next round.
void MonsterArenaDialog::afterSettle() {
    refreshTransferButton();
    setCloseShown(true);
    reset();
}

void MonsterArenaDialog::updateHpBar(MonsterSprite* ms) {
    if (!ms) return;
    eng::GameObject* bar = MyUtils::getChild(&ms->gameObject(), "HP Bar");
    eng::UiRect* rt = bar ? eng::uiRectOf(*bar) : nullptr;
    if (!rt) return;
    const int maxHp = ms->getMaxHp();
    // The clamp keeps the bar between empty and HP_BAR_WIDTH, and a maximum of 0 gives an empty
    // bar instead of a division by zero. 45 of 60 points make it 75 wide.
    const float ratio = maxHp > 0 ? std::clamp(float(ms->getHp()) / float(maxHp), 0.0f, 1.0f) : 0.0f;
    rt->setSizeKeepPivot({HP_BAR_WIDTH * ratio, rt->size().y});
    bar->setActive(true);
}

void MonsterArenaDialog::showFlyingNumber(int n, MonsterSprite* ms) {
    if (!ms) return;
    BaseScene* s = scene ? dynamic_cast<BaseScene*>(scene.get()) : nullptr;
    eng::Transform* canvas = s ? s->UICanvas.get() : nullptr;
    // Only the plus has to be added, as to_string writes the minus itself; zero shows as a green
    // +0.
    const std::string text = (n >= 0 ? "+" : "") + std::to_string(n);
    const eng::Vec3 pos = centreOf(ms) + eng::Vec3{0, 50, 0};
    FlyingText::createInstanceWithText(text, pos, 20, n >= 0 ? MyColor::green : MyColor::red, 20, 1.0f, canvas, false,
                                       true);
}

void MonsterArenaDialog::playHealAnim(MonsterSprite* ms) {
    MyUtils::log("play heal animation");
    SoundManager::play("magic/heal_sound");
    if (!healAnimTemplate || !displayPanel) return;
    eng::GameObject* anim = eng::instantiate(*healAnimTemplate, &displayPanel->transform());
    anim->setName("Heal Anim");
    anim->setActive(true);
    const eng::Vec3 c = centreOf(ms);
    const float h = sizeOf(anim).y;
    const float bottom = c.y - sizeOf(&ms->gameObject()).y / 2;
    // Aligns the effect with the fighter's feet, whatever the two heights. With a centre at 200, a
    // fighter 80 high and an effect 120 high, the bottom is 160 and the effect goes to 160 + 60 -
    // 10 = 210.
    anim->transform().setPosition({c.x, bottom + h / 2 - 10, 0});
}

void MonsterArenaDialog::playFireballAnim(MonsterSprite* ms, MonsterSprite* target) {
    MyUtils::log("play fireball animation");
    SoundManager::play("magic/fireball_sound");
    if (!fireballTemplate || !displayPanel) return;
    eng::GameObject* ball = eng::instantiate(*fireballTemplate, &displayPanel->transform());
    ball->setName("Fireball");
    ball->setActive(true);
    const eng::Vec3 from = centreOf(ms);
    // Scattered by up to 20 units each way around the target's centre; the explosion reuses this
    // point, so it appears where the ball ends.
    const eng::Vec3 to = centreOf(target) + eng::Vec3{MyUtils::randomWithin(-20, 20), MyUtils::randomWithin(-20, 20), 0};
    ball->transform().setPosition(from);
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    // A constant speed of 1200 units a second: 600 units take 0.5 seconds, 240 take 0.2.
    const float dur = distance / 600.0f * 0.5f;
    MyUtils::log("##### target: " + target->getName() + ", distance: " + MyUtils::toText(distance) +
                 ", dur: " + MyUtils::toText(dur));
    // Turns the ball along its path, in degrees: a target straight above gives 90, one to the
    // right 0.
    ball->transform().localRotationZ = std::atan2(dy, dx) * 180.0f / 3.14159265f;
    eng::tw::move(ball->transform(), to, dur).ease(eng::Ease::Linear);
    eng::Ref<eng::GameObject> ballRef = ball;
    eng::Ref<MonsterArenaDialog> dlg(this);
    // The delay equals the flight time, so the explosion replaces the ball on arrival. The ball is
    // held by reference because it may have been destroyed before then.
    MyUtils::delayProcess(dur, [ballRef, dlg, to] {
        if (dlg && dlg->fireballExplosion && dlg->displayPanel) {
            eng::GameObject* ex = eng::instantiate(*dlg->fireballExplosion, &dlg->displayPanel->transform());
            ex->setActive(true);
            ex->transform().setPosition(to);
            eng::destroy(ex, 0.3);
        }
        SoundManager::play("explosion_sound");
        if (eng::GameObject* b = ballRef.get()) {
            fadeOut(b, 0.1);
            eng::destroy(b, 0.1);
        }
    });
}

void MonsterArenaDialog::showMonsterInfo(eng::GameObject* btnObj) {
    CityScene* city = CityScene::Instance;
    if (!btnObj || !city) return;
    MonsterSprite* ms = btnObj->get<MonsterSprite>();
    // A fighter's info button is its Picture child, so the sprite is looked for on the parent too.
    // A bet block has none and falls through to the lookup by number, where 0 or a number beyond
    // the list shows nothing.
    if (!ms && btnObj->parent()) ms = btnObj->parent()->get<MonsterSprite>();
    if (ms) {
        city->showMonsterInfo(ms, nullptr);
        return;
    }
    const MyButton* mb = btnObj->get<MyButton>();
    const int idx = mb ? mb->targetMethodParam : 0;
    if (dataList && idx >= 1 && size_t(idx) <= dataList->size()) city->showMonsterInfoByData((*dataList)[size_t(idx - 1)].get());
}

// The index can't tell the two kinds of button apart, since fighter 2 and bet block 2 carry the
// same number; the selected object can.
void MonsterArenaDialog::doShowMonsterInfo(int index) {
    (void)index;
    showMonsterInfo(MyUtils::getSelectedGUI());
}

// Refused while a fight runs, so the dialog can't be left before finish has settled the stakes.
void MonsterArenaDialog::doClose() {
    if (bRunning) return;
    stopRoutine(periodRoutine);
    MyDialog::doClose();
    refreshCityStatusBar();
}
