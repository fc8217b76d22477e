// What a monster does when no player commands it (the enemy side, the auto battle, a monster
// under Chaos or Hate): self-help when in danger, a skill, a magic of the kind that fits the
// board, an attack, or its owner's preferences; and where it walks before acting. It only
// chooses: the action routine carries the choice out.
#include <algorithm>
#include <array>
#include <optional>

#include "engine/platform/log.hpp"
#include "game/battle/BattleScene.hpp"
#include "game/combat/MonsterSprite.hpp"
#include "game/model/Effect.hpp"
#include "game/model/Magic.hpp"
#include "game/model/Monster.hpp"
#include "game/model/MonsterPref.hpp"
#include "game/model/Skill.hpp"
#include "game/model/Talent.hpp"
#include "game/util/MyUtilsLog.hpp"
#include "game/util/MyUtilsRandom.hpp"

namespace {
// Shared by the magic choice and the walk: a caster that can pay for a magic stops walking once a
// hostile is within 4, the same radius processMagicAI searches for targets. Changing one use
// without the other would let casters halt where they find nobody to cast at.
constexpr int SEARCH_RADIUS = 4;
constexpr int DANGER_CHANCE = 70;

bool endangered(const MonsterSprite* ms) { return ms->isVisible() && ms->isDangerous(); }

// The first of the types the monster knows, or none.
template <size_t N>
MagicPtr firstKnown(const Monster& m, const std::array<MagicType, N>& types) {
    // The order of the array is the order of preference, and being known is the only test. A known
    // magic that cannot be cast right now still ends the search, so callers check isAbleToPerform
    // on the result themselves.
    for (MagicType t : types)
        if (MagicPtr mg = m.getMagic(t)) return mg;
    return nullptr;
}

// The index a draw of [0, 100) lands on: the first whose running sum of chances exceeds it; -1
// when none does.
int drawIndex(const std::vector<int>& chances) {
    // With chances {30, 20, 50} and a draw of 35 the sums run 30, 50, and index 1 is returned. An
    // entry of 0 can never be hit, since it leaves the sum where the previous entry failed.
    // Chances adding up to less than 100 leave a remainder that gives -1: {30, 20} does so for
    // draws from 50 to 99. Entries after the sum has reached 100 are out of reach.
    const int r = MyUtils::randomInt(100);
    int sum = 0;
    for (size_t i = 0; i < chances.size(); ++i) {
        sum += chances[i];
        if (sum > r) return int(i);
    }
    return -1;
}

// The effect a magic puts on its target; a monster already carrying it is not chosen again.
Effect::Type effectOf(MagicType t) {
    using M = MagicType;
    using E = Effect::Type;
    // Every buff that the Positive branch of processMagicAI may draw needs its case here. With
    // Unknown, firstLacking would no longer test for the effect the magic gives, and a monster
    // already carrying it could be chosen again.
    switch (t) {
        case M::Attack_Up: return E::Attack_Up;
        case M::Stone_Skin: return E::Armor_Up;
        case M::Haste: return E::Speed_Up;
        case M::Magic_Protection: return E::Magic_Protection;
        case M::Curse: return E::Attack_Down;
        case M::Weaken: return E::Armor_Down;
        case M::Slow: return E::Speed_Down;
        case M::Confusion: return E::Confusion;
        case M::Paralyze: return E::Paralyzed;
        case M::Chaos: return E::Chaos;
        default: return E::Unknown;
    }
}

// What Monster::getAvailableMagicList lists for the kind, kept to the types given: only those are
// copied out.
std::vector<MagicPtr> availableOf(const Monster& m, MagicKind kind, std::initializer_list<MagicType> types) {
    std::vector<MagicPtr> out;
    for (const MagicPtr& mg : m.magics)
        if (mg && std::find(types.begin(), types.end(), mg->type) != types.end() && magicKindOf(mg->type) == kind &&
            mg->isAbleToPerform(false))
            out.push_back(mg);
    return out;
}

// What MonsterSprite::isPossibleCastMagic answers for each kind, from one pass over the magics:
// the general choice asks it for several kinds in a row and spends no MP in between.
class CastableKinds {
public:
    explicit CastableKinds(const MonsterSprite& ms) {
        const Monster* m = ms.dataobj.get();
        // Leaving here keeps mp_ at -1, below every entry of cheapest_, so each kind is answered
        // with false. A true answer therefore also proves that the actor has a dataobj, which
        // processGeneralAI relies on.
        if (!m || m->magics.empty() || ms.isSilent()) return;
        mp_ = m->mp;
        for (const MagicPtr& mg : m->magics) {
            if (!mg) continue;
            const int c = mg->getActualCost();
            cheapest_[0] = std::min(cheapest_[0], c);
            // Each magic counts twice: for the entry of its own kind and for entry 0, which holds
            // the cheapest of all. With 12 MP, a Destructive magic at 10 and a Negative one at 15,
            // the answers are true for Destructive and Unknown, false for Negative and Positive.
            const int k = int(mg->kind());
            if (k > 0 && k < int(cheapest_.size())) cheapest_[size_t(k)] = std::min(cheapest_[size_t(k)], c);
        }
    }
    bool operator()(MagicKind kind) const {
        const int k = int(kind);
        return k >= 0 && k < int(cheapest_.size()) && cheapest_[size_t(k)] <= mp_;
    }

private:
    // Index 0 (Unknown) stands for every kind; no magic leaves 999, above any MP here.
    std::array<int, 4> cheapest_{999, 999, 999, 999};
    int mp_ = -1;
};

// The list is taken by value so that the shuffle leaves the caller's order alone. Shuffling first
// makes the pick random among those without the effect; null means that all of them carry it or
// the list is empty.
MonsterSprite* firstLacking(std::vector<MonsterSprite*> list, Effect::Type type) {
    MyUtils::shuffle(list);
    for (MonsterSprite* ms : list)
        if (!ms->hasEffect(type)) return ms;
    return nullptr;
}
}  // namespace

// ---- entry

void MonsterSprite::processAI() {
    // Chaos and Hate come before the owner's preferences, so a player's monster under either of
    // them ignores its own settings for the turn.
    if (isChaos() || isHate()) processOffensiveAI();
    // A player's monster without preferences takes the preference choice, which names the fault.
    else if (!bEnemy && (!dataobj || !dataobj->pref || dataobj->pref->bCustomize)) processAIByPref();
    else processGeneralAI();
    // The choices above do not compare AP with the cost of the action, so this is the one place
    // that does. An action that costs too much, or an actor without a record, ends as Rest.
    if (!dataobj || dataobj->ap < getActionReqAp(action)) action = Action::Rest;
}

void MonsterSprite::processOffensiveAI() {
    if (isSmart() && processMagicAI(MagicKind::Destructive)) return;
    processAttackAI();
}

void MonsterSprite::processGeneralAI() {
    if (processDangerousAI()) return;
    // Filled only when the magic branch is reached, so a monster that is not smart or that drew
    // the skill never pays for the pass over its magics. Both uses of *castable lie inside that
    // branch, after emplace.
    std::optional<CastableKinds> castable;
    // Draws 0 to 29 try a skill, the rest a magic, never both by this route. A skill that is
    // refused leaves action at Unknown, and the last line of the method then falls back to the
    // offensive choice.
    if (MyUtils::randomInt(100) < GENERAL_PROCESS_SKILL_CHANCE) {
        processSkillAI();
    } else if (isSmart() && castable.emplace(*this)(MagicKind::Unknown)) {
        // Healing goes ahead of the random order when the actor or a friend within the radius is
        // in danger. If the Positive choice finds nothing to cast, the draw below still takes
        // place. dataobj needs no check here, because castable has just answered true.
        if (BattleScene* b = bs.get(); b && dataobj->hasHealingMagic()) {
            std::vector<MonsterSprite*> group = b->getFriendsWithin(this, SEARCH_RADIUS, nullptr);
            group.push_back(this);
            if (std::any_of(group.begin(), group.end(), endangered) && processMagicAI(MagicKind::Positive)) return;
        }
        using K = MagicKind;
        // 70 in 100 draws start with Destructive, 15 with Positive and 15 with Negative. Each
        // order holds all three kinds, so a kind that is unaffordable or finds no target passes
        // the turn to the next: a draw of 75 tries Positive, Negative, then Destructive.
        const int r = MyUtils::randomInt(100);
        const std::array<K, 3> order = r < 70   ? std::array<K, 3>{K::Destructive, K::Positive, K::Negative}
                                       : r < 85 ? std::array<K, 3>{K::Positive, K::Negative, K::Destructive}
                                                : std::array<K, 3>{K::Negative, K::Destructive, K::Positive};
        for (K k : order)
            if ((*castable)(k) && processMagicAI(k)) break;
        if (eng::Log::infoEnabled())
            log("[processMagicAI] >>> magic: " + (selectedMagic ? selectedMagic->ToString() : std::string()));
    }
    // Unknown is read as "nothing chosen yet". Choices that fail must therefore leave action
    // alone, or the monster would miss its fallback to an attack.
    if (action == Action::Unknown) processOffensiveAI();
}

// ---- the single choices

bool MonsterSprite::processDangerousAI() {
    if (!isVisible() || !endangered(this) || !MyUtils::chance(DANGER_CHANCE)) return false;
    if (isSmart()) {
        // Only the first known of the three is considered. A monster that knows Heal but cannot
        // cast it goes on to the skills below, even if it also knows Rejuvenation.
        MagicPtr heal = firstKnown(*dataobj, std::array{MagicType::Heal, MagicType::Rejuvenation, MagicType::Mass_Heal});
        if (heal && heal->isAbleToPerform(true)) {
            action = Action::Magic;
            selectedMagic = heal;
            targetObj = MonsterSpriteRef(this);
            MyUtils::logPurple("in dangerous!! cast healing magic! " + heal->ToString());
            return true;
        }
    }
    SkillPtr skill;
    // The assignment inside the condition is intended: the loop stops at the first known skill,
    // and skill is null when none of the three is known.
    for (SkillType t : {SkillType::Body_Mending, SkillType::Devour, SkillType::Eat_Corpse})
        if ((skill = dataobj->getSkill(t))) break;
    if (!skill || !skill->isAbleToPerform(true)) return false;
    BattleScene* b = bs.get();
    if (b && b->isFightingBoss() && !skill->isAbleToAffectBoss()) return false;
    action = Action::Skill;
    selectedSkill = skill;
    return true;
}

bool MonsterSprite::processSkillAI() {
    SkillPtr skill = dataobj ? dataobj->getRandomAvailableSkill(false) : nullptr;
    if (!skill || !skill->isAbleToPerform(true)) return false;
    // A target set earlier can veto the skill, while no target lets it pass. isMonster has to be
    // asked before the cast, since targetObj may also hold a tomb or an obstacle.
    BattlefieldObject* t = targetObj.get();
    if (t && t->isMonster() && !skill->isAbleToAffectTarget(static_cast<MonsterSprite*>(t))) return false;
    BattleScene* b = bs.get();
    if (b && b->isFightingBoss() && !skill->isAbleToAffectBoss()) return false;
    // Nothing gained by renewing an effect the skill has already given its caster.
    if ((skill->type == SkillType::Devour && hasEffect(Effect::Type::Revive)) ||
        (skill->type == SkillType::Body_Mending && hasEffect(Effect::Type::Body_Mending)) ||
        (skill->type == SkillType::Berserk && hasEffect(Effect::Type::Attack_Up)))
        return false;
    action = Action::Skill;
    selectedSkill = skill;
    return true;
}

bool MonsterSprite::processMagicAI(MagicKind magicKind) {
    BattleScene* b = bs.get();
    if (!b || !dataobj || isSilent()) return false;
    // The last check of every candidate: castable, able to affect the target and, in a boss
    // fight, the boss.
    auto finalCheck = [&](const MagicPtr& m) {
        if (!m || !m->isAbleToPerform(false)) return false;
        BattlefieldObject* t = targetObj.get();
        if (t && t->isMonster() && !m->isAbleToAffectTarget(static_cast<MonsterSprite*>(t))) return false;
        if (b->isFightingBoss() && !m->isAbleToAffectBoss()) return false;
        // action and selectedMagic are written only once every check has passed, so a false result
        // leaves both as they were and the caller can try another kind. The check reads targetObj,
        // which is why the branches below set their target before calling it.
        action = Action::Magic;
        selectedMagic = m;
        return true;
    };
    const Monster& me = *dataobj;
    switch (magicKind) {
        case MagicKind::Positive: {
            std::vector<MonsterSprite*> group = b->getFriendsWithin(this, SEARCH_RADIUS, nullptr);
            group.push_back(this);
            std::vector<MonsterSprite*> danger;
            std::copy_if(group.begin(), group.end(), std::back_inserter(danger), endangered);
            MagicPtr candidate;
            // The actor counts among those in danger, so Mass_Heal needs three, for example itself
            // and two friends. With one or two, or when it is not castable, a single target is
            // drawn from those in danger instead.
            if (MagicPtr mass = me.getMagic(MagicType::Mass_Heal);
                danger.size() > 2 && mass && mass->isAbleToPerform(false)) {
                return finalCheck(mass);
            }
            if (!danger.empty()) {
                targetObj = MonsterSpriteRef(MyUtils::randomElement(danger));
                candidate = firstKnown(me, std::array{MagicType::Heal, MagicType::Rejuvenation, MagicType::Magic_Shield});
            }
            // A healing magic that is missing or not castable does not end the branch: it goes on
            // to the buffs, which may reach any friend in the group and not just those in danger.
            if (candidate && candidate->isAbleToPerform(false)) return finalCheck(candidate);
            const std::vector<MagicPtr> buffs =
                availableOf(me, MagicKind::Positive,
                            {MagicType::Stone_Skin, MagicType::Haste, MagicType::Attack_Up, MagicType::Magic_Protection});
            if (buffs.empty()) return false;
            MagicPtr buff = MyUtils::randomElement(buffs);
            // The buff is drawn before its target. If Haste is drawn and the whole group already
            // has Speed_Up, the branch gives up without trying another buff, and the general
            // choice moves on to the next kind.
            MonsterSprite* t = firstLacking(group, effectOf(buff->type));
            if (!t) return false;
            targetObj = MonsterSpriteRef(t);
            return finalCheck(buff);
        }
        case MagicKind::Destructive: {
            const std::vector<MonsterSprite*> targets = b->getAttackableHostileTargetsWithin(this, SEARCH_RADIUS, nullptr);
            if (targets.empty()) return false;
            MagicPtr area;
            using M = MagicType;
            // The more targets, the wider the choice: four or more allow Arrow_Rain, three start
            // at Chain_Lightning, two leave only Icicle, and a lone target gets no area magic.
            // Without a castable one the single-target magics below are tried.
            if (targets.size() >= 4) area = firstKnown(me, std::array{M::Arrow_Rain, M::Chain_Lightning, M::Icicle});
            else if (targets.size() == 3) area = firstKnown(me, std::array{M::Chain_Lightning, M::Icicle});
            else if (targets.size() == 2) area = me.getMagic(M::Icicle);
            if (area && area->isAbleToPerform(false)) return finalCheck(area);
            const std::vector<MagicPtr> single =
                availableOf(me, MagicKind::Destructive, {M::Fireball, M::Toxic_Cloud, M::Devour_Soul});
            if (single.empty()) return false;
            MagicPtr m = MyUtils::randomElement(single);
            MonsterSprite* hated = isHate() ? getHateMonster() : nullptr;
            // The range belongs to the magic just drawn, so the magic must be picked before the
            // target. At distance 4 with a range of 3 the hated monster is passed over and a
            // random target is taken.
            const bool hatedInRange = hated && getDistanceBetween(hated) <= m->range;
            targetObj = MonsterSpriteRef(hatedInRange ? hated : MyUtils::randomElement(targets));
            return finalCheck(m);
        }
        case MagicKind::Negative: {
            const std::vector<MonsterSprite*> targets = b->getAttackableHostileTargetsWithin(this, SEARCH_RADIUS, nullptr);
            if (targets.empty()) return false;
            const std::vector<MagicPtr> list = me.getAvailableMagicList(MagicKind::Negative);
            if (list.empty()) return false;
            MagicPtr m = MyUtils::randomElement(list);
            MonsterSprite* t = firstLacking(targets, effectOf(m->type));
            if (!t) return false;
            targetObj = MonsterSpriteRef(t);
            return finalCheck(m);
        }
        default: return false;
    }
}

void MonsterSprite::processAttackAI() {
    BattleScene* b = bs.get();
    if (!b) {
        if (action == Action::Unknown) action = Action::Rest;
        return;
    }
    // Each step runs only if the one before found nothing: the hated monster when it stands beside
    // the actor, then the two board queries for hostiles, then tombs, then obstacles. The chain
    // counts on randomElement giving null for an empty list.
    MonsterSprite* target = nullptr;
    if (isHate())
        if (MonsterSprite* hated = getHateMonster(); hated && isNearby(hated)) target = hated;
    if (!target) target = b->getAllyNearbyAttackableHostileTarget(this, nullptr);
    if (!target) target = b->getRandomNearbyAttackableHostileTarget(this, nullptr);
    BattlefieldObject* found = target;
    if (!found) found = MyUtils::randomElement(b->getNearbyTombs(this, 0));
    if (!found) found = MyUtils::randomElement(b->getNearbyObstacles(this));
    if (found) {
        targetObj = eng::Ref<BattlefieldObject>(found);
        // A found target overrides whatever action was set, whereas finding none turns only
        // Unknown into Rest and keeps an earlier choice.
        action = Action::Attack;
    } else if (action == Action::Unknown) {
        action = Action::Rest;
    }
}

void MonsterSprite::processDefensiveAI() { action = Action::Defend; }

// ---- the owner's preferences

void MonsterSprite::processAIByPref() {
    MonsterPref* pref = dataobj ? dataobj->pref.get() : nullptr;
    if (!pref) {
        logWarning("monster's pref is null!");
        return;
    }
    if (pref->bUseTalent && isAbleToPerformTalent()) {
        // These two strike the caster's target: without a hostile beside it the full meter would
        // be emptied for nothing, so the talent waits and the draw decides.
        const TalentType t = dataobj->talent->type;
        if (t != TalentType::Frenzy_Attack && t != TalentType::Heavy_Strike) {
            action = Action::Talent;
            return;
        }
        BattleScene* b = bs.get();
        if (MonsterSprite* foe = b ? b->getRandomNearbyAttackableHostileTarget(this, nullptr) : nullptr) {
            targetObj = MonsterSpriteRef(foe);
            action = Action::Talent;
            return;
        }
    }
    // The position in actionChanceList is compared with the numeric values of MonsterPref::Action,
    // so the list has to keep the order of that enum. A draw past the sum of the chances gives -1
    // and counts as an attack: with a sum of 90, draws 90 to 99 do so.
    switch (drawIndex(pref->actionChanceList)) {
        case int(MonsterPref::Action::Attack): processAttackAI(); break;
        case int(MonsterPref::Action::Defend): action = Action::Defend; break;
        case int(MonsterPref::Action::Skill): processSkillAIByPref(); break;
        case int(MonsterPref::Action::Magic): processMagicAIByPref(); break;
        case -1: processAttackAI(); break;
        default: break;
    }
}

bool MonsterSprite::processSkillAIByPref() {
    MonsterPref* pref = dataobj ? dataobj->pref.get() : nullptr;
    if (!pref) return false;
    const int i = drawIndex(pref->skillChanceList);
    if (i < 0) return false;
    // The chances follow the active skills, not the whole list with its passive ones.
    const std::vector<SkillPtr> active = dataobj->getActiveSkills();
    // The chance list is stored apart from the skills and may be longer than the active ones, so
    // the index is checked before use. The cast is sound because negative values have already
    // returned.
    if (size_t(i) >= active.size()) {
        logWarning("index exceeds skill list");
        return false;
    }
    const SkillPtr& skill = active[size_t(i)];
    if (!skill || !skill->isAbleToPerform(true)) return false;
    action = Action::Skill;
    selectedSkill = skill;
    return true;
}

bool MonsterSprite::processMagicAIByPref() {
    MonsterPref* pref = dataobj ? dataobj->pref.get() : nullptr;
    if (!pref || isSilent()) return false;
    const int i = drawIndex(pref->magicChanceList);
    if (i < 0) return false;
    // Unlike the skill chances, these follow the whole magics list, so entry i of magicChanceList
    // belongs to magics[i], and reordering one without the other would shift the owner's
    // preferences.
    if (size_t(i) >= dataobj->magics.size()) {
        logWarning("index exceeds magic list");
        return false;
    }
    const MagicPtr& magic = dataobj->magics[size_t(i)];
    if (!magic || !magic->isAbleToPerform(true)) return false;
    action = Action::Magic;
    selectedMagic = magic;
    return true;
}

// ---- the walk before acting

float MonsterSprite::processMoveAI() {
    BattleScene* b = bs.get();
    if (!b) return 0;
    MyGrid* dest = nullptr;
    // Hate outranks the caster's wish for distance: beside its target the actor stays put. If no
    // cell near the target is found within 12 steps, dest stays null and the ordinary search below
    // takes over.
    if (MonsterSprite* hated = isHate() ? getHateMonster() : nullptr) {
        if (isNearby(hated)) return 0;
        dest = b->getClosestGridNearbyTarget(this, hated, MOVE_AI_SEARCH_MAX_STEPS_HATE);
    }
    // Whether a hostile stands beside it, asked once: the searches below move nobody.
    std::optional<bool> nearEnemy;
    auto nearbyEnemy = [&] {
        if (!nearEnemy) nearEnemy = isNearbyEnemy();
        return *nearEnemy;
    };
    if (!dest && isSmart() && isPossibleCastMagic(MagicKind::Unknown)) {
        // A caster keeps its distance: it steps back from a neighbour and holds near a hostile.
        if (nearbyEnemy()) {
            // An epic caster, or one with nowhere to retreat to, keeps dest null. The next block
            // then sees the neighbour and returns 0, so it stays and fights where it is.
            if (!isEpic()) dest = b->getFurtherMovableGrid(this);
        } else if (b->anyHostileTargetWithin(this, SEARCH_RADIUS)) {
            return 0;
        }
    }
    if (!dest) {
        if (nearbyEnemy()) return 0;
        dest = b->getClosestGridForAttack(this, MOVE_AI_SEARCH_MAX_STEPS);
    }
    // Later searches run only when the earlier ones gave no cell, from one limited to 8 steps to
    // two without a step limit from here.
    if (!dest) dest = b->getClosestMovableGridNearHostileTarget(this);
    if (!dest) dest = b->getFrontestMovableGrid(this);
    if (!dest) {
        logWarning("there is no destination!");
        return 0;
    }
    // The caller waits for the cells actually walked: 3 cells at 0.2 s each give 0.6. When
    // moveToGrid refuses the walk it returns 0, and so does this.
    return float(moveToGrid(dest)) * MOVE_DURATION;
}
