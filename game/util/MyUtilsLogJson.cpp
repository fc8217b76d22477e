// Kept apart from MyUtilsLog.cpp so that only callers of the JSON dump link the JSON codec.
#include "engine/codec/json.hpp"
#include "game/util/MyUtilsLog.hpp"

namespace MyUtils {

void logJsonArray(const eng::Json* jsonarr) {
    if (!jsonarr || !jsonarr->isArray()) return logWarning(detail::kNullList);
    log("---------------------- log json array -------------------------");
    for (size_t i = 0; i < jsonarr->size(); ++i) log(jsonarr->at(i).dump());
}

void logJsonArray(const eng::Json& jsonarr) { logJsonArray(&jsonarr); }

}  // namespace MyUtils
