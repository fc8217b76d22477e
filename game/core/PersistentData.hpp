#pragma once
// Stand-in for the record that survives a new game, until the save files are built; the
// saved-state work replaces this file under the same names.
class PersistentData {
public:
    static PersistentData* Instance;
    static void save();
    // Reads the file only when no record exists or bForce; returns the current record.
    static PersistentData* load(bool bForce);
    // A new empty record becomes Instance.
    static void reset();
};
