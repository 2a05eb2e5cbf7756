/*
 * Keeps the edited level as a working copy beside a list of whole-level snapshots, with an index
 * marking the one in force. Edits go into the working copy; commit() appends it as a snapshot, and
 * undo(), redo() and revert() copy a snapshot back. Each of those restores checks the selection
 * again, because its index may no longer fit the restored level.
 */
#include "editor/LevelDocument.h"

#include <utility>

namespace {

using Kind = LevelDocument::Selection::Kind;

// Far enough that a copy shows as a second piece, near enough to stay in view.
constexpr platform::Vector2 kCopyOffset{0.3f, -0.3f};

}  // namespace

LevelData LevelDocument::blank() {
    LevelData level;
    level.character = {-1.2f, 3.0f};
    level.target = {1.2f, -2.4f};
    return level;
}

// The history takes its copy before `start` is moved from, because history_ is declared ahead of
// current_; so it holds one step from the beginning.
LevelDocument::LevelDocument(LevelData start) : history_{start}, current_(std::move(start)) {}

void LevelDocument::commit() {
    if (current_ == history_[at_]) return;
    // Committing after an undo drops the steps that could be redone: with at_ 1 and four steps,
    // two are kept, the new one makes three and at_ becomes 2.
    history_.resize(at_ + 1);
    history_.push_back(current_);
    at_ = history_.size() - 1;
}

void LevelDocument::revert() {
    current_ = history_[at_];
    select(selection_);
}

void LevelDocument::undo() {
    // Changes not yet a step are undone first, as one.
    if (current_ != history_[at_]) {
        revert();
        return;
    }
    if (at_ == 0) return;
    current_ = history_[--at_];
    select(selection_);
}

void LevelDocument::redo() {
    if (!canRedo()) return;
    current_ = history_[++at_];
    select(selection_);
}

bool LevelDocument::valid(const Selection& s) const {
    const auto within = [&](std::size_t count) { return s.index >= 0 && static_cast<std::size_t>(s.index) < count; };
    switch (s.kind) {
        case Kind::Obstacle: return within(current_.obstacles.size());
        case Kind::Pin: return within(current_.pins.size());
        case Kind::Hint: return within(current_.hint.size());
        default: return true;
    }
}

void LevelDocument::select(Selection selection) { selection_ = valid(selection) ? selection : Selection{}; }

LevelData::Obstacle* LevelDocument::selectedObstacle() {
    if (selection_.kind != Kind::Obstacle || !valid(selection_)) return nullptr;
    return &current_.obstacles[static_cast<std::size_t>(selection_.index)];
}

void LevelDocument::removeSelected() {
    const int index = selection_.index;
    switch (selection_.kind) {
        case Kind::Obstacle: {
            current_.obstacles.erase(current_.obstacles.begin() + index);
            // Its pins go with it; the later obstacles' pins follow their obstacle's new place.
            std::vector<LevelData::Pin> kept;
            // With obstacle 1 removed, a pin on 0 stays, a pin on 1 goes and a pin on 2 now names
            // obstacle 1.
            for (LevelData::Pin pin : current_.pins) {
                if (pin.obstacle == index) continue;
                if (pin.obstacle > index) --pin.obstacle;
                kept.push_back(pin);
            }
            current_.pins = std::move(kept);
            break;
        }
        case Kind::Pin: current_.pins.erase(current_.pins.begin() + index); break;
        case Kind::Hint: current_.hint.erase(current_.hint.begin() + index); break;
        default: return;
    }
    selection_ = {};
    commit();
}

bool LevelDocument::duplicateSelected() {
    const LevelData::Obstacle* selected = selectedObstacle();
    if (!selected) return false;
    // Copied before the push_back, which may move the vector's storage and leave `selected`
    // dangling.
    LevelData::Obstacle copy = *selected;
    copy.position = copy.position + kCopyOffset;
    current_.obstacles.push_back(std::move(copy));
    selection_ = {Kind::Obstacle, static_cast<int>(current_.obstacles.size()) - 1};
    commit();
    return true;
}
