// Characters: typed lines in the bubble, greetings, names and titles, portraits, voices, notify
// marks, fades and the small effects played on a character.
#include <cctype>

#include "engine/core/object.hpp"
#include "engine/render/renderer.hpp"
#include "game/core/EnumSupport.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/LocalizationManager.hpp"
#include "game/core/SoundManager.hpp"
#include "game/progression/TextTyper.hpp"
#include "game/world/Character.hpp"

namespace {
std::string upper(std::string_view s) {
    std::string out(s);
    // The cast matters: toupper is undefined for negative values, which a plain char can hold for
    // bytes above 127.
    for (char& c : out) c = char(std::toupper(static_cast<unsigned char>(c)));
    return out;
}
// An empty string counts as blank, since the loop finds nothing to reject.
bool blank(const std::string& s) {
    for (char c : s)
        if (!std::isspace(static_cast<unsigned char>(c))) return false;
    return true;
}
}  // namespace

// ---------------------------------------------------------------- one line

bool Character::speak(const std::string& msgKey, bool bForce, float aSpeed, MyUtils::MyCallback callback) {
    // bForce lifts only the bSpeaking test. The object must still be active, the key non-empty,
    // and the dialogue present and not already showing.
    if (!gameObject().activeInHierarchy() || msgKey.empty() || (bSpeaking && !bForce)) return false;
    eng::GameObject* msg = getMessageObject();
    if (!isValid() || !dialogue || !msg || dialogue->activeSelf()) {
        MyUtils::logWarning("cannot get the dialogue game object or invalid!");
        return false;
    }
    bSpeaking = true;
    // A key that starts with S_ is looked up under Character/, so S_CHAR_MSG_BLAME_1 becomes
    // Character/S_CHAR_MSG_BLAME_1. Other text is looked up as it stands. If nothing is found the
    // input itself is typed, which lets callers pass plain sentences.
    const std::string text = msgKey.rfind("S_", 0) == 0
                                 ? MyUtils::getStringWithTagDetection("Character/" + msgKey).value_or(msgKey)
                                 : MyUtils::getString(msgKey).value_or(msgKey);
    showDialogue();
    hideAdvanceButton();
    // The typer component is added on the first line and reused afterwards.
    TextTyper* typer = msg->get<TextTyper>();
    if (!typer) typer = &msg->add<TextTyper>();
    typer->bSeperatedByChar = GameManager::isAsiaLanguage();
    eng::Ref<Character> self = this;
    typer->onFinishCB = [self, callback] {
        if (!self) return;
        // The flag is cleared before the callback, which therefore finds the character no longer
        // speaking. If the character has gone, the callback is dropped.
        self->bSpeaking = false;
        self->showAdvanceButton();
        if (callback) callback();
    };
    // A higher speed shortens the interval: 2 gives 0.015 instead of 0.03. Zero or a negative
    // speed counts as 1, which avoids a division by zero.
    typer->begin(text, 0.03f / (aSpeed > 0 ? aSpeed : 1));
    hideNotifyDlg();
    return true;
}

void Character::stopSpeaking() {
    // With no open dialogue nothing is changed, not even bSpeaking. Otherwise the typer is stopped
    // before its dialogue is hidden.
    if (!dialogue || !dialogue->activeSelf()) return;
    if (eng::GameObject* msg = getMessageObject())
        if (TextTyper* t = msg->get<TextTyper>()) t->stop();
    bSpeaking = false;
    MapObject::hideDialogue();
}

void Character::hideDialogue() {
    MapObject::hideDialogue();
    // The flag is cleared even if the typing was cut short; left set, it would make speak refuse
    // each later line that is not forced.
    bSpeaking = false;
}

void Character::hideRelatedUIs() {
    stopSpeaking();
    if (interactPanel) interactPanel->setActive(false);
}

void Character::stopInteract() {
    MapObject::stopInteract();
    hideDialogue();
    if (interactPanel) interactPanel->setActive(false);
    resume();
}

void Character::showAdvanceButton() {
    if (!btnAdvance) return;
    btnAdvance->setActive(true);
    if (eng::GameObject* s = btnAdvance->child("Sprite")) {
        // The sprite is made transparent first, so that the fade starts from nothing instead of
        // from a visible button.
        MyUtils::setOpacity(s, 0);
        Fade::In(s, 0.4f);
    }
}

void Character::hideAdvanceButton() {
    if (btnAdvance) btnAdvance->setActive(false);
}

// The first case that applies wins: a call for help, the character's own message, an enemy's
// blame, then a greeting. The result is the time for the line, and it is returned even if speak
// refused it.
float Character::speakSomething() {
    if (bThreatened) {
        speak("S_CHAR_MSG_CALL_HELP");
        return 3;
    }
    if (!displayMessage.empty()) {
        speak(displayMessage);
        return displayMsgDuration;
    }
    if (bEnemy) {
        blame();
        return 3;
    }
    hello();
    return 3;
}

void Character::blame() { speak("S_CHAR_MSG_BLAME_1"); }

bool Character::hello() {
    std::string key;
    switch (type) {
        case Type::Kid:
        case Type::Priest:
        case Type::Sister:
        case Type::Miner: key = "S_CHAR_MSG_" + upper(enumName(type)); break;
        case Type::Traveler: key = "S_CHAR_MSG_HELLO_TRAVELER_" + std::to_string(1 + MyUtils::randomInt(3)); break;
        default:
            if (isBossNPC()) key = "S_CHAR_MSG_" + upper(enumName(type));
            else key = "S_CHAR_MSG_HELLO_" + std::to_string(1 + MyUtils::randomInt(10));
    }
    return speak(key);
}

// ---------------------------------------------------------------- names and portraits

std::string Character::getTitle(Type aType) {
    if (aType == Type::Unknown || aType == Type::Player) return {};
    return LocalizationManager::getString("Character/S_CHAR_TYPE_" + upper(enumName(aType)));
}

std::string Character::getTitle() const {
    if (titleKey.empty()) return getTitle(type);
    // A title without the S_ prefix is taken as finished text and is not translated.
    if (titleKey.rfind("S_", 0) != 0) return titleKey;
    return LocalizationManager::getString("Character/" + titleKey);
}

std::string Character::getName(bool bShowTitle) const {
    std::string title = bShowTitle ? getTitle() : std::string();
    // Without a name the title stands alone, with no trailing space; the space is added only when
    // both parts exist.
    if (blank(nameKey)) return title;
    if (!title.empty()) title += " ";
    std::string name;
    // The position of S_ selects the lookup. At the start, the key gets the Character/ prefix;
    // further in, as in Quest/S_X, it already carries its path and is used whole. A name without
    // S_ is shown as written.
    if (nameKey.rfind("S_", 0) == 0) name = LocalizationManager::getString("Character/" + nameKey);
    else if (nameKey.find("S_") != std::string::npos) name = LocalizationManager::getString(nameKey);
    else name = nameKey;
    return title + name;
}

std::string Character::getRandomNameKey(Gender aGender, Age aAge) {
    (void)aAge;
    // The number runs from 1 to TOTAL_NAME_NUMBER. The age has no influence on the name.
    return "S_CHAR_NAME_" + upper(enumName(aGender)) + "_" + std::to_string(1 + MyUtils::randomInt(TOTAL_NAME_NUMBER));
}

std::string Character::getRandomFaceSpriteName(Type aType, Gender aGender, Age aAge) {
    (void)aAge;
    if (aGender == Gender::Female) {
        static const char* faces[] = {"face_f_03", "face_f_15", "face_f_16"};
        return faces[MyUtils::randomInt(3)];
    }
    if (aGender == Gender::Male) {
        // Guards draw 5 to 7 and get the zero put in front, as in face_m_05. Travelers draw 11 to
        // 14, which already have two digits.
        if (aType == Type::Guard) return "face_m_0" + std::to_string(5 + MyUtils::randomInt(3));
        if (aType == Type::Traveler) return "face_m_" + std::to_string(11 + MyUtils::randomInt(4));
        static const char* faces[] = {"face_m_03", "face_m_15", "face_m_28"};
        return faces[MyUtils::randomInt(3)];
    }
    return "face_unknown";
}

// With no stored name a face is drawn anew on each call, so two calls may return different
// portraits. Set faceSpriteName where the face has to stay the same.
const eng::Sprite* Character::getFaceSprite() const {
    if (faceSpriteName.empty())
        return MyUtils::getSpriteFromSheet(getRandomFaceSpriteName(type, gender, age), "face_atlas");
    const bool monster = faceSpriteName.rfind("monster_", 0) == 0;
    return MyUtils::getSpriteFromSheet(faceSpriteName, monster ? "monster_extra_atlas" : "face_atlas");
}

// ---------------------------------------------------------------- voices

std::string Character::getEmotionSoundEffectName(const std::string& emotionKey) const {
    std::string suffix;
    // Age is tested before gender, so a young character has a voice even if its gender is unknown.
    // Any other character of unknown gender gets an empty name, which the callers below take as
    // silence. Example: death for an old woman gives death/death_female_old_sound.
    if (age == Age::Young) suffix = "kid_sound";
    else if (gender == Gender::Unknown) return {};
    else if (age == Age::Old) suffix = gender == Gender::Male ? "male_old_sound" : "female_old_sound";
    else suffix = gender == Gender::Male ? "male_sound" : "female_sound";
    return emotionKey + "/" + emotionKey + "_" + suffix;
}

std::string Character::getDeathSoundEffectName() const {
    return deathSoundName.empty() ? getEmotionSoundEffectName("death") : deathSoundName;
}

void Character::happy() {
    if (std::string s = getHappySoundEffectName(); !s.empty()) SoundManager::play(s);
}

void Character::angry() {
    if (std::string s = getAngrySoundEffectName(); !s.empty()) SoundManager::play(s);
}

void Character::playDeathSFX() {
    // The slash is played for each death; the voice is added only if the character has one.
    SoundManager::play("attack/attack_slash_sound", 0, true);
    if (std::string s = getDeathSoundEffectName(); !s.empty()) SoundManager::play(s, 0, true);
}

// ---------------------------------------------------------------- notify marks

void Character::updateDisplay() {
    if (bEnemy) {
        hideNotifyDlg();
        return;
    }
    // quest is used below without a null test, so isAbleToTriggerQuest must return true only when
    // a quest is bound.
    if (isAbleToTriggerQuest()) {
        if (quest->state == Quest::State::Unknown) showQuestUnknownNotify();
        else if (quest->state == Quest::State::Solved) showQuestSolvedNotify();
        else hideNotifyDlg();
        return;
    }
    // A teacher's mark needs a message to tell and disappears once the character has been
    // triggered.
    if (type == Type::Teacher && !displayMessage.empty() && !isTriggered()) showTeachNotify();
    else hideNotifyDlg();
}

void Character::showQuestUnknownNotify() { showNotifyDlg(MyUtils::getSpriteFromSheet("icon_quest_unknown")); }
void Character::showQuestSolvedNotify() { showNotifyDlg(MyUtils::getSpriteFromSheet("icon_quest_solved")); }
void Character::showTeachNotify() { showNotifyDlg(MyUtils::getSpriteFromSheet("icon_teach")); }
void Character::showPackageNotify() { showNotifyDlg(MyUtils::getSpriteFromSheet("icon_package")); }

// ---------------------------------------------------------------- fades

void Character::fadeIn(float duration, MyUtils::MyCallback callback) {
    // The object, its shadow and its Sprite child fade separately. Only the first fade carries the
    // callback, so it is not run once per part.
    Fade::In(&gameObject(), duration, [callback] {
        if (callback) callback();
    });
    if (shadow) Fade::In(shadow.get(), duration);
    if (eng::GameObject* s = gameObject().child("Sprite")) Fade::In(s, duration);
}

void Character::fadeOut(float duration, MyUtils::MyCallback callback) {
    Fade::Out(&gameObject(), duration, [callback] {
        if (callback) callback();
    });
    if (shadow) Fade::Out(shadow.get(), duration);
    if (eng::GameObject* s = gameObject().child("Sprite")) Fade::Out(s, duration);
}

void Character::fadeOutAndHide(float duration, MyUtils::MyCallback callback) {
    eng::Ref<Character> self = this;
    fadeOut(duration, [self, callback] {
        // The object is deactivated before the callback runs. The callback runs even if the
        // character has gone in the meantime.
        if (self) self->gameObject().setActive(false);
        if (callback) callback();
    });
}

void Character::fadeOutAndDestroy(float duration, MyUtils::MyCallback callback) {
    eng::Ref<Character> self = this;
    fadeOut(duration, [self, callback, duration] {
        // Here the callback comes first, so it can still use the character before destroy is
        // called.
        if (callback) callback();
        if (self) eng::destroy(&self->gameObject(), duration);
    });
}

void Character::setOpacity(float a) {
    MyUtils::setOpacity(&gameObject(), a);
    if (shadow) MyUtils::setOpacity(shadow.get(), a);
    if (eng::GameObject* s = gameObject().child("Sprite")) MyUtils::setOpacity(s, a);
}

// ---------------------------------------------------------------- effects

void Character::playAnimation(const std::string& objectName, eng::Vec2 pos, eng::Vec2 scale, const std::string& subDir,
                              MyUtils::MyCallbackWithSceneObject callback) {
    eng::Ref<Character> self = this;
    MyUtils::loadTemplateAsync(
        objectName,
        [self, objectName, pos, scale, callback](const eng::GameObject* tmpl) {
            // The template may arrive after the character has gone, or be missing. Nothing is
            // created then, and the callback is not run.
            if (!self || !tmpl) return;
            eng::Transform* layer = self->effectLayer ? self->effectLayer.get() : &self->transform();
            eng::GameObject* obj = eng::instantiate(*tmpl, layer);
            // The copy takes the requested name because removeAnimation finds it by that name,
            // under the same layer.
            obj->setName(objectName);
            obj->transform().localScale = {scale.x, scale.y, 0};
            obj->transform().localPosition = {pos.x, pos.y, 0};
            // The high order draws the effect over renderers with lower values in the same sorting
            // layer.
            for (eng::Renderer* r : obj->getAll<eng::Renderer>()) r->sortingOrder = 30000;
            if (callback) callback(obj);
        },
        subDir);
}

void Character::removeAnimation(const std::string& objectName) {
    eng::Transform* layer = effectLayer ? effectLayer.get() : &transform();
    if (eng::GameObject* g = layer->gameObject().child(objectName)) eng::destroy(g);
}

void Character::playEffectsPack(const std::string& objectName, MyUtils::MyCallbackWithSceneObject callback) {
    playEffectsPack(objectName, {0, 0}, {1, 1}, std::move(callback));
}

void Character::playEffectsPack(const std::string& objectName, eng::Vec2 pos, eng::Vec2 scale,
                                MyUtils::MyCallbackWithSceneObject callback) {
    playAnimation(objectName, pos, scale, "Effects Pack", std::move(callback));
}

float Character::playHealEffect(bool bPlaySFX) {
    // The callback runs after playAnimation has placed the copy, so the scale and offset set here
    // replace the defaults passed by the short overload. The const_cast is needed because the
    // callback type hands over a const pointer, though the instance itself was created non-const.
    playEffectsPack("treatment", [bPlaySFX](const eng::GameObject* obj) {
        auto* g = const_cast<eng::GameObject*>(obj);
        MyUtils::setOpacity(g, 0.8f);
        g->transform().localScale = {0.3f, 0.3f, 0};
        g->transform().localPosition = {0, -0.3f, 0};
        if (bPlaySFX) SoundManager::play("magic/heal_sound");
    });
    // The duration is returned at once, without waiting for the template to load.
    return 0.4f;
}
