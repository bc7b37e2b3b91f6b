// One row per table: the nine basketball lessons differ only in these values.
#include "scenes/unit2/lesson.hpp"

namespace unit2 {

const LessonRow kLessonRows[9] = {
    // scene     N  levelBadge         reveal passFlag    record
    {"index31", 1, "bigunit21.png", 100, "pass31ok", 21},
    {"index32", 2, "bigunit22.png", 200, "pass32ok", 22},
    {"index33", 3, "bigunit23.png", 200, "pass33ok", 23},
    {"index34", 4, "bigunit24.png", 200, "pass34ok", 24},
    {"index35", 5, "bigunit25.png", 200, "pass35ok", 25},
    {"index36", 6, "bigunit26.png", 200, "pass36ok", 26},
    {"index37", 7, "bigunit27.png", 200, "pass37ok", 27},
    {"index38", 8, "bigunit28.png", 200, "pass38ok", 28},
    {"index39", 9, "bigunit29.png", 200, "pass39ok", 29},
};

}  // namespace unit2
