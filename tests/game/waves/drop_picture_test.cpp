/*
 * Follows coins and diamonds through their short life on a test stage: a hop, a squash on landing,
 * a rest, a fade and their removal. The timing tests step the stage frame by frame or jump to just
 * before and just after the expected end, holding the picture through a handle that turns empty
 * once it is gone. Other tests read the canvas commands to check the shapes drawn, and the
 * positions that DropRow gives to several pictures of one drop. Most checks run over KINDS, so
 * both pictures must behave alike apart from their colours.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/render/canvas.hpp"
#include "game/battle/coin.hpp"
#include "game/battle/diamond.hpp"
#include "game/battle/drop_row.hpp"
#include "support/game_stage.hpp"

namespace vk_test {
namespace {

using engine::Rgba;
using engine::Vec2;
using game::DropPicture;

constexpr double FRAME = 1.0 / 60.0;

struct DropKind {
    const char* name;
    // A factory and not an object, because the stage takes ownership of each picture and it is
    // gone after its lifetime.
    std::function<std::unique_ptr<DropPicture>()> make;
    std::vector<Rgba> fills;  // bottom to top
};

const std::vector<DropKind> KINDS{
    {"Coin",
     [] { return std::make_unique<game::Coin>(); },
     {game::Coin::DISC_COLOR, game::Coin::RING_COLOR, game::Coin::STAR_COLOR}},
    {"Diamond",
     [] { return std::make_unique<game::Diamond>(); },
     {game::Diamond::BODY_COLOR, game::Diamond::FACET_COLOR, game::Diamond::TOP_FACET_COLOR}},
};

// One frame of a drop's animation.
struct Sample {
    double time;
    Vec2 position;
    Vec2 scale;
    float opacity;
};

// Records the drop once per frame until it is gone. The sample is taken before the frame advances,
// so the first one shows the drop at time 0 and the last one the final frame it was alive.
std::vector<Sample> watch(GameStage& game, DropPicture* drop) {
    const engine::Handle<DropPicture> handle(drop);
    std::vector<Sample> samples;
    double time = 0.0;
    // The handle turns false when the stage removes the drop. The 3 s limit ends the loop for a
    // drop that stays.
    while (handle && time < 3.0) {
        samples.push_back({time, handle->position(), handle->scale(), handle->opacity()});
        game.advance(FRAME);
        time += FRAME;
    }
    return samples;
}

// Returns the sample with the smallest picked value, and the first of them on a tie; a caller
// negates the value to get the largest. The result refers into the vector, which must not be empty
// and must outlive it.
template <class Pick>
const Sample& extreme(const std::vector<Sample>& samples, Pick pick) {
    return *std::min_element(samples.begin(), samples.end(),
                             [&](const Sample& a, const Sample& b) { return pick(a) < pick(b); });
}

TEST(DropPicture, HopsSquashesRestsFadesAndLeavesAfterItsLifetime) {
    for (const DropKind& kind : KINDS) {
        GameStage game;
        auto made = kind.make();
        made->set_position({300, 200});
        DropPicture* drop = game.add(std::move(made));
        EXPECT_FLOAT_EQ(drop->base_height(), 200.0f);
        // The lifetime is 0.54 s of hop and landing, 0.30 s of rest and 0.35 s of fade: 1.19 s in
        // all.
        EXPECT_NEAR(drop->lifetime(), 1.19, 1e-9);

        const std::vector<Sample> samples = watch(game, drop);
        // Y grows downwards, so the smallest y is the top of the hop: 200 - 46 = 154.
        const Sample& top = extreme(samples, [](const Sample& s) { return s.position.y; });
        EXPECT_NEAR(top.position.y, 154.0f, 0.5f) << kind.name;
        EXPECT_NEAR(top.time, 0.22, 0.02) << kind.name;
        const Sample& widest = extreme(samples, [](const Sample& s) { return -s.scale.x; });
        EXPECT_NEAR(widest.scale.x, 1.25f, 0.01f) << kind.name;
        EXPECT_NEAR(widest.scale.y, 0.75f, 0.01f) << kind.name;
        EXPECT_NEAR(widest.time, 0.52, 0.02) << kind.name;

        for (const Sample& s : samples) {
            EXPECT_FLOAT_EQ(s.position.x, 300.0f);
            // Landed but not yet fading: the fade starts at 0.84 s. The squash is still easing out
            // early in this window, so the scale is checked only from 0.7 s on.
            if (s.time > 0.56 && s.time < 0.84) {
                EXPECT_FLOAT_EQ(s.position.y, 200.0f) << kind.name << " resting at " << s.time;
                EXPECT_FLOAT_EQ(s.opacity, 1.0f) << kind.name << " at " << s.time;
            }
            if (s.time > 0.7) {
                EXPECT_NEAR(s.scale.x, 1.0f, 0.01f) << kind.name << " at " << s.time;
            }
            // The fade is linear over 0.35 s: at 1.015 s, half of it has passed and the opacity is
            // about 0.5. The check begins a little after 0.84 s to leave out the frame where the
            // fade sets in.
            if (s.time > 0.86) {
                EXPECT_NEAR(s.opacity, 1.0 - (s.time - 0.84) / 0.35, 0.03) << kind.name;
            }
        }
        // The last sample lies up to about one frame before the removal, hence a tolerance counted
        // in frames.
        EXPECT_NEAR(samples.back().time, 1.19, 1.5 * FRAME) << kind.name << " leaves on time";
    }
}

TEST(DropPicture, ADropMadeWhilePausedWaitsForTheBattleToGoOn) {
    for (const DropKind& kind : KINDS) {
        GameStage game;
        game.stage().set_paused(true);
        auto made = kind.make();
        made->set_position({50, 80});
        const engine::Handle<DropPicture> drop(game.add(std::move(made)));
        // Longer than the whole lifetime, so a drop whose clock ran during the pause would be gone
        // by now.
        game.advance(2.0);
        ASSERT_TRUE(drop) << kind.name;
        EXPECT_EQ(drop->position(), (Vec2{50, 80}));
        EXPECT_EQ(drop->scale(), (Vec2{1, 1}));
        EXPECT_FLOAT_EQ(drop->opacity(), 1.0f);

        game.stage().set_paused(false);
        // Counted from the end of the pause, 1.15 s falls just short of the 1.19 s lifetime and
        // the next 0.1 s goes past it.
        game.advance(1.15);
        EXPECT_TRUE(drop) << kind.name;
        game.advance(0.1);
        EXPECT_FALSE(drop) << kind.name;
    }
}

TEST(DropPicture, TheTimeScaleShortensTheWholeDrop) {
    GameStage game;
    game.stage().set_time_scale(1.5);
    const engine::Handle<DropPicture> drop(game.add(std::make_unique<game::Coin>()));
    // At a scale of 1.5 the drop lasts 1.19 / 1.5 = 0.79 s, between the two checks at 0.75 and
    // 0.85 s.
    game.advance(0.75);
    EXPECT_TRUE(drop);
    game.advance(0.1);
    EXPECT_FALSE(drop);
}

TEST(DropPicture, TheLayoutSetsHopRestFadeAndSize) {
    for (const DropKind& kind : KINDS) {
        GameStage game;
        auto made = game.layouts().instantiate_text(
            std::string(R"({"type": ")") + kind.name +
                R"(", "props": {"position": [10, 100], "bounce_height": 20, "rest_time": 0,
                    "fade_time": 0.1, "radius": 30}})",
            "drop.json");
        ASSERT_TRUE(made.element) << made.message;
        // The layout hands out a plain element, so ownership is released and taken up again under
        // the type that the stage should return.
        auto* drop = game.add(
            std::unique_ptr<DropPicture>(dynamic_cast<DropPicture*>(made.element.release())));
        ASSERT_NE(drop, nullptr) << kind.name;
        EXPECT_FLOAT_EQ(drop->radius(), 30.0f);
        // Without a rest and with a 0.1 s fade, 0.54 + 0 + 0.1 = 0.64 s remain.
        EXPECT_NEAR(drop->lifetime(), 0.64, 1e-9);

        const std::vector<Sample> samples = watch(game, drop);
        EXPECT_NEAR(extreme(samples, [](const Sample& s) { return s.position.y; }).position.y,
                    80.0f, 0.5f);
        EXPECT_NEAR(samples.back().time, 0.64, 1.5 * FRAME) << kind.name;
    }
}

TEST(DropPicture, EachKindDrawsItsThreeFillsBottomToTopWithinItsRadius) {
    for (const DropKind& kind : KINDS) {
        GameStage game;
        game.stage().set_paused(true);  // hold it still at its drop point
        auto made = kind.make();
        made->set_position({400, 300});
        const float radius = made->radius();
        DropPicture* drop = game.add(std::move(made));
        game.advance(FRAME);

        std::vector<Rgba> fills;
        const engine::Canvas& canvas = game.stage().canvas();
        for (const engine::DrawCommand& command : canvas.commands()) {
            // The canvas holds the commands of the whole stage, so those from other elements are
            // skipped.
            if (command.source != drop)
                continue;
            for (uint32_t v = 0; v < command.vertex_count; ++v) {
                const Vec2 p = canvas.vertices()[command.first_vertex + v].position;
                EXPECT_LE((p - Vec2{400, 300}).length(), radius + 3.0f) << kind.name;
            }
            // Commands come in drawing order, which makes the collected colours run from bottom to
            // top. Other shapes count for the radius check above but not as fills.
            if (command.shape == engine::DrawCommand::Shape::polygon)
                fills.push_back(command.color);
        }
        EXPECT_EQ(fills, kind.fills) << kind.name;
    }
}

TEST(DropRow, PicturesOfOneDropStandInARowCentredOnTheDropPoint) {
    struct Case {
        int count;
        std::vector<float> xs;  // in the layer
    };
    // The drop point (500, 350) is (400, 300) inside the layer at (100, 50). With a spacing of 28,
    // picture i of n stands at 400 + (i - (n - 1) / 2) * 28, so two of them stand at 386 and 414.
    const std::vector<Case> cases{
        {0, {}},
        {1, {400}},
        {2, {386, 414}},
        {3, {372, 400, 428}},
    };
    for (const Case& c : cases) {
        GameStage game;
        auto* layer = game.add(std::make_unique<engine::Element>("CoinLayer"));
        layer->set_position({100, 50});
        game::DropRow::place_coins(*layer, {500, 350}, c.count, 28.0f);
        game::DropRow::place_diamonds(*layer, {500, 350}, c.count, 28.0f);

        std::vector<float> coin_xs, diamond_xs;
        // Read before any frame passes, while the hop has not yet moved the pictures off the row.
        for (const auto& child : layer->children()) {
            EXPECT_FLOAT_EQ(child->position().y, 300.0f);
            if (dynamic_cast<game::Coin*>(child.get()))
                coin_xs.push_back(child->position().x);
            if (dynamic_cast<game::Diamond*>(child.get()))
                diamond_xs.push_back(child->position().x);
        }
        EXPECT_EQ(coin_xs, c.xs) << c.count << " coins";
        EXPECT_EQ(diamond_xs, c.xs) << c.count << " diamonds";

        game.advance(1.19 + 2 * FRAME);
        EXPECT_TRUE(layer->children().empty()) << "all gone after one drop's lifetime";
    }
}

}  // namespace
}  // namespace vk_test
