// kelvo-generate as a process: a graded volume (its files, its order, names and serial numbers,
// every puzzle passing kelvo-check at the level its header gives), the same volume again from the
// same options, and the usage errors of volumes.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ToolProcess.h"

namespace {

class KelvoGenerateTest : public testing::Test {
protected:
    ToolRun generate(const std::string& arguments) const { return runTool(KELVO_GENERATE, arguments, directory); }
    TempDirectory directory;
};

TEST_F(KelvoGenerateTest, VolumeHoldsCheckedPuzzlesInItsOrder)
{
    const std::string volume = directory.file("volume");
    ToolRun run = generate("--volume '" + volume + "' --count 4 --size 7x6 --difficulty 3 --seed 5");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> order = linesOf(readFile(volume + "/order.txt"));
    ASSERT_EQ(order, (std::vector<std::string>{"KelvoB7x6-3-5-001", "KelvoB7x6-3-5-002", "KelvoB7x6-3-5-003", "KelvoB7x6-3-5-004"}));
    std::string files;
    for (size_t k = 0; k < order.size(); ++k) {
        const std::string xml = readFile(volume + "/" + order[k] + ".pzf.xml");
        EXPECT_NE(xml.find("<serialNumber>7x6-3-5-00" + std::to_string(k + 1) + "</serialNumber>"), std::string::npos) << xml;
        EXPECT_NE(xml.find("<text name=\"name\">Easy 7x6 " + std::to_string(k + 1) + "</text>"), std::string::npos) << xml;
        EXPECT_NE(xml.find("<dimensions width=\"7\" height=\"6\"/>"), std::string::npos) << xml;
        files += " '" + volume + "/" + order[k] + ".pzf.xml'";
    }
    ToolRun checked = runTool(KELVO_CHECK, "--json" + files, directory);
    EXPECT_EQ(checked.status, 0);
    ASSERT_EQ(checked.out.size(), 1u);
    // Every puzzle is graded by the check at the level its header says.
    for (size_t at = 0; (at = checked.out[0].find("\"header\":{", at + 1)) != std::string::npos;) {
        std::string header = checked.out[0].substr(checked.out[0].find("\"difficulty\":", at) + 13, 1);
        std::string estimate = checked.out[0].substr(checked.out[0].find("\"estimate\":", at) + 11, 1);
        EXPECT_EQ(header, estimate);
    }
    // A level that the tries do not reach is told, and the header gives the level reached.
    for (const std::string& line : linesOf(run.err))
        EXPECT_NE(line.find(", the nearest to 3 in "), std::string::npos) << line;

    ToolRun again = generate("--volume '" + directory.file("again") + "' --count 4 --size 7x6 --difficulty 3 --seed 5");
    ASSERT_EQ(again.status, 0) << again.err;
    for (const std::string& id : order)
        EXPECT_EQ(readFile(directory.file("again") + "/" + id + ".pzf.xml"), readFile(volume + "/" + id + ".pzf.xml")) << id;

    // A run that cannot finish (here a folder stands where its third puzzle goes) leaves no order.
    std::filesystem::remove(volume + "/" + order[2] + ".pzf.xml");
    std::filesystem::create_directory(volume + "/" + order[2] + ".pzf.xml");
    ToolRun failed = generate("--volume '" + volume + "' --count 4 --size 7x6 --difficulty 3 --seed 5");
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.err.find("kelvo-generate: cannot write " + volume + "/" + order[2] + ".pzf.xml"), std::string::npos) << failed.err;
    EXPECT_FALSE(std::filesystem::exists(volume + "/order.txt"));
}

TEST_F(KelvoGenerateTest, VolumeUsageErrorsAndUnwritableFolders)
{
    const std::string volume = " --volume '" + directory.file("v") + "'";
    for (const std::string& arguments :
         {volume + " --count 0 --size 7x7", volume + " --count 2 --size 7x7 --difficulty 8", volume + " --count 2 --size 2x7",
          volume + " --count 2 --size 7by7", volume + " --count 2 --size 7x7 --out x.xml", volume + " --count 2 --size 7x",
          std::string("--count 2 --size 7x7")}) {
        ToolRun run = generate(arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_EQ(run.err.rfind("usage: kelvo-generate", 0), 0u) << arguments;
    }
    // Numbers are read whole: what atoi would have taken as 0 or a negative count is refused.
    for (const auto& [arguments, why] : std::vector<std::pair<std::string, std::string>>{
             {volume + " --count 2 --size 7x7 --seed x", "--seed wants a whole number from 0 to 4294967295, not \"x\""},
             {volume + " --count -3 --size 7x7", "--count wants a whole number from 1 to 9999, not \"-3\""},
             {volume + " --count 2 --size 0x5",
              "--size wants a size WxH, each side a whole number from 3 to 100, not \"0x5\""},
             {"--width 7q", "--width wants a whole number from 3 to 100, not \"7q\""},
             {"--unique yes", "--unique wants a whole number from 0 to 1, not \"yes\""}}) {
        ToolRun run = generate(arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_EQ(run.err.rfind("usage: kelvo-generate", 0), 0u) << arguments;
        EXPECT_NE(run.err.find("\nkelvo-generate: " + why + "\n"), std::string::npos) << run.err;
    }
    std::ofstream(directory.file("file")) << "not a folder";
    ToolRun run = generate("--volume '" + directory.file("file") + "' --count 1 --size 7x7");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.rfind("kelvo-generate: cannot make the volume folder", 0), 0u) << run.err;
}

}  // namespace
