#include "shell/Data.h"

#include "platform/services/SettingsStore.h"
#include "shell/Achievement.h"

#include <array>

namespace sq {

namespace {

struct StoredField {
    const char* key;
    int* field;
};

// The record's keys in the order they are read and written.
const std::array<StoredField, 10>& storedFields() {
    static const std::array<StoredField, 10> fields{{
        {"Level", &Achievement::level},
        {"GameID", &Achievement::gameID},
        {"MG1", &Achievement::mg1},
        {"MG2", &Achievement::mg2},
        {"MG3", &Achievement::mg3},
        {"MG4", &Achievement::mg4},
        {"MG5", &Achievement::mg5},
        {"MG6", &Achievement::mg6},
        {"MG7", &Achievement::mg7},
        {"Review", &Achievement::review},
    }};
    return fields;
}

} // namespace

void Data::saveData(SettingsStore& store) {
    for (const StoredField& f : storedFields()) {
        store.setInt(f.key, *f.field);
    }
    // The store logs a failed save and keeps the record before it; play goes on either way
    store.save();
}

void Data::loadData(const SettingsStore& store) {
    for (const StoredField& f : storedFields()) {
        *f.field = store.getInt(f.key);
    }
}

} // namespace sq
