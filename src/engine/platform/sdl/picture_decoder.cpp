/*
 * Decodes pictures into one pixel layout, on the caller's thread or on workers. A request queues a
 * job; a worker takes it, decodes it without the lock and puts the result in the finished list,
 * which the owner collects. One mutex guards both lists, the outstanding count and the stop flag,
 * with one condition variable for new jobs and another for finished ones.
 */
#include "engine/platform/sdl/picture_decoder.hpp"

#include <SDL2/SDL_image.h>

#include <algorithm>

namespace engine {
namespace {

// The layout SDL's renderers take without converting.
constexpr Uint32 TEXTURE_FORMAT = SDL_PIXELFORMAT_ARGB8888;
constexpr unsigned MAX_THREADS = 2;

}  // namespace

PictureDecoder::Picture PictureDecoder::decode(const std::string& file) {
    SurfacePtr loaded(IMG_Load(file.c_str()));
    if (!loaded)
        return {};
    Picture picture;
    // Judged before converting: the target layout has an alpha mask, so a picture without alpha
    // would no longer be recognised by its format alone.
    picture.opaque = is_opaque(loaded.get());
    if (loaded->format->format == TEXTURE_FORMAT) {
        picture.surface = std::move(loaded);
    } else {
        picture.surface.reset(SDL_ConvertSurfaceFormat(loaded.get(), TEXTURE_FORMAT, 0));
    }
    return picture;
}

bool PictureDecoder::is_opaque(const SDL_Surface* surface) {
    const SDL_PixelFormat* format = surface->format;
    if (format->Amask == 0 && !format->palette)
        return true;
    // Other layouts are not scanned; false is the cautious answer and costs only blending.
    if (format->BytesPerPixel != 4 || SDL_MUSTLOCK(surface))
        return false;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            if ((row[x] & format->Amask) != format->Amask)
                return false;
        }
    }
    return true;
}

unsigned PictureDecoder::default_threads() {
    const unsigned cores = std::thread::hardware_concurrency();
    // With 4 cores, 3 is capped to 2; with 1 core, or 0 when the count is unknown, one worker
    // remains.
    return std::clamp(cores > 1 ? cores - 1 : 1u, 1u, MAX_THREADS);
}

PictureDecoder::PictureDecoder(unsigned threads) : thread_count_(std::max(threads, 1u)) {
    // SDL_image starts its decoders on first use without a lock: start them here, once.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
}

PictureDecoder::~PictureDecoder() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        // Jobs not yet begun are dropped, but a decode in progress runs to its end before join()
        // returns.
        jobs_.clear();
    }
    job_ready_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

void PictureDecoder::request(uint64_t ticket, std::string file) {
    {
        const std::lock_guard lock(mutex_);
        jobs_.push_back({ticket, std::move(file)});
        ++outstanding_;
    }
    // threads_ is used outside the mutex, so requests must not come from several threads at once.
    while (threads_.size() < thread_count_)
        threads_.emplace_back(&PictureDecoder::work, this);
    job_ready_.notify_one();
}

void PictureDecoder::take_finished(std::vector<Done>& out) {
    const std::lock_guard lock(mutex_);
    // The count covers queued, decoding and finished pictures: with 3 requested and 2 finished, 1
    // remains after this.
    outstanding_ -= finished_.size();
    for (Done& done : finished_)
        out.push_back(std::move(done));
    finished_.clear();
}

size_t PictureDecoder::outstanding() const {
    const std::lock_guard lock(mutex_);
    return outstanding_;
}

void PictureDecoder::wait_for_all() {
    std::unique_lock lock(mutex_);
    // Equal counts mean nothing is queued or being decoded. The results stay in place for
    // take_finished().
    job_done_.wait(lock, [this] { return finished_.size() == outstanding_; });
}

void PictureDecoder::work() {
    std::unique_lock lock(mutex_);
    while (true) {
        job_ready_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_)
            return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        Picture picture = decode(job.file);
        lock.lock();
        // A failed decode is handed back too, with a null surface; otherwise wait_for_all() would
        // never see the counts meet.
        finished_.push_back({job.ticket, std::move(picture)});
        job_done_.notify_all();
    }
}

}  // namespace engine
