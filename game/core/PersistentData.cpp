/*
 * Keeps one shared record, Instance, which maps a locale to a version number, and moves it between
 * memory and an enciphered file as JSON text. Loading passes the text through parseJsonString,
 * parseJsonData and parseJSON, and Instance is replaced only once that chain has succeeded. Saving
 * needs an existing Instance, so load or reset comes first.
 */
#include "game/core/PersistentData.hpp"

#include <optional>

#include "engine/core/statics.hpp"
#include "engine/platform/data_dir.hpp"
#include "game/core/EncipheredFile.hpp"

std::shared_ptr<PersistentData> PersistentData::Instance;

namespace {
// The hook leaves Instance null rather than empty, so the next load looks at the file again even
// when it is not forced.
[[maybe_unused]] const bool kReset = eng::Statics::onReset([] { PersistentData::Instance.reset(); });
}  // namespace

eng::Json PersistentData::toJSON() const {
    eng::Json obj = eng::Json::object();
    obj.set("languageDic", Dic2JsonObject(languageDic));
    return obj;
}

bool PersistentData::parseJSON(const eng::Json& obj) {
    return runGuardedParse([&] {
        // A missing key is no error: an object without it, such as {}, parses successfully and
        // leaves the table as it was.
        if (obj.has("languageDic")) languageDic = JsonObject2Dic(obj["languageDic"]);
    });
}

std::string PersistentData::getDirPath() { return eng::DataDir::root() + "/_persistent_data"; }
std::string PersistentData::getFilePath() { return getDirPath() + "/PersistentData.gd"; }

void PersistentData::save() {
    if (!Instance) {
        logWarning("there is no instance existed! can't save data...");
        return;
    }
    EncipheredFile::saveRecord(getDirPath(), getFilePath(), getJsonString());
}

PersistentData* PersistentData::load(bool bForce) {
    // The returned pointer does not own the record. A later reset or successful parse makes
    // Instance drop that record, so callers should fetch the pointer again instead of keeping it.
    if (Instance && !bForce) return Instance.get();
    if (!eng::DataDir::current().exists(getFilePath())) {
        logWarning("cannot find the game data file!");
        reset();
        return Instance.get();
    }
    std::optional<std::string> text = EncipheredFile::loadRecord(getFilePath());
    bool loaded = text && parseJsonString(*text);
    // The record only remembers downloaded language files: an unreadable file costs a download,
    // whereas no record at all would fail every caller.
    if (!loaded && !Instance) reset();
    return Instance.get();
}

void PersistentData::reset() { Instance = std::make_shared<PersistentData>(); }

std::string PersistentData::getJsonString() { return Instance ? Instance->toJSONString() : std::string(); }

bool PersistentData::parseJsonString(const std::string& content) {
    std::string error;
    auto parsed = eng::Json::parse(content, &error);
    if (!parsed) {
        logError("get exception: " + error);
        return false;
    }
    if (!parsed->isObject()) {
        logError("get exception: the persistent data is not a JSON object");
        return false;
    }
    return parseJsonData(*parsed);
}

bool PersistentData::parseJsonData(const eng::Json& jsonobj) {
    // A failed parse can leave a record half filled, so the reading is done on a separate one. The
    // swap also means that entries of the old record are replaced, not merged.
    auto record = std::make_shared<PersistentData>();
    if (!record->parseJSON(jsonobj)) return false;
    Instance = std::move(record);
    return true;
}

void PersistentData::setLanguageVersion(const std::string& locale, int version) { languageDic[locale] = version; }

int PersistentData::getLanguageVersion(const std::string& locale) const {
    auto it = languageDic.find(locale);
    return it == languageDic.end() ? 0 : it->second;
}

void PersistentData::clearLanguageDic() { languageDic.clear(); }
