/*
 * Sends the field's log texts to MyUtils and turns losing the selection into a log line followed
 * by an optional callback.
 */
#include "game/util/MyInputField.hpp"

#include "game/util/MyUtilsLog.hpp"

void MyInputField::log(std::string_view text) { MyUtils::log(text); }
void MyInputField::logWarning(std::string_view text) { MyUtils::logWarning(text); }
void MyInputField::logError(std::string_view text) { MyUtils::logError(text); }

void MyInputField::onUiDeselect() {
    log("deselected..." + gameObject().name() + " (" + typeName() + ")");
    if (deselectCB) deselectCB(this);
}
