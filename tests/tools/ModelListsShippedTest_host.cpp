/*
 * Loads the model list the level editor ships with and checks that no kind is left empty.
 */
#include "tests/SourceRoot.h"
#include "tools/EditorKinds.h"
#include "tools/ModelLists.h"

#include <gtest/gtest.h>

TEST(ModelListsTest, TheShippedListOffersEveryModelKindAndEachSoldierTypeOnce) {
    const ModelLists lists = ModelLists::Load(std::string(SourceRoot) + "/data/level editor/models.txt");
    EXPECT_FALSE(lists.generic.empty());
    EXPECT_FALSE(lists.vehicles.empty());
    ASSERT_FALSE(lists.terrain.empty());
    EXPECT_EQ(lists.terrain[0], "land03");
    ASSERT_EQ(lists.soldiers.size(), 5u);
    // A soldier's place in the list must equal its type number, from 0 to 4.
    for (int type = 0; type < 5; ++type) EXPECT_EQ(SoldierTypeFromText(lists.soldiers[type]), type);
}
