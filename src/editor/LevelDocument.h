// The level being edited, with its history and its selection. Every change is one step of the history,
// which undo takes back whole; a drag shows as it goes and becomes one step when it ends. Plain data: no
// engine, no view.
#pragma once

#include <cstddef>
#include <vector>

#include "level/LevelFile.h"

class LevelDocument {
public:
    struct Selection {
        enum class Kind { None, Ball, Target, Obstacle, Pin, Hint };
        Kind kind = Kind::None;
        int index = 0;  // Obstacle, Pin, Hint: which one
        bool operator==(const Selection&) const = default;
    };

    // A blank level: the ball high on the left, the target low on the right, nothing else.
    static LevelData blank();

    explicit LevelDocument(LevelData start = blank());

    const LevelData& level() const { return current_; }
    // Changes show at once; commit() makes them one step, revert() drops them.
    LevelData& edit() { return current_; }
    // No step when nothing changed since the last one.
    void commit();
    void revert();

    bool canUndo() const { return at_ > 0 || current_ != history_[at_]; }
    bool canRedo() const { return at_ + 1 < history_.size(); }
    void undo();
    void redo();

    const Selection& selection() const { return selection_; }
    // A selection of something that is not there selects nothing.
    void select(Selection selection);
    // The selected obstacle, or null.
    LevelData::Obstacle* selectedObstacle();

    // Removes what is selected (an obstacle with its pins), as one step.
    void removeSelected();
    // A copy of the selected obstacle a little beside it, selected, as one step; false for anything else.
    bool duplicateSelected();

private:
    bool valid(const Selection& selection) const;

    std::vector<LevelData> history_;
    std::size_t at_ = 0;
    LevelData current_;
    Selection selection_;
};
