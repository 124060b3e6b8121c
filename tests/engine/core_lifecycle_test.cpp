/*
 * Drives a World by hand, one frame at a time, and compares the hooks its components receive with
 * an expected list. Recorder components append to the fixture's shared list, which the tests clear
 * between phases so that an expectation covers one phase. Scenes are registered first and built by
 * Boot or by a later load, while objects made straight in a test body behave as objects created
 * during play. The difference matters: in a scene Awake waits for the builder to finish, but
 * during play it runs inside AddComponent.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "tests/engine/core_fixture.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

using Lifecycle = CoreTest;

TEST_F(Lifecycle, HooksRunInOrderAcrossCreationFramesAndPhysicsSteps) {
    world.RegisterScene(0, "boot",
                        [&] { CreateGameObject("a").AddComponent<Recorder>(&calls, "a", true); });
    world.Boot(0);
    // Boot leaves Start pending. It runs in the first frame, ahead of that frame's physics step,
    // and does not come again in later frames.
    EXPECT_THAT(calls, ElementsAre("a.Awake", "a.OnEnable"));

    calls.clear();
    world.Frame(0.03);  // one physics step of 0.02 s fits in 0.03 s
    EXPECT_THAT(calls, ElementsAre("a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"));

    calls.clear();
    world.Frame(0.005);  // the carried 0.01 s plus 0.005 s is short of a step
    EXPECT_THAT(calls, ElementsAre("a.Update", "a.LateUpdate"));

    calls.clear();
    world.Frame(0.045);  // 0.015 + 0.045 = 0.06 s: three steps
    EXPECT_THAT(calls, ElementsAre("a.FixedUpdate", "a.FixedUpdate", "a.FixedUpdate", "a.Update",
                                   "a.LateUpdate"));
}

TEST_F(Lifecycle, InactiveObjectIsCreatedAtItsFirstActivation) {
    // Filled in by the scene builder, so it is null until Boot has run.
    GameObject* panel = nullptr;
    world.RegisterScene(0, "boot", [&] {
        panel = &CreateGameObject("panel");
        panel->SetActive(false);
        panel->AddComponent<Recorder>(&calls, "panel");
    });
    world.Boot(0);
    Frames(2);
    EXPECT_TRUE(calls.empty());

    // Awake and OnEnable run inside this call, without waiting for a frame.
    panel->SetActive(true);
    EXPECT_THAT(calls, ElementsAre("panel.Awake", "panel.OnEnable"));
    world.Frame(0.001);  // short enough to have no physics step
    panel->SetActive(false);
    panel->SetActive(true);
    // The second activation adds only OnDisable and OnEnable, since Awake belongs to the first
    // activation alone.
    EXPECT_THAT(calls, ElementsAre("panel.Awake", "panel.OnEnable", "panel.Start", "panel.Update",
                                   "panel.LateUpdate", "panel.OnDisable", "panel.OnEnable"));
}

TEST_F(Lifecycle, ChildOfInactiveParentWaitsForTheParent) {
    GameObject& parent = CreateGameObject("parent");
    // Done before the child gets its recorder, because a component added to an active object runs
    // Awake at once.
    parent.SetActive(false);
    GameObject& child = CreateGameObject("child", &parent.transform());
    child.AddComponent<Recorder>(&calls, "child");
    // activeSelf is the object's own flag; activeInHierarchy also needs its ancestors to be
    // active.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(calls.empty());
    parent.SetActive(true);
    EXPECT_TRUE(child.activeInHierarchy());
    EXPECT_THAT(calls, ElementsAre("child.Awake", "child.OnEnable"));
}

TEST_F(Lifecycle, ComponentAddedAtRunTimeIsCreatedAtOnce) {
    GameObject& object = CreateGameObject("live");
    object.AddComponent<Recorder>(&calls, "live");
    EXPECT_THAT(calls, ElementsAre("live.Awake", "live.OnEnable"));
}

TEST_F(Lifecycle, DisabledComponentGetsNoFrameHooksAndStartsWhenEnabled) {
    GameObject& object = CreateGameObject("o");
    auto& recorder = object.AddComponent<Recorder>(&calls, "o");
    // Awake and OnEnable have already run by now, but no frame has, so Start is still pending.
    recorder.SetEnabled(false);
    Frames(3);
    EXPECT_THAT(calls, ElementsAre("o.Awake", "o.OnEnable", "o.OnDisable"));
    calls.clear();
    // The pending Start was kept through the three disabled frames. It runs in the next frame,
    // after the OnEnable that this call triggers.
    recorder.SetEnabled(true);
    Frames(1);
    EXPECT_THAT(calls, ElementsAre("o.OnEnable", "o.Start", "o.Update", "o.LateUpdate"));
}

TEST_F(Lifecycle, DestroyWaitsForTheEndOfTheFrameAndImmediateDoesNot) {
    GameObject& later = CreateGameObject("later");
    later.AddComponent<Recorder>(&calls, "later");
    // A Ref turns empty once its object is destroyed, so it can be tested afterwards, when the
    // plain reference may no longer be used.
    Ref<GameObject> laterRef(later);
    // Uses up later's Start, so the list checked below holds the calls of a single frame.
    Frames(1);
    calls.clear();

    // Destroyed from a hook: the rest of the frame still sees the object.
    struct Destroyer : Behaviour<Destroyer> {
        Ref<GameObject> target;
        bool sawAliveAfterDestroy = false;
        void Update() override {
            if (!target) return;
            Destroy(*target);
            // The Ref must still be filled right after the Destroy call, as the object lives until
            // the frame ends.
            sawAliveAfterDestroy = static_cast<bool>(target);
        }
    };
    auto& destroyer = CreateGameObject("destroyer").AddComponent<Destroyer>();
    destroyer.target = laterRef;
    Frames(1);
    EXPECT_TRUE(destroyer.sawAliveAfterDestroy);
    EXPECT_FALSE(laterRef);
    // LateUpdate shows the delay: it comes after the Destroy call made in this frame's Update
    // pass, and the two teardown hooks follow only after it.
    EXPECT_THAT(calls, ElementsAre("later.Update", "later.LateUpdate", "later.OnDisable",
                                   "later.OnDestroy"));

    calls.clear();
    GameObject& now = CreateGameObject("now");
    now.AddComponent<Recorder>(&calls, "now");
    Ref<Recorder> component(now.GetComponent<Recorder>());
    // Both teardown hooks run before this returns. No frame has run for this object, so the list
    // below has no Start.
    DestroyImmediate(now);
    EXPECT_FALSE(component);
    EXPECT_THAT(calls, ElementsAre("now.Awake", "now.OnEnable", "now.OnDisable", "now.OnDestroy"));
}

TEST_F(Lifecycle, DestroyingAParentTakesItsChildrenAndEmptiesTheirRefs) {
    GameObject& parent = CreateGameObject("parent");
    GameObject& child = CreateGameObject("child", &parent.transform());
    Ref<Transform> childTransform(child.transform());
    Ref<GameObject> childRef(child);
    Destroy(parent);
    // Destroy has only scheduled the removal, so the child stays reachable until the frame below
    // ends.
    EXPECT_TRUE(childRef);
    Frames(1);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(childTransform);
    EXPECT_EQ(world.Find("child"), nullptr);
}

TEST_F(Lifecycle, ObjectNeverActiveGetsNoDestroyHook) {
    GameObject& hidden = CreateGameObject("hidden");
    hidden.SetActive(false);
    hidden.AddComponent<Recorder>(&calls, "hidden");
    // The object never had its Awake, so the teardown hooks that would pair with it are left out
    // too.
    DestroyImmediate(hidden);
    EXPECT_TRUE(calls.empty());
}

TEST_F(Lifecycle, SceneLoadKeepsPersistentObjectsAndDestroysTheRest) {
    world.RegisterScene(0, "boot", [&] {
        GameObject& manager = CreateGameObject("manager");
        manager.AddComponent<Recorder>(&calls, "manager");
        DontDestroyOnLoad(manager);
        CreateGameObject("boot-only").AddComponent<Recorder>(&calls, "boot");
    });
    world.RegisterScene(1, "level", [&] {
        CreateGameObject("level-only").AddComponent<Recorder>(&calls, "level");
    });
    world.Boot(0);
    Frames(1);
    // Drops the boot scene's creation and first frame, leaving the list to the frame that does the
    // load.
    calls.clear();

    SceneManager::LoadScene(1);
    EXPECT_EQ(world.activeSceneIndex(), 0) << "a load waits for the end of the frame";
    Frames(1);
    EXPECT_EQ(world.activeSceneIndex(), 1);
    EXPECT_NE(world.Find("manager"), nullptr);
    EXPECT_EQ(world.Find("boot-only"), nullptr);
    ASSERT_NE(world.Find("level-only"), nullptr);
    // The old scene goes before the new one is created.
    std::vector<std::string> tail(calls.end() - 4, calls.end());
    // The frame first logs the ordinary updates of the old objects, so only the last four entries
    // are compared. The manager is not among them, because it is neither torn down nor created
    // again, and level has no Start yet.
    EXPECT_THAT(tail,
                ElementsAre("boot.OnDisable", "boot.OnDestroy", "level.Awake", "level.OnEnable"));
}

TEST_F(Lifecycle, ExecutionOrderSortsClassesThenCreation) {
    struct Early : Behaviour<Early> {
        std::vector<std::string>* out;
        void Awake() override { out->push_back("Early.Awake"); }
        void Update() override { out->push_back("Early.Update"); }
    };
    struct Late : Behaviour<Late> {
        std::vector<std::string>* out;
        void Awake() override { out->push_back("Late.Awake"); }
        void Update() override { out->push_back("Late.Update"); }
    };
    // Lower numbers go first, for Awake as well as for Update.
    ExecutionOrder::Set<Early>(-100);
    ExecutionOrder::Set<Late>(50);
    world.RegisterScene(0, "boot", [&] {
        // Created in the reverse of the expected order, so creation order alone would fail the
        // check. Setting out after AddComponent is early enough only because Awake waits for the
        // builder to finish; during play Awake would write through an unset pointer.
        CreateGameObject("late").AddComponent<Late>().out = &calls;
        CreateGameObject("early").AddComponent<Early>().out = &calls;
    });
    world.Boot(0);
    Frames(1);
    EXPECT_THAT(calls, ElementsAre("Early.Awake", "Late.Awake", "Early.Update", "Late.Update"));
}

TEST_F(Lifecycle, SuspendedComponentSkipsThePassesAndComesBackInItsPlace) {
    struct Resumer : Behaviour<Resumer> {
        Component* target = nullptr;
        void Update() override {
            if (target) target->ResumeUpdates();
        }
    };
    Recorder& a = CreateGameObject("a").AddComponent<Recorder>(&calls, "a");
    Recorder& b = CreateGameObject("b").AddComponent<Recorder>(&calls, "b");
    // Made between b and c, so that it resumes c before c's turn would come in the same pass. The
    // checks below show that c still waits for the next frame.
    Resumer& resumer = CreateGameObject("resumer").AddComponent<Resumer>();
    Recorder& c = CreateGameObject("c").AddComponent<Recorder>(&calls, "c");
    b.SuspendUpdates();  // before its Start: it starts, then waits
    calls.clear();
    Frames(1);
    EXPECT_THAT(calls, ElementsAre("a.Start", "b.Start", "c.Start", "a.Update", "c.Update",
                                   "a.LateUpdate", "c.LateUpdate"));
    // Runs one frame and returns its Update entries in order. The dot in the suffix matters:
    // "a.LateUpdate" ends with "Update" but not with ".Update". The whole frame stays in calls,
    // where the LateUpdate check below reads it.
    auto updates = [&] {
        calls.clear();
        Frames(1);
        std::vector<std::string> out;
        for (const auto& call : calls)
            if (call.ends_with(".Update")) out.push_back(call);
        return out;
    };
    // Resumed between frames, out of the lists by now: back in creation order, once.
    b.ResumeUpdates();
    EXPECT_THAT(updates(), ElementsAre("a.Update", "b.Update", "c.Update"));
    EXPECT_THAT(std::vector<std::string>(calls.end() - 3, calls.end()),
                ElementsAre("a.LateUpdate", "b.LateUpdate", "c.LateUpdate"));
    // Suspended and resumed before the end of the frame: still listed, not listed twice.
    b.SuspendUpdates();
    b.ResumeUpdates();
    EXPECT_THAT(updates(), ElementsAre("a.Update", "b.Update", "c.Update"));
    // Resumed from within the pass: the next frame's pass has it, and this one's order holds.
    c.SuspendUpdates();
    EXPECT_THAT(updates(), ElementsAre("a.Update", "b.Update"));
    // From here the resumer calls ResumeUpdates on c in each of its updates, until the target is
    // cleared again.
    resumer.target = &c;
    EXPECT_THAT(updates(), ElementsAre("a.Update", "b.Update"));
    resumer.target = nullptr;
    EXPECT_THAT(updates(), ElementsAre("a.Update", "b.Update", "c.Update"));
    // Destroyed while suspended: nothing dangles.
    c.SuspendUpdates();
    // Lets a frame pass with c suspended, so that it is out of the lists when it is destroyed.
    Frames(1);
    world.Destroy(c.gameObject());
    a.SuspendUpdates();
    // This frame covers both changes: c is destroyed at its end and a is suspended, which leaves b
    // as the only one to update.
    EXPECT_THAT(updates(), ElementsAre("b.Update"));
}

TEST_F(Lifecycle, StartFollowsTheExecutionOrderInTheSceneAndLater) {
    struct First : Behaviour<First> {
        std::vector<std::string>* out;
        void Start() override { out->push_back("First.Start"); }
    };
    struct Second : Behaviour<Second> {
        std::vector<std::string>* out;
        void Start() override { out->push_back("Second.Start"); }
    };
    ExecutionOrder::Set<First>(-20);
    ExecutionOrder::Set<Second>(20);
    world.RegisterScene(0, "boot", [&] {
        GameObject& both = CreateGameObject("both");
        // Second is added before First on the same object, so the numbers set above must decide,
        // not the order of adding.
        both.AddComponent<Second>().out = &calls;
        both.AddComponent<First>().out = &calls;
    });
    world.Boot(0);
    Frames(1);
    EXPECT_THAT(calls, ElementsAre("First.Start", "Second.Start"));

    // Made while the game runs, on two objects in the wrong order.
    calls.clear();
    // Start waits for the next frame even during play, so out can still be set after AddComponent
    // returns. Both Starts are then pending together when the frame puts them in order.
    CreateGameObject("second").AddComponent<Second>().out = &calls;
    CreateGameObject("first").AddComponent<First>().out = &calls;
    Frames(1);
    EXPECT_THAT(calls, ElementsAre("First.Start", "Second.Start"));
}

TEST_F(Lifecycle, StartHooksRunBeforeTheFirstScene) {
    world.AddStartHook([&] { calls.push_back("hook"); });
    world.RegisterScene(0, "boot", [&] { calls.push_back("scene"); });
    world.Boot(0);
    EXPECT_THAT(calls, ElementsAre("hook", "scene"));
}

TEST_F(Lifecycle, AStaleRefStaysEmptyWhenItsSlotIsReused) {
    GameObject& first = CreateGameObject("first");
    Ref<GameObject> stale = &first;
    Ref<Transform> staleTransform = &first.transform();
    // Copied while the object is alive, since first must not be used after the frame that destroys
    // it.
    Handle old = first.handle();
    Destroy(first);
    Frames(1);
    // Fill freed slots until the old index is taken again.
    bool reused = false;
    // The bound ends the loop even if the index never comes back, and the assertion after it then
    // reports that.
    for (int i = 0; i < 64 && !reused; ++i) {
        GameObject& next = CreateGameObject("next");
        // An object and its transform each have a handle, so the old index may come back as either
        // one.
        reused = next.handle().index == old.index || next.transform().handle().index == old.index;
        if (next.handle().index == old.index) {
            // The index is the same but the generation differs, which tells the new object from
            // the old one.
            EXPECT_NE(next.handle().generation, old.generation);
        }
    }
    ASSERT_TRUE(reused) << "the freed slot was never handed out again";
    EXPECT_FALSE(stale);
    EXPECT_FALSE(staleTransform);
    // The old handle must resolve to nothing although its index is in use again.
    EXPECT_EQ(Object::Resolve(old), nullptr);
}

TEST_F(Lifecycle, InstantiateCopiesChildrenComponentsAndInnerReferences) {
    struct Holder : Behaviour<Holder> {
        // One Ref will point inside the template and the other outside it, because copying treats
        // the two differently.
        Ref<Transform> part;
        Ref<Transform> outside;
        int value = 0;
    };
    GameObject& outside = CreateGameObject("outside");
    GameObject& prefab = world.CreateTemplate("coin");
    GameObject& model = CreateGameObject("model", &prefab.transform());
    model.transform().SetLocalPosition({0, 1, 0});
    auto& holder = prefab.AddComponent<Holder>();
    holder.part = &model.transform();
    holder.outside = &outside.transform();
    holder.value = 7;
    EXPECT_FALSE(prefab.activeInHierarchy());
    EXPECT_EQ(world.Find("coin"), nullptr) << "templates are not part of the scene";

    // The quaternion takes w first, so this is the identity rotation and only the position
    // changes.
    GameObject& copy = Instantiate(prefab, Vector3(5, 0, 0), Quaternion(1, 0, 0, 0));
    EXPECT_TRUE(copy.activeInHierarchy());
    auto* copied = copy.GetComponent<Holder>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->value, 7);
    ASSERT_EQ(copy.transform().childCount(), 1);
    // A reference to a part of the template is redirected to the matching part of the copy. The
    // one to an outside object, checked next, keeps its target.
    EXPECT_EQ(copied->part.get(), copy.transform().GetChild(0));
    EXPECT_EQ(copied->outside.get(), &outside.transform());
    // The copy stands at (5, 0, 0) and its child keeps the local offset (0, 1, 0), which add up to
    // (5, 1, 0).
    EXPECT_EQ(copy.transform().GetChild(0)->position(), Vector3(5, 1, 0));
}

TEST_F(Lifecycle, FailingHookIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Behaviour<Thrower> {
        void Update() override { throw std::runtime_error("boom"); }
    };
    // Created first, so its Update throws before good has had its turn in the same pass.
    CreateGameObject("bad").AddComponent<Thrower>();
    CreateGameObject("good").AddComponent<Recorder>(&calls, "good");
    Frames(1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Update failed: boom"));
    EXPECT_NE(std::find(calls.begin(), calls.end(), "good.Update"), calls.end());
}

TEST_F(Lifecycle, TimeScaleSlowsGameTimeButNotUnscaledTime) {
    Time::SetTimeScale(0.5f);
    Frames(60);
    // Sixty frames of 1/60 s make one real second, and the scale of 0.5 halves it for game time.
    EXPECT_NEAR(Time::time(), 0.5, 1e-4);
    EXPECT_NEAR(Time::unscaledTime(), 1.0, 1e-4);
    // Back to 1 before the stall, so the capped third of a second reaches game time in full.
    Time::SetTimeScale(1);
    world.Frame(2.0);  // a long stall counts as at most a third of a second
    EXPECT_NEAR(Time::time(), 0.5 + 1.0 / 3.0, 1e-4);
    // The stall is one frame however long it lasted: 60 + 1.
    EXPECT_EQ(Time::frameCount(), 61);
}

}  // namespace
}  // namespace engine::test
