#include "engine/util/output_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

namespace fs = std::filesystem;

class OutputFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("stratum-output-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Read(const fs::path& path) {
        std::stringstream text;
        text << std::ifstream(path).rdbuf();
        return text.str();
    }
    size_t Files() {
        return static_cast<size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
    }

    fs::path dir;
};

TEST_F(OutputFileTest, ANewNameOrARegularFileIsWrittenWhole) {
    std::string error;
    ASSERT_TRUE(OutputFile::Write(dir / "a.json", "first", error)) << error;
    ASSERT_TRUE(OutputFile::Write(dir / "a.json", "second", error)) << error;
    EXPECT_EQ(Read(dir / "a.json"), "second");
    EXPECT_EQ(Files(), 1u) << "no temporary is left";
}

// The name turned into a folder while the file was written: nothing is renamed over it and the
// temporary goes.
TEST_F(OutputFileTest, AFailureAtTheEndLeavesNoTemporary) {
    std::string error;
    const auto temporary = OutputFile::Begin(dir / "shot.png", error);
    ASSERT_TRUE(temporary) << error;
    std::ofstream(*temporary) << "picture";
    fs::create_directory(dir / "shot.png");
    EXPECT_FALSE(OutputFile::Finish(*temporary, dir / "shot.png", error));
    EXPECT_EQ(error, "it is a folder");
    EXPECT_FALSE(fs::exists(*temporary));
    EXPECT_TRUE(fs::is_directory(dir / "shot.png"));
}

}  // namespace
}  // namespace engine
