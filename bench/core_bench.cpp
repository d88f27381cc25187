// Frame-loop costs of the scene tree and of signal emission.
#include <benchmark/benchmark.h>
#include <sigc++/sigc++.h>

#include "engine/core/stage.hpp"

using namespace engine;

namespace {

// Moves a little every step and every frame, like an enemy walking.
class Walker : public Element {
public:
    void update(double dt) override { set_rotation(rotation() + static_cast<float>(dt)); }
    void step(double dt) override { set_position(position() + Vec2{static_cast<float>(dt), 0}); }
};

class Listener : public sigc::trackable {
public:
    void on_coins(int coins) { total += coins; }
    long total = 0;
};

// A screen of `count` elements: groups of ten walkers under holders, three levels deep.
void build_tree(Stage& stage, int count) {
    auto screen = std::make_unique<Element>("Screen");
    Element* holder = nullptr;
    for (int i = 0; i < count; ++i) {
        if (i % 10 == 0)
            holder = screen->emplace_child<Element>();
        holder->emplace_child<Walker>();
    }
    stage.set_screen(std::move(screen));
}

void BM_TreeFrame(benchmark::State& state) {
    Stage stage(Clock::Mode::simulated);
    build_tree(stage, static_cast<int>(state.range(0)));
    for (auto _ : state)
        stage.frame(Stage::STEP);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TreeFrame)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_SignalEmit(benchmark::State& state) {
    sigc::signal<void(int)> coins_changed;
    std::vector<std::unique_ptr<Listener>> listeners;
    for (int i = 0; i < state.range(0); ++i) {
        listeners.push_back(std::make_unique<Listener>());
        coins_changed.connect(sigc::mem_fun(*listeners.back(), &Listener::on_coins));
    }
    for (auto _ : state)
        coins_changed.emit(1);
    benchmark::DoNotOptimize(listeners.front()->total);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SignalEmit)->Arg(1)->Arg(16)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
