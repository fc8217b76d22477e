#pragma once
// MyObject: the base of every clickable object of the battle grid. This is the part the delayed
// callbacks rely on: validity and visibility, showing and hiding, and the table of the object's
// pending delayed callbacks so that they can be cancelled together. The pointer gestures build on
// it later.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/object.hpp"
#include "engine/time/routine.hpp"
#include "game/util/MyUtilsCore.hpp"

class MyObject : public eng::ComponentT<MyObject> {
public:
    using TempRoutineTable = std::map<std::string, eng::RoutineHandle>;

    // Free value and text for users (a list or grid index, a label).
    int custValue = 0;
    std::string custStr;

    MyObject() = default;
    // A copy (a template instantiated) starts without pending callbacks of its own.
    MyObject(const MyObject& other);

    static void log(std::string_view str);
    static void logWarning(std::string_view str);
    static void logError(std::string_view str);

    // The component and its object exist and are not on their way out.
    bool isValid() const;
    // isValid() and the object is active in the scene hierarchy.
    virtual bool isVisible() const;
    // Activates or deactivates the object.
    virtual void setVisible(bool bShowIt);

    // MyUtils::delayProcess with this object as the reference: while this object is active and
    // enabled the callback runs on it, only if the object is still visible when due; otherwise on a
    // temporary host, unconditionally.
    eng::RoutineHandle delayProcess(float delay, MyUtils::MyCallback callback);

    // The pending delayed callbacks by key; absent until the first insertion.
    const std::optional<TempRoutineTable>& getTempRoutines() const { return tempRoutines; }
    void addTempRoutine(const std::string& guid, eng::RoutineHandle handle);
    void removeTempRoutine(const std::string& guid);
    // Stops every pending delayed callback of the table (they never run) and empties it.
    void clearAllTempRoutines();

protected:
    std::optional<TempRoutineTable> tempRoutines;
};
