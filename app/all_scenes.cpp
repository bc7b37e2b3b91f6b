/*
 * Passes one Frame through five register functions in a fixed order, so a caller gets the whole
 * set from a single call.
 */
#include "app/all_scenes.hpp"

#include "frame/register.hpp"
#include "scenes/column/register.hpp"
#include "scenes/pairs/register.hpp"
#include "scenes/unit1/register.hpp"
#include "scenes/unit2/register.hpp"

namespace frame {

void registerAllScenes(Frame& frame) {
    registerFrameScenes(frame);
    registerUnit1Scenes(frame);
    registerUnit2Scenes(frame);
    registerPairsScenes(frame);
    registerColumnScenes(frame);
}

}  // namespace frame
