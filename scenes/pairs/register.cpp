/*
 * Gives the frame one entry per pairs row, with a factory that builds the scene from that row.
 */
#include "scenes/pairs/register.hpp"

#include "scenes/pairs/pairs_scene.hpp"

namespace frame {

void registerPairsScenes(Frame& frame) {
    for (const pairs::PairsBoardRow& row : pairs::pairsBoardRows()) {
        // The factory may hold the row by reference because the row list is static and outlives
        // this call.
        frame.addScene(row.scene, row.stopsSoundOnLoad,
                       [&frame, &row] { return std::make_shared<pairs::PairsScene>(frame, row); });
    }
}

}  // namespace frame
