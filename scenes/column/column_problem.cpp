/*
 * Derives a column scene's file names and answer text from its data row. The digits are what
 * follows the first five characters of the scene name, so names must keep the form "index49".
 */
#include "scenes/column/column_problem.hpp"

namespace column {

namespace {

// The digits after "index": "57" for "index57", "572" for "index572".
std::string sceneDigits(const ColumnProblem& row) { return row.scene.substr(5); }

}  // namespace

// Keeping two digits lets both games of a level share one badge: "572" is cut to "57".
std::string levelBadgeFile(const ColumnProblem& row) { return "bigunit" + sceneDigits(row).substr(0, 2) + ".png"; }

std::string equationPictureFile(const ColumnProblem& row) {
    return std::to_string(row.multiplicand) + "x" + std::to_string(row.multiplier) + ".png";
}

std::string wordProblemPictureFile(const ColumnProblem& row) { return "talk" + sceneDigits(row) + ".png"; }

std::string problemNarrationFile(const ColumnProblem& row) { return sceneDigits(row) + ".mp3"; }

std::string answerText(const ColumnProblem& row) {
    return "總共" + std::to_string(row.multiplicand * row.multiplier) + row.word.unitWord;
}

// The pointer refers into the list of columnProblems(); it is null for a scene that has no row.
const ColumnProblem* findColumnProblem(const std::string& scene) {
    for (const ColumnProblem& row : columnProblems())
        if (row.scene == scene) return &row;
    return nullptr;
}

}  // namespace column
