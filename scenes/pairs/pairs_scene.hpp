// A pairs-board scene: the frame's scene steps around one board built from its row.
#pragma once

#include <memory>

#include "frame/frame.hpp"
#include "scenes/pairs/pairs_board.hpp"

namespace pairs {

class PairsScene : public frame::FrameScene {
public:
    PairsScene(frame::Frame& frame, const PairsBoardRow& row) : FrameScene(frame, row.scene), row_(row) {}
    void create(engine::Node view) override { board_ = PairsBoard::build(frame_, row_, view); }
    const std::shared_ptr<PairsBoard>& board() const { return board_; }

private:
    const PairsBoardRow& row_;
    std::shared_ptr<PairsBoard> board_;
};

}  // namespace pairs
