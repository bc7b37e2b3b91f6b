/*
 * Gives the frame one factory per row of the column problem table; the puzzle itself is built only
 * when its factory runs.
 */
#include "scenes/column/register.hpp"

#include "scenes/column/column_problem.hpp"
#include "scenes/column/equation_puzzle.hpp"
#include "scenes/column/word_problem_puzzle.hpp"

namespace frame {

void registerColumnScenes(Frame& frame) {
    for (const column::ColumnProblem& row : column::columnProblems()) {
        // The factory keeps a reference to the row, so the table must outlive it.
        frame.addScene(row.scene, row.stopsSoundOnLoad, [&frame, &row]() -> std::shared_ptr<engine::Scene> {
            if (row.kind == column::PuzzleKind::Equation) return std::make_shared<column::EquationPuzzle>(frame, row);
            return std::make_shared<column::WordProblemPuzzle>(frame, row);
        });
    }
}

}  // namespace frame
