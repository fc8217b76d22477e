#pragma once
// PersistentData: the small enciphered record that survives a new game, in its own file
// DATA + "/_persistent_data/PersistentData.gd", rewritten in place (through a temporary file) at
// every save. It holds the version of the language file downloaded for each locale.
#include <memory>
#include <string>

#include "engine/codec/ordered_map.hpp"
#include "game/core/MyJsonObject.hpp"

class PersistentData : public MyJsonObject {
public:
    // The current record; null until the first load or reset.
    static std::shared_ptr<PersistentData> Instance;

    // locale code -> version of the language file downloaded for it.
    eng::OrderedMap<std::string, int> languageDic;

    eng::Json toJSON() const override;
    bool parseJSON(const eng::Json& obj) override;

    static std::string getDirPath();
    static std::string getFilePath();

    // Writes the record; without one the warning "there is no instance existed! can't save
    // data...". Failures are logged as "get an exception: " + text.
    static void save();
    // Reads the file only when no record exists or bForce; returns the current record. A missing
    // file gives a new empty record (warning "cannot find the game data file!"); a file that cannot
    // be read leaves a forced load's record as it was, and gives a new empty one when there was none.
    static PersistentData* load(bool bForce);
    // A new empty record becomes Instance.
    static void reset();

    // The compact JSON text of Instance ("" without one).
    static std::string getJsonString();
    // Parses the text; when it is a JSON object, parseJsonData of it; otherwise false.
    static bool parseJsonString(const std::string& content);
    // A new record read from the object becomes Instance when it parses whole; otherwise the
    // current record stays and the result is false.
    static bool parseJsonData(const eng::Json& jsonobj);

    // Adds or replaces the entry.
    void setLanguageVersion(const std::string& locale, int version);
    // 0 when absent.
    int getLanguageVersion(const std::string& locale) const;
    void clearLanguageDic();
};
