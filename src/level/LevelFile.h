// The level file: JSON with a schema version, parsed strictly into plain data. A bad file yields one
// error line naming the file, the field and the reason, and no level. The writer gives the text back that
// reads as the same data.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "level/ObstacleShape.h"
#include "level/ObstacleType.h"
#include "level/TutorialType.h"
#include "platform/core/Math.h"

struct LevelData {
    static constexpr int kSchemaVersion = 1;

    struct Obstacle {
        ObstacleType type = ObstacleType::Green;
        ObstacleShape shape = ObstacleShape::Square;
        platform::Vector2 position;
        float angle = 0.0f;                     // degrees, counter-clockwise
        platform::Vector2 size{1.0f, 1.0f};     // square: width and height
        float radius = 0.5f;                    // circle
        std::vector<platform::Vector2> points;  // polygon outline, local to the position
        std::string picture;                    // custom: named resource of the opaque-pixel picture
        bool operator==(const Obstacle&) const = default;
    };

    struct Pin {
        platform::Vector2 position;
        int obstacle = 0;  // index into obstacles
        bool operator==(const Pin&) const = default;
    };

    // A solution stroke: either a polyline the loader turns into a dashed picture, or a dashed picture.
    struct HintStroke {
        std::vector<platform::Vector2> points;
        std::string picture;
        bool reverse = false;
        bool operator==(const HintStroke&) const = default;
    };

    std::string name;
    platform::Vector2 character;
    platform::Vector2 target;
    std::vector<Obstacle> obstacles;
    std::vector<Pin> pins;
    TutorialType tutorialType = TutorialType::Manual;
    float intervalTime = 0.5f;
    float clipTime = 2.0f;
    std::vector<HintStroke> hint;
    bool operator==(const LevelData&) const = default;
};

// `fileName` only names the file in error lines ("LEVEL: Level_7.json: obstacles[2].points: ...").
std::optional<LevelData> parseLevelFile(std::string_view text, std::string_view fileName);
// As parseLevelFile without the line: `problem` tells what refused the file ("obstacles[2].points: fewer than
// 3 points").
std::optional<LevelData> readLevelFile(std::string_view text, std::string& problem);
// The level as a level file's text: parseLevelFile of it gives `level` back, field for field. Each number is
// written as the shortest decimal that reads back as the same float. Only what the shape uses is written.
std::string writeLevelFile(const LevelData& level);
