/*
 * Builds the scene name sets and, from them, the map from a scene to the names it releases. The
 * sets and the map are function-local statics, built on first use and then returned by reference,
 * so buildLists can call the set functions without depending on initialization order. The order
 * inside the sets matters: the lists copy it, the unit-1 reviews are taken by position, and a
 * bounce scene finds its review by its index.
 */
#include "frame/release_lists.hpp"

#include <algorithm>

namespace frame {

namespace {

using Names = std::vector<std::string>;

// The digit goes between prefix and suffix: "index4" with "2" gives "index412", "index422" up to
// "index492".
void addRange(Names& out, const std::string& prefix, const std::string& suffix) {
    for (int d = 1; d <= 9; ++d) out.push_back(prefix + std::to_string(d) + suffix);
}

Names without(const Names& names, const std::string& left) {
    Names out;
    for (const auto& n : names)
        if (n != left) out.push_back(n);
    return out;
}

Names join(std::initializer_list<Names> parts) {
    Names out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The scene kinds: each kind makes its list from the sets in one way. The frame's own
// scenes name the reviews as the review set stands; the game and review scenes begin with
// the home page and name the reviews with the unit-2 review last.
std::map<std::string, Names> buildLists() {
    const Names& games = gameSet();
    const Names& reviews = reviewSet();
    // Relies on reviewSet() putting "index11end" to "index19end" first; reordering that set would
    // change the bounce lists below.
    Names unit1Reviews(reviews.begin(), reviews.begin() + 9);
    // The same 14 reviews, with "index31end" taken out of its place and put back at the end.
    const Names gameReviews = join({without(reviews, "index31end"), {"index31end"}});
    const Names home = {"index0", "index"};
    std::map<std::string, Names> lists;

    lists["index"] = join({{"index0"}, games, reviews, {"index100", "changepage10"}});
    lists["index100"] = join({{"index", "index0"}, games, reviews, {"changepage10"}});
    lists["index0"] = join({{"index"}, games, reviews, {"index100"}});

    // Lessons, games A and the unit-2 review release everything but themselves.
    Names firstGames;
    // Six prefixes give 54 scenes and "index31end" makes 55. Each list holds 2 home names, 99
    // games and 14 reviews less the scene itself, 114 names in all.
    for (const char* p : {"index1", "index3", "index4", "index5", "index7", "index8"}) addRange(firstGames, p, "");
    firstGames.push_back("index31end");
    for (const auto& s : firstGames) lists[s] = join({home, without(join({games, gameReviews}), s)});

    // Games B and C leave the reviews alone.
    Names laterGames;
    addRange(laterGames, "index4", "2");
    // Stops at 8 because "index592" gets its own list below, which also ends with "index100".
    for (int d = 1; d <= 8; ++d) laterGames.push_back("index5" + std::to_string(d) + "2");
    addRange(laterGames, "index7", "2");
    addRange(laterGames, "index7", "3");
    addRange(laterGames, "index8", "2");
    for (const auto& s : laterGames) lists[s] = join({home, without(games, s)});
    lists["index592"] = join({home, without(games, "index592"), {"index100"}});

    // The four unit-3 reviews leave out the game "index713". Only "index713end" releases reviews
    // as well, and it must drop its own name from them.
    lists["index713end"] = join({home, without(games, "index713"), without(gameReviews, "index713end")});
    for (const char* s : {"index723end", "index733end", "index743end"})
        lists[s] = join({home, without(games, "index713")});

    lists["index11end"] = join({home, {"changepage"}, without(games, "index11"), without(gameReviews, "index11end")});
    // Each of these names the plain "changepage" and its own bounce scene, so "index12end" lists
    // "changepage" and "changepage2". Unlike "index11end", they list no reviews.
    for (int d = 2; d <= 9; ++d) {
        const std::string d1 = std::to_string(d);
        lists["index1" + d1 + "end"] = join({home, {"changepage", "changepage" + d1}, without(games, "index11")});
    }

    for (const auto& b : bounceScenes()) {
        // Only "changepage9" also releases "index0", placed between the reviews and "index", which
        // gives it 111 names where the other bounce scenes have 110.
        const Names homePage = b == "changepage9" ? Names{"index0"} : Names{};
        lists[b] = join({unit1Reviews, homePage, {"index"}, games, {"index100"}});
    }

    lists["index212"] = {"index", "index2121"};
    lists["index222"] = {"index", "index2221"};
    return lists;
}

}  // namespace

const std::vector<std::string>& gameSet() {
    static const Names names = [] {
        Names n;
        addRange(n, "index1", "");
        addRange(n, "index3", "");
        addRange(n, "index4", "");
        addRange(n, "index4", "2");
        addRange(n, "index5", "");
        addRange(n, "index5", "2");
        addRange(n, "index7", "");
        addRange(n, "index7", "2");
        addRange(n, "index7", "3");
        addRange(n, "index8", "");
        addRange(n, "index8", "2");
        return n;
    }();
    return names;
}

// The nine unit-1 reviews must stay in front, since buildLists cuts them off by count.
const std::vector<std::string>& reviewSet() {
    static const Names names = [] {
        Names n;
        addRange(n, "index1", "end");
        n.insert(n.end(), {"index31end", "index713end", "index723end", "index733end", "index743end"});
        return n;
    }();
    return names;
}

const std::vector<std::string>& bounceScenes() {
    static const Names names = [] {
        Names n{"changepage"};
        for (int d = 2; d <= 9; ++d) n.push_back("changepage" + std::to_string(d));
        return n;
    }();
    return names;
}

// The position in bounceScenes() gives the digit: "changepage" at 0 becomes "index11end",
// "changepage9" at 8 becomes "index19end". The two orders must therefore stay in step.
std::string reviewOfBounce(const std::string& bounce) {
    const Names& b = bounceScenes();
    auto it = std::find(b.begin(), b.end(), bounce);
    if (it == b.end()) return {};
    return "index1" + std::to_string(1 + (it - b.begin())) + "end";
}

const std::map<std::string, std::vector<std::string>>& releaseLists() {
    static const std::map<std::string, Names> lists = buildLists();
    return lists;
}

bool installsNoListener(const std::string& scene) { return scene == "index212" || scene == "index222"; }

}  // namespace frame
