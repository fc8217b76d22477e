#include "game/util/MyObject.hpp"

#include "game/util/MyUtilsDisplay.hpp"
#include "game/util/MyUtilsLog.hpp"

MyObject::MyObject(const MyObject& other)
    : eng::ComponentT<MyObject>(other), custValue(other.custValue), custStr(other.custStr) {}

void MyObject::log(std::string_view str) { MyUtils::log(str); }
void MyObject::logWarning(std::string_view str) { MyUtils::logWarning(str); }
void MyObject::logError(std::string_view str) { MyUtils::logError(str); }

bool MyObject::isValid() const { return !destroying() && !gameObject().goingAway(); }

bool MyObject::isVisible() const { return isValid() && gameObject().activeInHierarchy(); }

void MyObject::setVisible(bool bShowIt) { gameObject().setActive(bShowIt); }

eng::RoutineHandle MyObject::delayProcess(float delay, MyUtils::MyCallback callback) {
    return MyUtils::delayProcess(delay, std::move(callback), this);
}

void MyObject::addTempRoutine(const std::string& guid, eng::RoutineHandle handle) {
    if (!tempRoutines) tempRoutines.emplace();
    (*tempRoutines)[guid] = std::move(handle);
}

void MyObject::removeTempRoutine(const std::string& guid) {
    if (tempRoutines) tempRoutines->erase(guid);
}

void MyObject::clearAllTempRoutines() {
    if (!tempRoutines) return;
    for (auto& [key, handle] : *tempRoutines)
        if (handle.running()) stopRoutine(handle);
    tempRoutines->clear();
}
