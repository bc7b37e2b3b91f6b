/*
 * Derives everything from two tables, the level buttons and the swipe chain, by linear search. The
 * walk back from a scene to its level's button is the base: recordOf compares the levels on both
 * sides of a swipe to find where a level ends.
 */
#include "frame/course.hpp"

#include <algorithm>

#include "frame/swipe_chain.hpp"

namespace frame {

namespace {

constexpr std::string_view kScenePrefix = "index";
constexpr std::string_view kFlagPrefix = "pass", kFlagSuffix = "ok";

}  // namespace

// A name without the prefix is kept whole, so "menu" would give "passmenuok".
std::string passFlagOf(const std::string& scene) {
    const std::string_view s = scene;
    const std::string_view rest = s.starts_with(kScenePrefix) ? s.substr(kScenePrefix.size()) : s;
    return std::string(kFlagPrefix) + std::string(rest) + std::string(kFlagSuffix);
}

const std::vector<std::string>& passFlagNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        // A scene may stand in several chain entries; its flag is listed once, at the first.
        for (const SwipeEntry& e : swipeChain())
            if (const std::string flag = passFlagOf(e.scene); std::find(n.begin(), n.end(), flag) == n.end())
                n.push_back(flag);
        return n;
    }();
    return names;
}

const LevelButtonRow* levelButtonOf(const std::string& scene) {
    for (const LevelButtonRow& row : levelButtonRows())
        if (row.scene == scene) return &row;
    return nullptr;
}

std::string levelOf(const std::string& scene) {
    std::string s = scene;
    // The chain is a path through each level, so the walk back ends within one level's
    // length; the bound keeps a faulty table from looping.
    for (std::size_t step = 0; step <= swipeChain().size(); ++step) {
        // Tested before stepping back, so the walk stops at a level's first scene even when
        // another level leads into it.
        if (levelButtonOf(s)) return s;
        std::string before;
        for (const SwipeEntry& e : swipeChain())
            if (e.successor == s) before = e.scene;
        if (before.empty()) return {};
        s = before;
    }
    return {};
}

int recordOf(const std::string& scene) {
    const std::string level = levelOf(scene);
    if (level.empty()) return 0;
    for (const SwipeEntry& e : swipeChain())
        if (e.scene == scene && levelOf(e.successor) == level) return 0;
    // Not null here: levelOf returns either an empty name or one that has a button.
    return levelButtonOf(level)->record;
}

}  // namespace frame
