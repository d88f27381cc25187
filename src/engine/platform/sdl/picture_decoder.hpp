#pragma once

#include <SDL2/SDL.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// Turns picture files into surfaces in the layout textures are made from, either at once or
// on worker threads: decoding and converting surfaces is safe off the main thread, making
// textures from them is not. A window decodes in the background so that a new screen's
// pictures do not hold up the frames meanwhile.
class PictureDecoder {
public:
    struct SurfaceDeleter {
        void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    };
    using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

    // A decoded picture: 32-bit ARGB, so that making a texture of it copies rows, and whether
    // every pixel is opaque. Null when the file cannot be read as a picture.
    struct Picture {
        SurfacePtr surface;
        bool opaque = false;
    };
    struct Done {
        uint64_t ticket = 0;
        Picture picture;
    };

    // Decoding here and now, on the calling thread.
    static Picture decode(const std::string& file);
    // Every pixel fully opaque: drawn at full opacity it needs no blending, which the software
    // renderer does much faster.
    static bool is_opaque(const SDL_Surface* surface);

    // `threads` workers, started on the first request.
    explicit PictureDecoder(unsigned threads);
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // Decodes `file` in the background; take_finished() hands it back under `ticket`.
    void request(uint64_t ticket, std::string file);
    // Pictures decoded since the last call, in the order they finished.
    void take_finished(std::vector<Done>& out);
    // Requests not taken back yet.
    size_t outstanding() const;
    // Blocks until every request is decoded.
    void wait_for_all();

    // Workers for this machine: a core or two, leaving the main thread its own.
    static unsigned default_threads();

private:
    struct Job {
        uint64_t ticket = 0;
        std::string file;
    };

    void work();

    unsigned thread_count_;
    std::vector<std::thread> threads_;
    mutable std::mutex mutex_;
    std::condition_variable job_ready_;
    std::condition_variable job_done_;
    std::deque<Job> jobs_;
    std::vector<Done> finished_;
    size_t outstanding_ = 0;
    bool stopping_ = false;
};

}  // namespace engine
