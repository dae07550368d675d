// File utilities: the writable directory, search path, whole-file reads and the atomic write.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "TempDirectory.h"
#include "engine/platform/FileUtils.h"

namespace {

using engine::FileUtils;

TEST(FileUtilsTest, WritablePathHasTrailingSeparator)
{
    FileUtils& files = FileUtils::shared();
    // The separator is added only when missing, so callers can append a bare file name either way.
    files.setWritablePath("/tmp/somewhere");
    EXPECT_EQ(files.getWritablePath(), "/tmp/somewhere/");
    files.setWritablePath("/tmp/other/");
    EXPECT_EQ(files.getWritablePath(), "/tmp/other/");
}

TEST(FileUtilsTest, ReadsWholeFilesAndReportsMissingOnes)
{
    TempDirectory directory;
    FileUtils& files = FileUtils::shared();
    // The length is given because the text holds a zero byte. Without it the string would end
    // after "a", and the test would not show that reads and writes are by size.
    std::string contents("a\0b\nc", 5);
    ASSERT_TRUE(files.writeFileAtomically(directory.file("f.bin"), contents));
    std::string text;
    ASSERT_TRUE(files.getStringFromFile(directory.file("f.bin"), &text));
    EXPECT_EQ(text, contents);

    // A known value in the output shows that a failed read leaves the caller's string as it was.
    text = "unchanged";
    engine::Result missing = files.getStringFromFile(directory.file("missing"), &text);
    EXPECT_EQ(missing.status(), engine::Result::Status::notFound);
    EXPECT_EQ(missing.message(), "File not found " + directory.file("missing"));
    EXPECT_EQ(text, "unchanged");
    EXPECT_FALSE(files.isFileExist(directory.path()));  // a directory is no file
    EXPECT_EQ(files.getStringFromFile(directory.path(), &text).status(), engine::Result::Status::notFound);

    EXPECT_TRUE(files.removeFile(directory.file("f.bin")));
    EXPECT_FALSE(files.isFileExist(directory.file("f.bin")));
    // The file is already gone, so a second removal reports false.
    EXPECT_FALSE(files.removeFile(directory.file("f.bin")));
}

TEST(FileUtilsTest, ReadsUpToTheLimitAndRefusesOneByteMore)
{
    TempDirectory directory;
    FileUtils& files = FileUtils::shared();
    const std::string path = directory.file("f.txt");
    ASSERT_TRUE(files.writeFileAtomically(path, std::string(70000, 'a')));
    std::string text = "unchanged";
    // The file has 70000 bytes, one more than this limit. It is refused whole rather than cut to
    // 69999, and the limit itself is inclusive, as the read with 70000 shows.
    engine::Result over = files.getStringFromFile(path, &text, 69999);
    EXPECT_EQ(over.status(), engine::Result::Status::tooLarge);
    EXPECT_EQ(over.message(), path + " is larger than 69999 bytes");
    EXPECT_EQ(text, "unchanged");
    ASSERT_TRUE(files.getStringFromFile(path, &text, 70000));
    EXPECT_EQ(text.size(), 70000u);
    EXPECT_TRUE(files.getStringFromFile(path, &text));  // the core's own bound is far above
}

TEST(FileUtilsTest, AtomicWriteReplacesAndLeavesNoTemporary)
{
    TempDirectory directory;
    FileUtils& files = FileUtils::shared();
    std::string path = directory.file("save.xml");
    ASSERT_TRUE(files.writeFileAtomically(path, "old"));
    ASSERT_TRUE(files.writeFileAtomically(path, "new"));
    std::string text;
    ASSERT_TRUE(files.getStringFromFile(path, &text));
    EXPECT_EQ(text, "new");
    // The new contents go to this neighbouring name first and are then renamed over the target, so
    // nothing may remain there after success.
    EXPECT_FALSE(files.isFileExist(path + ".tmp"));
}

TEST(FileUtilsTest, FailedAtomicWriteKeepsTheOldFile)
{
    TempDirectory directory;
    FileUtils& files = FileUtils::shared();
    std::string path = directory.file("save.xml");
    ASSERT_TRUE(files.writeFileAtomically(path, "old"));
    // A directory in the temporary file's place makes the write fail before any rename.
    ASSERT_EQ(mkdir((path + ".tmp").c_str(), 0755), 0);
    engine::Result written = files.writeFileAtomically(path, "new");
    EXPECT_EQ(written.status(), engine::Result::Status::writeError);
    // rfind with position 0 matches only at the start, so this is a prefix check. What follows the
    // colon is left open, because it gives the cause of the failure.
    EXPECT_EQ(written.message().rfind("cannot write " + path + ": ", 0), 0u) << written.message();
    std::string text;
    ASSERT_TRUE(files.getStringFromFile(path, &text));
    // The old save is still complete because the target is touched only by the final rename.
    EXPECT_EQ(text, "old");
}

TEST(FileUtilsTest, SearchPathFindsTheFirstExistingFile)
{
    TempDirectory first, second;
    FileUtils& files = FileUtils::shared();
    // Makes the missing parent directories too, which the write into fonts needs.
    ASSERT_TRUE(files.createDirectories(second.file("fonts/inner")));
    ASSERT_TRUE(files.writeFileAtomically(second.file("fonts/a.ttf"), "x"));
    // Only the second directory holds the file, so the lookup has to go past the first one without
    // a match.
    files.setSearchPaths({first.path(), second.path()});
    EXPECT_EQ(files.fullPathForFilename("fonts/a.ttf"), second.file("fonts/a.ttf"));
    // A name found nowhere comes back unchanged, so a result alone does not prove that the file
    // exists.
    EXPECT_EQ(files.fullPathForFilename("fonts/none.ttf"), "fonts/none.ttf");
    EXPECT_EQ(files.fullPathForFilename("/abs/path"), "/abs/path");
    // The search paths belong to the shared instance and would otherwise point later tests at
    // directories removed when this one ends.
    files.setSearchPaths({});
}

}  // namespace
