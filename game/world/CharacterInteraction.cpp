// Characters the player talks to: what they remember of the player (status, feeling, praise, their
// event clock), the order in which a use is answered, anger, praise, random offers, and the
// interaction menu with its entries.
#include <cctype>
#include <charconv>

#include "engine/math/math.hpp"
#include "engine/render/renderer.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/LocalizationManager.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/TempData.hpp"
#include "game/model/Goods.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/util/MyButton.hpp"
#include "game/util/MyUtilsGeometry.hpp"
#include "game/util/MyUtilsRandom.hpp"
#include "game/util/MyUtilsText.hpp"
#include "game/util/MyUtilsTime.hpp"
#include "game/world/Character.hpp"
#include "game/world/Player.hpp"
#include "game/world/WorldScenes.hpp"

namespace {
// A key without a text is shown as the key itself, so a label is not left empty by a missing
// translation.
std::string localised(const std::string& key, const TextArgs& args = {}) {
    return MyUtils::getString(key, args).value_or(key);
}

QuestPtr savedQuest(const std::string& id) {
    if (id.empty() || !GameData::Instance) return nullptr;
    return GameData::Instance->getQuest(id);
}

// The store a character's record lives in: the run's for a temporary character, else the saved one.
eng::OrderedMap<std::string, CharacterDataPtr>* storeOf(bool bTemp) {
    // Temporary characters never fall back to the saved store: without run data they have no store
    // at all.
    if (bTemp) {
        TempData* td = TempData::Instance();
        return td ? &td->tmpNpcDic : nullptr;
    }
    return GameData::Instance ? &GameData::Instance->npcDic : nullptr;
}

void setLabel(eng::GameObject* label, const std::string& text) {
    if (!label) return;
    eng::MeshText* t = label->get<eng::MeshText>();
    // The text may sit on the label itself or on a child named "Text"; the label itself wins.
    if (!t)
        if (eng::GameObject* c = label->child("Text")) t = c->get<eng::MeshText>();
    if (t) t->text = text;
}

// Whether text is blank (nothing to do), a whole number, or neither.
enum class Amount { Blank, Number, Wrong };
// Surrounding spaces are ignored, so " 25 " gives Number and 25. "12a" gives Wrong although out
// already holds 12, so callers must check the result before using out. A number too large for an
// int is Wrong too, and blank text leaves out untouched.
Amount readAmount(const std::string& text, int& out) {
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    if (b == e) return Amount::Blank;
    const char* first = text.data() + b;
    const char* last = text.data() + e;
    auto [p, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && p == last ? Amount::Number : Amount::Wrong;
}
}  // namespace

// ---------------------------------------------------------------- the record

CharacterDataPtr Character::getData() const {
    if (guid.empty()) return nullptr;
    auto* store = storeOf(bTempObject);
    const CharacterDataPtr* d = store ? store->get(guid) : nullptr;
    return d ? *d : nullptr;
}

// True only when a new record was made. An existing one, cached or stored, is left as it is, so
// callers may call this before every change.
bool Character::createData() {
    if (cdata) return false;
    auto* store = storeOf(bTempObject);
    if (!store || guid.empty() || store->get(guid)) return false;
    CharacterDataPtr d = CharacterData::getInstance(CharacterData::Status::Unknown);
    // Starting from basicFeeling keeps getFeeling() at the same value before and after the record
    // exists.
    d->feeling = basicFeeling;
    store->insert_or_assign(guid, d);
    // The cache and the store hold the same shared record, so a change through either shows in
    // both.
    cdata = d;
    return true;
}

void Character::updateStatus(CharacterData::Status s) {
    // Makes the record if needed, so a status can be set on a character the player has never dealt
    // with. It can still be missing below when there is no guid or no store.
    createData();
    CharacterDataPtr d = getData();
    if (!d) {
        MyUtils::log("there is no character data! guid: " + guid);
        return;
    }
    d->status = s;
}

int Character::getFeeling() const {
    CharacterDataPtr d = getData();
    return d ? d->feeling : basicFeeling;
}

// The result stays within 0 and 100: 95 + 10 ends at 100, and 5 - 20 ends at 0. Negative values
// are allowed, and decrFeeling() relies on that.
void Character::incrFeeling(int v) {
    createData();
    const int f = std::clamp(getFeeling() + v, 0, 100);
    if (CharacterDataPtr d = getData()) d->feeling = f;
}

void Character::decrFeeling(int v) { incrFeeling(-v); }

// ---------------------------------------------------------------- a use

bool Character::interact() {
    BaseScene* s = getScene();
    if (s && s->isLeaving()) return false;
    if (bDisableInteract || !bInteractable) {
        MyUtils::log("the interaction of object is diabled.");
        return false;
    }
    // Seconds until the conversation stops by itself. The branches below may replace it, and zero
    // or less sets no automatic stop.
    float x = interactDur;
    if (!cdata) cdata = getData();
    // Praise is considered once per record; a failed roll is not tried again.
    if (GameManager::isWorldPeace() && !bEnemy && cdata && !cdata->bDidPraise && !isKid()) {
        cdata->bDidPraise = true;
        if (MyUtils::chance(PRAISE_CHANCE)) {
            // Returns before bInteractable is cleared, so the character can be used again after
            // being praised.
            praise();
            return true;
        }
    }
    pause();
    facePlayer();
    if (!interactSoundName.empty()) SoundManager::play(interactSoundName);

    if (!autoSolveQuestId.empty()) {
        QuestPtr q = savedQuest(autoSolveQuestId);
        // A missing or already solved quest is only logged, and a solve() that fails is passed
        // over; in both cases the use goes on to the next possible answer.
        if (!q || q->state == Quest::State::Solved) {
            MyUtils::log("cannot get the quest data: " + autoSolveQuestId);
        } else if (q->solve(true)) {
            eng::Ref<BaseScene> sceneRef(s);
            showDisplayMessage([sceneRef, q] {
                if (sceneRef) sceneRef->notifyQuestUpdated(q.get(), true);
            });
            questDidChangeState(q.get());
            return true;
        }
    }
    if (!autoCompleteQuestId.empty()) {
        QuestPtr q = savedQuest(autoCompleteQuestId);
        if (!q || q->state == Quest::State::Completed) MyUtils::log("cannot get the quest data: " + autoCompleteQuestId);
        else if (q->complete(true)) return true;
    }

    if (bThreatened) {
        if (s) s->growl("S_GROWL_NPC_IS_THREATENED", false);
        SoundManager::playBeep(2);
        speak("S_CHAR_MSG_CALL_HELP");
        // A threatened character only calls for help. Its offers, quests and fights stay out of
        // reach while the threat lasts.
        bInteractable = false;
        bDidInteract = true;
        processAutoStopInteract(3);
        return true;
    }

    // An angry monster skips the peace talk and is handled by the branches below.
    if (isAngry() && !isMonsterEnemy()) {
        x = triggerAngryRoutine();
    } else if (isAbleToTriggerEvent()) {
        x = triggerEvent();
    } else if (isAbleToTriggerQuest()) {
        x = triggerQuest();
    } else if (bFightPlayer) {
        prepareToFight();
        bDidInteract = true;
        bInteractable = false;
        return true;
    } else if (bResponsePlayer) {
        x = speakSomething();
    } else {
        sendNamedMessage();
    }
    bDidInteract = true;
    bInteractable = false;
    if (x > 0) processAutoStopInteract(x);
    return true;
}

// ---------------------------------------------------------------- anger, praise, fights

float Character::triggerAngryRoutine() {
    if (type == Type::Unknown) {
        fight();
        return interactDur;
    }
    eng::Ref<Character> self = this;
    auto hideAdvance = [self] {
        if (self) self->hideAdvanceButton();
    };
    if (MyUtils::chance(PEACE_CHANCE)) {
        // Making peace is lasting: the record goes back to Normal, so the next use no longer comes
        // here because of it.
        updateStatus(CharacterData::Status::Normal);
        speak("S_CHAR_MSG_PEACE", false, 1, hideAdvance);
        happy();
    } else {
        speak("S_CHAR_MSG_ANGRY", false, 1, hideAdvance);
        angry();
        // Leaves time to read the angry line. The 1.5 seconds are shorter than the 3 returned
        // below, so the fight starts before the conversation would stop.
        delayProcess(1.5f, [self] {
            if (self) self->fight();
        });
    }
    return 3;
}

void Character::praise() {
    BaseScene* s = getScene();
    if (!s) return;
    eng::Ref<Character> self = this;
    // The feeling rises in the story's callback, not when the praise begins.
    s->showStory(this, nullptr, {"S_STORY_MSG_PRAISE_HERO_1", "S_STORY_MSG_PRAISE_HERO_2"}, {}, {}, [self] {
        if (!self) return;
        self->incrFeeling(PRAISE_INCR_FEELING);
        if (BaseScene* sc = self->getScene())
            sc->growl(localised("Popup/S_GROWL_INCR_NPC_RELATIONSHIP", {PRAISE_INCR_FEELING}), false);
        SoundManager::play("positive_effect2_sound");
    });
}

void Character::prepareToFight() {
    BaseScene* s = getScene();
    if (!s) return;
    std::string line = displayMessage;
    // The character's own message takes precedence over the two general challenges.
    if (line.empty()) line = isMonsterEnemy() ? "S_CHAR_MSG_FIGHT_WITH_MONSTER" : "S_CHAR_MSG_FIGHT";
    eng::Ref<Character> self = this;
    s->showStory(this, nullptr, line, [self] {
        if (self) self->fight();
    });
}

// ---------------------------------------------------------------- random events

bool Character::isAbleToTriggerEvent() {
    // An offer already made stands until it is withdrawn, without a new roll and wherever the
    // character is.
    if (bOfferGoods || bOfferJob) return true;
    if (hasActiveQuest() || isBossNPC() || isKid()) return false;
    TempData* td = TempData::Instance();
    const MapZoneType zone = td ? td->currZone : MapZoneType::Unknown;
    // New events arise only in cities and villages. This is tested before the call below, which
    // would otherwise use up the waiting time elsewhere.
    if (!MapZone::isCity(zone) && !MapZone::isVillage(zone)) return false;
    return attemptTriggerEvent(false);
}

// Decides whether a new event is due and, if so, restarts the clock. A forced call ignores waiting
// time, feeling and luck, but still needs a record.
bool Character::attemptTriggerEvent(bool bForce) {
    CharacterDataPtr d = getData();
    if (!d) return false;
    const int e = MyUtils::getElapsedSeconds(d->lastTriggerEventDate);
    // Whole intervals only: one and a half give 1. Division cuts towards zero, so a clock half an
    // interval in the future gives 0 and is merely refused, while a full interval ahead gives -1.
    int count = e / GENERATE_EVENT_INTERVAL;
    if (bForce && e < GENERATE_EVENT_INTERVAL) count = 1;
    if (count < 0 && !bForce) {
        MyUtils::logWarning("count is less than zero. lastTriggerEventDate: " + MyUtils::getTimestamp(d->lastTriggerEventDate));
        // The stored time lies in the future, for instance after the device clock was set back.
        // Starting again from now saves the character from waiting until that time is reached.
        d->lastTriggerEventDate = MyUtils::getNowDate();
        return false;
    }
    // The feeling must be above the friendly value, while doRequestHelp() accepts one equal to it.
    // A failed roll leaves the clock alone, so the next use may try again.
    if (count >= 1 && (bForce || (d->feeling > FRIENDLY_FEELING_VALUE && MyUtils::chance(GENERATE_EVENT_CHANCE)))) {
        d->lastTriggerEventDate = MyUtils::getNowDate();
        return true;
    }
    return false;
}

float Character::triggerEvent() {
    if (bOfferGoods) {
        // Looking at the first entry is enough, since a new offer clears the map and then stores
        // one kind.
        const int amount = tmpGoodsDataDic.empty() ? 0 : tmpGoodsDataDic.begin()->second;
        if (amount <= 0) {
            // Nothing is left to sell: the offer is withdrawn and the character just talks.
            bOfferGoods = false;
            return speakSomething();
        }
        speak("S_CHAR_MSG_SELL_GOODS");
        return 3;
    }
    if (bOfferJob) {
        speak("S_CHAR_MSG_OFFER_RANDOM_QUEST");
        return 3;
    }
    // Both maps are emptied together, so that amount and price belong to the same single kind.
    tmpGoodsDataDic.clear();
    tmpGoodsPriceDic.clear();
    const Goods* goods = nullptr;
    Goods::Type kind = Goods::Type::Unknown;
    if (MyUtils::chance(1)) {
        kind = Goods::getRandomType();
        goods = Goods::getBasicData(kind);
    }
    if (goods) {
        const float r1 = MyUtils::randomWithin(0.2f, 0.5f);
        const float r2 = MyUtils::randomWithin(0.7f, 1.0f);
        // Between 20 and 50 percent of the largest stock, at 70 to 100 percent of the base price.
        // With a maximum of 20 and a draw of 0.33, 6.6 becomes 7 pieces; a base price of 200 at
        // 0.85 becomes 170.
        tmpGoodsDataDic[int(kind)] = eng::roundHalfEvenInt(r1 * float(goods->maxNumber));
        tmpGoodsPriceDic[int(kind)] = eng::roundHalfEvenInt(r2 * float(goods->basePrice));
        speak("S_CHAR_MSG_SELL_GOODS");
        // Exactly one of the two flags is left set, and showInteractPanel() turns it into a menu
        // entry.
        bOfferGoods = true;
        bOfferJob = false;
    } else {
        speak("S_CHAR_MSG_OFFER_RANDOM_QUEST");
        bOfferJob = true;
        bOfferGoods = false;
    }
    SoundManager::playBeep(2);
    return 3;
}

// ---------------------------------------------------------------- the menu

void Character::doAdvanceInteract() {
    BaseScene* s = getScene();
    if (s) {
        // One conversation at a time: the previous partner is stopped before this one takes its
        // place in the scene.
        if (Character* other = s->interactingChar.get(); other && other != this && other->isValid()) other->stopInteract();
        s->interactingChar = this;
    }
    hideDialogue();
    showInteractPanel();
    processAutoStopInteract(DEFAULT_ADVANCE_INTERACT_DURATION);
    if (s && s->player) s->player->stop(false);
}

// Builds the menu anew each time, so it may be called while open to bring feeling and entries up
// to date.
void Character::showInteractPanel() {
    if (!interactPanel) return;
    interactPanel->setActive(true);
    for (auto& b : actButtons)
        if (b) eng::destroy(b.get());
    actButtons.clear();
    setLabel(lblName.get(), LocalizationManager::getString("Character/" + nameKey));
    // Enemies show 0 whatever their record says.
    setLabel(lblFeeling.get(), "<color=#CB4028>" + std::to_string(bEnemy ? 0 : getFeeling()) + "</color>");
    int k = 0;
    // k is both the next position and the running count, so skipped entries leave no gaps. The
    // handler travels as a string, so the compiler will not notice a misspelt or renamed method.
    auto add = [&](const char* key, const char* method) { createInteractionActButton(k++, key, method, 0); };
    if (GameManager::isWorldMadness()) add("S_MONSTERIZE", "doMonsterize");
    if (bRequestable) add("S_REQUEST_HELP", "doRequestHelp");
    if (bOfferGoods) add("S_BUY_GOODS", "doBuyGoods");
    if (bOfferJob) add("S_VIEW_COMMISSION", "doViewJob");
    if (type == Type::Priest || type == Type::Sister) add("S_DONATE", "doDonate");
    else if (type == Type::Miner) add("S_CHOOSE_MATERIAL", "doChooseMaterial");
    else if (type == Type::Teacher) add("S_LEARN", "doLearn");
    add("S_ASSAULT", "doAssault");
    if (!bEnemy) {
        add("S_SOCIALIZE", "doSocialize");
        add("S_GIFT_GIVING", "doGiftGiving");
    }
    // Copied because the delayed call outlives this function and its k.
    const int count = k;
    eng::Ref<Character> self = this;
    delayProcess(0.1f, [self, count] {
        if (!self || !self->interactInnerPanel) return;
        eng::GameObject* column = self->interactInnerPanel.get();
        // With 4 buttons and 30 per button and gap, the height is 4 * 30 + 10 = 130. The backing's
        // centre then goes to -65, which puts its top edge at 0.
        const float h = (self->interactBtnSize.y + INTERACT_BUTTON_GAP_Y) * float(count) + 10;
        // The column's backing stretches over the buttons from its top edge down.
        if (eng::GameObject* bg = column->child("Background")) {
            eng::Vec3 sc = bg->transform().localScale;
            bg->transform().localScale = {sc.x, h, sc.z};
            eng::Vec3 p = bg->transform().localPosition;
            bg->transform().localPosition = {p.x, -h / 2, p.z};
        }
        column->transform().localPosition = {0, 0, column->transform().localPosition.z};
    });
    hideNotifyDlg();
}

void Character::hideInteractPanel() {
    if (interactPanel) interactPanel->setActive(false);
}

void Character::createInteractionActButton(int index, const std::string& textKey, const std::string& method, int param) {
    if (!actButtonTempalte || !interactInnerPanel) return;
    eng::GameObject* b = eng::instantiate(*actButtonTempalte, &interactInnerPanel->transform());
    b->setName(textKey);
    b->setActive(true);
    if (eng::GameObject* t = b->child("Text"))
        if (auto* mt = t->get<eng::MeshText>()) mt->text = localised(textKey);
    if (auto* btn = b->get<MySpriteButton>()) {
        btn->targetObject = &gameObject();
        btn->targetMethodName = method;
        btn->targetMethodParam = param;
    }
    b->transform().localScale = {1, 1, 1};
    // Entries run downwards: with 30 per entry and a padding of 5, index 2 sits at -(60 + 5) =
    // -65.
    const float y = -((interactBtnSize.y + INTERACT_BUTTON_GAP_Y) * float(index) + INTERACT_BUTTON_PADDING_Y);
    b->transform().localPosition = {INTERACT_BUTTON_PADDING_Y, y, -0.01f};
    actButtons.emplace_back(b);
}

// Called first by most entries, to ask for the full menu time again from the click on.
void Character::didClickInteractButton() { processAutoStopInteract(DEFAULT_ADVANCE_INTERACT_DURATION); }

void Character::doHideAdvanceInteract() {
    hideInteractPanel();
    stopProcessAutoStopInteract();
    stopInteract();
}

// ---------------------------------------------------------------- the entries

void Character::doMonsterize() {
    didClickInteractButton();
    SoundManager::play("assault_warning_sound");
    BaseScene* s = getScene();
    if (!s) return;
    if (s->player) s->player->stop(false);
    eng::Ref<Character> self = this;
    eng::Ref<BaseScene> sceneRef(s);
    s->confirm(localised("Popup/S_CONFIRM_MONSTERIZE_NPC", {getName()}), [self, sceneRef] {
        if (!self || !sceneRef) return;
        // Paid only after the player confirms; closing the question costs nothing.
        self->decrFeeling(ASSAULT_DECR_FEELING_PTS);
        auto fightLater = [self] {
            if (self) self->fight();
        };
        if (MyUtils::chance(20)) {
            // Set before the alert, because the fight starts from the alert's callback. Both
            // outcomes end in a fight; this flag is what tells them apart.
            if (TempData* td = TempData::Instance()) td->bFightingMonsterizedNPC = true;
            sceneRef->alert("S_ALERT_MONSTERIZE_SUCCESS", fightLater);
            SoundManager::play("monsterize_sound");
        } else {
            sceneRef->alert("S_ALERT_MONSTERIZE_FAILED", fightLater);
            SoundManager::play("negative_effect2_sound");
        }
    });
}

void Character::doAssault() {
    didClickInteractButton();
    SoundManager::play("assault_warning_sound");
    BaseScene* s = getScene();
    if (!s) return;
    if (s->player) s->player->stop(false);
    eng::Ref<Character> self = this;
    s->confirm(localised("Popup/S_CONFIRM_ATTACK_NPC", {getName()}), [self] {
        if (!self) return;
        // The loss of feeling is recorded before the battle begins, whatever its result.
        self->decrFeeling(ASSAULT_DECR_FEELING_PTS);
        self->fight();
    });
}

void Character::doRequestHelp() {
    didClickInteractButton();
    hideInteractPanel();
    if (getFeeling() < FRIENDLY_FEELING_VALUE) {
        speak("S_CHAR_MSG_NOT_FAMILIAR");
        SoundManager::play("negative_effect3_sound");
    } else if (QuestPtr q = savedQuest(requestHelpQuestId); q && q->state == Quest::State::Accepted) {
        speak("S_CHAR_MSG_REQUEST_HELP_SUCCESSFULLY");
        // The friendly answer is spoken even when the quest does not take the helper; only the
        // sound depends on it.
        if (q->addHelpingCharacter(guid)) SoundManager::play("positive_effect3_sound");
    } else {
        speak("S_CHAR_MSG_REQUEST_HELP_FAILED");
    }
    // Three seconds replace the long menu time asked for by the click, as the menu is already
    // hidden.
    processAutoStopInteract(3);
}

void Character::doBuyGoods() {
    didClickInteractButton();
    // The shop may stay open for any length of time, so the stop just requested is cancelled.
    // didHideGoodsDlg() ends the conversation later.
    stopProcessAutoStopInteract();
    if (BaseScene* s = getScene()) s->showGoodsShopDlg(this);
    hideInteractPanel();
}

void Character::didHideGoodsDlg(bool result) {
    if (!result) {
        stopInteract();
        return;
    }
    eng::Ref<Character> self = this;
    speak("S_CHAR_MSG_SELL_GOODS_DONE", false, 1, [self] {
        if (self) self->processAutoStopInteract(3);
    });
}

namespace {
// The prompt's amount paid from the saved money; false (with the alert) when it is not a number or
// cannot be paid. Blank text does nothing. Only a positive amount is a payment: a negative one
// would pay the player.
bool payFromInput(BaseScene* s, const std::string& text, int& amount) {
    // Text is judged before money is touched, so a refused entry costs nothing. Zero counts as a
    // wrong entry, not as a free gift.
    const Amount a = readAmount(text, amount);
    if (a == Amount::Blank) return false;
    if (a == Amount::Wrong || amount <= 0) {
        if (s) s->alert("S_ALERT_INPUT_TEXT_FORMAT_WRONG");
        SoundManager::playError();
        return false;
    }
    GameData* gd = GameData::Instance;
    // The payment itself happens in this test. A true result also guarantees that GameData exists,
    // which didInputDonate() relies on.
    if (!gd || !gd->decreaseMoney(amount)) {
        if (s) s->alert("S_ALERT_MONEY_IS_NOT_ENOUGH");
        SoundManager::playError();
        return false;
    }
    return true;
}

// The prompt for an amount of at most 8 characters; its okay hands the text to the character.
void askAmount(Character& c, const char* key, void (Character::*then)(MyPromptDialog*, const std::string&)) {
    BaseScene* s = c.getScene();
    if (!s) return;
    // The prompt may outlast the character, in which case its answer is dropped.
    eng::Ref<Character> self = &c;
    s->prompt(key, "", 8, std::nullopt,
              [self, then](MyPromptDialog* dlg, const std::string& text) {
                  if (Character* ch = self.get()) (ch->*then)(dlg, text);
              },
              {}, std::nullopt, std::nullopt, nullptr, true, false);
}

// Display only: the money is already gone, and the sign is turned so that the popup shows a loss.
void showMoneyLeaving(BaseScene* s, int amount) {
    if (!s) return;
    s->showPopupedMoney(-amount);
    s->updateStatusBar();
}
}  // namespace

void Character::doDonate() {
    didClickInteractButton();
    askAmount(*this, "S_PROMPT_DONATE_MONEY", &Character::didInputDonate);
}

void Character::didInputDonate(MyPromptDialog* dlg, const std::string& text) {
    (void)dlg;
    BaseScene* s = getScene();
    int amount = 0;
    if (!payFromInput(s, text, amount)) return;
    // One point for each full hundred: 250 gives 2 points, and the whole 250 is paid.
    const int n = amount / 100;
    GameData* gd = GameData::Instance;
    gd->decreaseNotoriety(n);
    if (s) s->growl(localised("Popup/S_GROWL_DECR_NOTORIETY", {n}), false);
    SoundManager::play("decr_notoriety_sound");
    // Passed on after the decrease, so the texts use the new value.
    LocalizationManager::instance().setNotorietyValue(gd->notoriety);
    showMoneyLeaving(s, amount);
    SoundManager::play("buy_sound");
}

void Character::doGiftGiving() {
    didClickInteractButton();
    askAmount(*this, "S_PROMPT_GIFT_GIVING_MONEY", &Character::didInputGiftGiving);
}

void Character::didInputGiftGiving(MyPromptDialog* dlg, const std::string& text) {
    (void)dlg;
    BaseScene* s = getScene();
    int amount = 0;
    if (!payFromInput(s, text, amount)) return;
    const int n = amount / 100;
    incrFeeling(n);
    if (s) s->growl(localised("Popup/S_GROWL_INCR_NPC_RELATIONSHIP", {n}), false);
    SoundManager::play("positive_effect2_sound");
    // Rebuilds the menu so that the feeling shown includes the gift.
    showInteractPanel();
    showMoneyLeaving(s, amount);
    SoundManager::play("buy_sound");
}

void Character::doChooseMaterial() {
    stopInteract();
    if (!CityScene::Instance) return;
    int index = 0;
    // The miner's number is kept as text, so blank text is refused here along with anything that
    // is not a number.
    if (readAmount(targetMethodParam, index) != Amount::Number) {
        MyUtils::logWarning("the miner number is wrong! targetMethodParam: " + targetMethodParam);
        return;
    }
    CityScene::Instance->showMinerDlg(index);
}

void Character::doLearn() {
    didClickInteractButton();
    // A lesson is paid for once: the triggered mark records the payment, and later visits repeat
    // the teaching free of charge.
    if (isTriggered()) {
        teach();
        return;
    }
    BaseScene* s = getScene();
    GameData* gd = GameData::Instance;
    if (!gd || !gd->decreaseMoney(100)) {
        if (s) s->alert("S_ALERT_MONEY_IS_NOT_ENOUGH");
        SoundManager::playError();
        return;
    }
    hideInteractPanel();
    if (!setAsTriggered()) {
        MyUtils::logWarning("set as triggered failed!");
        return;
    }
    updateDisplay();
    teach();
    SoundManager::play("buy_sound");
    showMoneyLeaving(s, 100);
}

void Character::teach() {
    hideInteractPanel();
    // The lesson's key is built from the character's message: "ABC" leads to "ABC_PAID", so such a
    // text must exist for each teacher.
    if (BaseScene* s = getScene()) s->showStory(this, nullptr, displayMessage + "_PAID", nullptr);
}

void Character::doSocialize() {
    didClickInteractButton();
    // No automatic stop during the card game; didFinishCardGame() sets a new one for every result.
    stopProcessAutoStopInteract();
    hideInteractPanel();
    if (BaseScene* s = getScene()) s->showCardGameProcessor(this);
    // Counted when the game is opened, so the result does not matter.
    if (GameData* gd = GameData::Instance) gd->increaseStatisticsData(Const::StatisticsType::SOCIAL_NPC_COUNT, 1);
}

void Character::didFinishCardGame(Const::CardGameResult result) {
    BaseScene* s = getScene();
    switch (result) {
        case Const::CardGameResult::Lose:
            speak("S_CHAR_MSG_CARD_GAME_LOSE");
            decrFeeling(CARD_GAME_DECR_FEELING);
            if (s) s->growl(localised("Popup/S_GROWL_DECR_NPC_RELATIONSHIP", {CARD_GAME_DECR_FEELING}), false);
            SoundManager::play("negative_effect_sound");
            break;
        // A draw changes no feeling and shows no growl.
        case Const::CardGameResult::Draw: speak("S_CHAR_MSG_CARD_GAME_DRAW"); break;
        case Const::CardGameResult::Win:
            speak("S_CHAR_MSG_CARD_GAME_WIN");
            incrFeeling(CARD_GAME_INCR_FEELING);
            if (s) s->growl(localised("Popup/S_GROWL_INCR_NPC_RELATIONSHIP", {CARD_GAME_INCR_FEELING}), false);
            SoundManager::play("positive_effect2_sound");
            break;
    }
    processAutoStopInteract(3);
}
