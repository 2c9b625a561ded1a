#pragma once
// The scene values of the unlock screens, from content/unlock.json: the next-character bar's rows
// of points (row n, used between two unlock levels n + 2 apart, holds n + 1 points: one per level
// between them) and the points' colours. Shipped content fails fast: Parse throws ContentError
// naming the file and the field.
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/platform/Json.h"

class UnlockContent {
public:
    static constexpr const char* kFile = "unlock.json";

    std::vector<int> pointsBars;  // the number of points of each row, by row index
    engine::Vector4 pointDefaultColor{1.0f, 0.77f, 0.15f, 1.0f};
    engine::Vector4 animateStartColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Vector4 animateSizeFinishColor{1.0f, 0.55f, 0.15f, 1.0f};

    // The values in value (fileName for messages); throws ContentError on any fault.
    static UnlockContent Parse(const engine::json& value, const std::string& fileName);
    // The shipped file, read once (throws ContentError when it is broken or missing).
    static const UnlockContent& Shipped();
    // The shipped values, or built-in rows for the default unlock levels (with an error line) when
    // the file is broken: for builders that must not stop a scene.
    static const UnlockContent& ShippedOrDefaults();
    // Throws ContentError (naming fileName) when two unlock levels of the list lie further apart
    // than the rows reach: the levels between them would have no row to show.
    void CheckCovers(const std::vector<int>& skinUnlockOnLevel, const std::string& fileName) const;
};
