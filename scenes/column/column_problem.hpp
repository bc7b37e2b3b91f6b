// The data row of one column-board scene. Everything the board shows beyond these
// fields (slots, order, hints, carries, rows, signs) follows from the two factors.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/types.hpp"
#include "scenes/column/slot_rule.hpp"

namespace column {

enum class Mode {
    Guided,    // game A: yellow hints, no progress record
    Unguided,  // game B: no hint tint, saves the level's record
};

struct PictureAt {
    double width = 0, height = 0;
    engine::Point centre;
};

// A moment of play: the n-th accepted placement (0: any), on a given cell (none: any).
struct PlacementMark {
    int placement = 0;
    std::optional<engine::Point> slot;
};

struct WordProblem {
    std::string unitWord;  // closes the answer text: "總共5328元"
    double answerFontSize = 70;
};

struct ColumnProblem {
    std::string scene;  // "index49"
    PuzzleKind kind = PuzzleKind::Equation;
    Mode mode = Mode::Guided;
    int multiplicand = 0;
    int multiplier = 0;
    PictureAt levelBadge;  // the picture is "bigunit" with the scene's unit and level digits
    // Equation puzzle: the picture "<multiplicand>x<multiplier>.png", and the question
    // mark "quesmark.png" over its answer part. The mark's width is each level's own;
    // the picture draws its answer wholly inside the mark's place, at the factors' size.
    PictureAt equationPicture;
    PictureAt questionMark;
    std::optional<double> carryMarkY;  // none for a problem without a carry
    // The pass flag and the record a win sets follow from the scene's name and the
    // frame's tables (frame/course.hpp), the release list from the frame's lists.
    bool stopsSoundOnLoad = true;  // false: a sound playing at the module load plays on
    WordProblem word;              // word-problem puzzle only

    // Scenes that depart from the board's rules. Empty in most rows.
    // Slot groups whose box 1 stands on the product's tens slot and box 2 on its ones slot.
    std::vector<int> swappedBoxGroups;
    // After these placements box 1 comes to the front of the view.
    std::vector<PlacementMark> boxToFront;
    // At these placements the placed digit comes to the front of the view.
    std::vector<PlacementMark> digitToFront;
    // Box 2 loses the hint tint for good once this cell is filled.
    std::optional<engine::Point> box2UntintedBy;
    // The target boxes are hidden with the win.
    bool boxesHiddenAtWin = false;
    // Word problems: only the digit on this cell of the last product row shows the second
    // rule line (otherwise the first digit placed in that row does).
    std::optional<engine::Point> secondRuleLineSlot;
};

// "bigunit49.png" for "index49" and "index492".
std::string levelBadgeFile(const ColumnProblem& row);
// "89x86.png".
std::string equationPictureFile(const ColumnProblem& row);
// "talk57.png" and "57.mp3" for "index57".
std::string wordProblemPictureFile(const ColumnProblem& row);
std::string problemNarrationFile(const ColumnProblem& row);
// "總共720分鐘".
std::string answerText(const ColumnProblem& row);

// The rows of every column-board scene.
const std::vector<ColumnProblem>& columnProblems();
// Appends the rows of units 4 and 5, levels 1 to 5.
void addLevelOneToFiveRows(std::vector<ColumnProblem>& into);
const ColumnProblem* findColumnProblem(const std::string& scene);

}  // namespace column
