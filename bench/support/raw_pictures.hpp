#pragma once

#include <SDL2/SDL.h>

#include <filesystem>
#include <map>
#include <string>

// Pictures as a program using SDL directly keeps them: loaded once from their files, linear
// filtering, blending off for the fully opaque ones, and a copy made once at the window's
// scale for those shown at their natural size (a rescale every frame costs the software
// renderer dearly).
class RawPictures {
public:
    struct Picture {
        SDL_Texture* texture = nullptr;
        SDL_Texture* scaled = nullptr;
        int width = 0;
        int height = 0;
        bool opaque = false;
    };

    RawPictures(SDL_Renderer* renderer, float scale) : renderer_(renderer), scale_(scale) {}
    ~RawPictures();
    RawPictures(const RawPictures&) = delete;
    RawPictures& operator=(const RawPictures&) = delete;

    Picture* load(const std::filesystem::path& file);
    SDL_Texture* scaled(Picture& picture);

private:
    static bool is_opaque(SDL_Surface* surface);

    SDL_Renderer* renderer_;
    float scale_;
    std::map<std::string, Picture> pictures_;
};
