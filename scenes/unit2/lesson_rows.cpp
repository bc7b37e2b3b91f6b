// One row per table: the nine basketball lessons differ only in these values.
#include "scenes/unit2/lesson.hpp"

namespace unit2 {

const LessonRow kLessonRows[9] = {
    // scene     N  levelBadge       reveal
    {"index31", 1, "bigunit21.png", 100}, {"index32", 2, "bigunit22.png", 200}, {"index33", 3, "bigunit23.png", 200},
    {"index34", 4, "bigunit24.png", 200}, {"index35", 5, "bigunit25.png", 200}, {"index36", 6, "bigunit26.png", 200},
    {"index37", 7, "bigunit27.png", 200}, {"index38", 8, "bigunit28.png", 200}, {"index39", 9, "bigunit29.png", 200},
};

}  // namespace unit2
