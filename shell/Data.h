#pragma once
// Copies the progress record (Achievement) to and from the settings store (content class
// "_Data"; the C++ name drops the leading underscore, which C++ keeps for itself).
//
// Keys, in the order both operations use: "Level", "GameID", "MG1" ... "MG7", "Review". Only Main
// (start-up) and the level ending call these; nothing else writes the store. Add a field to the
// record, add its key here and to Achievement's list.
#include "platform/scene/ComponentClass.h"

namespace sq {

class SettingsStore;

class Data final : public Component {
public:
    static void describe(ClassBuilder<Data>&) {}

    // Writes the ten fields under their keys, then has the store write itself to storage at once.
    static void saveData(SettingsStore& store);
    // Reads the ten keys into their fields; a missing key reads as 0 (Main fixes those up).
    static void loadData(const SettingsStore& store);
};

} // namespace sq
