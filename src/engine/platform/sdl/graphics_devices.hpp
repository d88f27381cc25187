#pragma once

#include <filesystem>

namespace engine {

// Whether the machine shows a graphics device for OpenGL to draw on. Without one, OpenGL can
// only draw on the processor, which the window then knows without starting OpenGL to ask it.
class GraphicsDevices {
public:
    // False only where the device folder (Linux: /dev) shows none of the kinds a graphics
    // driver opens (DRM cards and render nodes, NVIDIA's devices, WSL's GPU); true wherever
    // that cannot be told.
    static bool may_be_present(const std::filesystem::path& device_dir = "/dev");
};

}  // namespace engine
