#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/stage.hpp"
#include "engine/loading/resource_cache.hpp"
#include "engine/render/approximate_text_measurer.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/ui_element.hpp"

namespace engine {

// Pictures without pixels: the test says which file names exist and how big they are.
class PictureSizes : public Renderer {
public:
    // Ids are one more than the index into sizes_: the first picture gets id 1 and its size sits
    // at index 0. Adding a name again gives it a new id, while the old id keeps its old size.
    TextureId add(const std::string& file_name, Vec2 size) {
        sizes_.push_back(size);
        const auto id = static_cast<TextureId>(sizes_.size());
        ids_[file_name] = id;
        return id;
    }
    TextureId id_of(const std::string& file_name) const {
        const auto it = ids_.find(file_name);
        return it == ids_.end() ? NO_TEXTURE : it->second;
    }

    TextureId load_texture(const std::filesystem::path& file) override {
        // Only the last part of the path counts, so pictures of the same name in different folders
        // share one id. Nothing is read from disk, and an unregistered name gives NO_TEXTURE.
        return id_of(file.filename().string());
    }
    Vec2 texture_size(TextureId texture) const override {
        // NO_TEXTURE is caught before the subtraction because it has no entry; other ids must come
        // from add.
        return texture == NO_TEXTURE ? Vec2{} : sizes_[texture - 1];
    }
    Vec2 output_size() const override { return DESIGN_SIZE; }
    float units_per_pixel() const override { return 1.0f; }
    void render(Canvas& /*canvas*/, Rgba /*clear_color*/) override {}
    bool save_screenshot(const std::filesystem::path& /*file*/) override { return false; }
    Vec2 measure(std::string_view text, float size, bool bold) override {
        return text_.measure(text, size, bold);
    }
    float line_height(float size) override { return text_.line_height(size); }

private:
    std::vector<Vec2> sizes_;
    std::map<std::string, TextureId> ids_;
    ApproximateTextMeasurer text_;
};

// A headless stage with a screen to put interface elements on, and pointer helpers. Pointer
// targets come from the last drawing, so the fixture draws once before every input.
class UiStage : public ::testing::Test {
protected:
    static constexpr double FRAME = 1.0 / 60.0;

    UiStage() {
        stage.attach(nullptr, &resources, nullptr, nullptr, &renderer);
        auto screen = std::make_unique<UiElement>("Screen", PointerRule::ignore);
        screen->set_size({2560.0f, 1440.0f});
        stage.set_screen(std::move(screen));
    }

    Element& screen() { return *stage.current_screen(); }

    template <class T, class... Args>
    T* add(Args&&... args) {
        return screen().emplace_child<T>(std::forward<Args>(args)...);
    }
    // The rectangle is x, y, width, height. The screen owns the element, so the returned pointer
    // lasts only as long as the element stays in it.
    template <class T>
    T* add_at(Rect rect, std::string name = {}) {
        T* element = add<T>(std::move(name));
        element->set_position(rect.position);
        element->set_size(rect.size);
        return element;
    }

    void frame() { stage.frame(FRAME); }
    void send(InputEvent event) {
        stage.push_input(std::move(event));
        frame();
    }
    void press(Vec2 at) { send(InputEvent::mouse_button(at, InputEvent::left, true)); }
    void release(Vec2 at) { send(InputEvent::mouse_button(at, InputEvent::left, false)); }
    void move(Vec2 at) { send(InputEvent::mouse_motion(at, {})); }
    // Draws first so that the press meets the current layout. The other helpers do not, so call
    // frame before them after changing the layout.
    void click(Vec2 at) {
        frame();
        press(at);
        release(at);
    }

    // Commands the element recorded in the last frame.
    std::vector<DrawCommand> commands_of(const Element* element) const {
        std::vector<DrawCommand> found;
        for (const auto& command : stage.canvas().commands()) {
            if (command.source == element)
                found.push_back(command);
        }
        return found;
    }
    // The smallest rectangle around a command's vertices, in design coordinates.
    Rect bounds_of(const DrawCommand& command) const {
        const auto& vertices = stage.canvas().vertices();
        // Starting from the first vertex avoids made-up limits but needs a command with at least
        // one vertex. Corners (10, 20) and (50, 60) give position (10, 20) and size (40, 40).
        Vec2 lo = vertices[command.first_vertex].position;
        Vec2 hi = lo;
        for (uint32_t i = 0; i < command.vertex_count; ++i) {
            const Vec2 p = vertices[command.first_vertex + i].position;
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        return {lo, hi - lo};
    }

    // Members are destroyed in reverse order, so the stage goes before the cache and the cache
    // before the renderer it points to.
    PictureSizes renderer;
    ResourceCache resources{"/no-data", &renderer, nullptr};
    Stage stage{Clock::Mode::simulated};
};

}  // namespace engine
