/*
 * Runs ReplaceFileDurably and ReadWholeFile against real folders and checks both the returned
 * result and what is left on disk. The tests of refused writes put an obstacle in the way, expect
 * false, and then look for the old content unchanged. Counting the entries of the folder
 * afterwards shows whether a temporary file stayed behind. The full and the read-only disk come
 * from a tmpfs mounted inside the test's own folder, and those tests skip themselves where
 * mounting is refused.
 */
#include "platform/durable_file.h"
#include "tests/unit/unit_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/mount.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace
{
void WriteFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

size_t FilesIn(const fs::path& folder)
{
    // Counts the entries directly in the folder, subfolders included, without going down into
    // them.
    return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// A small memory file system on a folder of its own, for as long as the object lives.
class SmallFileSystem
{
public:
    explicit SmallFileSystem(const fs::path& folder) : m_folder(folder)
    {
        fs::create_directories(folder);
        m_mounted = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=16k") == 0;
    }
    ~SmallFileSystem()
    {
        // Declared after the TemporaryFolder in each test, the object is destroyed first, so the
        // mount is detached before that folder goes. MNT_DETACH detaches it even while something
        // still has it in use.
        if (m_mounted)
            ::umount2(m_folder.c_str(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool Mounted() const { return m_mounted; }
    bool MakeReadOnly() { return ::mount("tmpfs", m_folder.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=16k") == 0; }

private:
    fs::path m_folder;
    bool m_mounted = false;
};

TEST(DurableFile, ReplacesTheFileAndKeepsItsPermissions)
{
    TemporaryFolder folder;
    const fs::path file = folder.Path() / "settings";
    WriteFile(file, "old");
    ::chmod(file.c_str(), 0640);
    ASSERT_TRUE(ReplaceFileDurably(file.string(), "new\ncontent\n"));
    EXPECT_EQ(ReadFile(file), "new\ncontent\n");
    struct stat info;
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(FilesIn(folder.Path()), 1u) << "no temporary file is left";
}

TEST(DurableFile, MakesMissingFoldersPrivateToTheUser)
{
    TemporaryFolder folder;
    const fs::path file = folder.Path() / "state" / "quelmar" / "history";
    ASSERT_TRUE(ReplaceFileDurably(file.string(), ""));
    EXPECT_TRUE(fs::is_regular_file(file));
    EXPECT_EQ(ReadFile(file), "");
    struct stat info;
    ASSERT_EQ(::stat((folder.Path() / "state").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

// Running as root, permissions stop nothing; a folder where the file belongs, a file
// where a folder belongs, a full disk and a read-only file system do.
TEST(DurableFile, AFolderInPlaceOfTheFileStaysAsItIs)
{
    TemporaryFolder folder;
    const fs::path file = folder.Path() / "history";
    // The entry inside keeps the folder from being empty, so a rename or a plain removal cannot
    // put a file in its place.
    fs::create_directories(file / "inside");
    EXPECT_FALSE(ReplaceFileDurably(file.string(), "new"));
    EXPECT_TRUE(fs::is_directory(file / "inside"));
    EXPECT_EQ(FilesIn(folder.Path()), 1u);
}

TEST(DurableFile, AFileInPlaceOfTheFolderGivesFalse)
{
    TemporaryFolder folder;
    WriteFile(folder.Path() / "quelmar", "not a folder");
    EXPECT_FALSE(ReplaceFileDurably((folder.Path() / "quelmar" / "history").string(), "new"));
    EXPECT_EQ(ReadFile(folder.Path() / "quelmar"), "not a folder");
}

TEST(DurableFile, AFullDiskLeavesTheOldFileWhole)
{
    TemporaryFolder folder;
    SmallFileSystem disk(folder.Path() / "disk");
    if (!disk.Mounted())
        GTEST_SKIP() << "mounting a small tmpfs was refused";
    const fs::path file = folder.Path() / "disk" / "history";
    // 4000 bytes fit into the 16k (16384 bytes) file system, while the 20000 of the second write
    // exceed it even on an empty disk.
    const std::string old(4000, 'o');
    ASSERT_TRUE(ReplaceFileDurably(file.string(), old));
    EXPECT_FALSE(ReplaceFileDurably(file.string(), std::string(20000, 'n')));
    EXPECT_EQ(ReadFile(file), old);
    EXPECT_EQ(FilesIn(folder.Path() / "disk"), 1u) << "the temporary file is removed";
}

TEST(DurableFile, AReadOnlyFolderLeavesTheOldFileWhole)
{
    TemporaryFolder folder;
    SmallFileSystem disk(folder.Path() / "disk");
    if (!disk.Mounted())
        GTEST_SKIP() << "mounting a small tmpfs was refused";
    const fs::path file = folder.Path() / "disk" / "settings";
    ASSERT_TRUE(ReplaceFileDurably(file.string(), "old"));
    // The remount has to follow the first write, which needs the disk still writable.
    if (!disk.MakeReadOnly())
        GTEST_SKIP() << "remounting the tmpfs read-only was refused";
    EXPECT_FALSE(ReplaceFileDurably(file.string(), "new"));
    EXPECT_EQ(ReadFile(file), "old");
}

TEST(DurableFile, ReadingTellsAMissingFileFromOneThatCannotBeRead)
{
    TemporaryFolder folder;
    // Filled beforehand, so the check for an empty string shows that a missing file clears the
    // output too.
    std::string bytes = "left over";
    EXPECT_EQ(ReadWholeFile((folder.Path() / "missing").string(), &bytes), FileReading::Missing);
    EXPECT_EQ(bytes, "");
    // The explicit length keeps the NUL and what follows it: four bytes, the last of them not
    // valid UTF-8.
    const std::string content("a\0b\xff", 4);
    WriteFile(folder.Path() / "file", content);
    EXPECT_EQ(ReadWholeFile((folder.Path() / "file").string(), &bytes), FileReading::Read);
    EXPECT_EQ(bytes, content);
    // A folder exists but has no bytes to read, so it must give Failed and not Missing, and must
    // clear the content of the read before.
    EXPECT_EQ(ReadWholeFile(folder.Path().string(), &bytes), FileReading::Failed);
    EXPECT_EQ(bytes, "");
}
}
