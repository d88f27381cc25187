#include "engine/platform/sdl/graphics_devices.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "support/temp_dir.hpp"

namespace engine {
namespace {

#ifdef __linux__
// A device folder holding these entries (empty files stand in for device nodes).
TEST(GraphicsDevicesTest, TellsAMachineWithoutAGraphicsDevice) {
    struct Case {
        std::vector<const char*> entries;
        bool present;
    };
    const Case cases[] = {
        {{}, false},
        {{"dri/"}, false},
        {{"null", "tty0", "snd/", "dri/by-path/"}, false},
        {{"dri/card0"}, true},
        {{"dri/renderD128"}, true},
        {{"nvidia0", "nvidiactl"}, true},
        {{"dxg"}, true},
    };
    for (const Case& c : cases) {
        // A fresh folder for each case, so that entries made for an earlier one cannot make a
        // later one look present.
        vk_test::TempDir dev;
        std::string listed;
        for (std::string entry : c.entries) {
            listed += entry + " ";
            const auto path = dev.path() / entry;
            // A trailing slash marks a folder: "dri/" is created itself, while for "dri/card0" its
            // parent is made first, since the stream below cannot create folders.
            std::filesystem::create_directories(entry.ends_with('/') ? path : path.parent_path());
            if (!entry.ends_with('/'))
                std::ofstream(path).put('\0');
        }
        EXPECT_EQ(GraphicsDevices::may_be_present(dev.path()), c.present) << listed;
    }
}
#endif

}  // namespace
}  // namespace engine
