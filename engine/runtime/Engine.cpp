#include "engine/runtime/Engine.h"

#include <algorithm>
#include <filesystem>

#include "engine/assets/AssetFolder.h"
#include "engine/core/Behaviour.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/physics/Physics2D.h"
#include "engine/store/SettingsStore.h"

namespace engine {

Engine::Engine(EngineOptions options)
    : random(options.seed),
      cosmeticRandom(options.seed ^ 0x9E3779B9u),
      assets(*this, options.assetRoot.empty() ? FindAssetFolder(ProgramDir()) : std::filesystem::path(options.assetRoot)),
      sceneManager(*this),
      routines(time, log),
      scene(std::make_unique<Scene>(*this, "Empty")),
      settingsPath(options.settingsPath),
      seed(options.seed),
      optionsPath(options.optionsPath.empty() ? OptionsPathBeside(options.settingsPath) : options.optionsPath) {
    if (!options.echoLog) log.SetSink(nullptr);
    RegisterEngineTypes(types);
    // Physics is part of every engine: colliders and bodies register with it as they wake.
    AddModule<Physics2D>(*this);
    scene->running = true;
}

Engine::~Engine() {
    SwapScene(nullptr);
    modules.clear();
}

template <class F>
void Engine::ForEachBehaviour(F&& f) {
    // Behaviours woken during the loop join from the next pass.
    const size_t count = behaviours.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours[i];
        if (b && !b->IsDestroyPending() && b->isActiveAndEnabled()) f(*b);
    }
}

void Engine::EnsureStarted(Behaviour& b) {
    if (b.started_) return;
    b.started_ = true;
    Guard(b, "Start", [&] { b.Start(); });
}

namespace {

// Holds a flag up for as long as it lives (also when a hook throws past it).
struct Raised {
    bool& flag;
    explicit Raised(bool& f) : flag(f) { flag = true; }
    ~Raised() { flag = false; }
    Raised(const Raised&) = delete;
    Raised& operator=(const Raised&) = delete;
};

}  // namespace

void Engine::Frame(float realDelta) {
    profile.BeginFrame();
    {
        const Raised hooksRunning(inFrame);
        RunFrameHooks(realDelta);
    }
    // The scene changes only here, once no hook of the old one is on the stack.
    sceneManager.ProcessPendingLoad();
    profile.EndFrame();
}

void Engine::RunFrameHooks(float realDelta) {
    using Phase = ProfilePhase;
    using Scope = FrameProfile::Scope;
    // Each module's hook is charged to the module's subsystem.
    auto eachModule = [this](auto&& hook) {
        for (auto& m : modules) {
            const Scope charged(profile, m.module->profilePhase());
            hook(*m.module);
        }
    };
    time.BeginFrame(realDelta);
    input.BeginFrame();
    eachModule([](EngineModule& m) { m.PollInput(); });

    eachModule([](EngineModule& m) { m.BeginFixedSteps(); });
    while (time.NextFixedStep()) {
        {
            const Scope charged(profile, Phase::BEHAVIOURS);
            ForEachBehaviour([&](Behaviour& b) {
                EnsureStarted(b);
                if (b.isActiveAndEnabled()) Guard(b, "FixedUpdate", [&] { b.FixedUpdate(); });
            });
        }
        eachModule([](EngineModule& m) { m.FixedStep(); });
    }
    time.EndFixedSteps();

    {
        const Scope charged(profile, Phase::BEHAVIOURS);
        ForEachBehaviour([&](Behaviour& b) { EnsureStarted(b); });
        ForEachBehaviour([&](Behaviour& b) {
            if (b.started_) Guard(b, "Update", [&] { b.Update(); });
        });
        routines.Tick();
    }
    eachModule([](EngineModule& m) { m.AfterRoutines(); });

    {
        const Scope charged(profile, Phase::BEHAVIOURS);
        ForEachBehaviour([&](Behaviour& b) {
            if (b.started_) Guard(b, "LateUpdate", [&] { b.LateUpdate(); });
        });
    }
    eachModule([](EngineModule& m) { m.Render(); });
    const Scope charged(profile, Phase::BEHAVIOURS);
    ForEachBehaviour([&](Behaviour& b) {
        if (b.started_) Guard(b, "OnGUI", [&] { b.OnGUI(); });
    });

    ProcessDestroys();
}

SettingsStore& Engine::settings() {
    if (!settingsStore)
        settingsStore = std::make_unique<SettingsStore>(settingsPath.empty() ? SettingsStore::DefaultPath() : settingsPath, &log);
    return *settingsStore;
}

SettingsStore& Engine::options() {
    if (!optionsStore) optionsStore = std::make_unique<SettingsStore>(optionsPath, &log);
    return *optionsStore;
}

std::string Engine::OptionsPathBeside(const std::string& progress) {
    // A run that keeps no progress (tests, the simulator) must not read or write a player's options either.
    if (progress == ":memory:") return ":memory:";
    const std::filesystem::path file(progress.empty() ? SettingsStore::DefaultPath() : progress);
    return (file.parent_path() / "options.db").string();
}

void Engine::RunFrames(int count, float realDelta) {
    for (int i = 0; i < count && !quitRequested; ++i) Frame(realDelta);
}

void Engine::ReportHookFailure(const Object& where, const char* hook, const char* what) {
    const auto* component = dynamic_cast<const Component*>(&where);
    std::string who = component ? component->gameObject().name() + "." +
                                      (component->type() ? component->type()->name() : std::string("component"))
                                : where.name();
    log.Error(std::string("engine: ") + who + " failed in " + hook + ": " + what);
}

// ---- lifecycle -------------------------------------------------------------------------------

void Engine::OnComponentAdded(Component& c) {
    GameObject& go = c.gameObject();
    if (!go.scene().isRunning() || !go.activeInHierarchy()) return;
    if (!c.awoken) {
        c.awoken = true;
        if (auto* b = dynamic_cast<Behaviour*>(&c)) behaviours.push_back(b);
        Guard(c, "Awake", [&] { c.Awake(); });
    }
    if (c.enabled_) Enable(c);
}

void Engine::OnEnabledChanged(Component& c) {
    if (!c.awoken || !c.gameObject().scene().isRunning() || !c.gameObject().activeInHierarchy()) return;
    if (c.enabled_) Enable(c); else Disable(c);
}

void Engine::Enable(Component& c) {
    if (c.enableCalled) return;
    c.enableCalled = true;
    Guard(c, "OnEnable", [&] { c.OnEnable(); });
}

void Engine::Disable(Component& c) {
    if (!c.enableCalled) return;
    c.enableCalled = false;
    Guard(c, "OnDisable", [&] { c.OnDisable(); });
}

void Engine::OnActivationChanged(GameObject& root) {
    if (!root.scene().isRunning()) return;
    if (root.activeInHierarchy()) WakeSubtree(root); else SleepSubtree(root);
}

void Engine::WakeSubtree(GameObject& go) {
    if (!go.activeSelf_ || go.IsDestroyPending()) return;
    // Index loops: hooks may add components or children while we walk.
    for (size_t i = 0; i < go.components.size(); ++i) {
        Component& c = *go.components[i];
        if (!go.activeInHierarchy()) return;  // a hook deactivated us
        if (!c.awoken) {
            c.awoken = true;
            if (auto* b = dynamic_cast<Behaviour*>(&c)) behaviours.push_back(b);
            Guard(c, "Awake", [&] { c.Awake(); });
        }
        if (c.enabled_ && go.activeInHierarchy()) Enable(c);
    }
    for (size_t i = 0; i < go.transform_->children_.size(); ++i) WakeSubtree(go.transform_->children_[i]->gameObject());
}

void Engine::SleepSubtree(GameObject& go) {
    for (size_t i = 0; i < go.components.size(); ++i) {
        Component& c = *go.components[i];
        Disable(c);
        if (auto* b = dynamic_cast<Behaviour*>(&c)) routines.StopAll(*b);
    }
    for (size_t i = 0; i < go.transform_->children_.size(); ++i) SleepSubtree(go.transform_->children_[i]->gameObject());
}

// ---- destruction -----------------------------------------------------------------------------

void Engine::Destroy(Object& target, float delay) {
    if (target.destroyPending) return;
    if (delay > 0) {
        delayedDestroys.push_back({target.GetLifeline(), static_cast<double>(time.time()) + delay});
        return;
    }
    if (dynamic_cast<Transform*>(&target)) {
        log.Warning("engine: a Transform cannot be destroyed on its own; destroy its object");
        return;
    }
    target.destroyPending = true;
    // Children go with their parent and read as gone from now on.
    if (auto* go = dynamic_cast<GameObject*>(&target)) {
        auto mark = [](auto& self, GameObject& g) -> void {
            g.destroyPending = true;
            for (Transform* c : g.transform_->children_) self(self, c->gameObject());
        };
        mark(mark, *go);
    }
    destroyQueue.push_back(target.GetLifeline());
}

void Engine::ProcessDestroys() {
    for (auto& d : delayedDestroys) {
        if (d.target->target && d.due <= time.time()) {
            Object* t = d.target->target;
            d.target.reset();
            Destroy(*t);
        }
    }
    std::erase_if(delayedDestroys, [](const DelayedDestroy& d) { return !d.target || !d.target->target; });

    // OnDestroy hooks may destroy more; keep going until the queue is empty.
    while (!destroyQueue.empty()) {
        destroyBatch.swap(destroyQueue);
        for (auto& life : destroyBatch)
            if (life->target) DestroyNow(*life->target);
        destroyBatch.clear();
        FreeLeavingObjects();
    }
    std::erase(behaviours, nullptr);
}

void Engine::FreeLeavingObjects() {
    // One removal per scene (nearly always the one); sorted so each scene's objects come together.
    // With a single scene the order already is that, and the sort's buffer would be fresh memory.
    const bool oneScene = std::all_of(leavingObjects.begin(), leavingObjects.end(),
                                      [&](const GameObject* g) { return &g->scene() == &leavingObjects.front()->scene(); });
    if (!oneScene)
        std::stable_sort(leavingObjects.begin(), leavingObjects.end(),
                         [](const GameObject* a, const GameObject* b) { return std::less<const Scene*>()(&a->scene(), &b->scene()); });
    for (size_t from = 0; from < leavingObjects.size();) {
        Scene& scene = leavingObjects[from]->scene();
        size_t to = from;
        while (to < leavingObjects.size() && &leavingObjects[to]->scene() == &scene) ++to;
        scene.Remove(std::span<GameObject* const>(leavingObjects.data() + from, to - from));
        from = to;
    }
    leavingObjects.clear();
}

void Engine::DestroyNow(Object& target) {
    auto retire = [&](Component& c) {
        if (c.retired) return;
        c.retired = true;
        Disable(c);
        if (auto* b = dynamic_cast<Behaviour*>(&c)) {
            routines.StopAll(*b);
            std::replace(behaviours.begin(), behaviours.end(), b, static_cast<Behaviour*>(nullptr));
        }
        if (c.awoken) Guard(c, "OnDestroy", [&] { c.OnDestroy(); });
    };
    if (auto* go = dynamic_cast<GameObject*>(&target)) {
        // The subtree is listed as it stands before any hook runs, at the end of the batch's list (room
        // kept between batches), in the order its hooks have always run: an object, then its children
        // from the last to the first, each with its own subtree. Once they have run only the root stays.
        auto list = [this](auto& self, GameObject& g) -> void {
            leavingObjects.push_back(&g);
            const auto& children = g.transform_->children_;
            for (size_t i = children.size(); i-- > 0;) self(self, children[i]->gameObject());
        };
        const size_t first = leavingObjects.size();
        list(list, *go);
        const size_t end = leavingObjects.size();
        for (size_t k = first; k < end; ++k) {
            GameObject* g = leavingObjects[k];
            for (size_t i = g->components.size(); i-- > 0;) retire(*g->components[i]);
        }
        // A scene on its way out keeps its objects until the modules have let go of them. Otherwise the
        // objects go with the rest of the batch, in one pass over the scene's lists; their Refs read
        // empty from now on, as if they were freed already.
        if (!tearingDown)
            for (size_t k = first; k < end; ++k) {
                GameObject* g = leavingObjects[k];
                g->lifeline->target = nullptr;
                for (const auto& c : g->components) c->lifeline->target = nullptr;
            }
        leavingObjects.resize(first);
        if (!tearingDown) leavingObjects.push_back(go);
        return;
    }
    auto& c = static_cast<Component&>(target);
    retire(c);
    auto& list = c.gameObject().components;
    std::erase_if(list, [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
    NoteStructureChange();
}

// ---- scenes ----------------------------------------------------------------------------------

void Engine::SwapScene(std::unique_ptr<Scene> next) {
    const Raised hooksRunning(swapping);
    if (scene) {
        // Nothing wakes in a scene on its way out: what its last hooks make stays asleep and goes with it.
        scene->running = false;
        tearingDown = true;
        // Every object of the old scene is destroyed properly: disabled, then told it is going.
        for (GameObject* root : scene->rootObjects()) Destroy(*root);
        ProcessDestroys();
        for (auto& d : delayedDestroys) d.target.reset();
        delayedDestroys.clear();
        routines.Clear();
        behaviours.clear();
        // Then every module drops what it holds of the scene, while its objects still exist.
        for (auto& m : modules) m.module->SceneUnloading(*scene);
        tearingDown = false;
        scene.reset();
        NoteStructureChange();
    }
    if (!next) return;
    scene = std::move(next);
    NoteStructureChange();
    time.StartScene();
    random.Seed(seed);
    cosmeticRandom.Seed(seed ^ 0x9E3779B9u);
    scene->running = true;
    for (GameObject* root : scene->rootObjects()) OnActivationChanged(*root);
    for (auto& m : modules) m.module->SceneLoaded(*scene);
}

// ---- instantiation ---------------------------------------------------------------------------

GameObject& Engine::CloneTree(const GameObject& original, Scene& into, Transform* parent, CloneContext& ctx,
                              std::vector<std::pair<const Component*, Component*>>& pairs) {
    GameObject& copy = into.CreateGameObject(original.name(), parent);
    copy.tag = original.tag;
    copy.layer = original.layer;
    copy.activeSelf_ = original.activeSelf_;
    ctx.Add(&original, &copy);
    ctx.Add(original.transform_, copy.transform_);
    copy.transform_->localPosition = original.transform_->localPosition;
    copy.transform_->localRotation = original.transform_->localRotation;
    copy.transform_->localScale = original.transform_->localScale;
    for (size_t i = 1; i < original.components.size(); ++i) {
        const Component& oc = *original.components[i];
        if (!oc.type() || oc.type()->IsAbstract()) {
            log.Warning("engine: " + original.name() + " has a component of an unregistered type; it was not copied");
            continue;
        }
        std::unique_ptr<Component> cc = oc.type()->Create();
        cc->owner = &copy;
        cc->SetType(oc.type());
        cc->enabled_ = oc.enabled_;
        ctx.Add(&oc, cc.get());
        pairs.emplace_back(&oc, cc.get());
        copy.components.push_back(std::move(cc));
    }
    NoteStructureChange();
    for (Transform* child : original.transform_->children_) CloneTree(child->gameObject(), into, copy.transform_, ctx, pairs);
    return copy;
}

GameObject& Engine::CloneAsleep(const GameObject& original, Scene& into, Transform* parent) {
    // Build the whole copy asleep and copy fields with references remapped; the caller places and wakes it.
    // The lists are the engine's, kept with their room; taken out while in use, so a copy made by a
    // field's copy (none does) would only get fresh ones.
    CloneContext ctx;
    std::swap(ctx, cloneCopies);
    std::vector<std::pair<const Component*, Component*>> pairs;
    pairs.swap(clonePairs);
    const bool wasRunning = into.running;
    into.running = false;
    GameObject& made = CloneTree(original, into, parent, ctx, pairs);
    for (auto& [from, to] : pairs)
        for (const TypeInfo* t = from->type(); t; t = t->base())
            for (const FieldInfo& f : t->fields()) f.copy(*from, *to, ctx);
    into.running = wasRunning;
    ctx.Clear();
    std::swap(ctx, cloneCopies);
    pairs.clear();
    pairs.swap(clonePairs);
    return made;
}

GameObject& Engine::Instantiate(const GameObject& original, Transform* parent) {
    GameObject& made = CloneAsleep(original, *scene, parent);
    OnActivationChanged(made);
    return made;
}

GameObject& Engine::Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent) {
    // Placed before it wakes, so Awake and OnEnable see the final pose.
    GameObject& made = CloneAsleep(original, *scene, parent);
    made.transform().SetPosition(position);
    made.transform().SetRotation(rotation);
    OnActivationChanged(made);
    return made;
}

}  // namespace engine
