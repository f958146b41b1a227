/*
 * Starts the built program through a shell and gathers what the run leaves: exit code, output
 * lines and error text. It also measures PNG pictures for the tests. Each test gets a folder
 * created before it and removed after it, which is the default working folder of a run, so files
 * written there must be examined before the test ends.
 */
#include "GameRun.h"

#include <stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace q3d::test {

namespace fs = std::filesystem;

void ExecutableTest::SetUp() {
    // The process id keeps test processes running side by side apart, and the test name separates
    // tests within one process.
    dir_ = fs::temp_directory_path() / ("q3d_e2e_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
}

void ExecutableTest::TearDown() { fs::remove_all(dir_); }

GameRun ExecutableTest::runGame(const std::string& env, const std::string& args,
                                const fs::path& workingDir) const {
    const char* binDir = std::getenv("Q3D_BINARY_DIR");
    const fs::path exe = fs::absolute(fs::path(binDir ? binDir : ".") / "quillo3d");
    const fs::path errors = dir_ / "stderr.txt";
    // The pipe carries standard output alone, so standard error goes to a file, which the next run
    // in the same test overwrites.
    const std::string cmd = "cd '" + (workingDir.empty() ? dir_ : workingDir).string() + "' && env " + env +
                            " '" + exe.string() + "' " + args + " 2>'" + errors.string() + "'";
    GameRun run;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return run;
    char buf[4096];
    while (std::fgets(buf, sizeof buf, p)) {
        std::string line(buf);
        if (!line.empty() && line.back() == '\n') line.pop_back();
        run.lines.push_back(line);
    }
    // Waits for the command to finish; the error file is complete only after this.
    const int status = ::pclose(p);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errors);
    run.errors.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return run;
}

fs::path ExecutableTest::sourceFile(const std::string& relative) {
    return fs::path(Q3D_SOURCE_DIR) / relative;
}

int distinctColours(const fs::path& png, int& width, int& height) {
    int channels = 0;
    unsigned char* pixels = stbi_load(png.c_str(), &width, &height, &channels, 3);
    if (!pixels) return -1;
    std::vector<bool> seen(1 << 15, false);
    int distinct = 0;
    for (int i = 0; i < width * height; ++i) {
        const unsigned char* p = pixels + 3 * static_cast<std::ptrdiff_t>(i);
        // Drops the low three bits of each channel: (255, 8, 0) gives 31, 1, 0 and the key 31776,
        // below the 32768 flags in seen.
        const int key = (p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3);
        if (!seen[key]) {
            seen[key] = true;
            ++distinct;
        }
    }
    stbi_image_free(pixels);
    return distinct;
}

double meanDifference(const fs::path& a, const fs::path& b) {
    int wa = 0, ha = 0, wb = 0, hb = 0, channels = 0;
    unsigned char* pa = stbi_load(a.c_str(), &wa, &ha, &channels, 3);
    unsigned char* pb = stbi_load(b.c_str(), &wb, &hb, &channels, 3);
    double mean = -1.0;
    if (pa && pb && wa == wb && ha == hb && wa > 0 && ha > 0) {
        const std::size_t n = static_cast<std::size_t>(wa) * static_cast<std::size_t>(ha) * 3;
        double sum = 0.0;
        for (std::size_t i = 0; i < n; ++i) sum += std::abs(int{pa[i]} - int{pb[i]});
        // Averaged over channels, so black against pure red gives 255 / 3 = 85.
        mean = sum / static_cast<double>(n);
    }
    stbi_image_free(pa);
    stbi_image_free(pb);
    return mean;
}

}  // namespace q3d::test
