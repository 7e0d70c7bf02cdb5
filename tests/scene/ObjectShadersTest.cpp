/*
 * Checks which shader names and levels ObjectShaders settles on for a quality, a reflections
 * switch and a set of names that fail. A fake loader stands in for real shader files: it refuses
 * the names in one shared set and records its successes in a shared map, which the test then
 * compares with a table.
 */
#include "scene/ObjectShaders.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

// The names that refuse to load, and what each program ended up with.
std::set<std::string> failing;
std::map<const ShaderProgram*, std::string> loaded;

// The suffix records a vertex-only load, but refusal goes by the bare name, so listing
// "object_simp" fails that load too.
bool FakeLoad(ShaderProgram& program, const std::string& baseName, bool vertexOnly) {
    if (failing.count(baseName)) {
        return false;
    }
    loaded[&program] = baseName + (vertexOnly ? " (vertex)" : "");
    return true;
}

TEST(ObjectShaders, FallBackLevelByLevelFromTheQuality) {
    struct Case {
        int quality;
        bool reflections;
        std::set<std::string> fails;
        std::string object;
        int objectLevel;
        std::string reflective;
        int reflectiveLevel;
        bool reflectionsOn;
    };
    // The two programs fall back separately: a failed object shader leaves the reflective level
    // alone. A level of -1 means that even level 0 failed.
    const Case cases[] = {
        {3, true, {}, "object_rc_pl", 3, "object_rc_pl_bump_crefl", 3, true},
        {2, true, {}, "object_pl_bump", 2, "object_pl_bump_crefl", 2, true},
        // Quality 1 takes the level-1 reflective shader, whose stages it fills.
        {1, true, {}, "object_pl", 1, "object_pl_crefl", 1, true},
        {0, true, {}, "object_simp (vertex)", 0, "object_simp_crefl", 0, true},
        {3, false, {}, "object_rc_pl", 3, "", 3, false},
        {3, true, {"object_rc_pl"}, "object_pl_bump", 2, "object_rc_pl_bump_crefl", 3, true},
        {3, true, {"object_rc_pl", "object_pl_bump"}, "object_pl", 1, "object_rc_pl_bump_crefl", 3, true},
        {3,
         true,
         {"object_rc_pl", "object_pl_bump", "object_pl"},
         "object_simp (vertex)",
         0,
         "object_rc_pl_bump_crefl",
         3,
         true},
        {2, true, {"object_pl_bump_crefl", "object_pl_crefl"}, "object_pl_bump", 2, "object_simp_crefl", 0, true},
        {1, true, {"object_pl", "object_simp", "object_pl_crefl", "object_simp_crefl"}, "", -1, "", -1, false},
        {0, false, {"object_simp"}, "", -1, "", 0, false},
    };
    for (const Case& c : cases) {
        failing = c.fails;
        // The next ObjectShaders may lie at the same address as the last, and a stale entry would
        // then pass for a load.
        loaded.clear();
        ObjectShaders shaders;
        EXPECT_EQ(shaders.Load(c.quality, c.reflections, &FakeLoad), c.reflectionsOn) << c.quality;
        // Looking up a program that never loaded inserts an empty string, which is what "" in the
        // table matches.
        EXPECT_EQ(loaded[&shaders.object], c.object) << c.quality;
        EXPECT_EQ(shaders.objectLevel, c.objectLevel) << c.quality;
        EXPECT_EQ(loaded[&shaders.reflective], c.reflective) << c.quality;
        EXPECT_EQ(shaders.reflectiveLevel, c.reflectiveLevel) << c.quality;
    }
}

}  // namespace
