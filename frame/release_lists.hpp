// The scene names of the course and the fixed `releaseList` of every scene.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace frame {

// The 99 game scenes, in the order the lists name them: unit 1, unit 2, unit 4 A and B,
// unit 5 A and B, unit 3 A, B and C, special unit A and B.
const std::vector<std::string>& gameSet();
// The 14 reviews: unit 1, unit 2, unit 3.
const std::vector<std::string>& reviewSet();
// The nine replay bounce scenes, "changepage" for "index11end" and "changepage2" ..
// "changepage9" for "index12end" .. "index19end".
const std::vector<std::string>& bounceScenes();
// The review a bounce scene re-enters ("" for a name that is no bounce scene).
std::string reviewOfBounce(const std::string& bounce);

// Every one of the 127 scenes with its list. A list never names its own scene.
const std::map<std::string, std::vector<std::string>>& releaseLists();

// The two unreachable boards install no gesture listener.
bool installsNoListener(const std::string& scene);

}  // namespace frame
