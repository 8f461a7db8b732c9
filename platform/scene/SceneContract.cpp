/*
 * Builds up a contract's list of needs, one per chained call. Each call goes through add(), which
 * stamps the need with the scope in force at that moment, so the order of calls decides where a
 * need is looked for: in() and inKit() affect the needs added after them, not those already
 * listed.
 */
#include "platform/scene/SceneContract.h"

namespace sq {

SceneContract& SceneContract::add(NeedKind kind, std::string name, std::string place,
                                  std::string_view componentClass, ClassTest isClass, AssetKind asset) {
    Need need;
    need.kind = kind;
    need.name = std::move(name);
    need.componentClass = std::string(componentClass);
    need.isClass = isClass;
    need.asset = asset;
    need.inTemplate = scope_.inTemplate;
    need.kitField = scope_.kitField;
    need.kitClass = scope_.kitClass;
    need.isKit = scope_.isKit;
    need.place = std::move(place);
    needs_.push_back(std::move(need));
    return *this;
}

SceneContract& SceneContract::object(std::string name, std::string place) {
    return add(NeedKind::Object, std::move(name), std::move(place));
}

SceneContract& SceneContract::tag(std::string tag, std::string place) {
    return add(NeedKind::Tag, std::move(tag), std::move(place));
}

SceneContract& SceneContract::asset(AssetKind kind, std::string name, std::string place) {
    return add(NeedKind::Asset, std::move(name), std::move(place), {}, nullptr, kind);
}

// The whole scope is cleared first, so a kit set by an earlier inKit() can't linger beside the
// template name.
SceneContract& SceneContract::in(std::string templateName) {
    scope_ = {};
    scope_.inTemplate = std::move(templateName);
    return *this;
}

} // namespace sq
