/*
 * Checks the life of elements in the stage's tree: entering, updating, removal, lookup by name,
 * groups, screen changes and coordinate conversion. Probes append what happens to them to a
 * journal owned by the fixture, and the tests compare its lines or search for them. Removal and a
 * screen change asked for during an update are settled by the end of the frame, so those tests run
 * one frame before looking at the result. Handles show whether an object still exists without
 * touching it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/core/stage.hpp"

using namespace engine;

namespace {

// Records what the stage asked of it into a shared journal.
class Probe : public Element {
public:
    Probe(std::string name, std::vector<std::string>& journal)
        : Element(std::move(name)), journal_(journal) {}
    // name() still works here, because the Element base is destroyed only after this body has run.
    ~Probe() override { journal_.push_back("destroyed " + name()); }

    void entered() override { journal_.push_back("entered " + name()); }
    void exiting() override { journal_.push_back("exiting " + name()); }
    void update(double) override { journal_.push_back("update " + name()); }
    // Counted instead of journaled, so a frame that also runs a fixed step leaves the exact update
    // order in the journal undisturbed.
    void step(double dt) override {
        ++steps;
        step_total += dt;
    }

    int steps = 0;
    double step_total = 0.0;

private:
    std::vector<std::string>& journal_;
};

struct TreeFixture : ::testing::Test {
    std::vector<std::string> journal;  // outlives the stage: probes write to it as they go
    // Keep this below the journal: members are destroyed in reverse order, and probes that go down
    // with the stage still write to it.
    Stage stage{Clock::Mode::simulated};

    // The stage owns the probe; the returned pointer is valid while that screen stays in place.
    // Entering is journaled too, so tests that look for later lines clear the journal first.
    Probe* make_screen() {
        auto screen = std::make_unique<Probe>("Screen", journal);
        Probe* raw = screen.get();
        stage.set_screen(std::move(screen), "scenes/test");
        return raw;
    }
};

}  // namespace

TEST_F(TreeFixture, ChildrenAreToldOfEnteringBeforeTheirParentAndUpdateInTreeOrder) {
    auto screen = std::make_unique<Probe>("Screen", journal);
    auto* a = screen->add_child(std::make_unique<Probe>("A", journal));
    a->add_child(std::make_unique<Probe>("A1", journal));
    screen->add_child(std::make_unique<Probe>("B", journal));
    // The tree was built detached, so entering happens for the whole of it in this call. Outside a
    // frame the new screen takes effect at once.
    stage.set_screen(std::move(screen));
    EXPECT_EQ(journal,
              (std::vector<std::string>{"entered A1", "entered A", "entered B", "entered Screen"}));
    // Entering goes from the children up to the parent, while updates go from the parent down, so
    // the two orders are checked apart.
    journal.clear();
    stage.frame(Stage::STEP);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"update Screen", "update A", "update A1", "update B"}));
}

TEST_F(TreeFixture, RemovalWaitsForTheEndOfTheFrameAndTakesChildren) {
    Probe* screen = make_screen();
    auto* a = screen->add_child(std::make_unique<Probe>("A", journal));
    a->add_child(std::make_unique<Probe>("A1", journal));
    // Made while A1 is alive; later it can be asked about the object without following a dangling
    // pointer.
    Handle<Element> child_handle(a->children().front().get());
    journal.clear();

    a->remove_later();
    EXPECT_TRUE(Handle<Element>(a));  // still there until the frame ends
    stage.frame(Stage::STEP);
    // A removed element gets no more updates, even in the frame it was marked in.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "update A"), 0);
    // A1 was never marked itself. It leaves the tree and is destroyed because its parent is.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "exiting A1"), journal.end());
    EXPECT_NE(std::find(journal.begin(), journal.end(), "destroyed A1"), journal.end());
    EXPECT_FALSE(child_handle);
    EXPECT_EQ(screen->children().size(), 0u);
}

TEST_F(TreeFixture, HandlesGoNullAndStaleIdsNeverResolveToANewObject) {
    auto first = std::make_unique<Element>("first");
    Handle<Element> old_handle(first.get());
    EXPECT_EQ(old_handle.get(), first.get());
    first.reset();
    EXPECT_FALSE(old_handle);
    // The freed slot is reused by the next object, with a new generation.
    auto second = std::make_unique<Element>("second");
    // The shared slot is what makes the next check count: with equal slots, only the generation
    // keeps the old handle from resolving to `second`. No other object may be created between the
    // reset and this one, or it could take the slot.
    EXPECT_EQ(Handle<Element>(second.get()).id().slot, old_handle.id().slot);
    EXPECT_EQ(old_handle.get(), nullptr);
}

TEST_F(TreeFixture, PathsAndFindWalkNames) {
    Probe* screen = make_screen();
    auto* hud = screen->add_child(std::make_unique<Element>("HUD"));
    auto* label = hud->add_child(std::make_unique<Element>("Wave"));
    EXPECT_EQ(label->path(), "/Root/Screen/HUD/Wave");
    EXPECT_EQ(screen->find("HUD/Wave"), label);
    // The first `..` leads from Wave to HUD and the second to Screen, from where HUD is found by
    // name again.
    EXPECT_EQ(label->find("../../HUD"), hud);
    EXPECT_EQ(screen->find("HUD/Nothing"), nullptr);
    // Takes a bare name and searches below the direct children; Wave sits two levels under the
    // screen.
    EXPECT_EQ(screen->find_descendant("Wave"), label);
}

TEST_F(TreeFixture, GroupsFollowMembershipAndLifetime) {
    Probe* screen = make_screen();
    auto* a = screen->add_child(std::make_unique<Element>("A"));
    auto detached = std::make_unique<Element>("B");
    detached->add_to_group("placed_plants");  // joins when it enters the tree
    a->add_to_group("placed_plants");
    // B has asked for the group but is not in the tree yet, so A alone is counted.
    EXPECT_EQ(stage.group_size("placed_plants"), 1u);
    auto* b = screen->add_child(std::move(detached));
    EXPECT_EQ(stage.group("placed_plants"), (std::vector<Element*>{a, b}));
    a->remove_later();
    stage.frame(Stage::STEP);
    EXPECT_EQ(stage.group("placed_plants"), (std::vector<Element*>{b}));
    // Leaving a group takes effect at once, without a frame in between, and B stays in the tree.
    b->remove_from_group("placed_plants");
    EXPECT_EQ(stage.group_size("placed_plants"), 0u);
}

TEST_F(TreeFixture, ChangingScreenReplacesScreenAndOverlaysAtTheEndOfTheFrame) {
    make_screen();
    stage.add_overlay(std::make_unique<Probe>("Overlay", journal));
    journal.clear();

    // Asks for the new screen from inside its own update. Replacing the tree on the spot would
    // destroy this element while its method is still running, so the change has to wait.
    class Switcher : public Element {
    public:
        void update(double) override {
            stage()->set_screen(std::make_unique<Element>("Next"), "scenes/next");
        }
    };
    stage.current_screen()->add_child(std::make_unique<Switcher>());
    stage.frame(Stage::STEP);
    EXPECT_EQ(stage.current_screen()->name(), "Next");
    EXPECT_EQ(stage.current_screen_path(), "scenes/next");
    EXPECT_TRUE(stage.overlays().empty());
    EXPECT_NE(std::find(journal.begin(), journal.end(), "destroyed Overlay"), journal.end());
}

TEST_F(TreeFixture, ChangingScreenWithoutLoaderReportsAnError) {
    // change_screen() gets a path and needs a loader to turn it into an element. The fixture sets
    // none, whereas set_screen() is handed a finished element.
    EXPECT_EQ(stage.change_screen("scenes/anything"), ScreenError::no_loader);
}

TEST_F(TreeFixture, ConvertPointBetweenTwoElements) {
    Probe* screen = make_screen();
    auto* a = screen->add_child(std::make_unique<Element>("A"));
    a->set_position({100, 50});
    a->set_scale({2, 2});
    auto* b = screen->add_child(std::make_unique<Element>("B"));
    b->set_position({10, 10});
    b->set_rotation(static_cast<float>(M_PI / 2));
    // (5, 5) in A is (110, 60) on screen; in B (rotated a quarter turn) that is (50, -100).
    const Vec2 p = Element::convert_point({5, 5}, *a, *b);
    // Taking B's position from (110, 60) leaves (100, 50), and undoing the quarter turn maps (x,
    // y) to (y, -x), which gives (50, -100).
    EXPECT_NEAR(p.x, 50.0f, 1e-3);
    EXPECT_NEAR(p.y, -100.0f, 1e-3);
}
