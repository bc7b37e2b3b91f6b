#include "frame/swipe_chain.hpp"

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
    auto add = [&](std::string scene, std::string next, std::vector<int> records = {}) {
        c.push_back({std::move(scene), std::move(records), std::move(next), false});
    };

    // Unit 1 lessons; the reviews only once every lesson record holds.
    for (int t = 1; t <= 8; ++t) add("index1" + d(t), "index1" + d(t + 1));
    add("index19", "index11end", span(1, 9));
    add("index19", "index31");

    // Unit 2 courts; the review needs the nine courts and the unit-1 review.
    for (int t = 1; t <= 8; ++t) add("index3" + d(t), "index3" + d(t + 1));
    std::vector<int> unit2 = span(21, 29);
    unit2.push_back(10);
    add("index39", "index31end", unit2);
    add("index39", "index71");

    // Unit 3: games A, B and C of each table.
    for (int t = 1; t <= 9; ++t) {
        add("index7" + d(t), "index7" + d(t) + "2");
        add("index7" + d(t) + "2", "index7" + d(t) + "3");
        if (t < 9) add("index7" + d(t) + "3", "index7" + d(t + 1));
    }
    std::vector<int> unit3 = span(31, 39);
    unit3.push_back(30);
    add("index793", "index713end", unit3);
    add("index793", "index11");

    // Units 4 and 5 and the special unit: game A, then game B, level by level.
    auto pairsOfGames = [&](const std::string& unit, const std::string& after) {
        for (int t = 1; t <= 9; ++t) {
            add("index" + unit + d(t), "index" + unit + d(t) + "2");
            add("index" + unit + d(t) + "2", t < 9 ? "index" + unit + d(t + 1) : after);
        }
    };
    pairsOfGames("4", "index51");
    pairsOfGames("5", "index81");
    c.back().hidesMascot = true;
    pairsOfGames("8", "index11");

    add("index100", "index");

    // The reviews stand last: they matter only when several flags are armed.
    for (int t = 1; t <= 8; ++t) add("index1" + d(t) + "end", "index1" + d(t + 1) + "end");
    add("index19end", "index31");
    add("index713end", "index723end");
    add("index723end", "index733end");
    add("index733end", "index743end");
    add("index743end", "index41");
    add("index31end", "index71");
    return c;
}

}  // namespace

const std::vector<SwipeEntry>& swipeChain() {
    static const std::vector<SwipeEntry> chain = buildChain();
    return chain;
}

}  // namespace frame
