#include "frame/swipe_chain.hpp"

#include <algorithm>

namespace frame {

namespace {

std::string d(int n) { return std::to_string(n); }

std::vector<int> span(int first, int last) {
    std::vector<int> r;
    for (int k = first; k <= last; ++k) r.push_back(k);
    return r;
}

std::vector<SwipeEntry> buildChain() {
    std::vector<SwipeEntry> c;
    auto add = [&](std::string flag, std::string next, std::vector<int> records = {}) {
        c.push_back({std::move(flag), std::move(records), std::move(next), false});
    };

    // Unit 1 lessons; the reviews only once every lesson record holds.
    for (int t = 1; t <= 8; ++t) add("pass1" + d(t) + "ok", "index1" + d(t + 1));
    add("pass19ok", "index11end", span(1, 9));
    add("pass19ok", "index31");

    // Unit 2 courts; the review needs the nine courts and the unit-1 review.
    for (int t = 1; t <= 8; ++t) add("pass3" + d(t) + "ok", "index3" + d(t + 1));
    std::vector<int> unit2 = span(21, 29);
    unit2.push_back(10);
    add("pass39ok", "index31end", unit2);
    add("pass39ok", "index71");

    // Unit 3: games A, B and C of each table.
    for (int t = 1; t <= 9; ++t) {
        add("pass7" + d(t) + "ok", "index7" + d(t) + "2");
        add("pass7" + d(t) + "2ok", "index7" + d(t) + "3");
        if (t < 9) add("pass7" + d(t) + "3ok", "index7" + d(t + 1));
    }
    std::vector<int> unit3 = span(31, 39);
    unit3.push_back(30);
    add("pass793ok", "index713end", unit3);
    add("pass793ok", "index11");

    // Units 4 and 5 and the special unit: game A, then game B, level by level.
    auto pairsOfGames = [&](const std::string& unit, const std::string& after) {
        for (int t = 1; t <= 9; ++t) {
            add("pass" + unit + d(t) + "ok", "index" + unit + d(t) + "2");
            add("pass" + unit + d(t) + "2ok", t < 9 ? "index" + unit + d(t + 1) : after);
        }
    };
    pairsOfGames("4", "index51");
    pairsOfGames("5", "index81");
    c.back().hidesMascot = true;
    pairsOfGames("8", "index11");

    add("pass100ok", "index");

    // The reviews stand last: they matter only when several flags are armed.
    for (int t = 1; t <= 8; ++t) add("pass1" + d(t) + "endok", "index1" + d(t + 1) + "end");
    add("pass19endok", "index31");
    add("pass713endok", "index723end");
    add("pass723endok", "index733end");
    add("pass733endok", "index743end");
    add("pass743endok", "index41");
    add("pass31endok", "index71");
    return c;
}

}  // namespace

const std::vector<SwipeEntry>& swipeChain() {
    static const std::vector<SwipeEntry> chain = buildChain();
    return chain;
}

const std::vector<std::string>& passFlagNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& e : swipeChain())
            if (std::find(n.begin(), n.end(), e.flag) == n.end()) n.push_back(e.flag);
        return n;
    }();
    return names;
}

}  // namespace frame
