/*
 * Loads the settings in two steps: the whole file is parsed first, then a table of section, key
 * and target field drives readString once per setting. The first error stops the loading.
 */
#include "shell/ShellSettings.h"

#include "platform/core/JsonText.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace sq {

namespace {

// Reads SECTION.KEY into OUT when present; a value that is not a string is an error.
Status readString(const nlohmann::json& root, const char* section, const char* key, std::string& out,
                  const std::string& file) {
    const auto block = root.find(section);
    // A missing section or key is a success that leaves out untouched, which is how the defaults
    // survive.
    if (block == root.end()) {
        return {};
    }
    if (!block->is_object()) {
        return Status::failure(file + ": \"" + section + "\" must be an object of strings");
    }
    const auto value = block->find(key);
    if (value == block->end()) {
        return {};
    }
    if (!value->is_string()) {
        // dump() puts the offending value in the message as JSON, so a number 5 is shown as 5 and
        // a list with its brackets.
        return Status::failure(file + ": " + section + "." + key + " must be a string, got " + value->dump());
    }
    out = value->get<std::string>();
    return {};
}

} // namespace

Status ShellSettings::read(const std::string& file, ShellSettings& out) {
    std::ifstream in(file);
    if (!in) {
        return Status::failure(file + ": cannot be read (the game's settings file belongs in the content "
                                      "folder beside build.json)");
    }
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json root;
    if (Status s = parseJsonText(text.str(), root); !s.ok()) {
        return Status::failure(file + ": " + s.error);
    }
    if (!root.is_object()) {
        return Status::failure(file + ": not a JSON object (check its brackets and commas)");
    }
    struct Key {
        const char* section;
        const char* key;
        std::string* field;
    };
    // The order here decides what is already stored when a later value fails: a number under
    // links.privacy is found only after the four ads fields and the support link were handled. A
    // new setting needs a row here besides its field.
    const Key keys[] = {
        {"ads", "androidGameId", &out.androidGameId},
        {"ads", "iOSGameId", &out.iOSGameId},
        {"ads", "interstitialAndroid", &out.interstitialAndroid},
        {"ads", "interstitialIOS", &out.interstitialIOS},
        {"links", "support", &out.supportLink},
        {"links", "privacy", &out.privacyLink},
        {"links", "mardel", &out.mardelLink},
        {"links", "tovik", &out.tovikLink},
        {"links", "nubor", &out.nuborLink},
    };
    for (const Key& k : keys) {
        if (Status s = readString(root, k.section, k.key, *k.field, file); !s.ok()) {
            return s;
        }
    }
    return {};
}

} // namespace sq
