#pragma once
// Checks of the shipped content that span several files: every car road paints every level index
// the rotation can reach, and the cages of the "SmallStory" cohort have a template and animals.
#include <string>

class GameData;

namespace CosmeticContent {
// The level indices the rotation can set: one per template of the longest list it indexes
// (levels, balloonLevels, spaceLevels), at least one.
int ReachableLevelIndices(const GameData& data);
// Throws ContentError naming the file and field: a road description whose material list is
// shorter than ReachableLevelIndices, a missing cage template or an empty animals list.
void Check(const GameData& data, const std::string& indexFile);
}  // namespace CosmeticContent
