// The solver's groups of built bridges: after any mix of builds and undos to earlier marks, the
// groups, their sizes, what they miss and their unfinished islands are those of the builds still
// standing, counted again from nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "kelvo/solver/BuiltGroups.h"
#include "kelvo/solver/IslandGroups.h"

namespace {

struct Built {
    int a;
    int b;
    int count;
};

// The groups' facts recounted from the builds, compared with what the kept groups say.
void expectSameAsRecounted(const BuiltGroups& groups, const std::vector<int>& numbers,
                           const std::vector<Built>& standing)
{
    const int islands = static_cast<int>(numbers.size());
    IslandGroups fresh(islands);
    std::vector<int> missing = numbers;
    for (const Built& built : standing) {
        fresh.join(built.a, built.b);
        missing[built.a] -= built.count;
        missing[built.b] -= built.count;
    }
    for (int k = 0; k < islands; ++k) {
        for (int other = 0; other < islands; ++other)
            ASSERT_EQ(groups.find(k) == groups.find(other), fresh.find(k) == fresh.find(other)) << k << " " << other;
        const int root = groups.find(k);
        EXPECT_EQ(groups.size(root), fresh.size(fresh.find(k))) << k;
        int groupMissing = 0;
        std::vector<int> unfinished;
        for (int other = 0; other < islands; ++other)
            if (fresh.find(other) == fresh.find(k)) {
                groupMissing += missing[other];
                if (missing[other] > 0)
                    unfinished.push_back(other);
            }
        EXPECT_EQ(groups.missing(root), groupMissing) << k;
        std::vector<int> listed;
        groups.forUnfinished(root, [&](int island) { listed.push_back(island); });
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(listed, unfinished) << k;
    }
}

TEST(BuiltGroupsTest, UndoToAnyMarkGivesTheGroupsOfTheBuildsBeforeIt)
{
    std::mt19937 random(7);
    const int islands = 12;
    for (int run = 0; run < 40; ++run) {
        std::vector<int> numbers(islands);
        for (int& number : numbers)
            number = std::uniform_int_distribution<int>(0, 5)(random);
        BuiltGroups groups;
        groups.reset(numbers);
        std::vector<Built> standing;
        std::vector<std::pair<int, size_t>> marks;  // a mark and how many builds stood at it
        for (int step = 0; step < 60; ++step) {
            const int action = std::uniform_int_distribution<int>(0, 9)(random);
            if (action < 6) {
                Built built{std::uniform_int_distribution<int>(0, islands - 1)(random),
                            std::uniform_int_distribution<int>(0, islands - 1)(random),
                            std::uniform_int_distribution<int>(1, 2)(random)};
                if (built.a == built.b)
                    continue;
                groups.build(built.a, built.b, built.count);
                standing.push_back(built);
            } else if (action < 8) {
                marks.push_back({groups.mark(), standing.size()});
            } else if (!marks.empty()) {
                groups.undo(marks.back().first);
                standing.resize(marks.back().second);
                marks.pop_back();
            }
            expectSameAsRecounted(groups, numbers, standing);
            if (testing::Test::HasFailure())
                return;
        }
    }
}

}  // namespace
