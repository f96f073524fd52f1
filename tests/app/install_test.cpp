// Installing into a fresh prefix gives a game a desktop can launch: the program, its pictures,
// the desktop entry, the icon in every size and the manual page; and the installed program,
// started from elsewhere, finds its pictures in the prefix and takes a screenshot headless.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

/// The width and height in a PNG's header, or {0, 0} when it is no PNG.
std::array<int, 2> pngSize(const fs::path& file) {
    const std::string data = readFile(file);
    if (data.size() < 24 || data.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {0, 0};
    auto be32 = [&](size_t at) {
        int v = 0;
        for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(data[at + i]);
        return v;
    };
    return {be32(16), be32(20)};
}

/// Runs a shell command; its standard output and its exit code.
std::pair<std::string, int> run(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {out, -1};
    std::array<char, 256> buffer{};
    while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        out.append(buffer.data(), n);
    const int status = pclose(pipe);
    return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

class Install : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::remove_all(prefix);
        auto [out, code] = run(std::string("'") + AXLE_CMAKE + "' --install '" + AXLE_BINARY_DIR +
                               "' --prefix '" + prefix.string() + "' 2>&1");
        ASSERT_EQ(code, 0) << out;
    }
    void TearDown() override { fs::remove_all(prefix); }

    const fs::path prefix =
        fs::temp_directory_path() / ("axle_install_" + std::to_string(getpid()));
};

TEST_F(Install, PutsEveryFileInItsStandardPlace) {
    const fs::path bin = prefix / "bin" / "axleball";
    ASSERT_TRUE(fs::is_regular_file(bin));
    EXPECT_NE(fs::status(bin).permissions() & fs::perms::owner_exec, fs::perms::none);
    for (const char* sprite : {"ball.svg", "car_body_red_0.svg", "ui_plate.svg"})
        EXPECT_TRUE(fs::is_regular_file(prefix / "share/axleball/sprites" / sprite)) << sprite;

    const std::string entry = readFile(prefix / "share/applications/axleball.desktop");
    for (const char* line : {"[Desktop Entry]", "\nType=Application\n", "\nName=Axle Ball\n",
                             "\nExec=axleball\n", "\nIcon=axleball\n", "\nCategories=Game;"})
        EXPECT_NE(entry.find(line), std::string::npos) << line;

    const fs::path icons = prefix / "share/icons/hicolor";
    EXPECT_NE(readFile(icons / "scalable/apps/axleball.svg").find("<svg"), std::string::npos);
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string square = std::to_string(size) + "x" + std::to_string(size);
        EXPECT_EQ(pngSize(icons / square / "apps/axleball.png"), (std::array{size, size}))
            << square;
    }
    const std::string man = readFile(prefix / "share/man/man6/axleball.6");
    EXPECT_EQ(man.rfind(".TH AXLEBALL 6", 0), 0u);
    EXPECT_NE(man.find("--screenshot"), std::string::npos);
    EXPECT_EQ(man.find(AXLE_BINARY_DIR), std::string::npos) << "the page names the build tree";
}

TEST_F(Install, InstalledProgramFindsItsPicturesAndTakesAScreenshot) {
    const std::string program = "'" + (prefix / "bin/axleball").string() + "'";
    // From the root folder, so that neither the working folder nor the build tree helps.
    auto [paths, code] = run("cd / && " + program + " --paths");
    ASSERT_EQ(code, 0);
    EXPECT_NE(paths.find("assets: " + (prefix / "share/axleball").string() + "\n"),
              std::string::npos)
        << paths;

    const fs::path shot = prefix / "shot.png";
    auto [out, shotCode] =
        run("cd / && " + program + " --headless --screenshot '" + shot.string() + "' --at 1 2>&1");
    ASSERT_EQ(shotCode, 0) << out;
    EXPECT_EQ(pngSize(shot), (std::array{1280, 720}));
}

} // namespace
