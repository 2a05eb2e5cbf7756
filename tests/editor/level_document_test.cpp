// The editor's document and name keys as plain data: removal keeps the pins on their obstacles, undo takes a
// step back whole (an unfinished change first), and a name takes only what a player's level file may hold.
#include <gtest/gtest.h>

#include <string>

#include "editor/LevelDocument.h"
#include "editor/NameEntry.h"

namespace {

using Kind = LevelDocument::Selection::Kind;

// Obstacles stand at x -1, 0 and 1, and the second value of a pin is the index of its obstacle:
// one pin on the first, none on the middle one, two on the last.
LevelData threeObstaclesPinned() {
    LevelData level = LevelDocument::blank();
    for (float x : {-1.0f, 0.0f, 1.0f}) {
        level.obstacles.push_back({});
        level.obstacles.back().position = {x, 0.0f};
    }
    level.pins = {{{-1.0f, 0.0f}, 0}, {{1.0f, 0.0f}, 2}, {{1.1f, 0.0f}, 2}};
    return level;
}

TEST(LevelDocument, RemovingAnObstacleTakesItsPinsAndKeepsTheOthersOnTheirs) {
    LevelDocument doc(threeObstaclesPinned());
    doc.select({Kind::Obstacle, 0});
    doc.removeSelected();
    ASSERT_EQ(doc.level().obstacles.size(), 2u);
    ASSERT_EQ(doc.level().pins.size(), 2u);
    // With obstacle 0 gone the list closes up, so the two pins that named index 2 must now name 1;
    // the x of 1.0 shows that it is still the same obstacle.
    for (const LevelData::Pin& pin : doc.level().pins) {
        EXPECT_EQ(pin.obstacle, 1);
        EXPECT_EQ(doc.level().obstacles[1].position.x, 1.0f);
    }
    EXPECT_EQ(doc.selection().kind, Kind::None);
    doc.undo();
    EXPECT_TRUE(doc.level() == threeObstaclesPinned());
}

TEST(LevelDocument, UndoTakesAnUnfinishedChangeFirstAndRedoFollowsTheSteps) {
    LevelDocument doc(threeObstaclesPinned());
    doc.select({Kind::Obstacle, 2});
    ASSERT_TRUE(doc.duplicateSelected());
    EXPECT_EQ(doc.selection(), (LevelDocument::Selection{Kind::Obstacle, 3}));
    // No commit follows edit(), so this change stays open: the next undo drops it alone, and the
    // copy needs an undo of its own.
    doc.edit().target = {2.0f, 2.0f};  // a drag under way
    EXPECT_TRUE(doc.canUndo());
    doc.undo();
    EXPECT_EQ(doc.level().obstacles.size(), 4u) << "the drag went, the copy stays";
    doc.undo();
    EXPECT_EQ(doc.level().obstacles.size(), 3u);
    EXPECT_EQ(doc.selection().kind, Kind::None) << "the copy it selected is gone";
    EXPECT_FALSE(doc.canUndo());
    // The dropped drag is no step to redo: a single redo restores the copy and leaves nothing
    // after it.
    doc.redo();
    EXPECT_EQ(doc.level().obstacles.size(), 4u);
    EXPECT_FALSE(doc.canRedo());
}

struct Typing {
    const char* name;
    std::string keys;  // one key per character; '<' erases
    std::string typed;
};

class NameKeys : public testing::TestWithParam<Typing> {};

TEST_P(NameKeys, TypeWhatAPlayersLevelMayBeNamed) {
    NameEntry entry;
    for (const char c : GetParam().keys) {
        if (c == '<')
            entry.erase();
        else
            entry.type(c);
    }
    EXPECT_EQ(entry.text(), GetParam().typed);
}

// Capitals depend on the text so far: in ab<<cd both letters are erased, so c starts the name
// again and becomes C. The 40 keys of the last case must outnumber kLongest for the limit to be
// reached.
INSTANTIATE_TEST_SUITE_P(
    Cases, NameKeys,
    testing::Values(Typing{"CapitalFirstThenSmall", "HILL", "Hill"}, Typing{"LeadingAndDoubleSpacesDropped", "  A  B", "A b"},
                    Typing{"OnlyLettersDigitsSpaceDashUnderscore", "a/b.c-d_1", "Abc-d_1"},
                    Typing{"ErasedToNothingCapitalAgain", "ab<<cd", "Cd"},
                    Typing{"AtMostTheLongest", std::string(40, 'x'), "X" + std::string(NameEntry::kLongest - 1, 'x')}),
    [](const testing::TestParamInfo<Typing>& info) { return std::string(info.param.name); });

TEST(NameKeys, AKeyboardTypesByKeyName) {
    NameEntry entry("Hill");
    EXPECT_TRUE(entry.typeKey("Space"));
    EXPECT_TRUE(entry.typeKey("2"));
    EXPECT_FALSE(entry.typeKey("Left Shift"));
    // Backspace takes the 2 but leaves the space, and B then comes out small because the text is
    // not empty.
    EXPECT_TRUE(entry.typeKey("Backspace"));
    EXPECT_TRUE(entry.typeKey("B"));
    EXPECT_EQ(entry.text(), "Hill b");
}

}  // namespace
