#pragma once
// A small board for the spell and talent performers: a caster with its friends and foes on the
// battle scene, neutral so damage reads plainly, and a recorder of what lands on whom at which game
// time (HP changes and new status effects, frame by frame).
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/time/time.hpp"
#include "game/combat/MagicPerformer.hpp"
#include "game/combat/TalentPerformer.hpp"
#include "game/model/Effect.hpp"
#include "tests/game/battle/BattleTestSupport.hpp"

namespace battle_test {

struct Landing {
    double t;         // game seconds after the recording began
    std::string who;  // the actor's object name
    int hp = 0;       // HP change, or 0
    Effect::Type effect = Effect::Type::Unknown;  // a new effect, or Unknown
    int value = 0;    // the new effect's value1
    double real = 0;  // real seconds after the recording began
};

// Watches actors frame by frame while the game clock runs.
class Timeline {
public:
    std::vector<Landing> seen;

    void watch(MonsterSprite* ms) {
        actors_.emplace_back(ms);
        hp_.push_back(ms->getHp());
        effects_.push_back(ms->effectList);
    }
    void begin() {
        t0_ = eng::Time::time();
        r0_ = eng::Time::realtime();
    }
    // Notes what changed since the last look (call right after a cast, too).
    void look() {
        for (size_t i = 0; i < actors_.size(); ++i) {
            MonsterSprite* ms = actors_[i].get();
            if (!ms) continue;
            const double t = eng::Time::time() - t0_, rt = eng::Time::realtime() - r0_;
            if (ms->getHp() != hp_[i]) seen.push_back({t, ms->getObjectName(), ms->getHp() - hp_[i], {}, 0, rt});
            hp_[i] = ms->getHp();
            for (const auto& e : ms->effectList)
                if (std::find(effects_[i].begin(), effects_[i].end(), e) == effects_[i].end())
                    seen.push_back({t, ms->getObjectName(), 0, e->type, e->value1, rt});
            effects_[i] = ms->effectList;
        }
    }
    void run(eng::TestApp& app, double seconds) {
        const int frames = int(std::ceil(seconds / app.options().frameDt - 1e-9));
        for (int i = 0; i < frames; ++i) {
            app.step();
            look();
        }
    }
    // Steps until the game clock has run the seconds more (freezes make that longer in frames).
    void runGame(eng::TestApp& app, double seconds) {
        const double end = eng::Time::time() + seconds - 1e-9;
        for (int guard = 0; eng::Time::time() < end && guard < 100000; ++guard) {
            app.step();
            look();
        }
    }
    std::vector<Landing> of(const std::string& who) const {
        std::vector<Landing> out;
        for (const Landing& l : seen)
            if (l.who == who) out.push_back(l);
        return out;
    }

private:
    std::vector<MonsterSpriteRef> actors_;
    std::vector<int> hp_;
    std::vector<std::vector<std::shared_ptr<Effect>>> effects_;
    double t0_ = 0, r0_ = 0;
};

// The caster on (2, 2), a friend below it and a foe two cells to its right, all neutral with 100
// of 100 HP (the friend at 50) and intelligence 32, whose 0.6th power is 8.
struct SpellBoard {
    BattleFixture f;
    MonsterSprite* caster = nullptr;
    MonsterSprite* mate = nullptr;
    MonsterSprite* foe = nullptr;
    Timeline line;

    explicit SpellBoard(double frameDt = 0.01) : f(options(frameDt)) {
        caster = add(BattleFixture::cellOf(2, 2), false);
        mate = add(BattleFixture::cellOf(3, 2), false);
        mate->dataobj->hp = 50;
        foe = add(BattleFixture::cellOf(2, 4), true);
        foe->bRevertDir = true;
        f.app.step();
    }
    static eng::TestOptions options(double frameDt) {
        eng::TestOptions o;
        o.frameDt = frameDt;
        return o;
    }
    MonsterSprite* add(int cell, bool enemy, MonsterKind kind = MonsterKind::Normal) {
        MonsterSprite* ms = f.place(cell, enemy, kind);
        neutral(ms);
        ms->dataobj->inte = 32;
        ms->dataobj->magics.clear();
        ms->dataobj->talent.reset();
        ms->effectList.clear();
        (enemy ? f.bs->enemies : f.bs->monsters).emplace_back(ms);
        return ms;
    }
    // Starts recording every actor of both sides.
    void watchAll() {
        for (MonsterSprite* ms : f.bs->getMonsters()) line.watch(ms);
        for (MonsterSprite* ms : f.bs->getEnemies()) line.watch(ms);
        line.begin();
    }
};

}  // namespace battle_test
