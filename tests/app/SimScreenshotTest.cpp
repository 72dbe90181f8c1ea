/*
 * Runs the program at FROSTBOUND_SIM_PATH through the shell and judges it by what it leaves
 * behind: its exit status, the PNG it writes and the text it prints. SDL's dummy video driver is
 * set in each command, so no display is needed. The screenshot test uses one file name for two
 * runs in turn, so the file is deleted before the first run and after each of them.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

TEST(SimScreenshot, WritesTheLastFrameOfTheRenderTestSceneAsAPng) {
    const std::string file =
        (std::filesystem::temp_directory_path() / ("frostbound_sim_shot_" + std::to_string(getpid()) + ".png")).string();
    // A file left over under the same process id could otherwise be loaded below in place of a new
    // picture.
    std::remove(file.c_str());
    const std::string command = std::string("SDL_VIDEODRIVER=dummy ") + FROSTBOUND_SIM_PATH +
                                " --scene RenderTest --frames 3 --screenshot " + file + " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    SDL_Surface* png = IMG_Load(file.c_str());
    ASSERT_TRUE(png) << IMG_GetError();
    // A loaded PNG may have another pixel layout. RGBA32 puts the bytes in the order R, G, B, A on
    // any byte order, which pixel() relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    EXPECT_EQ(rgba->w, 1280);
    EXPECT_EQ(rgba->h, 720);
    auto pixel = [&](int x, int y) {
        // Rows lie pitch bytes apart, which may be more than width * 4.
        const auto* p = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return (p[0] << 16) | (p[1] << 8) | p[2];
    };
    // The sky at the top, the earth of the ground tiles at the bottom.
    EXPECT_NE(pixel(20, 20), pixel(20, 700));
    const int earth = pixel(20, 700);
    // pixel() packs red into bits 16 to 23 and blue into bits 0 to 7, so 0x7A4B2C would compare
    // 0x7A with 0x2C.
    EXPECT_GT(earth >> 16, earth & 0xff) << "the earth is brown, not the sky's blue";
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(png);
    std::remove(file.c_str());

    // A phone's screen: drawn at its size.
    const std::string phone = std::string("SDL_VIDEODRIVER=dummy ") + FROSTBOUND_SIM_PATH +
                              " --scene RenderTest --frames 1 --size 2400x1080 --screenshot " + file + " > /dev/null";
    ASSERT_EQ(std::system(phone.c_str()), 0);
    if (SDL_Surface* wide = IMG_Load(file.c_str())) {
        EXPECT_EQ(wide->w, 2400);
        EXPECT_EQ(wide->h, 1080);
        SDL_FreeSurface(wide);
    } else {
        // Records the failure without leaving the test, so the file is still removed and the last
        // case still runs.
        ADD_FAILURE() << IMG_GetError();
    }
    std::remove(file.c_str());

    const std::string bad = std::string("SDL_VIDEODRIVER=dummy ") + FROSTBOUND_SIM_PATH +
                            " --scene RenderTest --frames 1 --screenshot /nonexistent-folder/x.png > /dev/null 2>&1";
    const int status = std::system(bad.c_str());
    // system() returns a wait status, not the exit code, so the code has to be taken out of it
    // first.
    EXPECT_EQ(WEXITSTATUS(status), 3) << "an unwritable screenshot fails the run";
}

TEST(SimScreenshot, RenderTestSceneRunsWithoutWarnings) {
    const std::string command = std::string("SDL_VIDEODRIVER=dummy ") + FROSTBOUND_SIM_PATH + " --scene RenderTest --frames 120";
    FILE* out = popen(command.c_str(), "r");
    ASSERT_TRUE(out);
    std::string text;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, out)) text += buffer;
    // The pipe has been read to its end by now; pclose() then waits for the program and returns
    // its status.
    EXPECT_EQ(pclose(out), 0);
    EXPECT_EQ(text.find("render: "), std::string::npos) << text;
    EXPECT_EQ(text.find("assets: "), std::string::npos) << text;
    EXPECT_NE(text.find("\"scene\":\"RenderTest\""), std::string::npos) << text;
}
